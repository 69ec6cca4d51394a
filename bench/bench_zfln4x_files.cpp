// Opening a maximal ZFLN4X data file through the open command: every channel in use, the 10000
// contacts and the 200000-entry contact database compressed with typical texts, a thousand friend
// marks. The open parses the payload, writes the Standard tree and converts it into the codeplug;
// it is printed beside its baseline from the same run, alternating the two: the file's bytes read
// whole into a buffer kept for the run. The parse and the writer are timed alone too, and the peak
// resident size is printed at the end.
//
// Release build, 8-core development machine, file of 10.7 MB: open 483 ms (aim < 2 s) against 1.9 ms
// read into a kept buffer; of it the parse 91 ms and the writer 80 ms (348292 nodes), the rest the
// conversion into the codeplug and its commit. Peak resident 442 MB, 63 MB of it before the opens.
#include "app/progress.h"
#include "files/data_file_io.h"
#include "files/files_hooks.h"
#include "files/scratch_set.h"
#include "import/siblings/sibling_registry.h"
#include "import/siblings/versioned_import.h"
#include "import/siblings/zfln4x/zfln4x_import.h"
#include "import/siblings/zfln4x/zfln4x_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"
#include "support/payload_builder.h"
#include "support/zfln4x_file_builder.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

QByteArray CompressedList(int32_t count, int32_t firstCode) {
    QByteArray records;
    ContactRecord r;
    for (int32_t i = 0; i < count; ++i) {
        FillTypicalContact(r, i);
        records += CompressedContact(
            firstCode + i, i + 1, r.Call_Type, r.Ring,
            {r.Name.Text(), r.City.Text(), r.CallSign.Text(), r.Prov.Text(), r.Country.Text(), r.Remarks.Text()});
    }
    return PayloadBuilder().Block(records);
}

QByteArray MaximalFile() {
    Zfln4xFileBuilder f;
    PayloadBuilder channels;
    channels.H(2, Zfln4x::ChannelEntries);
    for (int i = 0; i < Zfln4x::ChannelEntries; ++i)
        channels.Raw(Zfln4xChannel(i, f.version, 430 + i * 0.0125, "Repeater " + QByteArray::number(i), i % 10000 + 1));
    f.Set("channels", channels);
    f.Set("contacts", CompressedList(Zfln4x::ContactEntries, 2000000));
    f.Set("database", CompressedList(Zfln4x::ContactDatabaseEntries, 1000000));
    PayloadBuilder friends;
    friends.H(2, 1000);
    for (int i = 0; i < 1000; ++i) friends.H(3, i * 200);
    f.Set("friends", friends);
    return f.File();
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    Sibling::RegisterSiblingImporters(GetFilesHooks());

    const QByteArray file = MaximalFile();
    const QString path = folder.file("maximal.rdt");
    Check(PlainSave(path, file), "writing the file");
    std::printf("maximal ZFLN4X file: %.1f MB\n", file.size() / (1024.0 * 1024.0));
    const long before = PeakResidentKb();

    const auto [open, plainRead] = MedianPair(
        3,
        [&] {
            Check(OpenDocument().Open(path, true, FilesScratchSet(), ProgramProgress(), BenchReporter()), "the open");
        },
        [&] { PlainRead(path); });
    PrintRowMs("ZFLN4X file, 200000 database contacts: open (parse, write, convert)", open, "read into a kept buffer",
               plainRead, "< 2 s");

    const QByteArray payload = file.mid(9, file.size() - 14);
    const Sibling::TableFamily& family = Zfln4x::Tables();
    Sibling::Records records(family.tables(), family.family().ContactDatabaseSize);
    const double parse = TimeMs([&] {
        FileCursor cursor(payload);
        Check(Sibling::ParseVersionedPayload(family, cursor, QStringLiteral("V1274"), records, BenchReporter()),
              "the parse");
    });
    StandardTree tree;
    const double write = TimeMs([&] { Sibling::WriteVersionedStandard(family, records, tree); });
    std::printf("parse %.1f ms, writer %.1f ms (%d nodes)\n", parse, write, tree.Count());
    std::printf("peak resident %.1f MB (%.1f MB before the opens)\n", PeakResidentKb() / 1024.0, before / 1024.0);
    return 0;
}
