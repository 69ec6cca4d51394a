/*
 * Builds a one-box dialog for an auto-repeater offset entry. The value goes in and out through
 * AutoRepText and StoreAutoRep, so the dialog keeps no copy of it between a load and a store. The
 * record number always comes from Number(), so the same code serves whichever entry is open.
 */
#include "ui/editors/zones/Frm_X_AutoRepFreq.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "ui/editors/zones/zone_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const RecordEditorKind kAutoRepKind{ListAutoRepOffsets, AutoRepLastNumber, 21800, false};

}   // namespace

Frm_X_AutoRepFreq::Frm_X_AutoRepFreq(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kAutoRepKind, number, parent), set_(set), reporter_(reporter) {
    setObjectName(QStringLiteral("Frm_X_AutoRepFreq"));
    Set_HelpTip_Form(QStringLiteral("FrmAutoRepFreq"));
    Text1 = DialogBox(this, "Text1", 8);
    InstallNumericKeys(Text1, QLatin1Char('.'));
    InstallSelectOnFocus(Text1);
    auto* grid = new QGridLayout;
    Label1 = new QLabel(GetLangText(21801), this);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Text1, 0, 1);
    page()->addLayout(grid);
    FinishFrame();
    // LoadRecord runs last, once Text1 exists, because ShowRecord writes into it.
    LoadRecord();
}

void Frm_X_AutoRepFreq::ShowRecord() { Text1->setText(AutoRepText(set_, Number())); }

bool Frm_X_AutoRepFreq::StoreRecord() { return StoreAutoRep(set_, Number(), Text1->text(), reporter_); }
