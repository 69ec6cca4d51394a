/*
 * Edits one record of either the contact list or the contact database; any list other than
 * ListContactDatabase is treated as ListContacts. Database records are addressed within the
 * contact page read from Editing() at construction. The text boxes and the call-type and ring
 * combos feed ContactEdit, and Sync mirrors texts, visibility and enabled state back. StoreRecord
 * hands over the boxes first, then reports extra grid changes.
 */
#include "ui/editors/contacts/Frm_X_Contact.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "app/row_labels.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/editors/editor_sync.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

RecordEditorKind ContactKind(const Codeplug& set, int16_t list) {
    // Only the database uses a page; the contact list always uses page 0.
    const int16_t page = list == ListContactDatabase ? Editing().ContactPage : 0;
    // The last record number depends on the list and page. The title key is 20599 for the database
    // and 20500 for the list.
    return {list, ContactEdit::LastNumber(set, list, page), list == ListContactDatabase ? 20599 : 20500, false};
}

}   // namespace

Frm_X_Contact::Frm_X_Contact(Codeplug& set, Reporter& reporter, int16_t list, int32_t number, QWidget* parent)
    : RecordEditor(ContactKind(set, list == ListContactDatabase ? ListContactDatabase : ListContacts), number, parent),
      model_(set, reporter),
      page_(Kind().list == ListContactDatabase ? Editing().ContactPage : 0) {
    setObjectName(QStringLiteral("Frm_X_Contact"));
    Set_HelpTip_Form(QStringLiteral("FrmContact"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < ContactBox::Count; ++i) {
        TextBox1[i] = new QLineEdit(this);
        TextBox1[i]->setObjectName(QStringLiteral("TextBox1_%1").arg(i));
        // Each box's length comes from the model's byte limit for that box.
        TextBox1[i]->setMaxLength(ContactEdit::MaxBytes(i));
        InstallSelectOnFocus(TextBox1[i]);
        Label3[i] = new QLabel(GetLangText(20510 + i), this);
        grid->addWidget(Label3[i], i, 0, Qt::AlignRight);
        grid->addWidget(TextBox1[i], i, 1);
        connect(TextBox1[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.SetText(i, text);
            Sync();
        });
    }
    InstallNumericKeys(TextBox1[ContactBox::Id], QChar());
    // Leaving the ID box reapplies its text and then runs IdLeft.
    connect(TextBox1[ContactBox::Id], &QLineEdit::editingFinished, this, [this] {
        model_.SetText(ContactBox::Id, TextBox1[ContactBox::Id]->text());
        model_.IdLeft();
        Sync();
    });
    // The call type first, then the ring it offers.
    for (int k : {1, 0}) {
        ComboBox1[k] = new QComboBox(this);
        ComboBox1[k]->setObjectName(QStringLiteral("ComboBox1_%1").arg(k));
        Label2[k] = new QLabel(GetLangText(20520 + k), this);
        // The call type takes the row right after the text boxes (row Count) and the ring the row
        // after (Count + 1).
        const int row = ContactBox::Count + (k == 1 ? 0 : 1);
        grid->addWidget(Label2[k], row, 0, Qt::AlignRight);
        grid->addWidget(ComboBox1[k], row, 1);
    }
    connect(ComboBox1[1], &QComboBox::activated, this, [this](int index) {
        model_.ChooseCallType(index);
        Sync();
    });
    connect(ComboBox1[0], &QComboBox::activated, this, [this](int index) {
        model_.ChooseRing(index);
        Sync();
    });
    grid->setColumnMinimumWidth(1, 220);
    page()->addLayout(grid);
    page()->addStretch();

    FinishFrame();
    LoadRecord();
}

QString Frm_X_Contact::Title() const {
    // The title is the kind's text, then "---", then the row text for the list, number and page.
    return GetLangText(Kind().titleKey) + QStringLiteral("---") + GetRowNoText(Kind().list, Number(), page_);
}

void Frm_X_Contact::ShowRecord() {
    model_.Load(Kind().list, Number(), page_);
    Sync();
}

void Frm_X_Contact::Sync() {
    for (int i = 0; i < ContactBox::Count; ++i) {
        MirrorText(TextBox1[i], model_.Text(i));
        // A label is shown or hidden together with its box.
        const bool shown = model_.BoxVisible(i);
        TextBox1[i]->setVisible(shown);
        Label3[i]->setVisible(shown);
    }
    TextBox1[ContactBox::Id]->setEnabled(model_.IdEnabled());
    MirrorChoice(ComboBox1[1], model_.CallType());
    MirrorChoice(ComboBox1[0], model_.Ring());
}

void Frm_X_Contact::TakeBoxes() {
    // A button or shortcut may come before any focus change: the boxes are taken as they stand.
    for (int i = 0; i < ContactBox::Count; ++i)
        if (TextBox1[i]->text() != model_.Text(i)) model_.SetText(i, TextBox1[i]->text());
}

bool Frm_X_Contact::StoreRecord() {
    TakeBoxes();
    GridRefresh refresh;
    const bool stored = model_.Store(refresh, Settings().SameName > 0);
    Sync();
    // The grids are told only on success, when a callback is set and the refresh names something.
    if (stored && gridsChanged && !refresh.Empty()) gridsChanged(refresh);
    return stored;
}
