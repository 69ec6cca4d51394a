/*
 * Builds two check-box dialogs over the feature flags. Each constructor loads the stored flags and
 * shows one box per flag. On OK it reads every box back in order and passes the array to the
 * matching save call before accepting. Cancel only rejects, so nothing is written. Both dialogs
 * share one helper for the OK/Cancel row; the helper wires only Cancel, and each dialog connects
 * its own OK.
 */
#include "ui/main/frm_feature_flags.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "ui/main/form_font.h"
#include "ui/main/layout_helpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names the buttons CommandOK and CommandCancel before SetOKCancelCaption runs on the dialog, so
// both exist when it is called; the leading stretch pushes the buttons to the right.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(dialog);
    ok->setObjectName(QStringLiteral("CommandOK"));
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    SetOKCancelCaption(*dialog);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

}  // namespace

Frm_Extended::Frm_Extended(QWidget* parent) : QDialog(parent) {
    setWindowTitle(GetLangText(29300));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(GetLangText(12005), this);
    layout->addWidget(Label1);
    // Box i starts with flag i of the loaded array, and OK reads the boxes back in the same index
    // order, so the array round-trips by position.
    const std::array<bool, 5> shown = ExtendedDialogLoad();
    for (int i = 0; i < 5; ++i) {
        CheckBox1[i] = new QCheckBox(GetLangText(kExtendedBoxTextKeys[i]), this);
        CheckBox1[i]->setChecked(shown[i]);
        layout->addWidget(CheckBox1[i]);
    }
    // The helper fills CommandOK and CommandCancel through its reference parameters, so CommandOK
    // is set before the OK handler below is connected to it.
    layout->addLayout(OkCancelRow(this, CommandOK, CommandCancel));
    Set_Form_Font(this);

    // Reads all five boxes, not only the ones that changed, so the saved array covers every flag.
    connect(CommandOK, &QPushButton::clicked, this, [this] {
        std::array<bool, 5> boxes{};
        for (int i = 0; i < 5; ++i) boxes[i] = CheckBox1[i]->isChecked();
        ExtendedDialogOk(boxes);
        accept();
    });
}

Frm_Annex::Frm_Annex(QWidget* parent) : QDialog(parent) {
    setWindowTitle(GetLangText(29310));
    auto* layout = new QVBoxLayout(this);
    const std::array<bool, 7> shown = AnnexDialogLoad();
    for (int i = 0; i < 7; ++i) {
        // These captions come from a fixed Latin-1 table rather than the language texts, so they
        // stay the same whatever the language.
        Check1[i] = new QCheckBox(QString::fromLatin1(kAnnexBoxCaptions[i]), this);
        Check1[i]->setChecked(shown[i]);
        layout->addWidget(Check1[i]);
    }
    layout->addLayout(OkCancelRow(this, CommandOK, CommandCancel));
    Set_Form_Font(this);

    connect(CommandOK, &QPushButton::clicked, this, [this] {
        std::array<bool, 7> boxes{};
        for (int i = 0; i < 7; ++i) boxes[i] = Check1[i]->isChecked();
        AnnexDialogOk(boxes);
        accept();
    });
}
