#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/qt_reporter.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QApplication::setOrganizationName(QStringLiteral("TZ6240II"));
    // Declared before the window: the window and every job it starts report through it.
    QtReporter reporter;

    std::unique_ptr<frmMain> window;
    StartupServices services = DefaultStartupServices(reporter);
    services.ShowMainWindow = [&] {
        window = std::make_unique<frmMain>(reporter);
        ConnectMainWindowHooks(*window);
        reporter.setParent(window.get());
        window->show();
    };
    services.AfterShown = [](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); };
    Main(services, reporter);
    if (!window) return 0;

    const int result = app.exec();
    DisconnectMainWindowHooks();
    reporter.setParent(nullptr);
    window.reset();
    return result;
}
