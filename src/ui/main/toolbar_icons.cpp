#include "ui/main/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// One picture on a 32 x 32 grid, scaled to `size` pixels.
QPixmap DrawTransfer(int size, bool toRadio) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The radio: antenna, body and display on the right half.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2));
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRect(QRectF(23, 1.5, 3, 7));
    p.drawRoundedRect(QRectF(16.5, 8, 13, 22.5), 2.5, 2.5);
    p.setBrush(QColor(0xbf, 0xe3, 0xff));
    p.drawRect(QRectF(18.5, 11, 9, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    for (int row = 0; row < 3; ++row) p.drawRect(QRectF(19, 21 + 3 * row, 8, 1.5));

    // The arrow on the left half: out of the radio (read) or into it (write).
    const double tip = toRadio ? 15.5 : 0.5;
    const double back = toRadio ? 0.5 : 15.5;
    const double neck = toRadio ? 8.5 : 7.5;
    const QPolygonF arrow{{back, 16.5}, {neck, 16.5}, {neck, 12}, {tip, 19.5}, {neck, 27}, {neck, 22.5}, {back, 22.5}};
    p.setPen(QPen(toRadio ? QColor(0x8a, 0x2a, 0x00) : QColor(0x0b, 0x5a, 0x2a), 1));
    p.setBrush(toRadio ? QColor(0xe8, 0x59, 0x0c) : QColor(0x2b, 0x9a, 0x48));
    p.drawPolygon(arrow);
    return pixmap;
}

}  // namespace

QIcon RadioTransferIcon(bool toRadio) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) icon.addPixmap(DrawTransfer(size, toRadio));
    return icon;
}
