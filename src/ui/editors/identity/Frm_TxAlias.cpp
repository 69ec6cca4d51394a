/*
 * Builds the talker-alias dialog from four choice lists and a name box. The two transmit lists,
 * the name box and their labels are hidden, so only the receive display and data format rows are
 * laid out. Show keeps a copy of the whole Talk_Alias record and selects each list from its field.
 * Take starts from that copy and writes the four list positions and the name back, so fields with
 * no widget pass through unchanged.
 */
#include "ui/editors/identity/Frm_TxAlias.h"

#include "app/lang_text.h"
#include "model/identity_edit.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/record_editor.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_TxAlias::Frm_TxAlias(Codeplug& set, QWidget* parent)
    : EditDialog(parent, {.fontPass = false, .helpForm = "FRMTalkAlias"}) {
    setObjectName(QStringLiteral("Frm_TxAlias"));
    setWindowTitle(GetLangText(30700));
    // The choice lists are indexed 0..3 in the same order as the combo boxes and the label texts.
    const auto lists = TalkAliasChoiceLists();
    auto* grid = new QGridLayout;
    // All four lists are built, even the two that are hidden, so Show and Take can treat every
    // field alike.
    for (int i = 0; i < 4; ++i) {
        ComboBox1[i] = new QComboBox(this);
        ComboBox1[i]->setObjectName(QStringLiteral("ComboBox1_%1").arg(i));
        ComboBox1[i]->addItems(lists[static_cast<size_t>(i)]);
        Label1[i] = new QLabel(GetLangText(30720 + i), this);
    }
    SetHelpTag(ComboBox1[0], QStringLiteral("SendTalkerAlias"));
    SetHelpTag(ComboBox1[2], QStringLiteral("AliasDisplayPriority"));
    SetHelpTag(ComboBox1[3], QStringLiteral("AliasDataFormat"));
    TextBox1 = new QLineEdit(this);
    TextBox1->setObjectName(QStringLiteral("TextBox1"));
    TextBox1->setMaxLength(TalkAliasNameBytes);
    Label2 = new QLabel(GetLangText(30710), this);
    // The text is set back only when the byte cut changed it; otherwise the cursor is left as it
    // is.
    connect(TextBox1, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString limited = ByteLimited(text, TalkAliasNameBytes);
        if (limited != text) TextBox1->setText(limited);
    });
    // The transmit side is carried through, not shown.
    for (QWidget* w :
         {static_cast<QWidget*>(ComboBox1[0]), static_cast<QWidget*>(ComboBox1[1]), static_cast<QWidget*>(Label1[0]),
          static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(TextBox1), static_cast<QWidget*>(Label2)})
        w->hide();
    // Grid rows 0 and 1 take lists 2 and 3; lists 0 and 1 are never added to the layout.
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(Label1[row + 2], row, 0, Qt::AlignRight);
        grid->addWidget(ComboBox1[row + 2], row, 1);
    }
    grid->setColumnMinimumWidth(1, 200);
    body()->addLayout(grid);
    Load(TalkAliasModel(set));
    OrderTabByLayout(this);
}

void Frm_TxAlias::Show(const Talk_Alias& value) {
    shown_ = value;
    const uint8_t values[4] = {value.SctTxTalkAliasEn, value.SctTxTalkAliasKind, value.SctRxTalkAliasDis,
                               value.SctTalkAliasForm};
    // A stored value past the end of its list selects entry 0. For example, with three entries a
    // value of 5 shows entry 0, and Take then writes 0.
    for (int i = 0; i < 4; ++i) ComboBox1[i]->setCurrentIndex(values[i] < ComboBox1[i]->count() ? values[i] : 0);
    TextBox1->setText(value.ExTxTalkAliasName.Text());
}

Talk_Alias Frm_TxAlias::Take() const {
    Talk_Alias value = shown_;
    // A list with no selection reads -1, which is written as 0.
    const auto at = [this](int i) { return static_cast<uint8_t>(std::max(ComboBox1[i]->currentIndex(), 0)); };
    value.SctTxTalkAliasEn = at(0);
    value.SctTxTalkAliasKind = at(1);
    value.SctRxTalkAliasDis = at(2);
    value.SctTalkAliasForm = at(3);
    // The hidden name box carries back the text Show put in it.
    value.ExTxTalkAliasName = TextBox1->text();
    return value;
}
