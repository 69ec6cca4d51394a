#pragma once
// Small steps the thin editor dialogs share: mirroring an edit model's state into widgets without
// their signals, and running a model's rule when a box gets the focus.
#include "model/choice_state.h"

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// The box shows the text; its signals stay quiet and an unchanged text keeps the cursor.
void MirrorText(QLineEdit* box, const QString& text);
// The list shows the entries and selection of the state (rebuilt only when the entries changed).
void MirrorEntries(QComboBox* box, const ChoiceState& state);
// The list shows the entries, selection, enabling and visibility of the state.
void MirrorChoice(QComboBox* box, const ChoiceState& state);
// `onFocus` runs each time the widget gets the focus, before its own handling.
void OnFocusIn(QWidget* widget, std::function<void()> onFocus);
