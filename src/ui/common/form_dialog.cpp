/*
 * Lays out a dialog as a body the derived class fills, then FinishLoad adds the OK and optional
 * Cancel row, runs the window passes and wires the buttons. OK closes the dialog only when
 * TryCommit accepts, and Refuse shows why it did not.
 */
#include "ui/common/form_dialog.h"

#include "platform/reporter.h"
#include "ui/common/layout_helpers.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

FormDialog::FormDialog(QWidget* parent, FormLoad load) : FormWindow(parent), load_(load) {
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
}

void FormDialog::FinishLoad() {
    auto* row = new QHBoxLayout;
    AddLeadingButtons(row);
    CommandOK = new QPushButton(QString::fromLatin1(load_.okCaption), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    if (load_.cancelButton) {
        CommandCancel = new QPushButton(QStringLiteral("&Cancel"), this);
        CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    }
    row->addStretch();
    row->addWidget(CommandOK);
    if (CommandCancel) row->addWidget(CommandCancel);
    // layout() is the QVBoxLayout made in the constructor, so the row goes below the body.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    FinishWindow(load_);
    if (load_.languageButtons) SetOKCancelCaption(*this);

    connect(CommandOK, &QPushButton::clicked, this, [this] {
        // A refused commit leaves the dialog open with its controls unchanged.
        if (TryCommit()) accept();
    });
    if (CommandCancel) connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FormDialog::Refuse(const QString& reason) {
    // A reporter, when given, takes the message in place of a message box.
    if (load_.reporter) {
        load_.reporter->Message(reason, MsgIcon::Exclamation);
        return;
    }
    QMessageBox::warning(this, AppTitle(), reason);
}
