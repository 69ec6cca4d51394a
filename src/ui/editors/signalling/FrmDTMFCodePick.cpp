/*
 * Builds the DTMF special-call dialog: a kind list whose only entry is ANI, and a three-digit
 * number box that starts at "000". When the box finishes editing, the number is padded with zeros
 * on the left. OK hands the box's text to DtmfEdit::ApplySpecial, which composes the code into the
 * DTMF editor's model. The dialog stores nothing itself, and the editor's own Sync shows the
 * result once it returns.
 */
#include "ui/editors/signalling/FrmDTMFCodePick.h"

#include "app/lang_text.h"
#include "model/dtmf_edit.h"
#include "ui/common/help_tip_control.h"
#include "ui/editors/record_editor.h"
#include "ui/editors/signalling/FrmDTMF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

FrmDTMFSpecial::FrmDTMFSpecial(DtmfEdit& editor, QWidget* parent) : FormDialog(parent, FormLoad{}), editor_(editor) {
    // No help form of its own: the tips are found under the DTMF editor's, which stays current.
    setObjectName(QStringLiteral("FrmDTMFSpecial"));
    setWindowTitle(QStringLiteral("DTMF Special Call"));

    auto* top = new QGridLayout;
    Label1 = new QLabel(GetLangTextDirect(60064, QStringLiteral("OPTION"), 255), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1_0"));
    Combo1->addItem(QStringLiteral("ANI"));
    Combo1->setCurrentIndex(0);
    InstallEnterMovesOn(Combo1);
    SetHelpTag(Combo1, QStringLiteral("Special Call1"));
    top->addWidget(Label1, 0, 0, Qt::AlignRight);
    top->addWidget(Combo1, 0, 1);
    body()->addLayout(top);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QGridLayout(Frame1);
    Label2 = new QLabel(GetLangTextDirect(60076, QStringLiteral("OPTION"), 255), Frame1);
    // The box takes digits only, through InstallDtmfKeys with digitsOnly set, and at most three of
    // them.
    Text1 = new QLineEdit(QStringLiteral("000"), Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(3);
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    InstallDtmfKeys(Text1, true);
    InstallSelectOnFocus(Text1);
    SetHelpTag(Text1, QStringLiteral("Special Call2"));
    frame->addWidget(Label2, 0, 0, Qt::AlignRight);
    frame->addWidget(Text1, 0, 1);
    body()->addWidget(Frame1);
    connect(Text1, &QLineEdit::editingFinished, this,
            [this] { Text1->setText(Text1->text().rightJustified(3, u'0')); });

    FinishLoad();
}

bool FrmDTMFSpecial::TryCommit() {
    // The text goes as it stands at this moment, so it is padded only if editingFinished has
    // already run.
    editor_.ApplySpecial(Text1->text());
    return true;
}
