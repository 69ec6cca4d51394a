/*
 * Finishes a freshly built window. FinishWindow runs the font pass and registers the help form
 * only when the FormLoad asks for them, then always runs the caption pass. That pass sends the
 * window title, and the text of each tagged label, button or group box, through
 * SetFormLanguageItem. It then writes back whatever caption and tool tip the item holds
 * afterwards.
 */
#include "ui/common/form_window.h"

#include "app/form_language.h"
#include "app/help_tips.h"
#include "ui/common/form_font.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {

const char kTag[] = "tag";

// The caption pass over the controls that carry a "tag": their texts come from the language file.
void ApplyTaggedCaptions(QWidget& form) {
    // The title is rewritten only when the window itself carries a tag.
    if (form.property(kTag).isValid()) {
        CaptionItem item{CaptionKind::Window, form.property(kTag).toString(), form.windowTitle(), {}};
        SetFormLanguageItem(item);
        form.setWindowTitle(item.caption);
    }
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->property(kTag).isValid()) continue;
        // The tool tip goes in with the item, so SetFormLanguageItem can replace or keep it.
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
            // Tagged widgets of any other kind are left untouched, tool tip included.
            continue;
        }
        SetFormLanguageItem(item);
        if (label) label->setText(item.caption);
        if (button) button->setText(item.caption);
        if (frame) frame->setTitle(item.caption);
        w->setToolTip(item.toolTip);
    }
}

}   // namespace

FormWindow::FormWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void FormWindow::FinishWindow(const FormLoad& load) {
    if (load.fontPass) Set_Form_Font(this);
    if (load.helpForm) Set_HelpTip_Form(QString::fromLatin1(load.helpForm));
    ApplyTaggedCaptions(*this);
}
