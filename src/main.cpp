#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/qt_message_service.h"
#include "ui/main/startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QApplication::setOrganizationName(QStringLiteral("TZ6240II"));
    QtMessageService messages;
    SetMessageService(&messages);

    std::unique_ptr<frmMain> window;
    StartupServices services = DefaultStartupServices();
    services.ShowMainWindow = [&] {
        window = std::make_unique<frmMain>();
        ConnectMainWindowHooks(*window);
        messages.setParent(window.get());
        window->show();
    };
    Main(services);
    if (!window) return 0;

    const int result = app.exec();
    DisconnectMainWindowHooks();
    messages.setParent(nullptr);
    SetMessageService(nullptr);
    window.reset();
    return result;
}
