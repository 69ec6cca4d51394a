/*
 * Edits a two-element CommObjChoice through two checkboxes whose captions follow
 * Program().EditionFlag. Load reads the pair passed in, Show sets each box from its element by
 * IntToBool, and on OK the pair from Take is written back into the caller's object.
 */
#include "ui/main/Frm_Comm_Obj.h"

#include "app/marker_files.h"
#include "app/program_state.h"
#include "app/text_helpers.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

Frm_Comm_Obj::Frm_Comm_Obj(CommObjChoice& objects, QWidget* parent)
    : EditDialog(parent, {.languageButtons = false, .helpForm = "FrmRWObj"}) {
    setObjectName(QStringLiteral("Frm_Comm_Obj"));
    setWindowTitle(QStringLiteral("Read or Write Objects"));
    CheckBox1[0] = new QCheckBox(
        Program().EditionFlag ? QStringLiteral("数字联系人") : QStringLiteral("Digital Contact List"), this);
    CheckBox1[1] =
        new QCheckBox(Program().EditionFlag ? QStringLiteral("其它数据") : QStringLiteral("Other Data"), this);
    for (int i = 0; i < 2; ++i) {
        CheckBox1[i]->setObjectName(QStringLiteral("CheckBox1_%1").arg(i));
        body()->addWidget(CheckBox1[i]);
    }
    // Both lambdas capture objects by reference, so the caller's pair must outlive the dialog.
    Load({[&objects] { return objects; }, {}, [&objects](const CommObjChoice& chosen) { objects = chosen; }});
    CommandCancel->hide();
}

void Frm_Comm_Obj::Show(const CommObjChoice& objects) {
    // Element i drives box i; IntToBool turns the stored int into the check state.
    for (int i = 0; i < 2; ++i) CheckBox1[i]->setChecked(IntToBool(objects[static_cast<size_t>(i)]));
}

CommObjChoice Frm_Comm_Obj::Take() const {
    CommObjChoice chosen{};
    for (int i = 0; i < 2; ++i)
        chosen[static_cast<size_t>(i)] = BoolToInt(CheckBox1[i]->isChecked() ? Qt::Checked : Qt::Unchecked);
    return chosen;
}
