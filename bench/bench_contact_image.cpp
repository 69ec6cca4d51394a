// Preparing a radio write of the contacts: packing the tables, writing the 10000-slot contact list
// and the 500000-record contact database into the radio image, and sorting and writing both lookup
// tables. Baseline: the same number of bytes moved by one memcpy (the image bytes the write fills),
// between two buffers kept for the run.
#include "model/codeplug.h"
#include "radio/image/contact_layout.h"
#include "radio/image/image_codecs.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <cstdio>
#include <cstring>

namespace {

void Fill(Codeplug& cp) {
    for (int32_t i = 0; i < 10000; ++i) {
        FillTypicalContact(cp.Contacts[static_cast<size_t>(i)], i);
        cp.Contacts[static_cast<size_t>(i)].Code = 2000000 + i;
    }
    // Every other slot in use at first, so the packing has to move half the records; the codes
    // descend so the sort has work to do.
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) {
        FillTypicalContact(cp.RX_Contacts[i], i);
        cp.RX_Contacts[i].Code = 9000000 - i;
    }
}

struct Run {
    CommImage image;
    BlockSet marks;
    bool Prepare(Codeplug& set) {
        image.Clear();
        marks.Clear();
        CodecContext ctx(image, set, BenchReporter(), &marks);
        CompactContactList(ctx);
        SetCommDataByContact(ctx);
        return ctx.CommEncodeOK;
    }
};

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto pristine = Codeplug::Create();
    Fill(*pristine);
    // Half the database out of use, spread over the table: the packing moves 250000 records.
    auto spread = Codeplug::Create();
    *spread = *pristine;
    for (int32_t i = 0; i < spread->RX_Contacts.size(); i += 2) spread->RX_Contacts[i].Valid = 0;

    Run run;
    auto work = Codeplug::Create();
    *work = *pristine;
    if (!run.Prepare(*work)) {
        std::printf("the write failed\n");
        return 1;
    }
    uint32_t header[2];
    run.image.Read(contact_layout::HeaderAddress, reinterpret_cast<uint8_t*>(header), 8);
    const uint64_t streamBytes = (uint64_t{header[1]} - contact_layout::StreamBase) / 0x40000 * 100000 +
                                 (header[1] - contact_layout::StreamBase) % 0x40000;
    const size_t bytes = streamBytes + 8 * (500000 + 10000) + 100 * 10000;
    std::printf("contact write: 10000 list contacts, %d database records, %llu stream bytes, %zu image bytes in all\n",
                work->RX_Contacts.size(), static_cast<unsigned long long>(streamBytes), bytes);

    char* from = KeptBuffer(bytes, 0);
    char* to = KeptBuffer(bytes, 1);
    const auto memcpyBaseline = [&] {
        std::memcpy(to, from, bytes);
        benchmark::DoNotOptimize(to);
    };
    // All records in use: nothing moves, the tables can be written again as they are.
    const auto [full, base] = MedianPair(
        5, [&] { run.Prepare(*work); }, memcpyBaseline);
    PrintRatio("prepare write, full tables", full, "memcpy of the bytes", base);
    // Packing changes the tables, so each run starts from a copy of the spread set; the baseline
    // copies as many bytes as the set's contact database, with memcpy (an assignment repeated on the
    // same target would only compare).
    const size_t databaseBytes = static_cast<size_t>(spread->RX_Contacts.size()) * sizeof(ContactRecord);
    char* dbTo = KeptBuffer(databaseBytes, 2);
    const auto [packed, base2] = MedianPair(
        5,
        [&] {
            *work = *spread;
            run.Prepare(*work);
        },
        [&] {
            std::memcpy(dbTo, spread->RX_Contacts.begin(), databaseBytes);
            benchmark::DoNotOptimize(dbTo);
            memcpyBaseline();
        });
    PrintRatio("prepare write, half the database to pack", packed, "memcpy of the database + of the bytes", base2);
    return 0;
}
