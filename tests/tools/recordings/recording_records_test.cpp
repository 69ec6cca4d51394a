// The recording records: the index entries of both layouts, the conditions, the order and the
// interval filter, the display texts and the stored conditions.
#include "support/recording_entries.h"

#include "app/settings_file.h"
#include "tools/recordings/recording_records.h"
#include "tools/recordings/recording_search_store.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Builds an index entry from the bytes EntryBytes makes for the given layout, copied to the start
// of Data, so ParseRecordEntry reads the same bytes a device list would hold. Data must be at
// least as long as those bytes, because std::copy does no bounds check. Index defaults to 0.
ListIndexEntry Entry(const EntryFields& e, int layout, int32_t index = 0) {
    ListIndexEntry out;
    out.Index = index;
    const QByteArray b = EntryBytes(e, layout);
    std::copy(b.begin(), b.end(), reinterpret_cast<char*>(out.Data.data()));
    return out;
}

// A default RecSearchSet, which the tests treat as no condition at all: the "no condition" filter
// case keeps its recording, and the list test passes it so that only the date checks drop entries.
RecSearchSet All() { return RecSearchSet{}; }

// Each case sets only the fields it is about and its layout. The results: BCD bytes 00 12 34 56
// read as 123456, FF bytes as 0, and an analog kind in layout 1 as 0. Layout 0 reads the call ID
// for kind 2 but has no seconds. A folder character out of range reads as empty.
TEST(RecordEntries, BothLayoutsGiveTheirFields) {
    struct Case {
        const char* name;
        int layout;
        EntryFields shape;
        int32_t callId;
        uint8_t second;
        const char* tx;
        const char* rx;
    } cases[] = {
        {"digital, BCD call ID", 1, {.kind = 1, .callId = {0x00, 0x12, 0x34, 0x56}}, 123456, 30, "", ""},
        {"digital, no decimal digits", 1, {.kind = 3, .callId = {0xFF, 0xFF, 0xFF, 0xFF}}, 0, 30, "", ""},
        {"analog: no call ID in layout 1", 1, {.kind = 0, .callId = {0x00, 0x12, 0x34, 0x56}}, 0, 30, "", ""},
        {"layout 0 takes it always, no seconds", 0, {.kind = 2, .callId = {0x00, 0x00, 0x00, 0x07}}, 7, 0, "", ""},
        {"folder characters in range", 1, {.tx = 'B', .rx = '7'}, 0, 30, "B", "7"},
        {"folder characters out of range", 1, {.tx = 'K', .rx = 'A'}, 0, 30, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ID and duration are set on every case so that the common checks below hold whatever
        // the case changed.
        EntryFields shape = c.shape;
        shape.recId = 41;
        shape.duration = 300;
        const RecordFile r = ParseRecordEntry(Entry(shape, c.layout, 9), c.layout);
        EXPECT_EQ(r.Index, 9);
        EXPECT_EQ(r.RecID, 41);
        EXPECT_EQ(r.Duration, 300);
        // No case sets a date, so it comes from the EntryFields defaults. Only the first 16
        // characters are compared because the seconds differ: 30 in layout 1 and 0 in layout 0.
        EXPECT_EQ(Get_RecDateTime(r).left(16), QStringLiteral("2024-03-25 10:20"));
        EXPECT_EQ(r.CallID, c.callId);
        EXPECT_EQ(r.Second, c.second);
        EXPECT_EQ(r.TxDirChar, QString::fromLatin1(c.tx));
        EXPECT_EQ(r.RxDirChar, QString::fromLatin1(c.rx));
    }
}

// One recording, at 10:00:00 on 2024-03-25 and lasting 60 s, with kind 1, call type 1 and call ID
// 0, is tried against one condition at a time. The expectations show that both time bounds and
// both duration bounds are inclusive, that the range counts only when ByTime is set, and that a
// call ID that is not a number sets no condition.
TEST(RecordFilter, EachConditionKeepsOnlyItsRecordings) {
    RecordFile r;
    r.Year = 2024, r.Month = 3, r.Day = 25, r.Hour = 10, r.Minute = 0, r.Second = 0;
    r.Duration = 60, r.Kind = 1, r.CallType = 1, r.CallID = 0;
    // The recording's own time as UTC; Check_RecFilter writes this into RecTime whether or not it
    // keeps the record.
    const QDateTime at(QDate(2024, 3, 25), QTime(10, 0), Qt::UTC);
    struct Case {
        const char* name;
        std::function<void(RecSearchSet&)> set;
        bool kept;
    } cases[] = {
        {"no condition", [](RecSearchSet&) {}, true},
        {"exactly at the start", [&](RecSearchSet& s) { s.ByTime = 1, s.StartTime = at, s.EndTime = at.addDays(1); },
         true},
        {"exactly at the end", [&](RecSearchSet& s) { s.ByTime = 1, s.StartTime = at.addDays(-1), s.EndTime = at; },
         true},
        {"a second after the end",
         [&](RecSearchSet& s) { s.ByTime = 1, s.StartTime = at.addDays(-1), s.EndTime = at.addSecs(-1); }, false},
        {"range off", [&](RecSearchSet& s) { s.StartTime = at.addDays(1), s.EndTime = at.addDays(2); }, true},
        {"duration at the bounds", [](RecSearchSet& s) { s.ByTime2 = 1, s.StartDuration = 60, s.EndDuration = 60; },
         true},
        {"duration above", [](RecSearchSet& s) { s.ByTime2 = 1, s.StartDuration = 0, s.EndDuration = 59; }, false},
        {"kind 1", [](RecSearchSet& s) { s.RecKind = 1; }, true},
        {"kind 4", [](RecSearchSet& s) { s.RecKind = 4; }, false},
        {"call type group", [](RecSearchSet& s) { s.RecAttr = 1; }, true},
        {"call type private", [](RecSearchSet& s) { s.RecAttr = 0; }, false},
        {"call ID 0", [](RecSearchSet& s) { s.CallID = QStringLiteral("0"); }, true},
        {"call ID 5", [](RecSearchSet& s) { s.CallID = QStringLiteral("5"); }, false},
        {"call ID not a number", [](RecSearchSet& s) { s.CallID = QStringLiteral("12a"); }, true},
        {"call ID beyond 32 bits", [](RecSearchSet& s) { s.CallID = QStringLiteral("99999999999"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecSearchSet s = All();
        c.set(s);
        // A fresh copy for each case, because Check_RecFilter takes the record by reference and
        // fills its RecTime.
        RecordFile copy = r;
        EXPECT_EQ(Check_RecFilter(copy, s), c.kept);
        // RecTime is filled even for records that are dropped, as in "kind 4".
        EXPECT_EQ(copy.RecTime, at);
    }
}

// Records with RecID 1..n in the order given, each at 2024-01-01 00:00 UTC plus its seconds; all
// other fields keep their defaults.
std::vector<RecordFile> AtSeconds(const std::vector<int>& seconds) {
    std::vector<RecordFile> out;
    for (size_t i = 0; i < seconds.size(); ++i) {
        RecordFile r;
        r.RecID = int32_t(i + 1);
        r.RecTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(seconds[i]);
        out.push_back(r);
    }
    return out;
}

// The RecIDs in list order, so an order can be compared as a plain vector.
std::vector<int32_t> Ids(const std::vector<RecordFile>& list) {
    std::vector<int32_t> out;
    for (const RecordFile& r : list) out.push_back(r.RecID);
    return out;
}

// A record stays only if a neighbour in time lies within 0..60 s of it. In "gaps 30 300 30",
// records 1 and 2 are 30 s apart and so are 3 and 4, so all four stay. In "gaps 30 300 300", only
// 1 and 2 stay. A lone record has no neighbour and goes.
TEST(RecordOrder, IntervalFilterKeepsNeighboursWithinTheRange) {
    struct Case {
        const char* name;
        std::vector<int> seconds;
        std::vector<int32_t> kept;
    } cases[] = {
        {"gaps 30 300 30", {0, 30, 330, 360}, {1, 2, 3, 4}},
        {"gaps 30 300 300", {0, 30, 330, 630}, {1, 2}},
        {"one recording", {0}, {}},
        {"no neighbour close", {0, 100, 200}, {}},
    };
    RecSearchSet s;
    // ByTime2 switches the bounds on, here 0 to 60 seconds between neighbouring recordings.
    s.ByTime2 = 1, s.StartInterval = 0, s.EndInterval = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RecordFile> list = AtSeconds(c.seconds);
        ApplyIntervalFilter(list, s);
        EXPECT_EQ(Ids(list), c.kept);
    }
}

// The expected orders follow the swap-whenever-later exchange sort, which reorders equal times.
// For times {2,2,1} with IDs 1,2,3, pass 0 swaps 1 and 3 giving 3,2,1, and pass 1 leaves the equal
// pair. This yields 3,2,1, not the stable 3,1,2.
TEST(RecordOrder, SortIsTheExchangeSortByTime) {
    std::vector<RecordFile> list = AtSeconds({2, 2, 1});
    SortRecordsByTime(list);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{3, 2, 1}));
    list = AtSeconds({5, 3, 4, 1});
    SortRecordsByTime(list);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{4, 2, 3, 1}));
}

// Seed 11 makes every run draw the same 100 lists of 1 to 39 records. Each list is checked against
// the reference exchange sort below.
TEST(RecordOrder, SortGivesTheExchangeSortsOrderForRandomLists) {
    QRandomGenerator random(11);
    for (int round = 0; round < 100; ++round) {
        std::vector<int> seconds(size_t(random.bounded(1, 40)));
        // Half the rounds draw from few times, so equal times are common.
        for (int& s : seconds) s = int(random.bounded(round % 2 ? 5 : 100000));
        std::vector<RecordFile> list = AtSeconds(seconds);
        std::vector<RecordFile> expected = list;
        // The reference swaps only when an earlier entry is strictly later. SortRecordsByTime must
        // reproduce this exact placement of equal times, not just any ascending order.
        for (size_t i = 0; i + 1 < expected.size(); ++i)
            for (size_t j = i + 1; j < expected.size(); ++j)
                if (expected[i].RecTime > expected[j].RecTime) std::swap(expected[i], expected[j]);
        SortRecordsByTime(list);
        EXPECT_EQ(Ids(list), Ids(expected)) << "round " << round;
    }
}

// Four of the six entries have no real date or hour, so they are counted in Skipped and left out.
// The other two are sorted by time: entry 4 at 9 o'clock comes before entry 0 at 12.
TEST(RecordList, EntriesWithoutACalendarDateAreLeftOutAndTheRestSorted) {
    std::vector<ListIndexEntry> index;
    const EntryFields entries[] = {
        {.recId = 0, .hour = 12},
        {.recId = 1, .month = 0},              // no month
        {.recId = 2, .year = 65535},           // beyond any calendar
        {.recId = 3, .month = 2, .day = 30},   // no such day
        {.recId = 4, .hour = 9},
        {.recId = 5, .hour = 25},   // no such hour
    };
    // Each entry's Index is its position in the vector, so the Index of a result shows which entry
    // it came from.
    for (const EntryFields& e : entries) index.push_back(Entry(e, 1, int32_t(index.size())));
    const RecordListResult r = Get_RecList_FromCommData(index, int32_t(index.size()), 1, All());
    EXPECT_EQ(r.Skipped, 4);
    ASSERT_EQ(r.Records.size(), 2u);
    EXPECT_EQ(r.Records[0].Index, 4);
    EXPECT_EQ(r.Records[1].Index, 0);
}

TEST(RecordTexts, DurationsKindsCallTypesAndCallIds) {
    // Results are H:MM:SS with no day part: 3725 s is 1 h 2 min 5 s, and 65535 s is 18 h 12 min 15
    // s.
    EXPECT_EQ(Get_DurationStr(3725), QStringLiteral("1:02:05"));
    EXPECT_EQ(Get_DurationStr(59), QStringLiteral("0:00:59"));
    EXPECT_EQ(Get_DurationStr(65535), QStringLiteral("18:12:15"));
    RecordFile r;
    // The expectations show an hour of 107 as 07 and a year of 24 as 0024, with no century added.
    r.Year = 24, r.Month = 3, r.Day = 5, r.Hour = 107, r.Minute = 8, r.Second = 9;
    EXPECT_EQ(Get_RecDateTime(r), QStringLiteral("0024-03-05 07:08:09"));
    // The second argument chooses the Chinese texts; kinds and call types with no text give
    // "Unknown" or its Chinese form.
    EXPECT_EQ(Get_RecKindStr(4, false), QStringLiteral("Local"));
    EXPECT_EQ(Get_RecKindStr(7, false), QStringLiteral("Unknown"));
    EXPECT_EQ(Get_RecKindStr(7, true), QStringLiteral("未知"));
    EXPECT_EQ(Get_CallTypeStr(1, true), QStringLiteral("组呼"));
    EXPECT_EQ(Get_CallTypeStr(2, false), QStringLiteral("Unknown"));
    // The same ID is shown for call type 7 and blank for call type 2.
    EXPECT_EQ(Get_CallIDStr(123456, 7), QStringLiteral("123456"));
    EXPECT_EQ(Get_CallIDStr(123456, 2), QString());
}

// Blanking every stored key first makes the load behave as on a fresh install. Blank values then
// leave all defaults and the port as they were: start a week before now, end now, durations and
// intervals 0..999999, RecKind 5 and RecAttr 2.
TEST(RecordSearchStore, FreshInstallOpensWithDefaultsAndSavedConditionsReadBack) {
    const QDateTime now(QDate(2024, 3, 25), QTime(10, 0, 0), Qt::UTC);
    for (const char* key : {"comPort", "StartTime", "EndTime", "RecKind", "RecAttr", "CallID", "ByTime", "ByTime2",
                            "StartDuration", "EndDuration", "StartInterval", "EndInterval"})
        ASSERT_TRUE(WriteSettingText(QString::fromLatin1(key), QString()));
    RecSearchSet s = DefaultRecSearchSet(now);
    int16_t port = 3;
    Load_RecSearchSet(s, port);
    EXPECT_EQ(port, 3);
    EXPECT_EQ(s.StartTime, now.addDays(-7));
    EXPECT_EQ(s.EndTime, now);
    EXPECT_EQ(s.StartDuration, 0);
    EXPECT_EQ(s.EndDuration, 999999);
    EXPECT_EQ(s.StartInterval, 0);
    EXPECT_EQ(s.EndInterval, 999999);
    EXPECT_EQ(s.RecKind, 5);
    EXPECT_EQ(s.RecAttr, 2);

    // The saved set changes every field. One stored value is then made unreadable, to show that a
    // bad key keeps its default while the others still load.
    RecSearchSet saved = s;
    saved.ByTime = 1, saved.ByTime2 = 1, saved.StartDuration = 5, saved.EndDuration = 50;
    saved.StartInterval = 1, saved.EndInterval = 9, saved.RecKind = 3, saved.RecAttr = 0;
    saved.CallID = QStringLiteral("1234");
    // A time 3601 s back is one hour and one second, so it reads back equal only if the seconds
    // are kept.
    saved.StartTime = now.addSecs(-3601);
    ASSERT_TRUE(Save_RecSearchSet(saved, 2));
    ASSERT_TRUE(WriteSettingText(QStringLiteral("EndDuration"), QStringLiteral("many")));
    RecSearchSet back = DefaultRecSearchSet(now);
    Load_RecSearchSet(back, port);
    // The port is stored with the conditions and read back into the variable passed in.
    EXPECT_EQ(port, 2);
    EXPECT_EQ(back.ByTime, 1);
    EXPECT_EQ(back.ByTime2, 1);
    EXPECT_EQ(back.StartTime, saved.StartTime);
    EXPECT_EQ(back.EndTime, saved.EndTime);
    EXPECT_EQ(back.StartDuration, 5);
    EXPECT_EQ(back.EndDuration, 999999);   // unreadable: the default stays
    EXPECT_EQ(back.StartInterval, 1);
    EXPECT_EQ(back.EndInterval, 9);
    EXPECT_EQ(back.RecKind, 3);
    EXPECT_EQ(back.RecAttr, 0);
    EXPECT_EQ(back.CallID, QStringLiteral("1234"));
}

}   // namespace

#include "tools/recordings/recording_pages.h"

namespace {

// Pages hold 50 rows. 51 recordings make page 1 a single row at row 50 with only Previous enabled,
// while page 0 of the same list has 50 rows and only Next. Asking for page 7 of 100 gives the last
// page. No recordings give page 0 with no rows and no buttons, whatever the current page.
TEST(RecordPages, FiftyAPageWithTheButtonsOfTheirPlace) {
    struct Case {
        int recordings, asked, current;
        int page, first, rows;
        bool previous, next;
    } cases[] = {
        {0, 0, 3, 0, 0, 0, false, false},     {50, 0, 0, 0, 0, 50, false, false},
        {51, 1, 0, 1, 50, 1, true, false},    {51, 0, 0, 0, 0, 50, false, true},
        {100, -1, 1, 1, 50, 50, true, false}, {100, 7, 0, 1, 50, 50, true, false},   // beyond the last page: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordings << " recordings, page " << c.asked);
        const RecordPage p = ShowRecordPage(c.recordings, c.asked, c.current);
        EXPECT_EQ(p.Page, c.page);
        EXPECT_EQ(p.FirstRow, c.first);
        EXPECT_EQ(p.Rows, c.rows);
        EXPECT_EQ(p.Previous, c.previous);
        EXPECT_EQ(p.Next, c.next);
    }
    // The row texts are the row number passed in (51), then RecID 4 shown as 5, the duration, the
    // date with unset times as zeros, and the texts for kind 1, call type 1 and the call ID.
    RecordFile r;
    r.RecID = 4, r.Duration = 65, r.Kind = 1, r.CallType = 1, r.CallID = 123456, r.Year = 2024, r.Month = 3, r.Day = 25;
    EXPECT_EQ(RecordRowTexts(r, 51, false).join('|'),
              QStringLiteral("51|5|0:01:05|2024-03-25 00:00:00|Digi RX|Group|123456"));
}

// Reversed bounds are swapped (500..20 becomes 20..500). A blank or unreadable low bound becomes
// 0, and a blank high bound becomes 999999. Values are clamped into 0..999999.
TEST(RecordPages, RangeBoxesAreNormalised) {
    struct Case {
        const char* low;
        const char* high;
        int32_t lo, hi;
    } cases[] = {
        {"500", "20", 20, 500}, {"5", "", 5, 999999},         {"x", "7", 0, 7},
        {"", "", 0, 999999},    {"-3", "1000000", 0, 999999},
    };
    for (const Case& c : cases) {
        // Both start at -1, so a bound the call did not write would fail the check.
        int32_t lo = -1, hi = -1;
        NormaliseRange(QString::fromLatin1(c.low), QString::fromLatin1(c.high), lo, hi);
        EXPECT_EQ(lo, c.lo) << c.low << ".." << c.high;
        EXPECT_EQ(hi, c.hi) << c.low << ".." << c.high;
    }
}

}   // namespace
