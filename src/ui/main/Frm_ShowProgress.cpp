#include "ui/main/Frm_ShowProgress.h"

#include "app/progress.h"
#include "platform/reporter.h"
#include "ui/common/form_font.h"
#include "ui/common/layout_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

QPointer<Frm_ShowProgress> g_window;
const QWidget* g_owner = nullptr;

// A bar that draws a picture of itself again while nothing it shows has changed: the window is
// shown with both bars at 0 for every job, and the style's rounded, shaded bar costs more to draw
// than a refill of the lists under it. The picture holds the window's background under the bar, so
// it is kept only where that background is a plain colour.
class KeptPictureBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QWidget* window = parentWidget();
        const QBrush under = window ? window->palette().brush(window->backgroundRole()) : QBrush();
        if (!window || under.style() != Qt::SolidPattern || !under.isOpaque() || !qApp->styleSheet().isEmpty()) {
            QProgressBar::paintEvent(event);
            return;
        }
        QStyleOptionProgressBar opt;
        initStyleOption(&opt);
        Look look{opt.rect,        int(opt.state), opt.direction,          opt.palette.cacheKey(), font(),
                  opt.minimum,     opt.maximum,    opt.progress,           opt.text,               int(opt.textAlignment),
                  opt.textVisible, opt.invertedAppearance, opt.bottomToTop, style(),               devicePixelRatio(),
                  under.color()};
        if (look == look_ && !picture_.isNull()) {
            QPainter(this).drawImage(0, 0, picture_);
            return;
        }
        // The bar's own painting whenever its look changes: the bar then knows the value it shows,
        // which decides whether a new value needs a repaint. A look met twice in a row is kept.
        QProgressBar::paintEvent(event);
        if (!(look == look_)) {
            look_ = std::move(look);
            picture_ = QImage();
            return;
        }
        picture_ = QImage(size() * look.ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(look.ratio);
        picture_.fill(look.under);
        QStylePainter painter(&picture_, this);
        painter.drawControl(QStyle::CE_ProgressBar, opt);
    }

private:
    struct Look {
        QRect rect;
        int state = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QFont font;
        int minimum = 0, maximum = 0, progress = 0;
        QString text;
        int alignment = 0;
        bool textVisible = false, inverted = false, bottomToTop = false;
        const QStyle* style = nullptr;
        qreal ratio = 1;
        QColor under;
        bool operator==(const Look&) const = default;
    };
    Look look_;
    QImage picture_;
};

}   // namespace

Frm_ShowProgress::Frm_ShowProgress(QWidget* parent) : FormWindow(parent, Qt::Tool | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Frm_ShowProgress"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    for (QProgressBar*& bar : ProgressBar1) {
        bar = new KeptPictureBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        layout->addWidget(bar);
    }
    setMinimumWidth(360);
    KeepCaptionWhole(*this);   // its caption is the main window's, file name and version included
    FinishWindow();
}

void Frm_ShowProgress::closeEvent(QCloseEvent* event) {
    if (ProgramProgress().ProgressShown)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void InstallProgressWindow(QWidget* owner, std::function<void(bool)> busy, Reporter& reporter) {
    ProgressDisplay d;
    d.Report = [&reporter](const QString& text) { reporter.Message(text); };
    QPointer<QWidget> parent(owner);
    d.Show = [parent, busy](const QString& title) {
        // One window serves every job of the owner: building and mapping a new one each time cost
        // more than a refill of all lists.
        if (!g_window || g_window->parentWidget() != parent.data()) {
            delete g_window.data();
            g_window = new Frm_ShowProgress(parent.data());
        } else {
            Set_Form_Font(g_window);   // the language may have changed since the last job
            for (QProgressBar* bar : g_window->ProgressBar1) bar->setValue(0);
        }
        g_window->setWindowTitle(parent ? parent->windowTitle() : QString());
        g_window->Label1->setText(title);
        if (busy) busy(true);
        g_window->show();
        g_window->raise();
        QCoreApplication::processEvents();
    };
    d.SetBar = [](int32_t bar, int32_t percent) {
        if (g_window && (bar == 0 || bar == 1)) g_window->ProgressBar1[bar]->setValue(percent);
    };
    d.ProcessEvents = [] { QCoreApplication::processEvents(); };
    d.Close = [busy] {
        if (g_window) g_window->hide();
        if (busy) busy(false);
    };
    ProgramProgress().SetDisplay(std::move(d));
    g_owner = owner;
}

void UninstallProgressWindow(QWidget* owner) {
    if (owner != g_owner) return;
    ProgramProgress().EndShow_Progress();
    ProgramProgress().SetDisplay({});
    delete g_window.data();
    g_owner = nullptr;
}

Frm_ShowProgress* ShownProgressWindow() { return ProgramProgress().ProgressShown ? g_window.data() : nullptr; }
