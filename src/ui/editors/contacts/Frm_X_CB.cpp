/*
 * Edits one call-book record through two boxes. The number is given to the model on each keystroke
 * and again when the box is left, which also runs NumberLeft; the name is given on each keystroke.
 * Sync mirrors the model's texts back into the boxes. StoreRecord hands over any box text that
 * differs from the model before storing.
 */
#include "ui/editors/contacts/Frm_X_CB.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "ui/editors/editor_sync.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_X_CB::Frm_X_CB(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor({ListCallBook, CallBookEdit::LastNumber, 20400, true}, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_CB"));
    Set_HelpTip_Form(QStringLiteral("FrmAnalogAddressBook"));
    auto* grid = new QGridLayout;
    // The box lengths come from the model's byte limits for number and name.
    const int limits[2] = {CallBookEdit::NumberBytes, CallBookEdit::NameBytes};
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(limits[i]);
        InstallSelectOnFocus(Text1[i]);
        // The labels use text keys 20410 and 20411.
        Label1[i] = new QLabel(GetLangText(20410 + i), this);
        grid->addWidget(Label1[i], i, 0, Qt::AlignRight);
        grid->addWidget(Text1[i], i, 1);
    }
    grid->setColumnMinimumWidth(1, 200);
    page()->addLayout(grid);
    // The number box takes only numeric keys, with no extra character.
    InstallNumericKeys(Text1[0], QChar());
    connect(Text1[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetNumber(text);
        Sync();
    });
    // Leaving the box reapplies its text before NumberLeft, so the model checks what the box
    // finally holds.
    connect(Text1[0], &QLineEdit::editingFinished, this, [this] {
        model_.SetNumber(Text1[0]->text());
        model_.NumberLeft();
        Sync();
    });
    connect(Text1[1], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetName(text);
        Sync();
    });
    FinishFrame();
    LoadRecord();
}

void Frm_X_CB::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_CB::Sync() {
    MirrorText(Text1[0], model_.NumberText());
    MirrorText(Text1[1], model_.NameText());
}

bool Frm_X_CB::StoreRecord() {
    // Only texts that differ are set, so unchanged boxes don't run their setters again.
    if (Text1[0]->text() != model_.NumberText()) model_.SetNumber(Text1[0]->text());
    if (Text1[1]->text() != model_.NameText()) model_.SetName(Text1[1]->text());
    const bool stored = model_.Store();
    Sync();
    return stored;
}
