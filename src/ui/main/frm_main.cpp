/*
 * Sets up the bare main window: title from AppTitle and a starting size of 1024 by 700.
 */
#include "ui/main/frm_main.h"

#include "platform/messages.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(AppTitle());
    resize(1024, 700);
}
