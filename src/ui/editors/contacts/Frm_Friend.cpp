/*
 * Friend-list dialog with search fields, a read-only box for what a search found, an Add button,
 * the list of friends and a Del button. Each button calls into FriendListEdit and then redraws
 * from its state. The model is loaded after the layout is built, and TryCommit commits it when OK
 * is pressed.
 */
#include "ui/editors/contacts/Frm_Friend.h"

#include "app/lang_text.h"
#include "ui/editors/record_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Frm_Friend::Frm_Friend(Codeplug& set, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, {.helpForm = "FrmFriendsList"}), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_Friend"));
    setWindowTitle(GetLangText(30900));

    Frame1 = new QGroupBox(GetLangText(30910), this);
    auto* search = new QGridLayout(Frame1);
    const char* captions[3] = {"DMR ID", "Name", "Call Sign"};
    // Maximum lengths of the ID, name and callsign boxes, in that order.
    const int limits[3] = {8, 16, 16};
    for (int i = 0; i < 3; ++i) {
        TextBox1[i] = new QLineEdit(this);
        TextBox1[i]->setObjectName(QStringLiteral("TextBox1_%1").arg(i));
        TextBox1[i]->setMaxLength(limits[i]);
        Label2[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        search->addWidget(Label2[i], i, 0, Qt::AlignRight);
        search->addWidget(TextBox1[i], i, 1);
    }
    // The ID box takes only numeric keys, with no extra character allowed.
    InstallNumericKeys(TextBox1[0], QChar());
    Command_Search = new QPushButton(GetLangText(30920), this);
    Command_Search->setObjectName(QStringLiteral("Command_Search"));
    // With autoDefault off, pressing Enter does not fire whichever button has focus; the same is
    // done for CommandOK below.
    Command_Search->setAutoDefault(false);
    search->addWidget(Command_Search, 3, 1, Qt::AlignRight);

    TextBox2 = new QPlainTextEdit(this);
    TextBox2->setObjectName(QStringLiteral("TextBox2"));
    TextBox2->setReadOnly(true);
    TextBox2->setMaximumHeight(90);
    CommandIn = new QPushButton(QStringLiteral("&Add"), this);
    CommandIn->setObjectName(QStringLiteral("CommandIn"));
    CommandIn->setAutoDefault(false);
    // Add stays disabled until a search finds something the model allows to be added.
    CommandIn->setEnabled(false);

    lblLabel3 = new QLabel(GetLangText(30911), this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setHeaderLabels({GetLangText(10500), GetLangText(10503), GetLangText(10501), GetLangText(10506)});
    ListView1->setMinimumSize(420, 220);
    CommandOut = new QPushButton(QStringLiteral("&Del"), this);
    CommandOut->setObjectName(QStringLiteral("CommandOut"));
    CommandOut->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    auto* found = new QVBoxLayout;
    found->addWidget(TextBox2);
    found->addWidget(CommandIn, 0, Qt::AlignRight);
    top->addLayout(found, 1);
    body()->addLayout(top);
    body()->addWidget(lblLabel3);
    body()->addWidget(ListView1, 1);
    body()->addWidget(CommandOut, 0, Qt::AlignRight);

    connect(Command_Search, &QPushButton::clicked, this, &Frm_Friend::Search);
    connect(CommandIn, &QPushButton::clicked, this, &Frm_Friend::AddFound);
    connect(CommandOut, &QPushButton::clicked, this, &Frm_Friend::RemoveSelected);

    FinishLoad();
    // The tab order follows the layout, so it goes through the search boxes before the list.
    OrderTabByLayout(this);
    CommandOK->setAutoDefault(false);
    model_.Load();
    ShowFriendList();
}

void Frm_Friend::ShowFriendList() {
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    // The first column shows ContactIndex + 1, so index 0 appears as 1.
    for (const FriendEntry& f : model_.Rows())
        items << new QTreeWidgetItem(
            {QString::number(f.ContactIndex + 1), f.Name, QString::number(f.Code), f.CallSign});
    ListView1->addTopLevelItems(items);
}

void Frm_Friend::Search() {
    // The old result is cleared first, so a search that finds nothing leaves the box empty.
    TextBox2->clear();
    model_.Search(TextBox1[0]->text(), TextBox1[1]->text(), TextBox1[2]->text());
    TextBox2->setPlainText(model_.FoundLines().join(u'\n'));
    CommandIn->setEnabled(model_.CanAdd());
}

void Frm_Friend::AddFound() {
    // If the model refuses, the found text and the list are left as they were.
    if (!model_.Add()) return;
    TextBox2->clear();
    CommandIn->setEnabled(model_.CanAdd());
    ShowFriendList();
    // After the list is redrawn, the last row is made current.
    ListView1->setCurrentItem(ListView1->topLevelItem(ListView1->topLevelItemCount() - 1));
}

void Frm_Friend::RemoveSelected() {
    QTreeWidgetItem* current = ListView1->currentItem();
    // Without a current item that is also selected, -1 is passed to the model.
    const int row = current && current->isSelected() ? ListView1->indexOfTopLevelItem(current) : -1;
    if (!model_.Remove(row)) return;
    ShowFriendList();
    // The selection moves to the next row, or to the first when the last was removed.
    const int count = ListView1->topLevelItemCount();
    // Removing row 2 of 5 leaves 4 rows and selects the new row 2. Removing row 4 of 5 gives 4 < 4
    // false, so row 0 is selected.
    if (count > 0) ListView1->setCurrentItem(ListView1->topLevelItem(row < count ? row : 0));
}

bool Frm_Friend::TryCommit() {
    // The commit always reports success, so OK always closes the dialog.
    model_.Commit();
    return true;
}
