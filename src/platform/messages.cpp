/*
 * Routes message boxes to an installed service, held by a raw pointer it does not own, or prints
 * them to stderr when none is installed. An empty title takes the settable application title.
 */
#include "platform/messages.h"

#include <cstdio>

namespace {
MessageService* g_service = nullptr;
QString g_title = QStringLiteral("TZ6240II");
}  // namespace

MessageService* SetMessageService(MessageService* service) {
    MessageService* old = g_service;
    g_service = service;
    return old;
}

QString AppTitle() { return g_title; }
void SetAppTitle(const QString& title) { g_title = title; }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    MsgRequest req{text, title.isEmpty() ? g_title : title, buttons, icon};
    if (g_service) return g_service->show(req);
    // With no service the first button answers: Yes for yes/no boxes, Retry for retry/cancel, else
    // Ok.
    std::fprintf(stderr, "%s: %s\n", qPrintable(req.title), qPrintable(text));
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::Ok;
    }
}
