#pragma once
// Drives the protocol core over a QSerialPort: the bytes the port delivers go to the core as they
// come, a single precise timer stands for the core's next deadline, and the core's frames are
// written at once. The window event loop keeps running during a transfer, so windows repaint and a
// modal question or the password dialog can open from inside a reply.
#include "radio/link/program_link.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QEventLoop;
class QSerialPort;

class SerialLink : public QObject, private LinkPort {
    Q_OBJECT
public:
    explicit SerialLink(Reporter& reporter, QObject* parent = nullptr);
    ~SerialLink() override;

    void SetCallbacks(LinkCallbacks callbacks) { core_.SetCallbacks(std::move(callbacks)); }

    // Runs a transfer on an open port and returns when it has ended and the port is closed. A
    // transfer asked for while another runs is refused (Outcome Failed, nothing sent).
    TransferResult Run(std::unique_ptr<QSerialPort> port, const TransferJob& job);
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

    void OnReadyRead();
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
};
