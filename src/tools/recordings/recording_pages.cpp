/*
 * Turns a recording count into pages of kRecordsPerPage rows, gives the grid's header and row
 * texts, and reads the two range boxes. ShowRecordPage depends on RecordPageCount; RecordRowTexts
 * formats a RecordFile with the text helpers of recording_records.
 */
#include "tools/recordings/recording_pages.h"

#include <algorithm>
#include <utility>

int RecordPageCount(int recordings) {
    // Rounds up: 101 recordings give (101 + 49) / 50 = 3 pages; zero or a negative count gives
    // none.
    return recordings < 1 ? 0 : (recordings + kRecordsPerPage - 1) / kRecordsPerPage;
}

RecordPage ShowRecordPage(int recordings, int asked, int current) {
    RecordPage p;
    const int pages = RecordPageCount(recordings);
    if (pages == 0) return p;
    // With 3 pages, asking for page 7 gives page 2; a negative request takes current, which is
    // clamped the same way.
    p.Page = std::clamp(asked >= 0 ? asked : current, 0, pages - 1);
    p.FirstRow = p.Page * kRecordsPerPage;
    // The last page may be short: 101 recordings on page 2 start at row 100 and show 1 row.
    p.Rows = std::min(kRecordsPerPage, recordings - p.FirstRow);
    p.Previous = p.Page > 0;
    p.Next = p.Page < pages - 1;
    return p;
}

QStringList RecordGridHeaders(bool chinese) {
    if (chinese)
        return {QStringLiteral("序号"), QStringLiteral("录音ID"),   QStringLiteral("时长[秒]"), QStringLiteral("时间"),
                QStringLiteral("收发"), QStringLiteral("呼叫类型"), QStringLiteral("呼叫ID")};
    return {QStringLiteral("NO."),   QStringLiteral("Rec ID"),    QStringLiteral("Duration[s]"), QStringLiteral("Time"),
            QStringLiteral("RX/TX"), QStringLiteral("Call Type"), QStringLiteral("Call ID")};
}

QStringList RecordRowTexts(const RecordFile& r, int number, bool chinese) {
    // The shown ID is one above the stored one, widened first so that the largest int32 value does
    // not overflow.
    return {QString::number(number),         QString::number(qint64(r.RecID) + 1),
            Get_DurationStr(r.Duration),     Get_RecDateTime(r),
            Get_RecKindStr(r.Kind, chinese), Get_CallTypeStr(r.CallType, chinese),
            Get_CallIDStr(r.CallID, r.Kind)};
}

void NormaliseRange(const QString& lowText, const QString& highText, int32_t& low, int32_t& high) {
    bool ok = false;
    low = lowText.trimmed().toInt(&ok);
    // An unparsable or out-of-range bound falls back to the widest range, from 0 to
    // kMaxRecSearchSeconds.
    if (!ok || low < 0 || low > kMaxRecSearchSeconds) low = 0;
    high = highText.trimmed().toInt(&ok);
    if (!ok || high < 0 || high > kMaxRecSearchSeconds) high = kMaxRecSearchSeconds;
    if (low > high) std::swap(low, high);
}
