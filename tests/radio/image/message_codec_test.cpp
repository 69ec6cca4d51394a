/*
 * Tests the codecs for the call book, the prefab messages and the FM channels, using the CodecTest
 * fixture. The fixture encodes cp through ctx into image, and its Put, At and Marked helpers
 * write, read and check the marks of raw image bytes. Call-book entries are packed to the front of
 * cp before they are written, and prefab messages are stored as a chain read back in link order.
 * Decoding into a fresh codeplug checks what comes back, and hand-written bytes check how erased
 * or broken tables are read.
 */
#include "codec_fixture.h"

namespace {

using MessageCodecTest = CodecTest;

// Builds an entry marked valid with the given call id, number and name.
CB Entry(const char* callId, int16_t num, const char* name) {
    CB c;
    c.Valid = 1;
    c.CallID = callId;
    c.Num = num;
    c.CBName = name;
    return c;
}

TEST_F(MessageCodecTest, CallBookIsPackedToTheFrontAndWrittenByDigits) {
    cp.CBs[0] = Entry("777", 3, "Zero");
    cp.CBs[3] = Entry("12345", 5, "Three");
    cp.CBs[7] = Entry("4", 1, "Seven");
    SetCommDataByCB(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The encoder packs cp itself: entries 3 and 7 move to slots 1 and 2, and slot 3 is freed.
    EXPECT_EQ(cp.CBs[1].CBName.Text(), QStringLiteral("Three"));
    EXPECT_EQ(cp.CBs[2].CBName.Text(), QStringLiteral("Seven"));
    EXPECT_EQ(cp.CBs[3].Valid, 0);
    // The index list names slots 0, 1 and 2, and 0xFF ends it.
    EXPECT_EQ(At(0x02900000, 4), (Bytes{0x00, 0x01, 0x02, 0xFF}));
    EXPECT_EQ(At(0x02900100, 4), (Bytes{0x00, 0x00, 0x00, 0xFF}));
    // Records are 24 bytes long, so slot 1 starts at +24. Its call id "12345" is packed two digits
    // per byte as 12 34 50, and Num 5 is the eighth byte.
    EXPECT_EQ(At(0x02940000 + 24, 8), (Bytes{0x12, 0x34, 0x50, 0x00, 0x00, 0x00, 0x00, 0x05}));
    // 0x02940030 is slot 2's record, at 2 × 24 = 48 bytes in.
    EXPECT_TRUE(Marked(0x02940030) && Marked(0x02900000) && Marked(0x02900170));

    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetCBFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(fresh->CBs[1].CallID.Text(), QStringLiteral("12345"));
    EXPECT_EQ(fresh->CBs[1].Num, 5);
    EXPECT_EQ(fresh->CBs[0].CallID.Text(), QStringLiteral("777"));
    EXPECT_EQ(fresh->CBs[2].CBName.Text(), QStringLiteral("Seven"));
    EXPECT_EQ(fresh->CBs[3].Valid, 0);
}

TEST_F(MessageCodecTest, CallBookNumberTheRadioCannotHoldIsSaidAndTheEntryStillGoes) {
    cp.CBs[0] = Entry("", 0, "Empty");
    cp.CBs[1] = Entry("12A", 3, "Letters");
    SetCommDataByCB(ctx);
    // A call id that is empty or not all digits gives one message per entry, but the encoder still
    // succeeds and writes the entry.
    EXPECT_TRUE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("SetCommDataByCBError_CallID"),
                                             QStringLiteral("SetCommDataByCBError_CallID")}));
    EXPECT_EQ(At(0x02900100, 2), (Bytes{0x00, 0x00}));
    // The unusable call ids leave zero digit bytes.
    EXPECT_EQ(At(0x02940000, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MessageCodecTest, CallBookEntriesOverErasedMemoryReadAsFree) {
    Put(0x02900000, {0x00, 0x90});   // entry 1 names slot 0x90, past the table
    Put(0x02900100, {0x00, 0x00, 0xFF});
    Put(0x02940000, Bytes(24, 0xFF));   // entry 0's record is erased
    GetCBFromCommData(ctx);
    // An index naming a slot past the table and an erased record both read as free entries, and
    // neither fails the read.
    EXPECT_TRUE(ctx.CommDecodeOK);
    EXPECT_EQ(cp.CBs[0].Valid, 0);
    EXPECT_EQ(cp.CBs[1].Valid, 0);
}

TEST_F(MessageCodecTest, PrefabMessagesFormAChainThatReadsBackInOrder) {
    cp.PreSMSs[2].Valid = 1;
    cp.PreSMSs[2].Code = 12345678;
    cp.PreSMSs[2].Attr = 1;
    cp.PreSMSs[2].Context = "On my way";
    cp.PreSMSs[5].Valid = 1;
    cp.PreSMSs[5].Context = "Back soon";
    SetCommDataByPreSMS(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The first message of the chain is message 2.
    EXPECT_EQ(At(0x01640880, 1), Bytes{0x02});
    // In message 2's 16-byte record, byte 2 holds the next message (5) and byte 3 its own index.
    // The code 12345678 is stored as the packed digits 12 34 56 78 in bytes 12 to 15.
    EXPECT_EQ(At(0x01640000 + 32, 16),
              (Bytes{0x00, 0x00, 0x05, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}));
    // Message 5's next byte is 0xFF, which ends the chain.
    EXPECT_EQ(At(0x01640000 + 80, 4), (Bytes{0x00, 0x00, 0xFF, 0x05}));
    // Flag bytes are 0 for the messages in use (2 and 5) and 0xFF for the free ones.
    EXPECT_EQ(At(0x01640800, 6), (Bytes{0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00}));
    // Each message text has its own 0x100-byte slot, indexed by message number.
    EXPECT_EQ(At(0x02140000 + 5 * 0x100, 4), (Bytes{'B', 'a', 'c', 'k'}));
    EXPECT_TRUE(Marked(0x02140200) && Marked(0x021402C0) && Marked(0x01640050) && Marked(0x01640880));

    auto fresh = Codeplug::Create();
    fresh->PreSMSs[9].Valid = 1;
    CodecContext read{image, *fresh, messages, nullptr};
    GetPreSMSFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    // Read back in chain order from slot 0. The stale valid entry 9 of the fresh codeplug is
    // cleared.
    EXPECT_EQ(fresh->PreSMSs[0].Valid, 1);
    EXPECT_EQ(fresh->PreSMSs[0].Context.Text(), QStringLiteral("On my way"));
    EXPECT_EQ(fresh->PreSMSs[0].Code, 12345678);
    EXPECT_EQ(fresh->PreSMSs[1].Context.Text(), QStringLiteral("Back soon"));
    EXPECT_EQ(fresh->PreSMSs[2].Valid, 0);
    EXPECT_EQ(fresh->PreSMSs[9].Valid, 0);
}

TEST_F(MessageCodecTest, PrefabMessageChainsThatGoNowhere) {
    // No first message: nothing reads back, whatever the flags say.
    Put(0x01640800, {0x00});
    // A first index of 0xFF means no chain.
    Put(0x01640880, {0xFF});
    GetPreSMSFromCommData(ctx);
    EXPECT_EQ(cp.PreSMSs[0].Valid, 0);

    // A chain that loops stops after a hundred steps; an erased code reads as none.
    Put(0x01640880, {0x00});
    // Message 0 names itself as next, so following the links never ends. Reading stops after 100
    // steps, which leaves slots 0 to 99 filled.
    Put(0x01640000, {0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    GetPreSMSFromCommData(ctx);
    EXPECT_TRUE(ctx.CommDecodeOK);
    EXPECT_EQ(cp.PreSMSs[99].Valid, 1);
    EXPECT_EQ(cp.PreSMSs[0].Code, 0);
}

TEST_F(MessageCodecTest, FmChannelsAndTheFmVfo) {
    cp.FMDadas[0].Valid = 1;
    cp.FMDadas[0].RxFre = 98.5;
    cp.FMDadas[0].Scan = 1;
    cp.FMDadas[9].Valid = 0;
    cp.FMDadas[9].Scan = 1;   // free: no scan bit
    cp.FMDadas[Codeplug::FmVfo].Valid = 1;
    cp.FMDadas[Codeplug::FmVfo].RxFre = 101.7;
    SetCommDataByFM(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // 98.5 is stored as digits 00 98 50 00.
    EXPECT_EQ(At(0x02480000, 4), (Bytes{0x00, 0x98, 0x50, 0x00}));
    // The VFO's 101.7 is stored as 01 01 70.
    EXPECT_EQ(At(0x02480200, 3), (Bytes{0x01, 0x01, 0x70}));
    EXPECT_EQ(At(0x02480210, 2), (Bytes{0x01, 0x00}));
    EXPECT_EQ(At(0x02480220, 2), (Bytes{0x01, 0x00}));

    Put(0x02480210, {0x03});   // channel 1 claims a place whose bytes are no digits
    // Channel 1's place points at erased bytes. The read treats that channel as free and still
    // succeeds.
    Put(0x02480004, {0xFF, 0xFF, 0xFF});
    auto fresh = Codeplug::Create();
    CodecContext read{image, *fresh, messages, nullptr};
    GetFMFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_DOUBLE_EQ(fresh->FMDadas[0].RxFre, 98.5);
    EXPECT_EQ(fresh->FMDadas[0].Scan, 1);
    EXPECT_EQ(fresh->FMDadas[1].Valid, 0);
    EXPECT_EQ(fresh->FMDadas[Codeplug::FmVfo].Valid, 1);
    EXPECT_DOUBLE_EQ(fresh->FMDadas[Codeplug::FmVfo].RxFre, 101.7);
}

}   // namespace
