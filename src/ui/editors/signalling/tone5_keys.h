#pragma once
// The 5-Tone dialogs' boxes: typed keys pass through the editor's key rules (Tone5KeyFilter), Enter
// moves the focus on as Tab would when asked, the whole text is selected when the box gets the focus,
// and leaving the box calls `left`.
#include "model/tone5_tables.h"

#include <functional>

class QLineEdit;
class QWidget;

struct Tone5BoxKeys {
    Tone5Keys keys = Tone5Keys::Ascii;
    bool enterMovesFocus = true;
    std::function<void()> enter;   // Enter, when it does not move the focus; dropped when empty
    std::function<void()> left;    // the box lost the focus
};
void InstallTone5Box(QLineEdit* box, Tone5BoxKeys keys);
// Calls `left` when the widget loses the focus to another control of the program (not when a
// message box or a combo's list takes it for a while).
void OnFocusLeft(QWidget* widget, std::function<void()> left);
// No `left` call any more for the boxes and widgets of the window: a window going away takes the
// focus from its box when its own members are gone already. Its destructor calls this first.
void DetachTone5Boxes(QWidget& window);
