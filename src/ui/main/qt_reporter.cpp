/*
 * Reports a MsgRequest as a QMessageBox from any thread. Show calls ShowBox directly on the thread
 * guiContext_ belongs to. From any other thread it queues ShowBox to that thread and blocks until
 * it returns. SetUpMessageBox fills the box from the request, and StandardButtonOf turns a
 * requested default result back into a Qt button.
 */
#include "ui/main/qt_reporter.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

MsgResult QtReporter::Show(const MsgRequest& request) {
    if (QThread::currentThread() == guiContext_.thread()) return ShowBox(request);
    // result keeps Cancel if the queued call cannot be made.
    MsgResult result = MsgResult::Cancel;
    // BlockingQueuedConnection returns only after the lambda has run on the GUI thread, so the
    // locals it captures by reference are still alive when it writes result. A blocking queued
    // call from the GUI thread itself would wait on its own event loop, which is why the direct
    // path comes first.
    QMetaObject::invokeMethod(
        &guiContext_, [&] { result = ShowBox(request); }, Qt::BlockingQueuedConnection);
    return result;
}

namespace {

QMessageBox::StandardButton StandardButtonOf(MsgResult result) {
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    }
    // Reached only for a value outside the enum; the box has no NoButton, so no default is then
    // set.
    return QMessageBox::NoButton;
}

}   // namespace

void SetUpMessageBox(QMessageBox& box, const MsgRequest& r) {
    box.setWindowTitle(r.title.isEmpty() ? AppTitle() : r.title);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    switch (r.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    // A button the box lacks leaves the box's own default.
    if (r.defaultButton) {
        const QMessageBox::StandardButton button = StandardButtonOf(*r.defaultButton);
        // A default is set only when the box has that button; for example, Retry requested with
        // YesNo buttons changes nothing.
        if (box.button(button)) box.setDefaultButton(button);
    }
}

MsgResult QtReporter::ShowBox(const MsgRequest& r) {
    // The QPointer yields null once the parent window is gone, and the box then shows without a
    // parent.
    QMessageBox box(parent_.data());
    SetUpMessageBox(box, r);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    default:
        return MsgResult::Cancel;
    }
}
