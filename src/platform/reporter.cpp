/*
 * Reports a message on stderr, titled by its own title or the fixed application title, and answers
 * it with the box's first button as FirstButton maps it.
 */
#include "platform/reporter.h"

#include <cstdio>

MsgResult FirstButton(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

MsgResult StderrReporter::Show(const MsgRequest& request) {
    const QString title = request.title.isEmpty() ? AppTitle() : request.title;
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(request.text));
    return FirstButton(request.buttons);
}

QString AppTitle() { return QStringLiteral("TZ6240II"); }
