#include "radio/link/serial_link.h"

#include "radio/link/link_log.h"
#include "radio/link/serial_port.h"

#include <QEventLoop>

bool PortDeviceGone(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    // A read that brings nothing from a port that said it was readable: its device hung up.
    case QSerialPort::ReadError:
        return true;
    default:
        return false;
    }
}

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SerialLink::OnTimer);
    clock_.start();
}

SerialLink::~SerialLink() {
    if (port_) CommClose(port_.get());
}

bool SerialLink::PortOpen() const { return port_ && port_->isOpen(); }

bool SerialLink::Run(std::unique_ptr<QSerialPort> port,
                     const std::function<LinkEngine*(LinkPort& port, int64_t nowMs)>& start) {
    if (loop_ || !port || !port->isOpen()) {
        // The port handed in belongs to no transfer: give it back closed.
        if (port && port.get() != port_.get()) CommClose(port.get());
        return false;
    }
    // A port an earlier engine left open goes now.
    if (port_) CommClose(port_.get());
    port_ = std::move(port);
    Attach();
    LinkEngine* engine = start(*this, Now());
    if (!engine) {
        CommClose(port_.get());
        port_.reset();
        return false;
    }
    Drive(*engine);
    return true;
}

bool SerialLink::Continue(LinkEngine& engine, const std::function<void(int64_t nowMs)>& resume) {
    if (loop_ || !PortOpen()) return false;
    // A device that went away while the engine held is taken before its next frame by an engine
    // that still holds its run (so the frame goes nowhere), else as the run goes on.
    if (lost_) engine.OnPortLost(Now());
    resume(Now());
    if (lost_ && engine.Running()) engine.OnPortLost(Now());
    Drive(engine);
    return true;
}

void SerialLink::Drive(LinkEngine& engine) {
    engine_ = &engine;
    if (engine_->Running()) {
        QEventLoop loop;
        loop_ = &loop;
        Rearm();
        loop.exec();
        loop_ = nullptr;
    }
    timer_.stop();
    engine_ = nullptr;
    if (port_ && !port_->isOpen()) port_.reset();
    emit finished();
}

void SerialLink::Purge() {
    if (port_ && port_->isOpen()) port_->clear();
}

bool SerialLink::Write(const QByteArray& bytes) {
    if (!port_ || !port_->isOpen()) return false;
    if (port_->write(bytes) != bytes.size()) return false;
    port_->flush();
    return true;
}

void SerialLink::Close() {
    timer_.stop();
    if (port_) {
        disconnect(port_.get(), nullptr, this, nullptr);
        CommClose(port_.get());
    }
    if (loop_) loop_->quit();
}

void SerialLink::Attach() {
    lost_ = false;
    ++run_;
    connect(port_.get(), &QSerialPort::readyRead, this, &SerialLink::OnReadyRead);
    connect(port_.get(), &QSerialPort::errorOccurred, this, &SerialLink::OnError);
}

void SerialLink::OnError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || !port_ || lost_) return;
    qCInfo(tzLink) << "port error" << error << port_->errorString();
    if (!PortDeviceGone(error)) return;
    lost_ = true;
    // Taken from the event loop, not from inside the port's own read or write that raised it.
    QMetaObject::invokeMethod(
        this,
        [this, run = run_] {
            if (run != run_ || !Running()) return;
            engine_->OnPortLost(Now());
            Rearm();
        },
        Qt::QueuedConnection);
}

void SerialLink::OnReadyRead() {
    Drain();
    Rearm();
}

void SerialLink::Drain() {
    // Bytes that came while a question was open inside a reply raise no second readyRead.
    while (port_ && port_->isOpen() && port_->bytesAvailable() > 0 && Running())
        engine_->OnBytes(port_->readAll(), Now());
}

void SerialLink::OnTimer() {
    Drain();
    if (Running()) engine_->OnTime(Now());
    Rearm();
}

void SerialLink::Rearm() {
    if (!Running()) {
        timer_.stop();
        if (loop_) loop_->quit();
        return;
    }
    // Inside a reply (a question is open): the handler re-arms when it is done.
    if (engine_->InHandler()) return;
    const int64_t due = engine_->NextDeadline();
    if (due < 0) {
        timer_.stop();
        return;
    }
    timer_.start(int(std::max<int64_t>(0, due - Now())));
}
