/*
 * Shows the contacts collected from the set in a six-column table, filled row by row, and writes
 * the user's pick back into the caller's ContactSelection. The constructor clears Selected, builds
 * the table, and lets FillContactGrid make the entry matching the incoming selection current.
 * SelChange keeps exactly one cell expanded to its entry's long text, restoring the previous cell
 * first. PickCurrent, reached by double-click or by Enter through GridKeys, copies the entry into
 * the selection and accepts.
 */
#include "ui/editors/contacts/Frm_Contact_Sel.h"

#include "app/help_tips.h"
#include "app/lang_text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column width in twips; dividing by 15 gives 194 pixels per column, so the dialog starts
// 6*2920/15+24 = 1192 pixels wide.
constexpr int kColumnTwips = 2920;

class GridKeys : public QObject {
public:
    explicit GridKeys(Frm_Contact_Sel* dialog) : QObject(dialog), dialog_(dialog) {}

protected:
    // Return or Enter picks the current cell and Escape rejects the dialog, both consumed here.
    // Every other key reaches the table as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            dialog_->PickCurrent();
            return true;
        }
        if (key == Qt::Key_Escape) {
            dialog_->reject();
            return true;
        }
        return false;
    }

private:
    Frm_Contact_Sel* dialog_;
};

}   // namespace

Frm_Contact_Sel::Frm_Contact_Sel(const Codeplug& set, ContactSelection& selection, QWidget* parent)
    : FormWindow(parent), selection_(selection) {
    setObjectName(QStringLiteral("Frm_Contact_Sel"));
    Set_HelpTip_Form(QStringLiteral("FrmContactSel"));
    setWindowTitle(GetLangText(99119));
    // Cleared first, so closing without a pick leaves Selected false.
    selection_.Selected = false;

    MSHFlexGrid1 = new QTableWidget(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter is parented to the dialog and is deleted with it.
    MSHFlexGrid1->installEventFilter(new GridKeys(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MSHFlexGrid1);

    FinishWindow();
    entries_ = CollectContacts(set, selection_.ShowNone);
    FillContactGrid();
    // These are connected after the grid is filled, so the initial current cell does not reach
    // SelChange through the signal; FillContactGrid calls it directly once instead.
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { SelChange(); });
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PickCurrent(); });
    resize(Columns * kColumnTwips / 15 + 24, 360);
}

void Frm_Contact_Sel::FillContactGrid() {
    MSHFlexGrid1->setUpdatesEnabled(false);
    const int n = static_cast<int>(entries_.size());
    MSHFlexGrid1->setColumnCount(Columns);
    for (int c = 0; c < Columns; ++c) MSHFlexGrid1->setColumnWidth(c, kColumnTwips / 15);
    // Rows are rounded up: 13 entries need 3 rows, and the last row's 5 cells beyond the entries
    // hold no item.
    MSHFlexGrid1->setRowCount((n + Columns - 1) / Columns);
    int current = -1;
    for (int k = 0; k < n; ++k) {
        const ContactPickEntry& e = entries_[static_cast<size_t>(k)];
        auto* item = new QTableWidgetItem(e.name);
        item->setTextAlignment(Qt::AlignCenter);
        MSHFlexGrid1->setItem(k / Columns, k % Columns, item);
        // Only the first entry equal in name, ID and call type becomes current; later duplicates
        // are ignored.
        if (current < 0 && e.name == selection_.Name && e.id == selection_.ID && e.callType == selection_.CallType)
            current = k;
    }
    if (current >= 0) {
        MSHFlexGrid1->setCurrentCell(current / Columns, current % Columns);
        SelChange();
    }
    MSHFlexGrid1->setUpdatesEnabled(true);
}

void Frm_Contact_Sel::SelChange() {
    // The previously expanded cell goes back to the short name before the new current cell is
    // expanded.
    if (expandedCell_ >= 0 && expandedCell_ < static_cast<int>(entries_.size())) {
        if (QTableWidgetItem* old = MSHFlexGrid1->item(expandedCell_ / Columns, expandedCell_ % Columns))
            old->setText(entries_[static_cast<size_t>(expandedCell_)].name);
    }
    // Row-major index: cell (2, 1) is entry 13. With no current cell the index is negative, and
    // empty trailing cells fall past the end; both cases return.
    const int k = MSHFlexGrid1->currentRow() * Columns + MSHFlexGrid1->currentColumn();
    if (k < 0 || k >= static_cast<int>(entries_.size())) return;
    if (QTableWidgetItem* item = MSHFlexGrid1->currentItem()) {
        item->setText(entries_[static_cast<size_t>(k)].LongText());
        expandedCell_ = k;
    }
}

void Frm_Contact_Sel::PickCurrent() {
    const int k = MSHFlexGrid1->currentRow() * Columns + MSHFlexGrid1->currentColumn();
    // Empty cells and a missing current cell pick nothing, and the dialog stays open.
    if (k < 0 || k >= static_cast<int>(entries_.size()) || !MSHFlexGrid1->currentItem()) return;
    const ContactPickEntry& e = entries_[static_cast<size_t>(k)];
    selection_.Name = e.name;
    selection_.ID = e.id;
    selection_.CallType = e.callType;
    selection_.Index = e.index;
    selection_.Selected = true;
    accept();
}
