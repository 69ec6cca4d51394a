// The whole codeplug into and out of the radio image: the master encoder and decoder over a set with
// every table full and all 500000 contact database records in use. Baseline, measured in the same
// run and alternated with each: a memcpy of as many bytes as the image holds after the write, between
// two buffers kept for the run (an assignment of the set would be no baseline: repeated, it only
// compares, as the target already holds the same bytes).
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "bench_support.h"
#include "model/codeplug.h"
#include "radio/image/full_codeplug.h"
#include "radio/image/image_codecs.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Program().ExtendedFlags[FlagGps] = 1;   // the fixed-position choice travels too
    auto full = Codeplug::Create();
    CodeplugFill(*full).Everything();
    auto work = Codeplug::Create();
    auto back = Codeplug::Create();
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

    encode();
    decode();
    if (!encoded || !decoded || back->RX_Contacts.size() != full->RX_Contacts.size()) {
        std::printf("the write or the read of the full set failed\n");
        return 1;
    }
    const size_t imageBytes = image.AllocatedPages() * CommImage::PageSize;
    std::printf("whole codeplug: %d database records, %zu blocks marked, set of %.0f MB, image of %.0f MB\n",
                full->RX_Contacts.size(), marks.Count(), static_cast<double>(full->MemoryBytes()) / 1e6,
                static_cast<double>(imageBytes) / 1e6);
    char* from = KeptBuffer(imageBytes, 0);
    char* to = KeptBuffer(imageBytes, 1);
    const auto copy = [&] {
        std::memcpy(to, from, imageBytes);
        benchmark::DoNotOptimize(to);
    };

    const auto [encodeMs, base1] = MedianPair(5, encode, copy);
    PrintRatio("SetAllCommData, every table full", encodeMs, "memcpy of the image bytes", base1);
    const auto [decodeMs, base2] = MedianPair(5, decode, copy);
    PrintRatio("GetAllFromCommData, every table full", decodeMs, "memcpy of the image bytes", base2);
    return encoded && decoded ? 0 : 1;
}
