/*
 * Checks the settings encoder SetCommDataByOption and decoder GetOptionFromCommData against the
 * byte layout of the main, boot, GPS, extended, master-code and APRS blocks and the roaming
 * tables. One case table writes a single setting, compares the bytes it produced and reads them
 * back. A second table puts damaged or erased bytes straight into the image and checks what the
 * decoder makes of them. Other tests cover the GPS feature flag, roaming bitmaps, failure messages
 * and log lines, block marking, and a round trip of every carried settings field, using two
 * Codeplug sets shared by the suite and reset around each use.
 */
#include "carried_fields.h"
#include "app/program_state.h"
#include "full_codeplug.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/log_capture.h"
#include "app/feature_flags.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Base addresses of the blocks the settings codec reads and writes; the field offsets in the cases
// below are relative to these.
constexpr uint32_t SettingsMainBlock = 0x02500000;
constexpr uint32_t SettingsExtBlock = 0x02501400;
constexpr uint32_t SettingsBootBlock = 0x02500600;
constexpr uint32_t SettingsGpsBlock = 0x02501280;
constexpr uint32_t SettingsMasterBlock = 0x02582000;
constexpr uint32_t SettingsAprsBlock = 0x02501000;
constexpr uint32_t SettingsAprsComment = 0x02501200;
constexpr uint32_t SettingsAprsReceive = 0x02501800;
constexpr uint32_t SettingsRoamChannels = 0x01040000;
constexpr uint32_t SettingsRoamChannelBits = 0x01042000;
constexpr uint32_t SettingsRoamZoneBits = 0x01042080;
constexpr uint32_t SettingsRoamZones = 0x01043000;

// Bytes of s without its terminating NUL.
Bytes SettingChars(const char* s) { return Bytes(s, s + std::strlen(s)); }
// Appends n copies of fill, so SettingPad(SettingChars("AB"), 2, 0) gives 'A', 'B', 0, 0.
Bytes SettingPad(Bytes a, size_t n, uint8_t fill) {
    a.resize(a.size() + n, fill);
    return a;
}

class SettingsCodecTest : public ::testing::Test {
protected:
    // Two sets for the whole suite: each carries a contact database, too big to build per test.
    static void SetUpTestSuite() {
        sharedPlug = Codeplug::Create();
        sharedBack = Codeplug::Create();
    }
    static void TearDownTestSuite() {
        sharedPlug.reset();
        sharedBack.reset();
    }

    void SetUp() override {
        // Resets everything else, so each test starts from default tables without rebuilding the
        // contact database.
        plug->ResetExceptContactDatabase();
        back->ResetExceptContactDatabase();
        HostStateGuard::SetHost("409", 10);   // code page 1252
        // Saved here and restored in TearDown, because the flag lives in program-wide state and
        // some tests switch it off.
        gpsFlag = Program().ExtendedFlags[FlagGps];
        // GPS is on by default, so the APRS fixed-position choice travels unchanged unless a test
        // turns it off.
        Program().ExtendedFlags[FlagGps] = 1;
    }
    void TearDown() override { Program().ExtendedFlags[FlagGps] = gpsFlag; }

    Option& Opt() { return plug->SettingsData.Option; }
    Optional_Ex& Ex() { return plug->Optional_Ex; }
    APRS_Information& Aprs() { return plug->APRS_Information; }

    // Reads back n bytes from the image at address, which is where the encoder wrote.
    Bytes Take(uint32_t address, size_t n) const {
        Bytes b(n);
        image.Read(address, b.data(), static_cast<uint32_t>(n));
        return b;
    }
    void Put(uint32_t address, const Bytes& b) { image.Write(address, b.data(), static_cast<uint32_t>(b.size())); }

    // Encodes the working tables into a cleared image; no message is expected.
    void Encode() {
        // Clears the image first, so bytes left from an earlier encode in the same test cannot
        // pass for this one's.
        image.Clear();
        // Starts each encode from success, so a failure left by an earlier call does not carry
        // into this one.
        ctx.CommEncodeOK = true;
        SetCommDataByOption(ctx);
        ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('\n').toStdString();
    }
    // Decodes the image into a fresh set, which takes the place of the working tables.
    Codeplug& Decode() {
        // A new context for every decode starts with CommDecodeOK set; on a context that has
        // already failed, a decode does nothing.
        back->ResetExceptContactDatabase();
        readCtx.reset(new CodecContext(image, *back, messages, nullptr));
        // Collects the tagged day-log lines the decoder writes on failure, so tests can count them
        // and search them for the password.
        readCtx->SaveCommLog = [this](const QString& tag, const QString& text) {
            dayLog << tag + QLatin1Char(' ') + text;
        };
        GetOptionFromCommData(*readCtx);
        return *back;
    }

    HostStateGuard guard;
    uint8_t gpsFlag = 0;
    CommImage image;
    // Static, so SetUpTestSuite builds them once; plug and back below read them when each test's
    // fixture is constructed, which happens after SetUpTestSuite has run.
    static inline std::unique_ptr<Codeplug> sharedPlug, sharedBack;
    Codeplug* plug = sharedPlug.get();
    Codeplug* back = sharedBack.get();
    FakeMessages messages;
    BlockSet marks;
    // Declared after image, plug, messages and marks, which it binds to; placed above them, it
    // would bind to members not yet constructed.
    CodecContext ctx{image, *plug, messages, &marks};
    // Recreated by every Decode; tests read CommDecodeOK from it afterwards.
    std::unique_ptr<CodecContext> readCtx;
    QStringList dayLog;
};

// ---- Bytes of single fields, both ways -------------------------------------------------------------

struct SettingsFieldCase {
    const char* name;
    std::function<void(Codeplug&)> set;   // on the working tables before the write
    uint32_t address;
    Bytes bytes;                                  // written there
    std::function<void(const Codeplug&)> check;   // after reading those bytes back
};

TEST_F(SettingsCodecTest, WritesFieldsAsTheRadioKeepsThemAndReadsThemBack) {
    // Main-block frequencies are little-endian counts of 10 Hz: 145.5 MHz is 14,550,000 =
    // 0x00DE03F0, written F0 03 DE 00, and 150 MHz is 0x00E4E1C0. FM_En is left 00 by the encoder
    // but is still read. MsgRing is kept modulo 2. UhfAutoRep is stored one lower with 0 written
    // as FF, so 250 gives F9 and 251's FA reads back as none. VcallRpheader is stored two higher,
    // so 3 becomes 05. An unset APRS channel is written A2 0F and reads back as 0.
    const SettingsFieldCase cases[] = {
        {"VfoScanFreq0",
         [](Codeplug& c) { c.SettingsData.Option.VfoScanFreq0 = 145.5f; },
         SettingsMainBlock + 0x58,
         {0xF0, 0x03, 0xDE, 0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.VfoScanFreq0, 145.5f); }},
        {"FM_En is not written but read",
         [](Codeplug& c) { c.SettingsData.Option.FM_En = 1; },
         SettingsMainBlock + 0x21,
         {0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.FM_En, 0); }},
        {"MsgRing Mod 2",
         [](Codeplug& c) { c.SettingsData.Option.MsgRing = 3; },
         SettingsMainBlock + 0x29,
         {0x01},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.MsgRing, 1); }},
        {"tone tip 1000 Hz 105 ms",
         [](Codeplug& c) {
             // 1000 Hz is written as E8 03; the time is kept in units of 10 ms, so 105 ms is cut
             // to 10.
             c.Opt_ToneTip.S[0] = {1000, 105};
         },
         SettingsMainBlock + 0x72, SettingPad({0xE8, 0x03}, 8, 0x00) /* then Time of step 0 */,
         [](const Codeplug& c) {
             // The 5 ms remainder is lost, so the time reads back as 100.
             EXPECT_EQ(c.Opt_ToneTip.S[0], (ToneTip{1000, 100}));
         }},
        {"tone tip time",
         [](Codeplug& c) {
             c.Opt_ToneTip.S[0] = {1000, 105};
         },
         SettingsMainBlock + 0x72 + 10,
         {0x0A, 0x00},
         nullptr},
        {"Ext_Opt1 0xFF",
         [](Codeplug& c) { c.SettingsData.Option.Ext_Opt1 = 0xFF; },
         SettingsMainBlock + 0xBD,
         {0x01, 0x1B},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.Ext_Opt1, 0x3D); }},
        {"Ext_Opt2 0xFF, high nibble",
         [](Codeplug& c) { c.SettingsData.Option.Ext_Opt2 = 0xFF; },
         SettingsMainBlock + 0xBB,
         {0x0F},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.Ext_Opt2, 0xF1); }},
        {"Ext_Opt2 0xFF, bit 0",
         [](Codeplug& c) { c.SettingsData.Option.Ext_Opt2 = 0xFF; },
         SettingsMainBlock + 0xC2,
         {0x01},
         nullptr},
        {"UhfAutoRep none",
         [](Codeplug& c) { c.SettingsData.Option.UhfAutoRep = 0; },
         SettingsMainBlock + 0x68,
         {0xFF},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.UhfAutoRep, 0); }},
        {"UhfAutoRep 250",
         [](Codeplug& c) { c.SettingsData.Option.UhfAutoRep = 250; },
         SettingsMainBlock + 0x68,
         {0xF9},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.UhfAutoRep, 250); }},
        {"UhfAutoRep 251 is lost",
         [](Codeplug& c) { c.SettingsData.Option.UhfAutoRep = 251; },
         SettingsMainBlock + 0x68,
         {0xFA},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.UhfAutoRep, 0); }},
        {"StartCurChan1 251 is none",
         [](Codeplug& c) { c.Optional_Ex.StartCurChan1 = 251; },
         SettingsMainBlock + 0xDA,
         {0xFF},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.StartCurChan1, 0); }},
        {"empty talker alias", [](Codeplug&) {}, SettingsExtBlock + 0x02, Bytes(27, 0x00),
         [](const Codeplug& c) { EXPECT_EQ(c.Talk_Alias.ExTxTalkAliasName.Text(), QString()); }},
        {"AutoRepMaxFreqV2 150",
         [](Codeplug& c) { c.Optional_Ex.AutoRepMaxFreqV2 = 150.0; },
         SettingsExtBlock + 0x28,
         {0xC0, 0xE1, 0xE4, 0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.AutoRepMaxFreqV2, 150.0); }},
        {"V2 frequency above 260 MHz",
         [](Codeplug& c) { c.Optional_Ex.AutoRepMinFreqV2 = 300.0; },
         SettingsExtBlock + 0x24,
         {0x80, 0xC3, 0xC9, 0x01},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.AutoRepMinFreqV2, 0.0); }},
        {"U2 frequency of 300 MHz",
         [](Codeplug& c) { c.Optional_Ex.AutoRepMinFreqU2 = 300.0; },
         SettingsExtBlock + 0x2C,
         {0x80, 0xC3, 0xC9, 0x01},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.AutoRepMinFreqU2, 300.0); }},
        {"VcallRpheader counts from 2",
         [](Codeplug& c) { c.Optional_Ex.VcallRpheader = 3; },
         SettingsExtBlock + 0x6E,
         {0x05},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.VcallRpheader, 3); }},
        {"boot text", [](Codeplug& c) { c.SettingsData.Option.Start_Char = "HELLO"; }, SettingsBootBlock,
         SettingPad(SettingChars("HELLO"), 11, 0x00),
         [](const Codeplug& c) {
             // A text is written NUL-padded to 16 bytes and read back as 14 characters padded with
             // blanks, so HELLO returns followed by nine blanks.
             EXPECT_EQ(c.SettingsData.Option.Start_Char.Raw(), QStringLiteral("HELLO").leftJustified(14));
         }},
        {"boot text of 14 characters", [](Codeplug& c) { c.SettingsData.Option.Start_Char2 = "ABCDEFGHIJKLMN"; },
         SettingsBootBlock + 0x10, SettingPad(SettingChars("ABCDEFGHIJKLMN"), 2, 0x00),
         [](const Codeplug& c) {
             // Fourteen characters fill the text completely; the two remaining bytes stay NUL.
             EXPECT_EQ(c.SettingsData.Option.Start_Char2.Raw(), QStringLiteral("ABCDEFGHIJKLMN"));
         }},
        {"empty password", [](Codeplug&) {}, SettingsBootBlock + 0x20, Bytes(8, 0x00),
         [](const Codeplug& c) {
             // An empty password reads back as a NUL followed by seven blanks.
             EXPECT_EQ(c.SettingsData.Option.Password_Char.Raw(), QChar(0) + QStringLiteral("       "));
         }},
        {"password of 8 characters", [](Codeplug& c) { c.SettingsData.Option.Password_Char = "87654321"; },
         SettingsBootBlock + 0x20, SettingChars("87654321"),
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.Password_Char.Raw(), QStringLiteral("87654321")); }},
        {"a NUL ends a text",
         [](Codeplug& c) { c.SettingsData.Option.Password_Char = QStringLiteral("12") + QChar(0) + "34"; },
         SettingsBootBlock + 0x20, SettingPad(SettingChars("12"), 6, 0x00), nullptr},
        {"GPS text of 32 characters", [](Codeplug& c) { c.GpsExampleText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"; },
         SettingsGpsBlock, SettingPad(SettingChars("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), 1, 0x00),
         [](const Codeplug& c) {
             // Thirty-two characters plus one NUL fill the 33 bytes checked.
             EXPECT_EQ(c.GpsExampleText.Raw(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
         }},
        {"empty GPS text", [](Codeplug&) {}, SettingsGpsBlock, Bytes(33, 0x00),
         [](const Codeplug& c) { EXPECT_EQ(c.GpsExampleText.Text(), QString()); }},
        {"master code",
         [](Codeplug& c) {
             // The code is written as eight BCD digits, 1234567 as 01 23 45 67, followed by the
             // valid byte and the start of the name.
             c.MasterCodeData = {1, 1234567, {}};
             // Twenty-six characters: the name runs from offset 5 to 30, and the byte at 31 stays
             // NUL.
             c.MasterCodeData.Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
         },
         SettingsMasterBlock,
         {0x01, 0x23, 0x45, 0x67, 0x01, 'A'},
         [](const Codeplug& c) {
             EXPECT_EQ(c.MasterCodeData.Code, 1234567);
             EXPECT_EQ(c.MasterCodeData.Valid, 1);
             EXPECT_EQ(c.MasterCodeData.Name.Raw(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
         }},
        {"master name, last byte",
         [](Codeplug& c) { c.MasterCodeData.Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; },
         SettingsMasterBlock + 30,
         {'Z', 0x00},
         nullptr},
        {"no APRS channel",
         [](Codeplug&) {},
         SettingsAprsBlock + 64,
         {0xA2, 0x0F},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DigiUpChan[0], 0); }},
        {"no APRS report",
         [](Codeplug&) {},
         SettingsAprsBlock + 63,
         {0xFF},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DigiUpNum, 0); }},
        {"APRS frequency",
         [](Codeplug& c) { c.APRS_Information.AprsTxFreq = 439.925; },
         SettingsAprsBlock + 1,
         {0x43, 0x99, 0x25, 0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxFreq, 439.925); }},
        {"destination padded with blanks", [](Codeplug& c) { c.APRS_Information.DestAdd = "APRS1"; },
         SettingsAprsBlock + 22, SettingChars("APRS1 "),
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DestAdd.Text(), QStringLiteral("APRS1")); }},
        {"AprsTxPower masked on read",
         [](Codeplug& c) { c.APRS_Information.AprsTxPower = 5; },
         SettingsAprsBlock + 59,
         {0x05},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxPower, 1); }},
        {"path in one stretch", [](Codeplug& c) { c.APRS_Information.GateAdd = "WIDE1-1,WIDE2-1"; },
         SettingsAprsBlock + 36, SettingPad(SettingChars("WIDE1-1,WIDE2-1"), 6, 0x00),
         [](const Codeplug& c) {
             // A path of up to 20 characters fits the first stretch; the second stretch stays
             // empty.
             EXPECT_EQ(c.APRS_Information.GateAdd.Text(), QStringLiteral("WIDE1-1,WIDE2-1"));
             EXPECT_EQ(c.APRS_Information.GateAdd1.Text(), QString());
         }},
        {"path of 25 characters, first stretch",
         [](Codeplug& c) {
             // The two parts are joined when written: 21 characters go to offset 36 and the
             // remaining four to offset 131. A read splits them again as 20 and 5.
             c.APRS_Information.GateAdd = "ABCDEFGHIJKLMNOPQRST";
             c.APRS_Information.GateAdd1 = "UVWXY";
         },
         SettingsAprsBlock + 36, SettingChars("ABCDEFGHIJKLMNOPQRSTU"),
         [](const Codeplug& c) {
             EXPECT_EQ(c.APRS_Information.GateAdd.Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
             EXPECT_EQ(c.APRS_Information.GateAdd1.Text(), QStringLiteral("UVWXY"));
         }},
        {"path of 25 characters, second stretch",
         [](Codeplug& c) {
             c.APRS_Information.GateAdd = "ABCDEFGHIJKLMNOPQRST";
             c.APRS_Information.GateAdd1 = "UVWXY";
         },
         SettingsAprsBlock + 131, SettingPad(SettingChars("VWXY"), 31, 0x00), nullptr},
        {"filter switches",
         [](Codeplug& c) { c.APRS_Information.AprsRecFilter_bit_0 = c.APRS_Information.AprsRecFilter_bit_2 = 1; },
         SettingsAprsBlock + 168,
         {0x05},
         [](const Codeplug& c) {
             // Each switch is one bit of the byte at offset 168, so bits 0 and 2 give 0x05.
             EXPECT_EQ(c.APRS_Information.AprsRecFilter_bit_0, 1);
             EXPECT_EQ(c.APRS_Information.AprsRecFilter_bit_1, 0);
             EXPECT_EQ(c.APRS_Information.AprsRecFilter_bit_2, 1);
         }},
        {"comment of 60 characters", [](Codeplug& c) { c.APRS_Information.AprsTxText = QString(60, u'c'); },
         SettingsAprsComment, SettingPad(Bytes(60, 'c'), 1, 0x00),
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxText.Raw(), QString(60, u'c')); }},
        {"receive ID of six characters",
         [](Codeplug& c) {
             // Receive entries are 8 bytes each from SettingsAprsReceive; entry 31 holds the ID
             // from its byte 1 and the SSID right after the six characters.
             c.APRS_Information.ANA_APRS[31].ID = "N0CALL";
             c.APRS_Information.ANA_APRS[31].SSID = 9;
         },
         SettingsAprsReceive + 8 * 31 + 1,
         {'N', '0', 'C', 'A', 'L', 'L', 0x09},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.ANA_APRS[31].ID.Raw(), QStringLiteral("N0CALL")); }},
    };
    // Each case starts from reset tables and a cleared image; a case with a null check only
    // compares the written bytes.
    for (const SettingsFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        plug->ResetExceptContactDatabase();
        c.set(*plug);
        Encode();
        // Only the listed bytes are compared, so neighbouring bytes may hold other defaults.
        EXPECT_EQ(Take(c.address, c.bytes.size()), c.bytes);
        // Decode fills back, not plug, so a passing check shows the value came from the image.
        if (c.check) c.check(Decode());
    }
}

// Bytes only a damaged or erased image holds.
struct SettingsReadCase {
    const char* name;
    uint32_t address;
    Bytes bytes;
    std::function<void(const Codeplug&)> check;
};

TEST_F(SettingsCodecTest, ReadsOddBytesAsTheRadioMeansThem) {
    // A binary frequency above 0x03FFFFFF reads as 0, and 0x03FFFFFF itself is 67,108,863 × 10 Hz
    // = 671.08863 MHz. A melody time above 0x8000 reads as 0, while 0x8000 reads as 327,680 ms.
    // SteTime is held within 1 to 100. The APRS frequency is eight BCD digits, most significant
    // first: 43 99 25 00 is 439.92500 MHz, and a non-decimal nibble gives 0.
    const SettingsReadCase cases[] = {
        {"frequency above 0x03FFFFFF",
         SettingsMainBlock + 0x58,
         {0x00, 0x00, 0x00, 0x04},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.VfoScanFreq0, 0.0f); }},
        {"largest frequency",
         SettingsMainBlock + 0xC4,
         {0xFF, 0xFF, 0xFF, 0x03},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.AutoRepFreq0, 671.08863); }},
        {"MsgRing 0xFF",
         SettingsMainBlock + 0x29,
         {0xFF},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.MsgRing, 1); }},
        {"FM_En from the radio",
         SettingsMainBlock + 0x21,
         {0x01},
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.FM_En, 1); }},
        {"melody time, high byte 0x81",
         SettingsMainBlock + 0x72 + 10,
         {0x05, 0x81},
         [](const Codeplug& c) { EXPECT_EQ(c.Opt_ToneTip.S[0].Time, 0); }},
        {"melody time, high byte 0x80",
         SettingsMainBlock + 0x72 + 10,
         {0x00, 0x80},
         [](const Codeplug& c) { EXPECT_EQ(c.Opt_ToneTip.S[0].Time, 0x8000 * 10); }},
        {"erased melodies A and B", SettingsExtBlock + 0x46, Bytes(40, 0xFF),
         [](const Codeplug& c) {
             // Erased melody slots read as zero frequency and zero time, not as values built from
             // FF bytes.
             for (const ToneTip& t : c.Opt_ToneTip.A) EXPECT_EQ(t, (ToneTip{0, 0}));
             for (const ToneTip& t : c.Opt_ToneTip.B) EXPECT_EQ(t, (ToneTip{0, 0}));
         }},
        {"SteTime 0", SettingsExtBlock + 0x36, {0x00}, [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.SteTime, 1); }},
        {"SteTime 200",
         SettingsExtBlock + 0x36,
         {200},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.SteTime, 100); }},
        {"SteTime 50", SettingsExtBlock + 0x36, {50}, [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.SteTime, 50); }},
        {"VcallRpheader byte 1",
         SettingsExtBlock + 0x6E,
         {0x01},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.VcallRpheader, 2); }},
        {"U2 frequency, top bit set",
         SettingsExtBlock + 0x30,
         {0xC0, 0xE1, 0xE4, 0x80},
         [](const Codeplug& c) { EXPECT_EQ(c.Optional_Ex.autoRepMaxFreqU2, 150.0); }},
        {"erased boot text", SettingsBootBlock, Bytes(16, 0xFF),
         [](const Codeplug& c) { EXPECT_EQ(c.SettingsData.Option.Start_Char.Raw(), QString(14, u' ')); }},
        {"APRS frequency not decimal",
         SettingsAprsBlock + 1,
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxFreq, 0.0); }},
        {"APRS frequency 439.925",
         SettingsAprsBlock + 1,
         {0x43, 0x99, 0x25, 0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxFreq, 439.925); }},
        {"AprsDcs, high byte 0x80",
         SettingsAprsBlock + 8,
         {0x10, 0x80},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsDcs, 0); }},
        {"last APRS channel",
         SettingsAprsBlock + 64,
         {0xA1, 0x0F},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DigiUpChan[0], 4002); }},
        {"APRS report count 8",
         SettingsAprsBlock + 63,
         {0x08},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DigiUpNum, 0); }},
        {"APRS masks", SettingsAprsBlock + 120, SettingPad({0xFF}, 9, 0xFF),
         [](const Codeplug& c) {
             // All-FF bytes read through masks, giving 1 for AprsRoamSet, 3 for each slot and 15
             // for AprsBsEnWait.
             EXPECT_EQ(c.APRS_Information.AprsRoamSet, 1);
             for (uint8_t slot : c.APRS_Information.DigiAprsSlot) EXPECT_EQ(slot, 3);
             EXPECT_EQ(c.APRS_Information.AprsBsEnWait, 15);
         }},
        {"APRS talk group not decimal",
         SettingsAprsBlock + 80,
         {0x12, 0x3A, 0x00, 0x00},
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.DigiUpId1[0], 0); }},
        {"symbol table byte 0",
         SettingsAprsBlock + 57,
         {0x00, '/'},
         [](const Codeplug& c) {
             // A NUL in the symbol-table byte is kept as one NUL character, and the icon byte
             // after it still reads.
             EXPECT_EQ(c.APRS_Information.GpsTable.Raw(), QString(QChar(0)));
             EXPECT_EQ(c.APRS_Information.GpsIcon.Raw(), QStringLiteral("/"));
         }},
        {"comment of 61 characters", SettingsAprsComment, Bytes(61, 'x'),
         [](const Codeplug& c) { EXPECT_EQ(c.APRS_Information.AprsTxText.Raw(), QString(60, u'x')); }},
        {"master name of 27 characters", SettingsMasterBlock + 5, Bytes(27, 'n'),
         [](const Codeplug& c) { EXPECT_EQ(c.MasterCodeData.Name.Raw(), QString(26, u'n')); }},
    };
    // Every case, however damaged its bytes, must leave CommDecodeOK set: these odd bytes become
    // defaults, not errors.
    for (const SettingsReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        image.Clear();
        Put(c.address, c.bytes);
        c.check(Decode());
        EXPECT_TRUE(readCtx->CommDecodeOK);
    }
}

TEST_F(SettingsCodecTest, FixedPositionChoiceTravelsOnlyWithTheGpsFeature) {
    Aprs().FixPoinsion = 0;
    Program().ExtendedFlags[FlagGps] = 0;
    Encode();
    // With GPS off, 01 is written although FixPoinsion is 0.
    EXPECT_EQ(Take(SettingsAprsBlock + 13, 1), Bytes{0x01});
    Put(SettingsAprsBlock + 13, {0x00});
    // With GPS off, even a 00 byte reads back as 1.
    EXPECT_EQ(Decode().APRS_Information.FixPoinsion, 1);

    // With the flag on, the 0 is written and read unchanged.
    Program().ExtendedFlags[FlagGps] = 1;
    Encode();
    EXPECT_EQ(Take(SettingsAprsBlock + 13, 1), Bytes{0x00});
    EXPECT_EQ(Decode().APRS_Information.FixPoinsion, 0);
}

// ---- Roaming ----------------------------------------------------------------------------------------

TEST_F(SettingsCodecTest, RoamingTablesTravelWithTheirBitmaps) {
    Wander_CH& first = plug->Wander_CHs[0];
    // Written as RX and then TX in BCD, then the bytes 01 and 02, then the name from offset 10, as
    // the check of the first 16 bytes below shows.
    first = {1, 439.925, 434.925, 1, 2, {}};
    first.WCName = QStringLiteral("Roam 1") + QChar(0);   // as a read stores a radio text
    plug->Wander_CHs[9] = first;
    plug->Wander_CHs[9].WCName = "Roam 10";
    RomaZone& full = plug->RomaZones[0];
    full.Valid = 1;
    // Sixty-four members with indices 0, 3, …, 189, each fitting one byte.
    full.RomaCH_Count = 64;
    for (int16_t j = 0; j < 64; ++j) full.RomaCH_Index[static_cast<size_t>(j)] = static_cast<int16_t>(j * 3);
    plug->RomaZones[5].Valid = 1;   // no members
    Encode();

    // One bit per valid channel: channel 0 is bit 0 of byte 0 and channel 9 is bit 1 of byte 1,
    // giving 01 02.
    EXPECT_EQ(Take(SettingsRoamChannelBits, 32), SettingPad({0x01, 0x02}, 30, 0x00));
    EXPECT_EQ(Take(SettingsRoamChannels, 16),
              Bytes({0x43, 0x99, 0x25, 0x00, 0x43, 0x49, 0x25, 0x00, 0x01, 0x02, 'R', 'o', 'a', 'm', ' ', '1'}));
    // Channels lie 32 bytes apart, so channel 9 starts at 9 × 32 = 288 and its name at 288 + 10.
    EXPECT_EQ(Take(SettingsRoamChannels + 288 + 10, 7), Bytes({'R', 'o', 'a', 'm', ' ', '1', '0'}));
    // The trailing NUL of the name ends it on write, so bytes 26 to 31 stay zero.
    EXPECT_EQ(Take(SettingsRoamChannels + 26, 6), Bytes(6, 0x00));
    EXPECT_EQ(Take(SettingsRoamChannels + 32, 32), Bytes(32, 0x00));   // a free channel is not written
    // Zones 0 and 5 set bits 0 and 5, giving 0x21.
    EXPECT_EQ(Take(SettingsRoamZoneBits, 8), SettingPad({0x21}, 7, 0x00));
    Bytes members(64);
    for (size_t j = 0; j < 64; ++j) members[j] = static_cast<uint8_t>(j * 3);
    EXPECT_EQ(Take(SettingsRoamZones, 64), members);
    // Zones lie 128 bytes apart; a valid zone with no members is written as FF bytes.
    EXPECT_EQ(Take(SettingsRoamZones + 5 * 128, 64), Bytes(64, 0xFF));

    // A read: the zone ends at the first byte from 250 up, frequencies that are no digits are kept.
    Put(SettingsRoamChannels + 288, {0xFF, 0xFF, 0xFF, 0xFF});
    // 0xFA is 250, so zone 5 ends after the member 7, with a count of 1.
    Put(SettingsRoamZones + 5 * 128, {0x07, 0xFA, 0x01});
    // Seeded so the test can show that channel 9's non-decimal RX bytes leave the old 145.0 in
    // place.
    back->Wander_CHs[9].RX_Freq = 145.0;
    // Channel 3 is not set in the bitmap, so the read clears only its Valid.
    back->Wander_CHs[3] = {1, 430.0, 430.0, 0, 0, {}};
    // Seeded past the end of zone 5, to show that slots after the terminator are not cleared.
    back->RomaZones[5].RomaCH_Index[1] = 42;
    // Reads straight into back without Decode, so back keeps the values seeded above.
    CodecContext reader(image, *back, messages);
    GetOptionFromCommData(reader);
    ASSERT_TRUE(reader.CommDecodeOK);
    EXPECT_EQ(back->Wander_CHs[0], first);
    EXPECT_EQ(back->Wander_CHs[9].RX_Freq, 145.0);
    EXPECT_EQ(back->Wander_CHs[9].TX_Freq, 434.925);
    EXPECT_EQ(back->Wander_CHs[3].Valid, 0);
    EXPECT_EQ(back->Wander_CHs[3].RX_Freq, 430.0);   // a free channel keeps its fields
    EXPECT_EQ(back->RomaZones[0].RomaCH_Count, 64);
    EXPECT_EQ(back->RomaZones[0].RomaCH_Index, full.RomaCH_Index);
    EXPECT_EQ(back->RomaZones[5].RomaCH_Count, 1);
    EXPECT_EQ(back->RomaZones[5].RomaCH_Index[0], 7);
    EXPECT_EQ(back->RomaZones[5].RomaCH_Index[1], 42);
    for (size_t z = 0; z < 64; ++z) {
        // IDs follow the slot position, 1 to 64, whether or not the zone is valid.
        EXPECT_EQ(back->RomaZones[z].ID, static_cast<int16_t>(z + 1));
        EXPECT_EQ(back->RomaZones[z].Valid, z == 0 || z == 5 ? 1 : 0);
    }
}

// ---- Master code ------------------------------------------------------------------------------------

TEST_F(SettingsCodecTest, ErasedMasterCodeReadsAsNone) {
    plug->MasterCodeData.Code = 0;
    Encode();
    // Code 0 is written as four zero bytes.
    EXPECT_EQ(Take(SettingsMasterBlock, 4), Bytes(4, 0x00));
    // All-FF bytes count as erased, not damaged: no message and no failure.
    Put(SettingsMasterBlock, Bytes(32, 0xFF));
    const Codeplug& c = Decode();
    EXPECT_TRUE(readCtx->CommDecodeOK);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(c.MasterCodeData.Code, 0);
    EXPECT_EQ(c.MasterCodeData.Valid, 0);
    EXPECT_EQ(c.MasterCodeData.Name.Text(), QString());
}

TEST_F(SettingsCodecTest, DamagedMasterCodeFailsWithTheMainBlockAndFourLogLines) {
    // Everything before the master code is read, it and everything after stay as they were; the
    // password of the image appears nowhere.
    Put(SettingsBootBlock + 0x20, SettingChars("S3CR3T"));
    Put(SettingsBootBlock, SettingChars("BOOT"));
    // The nibble F in 3F is not a decimal digit, which makes this master code damaged.
    Put(SettingsMasterBlock, {0x12, 0x3F, 0x00, 0x00, 0x01, 'M'});
    Put(SettingsAprsBlock + 0, {0x07});
    // Seeded values that must survive, because decoding stops at the master code.
    back->MasterCodeData.Valid = 5;
    back->APRS_Information.AprsUpDate = 3;
    readCtx.reset(new CodecContext(image, *back, messages, nullptr));
    readCtx->SaveCommLog = [this](const QString& tag, const QString& text) { dayLog << tag + QLatin1Char(' ') + text; };
    LogCapture logs;
    GetOptionFromCommData(*readCtx);

    EXPECT_FALSE(readCtx->CommDecodeOK);
    EXPECT_EQ(back->SettingsData.Option.Start_Char.Text(), QStringLiteral("BOOT"));
    EXPECT_EQ(back->MasterCodeData.Valid, 5);
    EXPECT_EQ(back->APRS_Information.AprsUpDate, 3);

    QString dump;
    // The message carries the main block address and a dump of its 240 bytes, as 15 lines of 16
    // zeros joined by CR LF, as this image holds them.
    for (int line = 0; line < 15; ++line) {
        if (line > 0) dump += QStringLiteral("\r\n");
        QStringList zeros;
        for (int i = 0; i < 16; ++i) zeros << QStringLiteral("00");
        dump += zeros.join(' ');
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("GetOptionFromCommData_Error:---\r\n2500000\r\n") + dump);

    // Exactly four lines; those whose content varies are checked by their prefix only.
    ASSERT_EQ(dayLog.size(), 4);
    EXPECT_TRUE(dayLog[0].startsWith(QStringLiteral("错误号: ")));
    EXPECT_EQ(dayLog[1], QStringLiteral("错误代码: GetOptionFromCommData"));
    EXPECT_TRUE(dayLog[2].startsWith(QStringLiteral("错误描述: ")));
    EXPECT_EQ(dayLog[3], QStringLiteral("出错行号: 出错行号: 500000"));

    // The password placed in the boot block must be absent from the message, the day log and the
    // captured logging alike.
    const QString everything = messages.texts().join('\n') + dayLog.join('\n') + logs.all();
    EXPECT_FALSE(everything.contains(QStringLiteral("S3CR3T")));

    // The decoders after it do nothing, and so does this one once a decoder has failed.
    messages.clear();
    dayLog.clear();
    back->MasterCodeData.Valid = 7;
    // A valid master code now, yet Valid keeps 7 because this context has already failed.
    Put(SettingsMasterBlock, Bytes(4, 0x00));
    GetOptionFromCommData(*readCtx);
    EXPECT_EQ(back->MasterCodeData.Valid, 7);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(dayLog.isEmpty());
}

// ---- Encoder failures and block marking ----------------------------------------------------------------

TEST_F(SettingsCodecTest, ValueNoByteHoldsFailsTheEncoderBeforeAnyMark) {
    // No case's value fits the bytes of its field. Beep needs 0 to 255. VcallRpheader 254 would
    // need 256 once two are added. 655360 ms is 65,536 units of 10 ms, one past 16 bits. The
    // password character takes two bytes in code page 936.
    const std::pair<const char*, std::function<void(Codeplug&)>> cases[] = {
        {"Beep 256", [](Codeplug& c) { c.SettingsData.Option.Beep = 256; }},
        {"Beep -1", [](Codeplug& c) { c.SettingsData.Option.Beep = -1; }},
        {"odd negative ring", [](Codeplug& c) { c.SettingsData.Option.CallRing = -3; }},
        {"negative frequency", [](Codeplug& c) { c.Optional_Ex.AutoRepFreq2 = -1.0; }},
        {"melody time too long", [](Codeplug& c) { c.Opt_ToneTip.B[4].Time = 655360; }},
        {"VcallRpheader 254", [](Codeplug& c) { c.Optional_Ex.VcallRpheader = 254; }},
        {"negative master code", [](Codeplug& c) { c.MasterCodeData.Code = -1; }},
        {"password with a double-byte character",
         [](Codeplug& c) {
             // Switched inside the case because the loop resets to 1252 before calling set.
             HostStateGuard::SetHost("804", 10);   // code page 936
             c.SettingsData.Option.Password_Char = QString::fromUtf8("密码");
         }},
    };
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        HostStateGuard::SetHost("409", 10);
        plug->ResetExceptContactDatabase();
        set(*plug);
        messages.clear();
        marks.Clear();
        // Reset because the previous case left it false.
        ctx.CommEncodeOK = true;
        LogCapture logs;
        SetCommDataByOption(ctx);
        EXPECT_FALSE(ctx.CommEncodeOK);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByOptionError")});
        // The failure is found before any block is marked, so the mark set stays empty.
        EXPECT_EQ(marks.Count(), 0u);
        // The rejected password must not reach logging.
        EXPECT_FALSE(logs.all().contains(QString::fromUtf8("密码")));
    }
    // A bad roaming record, after the blocks already written: the failed encoder marks none of them.
    plug->ResetExceptContactDatabase();
    plug->RomaZones[0] = {1, 1, {}, 1, {}};
    // 300 cannot be stored in a one-byte member slot.
    plug->RomaZones[0].RomaCH_Index[0] = 300;
    marks.Clear();
    SetCommDataByOption(ctx);
    EXPECT_EQ(marks.Count(), 0u);
}

TEST_F(SettingsCodecTest, MarksItsRangesOnlyWhenTheGateIsOpen) {
    // The last channel and the last zone, so the ranges at the ends of their tables are checked
    // too.
    plug->Wander_CHs[249].Valid = 1;
    plug->RomaZones[63].Valid = 1;
    Encode();
    BlockSet expected;
    // The zone bars between them are sent by their own encoder, always.
    const std::pair<uint32_t, uint32_t> ranges[] = {{0x02500000, 240},
                                                    {0x02500600, 48},
                                                    {0x02501280, 48},
                                                    {0x02501400, 512},
                                                    {0x02582000, 32},
                                                    {0x02501000, 512},
                                                    {0x02501200, 64},
                                                    {0x01042000, 32},
                                                    {0x01042080, 8},
                                                    {0x02501800, 256},
                                                    {SettingsRoamChannels + 249 * 32, 32},
                                                    {SettingsRoamZones + 63 * 128, 128}};
    // Each range covers whole 16-byte blocks from address / 16 through (address + length - 1) /
    // 16, so the 240-byte main block is 15 blocks.
    for (const auto& [address, length] : ranges) expected.MarkUsedBlocks(address, length);
    // Equal counts, together with every expected block being marked, mean no extra block was
    // marked.
    EXPECT_EQ(marks.Count(), expected.Count());
    for (const auto& [address, length] : ranges)
        for (uint32_t b = address / 16; b <= (address + length - 1) / 16; ++b) EXPECT_TRUE(marks.IsMarked(b)) << b;

    // The factory export without this item: the image is filled all the same, nothing is marked.
    marks.Clear();
    ctx.UseSpeedMap = false;
    ctx.FactoryExport = true;
    ctx.FactoryItems[4] = 0;
    Encode();
    EXPECT_EQ(marks.Count(), 0u);
    // The image still holds encoded values, such as UhfAutoRep 0 written as FF at 0x68.
    EXPECT_EQ(Take(SettingsMainBlock + 0x68, 2), Bytes({0xFF, 0xFF}));
    // Zone 63 sets bit 7 of the last bitmap byte.
    EXPECT_EQ(Take(SettingsRoamZoneBits + 7, 1), Bytes{0x80});
}

// ---- The whole set -----------------------------------------------------------------------------------

TEST_F(SettingsCodecTest, EveryCarriedSettingsFieldSurvivesAWriteAndARead) {
    // Fills the settings fields of plug; a full write and read must then reproduce every carried
    // field in back.
    CodeplugFill(*plug).Settings();
    Encode();
    const Codeplug& c = Decode();
    ASSERT_TRUE(readCtx->CommDecodeOK) << messages.texts().join('\n').toStdString();
    ExpectSettingsCarried(*plug, c);
}

}   // namespace
