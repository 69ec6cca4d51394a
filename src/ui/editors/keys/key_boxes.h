#pragma once
// Typing rules shared by the key and code boxes and the key-number lists of the key editors.
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// Hexadecimal digits only (a..f become A..F); Ctrl+C, Ctrl+V and Ctrl+X, pasting and dropping do
// nothing; Enter moves the focus on as Tab does.
void InstallHexKeys(QLineEdit* box);
// The list changes only by a pick from its drop-down: typed keys do not choose entries.
void InstallPickOnly(QComboBox* box);
// Runs the calls when the widget gets and loses the focus (either may be empty).
void InstallFocusCalls(QWidget* widget, std::function<void()> focusIn, std::function<void()> focusOut);
// Drops the focus calls under `root`. A window's destructor calls it first: closing the window moves
// the focus out of its boxes after the window's own members are gone.
void RemoveFocusCalls(QWidget* root);
