/*
 * These tests cover QtReporter's message boxes. A subclass replaces the box with a fixed No answer
 * and records the text and the thread each request was shown on. With it, the tests show that Ask
 * called on a worker thread is answered on the GUI thread while the worker waits. SetUpMessageBox
 * is checked on its own: it must turn a request's icon and default choice into the matching
 * QMessageBox settings.
 */
#include "ui/main/qt_reporter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Answers instead of opening a box, and notes the thread it was asked on.
class AnsweringReporter : public QtReporter {
public:
    QThread* askedOn = nullptr;
    QString text;

protected:
    // Every request gets No, so the caller sees whatever this returns as Ask's result.
    MsgResult ShowBox(const MsgRequest& request) override {
        askedOn = QThread::currentThread();
        text = request.text;
        return MsgResult::No;
    }
};

TEST(QtReporter, AJobOnAWorkerThreadIsAnsweredOnTheGuiThread) {
    AnsweringReporter reporter;
    EXPECT_EQ(reporter.Ask("here", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(reporter.askedOn, QThread::currentThread());

    reporter.askedOn = nullptr;
    // Starts at Ok, so reading No afterwards proves the worker's Ask returned the reporter's
    // answer.
    MsgResult answer = MsgResult::Ok;
    QEventLoop loop;
    std::thread worker([&] {
        answer = reporter.Ask("from the worker", MsgButtons::YesNo);
        // Queued, so the quit runs on the loop's own thread after the worker's Ask has returned.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();   // the GUI thread serves the worker's question, then the worker ends the loop
    worker.join();
    EXPECT_EQ(answer, MsgResult::No);
    EXPECT_EQ(reporter.text, "from the worker");
    EXPECT_EQ(reporter.askedOn, QCoreApplication::instance()->thread());
}

TEST(QtReporter, TheBoxGetsTheIconAndTheDefaultButtonAsked) {
    struct Case {
        MsgRequest request;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;   // NoButton: the box's own choice
    };
    // Each request lists the text, an empty second field, the buttons, the icon and the default
    // result, with std::nullopt meaning no default.
    const Case cases[] = {
        {{"no answer", {}, MsgButtons::RetryCancel, MsgIcon::Exclamation, MsgResult::Cancel},
         QMessageBox::Warning,
         QMessageBox::Cancel},
        {{"save?", {}, MsgButtons::YesNoCancel, MsgIcon::Question, MsgResult::No},
         QMessageBox::Question,
         QMessageBox::No},
        {{"plain", {}, MsgButtons::OkCancel, MsgIcon::None, std::nullopt}, QMessageBox::NoIcon, QMessageBox::NoButton},
        // A default the box lacks leaves the box's own.
        {{"odd", {}, MsgButtons::Ok, MsgIcon::Critical, MsgResult::Retry},
         QMessageBox::Critical,
         QMessageBox::NoButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.text.toStdString());
        QMessageBox box;
        SetUpMessageBox(box, c.request);
        EXPECT_EQ(box.text(), c.request.text);
        EXPECT_EQ(box.icon(), c.icon);
        // With an expected default, the box's default must be its button of that kind; otherwise
        // none is set. In the last case, an Ok-only box asked for Retry has no Retry button, so
        // the default stays null.
        EXPECT_EQ(box.defaultButton(),
                  c.defaultButton == QMessageBox::NoButton ? nullptr : box.button(c.defaultButton));
    }
}

}   // namespace
