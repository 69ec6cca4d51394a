#pragma once
// Drives the protocol core over a QSerialPort: the bytes the port delivers go to the core as they
// come, a single precise timer stands for the core's next deadline, and the core's frames are
// written at once. The window event loop keeps running during a transfer, so windows repaint and a
// modal question or the password dialog can open from inside a reply. A port error that means the
// device is gone (the cable pulled) ends the transfer at once instead of through its time-outs.
#include "radio/link/program_link.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <memory>

class QEventLoop;

// The errors of an open port that mean its device has gone away.
bool PortDeviceGone(QSerialPort::SerialPortError error);

class SerialLink : public QObject, private LinkPort {
    Q_OBJECT
public:
    explicit SerialLink(Reporter& reporter, QObject* parent = nullptr);
    ~SerialLink() override;

    void SetCallbacks(LinkCallbacks callbacks) { core_.SetCallbacks(std::move(callbacks)); }

    // Runs a transfer on an open port and returns when it has ended and the port is closed, or when
    // it gave up (Outcome GaveUp): then the port stays open for Resume. A transfer asked for while
    // another runs is refused (Outcome NotStarted, nothing sent).
    TransferResult Run(std::unique_ptr<QSerialPort> port, const TransferJob& job);
    // After a give-up: `retry` starts the run again at the link, else it ends as failed; returns as
    // Run does.
    TransferResult Resume(bool retry);
    // Runs a tool transfer the same way: start builds it on this link's port and sends its first
    // frame (null: it did not start). The engine belongs to the caller and outlives the call.
    // False when nothing ran.
    bool RunTool(std::unique_ptr<QSerialPort> port, const std::function<LinkEngine*(LinkPort& port, int64_t nowMs)>& start);
    bool Running() const { return engine_->Running(); }
    const ProgramLink& Core() const { return core_; }

signals:
    void finished();

private:
    void Purge() override;
    bool Write(const QByteArray& bytes) override;
    void Close() override;
    int64_t NowMs() const override { return Now(); }

    // A run begins on port_: its signals are connected.
    void Attach();
    // Runs the event loop while the programming transfer runs; then lets the port go unless the
    // transfer only gave up.
    TransferResult Loop();
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void OnTimer();
    void Drain();
    void Rearm();
    int64_t Now() const { return clock_.elapsed(); }

    ProgramLink core_;
    LinkEngine* engine_ = &core_;
    std::unique_ptr<QSerialPort> port_;
    QTimer timer_;
    QElapsedTimer clock_;
    QEventLoop* loop_ = nullptr;
    bool lost_ = false;   // the port's device went away during this run
    int run_ = 0;         // counts the runs, so a late notice never reaches the next one
};
