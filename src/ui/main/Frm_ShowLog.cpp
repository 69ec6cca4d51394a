/*
 * Lists one page of a CommLog at a time: the combo holds LogPageNames, and each change of its
 * index refills the list with LogPageLines for that page. The log is held by reference, so it must
 * outlive the window.
 */
#include "ui/main/Frm_ShowLog.h"

#include "radio/link/comm_log.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Frm_ShowLog::Frm_ShowLog(const CommLog& log, QWidget* parent) : FormWindow(parent), log_(log) {
    setObjectName(QStringLiteral("Frm_ShowLog"));
    setWindowTitle(QStringLiteral("log 记录"));
    Label1 = new QLabel(QStringLiteral("每页1000条，页"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setUniformItemSizes(true);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Combo1);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(List1, 1);
    resize(640, 480);
    FinishWindow();

    Combo1->addItems(LogPageNames(log_));
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Frm_ShowLog::ShowPage);
    Combo1->setCurrentIndex(0);
    // addItems made entry 0 current before the connect, so setCurrentIndex(0) emits nothing and
    // this call draws the first page.
    ShowPage(0);
}

void Frm_ShowLog::ShowPage(int page) {
    // Clearing first makes a page change replace the list rather than add to it.
    List1->clear();
    List1->addItems(LogPageLines(log_, page));
}
