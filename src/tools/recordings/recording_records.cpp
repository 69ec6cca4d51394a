#include "tools/recordings/recording_records.h"

#include "platform/byte_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Four BCD bytes, most significant first; 0 unless all eight digits are decimal.
int32_t BcdCallId(const std::array<uint8_t, 32>& d, int at) {
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = d[size_t(at + i)];
        const int hi = b >> 4, lo = b & 0x0F;
        if (hi > 9 || lo > 9) return 0;
        value = value * 100 + hi * 10 + lo;
    }
    return value;
}

// The folder character of a layout-1 entry: "A".."J" for sent, "0".."9" for received recordings.
QString RecIdChar(uint8_t b, int mode) {
    if ((mode == 0 && b >= 'A' && b <= 'J') || (mode == 1 && b >= '0' && b <= '9')) return QString(QChar(b));
    return {};
}

// Dates and times here carry no zone: what the radio's clock and the pickers show, compared as such.
QDateTime Naive(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

// The call-ID condition; false when the text is no number (then there is none).
bool CallIdCondition(const QString& text, qint64& value) {
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}   // namespace

RecSearchSet DefaultRecSearchSet(const QDateTime& now) {
    RecSearchSet s;
    const QDateTime end = Naive(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    s.EndTime = end;
    s.StartTime = end.addDays(-7);
    return s;
}

bool RecordDateTime(const RecordFile& r, QDateTime& out) {
    if (r.Year < 1 || r.Year > 9999) return false;
    const QDate d(r.Year, r.Month, r.Day);
    const QTime t(r.Hour, r.Minute, r.Second);
    if (!d.isValid() || !t.isValid()) return false;
    out = Naive(d, t);
    return true;
}

bool Check_RecFilter(RecordFile& r, const RecSearchSet& s) {
    if (!RecordDateTime(r, r.RecTime)) return false;
    if (s.ByTime > 0 && (r.RecTime < s.StartTime || r.RecTime > s.EndTime)) return false;
    if (s.ByTime2 > 0 && (r.Duration < s.StartDuration || r.Duration > s.EndDuration)) return false;
    if (s.RecKind < 5 && r.Kind != s.RecKind) return false;
    if (s.RecAttr < 2 && r.CallType != s.RecAttr) return false;
    qint64 id = 0;
    // A number no call ID can hold matches no recording.
    if (CallIdCondition(s.CallID, id) && qint64(r.CallID) != id) return false;
    return true;
}

bool Check_RecInterval(const RecordFile& a, const RecordFile& b, const RecSearchSet& s) {
    const qint64 gap = std::llabs(a.RecTime.secsTo(b.RecTime));
    return s.StartInterval <= gap && gap <= s.EndInterval;
}

void SortRecordsByTime(std::vector<RecordFile>& list) {
    // The users' lists are ordered by an exchange sort since ever; an equal pair may change places
    // when a smaller time passes them, so a stable sort would not give the same list. With no two
    // times equal the order is the sorted one whichever way it is reached, so only a list with equal
    // times takes the quadratic way.
    std::vector<qint64> key(list.size());
    for (size_t i = 0; i < list.size(); ++i) key[i] = list[i].RecTime.toSecsSinceEpoch();
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return key[a] < key[b]; });
    bool equalTimes = false;
    for (size_t i = 1; i < order.size() && !equalTimes; ++i) equalTimes = key[order[i - 1]] == key[order[i]];
    if (!equalTimes) {
        std::vector<RecordFile> sorted;
        sorted.reserve(list.size());
        for (size_t i : order) sorted.push_back(std::move(list[i]));
        list = std::move(sorted);
        return;
    }
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(list[i], list[j]);
            }
}

void ApplyIntervalFilter(std::vector<RecordFile>& list, const RecSearchSet& s) {
    std::vector<size_t> keep;
    keep.reserve(list.size());
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (!Check_RecInterval(list[i], list[i + 1], s)) continue;
        if (keep.empty() || keep.back() != i) keep.push_back(i);
        keep.push_back(i + 1);
    }
    // The kept positions rise, so the copy runs in place.
    for (size_t p = 0; p < keep.size(); ++p)
        if (keep[p] != p) list[p] = std::move(list[keep[p]]);
    list.resize(keep.size());
}

RecordFile ParseRecordEntry(const ListIndexEntry& entry, int layout) {
    const auto& d = entry.Data;
    ByteReader bytes(d, "recording index entry");
    RecordFile r;
    r.Index = entry.Index;
    r.RecID = bytes.I32Le();
    if (layout == 1) {
        r.Duration = bytes.U16Le();
        r.Year = bytes.U16Le();
        r.Month = d[8];
        r.Day = d[9];
        r.Hour = d[10];
        r.Minute = d[11];
        r.Second = d[12];
        r.Kind = d[13];
        r.CallType = d[14];
        if (r.Kind % 2 == 1) r.CallID = BcdCallId(d, 15);
        r.TxDirChar = RecIdChar(d[28], 0);
        r.RxDirChar = RecIdChar(d[29], 1);
    } else {
        r.Duration = bytes.At(12).U16Le();
        r.Year = bytes.U16Le();
        r.Month = d[16];
        r.Day = d[17];
        r.Hour = d[18];
        r.Minute = d[19];
        r.Kind = d[20];
        r.CallType = d[21];
        r.CallID = BcdCallId(d, 24);
    }
    return r;
}

RecordListResult Get_RecList_FromCommData(const std::vector<ListIndexEntry>& index, int32_t count, int layout,
                                          const RecSearchSet& s) {
    RecordListResult out;
    if (count < 1) return out;
    const size_t n = std::min(size_t(count), index.size());
    out.Records.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        RecordFile r = ParseRecordEntry(index[k], layout);
        if (!RecordDateTime(r, r.RecTime)) {
            // An entry the radio filled badly is left out; the others are still worth listing.
            ++out.Skipped;
            continue;
        }
        if (Check_RecFilter(r, s)) out.Records.push_back(std::move(r));
    }
    SortRecordsByTime(out.Records);
    if (s.ByTime2 > 0) ApplyIntervalFilter(out.Records, s);
    return out;
}

QString Get_DurationStr(int32_t seconds) {
    return QStringLiteral("%1:%2:%3").arg((seconds / 3600) % 60).arg(Two((seconds / 60) % 60), Two(seconds % 60));
}

QString Get_RecDateTime(const RecordFile& r) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(r.Year, 4, 10, QLatin1Char('0'))
        .arg(Two(r.Month), Two(r.Day), Two(r.Hour % 100), Two(r.Minute % 100), Two(r.Second % 100));
}

QString Get_RecKindStr(uint8_t kind, bool chinese) {
    static const char* const en[] = {"ANA RX", "Digi RX", "ANA TX", "Digi TX", "Local"};
    static const char* const zh[] = {"模拟接收", "数字接收", "模拟发射", "数字发射", "本机"};
    if (kind > 4) return chinese ? QStringLiteral("未知") : QStringLiteral("Unknown");
    return QString::fromUtf8(chinese ? zh[kind] : en[kind]);
}

QString Get_CallTypeStr(uint8_t callType, bool chinese) {
    switch (callType) {
    case 0:
        return chinese ? QStringLiteral("个呼") : QStringLiteral("Private");
    case 1:
        return chinese ? QStringLiteral("组呼") : QStringLiteral("Group");
    default:
        return chinese ? QStringLiteral("未知") : QStringLiteral("Unknown");
    }
}

QString Get_CallIDStr(int32_t callId, uint8_t kind) { return kind % 2 == 1 ? QString::number(callId) : QString(); }
