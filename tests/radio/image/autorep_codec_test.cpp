/*
 * Checks the codec that writes the auto-repeater offset table into the comm image and reads it
 * back, and the zone fix-up run before zones are written. Offsets are stored as four-byte
 * little-endian counts of 10 Hz. Encoding marks the 16-byte blocks it touches and fails without
 * marking on a value the field cannot hold. Decoding ignores the top bit and reads values above
 * 260 MHz as none. The fix-up moves channels A and B onto members in use and takes a zone with no
 * such member out of use.
 */
#include "radio/image/autorep_layout.h"

#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace autorep_codec_test {

using Bytes = std::vector<uint8_t>;

struct AutoRepCodecTest : ::testing::Test {
    CommImage image;
    std::unique_ptr<Codeplug> tables = Codeplug::Create();
    FakeMessages messages;
    BlockSet marks;
    // Only this context is given the block set; a decode context can be built without one.
    CodecContext ctx{image, *tables, messages, &marks};
};

TEST_F(AutoRepCodecTest, OffsetsAreTenHertzUnitsAndImplausibleValuesReadAsNone) {
    // 0.6 MHz is 60000 units of 10 Hz, or 0xEA60. 300 MHz is 30000000 units, above 260 MHz, so it
    // is written as is yet read back as 0.
    const struct {
        double written;
        Bytes stored;
        double read;
    } cases[] = {
        {0.6, {0x60, 0xEA, 0x00, 0x00}, 0.6}, {0, {0, 0, 0, 0}, 0},
        {5.0, {0x20, 0xA1, 0x07, 0x00}, 5.0}, {0.000005, {0, 0, 0, 0}, 0},   // half a unit rounds to even: 0
        {300, {0x80, 0xC3, 0xC9, 0x01}, 0},                                  // above 260 MHz
    };
    for (size_t i = 0; i < std::size(cases); ++i) tables->AutoRepFreqs[i] = cases[i].written;
    SetCommDataByAutoRepFreqs(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Entry 249 is written later, so the table holds at least 250 four-byte entries; byte 999 is
    // the last of those 1000, and its 16-byte block must be marked.
    EXPECT_TRUE(marks.IsMarked((0x024C2000 + 999) / 16));
    const uint8_t erased[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Entries 249 and 248 are overwritten after encoding to test only the read rules: all-ones
    // bytes, with the top bit ignored, are still above 260 MHz and read as 0.
    image.Write(0x024C2000 + 4 * 249, erased, 4);
    const uint8_t topBit[] = {0x60, 0xEA, 0x00, 0x80};   // 0.6 MHz with the ignored top bit
    image.Write(0x024C2000 + 4 * 248, topBit, 4);

    auto back = Codeplug::Create();
    CodecContext read{image, *back, messages};
    GetAutoRepFreqsFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Bytes stored(4);
        image.Read(0x024C2000 + 4 * static_cast<uint32_t>(i), stored.data(), 4);
        EXPECT_EQ(stored, cases[i].stored) << i;
        EXPECT_DOUBLE_EQ(back->AutoRepFreqs[i], cases[i].read) << i;
    }
    EXPECT_EQ(back->AutoRepFreqs[249], 0.0);
    EXPECT_DOUBLE_EQ(back->AutoRepFreqs[248], 0.6);
}

TEST_F(AutoRepCodecTest, OffsetsTheFieldCannotHoldFailWithoutMarking) {
    // The message names the entry and the value it held.
    const struct {
        double bad;
        const char* text;
    } cases[] = {{-0.1, "-0.1"}, {21474.83648, "21474.83648"}};
    for (const auto& c : cases) {
        const double bad = c.bad;
        ctx.CommEncodeOK = true;
        messages.clear();
        marks.Clear();
        tables->AutoRepFreqs[3] = bad;
        SetCommDataByAutoRepFreqs(ctx);
        EXPECT_FALSE(ctx.CommEncodeOK) << bad;
        // Entry index 3 is named offset 4, counting from one.
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("SetCommDataByAutoRepFreqsError\r\nAuto-repeater offset 4 = ") +
                              QLatin1String(c.text)});
        EXPECT_EQ(marks.Count(), 0u);
    }
}

// ---- Zone fix-up before the zones are written ----------------------------------------------------------

struct ZoneFixUpTest : AutoRepCodecTest {
    ZoneFixUpTest() {
        // Only channels 0, 1, 2 and 10 are in use; every other index counts as not in use.
        for (int ch : {0, 1, 2, 10}) tables->ChannelDadas[static_cast<size_t>(ch)].Valid = 1;
    }
    Zone& MakeZone(int z, int16_t valid, int16_t a, int16_t b, std::initializer_list<int16_t> members) {
        Zone& zone = tables->Zones[static_cast<size_t>(z)];
        zone.Valid = valid;
        zone.CurWorkCH = a;
        zone.CurWorkCH_Sub = b;
        zone.CH_Count = static_cast<int16_t>(members.size());
        std::copy(members.begin(), members.end(), zone.CH_Index.begin());
        return zone;
    }
};

TEST_F(ZoneFixUpTest, UsedZonesPointAtUsedChannelsAndUnusedZonesStayUnused) {
    // A replacement for A or B is the first member in use: {5, 2, 1} gives 2 for A, {5, 6, 10}
    // gives 10 for both, and an index past the table becomes 0.
    const struct {
        const char* what;
        int16_t valid, a, b;
        std::initializer_list<int16_t> members;
        int16_t validAfter, aAfter, bAfter;
    } cases[] = {
        {"sound", 1, 0, 1, {0, 1}, 1, 0, 1},
        {"channel A not in use", 1, 5, 1, {5, 2, 1}, 1, 2, 1},
        {"both not in use", 1, 5, 6, {5, 6, 10}, 1, 10, 10},
        {"channel index beyond the table", 1, 0, 9999, {0}, 1, 0, 0},
        {"no member in use", 1, 5, 6, {5, 6}, 0, 5, 6},
        {"not in use though its channels are", 0, 0, 1, {0, 1}, 0, 0, 1},
    };
    for (size_t z = 0; z < std::size(cases); ++z)
        MakeZone(static_cast<int>(z), cases[z].valid, cases[z].a, cases[z].b, cases[z].members);
    CheckZoneChannelValid(ctx);
    for (size_t z = 0; z < std::size(cases); ++z) {
        SCOPED_TRACE(cases[z].what);
        const Zone& zone = tables->Zones[z];
        EXPECT_EQ(zone.Valid, cases[z].validAfter);
        EXPECT_EQ(zone.CurWorkCH, cases[z].aAfter);
        EXPECT_EQ(zone.CurWorkCH_Sub, cases[z].bAfter);
    }
}

TEST_F(ZoneFixUpTest, CurrentZonesMoveToTheHighestZoneInUse) {
    for (int z : {0, 3, 7}) MakeZone(z, 1, 0, 1, {0, 1});
    Option& option = tables->SettingsData.Option;
    // Zone 5 is not in use, so Work_Zone1 moves to 7, the highest of 0, 3 and 7; zone 3 is in use,
    // so Work_Zone2 keeps it.
    option.Work_Zone1 = 5;
    option.Work_Zone2 = 3;
    CheckZoneChannelValid(ctx);
    EXPECT_EQ(option.Work_Zone1, 7);
    EXPECT_EQ(option.Work_Zone2, 3);

    // Without any zone in use both keep their values.
    for (Zone& z : tables->Zones) z.Valid = 0;
    option.Work_Zone1 = 5;
    CheckZoneChannelValid(ctx);
    EXPECT_EQ(option.Work_Zone1, 5);
}

}   // namespace autorep_codec_test
