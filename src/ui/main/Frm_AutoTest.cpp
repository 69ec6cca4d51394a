/*
 * Shows the 18 factory items as checkboxes, three to a row, seeded from the shared item flags.
 * Export copies the boxes back into the flags, asks for a file and builds the image and dump from
 * the tables. It then writes the file on a worker thread while a local event loop keeps the window
 * painting. writing_ blocks a second export and any close until that thread is gone.
 */
#include "ui/main/Frm_AutoTest.h"

#include "model/codeplug.h"
#include "platform/reporter.h"
#include "ui/main/file_commands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

Frm_AutoTest::Frm_AutoTest(Codeplug& tables, FactoryItemFlags& items, Reporter& reporter, QWidget* parent)
    : FormWindow(parent), tables_(tables), items_(items), report_(reporter) {
    setObjectName(QStringLiteral("Frm_AutoTest"));
    setWindowTitle(QStringLiteral("电调生产频设置"));
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 18; ++i) {
        Check1[size_t(i)] = new QCheckBox(FactoryItemCaptions()[size_t(i)], this);
        Check1[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        // Any flag of 1 or more counts as checked; GetAutoTestItems writes back only 0 or 1.
        Check1[size_t(i)]->setChecked(items_[size_t(i)] >= 1);
        // Item i goes to row i/3, column i%3: item 7 sits in row 2, column 1.
        boxes->addWidget(Check1[size_t(i)], i / 3, i % 3);
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Command1 = new QPushButton(QStringLiteral("导出"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    FinishWindow({.languageButtons = false, .helpForm = "Frm_AutoTest", .cancelButton = false});
}

void Frm_AutoTest::GetAutoTestItems() {
    for (int i = 0; i < 18; ++i) items_[size_t(i)] = Check1[size_t(i)]->isChecked() ? 1 : 0;
}

void Frm_AutoTest::Command1_Click() {
    if (writing_) return;
    // The choices are stored before the file dialog, so a cancelled save still keeps them.
    GetAutoTestItems();
    const QString path = CurrentFileDialogs().GetSaveFileName(this, FileDialogFolder(QString(), true),
                                                              QStringLiteral("电调生产频 (*.EPM)|*.EPM"));
    // No name, no export: the window stays.
    if (path.isEmpty()) return;

    // Both buffers stay alive in this frame until the worker has been waited for, since the thread
    // reads them by reference.
    auto image = std::make_unique<CommImage>();
    auto dump = std::make_unique<FactoryDump>();
    dump->Items = items_;
    // The encoders show their own failures; a failed encoder leaves the window open.
    if (!BuildFactoryDump(tables_, *image, *dump, report_)) return;

    // Until writing_ is cleared, both buttons are off and reject() ignores closes, so the objects
    // the thread uses cannot go away under it.
    writing_ = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // ok is set on the worker thread and read here only after wait().
    std::atomic_bool ok = false;
    QEventLoop loop;
    QThread* worker = QThread::create([&] {
        // Progress calls come from the worker thread; each one is queued to the GUI thread rather
        // than touching the bar there.
        ok = WriteEpmFile(path, *dump, *image, [this](int p) {
            QMetaObject::invokeMethod(
                ProgressBar1, [bar = ProgressBar1, p] { bar->setValue(p); }, Qt::QueuedConnection);
        });
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The loop runs until the thread finishes, handling paints and the queued progress updates
    // meanwhile.
    loop.exec();
    // wait() makes sure the thread has fully returned before its QThread object is deleted.
    worker->wait();
    delete worker;
    // Progress updates still queued for the bar are dropped, so none arrives after the write has
    // ended.
    QCoreApplication::removePostedEvents(ProgressBar1, QEvent::MetaCall);
    writing_ = false;
    if (!ok) report_.Message(EpmFailureText());
    // The window closes after the write whether it succeeded or not.
    accept();
}

void Frm_AutoTest::reject() {
    // The export's thread works on this window's data: it is not left behind.
    if (writing_) return;
    FormWindow::reject();
}
