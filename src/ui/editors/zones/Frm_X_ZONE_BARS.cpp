/*
 * Edits one GPS zone bar through ZoneBarEdit, showing the position on two tab pages: degrees with
 * minutes, and decimal degrees. Take copies every control into the model, and Sync copies the
 * model back with syncing_ set, so the signals Sync itself raises are ignored. Leaving a position
 * box or the radius box runs that box's check in the model, changing the page runs ChangePage, and
 * StoreRecord runs the check of the focused box before storing. The destructor disconnects the
 * controls before the model is destroyed.
 */
#include "ui/editors/zones/Frm_X_ZONE_BARS.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "ui/editors/zones/member_pair_view.h"
#include "ui/editors/zones/zone_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const RecordEditorKind kZoneBarKind{ListGpsZoneBars, ZoneBarLastNumber, 22030, false};

}   // namespace

Frm_X_ZONE_BARS::Frm_X_ZONE_BARS(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor(kZoneBarKind, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_ZONE_BARS"));
    Set_HelpTip_Form(QStringLiteral("FrmGPSRoaming"));
    OnOff = DialogCombo(this, "ComboBox1_0");
    ZoneBox = DialogCombo(this, "ComboBox1_1");
    auto* top = new QGridLayout;
    DialogRow(top, 0, GetLangText(22000), OnOff, this);
    DialogRow(top, 1, GetLangText(22001), ZoneBox, this);
    page()->addLayout(top);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* first = new QWidget(SSTab1);
    auto* second = new QWidget(SSTab1);
    // Tab 0 is the degree-and-minutes page and tab 1 the decimal page. model_.page uses the same
    // numbering, because Sync passes it to setCurrentIndex.
    SSTab1->addTab(first, QStringLiteral("ddd.mm.mm"));
    SSTab1->addTab(second, QStringLiteral("ddd.ddddd"));
    LatDegree = DialogCombo(first, "ComboBox1_9");
    LatMinutes = DialogBox(first, "TextBox1_7", 5);
    // Each page has its own hemisphere lists, and Sync keeps both pairs showing the same choice.
    LatKind[0] = DialogCombo(first, "ComboBox1_10");
    LonDegree = DialogCombo(first, "ComboBox1_11");
    LonMinutes = DialogBox(first, "TextBox1_8", 5);
    LonKind[0] = DialogCombo(first, "ComboBox1_12");
    auto* firstGrid = new QGridLayout(first);
    DialogRow(firstGrid, 0, GetLangText(22002), LatDegree, first);
    DialogRow(firstGrid, 1, GetLangText(22003), LatMinutes, first);
    DialogRow(firstGrid, 2, GetLangText(22005), LatKind[0], first);
    DialogRow(firstGrid, 3, GetLangText(22006), LonDegree, first);
    DialogRow(firstGrid, 4, GetLangText(22007), LonMinutes, first);
    DialogRow(firstGrid, 5, GetLangText(22009), LonKind[0], first);
    LatDecimal = DialogBox(second, "TextBox1_1", 9);
    LatKind[1] = DialogCombo(second, "ComboBox1_5");
    LonDecimal = DialogBox(second, "TextBox1_0", 9);
    LonKind[1] = DialogCombo(second, "ComboBox1_4");
    // The position boxes keep their keys, but take nothing a number cannot hold: a pasted word would
    // otherwise become 0 degrees.
    for (QLineEdit* box : {LatMinutes, LonMinutes, LatDecimal, LonDecimal}) InstallNumberChars(box, QLatin1Char('.'));
    auto* secondGrid = new QGridLayout(second);
    DialogRow(secondGrid, 0, GetLangText(22002), LatDecimal, second);
    DialogRow(secondGrid, 1, GetLangText(22005), LatKind[1], second);
    DialogRow(secondGrid, 2, GetLangText(22006), LonDecimal, second);
    DialogRow(secondGrid, 3, GetLangText(22009), LonKind[1], second);
    secondGrid->setRowStretch(4, 1);
    page()->addWidget(SSTab1);

    // The radius label gets its text in ShowRecord, because its unit depends on the loaded model.
    Radius = DialogBox(this, "txtText1_6", 6);
    InstallNumericKeys(Radius, QChar());
    RadiusLabel = new QLabel(this);
    auto* bottom = new QGridLayout;
    bottom->addWidget(RadiusLabel, 0, 0, Qt::AlignRight);
    bottom->addWidget(Radius, 0, 1);
    page()->addLayout(bottom);

    // Records each box with its check for StoreRecord, and connects editingFinished, which fires
    // on Return or on losing focus. The handler copies all controls into the model, runs the
    // check, then shows the result with Sync.
    const auto left = [this](QLineEdit* box, void (ZoneBarEdit::*check)()) {
        leaveChecks_.push_back({box, check});
        connect(box, &QLineEdit::editingFinished, this, [this, check] {
            if (syncing_) return;
            Take();
            (model_.*check)();
            Sync();
        });
    };
    left(LatDecimal, &ZoneBarEdit::CheckLatDecimal);
    left(LonDecimal, &ZoneBarEdit::CheckLonDecimal);
    left(LatMinutes, &ZoneBarEdit::CheckLatMinutes);
    left(LonMinutes, &ZoneBarEdit::CheckLonMinutes);
    connect(Radius, &QLineEdit::editingFinished, this, [this] {
        // The range message takes the focus: its own focus change must not check again.
        if (syncing_ || checkingRadius_) return;
        // The flag stays set through the check and Sync, so any editingFinished raised in between
        // returns at once.
        checkingRadius_ = true;
        Take();
        model_.CheckRadius();
        Sync();
        checkingRadius_ = false;
    });
    connect(ZoneBox, &QComboBox::activated, this, [this](int i) { model_.PickZone(i); });
    // A hemisphere chosen on one page is chosen on the other.
    for (int p = 0; p < 2; ++p) {
        // The comma operator runs both steps: the index is set, then Sync copies it to the list on
        // the other page.
        connect(LatKind[p], &QComboBox::activated, this, [this](int i) { model_.latKind.index = i, Sync(); });
        connect(LonKind[p], &QComboBox::activated, this, [this](int i) { model_.lonKind.index = i, Sync(); });
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
        if (syncing_) return;
        // Take runs before ChangePage, so ChangePage works on what the user typed on the page
        // being left.
        Take();
        model_.ChangePage(page);
        Sync();
    });
    FinishFrame();
    LoadRecord();
}

Frm_X_ZONE_BARS::~Frm_X_ZONE_BARS() {
    // The controls outlive the model: their last signals (focus lost, pages removed) must find nothing.
    DisconnectControls();
}

void Frm_X_ZONE_BARS::ShowRecord() {
    const int page = model_.page;   // the page stays as it is when stepping
    model_.Load(Number());
    model_.page = page;
    // The label text is followed by a unit in brackets, chosen by model_.Feet().
    RadiusLabel->setText(GetLangText(22010) + u'(' + GetLangText(model_.Feet() ? 2999734 : 2999735) + u')');
    Sync();
}

void Frm_X_ZONE_BARS::Take() {
    model_.onOff.index = OnOff->currentIndex();
    model_.zone.index = ZoneBox->currentIndex();
    model_.latDegree.index = LatDegree->currentIndex();
    model_.lonDegree.index = LonDegree->currentIndex();
    model_.latMinutes = LatMinutes->text();
    model_.lonMinutes = LonMinutes->text();
    model_.latDecimal = LatDecimal->text();
    model_.lonDecimal = LonDecimal->text();
    model_.radius = Radius->text();
}

void Frm_X_ZONE_BARS::Sync() {
    // syncing_ is set around every control write, so the handlers above ignore the signals Sync
    // raises, such as currentChanged from setCurrentIndex.
    syncing_ = true;
    SyncChoice(OnOff, model_.onOff);
    SyncChoice(ZoneBox, model_.zone);
    SyncChoice(LatDegree, model_.latDegree);
    SyncChoice(LonDegree, model_.lonDegree);
    for (int p = 0; p < 2; ++p) {
        SyncChoice(LatKind[p], model_.latKind);
        SyncChoice(LonKind[p], model_.lonKind);
    }
    MirrorText(LatMinutes, model_.latMinutes);
    MirrorText(LonMinutes, model_.lonMinutes);
    MirrorText(LatDecimal, model_.latDecimal);
    MirrorText(LonDecimal, model_.lonDecimal);
    MirrorText(Radius, model_.radius);
    // The page is switched last, after its boxes already hold the model's values.
    SSTab1->setCurrentIndex(model_.page);
    syncing_ = false;
}

bool Frm_X_ZONE_BARS::StoreRecord() {
    Take();
    // A shortcut does not move the focus: the box being typed in runs the check of leaving it.
    for (const auto& [box, check] : leaveChecks_)
        if (box == focusWidget()) (model_.*check)();
    // OK checks the shown page first; a step stores the boxes as they stand.
    checkingRadius_ = true;
    const bool stored = model_.Store(StepMode() == 0);
    checkingRadius_ = false;
    // Sync runs after Store whether it succeeded or not, so the boxes show the values Store left
    // in the model.
    Sync();
    return stored;
}
