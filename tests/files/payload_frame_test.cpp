/*
 * Tests the writer and parser of the payload frame. Single sections are written alone through
 * PayloadWriter and compared byte for byte, and whole payloads are produced by WalkPayload for a
 * chosen file version and edition flag. Get_FileData_Ver then parses them back into a second
 * codeplug. Both codeplugs are small sets, and the fixture's walk context is shared across parses,
 * so a parse can change its FileEditionFlag for the test to read. The tests cover shortest forms,
 * field order, what each accepted version keeps, what a parse resets or keeps, and damaged or cut
 * payloads, which must fail with the parser's one message and a log line.
 */
#include "files/payload_frame.h"

#include "codeplug_env.h"
#include "files/payload_first_sections.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "section_sets.h"
#include "support/fake_messages.h"
#include "support/log_capture.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Text bytes with a terminating 0 by default; texts that fill their field are written without one,
// so terminated is false for them.
Bytes Text(const char* s, bool terminated = true) {
    Bytes b(s, s + std::strlen(s));
    if (terminated) b.push_back(0);
    return b;
}

// Joins byte groups in the given order to spell an expected payload.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One section written alone.
template <void (*Section)(PayloadWriter&, Codeplug&)>
Bytes WriteSection(Codeplug& cp) {
    // Each section is written into its own empty cursor, so the result holds that section and
    // nothing else.
    FileCursor c;
    PayloadWriter w(c);
    Section(w, cp);
    w.Finish();
    return c.FileDataBuffer;
}

// A whole payload as the walk writes it, with the current version and edition flag 1 unless given;
// the flag reaches the writer through the walk context.
Bytes FramePayload(Codeplug& cp, int version = FileVersion::Current, int16_t editionFlag = 1) {
    FileCursor c;
    PayloadWalkContext walk;
    walk.FileEditionFlag = editionFlag;
    PayloadWriter w(c, version, walk);
    WalkPayload(w, cp);
    return c.FileDataBuffer;
}

// Version text as the parser takes it, e.g. 1238 gives "V1238".
QString VersionText(int v) { return QStringLiteral("V%1").arg(v); }

// Offset of the first occurrence of marker, or -1 when it is absent.
ptrdiff_t Find(const Bytes& b, const char* marker) {
    const auto it = std::search(b.begin(), b.end(), marker, marker + std::strlen(marker));
    return it == b.end() ? -1 : it - b.begin();
}

class PayloadFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The source set starts from a reset with a known head, model TZ6240II, band 3 and version
        // V101, which the head test expects.
        UseTableSets();
        src_.Reset();
        src_.SettingsData.Model = "TZ6240II";
        src_.SettingsData.Band = 3;
        src_.SettingsData.Version = "V101";
    }

    // The payload is moved into the cursor; walk_ is passed on so a parse can record the file's
    // edition flag in it.
    bool Parse(Bytes payload, int version, Codeplug& into) {
        FileCursor c(std::move(payload));
        return Get_FileData_Ver(c, VersionText(version), into, walk_, messages_);
    }

    // Fills fields of sections 1 to 9 with values their stored forms hold.
    void Fill(Codeplug& cp) {
        SettingsData& s = cp.SettingsData;
        s.Tone5Data.UncodeAck = 1;
        s.Tone5Data.UncodeTones2 = "12345";
        s.Tone5Data.FirstDelayAfterStop = 200;
        s.Tone5Data.InfoCode[2].ToneCount = 3;
        s.Tone5Data.InfoCode[2].Tones = "ABC";
        s.Tone5Data.InfoStart.ToneCount = 2;
        s.Tone5Data.InfoStart.Tones = "0123";
        // Entry 99 is stored with ID 100, the highest ID the parser accepts.
        s.Tone5Data.Info[99].Valid = 1;
        s.Tone5Data.Info[99].Tones = "QQQ";
        s.Tone5Data.Info[99].ToneShow = "SHOW";
        s.Tone5Data.R5toneDecUnits = 2;
        s.Tone5Data.R5toneDecAnyId = 1;
        s.DTMFData.EncInfo[15].Length = 4;
        s.DTMFData.EncInfo[15].Code = "9876";
        s.DTMFData.Stun.Length = 1;
        s.DTMFData.Stun.Code = "5";
        s.DTMFData.DTMFID = "AB1";
        s.Tone2Data.Inf[23].Valid = 1;
        s.Tone2Data.Inf[23].FirstTone = 1000.5;
        s.Tone2Data.Inf[23].ToneShow = "WWW";
        s.Option.TOT = 60;
        s.Option.PF[Option::P2_L] = 17;
        s.Option.Start_Char = "WELCOME";
        s.Option.Password_Char = "12345678";
        s.Option.VfoScanFreq3 = 480.0f;
        s.Option.MeasurePeriod = 9;
        s.Option.Ext_Opt2 = 7;
        s.Option.BlueToothOn = 1;
        s.Alert.DigiChan = 3999;
        s.Alert.AlarmContact.Call_Type = 1;
        s.Alert.AlarmContact.Code = 16777215;
        s.OneKey.QiuckCall[1].Kind = 2;
        // 32767, the largest positive 16-bit value, tests the two-byte ID at its top.
        s.OneKey.QiuckCall[1].Call_ID = 32767;
        s.OneKey.StatusInformation[31].Valid = 1;
        // Index 31 is the highest state index the parser accepts; 32 is refused.
        s.OneKey.StatusInformation[31].Content = "SSS";
    }

    TempAppFolder folder_;
    FakeMessages messages_;
    // Sets with a small contact database: every parse resets the whole database.
    std::unique_ptr<Codeplug> srcSet_ = SmallSet();
    std::unique_ptr<Codeplug> dstSet_ = SmallSet();
    // The references are declared after the pointers they bind to, so both sets exist when they
    // are bound.
    Codeplug& src_ = *srcSet_;
    Codeplug& dst_ = *dstSet_;
    // Shared by every Parse call; a parse may set FileEditionFlag in it.
    PayloadWalkContext walk_;
};

}   // namespace

// A set with nothing in it: the head, the edition flag and every section at its shortest.
TEST_F(PayloadFrameTest, SectionsOfAnEmptySetHaveTheirShortestLengths) {
    // The head is the 8-byte model text without terminator, band 3 as a little-endian word, then
    // the 4-byte version.
    EXPECT_EQ(WriteSection<HeadSection>(src_), Cat({Text("TZ6240II", false), {3, 0}, Text("V101", false)}));
    // The edition flag is a single byte.
    EXPECT_EQ(WriteSection<EditionFlagSection>(src_), Bytes{1});
    // 4 bytes, UncodeTones2, 11 bytes, three counts between which the start and end codes stand,
    // the two bytes of the decoder units and "any ID".
    EXPECT_EQ(WriteSection<Tone5Section>(src_).size(), 22u);
    EXPECT_EQ(WriteSection<DtmfSection>(src_).size(), 20u);
    EXPECT_EQ(WriteSection<Tone2Section>(src_).size(), 7u);
    EXPECT_EQ(WriteSection<OptionSection>(src_).size(), 121u);
    EXPECT_EQ(WriteSection<AlertSection>(src_).size(), 27u);
    // Four quick calls of kind 0 are one zero byte each; no ID follows a kind of 0.
    EXPECT_EQ(WriteSection<QuickCallSection>(src_), Bytes(4, 0));
    // Only the count of used states, here 0.
    EXPECT_EQ(WriteSection<StateInformationSection>(src_), Bytes{0});
}

TEST_F(PayloadFrameTest, SectionsStoreTheirFieldsInOrder) {
    SettingsData& s = src_.SettingsData;
    Tone5Data& t5 = s.Tone5Data;
    t5.UncodeAck = 1, t5.UncodeToneSet = 2, t5.UncodeToneCount = 3, t5.UncodeToneLong = 4;
    t5.UncodeTones2 = "12345";
    t5.EncodeDelay = 5, t5.EndTM = 6, t5.LockOutTM = 7, t5.UncodeResetTime = 8, t5.FirstDelay = 9, t5.Beep = 10;
    t5.ANI_InterChar = 11, t5.StopTimeCode = 12, t5.StopTime = 13, t5.DecodeTime = 14, t5.FirstDelayAfterStop = 15;
    t5.InfoCode[2] = {1, 2, 3, {}, {}, {}};
    t5.InfoCode[2].Tones = "ABC   ";   // trimmed as it is packed
    t5.InfoEnd.ToneCount = 2, t5.InfoEnd.Tones = "12", t5.InfoEnd.ToneSet = 7, t5.InfoEnd.ToneLong = 8;
    t5.InfoStart.Tones = "not stored while the count is 0";
    t5.Info[99].Valid = 1;
    t5.Info[99].CodeType = 1, t5.Info[99].ToneSet = 2, t5.Info[99].ToneCount = 3, t5.Info[99].ToneLong = 4;
    t5.Info[99].Tones = "X", t5.Info[99].ToneShow = "Y";
    t5.R5toneDecUnits = 9, t5.R5toneDecAnyId = 10;
    // A list is a count followed by entries; an entry's index is stored plus one (decode code 2 as
    // 3, entry 99 as 100), and a tone count of 0 stores no tones, so InfoStart's text is left out.
    EXPECT_EQ(WriteSection<Tone5Section>(src_), Cat({{1, 2, 3, 4},
                                                     Text("12345"),
                                                     {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                                     {1, 3, 1, 2, 3},
                                                     Text("ABC"),
                                                     {0},
                                                     {0},
                                                     {2},
                                                     Text("12"),
                                                     {7, 8},
                                                     {1, 100, 1, 2, 3, 4},
                                                     Text("X"),
                                                     Text("Y"),
                                                     {9, 10}}));
    // After the write the field still holds "ABC" padded with spaces to 13 characters; only the
    // stored copy is trimmed.
    EXPECT_EQ(t5.InfoCode[2].Tones.Raw(), QStringLiteral("ABC").leftJustified(13));

    DTMFData& d = s.DTMFData;
    d.EncInfo[15] = {{}, 3};
    d.EncInfo[15].Code = "123";
    d.EncInfo[4].Code = "no length, not stored";
    d.EncStart.Code = "9";
    d.Kill.Length = 2, d.Kill.Code = "45";
    d.InterCode = 7, d.GroupCode = 8, d.UncodeAck = 9, d.DTMF_TM = 10, d.EncodeDelay = 11, d.DTMF_DECTM = 12;
    d.DTMFID = "AB";
    d.DTMF_Beep = 13, d.DTMF_ENDTM = 14, d.DTMF_LOCKOUTTM = 15, d.DTMFSpeed = 16, d.PTTID = 17, d.D_Code = 18;
    // EncInfo entries are stored only with a nonzero Length, as index, length and code; a length
    // of 0 elsewhere stores no code, so EncStart's "9" is left out.
    EXPECT_EQ(WriteSection<DtmfSection>(src_), Cat({{1, 15, 3},
                                                    Text("123"),
                                                    {0, 0, 2},
                                                    Text("45"),
                                                    {0},
                                                    {7, 8, 9, 10, 11, 12},
                                                    Text("AB"),
                                                    {13, 14, 15, 16, 17, 18}}));

    Tone2Data& t2 = s.Tone2Data;
    t2.Tone1 = 1, t2.Tone2 = 2, t2.LongTone = 3, t2.Interval = 4, t2.ResetTime = 5, t2.Beep = 6;
    t2.Inf[23].Valid = 1, t2.Inf[23].FirstTone = 1000.5, t2.Inf[23].SecondTone = 2000, t2.Inf[23].ToneShow = "AB";
    // Entry 23 is stored as ID 24; tones are little-endian words in tenths: 1000.5 gives 10005 =
    // 0x2715, and 2000 gives 20000 = 0x4E20.
    EXPECT_EQ(WriteSection<Tone2Section>(src_), Cat({{1, 2, 3, 4, 5, 6, 1, 24, 0x15, 0x27, 0x20, 0x4E}, Text("AB")}));

    Alert& a = s.Alert;
    a.AnaKind = 1, a.ToneType = 2, a.Tone_ID = 3, a.Time = 4, a.Tx_Time = 5, a.Rx_Time = 6, a.AnaChan = 0x0102;
    a.Set1 = 7, a.Cycle = 8, a.DigiKind = 9, a.DigiChan = 300, a.Digi_Time = 10, a.Digi_Tx_Time = 11;
    a.Digi_Rx_Time = 12, a.Digi_Set = 13, a.Digi_Cycle = 14, a.AloneTime = 15, a.AloneProTime = 16, a.AloneAck = 17;
    a.DigiAlarmRevEn = 18, a.AlarmContact.Call_Type = 2, a.AlarmContact.Code = 0xABCDEF;
    a.SMS_Str = "not stored";
    // AnaChan 0x0102 and DigiChan 300 = 0x012C are little-endian words, the alarm code takes four
    // bytes low first, and SMS_Str is not part of the section.
    EXPECT_EQ(WriteSection<AlertSection>(src_), Cat({{1, 2, 3, 4, 5, 6, 2, 1, 7, 8, 9, 0x2C, 1},
                                                     {10, 11, 12, 13, 14, 15, 16, 17, 18, 2, 0xEF, 0xCD, 0xAB, 0}}));

    auto& q = s.OneKey.QiuckCall;
    q[0] = {0, 99}, q[1] = {1, 0x0203}, q[2] = {0, 5}, q[3] = {2, 5};
    // Each quick call is its kind byte, followed by a little-endian ID only when the kind is not
    // 0: q[1] gives 1, 3, 2 and q[3] gives 2, 5, 0.
    EXPECT_EQ(WriteSection<QuickCallSection>(src_), Bytes({0, 1, 3, 2, 0, 2, 5, 0}));

    // A text of 32 bytes fills its field without a terminator.
    auto& st = s.OneKey.StatusInformation;
    // The section is the count of used states, then each one's index and text; Valid is counted,
    // not stored, so 2 and 1 give the same bytes.
    st[0].Valid = 1, st[0].Content = "Hi";
    st[31].Valid = 2, st[31].Content = "0123456789abcdef0123456789ABCDEF";
    EXPECT_EQ(WriteSection<StateInformationSection>(src_),
              Cat({{2, 0}, Text("Hi"), {31}, Text("0123456789abcdef0123456789ABCDEF", false)}));

    // Option: a 16-bit field stored as one byte keeps its value modulo 256; texts of the full
    // length have no terminator; the four VFO scan limits are 10 Hz units in four bytes.
    Option& o = s.Option;
    o.TOT = 300;
    o.Start_Char = "ABCDEFGHIJKLMN";
    o.VfoScanFreq0 = 136.0f;
    o.Ext_Opt2 = 0x5A;
    const Bytes option = WriteSection<OptionSection>(src_);
    // The empty section's 121 bytes plus 14 for the full start text, less the 1 terminator the
    // empty text had: 121 + 14 - 1 = 134.
    ASSERT_EQ(option.size(), 134u);
    // TOT 300 in one byte keeps 300 - 256 = 44.
    EXPECT_EQ(option[4], 44);
    EXPECT_EQ(Bytes(option.begin() + 56, option.begin() + 70), Text("ABCDEFGHIJKLMN", false));
    // 136.0 times 100000 is 13600000 = 0x00CF8500, written low byte first.
    EXPECT_EQ(Bytes(option.begin() + 90, option.begin() + 94), Bytes({0x00, 0x85, 0xCF, 0x00}));   // 13600000
    EXPECT_EQ(option.back(), 0x5A);
}

TEST_F(PayloadFrameTest, EveryAcceptedVersionReadsBackWhatItsLayoutHolds) {
    Fill(src_);
    // The current-version payload is kept for the round trip after the loop.
    const Bytes current = FramePayload(src_);
    dst_.Reset();
    for (int v = FileVersion::First; v <= FileVersion::Current; ++v) {
        Codeplug& into = dst_;
        into.SettingsData.Option.MeasurePeriod = 77;   // each older rule gives a fixed value
        into.SettingsData.Option.Ext_Opt2 = 77;
        into.SettingsData.Tone5Data.R5toneDecAnyId = 77;
        // Flag 0 is written and set before each parse, so a 1 afterwards comes from the parse.
        walk_.FileEditionFlag = 0;
        ASSERT_TRUE(Parse(FramePayload(src_, v, 0), v, into)) << v;
        const Option& o = into.SettingsData.Option;
        EXPECT_EQ(o.BlueToothOn, v >= 1232 ? 1 : 0) << v;
        // Fields an older layout lacks come out at each rule's fixed value, 5 for MeasurePeriod
        // and 0 for the rest, not the 77 put there.
        EXPECT_EQ(o.MeasurePeriod, v >= 1235 ? 9 : 5) << v;
        EXPECT_EQ(o.Ext_Opt2, v >= 1238 ? 7 : 0) << v;
        EXPECT_EQ(into.SettingsData.Tone5Data.R5toneDecUnits, v >= 1283 ? 2 : 0) << v;
        EXPECT_EQ(into.SettingsData.Tone5Data.R5toneDecAnyId, v >= 1295 ? 1 : 0) << v;
        if (v < 1253) {
            EXPECT_EQ(walk_.FileEditionFlag, 1) << v;   // older files store the contact list compressed
        }
    }

    // The current layout gives back every stored field: written again it is the same payload.
    dst_.Reset();
    ASSERT_TRUE(Parse(current, FileVersion::Current, dst_));
    // Writing the parsed set again must give the same bytes, so no stored field was dropped or
    // changed.
    EXPECT_EQ(FramePayload(dst_), current);
    EXPECT_EQ(dst_.SettingsData.Tone5Data.Info[99].Tones.Text(), "QQQ");
    EXPECT_EQ(dst_.SettingsData.Option.Password_Char.Text(), "12345678");
    EXPECT_FLOAT_EQ(dst_.SettingsData.Option.VfoScanFreq3, 480.0f);
    EXPECT_EQ(dst_.SettingsData.Alert.AlarmContact.Code, 16777215);
    EXPECT_EQ(dst_.SettingsData.OneKey.QiuckCall[1].Call_ID, 32767);
}

TEST_F(PayloadFrameTest, ParsingResetsTheCountedListsAndKeepsWhatTheFileDoesNotHold) {
    Fill(src_);
    const Bytes payload = FramePayload(src_);
    SettingsData& s = dst_.SettingsData;
    dst_.Reset();
    s.Tone5Data.Info[0].Valid = 1;           // lists come only from the file
    s.Tone5Data.Info[0].ToneShow = "KEPT";   // ... except what their resets leave
    s.Tone2Data.Inf[0].Valid = 1;
    s.DTMFData.EncInfo[0] = {{}, 5};
    s.DTMFData.EncInfo[0].Code = "1111";
    s.OneKey.StatusInformation[0].Valid = 1;
    s.OneKey.QiuckCall[0].Call_ID = 321;   // quick calls are not reset
    s.Alert.SMS_Str = "alarm text";        // fields the file does not hold stay
    s.Option.AprsTxFreq = 144.39;
    s.Tone5Data.Ptt_ID = 3;
    ASSERT_TRUE(Parse(payload, FileVersion::Current, dst_));
    EXPECT_EQ(s.Tone5Data.Info[0].Valid, 0);
    // The reset numbers entries from 1 and clears Valid, but leaves ToneShow.
    EXPECT_EQ(s.Tone5Data.Info[0].ID, 1);
    EXPECT_EQ(s.Tone5Data.Info[0].ToneShow.Text(), "KEPT");
    EXPECT_EQ(s.Tone5Data.Info[99].Valid, 1);
    EXPECT_EQ(s.Tone2Data.Inf[0].Valid, 0);
    EXPECT_EQ(s.Tone2Data.Inf[23].Valid, 1);
    // A reset DTMF entry has Length 0 but keeps its code text.
    EXPECT_EQ(s.DTMFData.EncInfo[0].Length, 0);
    EXPECT_EQ(s.DTMFData.EncInfo[0].Code.Text(), "1111");
    EXPECT_EQ(s.OneKey.StatusInformation[0].Valid, 0);
    EXPECT_EQ(s.OneKey.StatusInformation[0].ID, 1);
    EXPECT_EQ(s.OneKey.StatusInformation[31].Valid, 1);
    EXPECT_EQ(s.OneKey.StatusInformation[31].ID, 32);
    // Kind is read from the file (0 there), while Call_ID, not stored for kind 0, keeps 321.
    EXPECT_EQ(s.OneKey.QiuckCall[0].Kind, 0);
    EXPECT_EQ(s.OneKey.QiuckCall[0].Call_ID, 321);
    EXPECT_EQ(s.Alert.SMS_Str.Text(), "alarm text");
    EXPECT_EQ(s.Option.AprsTxFreq, 144.39);
    EXPECT_EQ(s.Tone5Data.Ptt_ID, 3);
}

TEST_F(PayloadFrameTest, AFileBeforeV1239KeepsItsDecodeTonesInTheOlderField) {
    // Before V1239 the decode tones are written from UncodeTones_Reserved, and UncodeTones2 is not
    // written.
    src_.SettingsData.Tone5Data.UncodeTones_Reserved = "123456";
    src_.SettingsData.Tone5Data.UncodeTones2 = "other";
    const Bytes old = FramePayload(src_, 1238);
    EXPECT_NE(Find(old, "123456"), -1);
    EXPECT_EQ(Find(old, "other"), -1);
    dst_.Reset();
    ASSERT_TRUE(Parse(old, 1238, dst_));
    // Reading V1238 fills both fields from the one stored text.
    EXPECT_EQ(dst_.SettingsData.Tone5Data.UncodeTones2.Text(), "123456");
    EXPECT_EQ(dst_.SettingsData.Tone5Data.UncodeTones_Reserved.Text(), "123456");
}

// Damaged payloads: each ends the parse with the parser's one message.
TEST_F(PayloadFrameTest, DamagedPayloadsAreRefused) {
    Fill(src_);
    src_.SettingsData.DTMFData.EncInfo[0] = {{}, 1};
    src_.SettingsData.DTMFData.EncInfo[0].Code = "7";
    const Bytes good = FramePayload(src_);
    // at(marker, back) is the offset back bytes before the first marker; the markers are texts
    // Fill placed, so each lands on a number field ahead of them, e.g. the ID byte 5 before "QQQ".
    auto at = [&](const char* marker, int back) { return static_cast<size_t>(Find(good, marker) - back); };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"5-Tone encode ID 0", [&](Bytes& b) { b[at("QQQ", 5)] = 0; }},
        {"5-Tone encode ID 101", [&](Bytes& b) { b[at("QQQ", 5)] = 101; }},
        {"5-Tone decode code 17", [&](Bytes& b) { b[at("ABC", 4)] = 17; }},
        {"DTMF code 16", [&](Bytes& b) { b[at("9876", 2)] = 16; }},
        {"2-Tone ID 25", [&](Bytes& b) { b[at("WWW", 5)] = 25; }},
        {"state 32", [&](Bytes& b) { b[at("SSS", 1)] = 32; }},
        {"band 18", [&](Bytes& b) { b[8] = 18; }},
        {"2-byte number of 32768", [&](Bytes& b) { b[9] = 0x80; }},
        {"one byte more", [&](Bytes& b) { b.push_back(0); }},
        {"one byte less", [&](Bytes& b) { b.pop_back(); }},
        {"empty", [&](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        messages_.clear();
        dst_.SettingsData.Tone5Data.UncodeAck = 0;
        EXPECT_FALSE(Parse(bad, FileVersion::Current, dst_)) << c.what;
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"}) << c.what;
    }
    // A cut payload ends early: every cut inside sections 1 to 9, and cuts all over the rest.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 300; ++n) cuts.push_back(n);
    // A fixed seed gives the same random cuts on every run; each cut is shorter than the payload,
    // since the remainder stays below its size.
    std::mt19937 rng(9);
    for (int k = 0; k < 200; ++k) cuts.push_back(rng() % good.size());
    for (size_t n : cuts) {
        messages_.clear();
        EXPECT_FALSE(Parse(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)), FileVersion::Current, dst_))
            << n;
        // Every cut fails with exactly one message.
        EXPECT_EQ(messages_.texts().size(), 1) << n;
    }
    // A version the program does not read.
    messages_.clear();
    FileCursor c(good);
    EXPECT_FALSE(Get_FileData_Ver(c, "V1305", dst_, walk_, messages_));
    EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"});

    // The message names no reason; the log keeps it.
    LogCapture log;
    // A 20-byte payload: the log line carries the tz.files category and the byte where the data
    // ran out.
    EXPECT_FALSE(Parse(Bytes(good.begin(), good.begin() + 20), FileVersion::Current, dst_));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("tz.files: ")) << log.all().toStdString();
    EXPECT_TRUE(log.lines()[0].contains("The data ends at byte 20")) << log.all().toStdString();
}

// The compressed contact list is decoded while the walk goes on: a damaged record in it still ends
// the parse as it did in place, before a damage further on, with the position of the list in the log.
TEST_F(PayloadFrameTest, ADamagedContactListFailsBeforeWhatFollowsIt) {
    const Bytes empty = FramePayload(src_);
    ContactRecord& c = src_.Contacts[4];
    c.ID = 5;
    c.Valid = 1;
    c.Name = "CCC";
    const Bytes good = FramePayload(src_);
    // The first byte that differs is the contact list's length; the record's head follows it.
    const auto list =
        static_cast<size_t>(std::mismatch(good.begin(), good.end(), empty.begin()).first - good.begin()) + 3;
    Bytes bad = good;
    bad[list + 4] = 0xFF;   // record number above 65000, beyond the 10000 contacts
    for (const bool damagedAfter : {false, true}) {
        // The extra byte alone would fail as one byte too many; the log must still name the
        // contact list, so the list is checked first.
        if (damagedAfter) bad.push_back(0);
        LogCapture log;
        messages_.clear();
        EXPECT_FALSE(Parse(bad, FileVersion::Current, dst_)) << damagedAfter;
        EXPECT_EQ(messages_.texts(), QStringList{"Get_FileData_Ver_Error"}) << damagedAfter;
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("unreadable at byte %1: ").arg(list)))
            << log.all().toStdString();
        EXPECT_TRUE(log.lines()[0].contains("Contact record number")) << log.all().toStdString();
    }
    messages_.clear();
    // The undamaged payload parses and gives back the contact's name.
    ASSERT_TRUE(Parse(good, FileVersion::Current, dst_));
    EXPECT_EQ(dst_.Contacts[4].Name.Text(), src_.Contacts[4].Name.Text());
}
