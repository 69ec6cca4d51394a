/*
 * Builds the FM channel editor: a frequency box and a scan list in a grid, each wired to FmEdit.
 * Keystrokes reach the model as they are typed, and leaving the box runs the model's frequency
 * check. A scan pick goes to the model and is mirrored back. ShowRecord loads the current record
 * number into the model, and StoreRecord hands over the box text and stores. FrequencyLeft and
 * StoreRecord share the applying_ flag, so a focus change raised while either runs does not start
 * the check again.
 */
#include "ui/editors/contacts/Frm_X_FM.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "ui/editors/editor_sync.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_X_FM::Frm_X_FM(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor({ListFmChannels, FmEdit::LastNumber, 21300, false}, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_FM"));
    Set_HelpTip_Form(QStringLiteral("FrmFM"));
    auto* grid = new QGridLayout;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1_0"));
    Text1->setMaxLength(FmEdit::FrequencyChars);
    InstallNumericKeys(Text1, QLatin1Char('.'));
    InstallSelectOnFocus(Text1);
    Label1 = new QLabel(GetLangText(21310), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1_0"));
    Label2 = new QLabel(GetLangText(21320), this);
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignRight);
    grid->addWidget(Combo1, 1, 1);
    grid->setColumnMinimumWidth(1, 140);
    page()->addLayout(grid);
    // textEdited fires only on the user's own edits, not on setText, so mirroring the model back
    // into the box does not loop into SetFrequency.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetFrequency(text); });
    connect(Text1, &QLineEdit::editingFinished, this, &Frm_X_FM::FrequencyLeft);
    // activated fires only on a user pick. Sync then mirrors the model's whole scan state back,
    // including its enabled and visible flags.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        model_.ChooseScan(index);
        Sync();
    });
    FinishFrame();
    // Loading comes last, after every box is built and connected.
    LoadRecord();
}

void Frm_X_FM::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_FM::FrequencyLeft() {
    // The range message takes the focus: its own focus change must not run this again.
    if (applying_) return;
    applying_ = true;
    // The current box text is handed over before the check runs, so the model checks exactly what
    // the box shows.
    model_.SetFrequency(Text1->text());
    model_.FrequencyLeft();
    Sync();
    applying_ = false;
}

void Frm_X_FM::Sync() {
    MirrorText(Text1, model_.FrequencyText());
    MirrorChoice(Combo1, model_.Scan());
}

bool Frm_X_FM::StoreRecord() {
    // The flag stays set while storing, so any focus loss during the store skips FrequencyLeft.
    // Sync afterwards shows what the model kept.
    applying_ = true;
    model_.SetFrequency(Text1->text());
    const bool stored = model_.Store();
    applying_ = false;
    Sync();
    return stored;
}
