#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/qt_reporter.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <memory>

#if defined(__unix__) || defined(__APPLE__)
#include "ui/main/first_window_report.h"

namespace {

// With TZ_FIRST_WINDOW_REPORT set (the start-up benchmark sets it), the program reports once its
// window has been painted and leaves; set to "loaded", once it has been painted after start-up
// ended (the last file opened).
class FirstWindowReport : public QObject {
public:
    static std::unique_ptr<FirstWindowReport> Asked() {
        if (!qEnvironmentVariableIsSet("TZ_FIRST_WINDOW_REPORT")) return nullptr;
        return std::make_unique<FirstWindowReport>(qEnvironmentVariable("TZ_FIRST_WINDOW_REPORT") == u"loaded");
    }
    explicit FirstWindowReport(bool afterStart) : afterStart_(afterStart) { qApp->installEventFilter(this); }

    void Shown(QWidget* window) { window_ = window; }
    void Started() {
        started_ = true;
        if (afterStart_ && window_) window_->update();   // painted again, now with the file
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !queued_ && window_ && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == window_ && (started_ || !afterStart_)) {
            queued_ = true;
            // Reported once the paint of which this is a part has ended.
            QTimer::singleShot(0, [] { ReportFirstWindowAndExit(); });
        }
        return false;
    }

private:
    bool afterStart_;
    bool started_ = false;
    bool queued_ = false;
    QWidget* window_ = nullptr;
};

}   // namespace
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QApplication::setOrganizationName(QStringLiteral("TZ6240II"));
    // Declared before the window: the window and every job it starts report through it.
    QtReporter reporter;
#if defined(__unix__) || defined(__APPLE__)
    const std::unique_ptr<FirstWindowReport> report = FirstWindowReport::Asked();
#endif

    std::unique_ptr<frmMain> window;
    StartupServices services = DefaultStartupServices(reporter);
    services.ShowMainWindow = [&] {
        window = std::make_unique<frmMain>(reporter);
        ConnectMainWindowHooks(*window);
        reporter.setParent(window.get());
        window->show();
#if defined(__unix__) || defined(__APPLE__)
        if (report) report->Shown(window.get());
#endif
    };
    services.AfterShown = [](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); };
    Main(services, reporter);
    if (!window) return 0;
#if defined(__unix__) || defined(__APPLE__)
    if (report) report->Started();
#endif

    const int result = app.exec();
    DisconnectMainWindowHooks();
    reporter.setParent(nullptr);
    window.reset();
    return result;
}
