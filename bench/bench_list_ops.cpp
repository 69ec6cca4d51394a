// List operations on a full codeplug: every channel in use, every zone holding 250 channels, every
// scan list 50, alarm and APRS report channels set; 10000 contacts in 250 full RX group lists.
// The references of every moved or cleared record are remapped in one pass.
#include "model/codeplug.h"
#include "app/bands.h"
#include "model/clipboard.h"
#include "model/default_codeplug.h"
#include "model/list_ops.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The channel side of a full codeplug, kept aside and put back before each run.
struct ChannelSide {
    // A copy of every channel, taken once the codeplug is full, so that each run starts from the
    // same 4000 channels.
    std::array<ChannelData, Codeplug::ChannelCount> channels;
    std::array<Zone, 250> zones;
    std::array<ScanList, 250> scans;
    SettingsData settings;
    APRS_Information aprs;
    Optional_Ex ex;
};

// The contact side, kept aside like ChannelSide. The channels and settings are stored here too, so
// RestoreContacts can put back everything the contact benchmarks may rewrite without relying on
// ChannelSide.
struct ContactSide {
    std::array<ContactRecord, 10000> contacts;
    std::array<GCall, 250> groups;
    std::array<ChannelData, Codeplug::ChannelCount> channels;
    SettingsData settings;
};

// Both are filled only by BuildFullCodeplug; the restore functions dereference them, so they must
// not run before it.
std::unique_ptr<ChannelSide> g_channels;
std::unique_ptr<ContactSide> g_contacts;

// Every channel starts as a copy of channel 0 and then gets its own 1-based ID, name, type and
// Call_ID. Call_ID is i % 10000, so channel references are spread over all 10000 contacts. Both
// snapshots are taken at the end, after all filling.
void BuildFullCodeplug() {
    InitData(BenchReporter());
    Codeplug& cp = Cur();
    for (int i = 0; i < 4000; ++i) {
        ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
        ch = cp.ChannelDadas[0];
        ch.ID = static_cast<int16_t>(i + 1);
        ch.Name = QStringLiteral("Channel %1").arg(i + 1);
        ch.Type = static_cast<int16_t>(i % 4);
        ch.Call_ID = i % 10000;
    }
    for (int z = 0; z < 250; ++z) {
        Zone& zone = cp.Zones[static_cast<size_t>(z)];
        zone.Valid = 1;
        zone.ZoneName = QStringLiteral("Zone %1").arg(z + 1);
        zone.CH_Count = 250;
        // Neighbouring zones overlap, and the indexes wrap past 4000. For example, zone 249 at k =
        // 249 gives (3984 + 249) % 4000 = 233.
        for (int k = 0; k < 250; ++k) zone.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>((z * 16 + k) % 4000);
        zone.CurWorkCH = zone.CH_Index[0];
        zone.CurWorkCH_Sub = zone.CH_Index[1];
    }
    for (int s = 0; s < 250; ++s) {
        ScanList& scan = cp.Scans[static_cast<size_t>(s)];
        scan.Valid = 1;
        scan.Name = QStringLiteral("Scan %1").arg(s + 1);
        scan.ChannelList2.CH_Count = 50;
        for (int k = 0; k < 50; ++k)
            scan.ChannelList2.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>((s * 16 + k) % 4000);
        scan.ScanSetting.Scn_PriorityCH1 = static_cast<int16_t>(scan.ChannelList2.CH_Index[0] + 2);
        scan.ScanSetting.Scn_PriorityCH2 = static_cast<int16_t>(scan.ChannelList2.CH_Index[1] + 2);
    }
    cp.SettingsData.Alert.AnaChan = 100;
    cp.SettingsData.Alert.DigiChan = 101;
    // The eight APRS report channels land at 1, 501, … 3501, spread across the whole table.
    for (int k = 0; k < 8; ++k)
        cp.APRS_Information.DigiUpChan[static_cast<size_t>(k)] = static_cast<int16_t>(k * 500 + 1);
    for (int i = 0; i < 10000; ++i) {
        ContactRecord& c = cp.Contacts[static_cast<size_t>(i)];
        c.Valid = 1;
        c.Call_Type = static_cast<int16_t>(i % 2);
        c.Code = i + 1;
        c.Name = QStringLiteral("Contact %1").arg(i + 1);
    }
    for (int g = 0; g < 250; ++g) {
        GCall& list = cp.GCall_List[static_cast<size_t>(g)];
        list.Valid = 1;
        list.G_Count = 64;
        // Each list holds 64 odd contact indexes that wrap at 10000. For example, g = 249, k = 63
        // gives (9960 + 126 + 1) % 10000 = 87.
        for (int k = 0; k < 64; ++k) list.G_Call[static_cast<size_t>(k)] = (g * 40 + k * 2 + 1) % 10000;
    }
    g_channels = std::make_unique<ChannelSide>();
    g_channels->channels = cp.ChannelDadas;
    g_channels->zones = cp.Zones;
    g_channels->scans = cp.Scans;
    g_channels->settings = cp.SettingsData;
    g_channels->aprs = cp.APRS_Information;
    g_channels->ex = cp.Optional_Ex;
    g_contacts = std::make_unique<ContactSide>();
    g_contacts->contacts = cp.Contacts;
    g_contacts->groups = cp.GCall_List;
    g_contacts->channels = cp.ChannelDadas;
    g_contacts->settings = cp.SettingsData;
}

// Called with timing paused. It undoes whatever the previous iteration moved or cleared in these
// tables.
void RestoreChannels() {
    Codeplug& cp = Cur();
    cp.ChannelDadas = g_channels->channels;
    cp.Zones = g_channels->zones;
    cp.Scans = g_channels->scans;
    cp.SettingsData = g_channels->settings;
    cp.APRS_Information = g_channels->aprs;
    cp.Optional_Ex = g_channels->ex;
}

// The channels and settings are restored too, because a contact move or delete rewrites the
// references they hold.
void RestoreContacts() {
    Codeplug& cp = Cur();
    cp.Contacts = g_contacts->contacts;
    cp.GCall_List = g_contacts->groups;
    cp.ChannelDadas = g_contacts->channels;
    cp.SettingsData = g_contacts->settings;
}

// Ctrl+A, Delete on the channel grid, then Ctrl+I on row 1 with a channel in the clipboard.
void BM_DeleteAllChannelsThenInsertAtRow1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreChannels();
        // Row 1 is copied into the clipboard before the delete, so the insert that follows has a
        // channel to paste into the emptied grid.
        List_Copy(Cur(), ListChannels, 1);
        state.ResumeTiming();
        // Rows 1 to 4000 are deleted in one call, so references are remapped in a single upkeep
        // pass. DoNotOptimize keeps the return value live.
        benchmark::DoNotOptimize(List_DeleteRows(Cur(), ListChannels, 1, 4000));
        benchmark::DoNotOptimize(List_Insert(Cur(), ListChannels, 1, BenchReporter()));
    }
}
BENCHMARK(BM_DeleteAllChannelsThenInsertAtRow1)->Unit(benchmark::kMillisecond);

void BM_DeleteAllChannels(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreChannels();
        state.ResumeTiming();
        benchmark::DoNotOptimize(List_DeleteRows(Cur(), ListChannels, 1, 4000));
    }
}
BENCHMARK(BM_DeleteAllChannels)->Unit(benchmark::kMillisecond);

// An insert that moves 3998 channels in use and every reference to them (channel 4000 is free).
void BM_InsertChannelAtRow1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreChannels();
        // Index 3999 is row 4000. Freeing it lets the insert shift rows 1 to 3999 down instead of
        // running out of room.
        Cur().ChannelDadas[3999].Valid = 0;
        // The clipboard flag is cleared, so the insert does not depend on what an earlier
        // benchmark copied.
        ClipFlag[ListChannels] = false;
        state.ResumeTiming();
        benchmark::DoNotOptimize(List_Insert(Cur(), ListChannels, 1, BenchReporter()));
    }
}
BENCHMARK(BM_InsertChannelAtRow1)->Unit(benchmark::kMillisecond);

// The same 4000 deletes as separate key presses (one upkeep pass each), for comparison.
void BM_DeleteAllChannelsRowByRow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreChannels();
        state.ResumeTiming();
        // Each call is a separate delete with its own upkeep pass. The restore, which runs
        // untimed, is what makes the 4000 calls repeatable.
        for (int row = 1; row <= 4000; ++row) benchmark::DoNotOptimize(List_Delete(Cur(), ListChannels, row));
    }
}
BENCHMARK(BM_DeleteAllChannelsRowByRow)->Unit(benchmark::kMillisecond);

// A contact insert at row 1 moves 9999 contacts; channels, RX group lists and one-key calls follow.
void BM_InsertContactAtRow1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreContacts();
        // As for channels, the insert runs without the clipboard flag set.
        ClipFlag[ListContacts] = false;
        state.ResumeTiming();
        benchmark::DoNotOptimize(List_Insert(Cur(), ListContacts, 1, BenchReporter()));
    }
}
BENCHMARK(BM_InsertContactAtRow1)->Unit(benchmark::kMillisecond);

void BM_DeleteAllContacts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreContacts();
        state.ResumeTiming();
        // All 10000 contacts are deleted in one call, which remaps the channels and RX group lists
        // that refer to them.
        benchmark::DoNotOptimize(List_DeleteRows(Cur(), ListContacts, 1, 10000));
    }
}
BENCHMARK(BM_DeleteAllContacts)->Unit(benchmark::kMillisecond);

}   // namespace

// The model constants and table sets are set up before BuildFullCodeplug, which fills Cur(). The
// folder lives until the benchmarks return.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    InitModelConstants();
    AllocateTableSets();
    BuildFullCodeplug();
    return RunBenchmarks(argc, argv);
}
