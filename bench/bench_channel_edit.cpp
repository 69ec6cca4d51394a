// Showing a channel in the channel editor on a full codeplug. Stepping onto an unused channel makes
// a fresh name that no other channel carries ("Channel 1" to "Channel 4000" are all taken but one);
// the figure is that load beside the load of a channel in use, measured in the same run.
#include "app/bands.h"
#include "model/channel_edit.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model/value_texts.h"

#include <QCoreApplication>
#include "bench_support.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    InitModelConstants();
    AllocateTableSets();
    Init_CTCSS_Table();
    InitData(BenchReporter());
    Codeplug& cp = Cur();
    for (int i = 0; i < 4000; ++i) {
        ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
        ch = cp.ChannelDadas[0];
        ch.ID = static_cast<int16_t>(i + 1);
        ch.Valid = 1;
        ch.Name = QStringLiteral("Channel %1").arg(i + 1);
        ch.Type = static_cast<int16_t>(i % 4);
    }
    cp.ChannelDadas[1999].Valid = 0;   // channel 2000 is free

    ChannelEdit edit(cp, BenchReporter());
    const auto [unused, used] = MedianPair(
        21, [&] { edit.Load(2000, false); }, [&] { edit.Load(1999, false); });
    std::printf("shown name of the unused channel: %s\n", qPrintable(edit.NameText()));
    PrintRatio("channel editor, load an unused channel", unused, "load a channel in use", used);
    return 0;
}
