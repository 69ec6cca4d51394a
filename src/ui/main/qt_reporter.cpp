#include "ui/main/qt_reporter.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

MsgResult QtReporter::Show(const MsgRequest& request) {
    if (QThread::currentThread() == guiContext_.thread()) return ShowBox(request);
    MsgResult result = MsgResult::Cancel;
    QMetaObject::invokeMethod(
        &guiContext_, [&] { result = ShowBox(request); }, Qt::BlockingQueuedConnection);
    return result;
}

MsgResult QtReporter::ShowBox(const MsgRequest& r) {
    QMessageBox box(parent_.data());
    box.setWindowTitle(r.title.isEmpty() ? AppTitle() : r.title);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (r.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    default: return MsgResult::Cancel;
    }
}
