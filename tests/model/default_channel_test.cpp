/*
 * Tests the default-channel template file. Save_Default_File packs the global DefaultChannel into
 * DefaultFileSize bytes: fields sit little-endian at fixed offsets and the name takes 16 bytes in
 * a code page chosen from the host settings. Load_Default_File reads the file back into
 * DefaultChannel. Build_Default_Channel gives the factory channel, which is expected when the file
 * is missing or damaged. InitData and Get_Default_Channel build channels from the template, and
 * the reference tests check that records not in use are not named. Each test starts and ends with
 * no file and band code 0.
 */
#include "model/default_channel.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "model_env.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"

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
    // Fields visits each field. Integers get 1, 2, 3 and so on in visiting order, and doubles get
    // 100 + n / 8, so a double visited when n is 3 becomes 100.375 and no two fields share a
    // value.
    ChannelData ch;
    int16_t n = 1;
    ChannelData::Fields(ch, [&n](const char*, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<F, double>)
            field = 100.0 + n++ / 8.0;
        else if constexpr (std::is_integral_v<F>)
            field = static_cast<F>(n++);
    });
    // The ü needs a code page, Call_ID_Index of -1 checks sign extension, and RX_Fre is set to a
    // value the layout test reads at offset 4.
    ch.Name = QString::fromUtf8("Kanal ü");
    ch.Call_ID_Index = -1;
    ch.RX_Fre = 433.125;
    return ch;
}

// Assembles width bytes with the lowest first and sign-extends from the top bit. For example,
// width 2 with bytes FF FF gives -1.
int64_t LittleEndian(const QByteArray& b, int offset, int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b[offset + i])) << (8 * i);
    if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);   // sign
    return static_cast<int64_t>(v);
}

// Reinterprets the 8 bytes as a double, bit for bit.
double DoubleAt(const QByteArray& b, int offset) {
    const int64_t bits = LittleEndian(b, offset, 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Returns an empty array if the file cannot be opened, so later size and content checks fail
// rather than read past the end.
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

    struct Case {
        const char* field;
        int offset, width;
        int64_t expected;
    };
    const Case cases[] = {
        {"ID", 0, 2, ch.ID},
        {"Valid", 2, 2, ch.Valid},
        {"Dup", 12, 2, ch.Dup},
        {"Type", 22, 2, ch.Type},
        {"Define_CTCSS", 48, 2, ch.Define_CTCSS},
        {"Call_ID", 50, 4, ch.Call_ID},
        {"Own_ID", 54, 2, ch.Own_ID},
        {"ScanList", 62, 2, ch.ScanList},
        {"EMG_Kind", 90, 2, ch.EMG_Kind},
        {"Call_ID_Index", 108, 4, -1},
        {"GroupID_Index", 112, 2, ch.GroupID_Index},
        {"R2ToneDecGroup", 114, 2, ch.R2ToneDecGroup},
        {"link_measure", 116, 1, ch.link_measure},
        {"DigiAprsUpNum", 121, 1, ch.DigiAprsUpNum},
        {"Offset_Fre_Ex", 122, 2, ch.Offset_Fre_Ex},
        {"CurRoamZone", 124, 1, ch.CurRoamZone},
        {"set_tdma_item_en", 127, 1, ch.set_tdma_item_en},
        {"ex_emg_kind", 141, 1, ch.ex_emg_kind},
        {"TXCC", 142, 1, ch.TXCC},
    };
    for (const Case& c : cases) {
        const int64_t raw = LittleEndian(b, c.offset, c.width);
        // One-byte fields are compared unsigned: masking undoes the sign extension, so a byte of
        // 200 reads as 200.
        const int64_t value = c.width == 1 ? (raw & 0xFF) : raw;
        EXPECT_EQ(value, c.expected) << c.field;
    }
    EXPECT_EQ(DoubleAt(b, 4), 433.125);
    EXPECT_EQ(DoubleAt(b, 14), ch.Offset_Fre);
    // The name: 16 bytes of the ANSI code page, padded with blanks.
    EXPECT_EQ(b.mid(92, 16), QByteArray("Kanal \xFC         ", 16));
}

// The template's name is stored as the radio will hold it, so a name that fits the file fits the radio.
TEST_F(DefaultChannelFile, NameIsStoredInTheRadioTextCodePage) {
    // The guard restores the host settings. LCID 409 with major version 10 stores Han characters
    // as two bytes each and cuts the nine-character name to eight. Major version 5, or the
    // Soft_German edition, stores the Latin name one byte per character.
    HostStateGuard guard;
    const QString han = QString::fromUtf8("中文名字");
    const QString nine = QString::fromUtf8("中文名字测试一二三");
    const QString kanal = QString::fromUtf8("Kanal ü");
    struct Case {
        const char* lcid;
        int16_t major;
        const char* edition;
        QString name;
        QByteArray bytes;
        QString back;
    };
    const Case cases[] = {
        {"409", 10, "", han, QByteArray("\xD6\xD0\xCE\xC4\xC3\xFB\xD7\xD6        ", 16), han},
        {"409", 10, "", nine,   // the ninth character does not fit
         QByteArray("\xD6\xD0\xCE\xC4\xC3\xFB\xD7\xD6\xB2\xE2\xCA\xD4\xD2\xBB\xB6\xFE", 16), nine.left(8)},
        {"409", 5, "", kanal, QByteArray("Kanal \xFC         ", 16), kanal},
        {"409", 10, "Soft_German", kanal, QByteArray("Kanal \xFC         ", 16), kanal},
    };
    for (const Case& c : cases) {
        Program().SysLcidText = QString::fromLatin1(c.lcid);
        Program().SysMajorVersion = c.major;
        Program().Edition = QString::fromLatin1(c.edition);
        DefaultChannel = DistinctChannel();
        DefaultChannel.Name = c.name;
        ASSERT_TRUE(Save_Default_File());
        EXPECT_EQ(ReadDefaultFile().mid(92, 16), c.bytes) << c.lcid << " " << c.major << " " << c.edition;
        // The template is cleared first, so the name checked afterwards can only come from the
        // file.
        DefaultChannel = ChannelData{};
        Load_Default_File(Cur().SettingsData.Band);
        EXPECT_EQ(DefaultChannel.Name.Text(), c.back) << c.lcid << " " << c.major << " " << c.edition;
    }
}

TEST_F(DefaultChannelFile, ReadBackGivesTheSameChannel) {
    // A default-constructed channel with Valid 1 checks that a name of NUL characters survives the
    // round trip.
    ChannelData neverWritten;   // a name of NUL characters travels as NUL bytes
    neverWritten.Valid = 1;
    for (const ChannelData& written : {DistinctChannel(), neverWritten}) {
        DefaultChannel = written;
        ASSERT_TRUE(Save_Default_File());
        // Loading over a different channel proves the equality comes from the file.
        DefaultChannel = Cur().ChannelDadas[0];
        Load_Default_File(Cur().SettingsData.Band);
        EXPECT_EQ(DefaultChannel, written);
    }
}

TEST_F(DefaultChannelFile, MissingOrDamagedFileGivesTheFactoryChannel) {
    // Offset 4 holds the receive frequency; putting a NaN there makes an otherwise complete file
    // damaged.
    QByteArray nanFrequency = PackChannel(DistinctChannel(), 1252);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nanFrequency.data() + 4, &nan, sizeof nan);

    struct Case {
        const char* what;
        bool write;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"missing", false, {}},
        {"empty", true, QByteArray()},
        {"short", true, QByteArray(142, '\x01')},
        {"frequency not a number", true, nanFrequency},
    };
    for (const Case& c : cases) {
        RemoveDefaultFile();
        if (c.write) WriteDefaultFile(c.bytes);
        // Starting from DistinctChannel means any field left over would break the equality with
        // the factory channel.
        DefaultChannel = DistinctChannel();   // nothing of this may stay
        Load_Default_File(Cur().SettingsData.Band);
        ChannelData factory;
        Build_Default_Channel(Cur().SettingsData.Band);
        factory = DefaultChannel;
        DefaultChannel = ChannelData{};
        Build_Default_Channel(Cur().SettingsData.Band);
        EXPECT_EQ(factory, DefaultChannel) << c.what;
        // The factory channel has ID 0 and Valid 1, receives on 440.0, is named "Channel 1" and
        // has ScanList 255 and R5toneBot 0.
        EXPECT_EQ(factory.ID, 0) << c.what;
        EXPECT_EQ(factory.Valid, 1) << c.what;
        EXPECT_DOUBLE_EQ(factory.RX_Fre, 440.0) << c.what;
        EXPECT_EQ(factory.Name.Text(), QStringLiteral("Channel 1")) << c.what;
        EXPECT_EQ(factory.ScanList, 255) << c.what;
        EXPECT_EQ(factory.R5toneBot, 0) << c.what;
    }
}

// The 57 extra bytes after a packed channel are ignored, and the channel comes back whole.
TEST_F(DefaultChannelFile, LongerFileIsReadFromItsFirstByte) {
    const ChannelData written = DistinctChannel();
    WriteDefaultFile(PackChannel(written, 1252) + QByteArray(57, '\x7F'));
    Load_Default_File(Cur().SettingsData.Band);
    EXPECT_EQ(DefaultChannel, written);
}

// Channel 2 from InitData drops the template's duplex direction and offset and gets its own
// frequency 155.0, ID 2 and name. It keeps template fields such as Power and R5toneBot.
TEST_F(DefaultChannelFile, StoredTemplateGivesNewChannelsWithoutItsOffset) {
    ChannelData stored = DistinctChannel();
    stored.Dup = 1;
    stored.Offset_Fre = 5.0;
    stored.Power = 0;
    DefaultChannel = stored;
    ASSERT_TRUE(Save_Default_File());
    InitData(NoMessagesExpected());
    const ChannelData& ch2 = Cur().ChannelDadas[1];
    EXPECT_EQ(ch2.Dup, 0);
    EXPECT_EQ(ch2.Offset_Fre, 0.0);
    EXPECT_DOUBLE_EQ(ch2.RX_Fre, 155.0);
    EXPECT_EQ(ch2.Power, 0);   // the stored template's value
    EXPECT_EQ(ch2.R5toneBot, stored.R5toneBot);
    EXPECT_EQ(ch2.TXCC, 1);
    EXPECT_EQ(ch2.Valid, 1);
    EXPECT_EQ(ch2.ID, 2);
    EXPECT_EQ(ch2.Name.Text(), QStringLiteral("Channel 2"));
    // Removing the file and running InitData again leaves the factory codeplug for later tests.
    RemoveDefaultFile();
    InitData(NoMessagesExpected());
}

TEST_F(DefaultChannelFile, SaveThatCannotWriteReportsFailure) {
    // A folder in the place of the file: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(TestDefaultFile()));
    DefaultChannel = DistinctChannel();
    EXPECT_FALSE(Save_Default_File());
    Load_Default_File(Cur().SettingsData.Band);   // and reading it falls back to the factory channel
    EXPECT_EQ(DefaultChannel.Name.Text(), QStringLiteral("Channel 1"));
    QDir(TestDefaultFile()).removeRecursively();
}

}   // namespace

// Unlike InitData, Get_Default_Channel keeps Dup and Offset_Fre but marks the record free. The
// name is the first "Channel N" not in use: 1 and 2 are taken, so record 7 gets 3.
TEST_F(DefaultChannelFile, DefaultChannelForAFreeRecordIsFreeAndNamedUniquely) {
    InitData(NoMessagesExpected());   // channels 1 and 2 in use: "Channel 1", "Channel 2"
    ChannelData stored = DistinctChannel();
    stored.Dup = 1;
    stored.Offset_Fre = 5.0;
    stored.Name = "Channel 1";
    DefaultChannel = stored;
    const ChannelData ch = Get_Default_Channel(Cur(), 7);
    EXPECT_EQ(ch.ID, 7);
    EXPECT_EQ(ch.Valid, 0);
    EXPECT_EQ(ch.TXCC, 1);
    EXPECT_EQ(ch.Dup, 1);   // the editor keeps the stored direction and offset
    EXPECT_EQ(ch.Offset_Fre, 5.0);
    EXPECT_EQ(ch.Name.Text(), QStringLiteral("Channel 3"));
    // The record that will carry the name does not count against it.
    EXPECT_EQ(Get_Default_Channel(Cur(), 1).Name.Text(), QStringLiteral("Channel 1"));
    InitData(NoMessagesExpected());
}

// A stored template names records by number; a new codeplug, or a set where they are free, must not
// inherit those references.
TEST_F(DefaultChannelFile, TemplateReferencesNameOnlyRecordsInUse) {
    // Call_ID and Own_ID hold table indexes. ScanList holds an index with 255 meaning none, while
    // GroupID and CurRoamZone hold numbers with 0 meaning none.
    struct Refs {
        int32_t contact;
        int16_t person, scanList, groupList;
        uint8_t roamZone;
        bool operator==(const Refs&) const = default;
    };
    auto refsOf = [](const ChannelData& ch) {
        return Refs{ch.Call_ID, ch.Own_ID, ch.ScanList, ch.GroupID, ch.CurRoamZone};
    };
    ChannelData stored = DistinctChannel();
    stored.Call_ID = 42;
    stored.Own_ID = 7;
    stored.ScanList = 3;
    stored.GroupID = 2;       // a number, 0 = none
    stored.CurRoamZone = 5;   // a number, 0 = none
    DefaultChannel = stored;
    ASSERT_TRUE(Save_Default_File());

    InitData(NoMessagesExpected());   // contact 1 and roaming zone 1 are the only records of these lists in use
    // After InitData the references become contact 0, person 0, no scan list, no group list and no
    // roaming zone. The same holds for channels 1 and 2, both VFOs and a new record 7.
    const Refs repaired{0, 0, 255, 0, 0};
    for (int i : {0, 1, Codeplug::VfoA, Codeplug::VfoB}) EXPECT_EQ(refsOf(Cur().ChannelDadas[i]), repaired) << i;
    EXPECT_EQ(refsOf(Get_Default_Channel(Cur(), 7)), repaired);

    struct Case {
        const char* what;
        void (*use)(Codeplug&);
        Refs expected;
    };
    // With the records in use, stored references stay: index 42 for Contacts[42], number 2 for
    // GCall_List[1] and number 5 for RomaZones[4]. Otherwise the contact and person references
    // move to records in use (9 and 4 here), and the lists fall back to none.
    const Case cases[] = {
        {"all in use",
         [](Codeplug& c) {
             c.Contacts[42].Valid = 1;
             c.Persons[7].Valid = 1;
             c.Scans[3].Valid = 1;
             c.GCall_List[1].Valid = 1;
             c.RomaZones[4].Valid = 1;
         },
         {42, 7, 3, 2, 5}},
        {"other records in use",
         [](Codeplug& c) {
             c.Contacts[0].Valid = 0;
             c.Contacts[9].Valid = 1;
             c.Persons[4].Valid = 1;
             c.Scans[0].Valid = 1;
             c.GCall_List[0].Valid = 1;
         },
         {9, 4, 255, 0, 0}},
    };
    for (const Case& c : cases) {
        InitData(NoMessagesExpected());
        c.use(Cur());
        EXPECT_EQ(refsOf(Get_Default_Channel(Cur(), 7)), c.expected) << c.what;
    }
    RemoveDefaultFile();
    InitData(NoMessagesExpected());
}
