// Sibling data files through the open command (parse, Standard tree, conversion, the file's
// contact database as ours):
//   - resident memory after opening a small file of each of the nine families once, against before
//     the first: the import records live only for their import;
//   - a file of TZ3910, TZ6240, TL720, TZ1750 and TW27 whose contact database holds 200000 typical
//     records (names, call signs and cities of varied lengths), opened beside its baseline from the
//     same run, alternating the two: the same file read whole into a buffer kept for the run; and,
//     for the record, the first read of every database entry after an open.
#include "app/progress.h"
#include "files/compressed_contacts.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/payload_builder.h"
#include "support/sibling_family_files.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace {

constexpr int32_t Records = 200000;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

QByteArray TypicalDatabase() {
    std::vector<ContactRecord> contacts(Records);
    for (int32_t i = 0; i < Records; ++i) FillTypicalContact(contacts[static_cast<size_t>(i)], i);
    std::vector<uint8_t> bytes;
    int32_t replaced = 0;
    const int64_t n = CompressContactList(contacts, bytes, 0, "Contact database", replaced);
    // Without the list's closing byte: each family's file adds the end its block has.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(n - 1));
}

const SiblingFamilyFile& FamilyFile(const char* name) {
    for (const SiblingFamilyFile& f : SiblingFamilyFiles())
        if (std::strcmp(f.family, name) == 0) return f;
    std::fprintf(stderr, "no family %s\n", name);
    std::exit(1);
}

bool Open(const QString& path) {
    return OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), BenchReporter());
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    Sibling::RegisterSiblingImporters(GetFilesHooks());

    const QString small = folder.file("small.rdt");
    (void)FilesScratchSet();   // the set every open works in, our own files' too
    const long before = ResidentKb();
    for (const SiblingFamilyFile& f : SiblingFamilyFiles()) {
        Check(PlainSave(small, f.withDatabase(CompressedContact(4242, 3, 0, 0, {"Kept"}))), "writing a small file");
        Check(Open(small), f.family);
    }
    const long after = ResidentKb();
    std::printf("resident %.1f MB after one small file of each of the nine families, %.1f MB before (%+.1f MB)\n",
                after / 1024.0, before / 1024.0, (after - before) / 1024.0);

    const QByteArray database = TypicalDatabase();
    for (const char* name : {"TZ3910", "TZ6240", "TL720", "TZ1750", "TW27"}) {
        const QString path = folder.file(QStringLiteral("%1.rdt").arg(QLatin1String(name)));
        const QByteArray file = FamilyFile(name).withDatabase(database);
        Check(PlainSave(path, file), "writing the file");
        Check(Open(path), name);
        // Read only: a writable access would give the working set a copy of the database of its own.
        Check(std::as_const(Cur()).RX_Contacts[Records - 1].Valid == 1, "the last database record");
        const auto [open, plainRead] = MedianPair(
            5, [&] { Check(Open(path), name); }, [&] { PlainRead(path); });
        char what[96];
        std::snprintf(what, sizeof what, "%s file, %d typical database records (%.1f MB), open", name, Records,
                      file.size() / (1024.0 * 1024.0));
        PrintRatio(what, open, "read into a kept buffer", plainRead);
        // What an open leaves to the first use of the database: its entries written page by page.
        std::vector<double> fills;
        for (int k = 0; k < 3; ++k) {
            Check(Open(path), name);
            fills.push_back(TimeMs([] { (void)std::as_const(Cur()).RX_Contacts.begin(); }));
        }
        std::printf("  then every database entry read once: %.1f ms\n", Median(fills));
    }
    std::printf("resident %.1f MB at the end\n", ResidentKb() / 1024.0);
    return 0;
}
