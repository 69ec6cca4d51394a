/*
 * Shows the model and the band variant, and switches the codeplug's band on OK. modes_ holds the
 * mode entries shown in Combo1[1]. The hidden Combo2 carries the chosen band code as its position,
 * and TryCommit hands that position to ApplyBandVariant. Choosing a mode moves Combo2 and shows
 * the band's ranges, while a valid access code refills both lists.
 */
#include "ui/main/FrmModel.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "platform/reporter.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmModel::FrmModel(Reporter& report, std::function<void()> newCodeplug, QWidget* parent)
    : FormDialog(parent, {.reporter = &report, .helpForm = "FrmModelInformation"}),
      report_(report),
      newCodeplug_(std::move(newCodeplug)) {
    setObjectName(QStringLiteral("FrmModel"));
    setWindowTitle(GetLangText(2300));
    Label1[0] = new QLabel(GetLangText(2301), this);
    Label1[1] = new QLabel(GetLangText(2302), this);
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setMinimumWidth(300);
    }
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 5 + 12);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();
    Label2 = new QLabel(GetLangText(2303), this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    cmdCommand1 = new QPushButton(GetLangText(2304), this);
    cmdCommand1->setObjectName(QStringLiteral("cmdCommand1"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(Label1[0], Combo1[0]);
    form->addRow(Label1[1], Combo1[1]);
    form->addRow(QString(), Text1);
    auto* code = new QHBoxLayout;
    code->addWidget(Text2, 1);
    code->addWidget(cmdCommand1);
    form->addRow(Label2, code);
    body()->addLayout(form);
    FinishLoad();

    Combo1[0]->addItem(Bands().ModelShowName);
    Combo1[0]->setCurrentIndex(0);
    Combo1[0]->setEnabled(false);
    FillModes();
    const int16_t current = Cur().SettingsData.Band;
    const int entry = BandModeEntryOf(modes_, current);
    // A band with no mode entry falls back to entry 0.
    Combo1[1]->setCurrentIndex(entry >= 0 ? entry : 0);
    ChooseMode(Combo1[1]->currentIndex());
    // Combo2 is then set directly to the current band, overriding the code ChooseMode just picked.
    // A band outside 0..17 leaves Combo2 with no entry.
    Combo2->setCurrentIndex(current >= 0 && current < Combo2->count() ? current : -1);

    connect(Combo1[1], &QComboBox::activated, this, &FrmModel::ChooseMode);
    connect(cmdCommand1, &QPushButton::clicked, this, &FrmModel::TakeAccessCode);
}

void FrmModel::FillModes() {
    Combo2->clear();
    // Positions 0 to 17 are the band codes, so code 4 shows as "Band 5".
    for (int b = 1; b <= 18; ++b) Combo2->addItem(QStringLiteral("Band %1").arg(b));
    Combo1[1]->clear();
    // Whether the maintenance entry is listed is decided from the current band each time the list
    // is refilled.
    modes_ = BandModeEntries(BandListHasMaintenance(Cur().SettingsData.Band));
    for (const BandModeEntry& e : modes_) Combo1[1]->addItem(e.Name);
}

void FrmModel::ChooseMode(int entry) {
    // An index of -1, or one past modes_, is ignored.
    if (entry < 0 || entry >= static_cast<int>(modes_.size())) return;
    Combo2->setCurrentIndex(modes_[static_cast<size_t>(entry)].Code);
    Text1->setPlainText(GetBandShowText(Combo2->currentIndex()));
}

void FrmModel::TakeAccessCode() {
    // A rejected code changes nothing.
    if (!TakeBandAccessCode(Text2->text())) return;
    report_.Message(QStringLiteral("Password is pass.."));
    FillModes();
    // Both lists are left with no entry and the range text is empty until the user picks a mode
    // again.
    Combo1[1]->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Text1->clear();
}

bool FrmModel::TryCommit() {
    // No entry chosen since the lists were refilled: the band stays.
    ApplyBandVariant(static_cast<int16_t>(Combo2->currentIndex()), report_, newCodeplug_);
    // Returns true whatever ApplyBandVariant did.
    return true;
}
