/*
 * Lays out the shared rows of the CSV dialogs: one grid row per list kind, with a caption button
 * and a file-name box, inside a vertically scrolling area. BuildDialog adds a note label and the
 * run, list and close buttons and returns them for the caller to connect. Paths and FilterName
 * read the built widgets, so Build must run first.
 */
#include "ui/main/csv_dialog_rows.h"

#include "app/lang_text.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_kinds.h"
#include "ui/common/form_font.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

void CsvDialogRows::Build(QWidget* owner, QVBoxLayout* layout) {
    auto* area = new QScrollArea(owner);
    auto* frame = new QWidget(area);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    for (int kind = 0; kind < CsvKindCount; ++kind) {
        buttons[kind] = new QPushButton(ListCaption(kind), frame);
        buttons[kind]->setMinimumWidth(170);
        boxes[kind] = new QLineEdit(frame);
        boxes[kind]->setMinimumWidth(360);
        // Kinds whose columns are not built yet cannot be chosen.
        const bool built = FindCsvKind(kind) != nullptr;
        buttons[kind]->setEnabled(built);
        boxes[kind]->setEnabled(built);
        grid->addWidget(buttons[kind], kind, 0);
        grid->addWidget(boxes[kind], kind, 1);
    }
    area->setWidget(frame);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Width follows the frame's natural width plus a margin of 24, since there is no horizontal
    // scroll bar.
    area->setMinimumWidth(frame->sizeHint().width() + 24);
    // Height is capped at 520, so taller rows scroll.
    area->setMinimumHeight(std::min(frame->sizeHint().height(), 520));
    layout->addWidget(area, 1);
}

std::array<QString, 25> CsvDialogRows::Paths() const {
    std::array<QString, 25> paths;
    // Any entry at or beyond CsvKindCount stays an empty string.
    for (int kind = 0; kind < CsvKindCount; ++kind) paths[kind] = boxes[kind]->text();
    return paths;
}

// E.g. a caption "&Contacts" gives "Contacts"; remove works on the copy that text() returns.
QString CsvDialogRows::FilterName(int kind) const { return buttons[kind]->text().remove(u'&'); }

CsvDialogRows::Commands CsvDialogRows::BuildDialog(QDialog* owner, int runKey, int listKey) {
    auto* layout = new QVBoxLayout(owner);
    Build(owner, layout);
    Commands c{};
    c.excludingKey = new QLabel(QStringLiteral("Excluding Key Function"), owner);
    layout->addWidget(c.excludingKey);
    auto* buttons = new QHBoxLayout;
    c.run = new QPushButton(GetLangText(runKey), owner);
    c.list = new QPushButton(GetLangText(listKey), owner);
    c.close = new QPushButton(GetLangText(29103), owner);
    buttons->addWidget(c.run);
    buttons->addWidget(c.list);
    buttons->addStretch();
    buttons->addWidget(c.close);
    layout->addLayout(buttons);
    Set_Form_Font(owner);
    // Only close is connected here; run and list are left to the caller.
    QObject::connect(c.close, &QPushButton::clicked, owner, &QDialog::reject);
    return c;
}
