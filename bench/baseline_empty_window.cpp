// The start-up baseline: an empty main window of the same size, shown and painted the way the
// start-up benchmark shows the program's, in a program that links Qt Widgets only.
#include "ui/main/first_window_report.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1200, 800);
    window.show();
    window.repaint();
    QApplication::processEvents();
    ReportFirstWindowAndExit();
}
