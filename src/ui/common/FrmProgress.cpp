/*
 * A modal window that shows a phase text, a percentage and a bar, and starts the transfer itself.
 * The caller's ProgressStart gives the caption choice, the first step and an optional log. A
 * single-shot 100 ms timer runs the start, and started_ keeps it to one run. closable_, which only
 * Unload sets, decides whether closeEvent and reject let the window go.
 */
#include "ui/common/FrmProgress.h"

#include "app/lang_text.h"
#include "ui/common/form_font.h"
#include "ui/common/layout_helpers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

FrmProgress::FrmProgress(ProgressStart start, QWidget* parent)
    : FormWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), start_(std::move(start)) {
    setObjectName(QStringLiteral("FrmProgress"));
    setModal(true);
    setWindowTitle(QStringLiteral("read data from radio"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1, 1);
    row->addSpacing(1);   // the phase ends just before the percentage
    row->addWidget(Label2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(380);
    KeepCaptionWhole(*this);

    Set_Form_Font(this);
    if (start_.Log) start_.Log(QStringLiteral("加载进度条"));
    // Any CommMode other than 1 or 2 keeps the English caption set above.
    if (start_.CommMode == 1)
        setWindowTitle(GetLangText(99100));
    else if (start_.CommMode == 2)
        setWindowTitle(GetLangText(99101));
    Label1->setText(GetLangText(99104));
    ProgressBar1->setValue(0);
    Label2->setText(QStringLiteral("0%"));

    Timer_Comm = new QTimer(this);
    Timer_Comm->setSingleShot(true);
    Timer_Comm->setInterval(100);
    connect(Timer_Comm, &QTimer::timeout, this, &FrmProgress::Timer_Comm_Timer);
    Timer_Comm->start();
}

void FrmProgress::SetProgressValue(int percent) {
    // The bar is clamped to 0..100 but the label shows the number as given, so 120 fills the bar
    // and reads "120%".
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    Label2->setText(QString::number(percent) + QStringLiteral("%"));
}

void FrmProgress::ReadDataToWrite(bool flag) {
    Label1->setText(flag ? GetLangText(99104) : GetLangText(99020));
    SetProgressValue(0);
}

void FrmProgress::OrderDataToWrite(bool flag) {
    Label1->setText(flag ? GetLangText(99104) : GetLangText(99021));
    SetProgressValue(0);
}

void FrmProgress::Unload() {
    // Set first, so the closing that done starts is no longer refused by closeEvent or reject.
    closable_ = true;
    Timer_Comm->stop();
    done(QDialog::Accepted);
}

void FrmProgress::Timer_Comm_Timer() {
    Timer_Comm->stop();
    // A second tick, whether from the timer or a direct call, returns here without starting again.
    if (started_) return;
    started_ = true;
    if (start_.Log) start_.Log(QStringLiteral("准备联机"));
    // The transfer starts only for modes 1 and 2; any other mode shows the window and starts
    // nothing.
    if (start_.Start && (start_.CommMode == 1 || start_.CommMode == 2)) start_.Start();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    // While the transfer runs the close is ignored, so the window stays open.
    if (closable_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void FrmProgress::reject() {
    // Escape calls reject; while not closable it does nothing.
    if (closable_) QDialog::reject();
}
