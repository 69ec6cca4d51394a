// The factory memory dump: the tables ticked mark their blocks, the channel texts, the whole
// file's line count (on the stream, without a file) and a write that fails without leaving a file.
#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/value_texts.h"
#include "platform/code_page.h"
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"
#include "tools/maintenance/dump/factory_dump.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the lines written and the "1" lines of the block map, and keeps the file's start.
class LineCounter : public QIODevice {
public:
    explicit LineCounter(int64_t mapFirstLine) : mapFirst_(mapFirstLine) { open(QIODevice::WriteOnly); }
    int64_t lines = 0;
    int64_t mapOnes = 0;
    QByteArray head;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        if (head.size() < 65536) head.append(data, qsizetype(std::min<qint64>(n, 65536 - head.size())));
        const int64_t mapEnd = mapFirst_ + kEpmMapLines;
        int64_t l = lines;
        int64_t ones = 0;
        for (qint64 i = 0; i < n; ++i) {
            const char c = data[i];
            if (c == '\n')
                ++l;
            else if (c == '1' && l >= mapFirst_ && l < mapEnd)
                ++ones;
        }
        lines = l;
        mapOnes += ones;
        return n;
    }

private:
    int64_t mapFirst_;
};

class FactoryDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostStateGuard::SetHost("409", 10);
        Init_CTCSS_Table();
        for (int i : {0, 2, 9}) {
            ChannelData& c = cp.ChannelDadas[size_t(i)];
            c.ID = int16_t(i + 1);
            c.Valid = 1;
            c.RX_Fre = 438.5 + i;
            c.Offset_Fre = 5;
            c.Dup = 1;
        }
    }
    FactoryDump Build(const std::vector<int>& ticked) {
        FactoryDump dump;
        dump.Items.fill(0);
        for (int i : ticked) dump.Items[size_t(i)] = 1;
        EXPECT_TRUE(BuildFactoryDump(cp, image, dump, messages));
        return dump;
    }

    TempAppFolder app;
    HostStateGuard guard;
    std::unique_ptr<Codeplug> tables = Codeplug::Create();
    Codeplug& cp = *tables;
    CommImage image;
    FakeMessages messages;
};

TEST_F(FactoryDumpTest, OnlyTheTickedTablesMarkTheirBlocks) {
    const FactoryDump none = Build({});
    const FactoryDump channels = Build({0});
    EXPECT_EQ(none.TestLineCount, 0);
    EXPECT_TRUE(none.TestLines.isEmpty());
    EXPECT_GT(none.Map2.Count(), 0u);   // the tables without a choice always mark
    EXPECT_EQ(channels.TestLineCount, 3);
    EXPECT_EQ(channels.TestLines.size(), 30);
    // The channel records and the presence bitmap come in with item 0.
    EXPECT_TRUE(channels.Map2.IsMarked(0x024C1500 / 16));
    EXPECT_FALSE(none.Map2.IsMarked(0x024C1500 / 16));
    EXPECT_GT(channels.Map2.Count(), none.Map2.Count());

    // Items 11 and 14 are stored but read by nothing.
    std::vector<int> all;
    for (int i = 0; i < 18; ++i) all.push_back(i);
    std::vector<int> without = all;
    std::erase_if(without, [](int i) { return i == 11 || i == 14; });
    const FactoryDump a = Build(all);
    std::vector<uint8_t> imageA(0x40000);
    image.Read(0x00800000, imageA.data(), uint32_t(imageA.size()));
    const FactoryDump b = Build(without);
    std::vector<uint8_t> imageB(0x40000);
    image.Read(0x00800000, imageB.data(), uint32_t(imageB.size()));
    EXPECT_EQ(a.Map2.Blocks(), b.Map2.Blocks());
    EXPECT_EQ(a.TestLines, b.TestLines);
    EXPECT_EQ(imageA, imageB);
    // The auto-repeater offsets (item 18) are never marked.
    FactoryDump every = Build(all);
    every.Items[18] = 1;
    EXPECT_TRUE(BuildFactoryDump(cp, image, every, messages));
    EXPECT_EQ(every.Map2.Blocks(), a.Map2.Blocks());
}

TEST_F(FactoryDumpTest, ChannelTexts) {
    const FactoryDump dump = Build({0});
    ASSERT_EQ(dump.TestLines.size(), 30);
    const QStringList first = dump.TestLines.mid(0, 10);
    EXPECT_EQ(first[0], QStringLiteral("显示信道ID|1"));
    EXPECT_EQ(first[1], QStringLiteral("通信信道ID|0"));
    EXPECT_EQ(first[2], QStringLiteral("接收频率|438.50000"));
    EXPECT_EQ(first[3], QStringLiteral("发射频率|443.50000"));
    EXPECT_EQ(first[6], QStringLiteral("功率|") + GetLangText(10057));
    EXPECT_EQ(first[9], QStringLiteral("信道类型|") + GetLangText(10053));
    EXPECT_EQ(dump.TestLines[10], QStringLiteral("显示信道ID|3"));

    // Every record in use, the VFOs too: ten texts each, none refused.
    for (ChannelData& r : cp.ChannelDadas) r.Valid = 1;
    const FactoryDump full = Build({0});
    EXPECT_EQ(full.TestLineCount, Codeplug::ChannelCount);
    EXPECT_EQ(full.TestLines.size(), 10 * Codeplug::ChannelCount);
    EXPECT_TRUE(messages.texts().isEmpty());

    FactoryDump one;
    ChannelData c;
    c.ID = 7;
    GetChannelTestLine(one, c, 0, -1);
    EXPECT_EQ(one.TestLines[0], QStringLiteral("显示信道ID|7"));
    EXPECT_EQ(one.TestLines[1], QStringLiteral("通信信道ID|6"));
    EXPECT_EQ(one.TestLineCount, 1);
}

// The whole stream, as the file would get it: the head, ten lines a channel, one line a block and
// one a byte. The Chinese heads survive an English host's code page.
TEST_F(FactoryDumpTest, TheStreamHasALineForEveryBlockAndByte) {
    const FactoryDump dump = Build({0});
    const int64_t n = dump.TestLineCount;
    LineCounter out(1 + 10 * n);
    std::vector<int> percents;
    ASSERT_TRUE(WriteEpm(out, dump, image, [&](int p) { percents.push_back(p); }));
    EXPECT_EQ(out.lines, 1 + 10 * n + 10600448 + 169607168);
    EXPECT_EQ(out.mapOnes, int64_t(dump.Map2.Count()));
    const QString start = CodePage::Decode(out.head.left(4096), 936);
    EXPECT_TRUE(start.startsWith(QStringLiteral("3,10\r\n\"显示信道ID|1\"\r\n"))) << start.left(40).toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("\r\n\"接收频率|438.50000\"\r\n")));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);

    // No channel: the head says 0 and the block map follows at once.
    const FactoryDump empty = Build({});
    LineCounter out2(1);
    ASSERT_TRUE(WriteEpm(out2, empty, image));
    EXPECT_TRUE(out2.head.startsWith("0,10\r\n0\r\n"));
    EXPECT_EQ(out2.lines, 1 + 10600448 + 169607168);
}

// A write that fails (here: stopped half-way) leaves the old file as it was and nothing beside it.
TEST_F(FactoryDumpTest, AFailedWriteLeavesNoPartialFile) {
    const FactoryDump dump = Build({0});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dump.EPM"));
    WriteFile(path, QByteArray("old"));
    std::atomic_bool cancel = false;
    EXPECT_FALSE(WriteEpmFile(
        path, dump, image,
        [&](int p) {
            if (p >= 3) cancel = true;
        },
        &cancel));
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dump.EPM")});
    EXPECT_FALSE(WriteEpmFile(dir.filePath(QStringLiteral("no/such/dump.EPM")), dump, image));
    EXPECT_EQ(EpmFailureText(), QStringLiteral("错误！文件无法操作！"));
}

}   // namespace
