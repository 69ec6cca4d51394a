// A second start-up reference: a main window with controls like the program's first window (a menu
// bar of nine menus with their items and shortcuts, a toolbar of standard pictures, a tree of the
// lists, a table of 4000 rows with its first rows filled, a help text and a status bar), built with
// plain Qt Widgets and shown and painted as the start-up benchmark shows the program. What it costs
// above the empty window is Qt's own price of those controls, which no start-up work can remove.
#include "ui/main/first_window_report.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    int shortcut = 0;
    for (int m = 0; m < 9; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(m));
        for (int i = 0; i < 8; ++i) {
            QAction* item = menu->addAction(QStringLiteral("Item %1").arg(i));
            if (i % 4 == 0) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + shortcut++)));
        }
    }
    QToolBar* tools = window.addToolBar(QString());
    for (const auto picture :
         {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_ComputerIcon,
          QStyle::SP_MessageBoxInformation, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown})
        tools->addAction(window.style()->standardIcon(picture), QString());
    window.statusBar();

    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (int i = 0; i < 12; ++i) {
        auto* node = new QTreeWidgetItem(tree, {QStringLiteral("List %1").arg(i)});
        for (int k = 0; k < 3; ++k) new QTreeWidgetItem(node, {QStringLiteral("Part %1").arg(k)});
    }
    auto* table = new QTableWidget(4000, 11);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 11; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    auto* pages = new QStackedWidget;
    pages->addWidget(table);
    auto* across = new QSplitter(Qt::Horizontal);
    across->addWidget(tree);
    across->addWidget(pages);
    auto* help = new QGroupBox(QStringLiteral("Help"));
    auto* helpLayout = new QVBoxLayout(help);
    auto* text = new QTextEdit;
    text->setPlainText(QStringLiteral("What the chosen list holds and how to edit it."));
    helpLayout->addWidget(text);
    auto* down = new QSplitter(Qt::Vertical);
    down->addWidget(across);
    down->addWidget(help);
    window.setCentralWidget(down);

    window.resize(1200, 800);
    window.show();
    window.repaint();
    QApplication::processEvents();
    ReportFirstWindowAndExit();
}
