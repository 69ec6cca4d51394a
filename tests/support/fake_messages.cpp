#include "support/fake_messages.h"

#include <QStringList>

FakeMessages::FakeMessages() : previous_(SetMessageService(this)) {}
FakeMessages::~FakeMessages() { SetMessageService(previous_); }

MsgResult FakeMessages::show(const MsgRequest& request) {
    shown_.append(request);
    if (!script_.isEmpty()) return script_.takeFirst();
    switch (request.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::Ok;
    }
}

QStringList FakeMessages::texts() const {
    QStringList out;
    for (const auto& m : shown_) out << m.text;
    return out;
}
