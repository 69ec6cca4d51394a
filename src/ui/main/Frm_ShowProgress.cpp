#include "ui/main/Frm_ShowProgress.h"

#include "app/progress.h"
#include "platform/reporter.h"
#include "ui/common/form_font.h"
#include "ui/common/layout_helpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QPointer<Frm_ShowProgress> g_window;
const QWidget* g_owner = nullptr;

}   // namespace

Frm_ShowProgress::Frm_ShowProgress(QWidget* parent) : FormWindow(parent, Qt::Tool | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Frm_ShowProgress"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    for (QProgressBar*& bar : ProgressBar1) {
        bar = new QProgressBar(this);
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
