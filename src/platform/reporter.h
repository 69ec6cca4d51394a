#pragma once
// How a job speaks to the user. The core never opens a message box: each job (open, save, New, a
// list edit, a radio transfer) takes a Reporter and says through it what it has to say, or asks
// and goes on with the answer. The program's reporter shows Qt message boxes and may be called
// from a worker thread; tests pass one that records the messages and answers as scripted; a tool
// run without windows writes them to stderr.
#include <QString>

#include <optional>
#include <utility>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct MsgRequest {
    MsgRequest(QString text = {}, QString title = {}, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
               std::optional<MsgResult> defaultButton = std::nullopt)
        : text(std::move(text)), title(std::move(title)), buttons(buttons), icon(icon), defaultButton(defaultButton) {}

    QString text;
    QString title;   // empty: the application's title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    // The button that Enter presses; none: the box's own choice (its first button).
    std::optional<MsgResult> defaultButton;
};

class Reporter {
public:
    virtual ~Reporter() = default;
    // Shows the message and gives the button chosen.
    virtual MsgResult Show(const MsgRequest& request) = 0;

    // A message with only an OK button.
    void Message(const QString& text, MsgIcon icon = MsgIcon::None) { Show({text, {}, MsgButtons::Ok, icon}); }
    MsgResult Ask(const QString& text, MsgButtons buttons, MsgIcon icon = MsgIcon::None,
                  std::optional<MsgResult> defaultButton = std::nullopt) {
        return Show({text, {}, buttons, icon, defaultButton});
    }
};

// The answer of a box nobody can click: its first button.
MsgResult FirstButton(MsgButtons buttons);

// Writes each message to stderr and answers with the box's first button.
class StderrReporter : public Reporter {
public:
    MsgResult Show(const MsgRequest& request) override;
};

// The title of message boxes that name none.
QString AppTitle();
