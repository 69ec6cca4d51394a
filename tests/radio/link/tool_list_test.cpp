#include "radio/link/tool_list.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(ToolListFrames, Bytes) {
    EXPECT_EQ(ListCountFrame(1), Hex("580000000006"));
    EXPECT_EQ(ListCountFrame(2), Hex("588000000006"));
    EXPECT_EQ(ListIndexFrame(1, 258), Hex("560000010206"));
    EXPECT_EQ(ListIndexFrame(2, 7), Hex("568000000706"));
    EXPECT_EQ(ListDataFrame(1, 300, 224), Hex("4d0000012c000000e020"));
    EXPECT_EQ(ListDataFrame(2, 5, 32), Hex("4d8000000500000020" "20"));
}

TEST(ToolListFrames, ReplyChecks) {
    int32_t count = -1;
    EXPECT_TRUE(CheckListCountReply(Hex("580000010206"), 0, 1, count));
    EXPECT_EQ(count, 258);
    EXPECT_FALSE(CheckListCountReply(Hex("588000010206"), 0, 1, count)) << "a list-2 count is no list-1 count";
    EXPECT_TRUE(CheckListCountReply(Hex("588000000306"), 0, 2, count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(CheckListCountReply(Hex("5800000102"), 0, 1, count)) << "short";
    // With an echo the reply counts only behind it.
    EXPECT_FALSE(CheckListCountReply(Hex("580000000006"), 6, 1, count));
    EXPECT_TRUE(CheckListCountReply(Hex("580000000006" "580000000206"), 6, 1, count));
    EXPECT_EQ(count, 2);

    const QByteArray index = Hex("5600000001") + QByteArray(32, 'd') + Hex("06");
    EXPECT_TRUE(CheckListIndexReply(index, 0, 1, 1));
    EXPECT_FALSE(CheckListIndexReply(index, 0, 1, 0)) << "another entry than the one asked";
    EXPECT_FALSE(CheckListIndexReply(index, 0, 2, 1));

    const QByteArray data = Hex("4d800000050000002020") + QByteArray(32, 'd') + Hex("0006");
    EXPECT_TRUE(CheckListDataReply(data, 0, 2, 5, 32));
    EXPECT_FALSE(CheckListDataReply(data, 0, 1, 5, 32)) << "a list-2 reply is no list-1 reply";
    EXPECT_FALSE(CheckListDataReply(data, 0, 2, 4, 32)) << "another record";
    EXPECT_FALSE(CheckListDataReply(data, 0, 2, 5, 64)) << "another offset";

    EXPECT_TRUE(CheckKAprsReply(Hex("4b5a06"), KAprsFrame(), 0));
    EXPECT_TRUE(CheckKAprsReply(KAprsFrame() + Hex("4b5a06"), KAprsFrame(), 5)) << "the echo is the frame sent";
    EXPECT_FALSE(CheckKAprsReply(QByteArray("PROGR") + Hex("4b5a06"), KAprsFrame(), 5));
    EXPECT_TRUE(CheckSingleByteReply(Hex("0b"), 0, 0x0B));
    EXPECT_FALSE(CheckSingleByteReply(Hex("0b0b"), 0, 0x0B));
}

}  // namespace
