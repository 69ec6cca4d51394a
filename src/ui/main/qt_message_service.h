#pragma once
#include "platform/messages.h"

class QWidget;

// Shows the program's messages as Qt message boxes over the given parent window.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgResult show(const MsgRequest& request) override;

private:
    QWidget* parent_;
};
