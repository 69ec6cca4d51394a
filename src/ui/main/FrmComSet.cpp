/*
 * Lets the user pick a serial port through EditDialog<int>. The load step fills the list and
 * returns the saved row, Show and Take move that row into and out of the list, and the apply step
 * turns the row into a port entry. A 3-second timer, started after loading, rescans the ports.
 */
#include "ui/main/FrmComSet.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

FrmComSet::FrmComSet(QWidget* parent) : EditDialog(parent, {.helpForm = "FrmComSet"}) {
    setProperty("tag", 1401);
    setObjectName(QStringLiteral("FrmComSet"));
    Label2 = new QLabel(this);
    Label2->setProperty("tag", 1402);
    List1 = new QListWidget(this);
    List1->setMinimumWidth(260);
    body()->addWidget(Label2);
    body()->addWidget(List1);

    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setInterval(3000);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPort);

    // A row outside entries_, -1 included, is applied as nullptr.
    Load(
        {[this] {
             const ComPortChoice choice = LoadComPortChoice();
             Fill(choice);
             return choice.Selected;
         },
         {},
         [this](const int& row) { ApplyComPortChoice(row >= 0 && row < entries_.size() ? &entries_[row] : nullptr); }});
    ReShowComPortTimer->start();
}

void FrmComSet::Fill(const ComPortChoice& choice) {
    entries_ = choice.Entries;
    List1->clear();
    List1->addItems(choice.Texts);
}

void FrmComSet::Show(const int& row) {
    List1->setCurrentRow(row);
    // Take reads the selection rather than the current row, so -1 also clears the selection.
    if (row < 0) List1->clearSelection();
}

int FrmComSet::Take() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void FrmComSet::ReShowComPort() {
    const ComPortChoice choice = LoadComPortChoice();
    // Only a change in the number of ports rebuilds the list.
    if (choice.Entries.size() == List1->count()) return;
    // A port clicked but not confirmed is not kept: the saved one is selected again.
    Fill(choice);
    Show(choice.Selected);
}
