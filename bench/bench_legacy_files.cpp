// Opening an older own-model file in its plain layout (every table whole, the full 500000-entry
// contact database), opening the older sibling's whole-record file in its full layout (the same
// tables in the sibling's forms, through its records and the Standard tree), and the export in the
// older sibling's format, all of a full codeplug (500000 database entries, 10000 contacts, 4000
// channels). Each figure is printed beside its baseline from the same run, alternating the two: the
// same bytes read whole into a buffer kept for the run, or written as a save writes them (temporary
// file, fdatasync, rename).
#include "app/bands.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/tz5130/older_sibling_export.h"
#include "import/siblings/sibling_registry.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/record_fields.h"
#include "model/table_sets.h"

#include <QCoreApplication>
#include <QFile>
#include "bench_support.h"
#include "session/document.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

// The older sibling's full layout: its head record with every format flag clear, then every table
// whole in the sibling's forms (RX group lists in the old form of 14 members).
QByteArray SiblingFullLayout(Codeplug& cp) {
    WholeRecordWriter w(1252);
    Tz5130Io<WholeRecordWriter> io(w);
    w.Reserve(96 * 1024 * 1024);
    SettingsData s = cp.SettingsData;
    s.Model = Tz5130::ModelText;
    s.Version = Tz5130::ExportVersion;
    Option& o = s.Option;
    o.Scan_Pri_Current = o.GroupCallS_Ext = o.Contact_Compression = o.RX_Contact_Compression = o.File_Optimization = 0;
    WalkTz5130Settings(io, s, false);
    const auto whole = [&io](auto&... tables) { (io.Rec(tables), ...); };
    whole(cp.ChannelDadas, cp.Persons, cp.Zones, cp.Scans, cp.CBs, cp.Contacts);
    for (ContactRecord& r : cp.RX_Contacts) io.Rec(r);
    whole(cp.LegacyList6, cp.LegacyList7, cp.LegacyList8, cp.SMSTable9, cp.SMSTable10, cp.SMSTable11, cp.PreSMSs,
          cp.FMDadas, cp.LegacyList14);
    for (LegacyArrayRecord& r : cp.LegacyArrayList) io.ArrayRecord(r);
    for (const GCall& g : cp.GCall_List) {
        OldGCall old;
        old.ID = g.ID;
        old.Valid = g.Valid;
        old.G_Name = g.G_Name.Text().left(20);
        old.G_Count = std::min<int16_t>(g.G_Count, 14);
        std::copy_n(g.G_Call.begin(), old.G_Call.size(), old.G_Call.begin());
        io.Rec(old);
    }
    whole(cp.EMG_Codes, cp.AutoRepFreqs, cp.Tone2_Decodes);
    return w.Bytes();
}

// Writes the file, then times the open command on it against reading it into a kept buffer.
void TimeOpen(const QString& path, const QByteArray& bytes, const char* what) {
    Check(PlainSave(path, bytes), what);
    std::printf("%s: %.1f MB\n", what, bytes.size() / (1024.0 * 1024.0));
    OpenDocument().Reset(path, false);
    const auto [open, read] = MedianPair(
        3,
        [] {
            Check(
                OpenDocument().Open(OpenDocument().Name(), true, FilesScratchSet(), ProgramProgress(), BenchReporter()),
                "the open");
        },
        [&] { PlainRead(path); });
    const std::string row = std::string(what) + ", open";
    PrintRatio(row.c_str(), open, "read into a kept buffer", read);
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    FillFullCodeplug(Cur());

    TimeOpen(folder.file("old.rdt"), PlainLayout(Cur()), "older file, plain layout");
    const QString plainPath = folder.file("plain.bin");

    const QString exportPath = folder.file("export.dcf");
    for (const char* edition : {"", "Soft_English"}) {
        Program().Edition = edition;
        ExportOldModelFile(exportPath, *FilesScratchSet(), BenchReporter());
        QFile f(exportPath);
        Check(f.open(QIODevice::ReadOnly), "reading the export");
        const QByteArray bytes = f.readAll();
        std::printf("export (%s contacts): %.1f MB\n", *edition ? "compressed" : "plain",
                    bytes.size() / (1024.0 * 1024.0));
        const auto [exported, plainSave] = MedianPair(
            5, [&] { ExportOldModelFile(exportPath, *FilesScratchSet(), BenchReporter()); },
            [&] { Check(PlainSave(plainPath, bytes), "the save"); });
        PrintRatio(*edition ? "export, compressed contacts" : "export, plain contacts", exported,
                   "write+fdatasync+rename", plainSave);
        if (!*edition) {
            char baseline[64];
            std::snprintf(baseline, sizeof baseline, "write + fdatasync of %.1f MB", bytes.size() / 1e6);
            PrintRowMs("export in the older sibling's format, plain contacts", exported, baseline, plainSave, "<= 3x");
        }
    }

    // Last: the open makes the imported codeplug the working one.
    Sibling::RegisterSiblingImporters(GetFilesHooks());
    TimeOpen(folder.file("sibling.dat"), SiblingFullLayout(Cur()), "older sibling's file, full layout");
    return 0;
}
