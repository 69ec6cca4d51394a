#pragma once
// The read of the radio's received APRS reports, a pure state machine on the shared link core
// (told the time and fed the bytes; it answers with frames and deadlines). Both lists are read by
// the generic list reader of tool_list.h.
//
// The steps, by the state numbers the tools know:
//   1 "kaprs" (link)                 2-4 list-1 count, then one index request per entry
//   5-8 list-2 count and its index   9-10 the headers go to the report tables
//   11 list-1 content, eight 32-byte chunks per report   12-13 the same for list 2
//   14 the dump files are written and the reports decoded   68 grids shown, "END", port closed
// Every frame sets its own reply wait (ReplyWaits): long for "kaprs", short for the rest and for
// every resend. A frame that gets no reply is sent twice more; then the read gives up ("Read
// Failed." while the link or the first count is unanswered, "Communication failed!" later). 0x0A
// sends the frame again at once, 0x0B (the radio is playing) ends the read. A list count above 513
// ends the read as a protocol error: no table holds more. Only the reply the current step waits for
// is accepted.
#include "radio/link/tool_link.h"
#include "radio/link/tool_list.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

class Reporter;

struct AprsReadJob {
    bool NoEcho = true;       // the cable does not echo what is sent
    bool PacketLog = false;   // every frame sent also goes to the day log
};

// The list state the transfer fills; it outlives the read.
struct ToolListState {
    int32_t ListCount1 = 0;
    int32_t ListCount2 = 0;
    std::vector<ListIndexEntry> ListIndex1;
    std::vector<ListIndexEntry> ListIndex2;
};

struct AprsReadCallbacks {
    // The window's progress bar: value of maximum (the report being fetched of its list's count).
    std::function<void(int value, int maximum)> Progress;
    // Both index lists are complete (step 9).
    std::function<void(const ToolListState& lists)> IndexesDone;
    // A content chunk of record (list 1 or 2) at offset.
    std::function<void(int list, int record, int offset, const QByteArray& chunk)> StoreData;
    // Every report is in (step 14): write the dump files and decode. Reports its own failures.
    std::function<void(const ToolListState& lists)> ListsDone;
    // Step 68, before "END": fill the grids.
    std::function<void()> ShowGrids;
    // The communication log: every frame sent and every reply collected.
    std::function<void(const QByteArray& bytes, bool sent)> FrameLog;
};

enum class AprsReadStep : int16_t {
    Idle = 0,
    Link = 1,
    Count1 = 2,
    Index1Start = 3,
    Index1 = 4,
    Count2Start = 5,
    Count2 = 6,
    Index2Start = 7,
    Index2 = 8,
    Headers = 9,
    Content1Start = 10,
    Content1 = 11,
    Content2Start = 12,
    Content2 = 13,
    Decode = 14,
    Grids = 68,
};

class AprsListRead : public ToolLink {
public:
    AprsListRead(LinkPort& port, Reporter& reporter);

    void SetCallbacks(AprsReadCallbacks callbacks) {
        cb_ = std::move(callbacks);
        SetFrameLog(cb_.FrameLog);
    }

    // Clears the counts and index tables and sends "kaprs". False while a read runs.
    bool Start(const AprsReadJob& job, int64_t nowMs);
    // Ends a running read at once: port closed, no message, nothing more stored.
    void Abort() override;

    AprsReadStep State() const { return state_; }
    const ToolListState& Lists() const { return lists_; }

private:
    void Sending(bool resend) override;
    void Reply(const QByteArray& reply, int64_t now) override;
    bool ShortReply(const QByteArray& part, int64_t now) override;
    void GiveUp(int64_t now) override;
    void EndDue(int64_t now) override;
    void PortRefused() override;

    void SendRequest(const ListRequest& request);
    bool ListPhase(AprsReadStep first, AprsReadStep rest, bool chunks);
    void ReadAprsRecords(int64_t now);
    void DayLog(const QString& tag);
    void End(bool success, const QString& message);
    template <class F>
    void Guard(const char* step, F&& f);

    Reporter& report_;
    AprsReadCallbacks cb_;
    AprsReadJob job_;
    ToolListState lists_;
    ListReader list1_{AprsListCommands(1), lists_.ListCount1, lists_.ListIndex1};
    ListReader list2_{AprsListCommands(2), lists_.ListCount2, lists_.ListIndex2};
    AprsReadStep state_ = AprsReadStep::Idle;
    bool dayLogReported_ = false;
};
