/*
 * Checks the list side of the link at two levels: the exact bytes each list frame builder makes
 * and which replies each checker accepts, then a ListReader driven through its whole order of
 * calls with a small ListCommands of its own. That order is the count, then every index entry,
 * then every chunk of every record. The reader writes the count and the index straight into the
 * variables handed to its constructor, so the tests look at those variables rather than at the
 * reader. The last test covers an empty list and a count above the maximum.
 */
#include "radio/link/tool_list.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

namespace {

// Builds expected frames from hex text, so each byte is compared in order.
QByteArray FromHex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(ToolListFrames, Bytes) {
    // The four bytes after the command form one big-endian word whose top bit marks list 2: list 1
    // gives 00000000 and list 2 gives 80000000, and the frame ends in 06.
    EXPECT_EQ(ListCountFrame(1), FromHex("580000000006"));
    EXPECT_EQ(ListCountFrame(2), FromHex("588000000006"));
    // Index 258 is 0x102, so list 1 gives the word 00000102; list 2 with index 7 gives 80000007.
    EXPECT_EQ(ListIndexFrame(1, 258), FromHex("560000010206"));
    EXPECT_EQ(ListIndexFrame(2, 7), FromHex("568000000706"));
    // Data frames carry two words, the record and then the offset, with the list bit only on the
    // record: 300 is 0x12c and 224 is 0xe0, and one more byte follows.
    EXPECT_EQ(ListDataFrame(1, 300, 224), FromHex("4d0000012c000000e020"));
    EXPECT_EQ(ListDataFrame(2, 5, 32), FromHex("4d8000000500000020"
                                               "20"));
}

TEST(ToolListFrames, ReplyChecks) {
    int32_t count = -1;
    // The word 00000102 in the reply decodes to 258, because its list bit matches the list asked
    // for.
    EXPECT_TRUE(CheckListCountReply(FromHex("580000010206"), 0, 1, count));
    EXPECT_EQ(count, 258);
    EXPECT_FALSE(CheckListCountReply(FromHex("588000010206"), 0, 1, count)) << "a list-2 count is no list-1 count";
    EXPECT_TRUE(CheckListCountReply(FromHex("588000000306"), 0, 2, count));
    EXPECT_EQ(count, 3);
    // Five bytes lack the closing 06, so the reply is refused.
    EXPECT_FALSE(CheckListCountReply(FromHex("5800000102"), 0, 1, count)) << "short";
    // With an echo the reply counts only behind it.
    EXPECT_FALSE(CheckListCountReply(FromHex("580000000006"), 6, 1, count));
    // The buffer is twelve bytes: the first six are the echoed request and are skipped, so the
    // count 2 comes from the second frame.
    EXPECT_TRUE(CheckListCountReply(FromHex("580000000006"
                                            "580000000206"),
                                    6, 1, count));
    EXPECT_EQ(count, 2);

    // An index reply for list 1, entry 1: the command, the word 00000001, 32 bytes of entry data
    // and the closing byte.
    const QByteArray index = FromHex("5600000001") + QByteArray(32, 'd') + FromHex("06");
    EXPECT_TRUE(CheckListIndexReply(index, 0, 1, 1));
    EXPECT_FALSE(CheckListIndexReply(index, 0, 1, 0)) << "another entry than the one asked";
    EXPECT_FALSE(CheckListIndexReply(index, 0, 2, 1));

    // A data reply for list 2, record 5, offset 32, followed by 32 data bytes and two more bytes;
    // list, record and offset must all match what was asked.
    const QByteArray data = FromHex("4d800000050000002020") + QByteArray(32, 'd') + FromHex("0006");
    EXPECT_TRUE(CheckListDataReply(data, 0, 2, 5, 32));
    EXPECT_FALSE(CheckListDataReply(data, 0, 1, 5, 32)) << "a list-2 reply is no list-1 reply";
    EXPECT_FALSE(CheckListDataReply(data, 0, 2, 4, 32)) << "another record";
    EXPECT_FALSE(CheckListDataReply(data, 0, 2, 5, 64)) << "another offset";

    EXPECT_TRUE(CheckKAprsReply(FromHex("4b5a06"), KAprsFrame(), 0));
    // The frame sent is passed in with an echo length of 5, and the leading bytes must equal that
    // frame, so other leading bytes of the same length fail.
    EXPECT_TRUE(CheckKAprsReply(KAprsFrame() + FromHex("4b5a06"), KAprsFrame(), 5)) << "the echo is the frame sent";
    EXPECT_FALSE(CheckKAprsReply(QByteArray("PROGR") + FromHex("4b5a06"), KAprsFrame(), 5));
    // The reply must be exactly the one expected byte; a second byte makes it fail.
    EXPECT_TRUE(CheckSingleByteReply(FromHex("0b"), 0, 0x0B));
    EXPECT_FALSE(CheckSingleByteReply(FromHex("0b0b"), 0, 0x0B));
}

// A list with commands and sizes of its own, as the recordings tool brings them: "N" count,
// "E" entry, "D" record offset; 16-byte chunks of 48-byte records, at most 3 entries.
ListCommands SmallList() {
    // Each check takes the echo length and reads from that point, so the same commands work with
    // or without an echoed request.
    ListCommands c;
    c.CountFrame = [] { return QByteArray("n"); };
    c.IndexFrame = [](int32_t e) { return QByteArray("e") + char(e); };
    c.DataFrame = [](int32_t r, int32_t o) { return QByteArray("d") + char(r) + char(o); };
    c.CountOK = [](const QByteArray& b, int echo, int32_t& n) {
        if (b.mid(echo, 1) != "N") return false;
        // The count is the byte after the letter, read unsigned so values up to 255 stay positive.
        n = uint8_t(b[echo + 1]);
        return true;
    };
    c.IndexOK = [](const QByteArray& b, int echo, int32_t e) { return b.mid(echo, 2) == QByteArray("E") + char(e); };
    c.DataOK = [](const QByteArray& b, int echo, int32_t r, int32_t o) {
        return b.mid(echo, 3) == QByteArray("D") + char(r) + char(o);
    };
    // The reply lengths follow the layout: an index reply is 2 header bytes plus 32 data bytes
    // (34, data at 2), and a chunk reply is 3 header bytes plus 16 data bytes (19, chunk at 3).
    c.CountReplyLen = 2;
    c.IndexReplyLen = 34;
    c.DataReplyLen = 19;
    c.IndexDataAt = 2;
    c.ChunkAt = 3;
    c.Chunk = 16;
    // A 48-byte record takes three 16-byte chunks, at offsets 0, 16 and 32.
    c.RecordBytes = 48;
    // A claimed count above 3 is turned down as too many.
    c.MaxCount = 3;
    return c;
}

TEST(ListReader, CountThenEveryIndexEntryThenEveryChunkOfEveryRecord) {
    int32_t count = 0;
    std::vector<ListIndexEntry> index;
    ListReader r(SmallList(), count, index);
    ListRequest req = r.CountRequest();
    EXPECT_EQ(req.Frame, "n");
    EXPECT_EQ(req.ReplyLen, 2);
    int32_t claimed = -1;
    // A reply with the wrong letter is not taken.
    EXPECT_EQ(r.TakeCount(QByteArray("X") + '\x02', 0, claimed), ListReader::Taken::No);
    // The buffer begins with the one-byte echo of the request, so an echo length of 1 skips it;
    // the count 2 then sizes index to two entries numbered 0 and 1.
    ASSERT_EQ(r.TakeCount(QByteArray("n") + QByteArray("N") + '\x02', 1, claimed), ListReader::Taken::Yes)
        << "behind the echo";
    EXPECT_EQ(count, 2);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[1].Index, 1);

    QList<QByteArray> asked;
    // NextIndex is told whether this is the first call and fills req with the next request; it
    // returns false once every entry has been asked for.
    for (bool first = true; r.NextIndex(first, req); first = false) {
        asked << req.Frame;
        const int e = req.Frame[1];
        EXPECT_FALSE(r.TakeIndex(QByteArray("E") + char(e + 1) + QByteArray(32, 'x'), 0)) << "another entry";
        // The wrong entry number is refused before the right one is taken, and the right one's 32
        // data bytes land in that entry's Data.
        EXPECT_TRUE(r.TakeIndex(QByteArray("E") + char(e) + QByteArray(32, char('a' + e)), 0));
    }
    EXPECT_EQ(asked, (QList<QByteArray>{QByteArray("e") + '\0', QByteArray("e") + '\1'}));
    EXPECT_EQ(index[0].Data[31], 'a');
    EXPECT_EQ(index[1].Data[0], 'b');

    asked.clear();
    QByteArray chunk;
    // Record() and Offset() name the chunk now expected, so a reply that names the next offset is
    // refused.
    for (bool first = true; r.NextChunk(first, req); first = false) {
        asked << req.Frame.toHex();
        EXPECT_EQ(req.ReplyLen, 19);
        EXPECT_FALSE(
            r.TakeChunk(QByteArray("D") + char(r.Record()) + char(r.Offset() + 16) + QByteArray(16, 'z'), 0, chunk));
        ASSERT_TRUE(r.TakeChunk(QByteArray("D") + char(r.Record()) + char(r.Offset()) + QByteArray(16, 'c'), 0, chunk));
        EXPECT_EQ(chunk, QByteArray(16, 'c'));
    }
    // Two records times three chunks, record by record: 0x64 is the letter d, followed by the
    // record byte and the offsets 0x00, 0x10 and 0x20.
    EXPECT_EQ(asked, (QList<QByteArray>{"640000", "640010", "640020", "640100", "640110", "640120"}));
}

TEST(ListReader, EmptyAndOversizedListsAskNothingMore) {
    int32_t count = 7;
    std::vector<ListIndexEntry> index(5);
    ListReader r(SmallList(), count, index);
    int32_t claimed = 0;
    // Four is more than MaxCount 3: the claimed count is handed back, but neither the count nor
    // the index is stored.
    EXPECT_EQ(r.TakeCount(QByteArray("N") + '\x04', 0, claimed), ListReader::Taken::TooMany);
    EXPECT_EQ(claimed, 4);
    EXPECT_EQ(count, 7) << "nothing stored";
    // A count of zero is taken, and after it neither index entries nor chunks are asked for.
    ASSERT_EQ(r.TakeCount(QByteArray("N") + '\x00', 0, claimed), ListReader::Taken::Yes);
    EXPECT_EQ(count, 0);
    ListRequest req;
    EXPECT_FALSE(r.NextIndex(true, req));
    EXPECT_FALSE(r.NextChunk(true, req));
}

}   // namespace
