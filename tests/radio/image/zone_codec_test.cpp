/*
 * Tests how zones, their current channels, radio IDs and zone bars are encoded into the radio
 * image and read back. Each test fills the fixture codeplug, encodes it, inspects bytes and block
 * marks, then decodes into a fresh codeplug. Damaged or erased image data is placed with `Put`
 * between the encode and the read.
 */
#include "codec_fixture.h"

namespace {

using ZoneCodecTest = CodecTest;

// Appends each member in order, raising `CH_Count` as it goes, and marks the zone valid.
Zone MakeZone(std::initializer_list<int16_t> members, const char* name) {
    Zone z;
    z.Valid = 1;
    // Member positions come from `CH_Count` as it grows, so members land in the order given.
    for (int16_t m : members) z.CH_Index[static_cast<size_t>(z.CH_Count++)] = m;
    z.ZoneName = name;
    return z;
}

TEST_F(ZoneCodecTest, CurrentChannelsTravelAsPositionsInTheMemberList) {
    cp.Zones[4] = MakeZone({5, 9, 12}, "North");
    cp.Zones[4].CurWorkCH = 9;
    // A current channel that is not a member is stored as position 0, so it reads back as the
    // first member, 5.
    cp.Zones[4].CurWorkCH_Sub = 77;   // not a member
    cp.Zones[4].hide = 1;
    SetCommDataByZone(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // A zone's member list is a 512-byte record of 16-bit little-endian channels, and unused slots
    // are 0xFFFF.
    EXPECT_EQ(At(0x01000000 + 512 * 4, 8), (Bytes{0x05, 0x00, 0x09, 0x00, 0x0C, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(At(0x01000000 + 512 * 4 + 510, 2), (Bytes{0xFF, 0xFF}));
    // 9 is at position 1 in the member list, so position 1 is stored rather than the channel
    // number.
    EXPECT_EQ(At(0x02500100 + 8, 2), (Bytes{0x01, 0x00}));
    EXPECT_EQ(At(0x02500300 + 8, 2), (Bytes{0x00, 0x00}));
    // 0x10 is bit 4, the zone's index, in both the in-use and the hidden bitmaps.
    EXPECT_EQ(At(0x024C1300, 1), Bytes{0x10});
    EXPECT_EQ(At(0x024C1360, 1), Bytes{0x10});
    EXPECT_EQ(At(0x02540000 + 32 * 4, 6), (Bytes{'N', 'o', 'r', 't', 'h', 0}));
    EXPECT_TRUE(Marked(0x02540080) && Marked(0x010009F0) && Marked(0x024C1360) && Marked(0x025004F0));

    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetZoneFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const Zone& z = fresh->Zones[4];
    EXPECT_EQ(z.Valid, 1);
    EXPECT_EQ(z.hide, 1);
    EXPECT_EQ(z.CH_Count, 3);
    EXPECT_EQ(z.CH_Index[2], 12);
    EXPECT_EQ(z.CurWorkCH, 9);
    EXPECT_EQ(z.CurWorkCH_Sub, 5);
    EXPECT_EQ(z.ZoneName.Text(), QStringLiteral("North"));
}

TEST_F(ZoneCodecTest, AnEmptyZoneIsNotSentAndLosesItsMark) {
    cp.Zones[0].Valid = 1;
    // Encoding a zone with no members clears its `Valid`, leaves its bit unset and marks none of
    // its blocks.
    cp.Zones[0].CH_Count = 0;
    SetCommDataByZone(ctx);
    EXPECT_EQ(cp.Zones[0].Valid, 0);
    EXPECT_EQ(At(0x024C1300, 1), Bytes{0x00});
    EXPECT_FALSE(Marked(0x01000000));
}

TEST_F(ZoneCodecTest, ReadOfDamagedZones) {
    // Zone 0: in use but its member list starts erased. Zone 1: no name. Zone 2: its stored
    // positions lie past its members.
    cp.Zones[0] = MakeZone({1}, "Gone");
    cp.Zones[1] = MakeZone({3, 4}, "");
    cp.Zones[2] = MakeZone({7, 8}, "Far");
    SetCommDataByZone(ctx);
    // Erases the first member of zone 0 so the read drops the whole zone.
    Put(0x01000000, {0xFF, 0xFF});
    // Position 5 lies past zone 2's two members, and so does 0xFFFF below. The read sets both
    // current channels to the first member, 7.
    Put(0x02500100 + 4, {0x05, 0x00});
    Put(0x02500300 + 4, {0xFF, 0xFF});
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetZoneFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(fresh->Zones[0].Valid, 0);
    EXPECT_EQ(fresh->Zones[1].Valid, 1);
    // An empty name is replaced on read by "Zone" and the zone index.
    EXPECT_EQ(fresh->Zones[1].ZoneName.Text(), QStringLiteral("Zone 1"));
    EXPECT_EQ(fresh->Zones[2].CurWorkCH, 7);
    EXPECT_EQ(fresh->Zones[2].CurWorkCH_Sub, 7);
}

TEST_F(ZoneCodecTest, RadioIdsAndTheirErasedCodes) {
    cp.Persons[0].Valid = 1;
    cp.Persons[0].Code = 1234567;
    cp.Persons[0].CC = 2;
    cp.Persons[0].Name = "Base";
    cp.Persons[9].Valid = 1;
    cp.Persons[9].Code = 99;
    SetCommDataByPerson(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The code's decimal digits fill the nibbles: 1234567 becomes 01 23 45 67, followed by the
    // colour code 2.
    EXPECT_EQ(At(0x02580000, 5), (Bytes{0x01, 0x23, 0x45, 0x67, 0x02}));
    // Entry 0 sets bit 0 of the first byte, and entry 9 sets bit 1 of the second byte (9 = 8 + 1).
    EXPECT_EQ(At(0x024C1320, 2), (Bytes{0x01, 0x02}));
    EXPECT_TRUE(Marked(0x02580000) && Marked(0x02580120) && Marked(0x024C1320));
    // An erased code makes the read treat entry 9 as unused.
    Put(0x02580000 + 32 * 9, {0xFF, 0xFF, 0xFF, 0xFF});
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetPersonFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(fresh->Persons[0].Code, 1234567);
    EXPECT_EQ(fresh->Persons[0].Name.Text(), QStringLiteral("Base"));
    EXPECT_EQ(fresh->Persons[9].Valid, 0);
}

TEST_F(ZoneCodecTest, ZoneBarsAreAllWrittenAndMarkedWithoutTheGate) {
    cp.ZONE_BARS[31].Radius = 300;
    cp.ZONE_BARS[31].Zone = 4;
    // Even without the speed map every zone-bar record is written and marked, from 0x02504000
    // through the block at 0x025043F0.
    ctx.UseSpeedMap = false;   // a factory export that chose nothing
    SetCommDataByZoneBars(ctx);
    // Record 31 holds the zone in byte 1 and the radius 300 (0x012C) little-endian at offset 12.
    EXPECT_EQ(At(0x02504000 + 32 * 31, 16), (Bytes{0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_TRUE(Marked(0x02504000) && Marked(0x025043F0));
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetZoneBarsFromCommData(read);
    EXPECT_EQ(fresh->ZONE_BARS[31].Radius, 300);
    EXPECT_EQ(fresh->ZONE_BARS[31].Zone, 4);
}

}   // namespace
