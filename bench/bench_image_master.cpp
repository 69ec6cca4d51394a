// The whole codeplug into and out of the radio image: the master encoder and decoder over a set with
// every table full and all 500000 contact database records in use. Baseline, measured in the same
// run: one assignment of the whole set (its contact database included), the least any pass over
// the tables costs.
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "bench_support.h"
#include "model/codeplug.h"
#include "radio/image/full_codeplug.h"
#include "radio/image/image_codecs.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Program().ExtendedFlags[FlagGps] = 1;   // the fixed-position choice travels too
    auto full = Codeplug::Create();
    CodeplugFill(*full).Everything();
    auto work = Codeplug::Create();
    auto back = Codeplug::Create();
    auto copy = Codeplug::Create();
    *work = *full;

    CommImage image;
    BlockSet marks;
    bool encoded = true, decoded = true;
    const auto encode = [&] {
        image.Clear();
        marks.Clear();
        CodecContext ctx(image, *work, BenchReporter(), &marks);
        SetAllCommData(ctx);
        encoded = encoded && ctx.CommEncodeOK;
    };
    const auto decode = [&] {
        CodecContext ctx(image, *back, BenchReporter(), nullptr);
        GetAllFromCommData(ctx);
        decoded = decoded && ctx.CommDecodeOK;
    };
    const auto assign = [&] {
        *copy = *full;
        benchmark::DoNotOptimize(copy.get());
    };

    encode();
    decode();
    if (!encoded || !decoded || back->RX_Contacts.size() != full->RX_Contacts.size()) {
        std::printf("the write or the read of the full set failed\n");
        return 1;
    }
    std::printf("whole codeplug: %d database records, %zu blocks marked, set of %.0f MB\n", full->RX_Contacts.size(),
                marks.Count(), static_cast<double>(full->MemoryBytes()) / 1e6);

    const auto [encodeMs, base1] = MedianPair(5, encode, assign);
    PrintRatio("SetAllCommData, every table full", encodeMs, "assignment of the set", base1);
    const auto [decodeMs, base2] = MedianPair(5, decode, assign);
    PrintRatio("GetAllFromCommData, every table full", decodeMs, "assignment of the set", base2);
    return encoded && decoded ? 0 : 1;
}
