#pragma once
// The list frames of the tool transfers and the checks of their replies. The radio keeps lists in
// its own memory (the received APRS reports: list 1 analog, list 2 digital); a tool reads a list
// by asking its count, then each entry's 32-byte index, then, for reports, each entry's content in
// 32-byte chunks. Numbers travel most significant byte first; a list-2 frame carries 0x80 in place
// of the top byte of its number.
//
//   count   'X' 00 00 00 00 06   /  'X' 80 00 00 00 06        -> 'X' c3 c2 c1 c0 06 (list 2: 80 c2 c1 c0)
//   index   'V' e3 e2 e1 e0 06   /  'V' 80 e2 e1 e0 06        -> 'V' e.. d0..d31 06            (38 bytes)
//   data    'M' r3 r2 r1 r0 o3 o2 o1 o0 20  / 'M' 80 r2 ..     -> 'M' r.. o.. 20 d0..d31 xx 06  (44 bytes)
//   single-byte replies: 06 done, 0A send again, 0B busy playing
//
// Every check takes a reply of exactly the echo plus the reply's length and reads behind the echo;
// an index reply must name the entry asked and a data reply the record and offset asked, so a late
// or stray reply is never stored in the wrong place. The checks never throw.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int kToolListMax = 513;   // entries of a list that the tables hold
inline constexpr int kListChunk = 32;
inline constexpr int kListRecordBytes = 256;

inline constexpr int kCountReplyLen = 6;
inline constexpr int kIndexReplyLen = 38;
inline constexpr int kDataReplyLen = 44;

// One entry of a list's index: its position and the 32 bytes the radio sent for it.
struct ListIndexEntry {
    int32_t Index = 0;
    std::array<uint8_t, 32> Data{};
};

// The message rows of the tool transfers, in English and Chinese.
enum class ToolMessage {
    PortOpenFailed,
    IdError,
    ReadCompleted,
    ReadFailed,
    CommFailed,
    TooManyReports,
    GetFileList,
    QuitPlayMode
};
// English for every user-interface language but Simplified Chinese.
QString ToolMessageText(ToolMessage row);
// In the language a tool window keeps for itself.
QString ToolMessageText(ToolMessage row, bool chinese);

QByteArray KAprsFrame();
// list 1 or 2.
QByteArray ListCountFrame(int list);
QByteArray ListIndexFrame(int list, int32_t entry);
QByteArray ListDataFrame(int list, int32_t record, int32_t offset);

// The single byte behind the echo when the reply is exactly that long.
bool CheckSingleByteReply(const QByteArray& reply, int echoLen, uint8_t value);
// The link reply "KZ" 06; with an echo, the echo must be the frame sent.
bool CheckKAprsReply(const QByteArray& reply, const QByteArray& sent, int echoLen);
// On acceptance count holds the list's count.
bool CheckListCountReply(const QByteArray& reply, int echoLen, int list, int32_t& count);
// The index reply for entry of list.
bool CheckListIndexReply(const QByteArray& reply, int echoLen, int list, int32_t entry);
// The data reply for record and offset of list.
bool CheckListDataReply(const QByteArray& reply, int echoLen, int list, int32_t record, int32_t offset);

// How a tool asks for one list: its frames, the checks of their replies and the sizes involved. The
// APRS report lists and the recordings list are read the same way and differ only in these.
struct ListCommands {
    std::function<QByteArray()> CountFrame;
    std::function<QByteArray(int32_t entry)> IndexFrame;
    std::function<QByteArray(int32_t record, int32_t offset)> DataFrame;
    std::function<bool(const QByteArray& reply, int echoLen, int32_t& count)> CountOK;
    std::function<bool(const QByteArray& reply, int echoLen, int32_t entry)> IndexOK;
    std::function<bool(const QByteArray& reply, int echoLen, int32_t record, int32_t offset)> DataOK;
    int CountReplyLen = kCountReplyLen;
    int IndexReplyLen = kIndexReplyLen;
    int DataReplyLen = kDataReplyLen;
    int IndexDataAt = 5;   // the entry's 32 bytes in an index reply, behind the echo
    int ChunkAt = 10;      // the chunk in a data reply, behind the echo
    int Chunk = kListChunk;
    int RecordBytes = kListRecordBytes;
    int MaxCount = kToolListMax;
};

// The APRS report list 1 (analog) or 2 (digital).
ListCommands AprsListCommands(int list);

struct ListRequest {
    QByteArray Frame;
    int ReplyLen = 0;
};

// One list read as its count, then one index request per entry, then each record's content in
// chunks. It names the next request and takes the reply to it; the engine sends and collects. The
// count and index live with the caller, so they outlive the read.
class ListReader {
public:
    ListReader(ListCommands commands, int32_t& count, std::vector<ListIndexEntry>& index)
        : cmd_(std::move(commands)), count_(count), index_(index) {}

    ListRequest CountRequest() const { return {cmd_.CountFrame(), cmd_.CountReplyLen}; }
    enum class Taken { No, Yes, TooMany };
    // On Yes the count is stored and the index holds one numbered entry per item; `claimed` is what
    // the reply said (also on TooMany, when nothing is stored).
    Taken TakeCount(const QByteArray& reply, int echoLen, int32_t& claimed);

    // The request of entry 0 (first) or of the entry after the last one asked; false past the count.
    bool NextIndex(bool first, ListRequest& out);
    // The index reply of the entry asked: its bytes go into the index.
    bool TakeIndex(const QByteArray& reply, int echoLen);

    // The first chunk of record 0 (first) or the chunk after the last one asked; false past the count.
    bool NextChunk(bool first, ListRequest& out);
    // The data reply of the chunk asked; on acceptance `chunk` holds its bytes.
    bool TakeChunk(const QByteArray& reply, int echoLen, QByteArray& chunk) const;

    int32_t Count() const { return count_; }
    int32_t Record() const { return record_; }
    int32_t Offset() const { return offset_; }

private:
    ListCommands cmd_;
    int32_t& count_;
    std::vector<ListIndexEntry>& index_;
    int32_t entry_ = 0;
    int32_t record_ = 0;
    int32_t offset_ = 0;
};
