// The recording list built from a full index (65535 entries, the most a read accepts): parse,
// filter and sort by time, against a baseline that only sorts the parsed records by time with
// std::sort. Times are all different (the usual case) or drawn from few values (many equal times,
// where the list keeps its exchange-sort order and the sort is quadratic).
#include "tools/recordings/recording_records.h"

#include "bench_support.h"

#include <QRandomGenerator>

namespace {

std::vector<ListIndexEntry> Index(int count, bool fewTimes) {
    std::vector<ListIndexEntry> entries(static_cast<size_t>(count));
    QRandomGenerator random(5);
    for (int k = 0; k < count; ++k) {
        ListIndexEntry& e = entries[size_t(k)];
        e.Index = k;
        const int s = fewTimes ? int(random.bounded(60)) : k * 7 % count;   // a permutation of seconds
        auto& d = e.Data;
        d[0] = uint8_t(k), d[1] = uint8_t(k >> 8);
        d[4] = 30;
        d[6] = 0xE8, d[7] = 0x07;   // 2024
        d[8] = uint8_t(1 + s / 86400 % 12), d[9] = uint8_t(1 + s / 3600 % 24);
        d[10] = uint8_t(s / 3600 % 24), d[11] = uint8_t(s / 60 % 60), d[12] = uint8_t(s % 60);
        d[13] = uint8_t(k % 4);
    }
    return entries;
}

double BaselineMs(const std::vector<ListIndexEntry>& index) {
    return TimeMs([&] {
        std::vector<RecordFile> list;
        list.reserve(index.size());
        for (const ListIndexEntry& e : index) {
            RecordFile r = ParseRecordEntry(e, 1);
            RecordDateTime(r, r.RecTime);
            list.push_back(std::move(r));
        }
        std::sort(list.begin(), list.end(),
                  [](const RecordFile& a, const RecordFile& b) { return a.RecTime < b.RecTime; });
        benchmark::DoNotOptimize(list.data());
    });
}

}   // namespace

int main(int, char**) {
    const RecSearchSet all;
    for (bool few : {false, true}) {
        const int count = few ? 4000 : kMaxRecordings;
        const std::vector<ListIndexEntry> index = Index(count, few);
        const auto [ms, baseMs] = MedianPair(
            few ? 3 : 7,
            [&] {
                RecordListResult r = Get_RecList_FromCommData(index, count, 1, all);
                Check(int(r.Records.size()) == count, "recording list");
            },
            [&] { return BaselineMs(index); });
        PrintRatio(few ? "recording list, 4000 entries, equal times" : "recording list, 65535 entries", ms,
                   "parse + std::sort", baseMs);
        PrintRowMs(few ? "Recording list of 4000 entries with equal times" : "Recording list of a full index (65535)",
                   ms, "parse + std::sort", baseMs, few ? "the exchange order (quadratic)" : "< 3x");
    }
    return 0;
}
