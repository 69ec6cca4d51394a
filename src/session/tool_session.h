#pragma once
// The transfers of the tool windows without a window: the recordings list and its playback
// commands, the update write, the picture read and write, the satellite write and the read of the
// received APRS reports. The session asks the questions before a run, opens the port, runs the
// engine on the serial link, asks Retry or Cancel when an engine holds after its last
// transmission (and goes on where the engine goes on), closes the port and feeds the
// communication log.
//
// A window hands it its dialogs and redraws as callbacks; every message goes through the reporter.
// Where a window lets its own event loop run between opening the port and the transfer (a timer),
// the session keeps the port until the run takes it.
#include "aprs/aprs_read.h"
#include "tools/maintenance/picture/pic_transfer.h"
#include "tools/maintenance/update/update_write.h"
#include "tools/recordings/recording_link.h"
#include "tools/satellites/satellite_image.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class CommLog;
class LinkPort;
class QSerialPort;
class Reporter;
class SerialLink;
class ToolLink;

struct ToolSessionCallbacks {
    // Runs `transfer` to its end under the update write's progress window; empty runs it at once.
    std::function<void(const std::function<void()>& transfer)> RunWithProgress;
    // The progress window's bar and its end.
    std::function<void(int percent)> Progress;
    std::function<void()> CloseProgress;
    // The window's commands are blocked while a transfer runs.
    std::function<void(bool busy)> SetBusy;
};

class ToolSession {
public:
    explicit ToolSession(Reporter& reporter);
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    void SetCallbacks(ToolSessionCallbacks callbacks) { cb_ = std::move(callbacks); }
    // The communication log the APRS read's frames go to while it is on; null: none.
    void SetCommLog(CommLog* log) { log_ = log; }

    // A transfer runs (its event loop turns).
    bool Running() const;
    // A port opened for a run waits for it.
    bool PortWaiting() const { return port_ != nullptr; }
    // Closes the port that waits for its run.
    void ClosePort();
    // Ends the running transfer at once, without a message.
    void Abort();

    // The update write of the project's pages at the tool's own port and speed (`noEcho`: the cable
    // does not echo): the question about a radio that cannot be checked, the port, "Write to Radio,
    // Continue?", then the write under the progress window.
    void WriteUpdate(const UpdateProjectState& project, const UpdatePages& pages, bool noEcho, int16_t port,
                     const QString& speed);

    // The picture read or write, in two steps: the checks, the question and the port (true when the
    // run may follow), then the run on that port. The picture outlives the run.
    bool PreparePicture(int mode, PicKind kind, PicState& picture);
    void RunPicture(PicTransferCallbacks callbacks);

    // The satellite write of the packed area: the question, the port, the write.
    void WriteSatellites(const QByteArray& image, const std::function<void(int percent)>& progress);

    // The recordings tool's port for a list read (1) or the playback commands (2); false after the
    // tool's message when it cannot be opened.
    bool OpenRecordingPort(int mode);
    // The list read (1) with the search conditions, or the queued commands (2), on the port opened
    // for them; `chinese`: the window's own language.
    void RunRecordings(int mode, PlayQueue& queue, const RecSearchSet& search, bool chinese,
                       RecordingCallbacks callbacks);
    // The engine of the last recordings run (null before the first).
    const RecordingLink* Recordings() const { return recordings_.get(); }

    // The received APRS reports: the port (the communication log cleared), then the read.
    bool OpenAprsPort();
    // `packetLog`: every frame sent also goes to the day log.
    void RunAprsRead(bool packetLog, AprsReadCallbacks callbacks);

private:
    // Runs the engine that `start` builds and starts on the link's port (null: it did not start);
    // each time it holds, `retry` asks whether to go on. False when nothing ran.
    bool Run(std::unique_ptr<QSerialPort> port, const std::function<ToolLink*(LinkPort& port, int64_t nowMs)>& start,
             const std::function<bool()>& retry = {});

    Reporter& report_;
    ToolSessionCallbacks cb_;
    CommLog* log_ = nullptr;
    std::unique_ptr<SerialLink> link_;
    std::unique_ptr<QSerialPort> port_;   // opened, waiting for its run
    ToolLink* running_ = nullptr;         // the engine of the run under way
    std::unique_ptr<UpdateWrite> update_;
    PicTransferJob pictureJob_;   // the picture transfer prepared
    std::unique_ptr<PictureTransfer> picture_;
    std::unique_ptr<RecordingLink> recordings_;
    std::unique_ptr<AprsListRead> aprs_;
};

// The update write's question when it holds.
QString UpdateRetryText();
// Before an update write whose radio cannot be checked (old head, or no radio model): asks the
// user; true to go on.
bool ConfirmUncheckedModel(const UpdateWriteJob& job, Reporter& reporter);
