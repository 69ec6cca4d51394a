// Opening an older own-model file in its plain layout (every table whole, the full 500000-entry
// contact database) and the export in the older sibling's format, both of a full codeplug (500000
// database entries, 10000 contacts, 4000 channels). Each figure is printed beside its baseline from
// the same run, alternating the two: the same bytes read whole into a buffer kept for the run, or
// written as a save writes them (temporary file, fdatasync, rename).
#include "app/bands.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "import/siblings/tz5130/older_sibling_export.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/record_fields.h"
#include "model/table_sets.h"

#include <QCoreApplication>
#include <QFile>
#include "bench_support.h"

#include <cstdio>

namespace {

template <class Table>
void PackAll(QByteArray& out, const Table& table) {
    for (const auto& r : table) PackInto(out, r, 1252);
}

// The plain layout of the older own-model files, table after table.
QByteArray PlainLayout(const Codeplug& cp) {
    QByteArray out;
    out.reserve(60 * 1024 * 1024);
    SettingsData s = cp.SettingsData;
    s.Model = "TZ6240II";
    s.Version = "V101";
    s.Option.File_Optimization = 0;
    PackInto(out, s, 1252);
    PackAll(out, cp.ChannelDadas);
    PackAll(out, cp.Persons);
    PackAll(out, cp.Zones);
    PackAll(out, cp.Scans);
    PackAll(out, cp.CBs);
    PackAll(out, cp.Contacts);
    PackAll(out, cp.RX_Contacts);
    PackAll(out, cp.LegacyList6);
    PackAll(out, cp.LegacyList7);
    PackAll(out, cp.LegacyList8);
    PackAll(out, cp.SMSTable9);
    PackAll(out, cp.SMSTable10);
    PackAll(out, cp.SMSTable11);
    PackAll(out, cp.PreSMSs);
    PackAll(out, cp.FMDadas);
    PackAll(out, cp.LegacyList14);
    for (size_t i = 0; i < cp.LegacyArrayList.size(); ++i) out.append("\0\0\0\0", 4);   // empty arrays
    for (size_t i = 0; i < cp.GCall_List.size(); ++i) out.append(QByteArray(82, '\0'));
    PackAll(out, cp.AutoRepFreqs);
    PackAll(out, cp.Tone2_Decodes);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    FillFullCodeplug(Cur());

    const QString legacyPath = folder.file("old.rdt");
    const QString plainPath = folder.file("plain.bin");
    const QByteArray legacy = PlainLayout(Cur());
    Check(PlainSave(legacyPath, legacy), "writing the plain layout");
    std::printf("plain layout: %.1f MB\n", legacy.size() / (1024.0 * 1024.0));
    CurrentFileName = legacyPath;
    const auto [open, plainRead] = MedianPair(
        3, [] { Check(Open_Data_File(CurrentFileName, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open"); }, [&] { PlainRead(legacyPath); });
    PrintRatio("older file, plain layout, open", open, "read into a kept buffer", plainRead);

    const QString exportPath = folder.file("export.dcf");
    for (const char* edition : {"", "Soft_English"}) {
        Program().Edition = edition;
        ExportOldModelFile(exportPath, *FilesScratchSet(), BenchReporter());
        QFile f(exportPath);
        Check(f.open(QIODevice::ReadOnly), "reading the export");
        const QByteArray bytes = f.readAll();
        std::printf("export (%s contacts): %.1f MB\n", *edition ? "compressed" : "plain", bytes.size() / (1024.0 * 1024.0));
        const auto [exported, plainSave] = MedianPair(
            5, [&] { ExportOldModelFile(exportPath, *FilesScratchSet(), BenchReporter()); }, [&] { Check(PlainSave(plainPath, bytes), "the save"); });
        PrintRatio(*edition ? "export, compressed contacts" : "export, plain contacts", exported,
                   "write+fdatasync+rename", plainSave);
        if (!*edition) {
            char baseline[64];
            std::snprintf(baseline, sizeof baseline, "write + fdatasync of %.1f MB", bytes.size() / 1e6);
            PrintRowMs("export in the older sibling's format, plain contacts", exported, baseline, plainSave, "<= 3x");
        }
    }
    return 0;
}
