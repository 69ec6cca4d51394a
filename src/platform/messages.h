#pragma once
// Every message box of the program goes through one service. The program installs one that shows
// Qt message boxes; tests install a fake that records the messages and answers them as scripted.
// Without a service (a tool run with no window) a message is written to stderr and answered with
// the box's first button.
#include <QString>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct MsgRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const MsgRequest& request) = 0;
};

// Installs a service (nullptr removes it); returns the one installed before.
MessageService* SetMessageService(MessageService* service);

// The title of message boxes that name none.
QString AppTitle();
void SetAppTitle(const QString& title);

// Shows a message box; an empty title gives the application's title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = {});
