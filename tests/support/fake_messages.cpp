/*
 * Implements the test reporter, which records each message under a mutex and answers from its
 * script, and the shared reporter that fails the running test on any message.
 */
#include "support/fake_messages.h"

#include <QMutexLocker>
#include <QStringList>
#include <gtest/gtest.h>

MsgResult FakeMessages::Show(const MsgRequest& request) {
    const QMutexLocker lock(&mutex_);
    shown_.append(request);
    // Scripted answers are used up in order; once the script is empty, each box gets its first
    // button.
    if (!script_.isEmpty()) return script_.takeFirst();
    return FirstButton(request.buttons);
}

void FakeMessages::answer(MsgResult result) {
    const QMutexLocker lock(&mutex_);
    script_.append(result);
}

QList<MsgRequest> FakeMessages::shown() const {
    const QMutexLocker lock(&mutex_);
    return shown_;
}

QStringList FakeMessages::texts() const {
    QStringList out;
    // shown() copies the list under the lock, and the texts are taken from that copy.
    for (const auto& m : shown()) out << m.text;
    return out;
}

void FakeMessages::clear() {
    const QMutexLocker lock(&mutex_);
    shown_.clear();
}

namespace {

class FailOnMessage : public Reporter {
public:
    MsgResult Show(const MsgRequest& request) override {
        ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        return FirstButton(request.buttons);
    }
};

}   // namespace

Reporter& NoMessagesExpected() {
    static FailOnMessage reporter;
    return reporter;
}
