#pragma once
// What the recordings window shows, without the window: pages of 50 recordings, the grid's texts
// and the range boxes' numbers.
#include "tools/recordings/recording_records.h"

#include <QString>
#include <QStringList>

inline constexpr int kRecordsPerPage = 50;

int RecordPageCount(int recordings);

struct RecordPage {
    int Page = 0;       // from 0
    int FirstRow = 0;   // the list entry of its first row
    int Rows = 0;
    bool Previous = false;   // the paging buttons
    bool Next = false;
};
// The page asked (below 0: the current one), kept within the pages there are.
RecordPage ShowRecordPage(int recordings, int asked, int current);

QStringList RecordGridHeaders(bool chinese);
// The seven cells of a recording shown as number `number` (from 1).
QStringList RecordRowTexts(const RecordFile& r, int number, bool chinese);

// The two boxes of a range: a lower text that is no number counts 0, an upper one 999999, and
// bounds in the wrong order are exchanged.
void NormaliseRange(const QString& lowText, const QString& highText, int32_t& low, int32_t& high);
