#pragma once
// A reporter that records every message and answers from a script (the box's first button when
// the script is empty). Safe to call from any thread: a job on a worker thread reports through it.
#include "platform/reporter.h"

#include <QList>
#include <QMutex>

class FakeMessages : public Reporter {
public:
    MsgResult Show(const MsgRequest& request) override;

    void answer(MsgResult result);
    QList<MsgRequest> shown() const;
    QStringList texts() const;
    void clear();

private:
    mutable QMutex mutex_;
    QList<MsgRequest> shown_;
    QList<MsgResult> script_;
};

// For jobs that must say nothing: a message fails the running test (and is answered with its
// box's first button).
Reporter& NoMessagesExpected();
