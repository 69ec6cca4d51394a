/*
 * While an instance lives, every Qt message goes through one global handler that stores "category:
 * text" lines in it; the destructor restores the previous handler and clears the filter rules.
 */
#include "support/log_capture.h"

#include <QLoggingCategory>

namespace {
LogCapture* g_capture = nullptr;
}   // namespace

LogCapture::LogCapture() : previous_(qInstallMessageHandler(&LogCapture::Handler)) {
    g_capture = this;
    QLoggingCategory::setFilterRules(QStringLiteral("tz.*=true"));
}

LogCapture::~LogCapture() {
    g_capture = nullptr;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
}

void LogCapture::Handler(QtMsgType, const QMessageLogContext& context, const QString& text) {
    // A null category is written as an empty name.
    if (g_capture)
        g_capture->lines_ << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") +
                                 text;
}
