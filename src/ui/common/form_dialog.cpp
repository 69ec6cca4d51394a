#include "ui/common/edit_dialog.h"

#include "app/form_language.h"
#include "app/help_tips.h"
#include "platform/reporter.h"
#include "ui/common/form_font.h"
#include "ui/common/layout_helpers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kTag[] = "tag";

// The caption pass over the controls that carry a "tag": their texts come from the language file.
void ApplyTaggedCaptions(QWidget& form) {
    if (form.property(kTag).isValid()) {
        CaptionItem item{CaptionKind::Window, form.property(kTag).toString(), form.windowTitle(), {}};
        SetFormLanguageItem(item);
        form.setWindowTitle(item.caption);
    }
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->property(kTag).isValid()) continue;
        CaptionItem item{CaptionKind::Other, w->property(kTag).toString(), {}, w->toolTip()};
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        auto* frame = qobject_cast<QGroupBox*>(w);
        if (label) {
            item.kind = CaptionKind::Label;
            item.caption = label->text();
        } else if (button) {
            item.caption = button->text();
        } else if (frame) {
            item.caption = frame->title();
        } else {
            continue;
        }
        SetFormLanguageItem(item);
        if (label) label->setText(item.caption);
        if (button) button->setText(item.caption);
        if (frame) frame->setTitle(item.caption);
        w->setToolTip(item.toolTip);
    }
}

}  // namespace

FormDialog::FormDialog(QWidget* parent, FormLoad load) : QDialog(parent), load_(load) {
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
}

void FormDialog::FinishLoad() {
    CommandOK = new QPushButton(QStringLiteral("&OK"), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CommandOK);
    row->addWidget(CommandCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    if (load_.fontPass) Set_Form_Font(this);
    if (load_.helpForm) Set_HelpTip_Form(QString::fromLatin1(load_.helpForm));
    ApplyTaggedCaptions(*this);
    if (load_.languageButtons) SetOKCancelCaption(*this);

    connect(CommandOK, &QPushButton::clicked, this, [this] {
        if (TryCommit()) accept();
    });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FormDialog::Refuse(const QString& reason) {
    if (load_.reporter) {
        load_.reporter->Message(reason, MsgIcon::Exclamation);
        return;
    }
    QMessageBox::warning(this, AppTitle(), reason);
}
