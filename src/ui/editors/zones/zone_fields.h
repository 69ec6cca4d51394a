#pragma once
// The boxes and rows the zone-family editors lay out alike.
#include "ui/editors/editor_sync.h"
#include "ui/editors/record_editor.h"

#include <QLineEdit>
#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QWidget;

QComboBox* DialogCombo(QWidget* owner, const char* name);
QLineEdit* DialogBox(QWidget* owner, const char* name, int maxLength);
// A caption right-aligned in column 0 and its field in column 1.
void DialogRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QWidget* owner);

// The name box of a zone or roaming zone: a default name when entered empty, the 16-byte rule on
// every change.
template <class Model>
QLineEdit* ZoneNameBox(QWidget* owner, Model& model, std::function<void()> sync) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QStringLiteral("TextBox1"));
    box->setMaxLength(16);
    OnFocusIn(box, [&model, sync] {
        model.NameFocused();
        sync();
    });
    InstallSelectOnFocus(box);
    QObject::connect(box, &QLineEdit::textEdited, owner, [&model, sync](const QString& text) {
        model.SetNameText(text);
        sync();
    });
    return box;
}
