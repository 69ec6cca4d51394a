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

SerialLink::SerialLink(Reporter& reporter, QObject* parent) : QObject(parent), core_(*this, reporter) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SerialLink::OnTimer);
    clock_.start();
}

SerialLink::~SerialLink() {
    if (port_) CommClose(port_.get());
}

TransferResult SerialLink::Run(std::unique_ptr<QSerialPort> port, const TransferJob& job) {
    TransferResult refused;
    refused.Outcome = TransferOutcome::NotStarted;
    refused.Mode = job.Mode;
    if (engine_->Running() || core_.GaveUp() || loop_ || !port || !port->isOpen()) {
        // The port handed in belongs to no transfer: give it back closed.
        if (port && port.get() != port_.get()) CommClose(port.get());
        return refused;
    }
    port_ = std::move(port);
    Attach();
    if (!core_.Start(job, Now())) {
        CommClose(port_.get());
        port_.reset();
        return refused;
    }
    return Loop();
}

TransferResult SerialLink::Resume(bool retry) {
    if (loop_ || !core_.GaveUp()) return core_.Result();
    if (retry) core_.Resume(Now());
    else core_.Cancel(Now());
    return Loop();
}

TransferResult SerialLink::Loop() {
    if (core_.Running()) {
        QEventLoop loop;
        loop_ = &loop;
        Rearm();
        loop.exec();
        loop_ = nullptr;
    }
    timer_.stop();
    if (core_.GaveUp()) return core_.Result();
    port_.reset();
    emit finished();
    return core_.Result();
}

bool SerialLink::RunTool(std::unique_ptr<QSerialPort> port,
                         const std::function<LinkEngine*(LinkPort& port, int64_t nowMs)>& start) {
    if (engine_->Running() || loop_ || !port || !port->isOpen()) {
        if (port && port.get() != port_.get()) CommClose(port.get());
        return false;
    }
    port_ = std::move(port);
    Attach();
    LinkEngine* engine = start(*this, Now());
    if (!engine) {
        CommClose(port_.get());
        port_.reset();
        return false;
    }
    engine_ = engine;
    if (engine_->Running()) {
        QEventLoop loop;
        loop_ = &loop;
        Rearm();
        loop.exec();
        loop_ = nullptr;
    }
    timer_.stop();
    port_.reset();
    engine_ = &core_;
    emit finished();
    return true;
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
            // A run that gave up still holds the port: Retry must find it gone.
            if (run != run_ || (!engine_->Running() && !(engine_ == &core_ && core_.GaveUp()))) return;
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
    while (port_ && port_->isOpen() && port_->bytesAvailable() > 0 && engine_->Running())
        engine_->OnBytes(port_->readAll(), Now());
}

void SerialLink::OnTimer() {
    Drain();
    engine_->OnTime(Now());
    Rearm();
}

void SerialLink::Rearm() {
    if (!engine_->Running()) {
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
