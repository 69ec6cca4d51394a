/*
 * Builds sixteen boxes, one per tone digit 0..F, and fills each with DefineTsText of its digit's
 * entry in the working copy's user tone set. Each box's text goes through DefineTsChecked when the
 * box loses the focus. TryCommit does the same for the box that still holds the focus, then writes
 * back every box whose text DefineTsValue accepts.
 */
#include "ui/editors/signalling/Frm5ToneDefTS.h"

#include "app/lang_text.h"
#include "model/tone5_edit.h"
#include "model/tone5_tables.h"
#include "ui/editors/signalling/tone5_keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm5ToneDefTS::Frm5ToneDefTS(Tone5Edit& edit, QWidget* parent) : FormDialog(parent), edit_(edit) {
    setObjectName(QStringLiteral("Frm5ToneDefTS"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        // The caption is the digit in upper-case hexadecimal; i = 10 gives "A".
        Label1[i] = new QLabel(QString::number(i, 16).toUpper(), this);
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(6);
        Text1[i]->setMaximumWidth(90);
        InstallTone5Box(Text1[i], {Tone5Keys::TonesetValue, true, {}, [this, i] { BoxLeft(i); }});
        // Two columns of eight: digits 0..7 on the left, 8..F on the right.
        grid->addWidget(Label1[i], i % 8, (i / 8) * 2, Qt::AlignRight);
        // For example, i = 9 lands in row 1, with its label in column 2 and its box in column 3.
        grid->addWidget(Text1[i], i % 8, (i / 8) * 2 + 1);
    }
    body()->addLayout(grid);
    FinishLoad();
    setWindowTitle(GetLangText(3103));
    for (int i = 0; i < 16; ++i) Text1[i]->setText(DefineTsText(edit_.Data().CurTone5DefineTS[static_cast<size_t>(i)]));
}

void Frm5ToneDefTS::BoxLeft(int i) {
    // The text is replaced only when the check changed it, so an unchanged box keeps its cursor
    // and undo history.
    const QString kept = DefineTsChecked(Text1[i]->text());
    if (kept != Text1[i]->text()) Text1[i]->setText(kept);
}

bool Frm5ToneDefTS::TryCommit() {
    for (int i = 0; i < 16; ++i)
        if (QApplication::focusWidget() == Text1[i]) BoxLeft(i);
    // Starts from the current set, so a box whose text yields no value leaves that digit's
    // frequency as it was.
    std::array<int16_t, 16> set = edit_.Data().CurTone5DefineTS;
    for (int i = 0; i < 16; ++i)
        if (const auto v = DefineTsValue(Text1[i]->text())) set[static_cast<size_t>(i)] = *v;
    edit_.SetUserToneSet(set);
    return true;
}

// Dropping the focus-left callbacks first keeps BoxLeft from running while the dialog is being
// torn down.
Frm5ToneDefTS::~Frm5ToneDefTS() { DetachTone5Boxes(*this); }
