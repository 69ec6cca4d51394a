#include "model/default_channel.h"

#include "app/bands.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model_env.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A channel in which every field holds a value of its own, so that a moved field shows.
ChannelData DistinctChannel() {
    ChannelData ch;
    int16_t n = 1;
    ChannelData::Fields(ch, [&n](const char*, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<F, double>) field = 100.0 + n++ / 8.0;
        else if constexpr (std::is_integral_v<F>) field = static_cast<F>(n++);
    });
    ch.Name = QString::fromUtf8("Kanal ü");
    ch.Call_ID_Index = -1;
    ch.RX_Fre = 433.125;
    return ch;
}

int64_t LittleEndian(const QByteArray& b, int offset, int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b[offset + i])) << (8 * i);
    if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);   // sign
    return static_cast<int64_t>(v);
}

double DoubleAt(const QByteArray& b, int offset) {
    const int64_t bits = LittleEndian(b, offset, 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QByteArray ReadDefaultFile() {
    QFile f(TestDefaultFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

class DefaultChannelFile : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveDefaultFile();
        SetBandCode(0);
    }
    void TearDown() override { RemoveDefaultFile(); }
};

TEST_F(DefaultChannelFile, ByteLayoutAtTheGivenOffsets) {
    DefaultChannel = DistinctChannel();
    ASSERT_TRUE(Save_Default_File());
    const QByteArray b = ReadDefaultFile();
    ASSERT_EQ(b.size(), DefaultFileSize);
    const ChannelData& ch = DefaultChannel;

    struct Case { const char* field; int offset, width; int64_t expected; };
    const Case cases[] = {
        {"ID", 0, 2, ch.ID},                  {"Valid", 2, 2, ch.Valid},
        {"Dup", 12, 2, ch.Dup},               {"Type", 22, 2, ch.Type},
        {"Define_CTCSS", 48, 2, ch.Define_CTCSS}, {"Call_ID", 50, 4, ch.Call_ID},
        {"Own_ID", 54, 2, ch.Own_ID},         {"ScanList", 62, 2, ch.ScanList},
        {"EMG_Kind", 90, 2, ch.EMG_Kind},     {"Call_ID_Index", 108, 4, -1},
        {"GroupID_Index", 112, 2, ch.GroupID_Index}, {"R2ToneDecGroup", 114, 2, ch.R2ToneDecGroup},
        {"link_measure", 116, 1, ch.link_measure},   {"DigiAprsUpNum", 121, 1, ch.DigiAprsUpNum},
        {"Offset_Fre_Ex", 122, 2, ch.Offset_Fre_Ex}, {"CurRoamZone", 124, 1, ch.CurRoamZone},
        {"set_tdma_item_en", 127, 1, ch.set_tdma_item_en}, {"ex_emg_kind", 141, 1, ch.ex_emg_kind},
        {"TXCC", 142, 1, ch.TXCC},
    };
    for (const Case& c : cases) {
        const int64_t raw = LittleEndian(b, c.offset, c.width);
        const int64_t value = c.width == 1 ? (raw & 0xFF) : raw;
        EXPECT_EQ(value, c.expected) << c.field;
    }
    EXPECT_EQ(DoubleAt(b, 4), 433.125);
    EXPECT_EQ(DoubleAt(b, 14), ch.Offset_Fre);
    // The name: 16 bytes of the ANSI code page, padded with blanks.
    EXPECT_EQ(b.mid(92, 16), QByteArray("Kanal \xFC         ", 16));
}

TEST_F(DefaultChannelFile, ReadBackGivesTheSameChannel) {
    ChannelData neverWritten;   // a name of NUL characters travels as NUL bytes
    neverWritten.Valid = 1;
    for (const ChannelData& written : {DistinctChannel(), neverWritten}) {
        DefaultChannel = written;
        ASSERT_TRUE(Save_Default_File());
        DefaultChannel = Cur().ChannelDadas[0];
        Load_Default_File();
        EXPECT_EQ(DefaultChannel, written);
    }
}

TEST_F(DefaultChannelFile, MissingOrDamagedFileGivesTheFactoryChannel) {
    QByteArray nanFrequency = PackChannel(DistinctChannel(), 1252);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nanFrequency.data() + 4, &nan, sizeof nan);

    struct Case { const char* what; bool write; QByteArray bytes; };
    const Case cases[] = {
        {"missing", false, {}},
        {"empty", true, QByteArray()},
        {"short", true, QByteArray(142, '\x01')},
        {"frequency not a number", true, nanFrequency},
    };
    for (const Case& c : cases) {
        RemoveDefaultFile();
        if (c.write) WriteDefaultFile(c.bytes);
        DefaultChannel = DistinctChannel();   // nothing of this may stay
        Load_Default_File();
        ChannelData factory;
        Build_Default_Channel();
        factory = DefaultChannel;
        DefaultChannel = ChannelData{};
        Build_Default_Channel();
        EXPECT_EQ(factory, DefaultChannel) << c.what;
        EXPECT_EQ(factory.ID, 0) << c.what;
        EXPECT_EQ(factory.Valid, 1) << c.what;
        EXPECT_DOUBLE_EQ(factory.RX_Fre, 440.0) << c.what;
        EXPECT_EQ(factory.Name.Text(), QStringLiteral("Channel 1")) << c.what;
        EXPECT_EQ(factory.ScanList, 255) << c.what;
        EXPECT_EQ(factory.R5toneBot, 0) << c.what;
    }
}

TEST_F(DefaultChannelFile, LongerFileIsReadFromItsFirstByte) {
    const ChannelData written = DistinctChannel();
    WriteDefaultFile(PackChannel(written, 1252) + QByteArray(57, '\x7F'));
    Load_Default_File();
    EXPECT_EQ(DefaultChannel, written);
}

TEST_F(DefaultChannelFile, StoredTemplateGivesNewChannelsWithoutItsOffset) {
    ChannelData stored = DistinctChannel();
    stored.Dup = 1;
    stored.Offset_Fre = 5.0;
    stored.Power = 0;
    DefaultChannel = stored;
    ASSERT_TRUE(Save_Default_File());
    InitData();
    const ChannelData& ch2 = Cur().ChannelDadas[1];
    EXPECT_EQ(ch2.Dup, 0);
    EXPECT_EQ(ch2.Offset_Fre, 0.0);
    EXPECT_DOUBLE_EQ(ch2.RX_Fre, 155.0);
    EXPECT_EQ(ch2.Power, 0);                 // the stored template's value
    EXPECT_EQ(ch2.R5toneBot, stored.R5toneBot);
    EXPECT_EQ(ch2.TXCC, 1);
    EXPECT_EQ(ch2.Valid, 1);
    EXPECT_EQ(ch2.ID, 2);
    EXPECT_EQ(ch2.Name.Text(), QStringLiteral("Channel 2"));
    RemoveDefaultFile();
    InitData();
}

TEST_F(DefaultChannelFile, SaveThatCannotWriteReportsFailure) {
    // A folder in the place of the file: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(TestDefaultFile()));
    DefaultChannel = DistinctChannel();
    EXPECT_FALSE(Save_Default_File());
    Load_Default_File();   // and reading it falls back to the factory channel
    EXPECT_EQ(DefaultChannel.Name.Text(), QStringLiteral("Channel 1"));
    QDir(TestDefaultFile()).removeRecursively();
}

}  // namespace

TEST_F(DefaultChannelFile, DefaultChannelForAFreeRecordIsFreeAndNamedUniquely) {
    InitData();  // channels 1 and 2 in use: "Channel 1", "Channel 2"
    ChannelData stored = DistinctChannel();
    stored.Dup = 1;
    stored.Offset_Fre = 5.0;
    stored.Name = "Channel 1";
    DefaultChannel = stored;
    const ChannelData ch = Get_Default_Channel(Cur(), 7);
    EXPECT_EQ(ch.ID, 7);
    EXPECT_EQ(ch.Valid, 0);
    EXPECT_EQ(ch.TXCC, 1);
    EXPECT_EQ(ch.Dup, 1);                     // the editor keeps the stored direction and offset
    EXPECT_EQ(ch.Offset_Fre, 5.0);
    EXPECT_EQ(ch.Name.Text(), QStringLiteral("Channel 3"));
    // The record that will carry the name does not count against it.
    EXPECT_EQ(Get_Default_Channel(Cur(), 1).Name.Text(), QStringLiteral("Channel 1"));
    InitData();
}
