/*
 * Builds the tool-mode dialog: two check boxes whose captions depend on the program's edition
 * flag, bound to a ToolModeChoice that Show copies into the boxes and Take reads back.
 */
#include "ui/main/Frm_ToolMode.h"

#include "app/marker_files.h"
#include "app/program_state.h"
#include "ui/common/help_tip_control.h"

#include <QCheckBox>
#include <QVBoxLayout>

Frm_ToolMode::Frm_ToolMode(QWidget* parent)
    : EditDialog(parent, {.languageButtons = false, .helpForm = "FrmModeSelect"}) {
    setObjectName(QStringLiteral("FrmModeSelect"));   // its help-tip node
    const ToolModeTexts texts = ToolModeCaptions(Program().EditionFlag);
    setWindowTitle(texts.caption);
    Check1[0] = new QCheckBox(texts.sameName, this);
    Check1[1] = new QCheckBox(texts.blind, this);
    SetHelpTag(Check1[0], QStringLiteral("SameName"));
    SetHelpTag(Check1[1], QStringLiteral("Blind"));
    body()->addWidget(Check1[0]);
    body()->addWidget(Check1[1]);
    // Hands the base dialog its loader and applier: the loaded choice reaches the boxes through
    // Show, and on OK the result of Take goes to ApplyToolModeChoice.
    Load({LoadToolModeChoice, {}, ApplyToolModeChoice});
}

void Frm_ToolMode::Show(const ToolModeChoice& choice) {
    Check1[0]->setChecked(choice.sameName);
    Check1[1]->setChecked(choice.blind);
}

ToolModeChoice Frm_ToolMode::Take() const { return {Check1[0]->isChecked(), Check1[1]->isChecked()}; }
