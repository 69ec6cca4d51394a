/*
 * Small layout steps: twip-based placement and button captions found by object name.
 * KeepCaptionWhole attaches a CaptionKeeper to the window, which recomputes the minimum width from
 * CaptionWidth whenever the title or font changes.
 */
#include "ui/common/layout_helpers.h"

#include "app/lang_text.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwipsPerPixel = 15.0F;

class CaptionKeeper : public QObject {
public:
    // Parented to the window, so it is deleted with it. base_ is the minimum width at attach time
    // and stays the floor; the constructor applies it once at once.
    explicit CaptionKeeper(QWidget& window) : QObject(&window), window_(window), base_(window.minimumWidth()) {
        window.installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange) Apply();
        // Returns false so the window still receives every event.
        return false;
    }

private:
    void Apply() { window_.setMinimumWidth(std::max(base_, CaptionWidth(window_))); }

    QWidget& window_;
    int base_;
};

}   // namespace

void PlaceLeftOf(QWidget& a, const QWidget& b, float gapTwips) {
    // Example: b.x 300, a.width 100, gap 150 twips gives 200 px = 3000 twips, less 150 = 2850
    // twips, back to 190 px.
    const float leftTwips = (b.x() - a.width()) * kTwipsPerPixel - gapTwips;
    a.move(static_cast<int>(std::lround(leftTwips / kTwipsPerPixel)), a.y());
}

void SetOKCancelCaption(QWidget& dialog) {
    // A missing button is skipped, so dialogs without one are left as they are.
    if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandOK"))) ok->setText(GetLangText(90000));
    if (auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(GetLangText(90001));
}

void SetCloseCaption(QWidget& dialog) {
    if (auto* close = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandClose")))
        close->setText(GetLangText(90002));
}

int CaptionWidth(const QWidget& window) {
    // Title bars often draw the caption in bold; the icon and up to three buttons take about a bar
    // height each.
    QFont font = window.font();
    font.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // Example: a title 200 px wide, a bar height of 24 and a font height of 16 give 200 + 4 × 24 =
    // 296.
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 4 * std::max(bar, QFontMetrics(font).height());
}

void KeepCaptionWhole(QWidget& window) { new CaptionKeeper(window); }
