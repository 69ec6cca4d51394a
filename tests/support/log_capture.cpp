#include "support/log_capture.h"

namespace {
LogCapture* g_capture = nullptr;
}  // namespace

LogCapture::LogCapture() : previous_(qInstallMessageHandler(&LogCapture::Handler)) { g_capture = this; }

LogCapture::~LogCapture() {
    g_capture = nullptr;
    qInstallMessageHandler(previous_);
}

void LogCapture::Handler(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (g_capture) g_capture->lines_ << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + text;
}
