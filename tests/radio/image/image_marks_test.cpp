// Which 16-byte blocks a write sends: the full encoder over a filled codeplug, as an ordinary write
// and as factory exports of a few item choices. Each set is pinned by its size and a hash of its
// block numbers, so that a block gained or lost anywhere shows.
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "codec_fixture.h"
#include "full_codeplug.h"

#include <vector>

namespace {

struct MarkCase {
    const char* name;
    bool factory;
    std::vector<int> items;   // the factory items chosen
    size_t blocks;
    uint64_t hash;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

uint64_t HashOf(const std::vector<uint32_t>& blocks) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t b : blocks)
        for (int k = 0; k < 4; ++k) h = (h ^ ((b >> (8 * k)) & 0xFF)) * 1099511628211ull;
    return h;
}

class ImageMarksTest : public WholeCodecTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ImageMarksTest, WriteSendsExactlyTheBlocksOfItsTables) {
    const MarkCase& c = GetParam();
    cp = FullCodeplug();
    if (c.factory) {
        ctx.UseSpeedMap = false;
        ctx.FactoryExport = true;
        for (int item : c.items) ctx.FactoryItems[static_cast<size_t>(item)] = 1;
    }
    SetAllCommData(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    const std::vector<uint32_t> blocks = marks.Blocks();
    EXPECT_EQ(blocks.size(), c.blocks);
    EXPECT_EQ(HashOf(blocks), c.hash) << std::hex << HashOf(blocks);
}

INSTANTIATE_TEST_SUITE_P(Writes, ImageMarksTest,
                         ::testing::Values(MarkCase{"Ordinary", false, {}, 2049730, 0x74f5492c9666aaebull},
                                           MarkCase{"FactoryNothing", true, {}, 1348, 0xce2be75bb307d300ull},
                                           MarkCase{
                                               "FactoryZonesAndContacts", true, {2, 5}, 2020692, 0x9c43041a4d8bab05ull},
                                           MarkCase{"FactoryAllButContacts",
                                                    true,
                                                    {0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                                                    30386,
                                                    0x25a00be41e6f5bbeull}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
