#pragma once
// A choice list and a check box as an edit model keeps them for its dialog: the entries, the
// selection and whether the control is enabled and shown.
#include <QString>
#include <QStringList>

// One choice list as the dialog shows it.
struct ChoiceState {
    QStringList entries;
    int index = -1;   // -1: nothing selected
    bool enabled = true;
    bool visible = true;

    QString Text() const { return index >= 0 && index < entries.size() ? entries[index] : QString(); }
};

struct CheckState {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};
