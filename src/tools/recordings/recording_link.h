#pragma once
// The recordings transfer on the shared link core: the read of the radio's recording index (mode 1)
// and the playback commands (mode 2). Told the time and fed the bytes, it answers with frames.
//
// List read, by state:
//   1  "PROGRAM"                -> "KZ" 06
//   11 "kindrecord"             -> 'r' f 06        f: the entry layout (0 or 1; anything else refused)
//   2  'X' 00 00 00 00 06       -> 'X' c3 c2 c1 c0 06   the count, at most 65535 (more: "Read Failed.")
//   3  'h' 06 (layout 1 only)   -> 'H' + 16 characters + 06   the radio's ID, which names its drive
//   4  'V' e3 e2 e1 e0 06       -> 'V' e.. + 32 bytes + 06    one per entry, the entry asked only
//   68 the entries become the list (filtered, sorted)
//   69 "recording" (only when the list kept any) -> "KZ" 06: the radio is in playback mode
// Each list frame sets its own reply wait (ReplyWaits): long for "PROGRAM" and its resends, short
// for the rest. A count of 0, or a list that kept nothing, ends the read there. A frame without an
// accepted reply is sent twice more; then the read fails ("Read Failed." in the first steps,
// "Communication failed!" later), except that a silent radio after "recording" still completes the
// read. 0x0A sends the frame again at once, 0x0B (the radio is playing) ends it.
//
// Playback commands: each queued command is one frame, answered before the next goes out:
//   "Play" / "Stop"  'Z' i3 i2 i1 i0 action sum 06  -> 06   (sum: bytes 0-5 modulo 256)
//   "End"            "END"                           -> "KZ" 06: the radio left playback mode
// The transfer ends when the queue is empty.
#include "radio/link/tool_link.h"
#include "radio/link/tool_list.h"
#include "tools/recordings/recording_records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Reporter;

QByteArray KindRecordFrame();
QByteArray RadioIdRequestFrame();
QByteArray RecordingFrame();
// action 1 play, 0 stop.
QByteArray PlayFrame(int32_t index, int action);
// The 'r' reply; on acceptance `layout` holds its flag (0 or 1).
bool CheckReply_r(const QByteArray& reply, int echoLen, int& layout);
// The 'H' reply; on acceptance `radioId` holds its 16 bytes, one character each.
bool CheckReply_H(const QByteArray& reply, int echoLen, QString& radioId);

// One queued playback command with the recording it is about.
struct PlayCommand {
    QString Text;   // "Play", "Stop" or "End"
    RecordFile Record;
};

// Ten slots, one always free: at most nine commands wait.
class PlayQueue {
public:
    static constexpr int kSlots = 10;
    // False (nothing changes) when nine wait.
    bool Add(const QString& text, const RecordFile& record = {});
    // Empty text when nothing waits; otherwise the command taken, which becomes the last one.
    PlayCommand Next();
    void Clear();
    bool Empty() const { return read_ == write_; }
    int Size() const { return (write_ - read_ + kSlots) % kSlots; }
    int ReadPos() const { return read_; }
    int WritePos() const { return write_; }
    const QString& LastCmd() const { return last_; }

private:
    std::array<PlayCommand, kSlots> slots_;
    int read_ = 0;
    int write_ = 0;
    QString last_;
};

struct RecordingJob {
    bool NoEcho = true;
    bool Chinese = false;    // the window's own language
    LinkTimeouts Timeouts;   // the playback commands' reply waits; the list read sets its own
    RecSearchSet Search;     // the conditions of a list read
};

struct RecordingCallbacks {
    // The list button's mode: playback (true: "Quit Play Mode") or list (false: "Get File List").
    std::function<void(bool playMode)> PlayMode;
    // A list read completed: show the list (before "Read Completed.").
    std::function<void(const RecordListResult& list)> ShowList;
    // The radio acknowledged a play (action 1) or stop (0) command about the record.
    std::function<void(int action, const RecordFile& record)> PlayAcknowledged;
    // The command transfer completed with "End" as its last command.
    std::function<void()> QuitPlayMode;
    std::function<void(const QByteArray& bytes, bool sent)> FrameLog;
};

// The list read's steps by the numbers above; the playback commands run in Link.
enum class RecordingStep : int16_t {
    Idle = 0,
    Link = 1,
    Count = 2,
    RadioId = 3,
    Index = 4,
    Kind = 11,
    ListDone = 68,
    PlayMode = 69
};

class RecordingLink : public ToolLink {
public:
    RecordingLink(LinkPort& port, Reporter& reporter);

    void SetCallbacks(RecordingCallbacks callbacks) {
        cb_ = std::move(callbacks);
        SetFrameLog(cb_.FrameLog);
    }

    // Mode 1: sends "PROGRAM". False while a transfer runs.
    bool StartListRead(const RecordingJob& job, int64_t nowMs);
    // Mode 2: sends the first queued command; false (nothing sent) when one runs or none waits.
    // The queue is the caller's and may grow while the transfer runs.
    bool StartCommands(PlayQueue& queue, const RecordingJob& job, int64_t nowMs);
    // Ends a running transfer at once: port closed, no message.
    void Abort() override;

    int Mode() const { return mode_; }
    RecordingStep State() const { return state_; }
    int IndexLayoutFlag() const { return layout_; }
    const QString& RadioIdText() const { return radioId_; }
    int32_t IndexCount() const { return count_; }
    const std::vector<ListIndexEntry>& Index() const { return index_; }
    const RecordListResult& List() const { return list_; }

private:
    void Reply(const QByteArray& reply, int64_t now) override;
    bool ShortReply(const QByteArray& part, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t) override {}
    void PortRefused() override;

    bool ListReply(const QByteArray& reply);
    bool CommandReply(const QByteArray& reply);
    void ReadRecordList(int64_t now);
    bool SendNextCommand();
    void End(bool success, const QString& message);
    QString Text(ToolMessage row) const { return ToolMessageText(row, job_.Chinese); }
    template <class F>
    void Guard(const char* step, F&& f);

    Reporter& report_;
    RecordingCallbacks cb_;
    RecordingJob job_;
    int32_t count_ = 0;
    std::vector<ListIndexEntry> index_;
    ListReader reader_;
    RecordListResult list_;
    PlayQueue* queue_ = nullptr;
    PlayCommand current_;
    int mode_ = 0;
    RecordingStep state_ = RecordingStep::Idle;
    int layout_ = 0;
    QString radioId_;
};
