/*
 * Fills a one-column, read-only table with one row per given line, in the given order, under a
 * single header, above a close button that accepts the dialog.
 */
#include "ui/main/Frm_Conflict.h"

#include "app/lang_text.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Frm_Conflict::Frm_Conflict(const QStringList& lines, QWidget* parent) : FormWindow(parent) {
    setObjectName(QStringLiteral("Frm_Conflict"));
    setWindowTitle(GetLangText(29210));
    auto* layout = new QVBoxLayout(this);
    // The row count is fixed from lines.size() before the loop fills each row; an empty list gives
    // an empty table.
    MSHFlexGrid1 = new QTableWidget(static_cast<int>(lines.size()), 1, this);
    MSHFlexGrid1->setHorizontalHeaderLabels({GetLangText(29211)});
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < lines.size(); ++r) MSHFlexGrid1->setItem(r, 0, new QTableWidgetItem(lines[r]));
    MSHFlexGrid1->setMinimumSize(520, 300);
    layout->addWidget(MSHFlexGrid1);
    CommandClose = new QPushButton(GetLangText(29103), this);
    layout->addWidget(CommandClose, 0, Qt::AlignRight);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);
    FinishWindow();
}
