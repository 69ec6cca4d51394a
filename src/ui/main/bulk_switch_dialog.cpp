#include "ui/main/bulk_switch_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BulkSwitchDialog::BulkSwitchDialog(QWidget* parent, const QString& caption, const QString& frameCaption,
                                   std::function<void(bool)> apply)
    : QDialog(parent) {
    setWindowTitle(caption);
    Frame1 = new QGroupBox(frameCaption, this);
    OptAllChecked = new QRadioButton(QStringLiteral("All Checked"), Frame1);
    OptAllUNChecked = new QRadioButton(QStringLiteral("All UNChecked"), Frame1);
    OptAllUNChecked->setChecked(true);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(OptAllChecked);
    options->addWidget(OptAllUNChecked);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(row);
    setMinimumWidth(300);
    connect(cmdOk, &QPushButton::clicked, this, [this, apply = std::move(apply)] {
        apply(OptAllChecked->isChecked());
        accept();
    });
}
