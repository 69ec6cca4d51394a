#pragma once
// Records every message box and answers from a script (the box's first button when the script is
// empty). Installed for its lifetime.
#include "platform/messages.h"

#include <QList>

class FakeMessages : public MessageService {
public:
    FakeMessages();
    ~FakeMessages() override;
    MsgResult show(const MsgRequest& request) override;

    void answer(MsgResult result) { script_.append(result); }
    const QList<MsgRequest>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    QList<MsgRequest> shown_;
    QList<MsgResult> script_;
    MessageService* previous_;
};
