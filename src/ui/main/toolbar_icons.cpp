#include "ui/main/toolbar_icons.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// An icon offered at a few sizes, each picture made when a drawing first needs it. A drawing takes
// the picture Qt's own icons would take: the smallest at least as large as asked, else the largest;
// the pictures made so far sit in a plain icon, which scales them and makes the other modes.
class OnDemandIconEngine : public QIconEngine {
public:
    OnDemandIconEngine(std::vector<int> sizes, std::function<QPixmap(int)> make)
        : sizes_(std::move(sizes)), made_(sizes_.size(), false), make_(std::move(make)) {
        std::sort(sizes_.begin(), sizes_.end());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Need(size);
        return pictures_.pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Need(size);
        return pictures_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> out;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int s : sizes_) out << QSize(s, s);
        return out;
    }
    QIconEngine* clone() const override { return new OnDemandIconEngine(*this); }
    QString key() const override { return QStringLiteral("OnDemandIconEngine"); }

private:
    void Need(const QSize& size) {
        if (sizes_.empty()) return;
        const int extent = std::max(size.width(), size.height());
        const auto fits = std::lower_bound(sizes_.begin(), sizes_.end(), extent);
        const size_t i = fits == sizes_.end() ? sizes_.size() - 1 : static_cast<size_t>(fits - sizes_.begin());
        if (made_[i]) return;
        made_[i] = true;
        const QPixmap picture = make_(sizes_[i]);
        if (!picture.isNull()) pictures_.addPixmap(picture);
    }

    std::vector<int> sizes_;
    std::vector<bool> made_;
    std::function<QPixmap(int)> make_;
    QIcon pictures_;
};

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

// Qt's own files of the standard pictures that the toolbar shows, the sizes of each as the style
// offers them.
struct StandardFiles {
    QStyle::StandardPixmap which;
    const char* stem;
    std::vector<int> sizes;
};
const StandardFiles kStandardFiles[] = {
    {QStyle::SP_FileIcon, "file", {16, 32, 128}},
    {QStyle::SP_DialogOpenButton, "standardbutton-open", {16, 32, 128}},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32, 128}},
    {QStyle::SP_ComputerIcon, "computer", {16}},
    {QStyle::SP_ArrowUp, "up", {16, 32, 128}},
    {QStyle::SP_ArrowDown, "down", {16, 32, 128}},
};

QString StandardFile(const char* stem, int size) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(stem)).arg(size);
}

QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);   // else every image plugin is loaded to be asked first
    return QPixmap::fromImage(reader.read());
}

}   // namespace

QIcon RadioTransferIcon(bool toRadio) {
    return QIcon(new OnDemandIconEngine({16, 24, 32, 48}, [toRadio](int size) { return DrawTransfer(size, toRadio); }));
}

QIcon ToolbarStandardIcon(QStyle::StandardPixmap which, const QStyle* style) {
    // The files are the style's pictures only for the plain style without an icon theme.
    if (style->name() == QLatin1String("fusion") && QIcon::themeName().isEmpty()) {
        for (const StandardFiles& f : kStandardFiles) {
            if (f.which != which) continue;
            const bool known = std::all_of(f.sizes.begin(), f.sizes.end(),
                                           [&f](int size) { return QFile::exists(StandardFile(f.stem, size)); });
            if (!known) break;
            return QIcon(new OnDemandIconEngine(
                f.sizes, [stem = f.stem](int size) { return ReadPng(StandardFile(stem, size)); }));
        }
    }
    return style->standardIcon(which);
}
