#pragma once
// Drives the protocol core over a QSerialPort: the bytes the port delivers go to the core as they
// come, a single precise timer stands for the core's next deadline, and the core's frames are
// written at once. The window event loop keeps running during a transfer, so windows repaint and a
// modal question or the password dialog can open from inside a reply. A port error that means the
// device is gone (the cable pulled) ends the transfer at once instead of through its time-outs.
// The link drives whatever engine it is given and owns none; the port is its own from the start of
// a run until the engine closes it (or the link goes).
#include "radio/link/link_core.h"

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
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Runs a transfer on an open port and returns when the engine stops: start builds it on this
    // link's port and sends its first frame (null: it did not start, and the port is closed). The
    // engine belongs to the caller and outlives the call. False when nothing ran (a run under way,
    // no open port: nothing is sent).
    bool Run(std::unique_ptr<QSerialPort> port, const std::function<LinkEngine*(LinkPort& port, int64_t nowMs)>& start);
    // An engine that stopped with the port still open (a run that gave up or holds for the user's
    // choice) goes on: resume sends its next frame or ends it, and the call returns when it stops
    // again. A device that went away meanwhile is the engine's to take. False when the port is no
    // longer open.
    bool Continue(LinkEngine& engine, const std::function<void(int64_t nowMs)>& resume);
    bool Running() const { return engine_ && engine_->Running(); }
    // The port of the last run is still open.
    bool PortOpen() const;

signals:
    void finished();

private:
    void Purge() override;
    bool Write(const QByteArray& bytes) override;
    void Close() override;
    int64_t NowMs() const override { return Now(); }

    // A run begins on port_: its signals are connected.
    void Attach();
    // Runs the event loop while the engine runs.
    void Drive(LinkEngine& engine);
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void OnTimer();
    void Drain();
    void Rearm();
    int64_t Now() const { return clock_.elapsed(); }

    LinkEngine* engine_ = nullptr;   // the engine being driven, only during a run
    std::unique_ptr<QSerialPort> port_;
    QTimer timer_;
    QElapsedTimer clock_;
    QEventLoop* loop_ = nullptr;
    bool lost_ = false;   // the port's device went away during this run
    int run_ = 0;         // counts the runs, so a late notice never reaches the next one
};
