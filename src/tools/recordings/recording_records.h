#pragma once
// The radio's recording index as the program keeps it: one record per recording, the search
// conditions that choose which of them the list shows, and the texts the window shows for them.
//
// An index entry is 32 bytes; numbers are least significant byte first, the call ID four BCD bytes
// most significant first. Two layouts exist, told by the radio's answer to "kindrecord":
//   field      layout 1 (MP3 files on the radio's drive)   layout 0 (played by the radio)
//   RecID      0-3                                        0-3
//   Duration   4-5 (seconds)                              12-13
//   Year       6-7                                        14-15
//   M D h m    8 9 10 11                                  16 17 18 19
//   Second     12                                         (none: 0)
//   Kind       13                                         20
//   CallType   14                                         21
//   CallID     15-18 (digital recordings only)            24-27
//   folder     28 ("A".."J" sent), 29 ("0".."9" received) (none)
// Everything here is plain data and pure functions; nothing touches the link.
#include "radio/link/tool_list.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

struct RecordFile {
    int32_t Index = 0;   // position in the radio's index; the play frame names it
    int32_t RecID = 0;
    int32_t Duration = 0;   // seconds
    int32_t Year = 0;
    uint8_t Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    uint8_t Kind = 0;       // 0 analog RX, 1 digital RX, 2 analog TX, 3 digital TX, 4 local
    uint8_t CallType = 0;   // 0 private, 1 group
    int32_t CallID = 0;
    QString TxDirChar;   // "A".."J" or empty
    QString RxDirChar;   // "0".."9" or empty
    QDateTime RecTime;   // the sort key, from the fields above
};

struct RecSearchSet {
    int16_t ByTime = 0;   // above 0: StartTime..EndTime is a condition
    QDateTime StartTime;
    QDateTime EndTime;
    int16_t ByTime2 = 0;   // above 0: the duration range is a condition and the interval filter runs
    int32_t StartDuration = 0;
    int32_t EndDuration = 999999;
    int32_t StartInterval = 0;
    int32_t EndInterval = 999999;
    int16_t RecKind = 5;   // 0..4 one kind, 5 or more all
    int16_t RecAttr = 2;   // 0 or 1 one call type, 2 or more both
    QString CallID;        // a number: only that call ID; anything else: no condition
};

inline constexpr int32_t kMaxRecSearchSeconds = 999999;
inline constexpr int32_t kMaxRecordings = 65535;   // the most index entries a read accepts

// A fresh install: every recording of the last seven days up to now, any length, gap or kind.
RecSearchSet DefaultRecSearchSet(const QDateTime& now);

// The recording's date and time; false when the fields name no calendar date-time.
bool RecordDateTime(const RecordFile& r, QDateTime& out);

// Sets r.RecTime (it must be a calendar date-time) and tells whether the conditions keep r.
bool Check_RecFilter(RecordFile& r, const RecSearchSet& s);
// The gap between the two recordings lies in the interval range.
bool Check_RecInterval(const RecordFile& a, const RecordFile& b, const RecSearchSet& s);
// By RecTime, in the order of an exchange sort (equal times are never swapped with each other,
// though a smaller time that passes them may change their order).
void SortRecordsByTime(std::vector<RecordFile>& list);
// Keeps every recording that has a neighbour in time order within the interval range, each once.
void ApplyIntervalFilter(std::vector<RecordFile>& list, const RecSearchSet& s);

// One index entry read by the layout (0 or 1); RecTime is not set.
RecordFile ParseRecordEntry(const ListIndexEntry& entry, int layout);

struct RecordListResult {
    std::vector<RecordFile> Records;   // kept, sorted, thinned
    int Skipped = 0;                   // entries whose date was no calendar date
};
// The read index into the list the window shows.
RecordListResult Get_RecList_FromCommData(const std::vector<ListIndexEntry>& index, int32_t count, int layout,
                                          const RecSearchSet& s);

// Display texts; `chinese` is the window's own language.
QString Get_DurationStr(int32_t seconds);
QString Get_RecDateTime(const RecordFile& r);
QString Get_RecKindStr(uint8_t kind, bool chinese);
QString Get_CallTypeStr(uint8_t callType, bool chinese);
QString Get_CallIDStr(int32_t callId, uint8_t kind);
