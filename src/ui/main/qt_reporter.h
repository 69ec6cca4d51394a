#pragma once
// The program's reporter: Qt message boxes over the main window. A job on a worker thread (a radio
// transfer) may report through it: the box is then shown on the GUI thread and the worker waits
// for the answer.
#include "platform/reporter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMessageBox;

// Title, text, icon, buttons and default button of the request on the box.
void SetUpMessageBox(QMessageBox& box, const MsgRequest& request);

class QtReporter : public Reporter {
public:
    explicit QtReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgResult Show(const MsgRequest& request) final;

protected:
    // Shows one box on the GUI thread.
    virtual MsgResult ShowBox(const MsgRequest& request);

private:
    QPointer<QWidget> parent_;
    QObject guiContext_;   // lives on the thread that made the reporter: the GUI thread
};
