/*
 * Collects one special call for the 5-Tone editor: the target row when target is 0, the kind
 * (data, ANI or PTTID), an ID, a message and an ANI separator. TryCommit packs these into a
 * SpecialCall and hands them to Tone5Edit::ApplySpecialCall. An empty return means accepted; any
 * other text is shown and keeps the dialog open.
 */
#include "ui/editors/signalling/Frm5ToneCallCompose.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/tone5_edit.h"
#include "platform/reporter.h"
#include "ui/editors/signalling/tone5_keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString SpecialOpt(int key) { return GetLangText(key, QStringLiteral("OPTION")); }

}   // namespace

FrmSpecial::FrmSpecial(Tone5Edit& edit, int target, int gridRow, Reporter& reporter, QWidget* parent)
    : FormDialog(parent, FormLoad{false, true, &reporter, nullptr}), edit_(edit), target_(target), reporter_(reporter) {
    setObjectName(QStringLiteral("FrmSpecial"));
    // The self code, trimmed at its first NUL, sets the length limit of both ID boxes, with a
    // floor of 1. A self code of length 5, for example, allows 5 characters.
    const QString self = RTrimAtNul(edit_.Controls().selfCode);

    auto* top = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        top->addWidget(Label1[i], i, 0, Qt::AlignRight);
        top->addWidget(Combo1[i], i, 1);
    }
    top->setColumnStretch(2, 1);
    body()->addLayout(top);

    Frame2 = new QGroupBox(this);
    auto* data = new QGridLayout(Frame2);
    Frame4 = new QGroupBox(this);
    auto* ani = new QGridLayout(Frame4);
    for (int i = 0; i < 2; ++i) {
        QWidget* frame = i == 0 ? static_cast<QWidget*>(Frame2) : Frame4;
        Label2[i] = new QLabel(frame);
        Text1[i] = new QLineEdit(frame);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(std::max<int>(1, static_cast<int>(self.size())));
        Text1[i]->setText(QStringLiteral("12345"));
        InstallTone5Box(Text1[i], {Tone5Keys::IdDigits, true, {}, [this, i] { IdLeft(i); }});
    }
    data->addWidget(Label2[0], 0, 0, Qt::AlignRight);
    data->addWidget(Text1[0], 0, 1);
    Label3 = new QLabel(Frame2);
    Text2 = new QLineEdit(Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    // The composed code must fit the field it goes to, so the message is held to what fits.
    Text2->setMaxLength(std::max(1, SpecialMessageMax(target, static_cast<int>(self.size()))));
    InstallTone5Box(Text2, {Tone5Keys::Message, true, {}, {}});
    data->addWidget(Label3, 1, 0, Qt::AlignRight);
    data->addWidget(Text2, 1, 1);
    ani->addWidget(Label2[1], 0, 0, Qt::AlignRight);
    ani->addWidget(Text1[1], 0, 1);
    Label5 = new QLabel(Frame4);
    Combo3 = new QComboBox(Frame4);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    ani->addWidget(Label5, 1, 0, Qt::AlignRight);
    ani->addWidget(Combo3, 1, 1);
    body()->addWidget(Frame2);
    body()->addWidget(Frame4);
    body()->addStretch();

    FinishLoad();
    setWindowTitle(SpecialOpt(60062));
    Label1[0]->setText(target == 1 ? SpecialOpt(60302) : target == 2 ? SpecialOpt(60303) : SpecialOpt(60063));
    // The row picker applies only to list calls; start and end codes have a single destination.
    Combo1[0]->setVisible(target == 0);
    Label1[1]->setText(SpecialOpt(60064));
    Combo1[1]->addItems({SpecialOpt(60073), QStringLiteral("ANI"), QStringLiteral("PTTID")});
    Frame2->setTitle(SpecialOpt(60073));
    CommandOK->setText(SpecialOpt(60024));
    CommandCancel->setText(SpecialOpt(60025));
    Label2[0]->setText(SpecialOpt(60076));
    Label2[1]->setText(SpecialOpt(60076));
    Label5->setText(SpecialOpt(60313));
    Label3->setText(SpecialOpt(60077));
    Combo3->addItems({SpecialOpt(60318), "A", "B", "C", "D", "E", "F"});
    for (int r = 1; r <= 100; ++r) Combo1[0]->addItem(QString::number(r));
    // Rows 1..100 map to indices 0..99, and any other gridRow selects row 1.
    Combo1[0]->setCurrentIndex(gridRow >= 1 && gridRow <= 100 ? gridRow - 1 : 0);

    connect(Combo1[1], &QComboBox::activated, this, &FrmSpecial::ChooseKind);
    // setCurrentIndex does not emit activated, so ChooseKind(0) is called directly to show the
    // data frame.
    Combo1[1]->setCurrentIndex(0);
    ChooseKind(0);
}

void FrmSpecial::ResetKindFrames() {
    Frame2->hide();
    Frame4->hide();
    const int sep = edit_.Data().ANI_InterChar;
    // Separator values 10..15 map to indices 1..6 (A..F), and any other value to index 0. For
    // example, 12 selects index 3, "C".
    Combo3->setCurrentIndex(sep >= 10 && sep <= 15 ? sep - 9 : 0);
}

// Kind 2 (PTTID) shows neither frame, because ResetKindFrames has already hidden both.
void FrmSpecial::ChooseKind(int kind) {
    ResetKindFrames();
    if (kind == 0) Frame2->show();
    if (kind == 1) {
        Frame4->setTitle(Combo1[1]->itemText(1));
        Frame4->show();
    }
}

void FrmSpecial::IdLeft(int i) {
    // The check is skipped while the dialog or the box is hidden, so closing or switching kind
    // does not warn. An ID under 5 characters gets a message but is kept.
    if (!isVisible() || !Text1[i]->isVisible()) return;
    if (Text1[i]->text().size() < 5)
        reporter_.Message(GetLangTextNamed(QStringLiteral("900C"), QStringLiteral("MSG"), 512));
}

bool FrmSpecial::TryCommit() {
    // An index of -1 is clamped to kind 0. The ANI kind reads its ID from the second box and every
    // other kind from the first.
    const int kind = std::max(0, Combo1[1]->currentIndex());
    SpecialCall call;
    call.target = target_;
    call.row = Combo1[0]->currentIndex() + 1;
    call.kind = static_cast<SpecialKind>(kind);
    call.id = Text1[kind == 1 ? 1 : 0]->text();
    call.separator = std::max(0, Combo3->currentIndex());
    call.message = Text2->text();
    bool focusId = false;
    // When the refusal concerns the ID, the model sets focusId and the matching ID box gets focus
    // before the message.
    const QString refusal = edit_.ApplySpecialCall(call, &focusId);
    if (refusal.isEmpty()) return true;
    if (focusId) Text1[kind == 1 ? 1 : 0]->setFocus();
    reporter_.Message(refusal);
    return false;
}

FrmSpecial::~FrmSpecial() { DetachTone5Boxes(*this); }
