#include "ui/main/grid_corner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

namespace {

// Paints the corner as the view's own corner does, with the button's text in it.
class CornerPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(button);
        // The corner takes no clicks (it is disabled), but its caption reads like the others.
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = button->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.text = button->text();
        option.textAlignment = Qt::AlignCenter;
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
};

}   // namespace

QAbstractButton* GridCorner(const QTableView* view) {
    for (QAbstractButton* b : view->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (qstrcmp(b->metaObject()->className(), "QTableCornerButton") == 0) return b;
    return nullptr;
}

void SetGridCornerCaption(QTableView* view, const QString& caption) {
    QAbstractButton* corner = GridCorner(view);
    if (!corner) return;
    if (!corner->findChild<CornerPainter*>()) corner->installEventFilter(new CornerPainter(corner));
    corner->setText(caption);
    corner->update();
}
