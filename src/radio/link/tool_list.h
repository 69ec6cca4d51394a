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
enum class ToolMessage { PortOpenFailed, IdError, ReadCompleted, ReadFailed, CommFailed, TooManyReports };
// English for every user-interface language but Simplified Chinese.
QString ToolMessageText(ToolMessage row);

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
