/*
 * Help tags live in a dynamic widget property. HelpTipPath climbs the parent chain collecting
 * non-empty tags, and Show_HelpTip_Control hands that list to Show_HelpTip_Path.
 */
#include "ui/common/help_tip_control.h"

#include "app/help_tips.h"
#include "app/text_helpers.h"

#include <QStringList>
#include <QWidget>

namespace {
const char kHelpTag[] = "helpTag";
constexpr int kMaxPath = 6;
}   // namespace

void SetHelpTag(QWidget* w, const QString& tag) { w->setProperty(kHelpTag, tag); }

QStringList HelpTipPath(const QWidget* control) {
    QStringList path;
    // The loop stops before the window itself, so the window's own tag never joins the path.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QString tag = RTrimAtNul(w->property(kHelpTag).toString());
        if (tag.isEmpty()) continue;
        // Deeper nesting than the tips know: the innermost tags are dropped.
        if (path.size() == kMaxPath) path.removeFirst();
        path << tag;
    }
    return path;
}

void Show_HelpTip_Control(QWidget* control) {
    if (!control) return;
    Show_HelpTip_Path(HelpTipPath(control));
}
