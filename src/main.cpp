#include "ui/main/frm_main.h"
#include "ui/main/qt_message_service.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    QtMessageService messages;
    SetMessageService(&messages);
    frmMain window;
    messages.setParent(&window);
    window.show();
    return app.exec();
}
