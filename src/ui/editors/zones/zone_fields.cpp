/*
 * Small factories for the zone-family editors: each widget gets the owner as its Qt parent and an
 * object name, combo boxes show 20 rows, and line boxes get a length limit.
 */
#include "ui/editors/zones/zone_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

QComboBox* DialogCombo(QWidget* owner, const char* name) {
    auto* box = new QComboBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(20);
    return box;
}

QLineEdit* DialogBox(QWidget* owner, const char* name, int maxLength) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

void DialogRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QWidget* owner) {
    grid->addWidget(new QLabel(caption, owner), row, 0, Qt::AlignRight);
    grid->addWidget(field, row, 1);
}
