// The toolbar's pictures, made when first drawn: each standard one draws as the style's own at
// every size and mode a toolbar may ask for, whichever size is asked first.
#include "ui/main/toolbar_icons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

const QStyle::StandardPixmap kToolbarPictures[] = {
    QStyle::SP_FileIcon,     QStyle::SP_DialogOpenButton,      QStyle::SP_DialogSaveButton,
    QStyle::SP_ComputerIcon, QStyle::SP_MessageBoxInformation, QStyle::SP_ArrowUp,
    QStyle::SP_ArrowDown};

QImage Drawn(const QIcon& icon, int size, QIcon::Mode mode) { return icon.pixmap(size, mode).toImage(); }

TEST(ToolbarIcons, StandardPicturesDrawAsTheStyles) {
    const QStyle* style = QApplication::style();
    // Large sizes first and small first: a picture made for one size must not stand in for another.
    const std::vector<std::vector<int>> orders = {{16, 20, 24, 32, 48, 64}, {64, 48, 32, 24, 20, 16}};
    for (const QStyle::StandardPixmap which : kToolbarPictures) {
        const QIcon expected = style->standardIcon(which);
        for (const std::vector<int>& sizes : orders) {
            const QIcon icon = ToolbarStandardIcon(which, style);
            for (int size : sizes) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    EXPECT_EQ(icon.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode))
                        << which << " at " << size;
                    EXPECT_EQ(Drawn(icon, size, mode), Drawn(expected, size, mode))
                        << which << " at " << size << " mode " << mode;
                }
            }
        }
    }
}

TEST(ToolbarIcons, PaintedAsItsPixmap) {
    // A toolbar button paints the icon into a rectangle: the same pixels as its pixmap of that size.
    const QIcon icon = ToolbarStandardIcon(QStyle::SP_DialogOpenButton, QApplication::style());
    QImage painted(24, 24, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter p(&painted);
        icon.paint(&p, QRect(0, 0, 24, 24));
    }
    EXPECT_EQ(painted, Drawn(icon, 24, QIcon::Normal).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(ToolbarIcons, TransferPicturesAtEachOfferedSize) {
    for (const bool toRadio : {false, true}) {
        const QIcon icon = RadioTransferIcon(toRadio);
        EXPECT_FALSE(icon.isNull());
        for (int size : {16, 24, 32, 48}) EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
        // Between the offered sizes the next larger picture is scaled down, above them the largest.
        EXPECT_EQ(icon.pixmap(20).size(), QSize(20, 20));
        EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(48, 48));
    }
    EXPECT_NE(Drawn(RadioTransferIcon(false), 24, QIcon::Normal), Drawn(RadioTransferIcon(true), 24, QIcon::Normal));
}

}   // namespace
