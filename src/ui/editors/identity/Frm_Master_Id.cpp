/*
 * Builds the master-ID dialog: an ID box, a name box and an in-use check box in a grid, filled
 * from MasterIdModel. Each typed text is cut to its byte limit and mirrored back, and the ID box
 * is normalised with NormaliseMasterId when it is left. Show writes a MasterIdValue into the
 * widgets and clears idEdited_. Take reads them back, normalising the ID only if the user typed
 * into it since the last Show.
 */
#include "ui/editors/identity/Frm_Master_Id.h"

#include "app/lang_text.h"
#include "model/identity_edit.h"
#include "ui/editors/editor_sync.h"
#include "ui/editors/record_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_Master_Id::Frm_Master_Id(Codeplug& set, Reporter& reporter, QWidget* parent)
    : EditDialog(parent, {.reporter = &reporter, .helpForm = "FRMTalkAlias"}) {
    setObjectName(QStringLiteral("Frm_Master_Id"));
    setWindowTitle(GetLangText(23300));
    auto* grid = new QGridLayout;
    // Index 0 is the ID box and index 1 the name box. Each limit sets the box's maximum length and
    // is also used by the keystroke handler, which cuts the text again with ByteLimited.
    const int limits[2] = {MasterIdBytes, MasterNameBytes};
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(limits[i]);
        InstallSelectOnFocus(Text1[i]);
        lblLabel3[i] = new QLabel(GetLangText(23310 + i), this);
        grid->addWidget(lblLabel3[i], i, 0, Qt::AlignRight);
        grid->addWidget(Text1[i], i, 1);
        // The index and the limit are captured by value, so each box's handler keeps its own after
        // the loop ends.
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i, limit = limits[i]](const QString& text) {
            if (i == 0) idEdited_ = true;
            MirrorText(Text1[i], ByteLimited(text, static_cast<int16_t>(limit)));
        });
    }
    // Only the ID box gets the numeric key rule; the name box stays free text.
    InstallNumericKeys(Text1[0], QChar());
    connect(Text1[0], &QLineEdit::editingFinished, this,
            [this] { MirrorText(Text1[0], NormaliseMasterId(Text1[0]->text())); });
    Check1 = new QCheckBox(GetLangText(23312), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(Check1, 2, 1);
    grid->setColumnMinimumWidth(1, 220);
    body()->addLayout(grid);
    Load(MasterIdModel(set));
    OrderTabByLayout(this);
}

void Frm_Master_Id::Show(const MasterIdValue& value) {
    MirrorText(Text1[0], value.idText);
    MirrorText(Text1[1], value.name);
    // A valid value of 2 switches on the third state so a partly checked box can be shown. Any
    // other value turns tristate off, leaving the user only checked and unchecked.
    Check1->setTristate(value.valid == 2);
    Check1->setCheckState(value.valid == 2 ? Qt::PartiallyChecked : value.valid == 1 ? Qt::Checked : Qt::Unchecked);
    // Cleared after loading, so a loaded ID is taken back as it stands.
    idEdited_ = false;
}

MasterIdValue Frm_Master_Id::Take() const {
    MasterIdValue value;
    // An ID the user typed loses its leading zeros even when OK came before the box was left.
    value.idText = idEdited_ ? NormaliseMasterId(Text1[0]->text()) : Text1[0]->text();
    value.name = Text1[1]->text();
    // Maps the check state back the same way Show did: partly checked is 2, checked is 1,
    // unchecked is 0.
    value.valid = static_cast<int16_t>(Check1->checkState() == Qt::PartiallyChecked ? 2
                                       : Check1->checkState() == Qt::Checked        ? 1
                                                                                    : 0);
    return value;
}
