// Showing a zone in the zone editor on a full codeplug (4000 channels in use, 250 members), beside
// the bare fill of the two member lists from the table; and In of the whole available list into an
// empty zone (250 taken from 4000 selected), beside the same fill. Prev and Next run the first.
#include "app/bands.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model/zone_edit.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <numeric>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    InitModelConstants();
    AllocateTableSets();
    InitData(BenchReporter());
    Codeplug& cp = Cur();
    for (int i = 0; i < 4000; ++i) {
        ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
        ch.Valid = 1;
        ch.Name = QStringLiteral("Channel %1").arg(i + 1);
    }
    Zone& zone = cp.Zones[0];
    zone.Valid = 1;
    zone.ZoneName = "Full";
    zone.CH_Count = 250;
    for (int k = 0; k < 250; ++k) zone.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>(k * 16);

    ZoneEdit edit(cp, BenchReporter());
    const auto fill = [&] { benchmark::DoNotOptimize(ShowList_ZoneMembers(cp, zone.CH_Count, zone.CH_Index)); };
    const auto [load, bare] = MedianPair(
        21, [&] { edit.Load(1); }, fill);
    PrintRatio("zone editor, show a zone of 250 members", load, "fill the two member lists", bare);

    std::vector<int> all(4000);
    std::iota(all.begin(), all.end(), 0);
    const auto [in, bare2] = MedianPair(
        21,
        [&] {
            edit.Load(2);
            edit.Pair().SelectAvailable(all);
            edit.In();
        },
        fill);
    std::printf("members after In: %d\n", edit.Pair().MemberCount());
    PrintRatio("zone editor, show an empty zone and In 4000", in, "fill the two member lists", bare2);
    return 0;
}
