#include "ui/common/layout_helpers.h"

#include "app/lang_text.h"

#include <QAbstractButton>
#include <QWidget>

#include <cmath>

namespace {
constexpr float kTwipsPerPixel = 15.0F;
}

void PlaceLeftOf(QWidget& a, const QWidget& b, float gapTwips) {
    const float leftTwips = (b.x() - a.width()) * kTwipsPerPixel - gapTwips;
    a.move(static_cast<int>(std::lround(leftTwips / kTwipsPerPixel)), a.y());
}

void SetOKCancelCaption(QWidget& dialog) {
    if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandOK"))) ok->setText(GetLangText(90000));
    if (auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(GetLangText(90001));
}

void SetCloseCaption(QWidget& dialog) {
    if (auto* close = dialog.findChild<QAbstractButton*>(QStringLiteral("CommandClose")))
        close->setText(GetLangText(90002));
}
