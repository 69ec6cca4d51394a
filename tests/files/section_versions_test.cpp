// Sections 10 to 36 in every accepted version. The fixture below writes the bytes of a file of
// version v field by field from the layout tables of the format, with each threshold written out
// here as a number; it shares nothing with the program's own version table, so a threshold or an
// older-file rule that the parser gets wrong shows up as a wrong value or as a payload that does not
// end where the parser ends.
#include "section_sets.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "files/payload_first_sections.h"
#include "files/payload_frame.h"
#include "model/table_sets.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Read back as its first 16 or 26 characters, depending on the version.
const char* const PersonName = "ABCDEFGHIJKLMNOPQRST";   // 20 bytes: cut to 16 in files up to V1254
// The 32-character key fills the 32-byte key field of files before V1271. The 40-character key
// goes into the 64-byte field from V1271, and t pads the rest with zeros.
const char* const AesKey32 = "0123456789ABCDEF0123456789ABCDEF";
const char* const AesKey40 = "0123456789ABCDEF0123456789ABCDEF01234567";

// Builds the bytes of one file version by hand, little-endian. since(n) tells whether the fixed
// version v already stores a field that first appeared in version n.
class FileOfVersion {
public:
    explicit FileOfVersion(int version) : v(version) {}
    const int v;
    Bytes out;

    bool since(int n) const { return v >= n; }
    // Keeps only the low 8 bits, so b(-1) writes 0xFF.
    void b(int x) { out.push_back(static_cast<uint8_t>(x & 0xFF)); }
    // Writes n bytes, least significant first: l(123456, 3) writes 0x40, 0xE2, 0x01.
    void l(int64_t x, int n) {
        for (int i = 0; i < n; ++i) b(static_cast<int>((x >> (8 * i)) & 0xFF));
    }
    void w(int x) { l(x, 2); }
    // Stores x as a fixed-point integer with scale decimal places: 146.25 at scale 5 becomes
    // 14625000. llround turns 0.6 * 100000, which is slightly below 60000 in floating point, into
    // exactly 60000.
    void f(double x, int scale, int n) { l(std::llround(x * std::pow(10.0, scale)), n); }
    // Writes a zero-terminated text cut to max bytes. The terminator is written only when the text
    // is shorter than max, so "Ch8" at 16 takes 4 bytes, while a 20-byte name at 16 takes exactly
    // 16 bytes with no zero.
    void z(const char* text, int max) {
        const int len = static_cast<int>(std::strlen(text));
        for (int i = 0; i < std::min(len, max); ++i) b(text[i]);
        if (len < max) b(0);
    }
    // Writes a fixed-width field of n bytes, padded with zeros.
    void t(const char* text, int n) {
        const int len = static_cast<int>(std::strlen(text));
        for (int i = 0; i < n; ++i) b(i < len ? text[i] : 0);
    }
};

// Sections 10 to 36 of a file of version v, with the contact list compressed (edition flag 1).
// The channel stores digiAprsUpDate, which a parse limits to 1.
Bytes LaterSections(int v, int digiAprsUpDate = 2) {
    // Writes the sections in file order, and each field only from the version that first stores
    // it. The values are chosen to be told apart in the expectations table below.
    FileOfVersion x(v);
    // 10 one-touch keys: key 5 changed.
    x.b(1), x.b(5), x.b(2), x.b(9), x.b(0), x.w(300), x.b(1), x.b(7);
    // 11 channels: channel index 7.
    x.w(1), x.w(7);
    // RX frequency 146.25, a byte 1, then the offset 0.6 stored as 60000.
    x.f(146.25, 5, 4), x.b(1), x.f(0.6, 5, 4);
    for (int k = 10; k <= 18; ++k) x.b(k);   // Type .. Dec_CTCSS
    // The last word here is the channel's Call_ID, which the test expects as 1234.
    x.w(500), x.b(20), x.b(21), x.w(600), x.w(700), x.w(1234);
    for (int k = 30; k <= 47; ++k) x.b(k);   // Own_ID .. EMG_Kind; CC is 40
    // The byte 3 after the name is R2ToneDecGroup.
    x.z("Ch8", 16), x.b(3);
    // Each byte from here on matches a row of channelBytes in Expectations, by its value and its
    // first version.
    if (x.since(1237)) x.b(113);
    if (x.since(1238)) x.b(114);
    // digiAprsUpDate defaults to 2, which the parser brings down to 1.
    // WritingAnOlderLayoutGivesTheFixtureBack passes 1 so that the bytes written back match.
    if (x.since(1242)) x.b(115), x.b(digiAprsUpDate), x.b(165), x.b(166);
    // 0xFFFE read as a signed 16-bit value gives -2.
    if (x.since(1245)) x.w(0xFFFE);   // Offset_Fre_Ex -2
    if (x.since(1250)) x.b(117);
    if (x.since(1252)) x.b(118);
    if (x.since(1258)) x.b(119);
    if (x.since(1272)) x.b(120);
    if (x.since(1273)) x.b(121);
    if (x.since(1275)) x.b(122), x.b(172);
    if (x.since(1278)) x.b(123);
    if (x.since(1280)) x.b(124);
    if (x.since(1282)) x.b(125), x.b(175);
    if (x.since(1289)) x.b(126);
    if (x.since(1290)) x.b(127);
    if (x.since(1292)) x.b(128);
    if (x.since(1293)) x.b(129);
    if (x.since(1294)) x.b(130);
    if (x.since(1299)) x.b(131), x.b(181);
    // This byte, 132, is what TXCC holds for V1303 files, which no longer ask the TXCC question.
    if (x.since(1303)) x.b(132);
    // 12 radio IDs.
    x.b(1), x.b(0), x.l(123456, 3), x.z(PersonName, x.since(1255) ? 26 : 16);
    // 13 zones 3 and 7, then their hide bytes.
    x.b(2);
    // Zone 3 lists channels 10 and 11, so the test finds 11 at CH_Index[1] and -1 at CH_Index[2].
    x.b(3), x.b(2), x.w(10), x.w(11), x.w(10), x.w(11), x.z("Z4", 16);
    x.b(7), x.b(0), x.w(0), x.w(1), x.z("", 16);
    // The hide bytes of the two zones in order: zone 3 gets 0 and zone 7 gets 1.
    if (x.since(1292)) x.b(0), x.b(1);
    // 14 scan lists, 15 call book.
    x.b(0), x.b(0);
    // 16 contact list: no record (N = 1, the extra byte).
    x.l(1, 3), x.b(0);
    // 17 contact database: record 2, Code 258, private call, no texts.
    x.l(13, x.since(1286) ? 4 : 3);
    for (int k : {0x02, 0x01, 0x00, 0x02, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0}) x.b(k);
    // 18 friends: database index 1.
    if (x.since(1236)) x.w(1), x.l(1, 3);
    // 19 to 24: messages, FM channels, group lists, encryption codes, offsets, 2-Tone decodes.
    for (int k = 0; k < 6; ++k) x.b(0);
    // 25 tone tips.
    for (int m = 0; m < (x.since(1297) ? 5 : 3); ++m)
        for (int s = 0; s < 5; ++s) x.w(440 + 10 * m + s), x.w(100 + s);
    // 26 GPS example text.
    x.z("GPS", 32);
    // 27 APRS, first block.
    x.b(1), x.f(144.39, 5, 4), x.b(2), x.b(3), x.b(4), x.w(300);
    for (int k = 5; k <= 16; ++k) x.b(k);
    x.z("APRS", 6), x.b(17), x.z("SRC", 6), x.b(18), x.z("WIDE1-1", 20), x.t("/", 1), x.t(">", 1), x.z("Hello", 60);
    // AprsTxPower 19 and AprsPrewave 20.
    if (x.since(1233)) x.b(19), x.b(20);
    // 28 roaming channel 4.
    if (x.since(1233)) {
        // One roaming channel (count 1, index 4) with RX 439.1. Files before V1234 lack CC and
        // Slot, so the parser gives 16 and 2 for them.
        x.w(1), x.w(4), x.f(439.1, 5, 4), x.f(430, 5, 4);
        if (x.since(1234)) x.b(3), x.b(1);
        if (x.since(1236)) x.z("R5", 16);
    }
    // 29 roaming zone 2.
    if (x.since(1248)) x.w(1), x.w(2), x.z("RZ", 16), x.b(2), x.b(4), x.b(5);
    // 30 APRS, second block.
    if (x.since(1240)) {
        // AprsUpKind 21, DigiAprsUpDate 1, DigiUpNum 22, DigiUpAttr 23 and DigiUpId 654321. The
        // eight DigiUpChan words follow, so DigiUpChan[7] is 207.
        x.b(21), x.b(1), x.b(22), x.b(23), x.l(654321, 3);
        for (int i = 0; i < 8; ++i) x.w(200 + i);
    }
    if (x.since(1244)) x.b(24);
    // DigiAprsSlot is eight bytes from V1246 but a single byte in V1245, so slot 0 reads 30 from
    // V1245 and slot 7 reads 37 only from V1246.
    if (x.since(1246))
        for (int i = 0; i < 8; ++i) x.b(30 + i);
    else if (x.since(1245))
        x.b(30);
    if (x.since(1251)) x.b(25);
    if (x.since(1256)) x.b(26);
    if (x.since(1268)) x.l(70000, 4), x.b(27);
    if (x.since(1269)) {
        // DigiUpId1[i] is 80000 + i, so entry 7 is 80007, followed by the DigiUpAttr1 bytes from
        // 40.
        for (int i = 0; i < 8; ++i) x.l(80000 + i, 4);
        for (int i = 0; i < 8; ++i) x.b(40 + i);
    }
    if (x.since(1284)) {
        x.b(28);
        // 32 entries, each with RecAllow 1 and the ID "CALL".
        for (int i = 0; i < 32; ++i) x.b(1), x.t("CALL", 6);
    }
    if (x.since(1285)) {
        // SSID i % 16, so entry 31 reads 15.
        for (int i = 0; i < 32; ++i) x.b(i % 16);
        x.t("GATE1", 36);
    }
    if (x.since(1286)) x.b(29), x.l(90000, 4);
    if (x.since(1288))
        for (int i = 0; i < 9; ++i) x.b(50 + i);
    if (x.since(1289)) x.b(31);
    if (x.since(1291)) x.b(32);
    if (x.since(1294))
        for (int i = 0; i < 8; ++i) x.f(145 + i, 5, 4);
    if (x.since(1296)) x.b(33);
    if (x.since(1300)) x.b(34);
    if (x.since(1301))
        for (int i = 0; i < 32; ++i) x.b(60 + i);
    if (x.since(1302))
        for (int i = 0; i < 24; ++i) x.b(100 + i);
    // 31 further settings: row r stores 200 + r in each of its bytes.
    if (x.since(1241)) x.b(201), x.f(145, 5, 4), x.f(146, 5, 4), x.f(435, 5, 4), x.f(436, 5, 4);
    // Each row gives its number, its first version and how many bytes of 200 + row it writes. Row
    // 5 from V1245 writes six bytes of 205, which StartCurChan1 then reads.
    const struct {
        int row, since, bytes;
    } rows[] = {{3, 1242, 1},  {4, 1243, 1},  {5, 1245, 6},  {6, 1247, 2},  {7, 1248, 2},  {8, 1249, 1},  {9, 1251, 2},
                {10, 1255, 5}, {11, 1256, 2}, {12, 1257, 1}, {13, 1258, 1}, {14, 1259, 1}, {15, 1260, 1}, {16, 1262, 1},
                {17, 1263, 1}, {18, 1264, 1}, {19, 1265, 5}, {20, 1266, 4}, {21, 1267, 0}, {22, 1270, 2}, {23, 1273, 2},
                {24, 1274, 1}, {25, 1276, 1}, {26, 1277, 2}, {27, 1279, 3}, {28, 1281, 1}, {29, 1289, 4}, {30, 1292, 1},
                {31, 1298, 1}, {32, 1300, 1}, {33, 1302, 2}, {34, 1303, 1}, {35, 1304, 1}};
    for (const auto& r : rows) {
        if (!x.since(r.since)) continue;
        // Row 21 holds no bytes of its own, only the four frequencies 150 to 153.
        if (r.row == 21)
            for (int k = 0; k < 4; ++k) x.f(150 + k, 5, 4);
        for (int k = 0; k < r.bytes; ++k) x.b(200 + r.row);
    }
    // 32 talker alias.
    if (x.since(1254)) x.b(1), x.b(2), x.b(3), x.b(4), x.z("Alias", 27);
    // 33 AES keys, 34 zone bars (files without AES keys have none).
    if (x.since(1261)) {
        // 255 AES entries, each followed by key_id i + 1 and aes_key_num 2, so entry 254 has
        // key_id 255.
        for (int i = 0; i < 255; ++i)
            x.t(x.since(1271) ? AesKey40 : AesKey32, x.since(1271) ? 64 : 32), x.b(i + 1), x.b(2);
        if (x.since(1292))
            for (int i = 0; i < (x.since(1295) ? 32 : 16); ++i) {
                x.b(1), x.b(i);
                for (int k = 0; k < 8; ++k) x.b(i + k);
                x.w(1000 + i);
            }
    }
    // 35 ARC4 keys.
    if (x.since(1299))
        for (int i = 0; i < 255; ++i) x.b(i + 1), x.t("ABCDE12345", 10);
    // 36 master code.
    if (x.since(1302)) x.l(0xABCDEF, 3), x.z("Master", 26), x.b(1);
    return x.out;
}

// Each parse starts from a fresh copy of a filled set. Versions that do not store a value then
// show either the older-file value or the filled value left in place.
class SectionVersions : public ::testing::Test {
protected:
    // The language-text cache and the model constants are reset before the set is filled and again
    // after the test. This way each test starts and ends with them at their initial state.
    void SetUp() override {
        ResetLangTextCache();
        InitModelConstants();
        FillSections(*before);
    }
    void TearDown() override {
        InitModelConstants();
        ResetLangTextCache();
    }

    // Parses the fixture of version v into a copy of `before`, the TXCC question answered as given.
    void Parse(int v, bool yes) {
        *set = *before;
        messages.clear();
        // Files up to V1302 ask the TXCC question, so the answer is queued for it. Later files get
        // no answer, and any question they asked would show up in messages.
        if (v <= 1302) messages.answer(yes ? MsgResult::Yes : MsgResult::No);
        PayloadWalkContext walk = ProgramWalkContext();   // the current bands
        walk.FileEditionFlag = 1;                         // the fixture's contact list is compressed
        ReadSections(LaterSections(v), v, *set, walk, messages);
    }

    TempAppFolder folder;
    FakeMessages messages;
    std::unique_ptr<Codeplug> before = SmallSet();
    std::unique_ptr<Codeplug> set = SmallSet();
};

// One value of the file: what the parser must give for a file of version v.
struct Expect {
    // Shown in the failure message together with the version.
    const char* name;
    int since;   // first version that stores it
    // The value expected when v >= since.
    double file;
    // The value expected when v < since, or Keep for the value before had.
    double older;
    std::function<double(const Codeplug&)> get;
};

// NaN marks Keep. Because NaN compares unequal to everything, CheckAll tests for it with isnan and
// never with ==.
const double Keep = std::nan("");   // the older-file rule leaves the value as it was

void CheckAll(int v, const Codeplug& got, const Codeplug& before, const std::vector<Expect>& table) {
    for (const Expect& e : table) {
        // For "tone tip A" (since 1297, Keep): at V1296 the expected value is before's tip, and at
        // V1297 it is 470. For "DigiUpNum" (since 1240, older 1): at V1239 the expected value is
        // 1.
        const double expected = v >= e.since ? e.file : std::isnan(e.older) ? e.get(before) : e.older;
        EXPECT_DOUBLE_EQ(e.get(got), expected) << e.name << " at V" << v;
    }
}

std::vector<Expect> Expectations() {
    std::vector<Expect> t;
    // Accessors shared by the row lambdas below. ch picks channel index 7, the one the fixture
    // writes.
    auto ch = [](const Codeplug& c) -> const ChannelData& { return c.ChannelDadas[7]; };
    auto A = [](const Codeplug& c) -> const APRS_Information& { return c.APRS_Information; };
    auto X = [](const Codeplug& c) -> const Optional_Ex& { return c.Optional_Ex; };

    // Channel rows.
    const struct {
        const char* name;
        int since;
        double value;
        // A pointer to member, so one lambda shape serves every channel byte row.
        uint8_t ChannelData::*field;
    } channelBytes[] = {
        {"link_measure", 1237, 113, &ChannelData::link_measure},
        {"simplex", 1238, 114, &ChannelData::simplex},
        {"AprsUpDate", 1242, 115, &ChannelData::AprsUpDate},
        {"DigiAprsUpDate", 1242, 1, &ChannelData::DigiAprsUpDate},
        {"AprsUpKind", 1242, 165, &ChannelData::AprsUpKind},
        {"DigiAprsUpNum", 1242, 166, &ChannelData::DigiAprsUpNum},
        {"CurRoamZone", 1250, 117, &ChannelData::CurRoamZone},
        {"Response", 1252, 118, &ChannelData::Response},
        {"roam_forbid", 1258, 119, &ChannelData::roam_forbid},
        {"set_tdma_item_en", 1272, 120, &ChannelData::set_tdma_item_en},
        {"NormalEmgCode", 1273, 121, &ChannelData::NormalEmgCode},
        {"mul_emg", 1275, 122, &ChannelData::mul_emg},
        {"random_emg", 1275, 172, &ChannelData::random_emg},
        {"sms_rec", 1278, 123, &ChannelData::sms_rec},
        {"rec_only", 1280, 124, &ChannelData::rec_only},
        {"R5toneBot", 1282, 125, &ChannelData::R5toneBot},
        {"R5ToneEot", 1282, 175, &ChannelData::R5ToneEot},
        {"auto_scan", 1289, 126, &ChannelData::auto_scan},
        {"ana_aprs_mute", 1290, 127, &ChannelData::ana_aprs_mute},
        {"SctTxTalkAliasEn", 1292, 128, &ChannelData::SctTxTalkAliasEn},
        {"dif_slot", 1293, 129, &ChannelData::dif_slot},
        {"AnaAprsTxPath", 1294, 130, &ChannelData::AnaAprsTxPath},
        {"Arc4EmgCode", 1299, 131, &ChannelData::Arc4EmgCode},
        {"ex_emg_kind", 1299, 181, &ChannelData::ex_emg_kind},
    };
    for (const auto& r : channelBytes) {
        // The pointer is copied into the capture because the row array is local to Expectations
        // and is gone by the time the lambdas run in CheckAll.
        const auto field = r.field;
        t.push_back({r.name, r.since, r.value, 0, [ch, field](const Codeplug& c) { return double(ch(c).*field); }});
    }
    t.push_back({"Offset_Fre_Ex", 1245, -2, 0, [ch](const Codeplug& c) { return double(ch(c).Offset_Fre_Ex); }});
    // Fields every accepted version stores, so their older value is never used.
    t.push_back({"RX_Fre", 1231, 146.25, 0, [ch](const Codeplug& c) { return ch(c).RX_Fre; }});
    t.push_back({"CC", 1231, 40, 0, [ch](const Codeplug& c) { return double(ch(c).CC); }});
    t.push_back({"R2ToneDecGroup", 1231, 3, 0, [ch](const Codeplug& c) { return double(ch(c).R2ToneDecGroup); }});

    // The friend mark of database record 2.
    t.push_back({"MyFriend", 1236, 1, 0, [](const Codeplug& c) { return double(c.RX_Contacts[1].MyFriend); }});
    // Zone hide bytes.
    t.push_back({"zone 7 hide", 1292, 1, 0, [](const Codeplug& c) { return double(c.Zones[7].hide); }});
    // Tone tips A and B.
    t.push_back({"tone tip A", 1297, 470, Keep, [](const Codeplug& c) { return double(c.Opt_ToneTip.A[0].Freq); }});
    // B[4] is 484, the fifth pair of the fifth tone-tip row.
    t.push_back({"tone tip B", 1297, 484, Keep, [](const Codeplug& c) { return double(c.Opt_ToneTip.B[4].Freq); }});
    t.push_back({"tone tip O", 1231, 460, 0, [](const Codeplug& c) { return double(c.Opt_ToneTip.O[0].Freq); }});

    // APRS.
    const struct {
        const char* name;
        int since;
        double file, older;
        std::function<double(const APRS_Information&)> get;
    } aprsRows[] = {
        {"AprsTxFreq", 1231, 144.39, 0, [](const APRS_Information& a) { return a.AprsTxFreq; }},
        {"AprsDcs", 1231, 300, 0, [](const APRS_Information& a) { return double(a.AprsDcs); }},
        {"AprsTxPower", 1233, 19, 0, [](const APRS_Information& a) { return double(a.AprsTxPower); }},
        {"AprsPrewave", 1233, 20, 0, [](const APRS_Information& a) { return double(a.AprsPrewave); }},
        {"AprsUpKind", 1240, 21, 0, [](const APRS_Information& a) { return double(a.AprsUpKind); }},
        {"DigiAprsUpDate", 1240, 1, 0, [](const APRS_Information& a) { return double(a.DigiAprsUpDate); }},
        {"DigiUpNum", 1240, 22, 1, [](const APRS_Information& a) { return double(a.DigiUpNum); }},
        {"DigiUpAttr", 1240, 23, 0, [](const APRS_Information& a) { return double(a.DigiUpAttr); }},
        {"DigiUpId", 1240, 654321, 1, [](const APRS_Information& a) { return double(a.DigiUpId); }},
        {"DigiUpChan 7", 1240, 207, 0, [](const APRS_Information& a) { return double(a.DigiUpChan[7]); }},
        {"AprsRoamSet", 1244, 24, 0, [](const APRS_Information& a) { return double(a.AprsRoamSet); }},
        {"DigiAprsSlot 0", 1245, 30, 0, [](const APRS_Information& a) { return double(a.DigiAprsSlot[0]); }},
        {"DigiAprsSlot 7", 1246, 37, 0, [](const APRS_Information& a) { return double(a.DigiAprsSlot[7]); }},
        {"AprsBsEnWait", 1251, 25, 0, [](const APRS_Information& a) { return double(a.AprsBsEnWait); }},
        {"Reserved_Aprs1", 1256, 26, 0, [](const APRS_Information& a) { return double(a.Reserved_Aprs1); }},
        {"Reserved_Aprs2", 1268, 70000, 0, [](const APRS_Information& a) { return double(a.Reserved_Aprs2); }},
        {"Reserved_Aprs3", 1268, 27, 0, [](const APRS_Information& a) { return double(a.Reserved_Aprs3); }},
        {"DigiUpId1 7", 1269, 80007, 0, [](const APRS_Information& a) { return double(a.DigiUpId1[7]); }},
        {"DigiUpAttr1 0", 1269, 40, 0, [](const APRS_Information& a) { return double(a.DigiUpAttr1[0]); }},
        {"AnaAprsIdCheck", 1284, 28, 0, [](const APRS_Information& a) { return double(a.AnaAprsIdCheck); }},
        {"ANA_APRS RecAllow", 1284, 1, 0, [](const APRS_Information& a) { return double(a.ANA_APRS[31].RecAllow); }},
        {"ANA_APRS SSID", 1285, 15, 0, [](const APRS_Information& a) { return double(a.ANA_APRS[31].SSID); }},
        {"AprsDisTime", 1286, 29, 0, [](const APRS_Information& a) { return double(a.AprsDisTime); }},
        {"AprsHighData", 1286, 90000, 0, [](const APRS_Information& a) { return double(a.AprsHighData); }},
        {"AprsRecFilter_bit_8", 1288, 58, 0, [](const APRS_Information& a) { return double(a.AprsRecFilter_bit_8); }},
        {"AnaAprsTxWn", 1289, 31, 0, [](const APRS_Information& a) { return double(a.AnaAprsTxWn); }},
        {"highunit", 1291, 32, 0, [](const APRS_Information& a) { return double(a.highunit); }},
        {"AprsTxFreq1 7", 1294, 152, 0, [](const APRS_Information& a) { return a.AprsTxFreq1[7]; }},
        {"AprsPassAll", 1296, 33, 0, [](const APRS_Information& a) { return double(a.AprsPassAll); }},
        {"Reserved_Aprs", 1300, 34, 0, [](const APRS_Information& a) { return double(a.AprsRadioByte); }},
        {"LatiDegree_1 0", 1301, 60, Keep, [](const APRS_Information& a) { return double(a.LatiDegree_1[0]); }},
        {"LongtiKind_1 3", 1301, 91, Keep, [](const APRS_Information& a) { return double(a.LongtiKind_1[3]); }},
        {"LatiDegree_2 0", 1302, 100, Keep, [](const APRS_Information& a) { return double(a.LatiDegree_2[0]); }},
        {"LongtiKind_2 2", 1302, 123, Keep, [](const APRS_Information& a) { return double(a.LongtiKind_2[2]); }},
    };
    for (const auto& r : aprsRows) {
        // get is copied for the same reason as field above: aprsRows does not outlive
        // Expectations.
        const auto get = r.get;
        t.push_back({r.name, r.since, r.file, r.older, [A, get](const Codeplug& c) { return get(A(c)); }});
    }

    // Further settings: row r holds 200 + r; the older values of the format.
    const struct {
        const char* name;
        // older is the value the parser gives when the version lacks the row.
        int since, row, older;
        uint8_t Optional_Ex::*field;
    } exRows[] = {
        {"AutoRepeaterB", 1241, 1, 0, &Optional_Ex::AutoRepeaterB},
        {"BookOwnId", 1242, 3, 0, &Optional_Ex::BookOwnId},
        {"AprsDistanceDis", 1243, 4, 0, &Optional_Ex::AprsDistanceDis},
        {"StartChUse", 1245, 5, 0, &Optional_Ex::StartChUse},
        {"StartZone2", 1245, 5, 0, &Optional_Ex::StartZone2},
        {"StartCurChan1", 1245, 5, 250, &Optional_Ex::StartCurChan1},
        {"StartCurChan2", 1245, 5, 250, &Optional_Ex::StartCurChan2},
        {"MenuLowPower", 1245, 5, 0, &Optional_Ex::MenuLowPower},
        {"TimeBsCheck", 1247, 6, 0, &Optional_Ex::TimeBsCheck},
        {"FixRomanStartOp", 1248, 7, 0, &Optional_Ex::FixRomanStartOp},
        {"TxDimWait", 1249, 8, 0, &Optional_Ex::TxDimWait},
        {"LastHeardChanSet", 1251, 9, 0, &Optional_Ex::LastHeardChanSet},
        {"CurRoamZone", 1255, 10, 0, &Optional_Ex::CurRoamZone},
        {"FixTimeMute", 1256, 11, 0, &Optional_Ex::FixTimeMute},
        {"comVersion", 1257, 12, 0, &Optional_Ex::comVersion},
        {"OutNoteTimes", 1258, 13, 0, &Optional_Ex::OutNoteTimes},
        {"StartTestGps", 1259, 14, 0, &Optional_Ex::StartTestGps},
        {"StartResetEn", 1260, 15, 0, &Optional_Ex::StartResetEn},
        {"BhtHoldTime", 1262, 16, 0, &Optional_Ex::BhtHoldTime},
        {"BhtHoldDelay", 1263, 17, 0, &Optional_Ex::BhtHoldDelay},
        {"WxAlarmSign", 1264, 18, 0, &Optional_Ex::WxAlarmSign},
        {"CurVhfAutoRep", 1265, 19, 0, &Optional_Ex::CurVhfAutoRep},
        {"CallSignColour", 1266, 20, 0, &Optional_Ex::CallSignColour},
        {"DialPrivateHold", 1270, 22, 0, &Optional_Ex::DialPrivateHold},
        {"DigiEmgKind", 1273, 23, 0, &Optional_Ex::DigiEmgKind},
        {"WorkCharDisColour", 1274, 24, 0, &Optional_Ex::WorkCharDisColour},
        {"bkpic", 1276, 25, 0, &Optional_Ex::bkpic},
        {"TxAgcCon", 1277, 26, 0, &Optional_Ex::TxAgcCon},
        {"ApoKind", 1279, 27, 0, &Optional_Ex::ApoKind},
        {"SmsFormat", 1281, 28, 0, &Optional_Ex::SmsFormat},
        {"AnaMic", 1289, 29, 0, &Optional_Ex::AnaMic},
        {"ZoneBarsEn", 1292, 30, 0, &Optional_Ex::ZoneBarsEn},
        {"VcallRpheader", 1298, 31, 0, &Optional_Ex::VcallRpheader},
        {"SateLocalKind", 1300, 32, 0, &Optional_Ex::SateLocalKind},
        {"SateAnaSql", 1302, 33, 0, &Optional_Ex::SateAnaSql},
        {"SateAosLimit", 1303, 34, 0, &Optional_Ex::SateAosLimit},
        {"ExtPttLock", 1304, 35, 0, &Optional_Ex::ExtPttLock},
    };
    for (const auto& r : exRows) {
        const auto field = r.field;
        // The file value is 200 + row, the byte the fixture writes for that row.
        t.push_back({r.name, r.since, double(200 + r.row), double(r.older),
                     [X, field](const Codeplug& c) { return double(X(c).*field); }});
    }
    // The first and the last of row 21's four frequencies, 150 and 153.
    t.push_back({"AutoRepMinFreqV2", 1267, 150, 0, [X](const Codeplug& c) { return X(c).AutoRepMinFreqV2; }});
    t.push_back({"autoRepMaxFreqU2", 1267, 153, 0, [X](const Codeplug& c) { return X(c).autoRepMaxFreqU2; }});

    // Talker alias, keys, master code.
    t.push_back(
        {"SctTalkAliasForm", 1254, 4, 0, [](const Codeplug& c) { return double(c.Talk_Alias.SctTalkAliasForm); }});
    // Entry 254 has key_id 255, and entry 0 has aes_key_num 2.
    t.push_back({"AES key_id", 1261, 255, 0, [](const Codeplug& c) { return double(c.AesKeys[254].key_id); }});
    t.push_back({"AES aes_key_num", 1261, 2, 0, [](const Codeplug& c) { return double(c.AesKeys[0].aes_key_num); }});
    t.push_back({"ARC4 key_id", 1299, 9, 0, [](const Codeplug& c) { return double(c.Arc4Keys[8].key_id); }});
    // Before V1302 the master code keeps before's values, which V1301KeepsTheMasterCode checks
    // with set values.
    t.push_back({"master Code", 1302, 0xABCDEF, Keep, [](const Codeplug& c) { return double(c.MasterCodeData.Code); }});
    t.push_back({"master Valid", 1302, 1, Keep, [](const Codeplug& c) { return double(c.MasterCodeData.Valid); }});
    return t;
}

}   // namespace

TEST_F(SectionVersions, EveryAcceptedVersionParsesToItsLayoutsValues) {
    const std::vector<Expect> table = Expectations();
    // The text that the TXCC question must show. It must not be empty, or the comparison below
    // would pass on any empty message.
    const QString question = GetLangText(99131);
    ASSERT_FALSE(question.isEmpty());
    for (int v = 1231; v <= 1304; ++v) {
        SCOPED_TRACE(v);
        // Even versions answer yes and odd versions answer no, so both branches of the TXCC
        // question are covered.
        const bool yes = v % 2 == 0;
        Parse(v, yes);   // also checks that the sections end where the file of v ends
        CheckAll(v, *set, *before, table);

        // The TXCC question: once, before the channels, for files before V1303.
        if (v <= 1302) {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].text, question);
            EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
            // A yes answer makes TXCC take the channel's CC of 40, and a no answer leaves it 0.
            EXPECT_EQ(set->ChannelDadas[7].TXCC, yes ? 40 : 0);
        } else {
            EXPECT_TRUE(messages.shown().isEmpty());
            EXPECT_EQ(set->ChannelDadas[7].TXCC, 132);
        }

        // Values whose form depends on the version.
        EXPECT_EQ(set->Persons[0].Name.Text(), QString::fromLatin1(PersonName).left(v >= 1255 ? 26 : 16));
        if (v >= 1233) {
            const Wander_CH& w = set->Wander_CHs[4];
            EXPECT_EQ(w.Valid, 1);
            EXPECT_DOUBLE_EQ(w.RX_Freq, 439.1);
            // Files before V1234 lack CC and Slot, and the parser then gives 16 and 2.
            EXPECT_EQ(w.CC, v >= 1234 ? 3 : 16);
            EXPECT_EQ(w.Slot, v >= 1234 ? 1 : 2);
            EXPECT_EQ(w.WCName.Text(), v >= 1236 ? "R5" : "");
        } else {
            EXPECT_EQ(set->Wander_CHs[4].Valid, 0);
            EXPECT_EQ(set->Wander_CHs[4].RX_Freq, before->Wander_CHs[4].RX_Freq);   // only Valid is reset
        }
        // Roaming channel 0 is not in the file and ends up not in use.
        EXPECT_EQ(set->Wander_CHs[0].Valid, 0);
        const RomaZone& rz = set->RomaZones[2];
        EXPECT_EQ(rz.Valid, v >= 1248 ? 1 : 0);
        EXPECT_EQ(rz.RomaCH_Count, v >= 1248 ? 2 : 0);
        EXPECT_EQ(rz.Name.Text(), v >= 1248 ? QStringLiteral("RZ") : before->RomaZones[2].Name.Text());
        // Roaming zone 0 is not in the file, and its first channel index reads -1.
        EXPECT_EQ(set->RomaZones[0].RomaCH_Index[0], -1);
        EXPECT_EQ(set->APRS_Information.ANA_APRS[0].ID.Text(), v >= 1284 ? "CALL" : "");
        EXPECT_EQ(set->APRS_Information.GateAdd1.Text(), v >= 1285 ? "GATE1" : "");
        EXPECT_EQ(set->Talk_Alias.ExTxTalkAliasName.Text(), v >= 1254 ? "Alias" : "");
        EXPECT_EQ(set->AesKeys[3].EMG_Key.Text(), v >= 1271 ? AesKey40 : v >= 1261 ? AesKey32 : "");
        EXPECT_EQ(set->Arc4Keys[3].emg_key.Text(), v >= 1299 ? "ABCDE12345" : "");
        EXPECT_EQ(set->MasterCodeData.Name.Text(),
                  v >= 1302 ? QStringLiteral("Master") : before->MasterCodeData.Name.Text());

        // Zone bars: none before V1261 (left as they were), reset up to V1291, 16 bars up to V1294.
        for (size_t i : {size_t{0}, size_t{15}, size_t{16}, size_t{31}}) {
            const STR_ZONE_BARS& z = set->ZONE_BARS[i];
            // Bars are left as they were before V1261. From V1292 to V1294 the file holds only 16
            // bars, so bars 16 and up are also left as they were.
            if (v < 1261 || (v < 1295 && v >= 1292 && i >= 16)) {
                EXPECT_EQ(z, before->ZONE_BARS[i]) << i;
            } else if (v < 1292) {
                EXPECT_EQ(z.OnOff, 0);
                EXPECT_EQ(z.Zone, 255);
                EXPECT_EQ(z.LongtiKind, 0);
                EXPECT_EQ(z.Radius, 0);
            } else {
                EXPECT_EQ(z.Zone, static_cast<uint8_t>(i));
                EXPECT_EQ(z.LongtiKind, static_cast<int16_t>(i + 7));
                EXPECT_EQ(z.Radius, static_cast<int32_t>(1000 + i));
            }
        }

        // Parts every version holds.
        EXPECT_EQ(set->SettingsData.OneKey.OneKeys[5].CallList, 300);
        // Key 4 is not in the file, so it gets its default 4 mod 13 + 1 = 5.
        EXPECT_EQ(set->SettingsData.OneKey.OneKeys[4].MenuType, 5);   // back to its default
        EXPECT_EQ(set->ChannelDadas[7].Name.Text(), "Ch8");
        EXPECT_EQ(set->ChannelDadas[7].Call_ID, 1234);
        // Channel 6 is not in the file, so it is no longer in use and its Call_ID_Index is -1.
        EXPECT_EQ(set->ChannelDadas[6].Valid, 0);
        EXPECT_EQ(set->ChannelDadas[6].Call_ID_Index, -1);
        EXPECT_EQ(set->Zones[3].CH_Index[1], 11);
        EXPECT_EQ(set->Zones[3].CH_Index[2], -1);
        // Zone 3's hide byte is 0, either from the file or from the reset of files without hide
        // bytes.
        EXPECT_EQ(set->Zones[3].hide, 0);
        EXPECT_EQ(set->RX_Contacts[1].Code, 258);
        EXPECT_EQ(set->RX_Contacts[1].Valid, 1);
        // Database record 1 is not in the file and is reset, friend mark included.
        EXPECT_EQ(set->RX_Contacts[0].Valid, 0);
        EXPECT_EQ(set->RX_Contacts[0].MyFriend, 0);
        EXPECT_EQ(set->GpsExampleText.Text(), "GPS");
        EXPECT_EQ(set->APRS_Information.GateAdd.Text(), "WIDE1-1");
        EXPECT_EQ(set->APRS_Information.AprsTxText.Text(), "Hello");
    }
}

// The groups the issue names, each on its own.
TEST_F(SectionVersions, V1240TakesTheAutoRepeaterLimitsFromTheCurrentBands) {
    // V1240 lacks the further-settings group, so the four limits come from the current bands.
    SetBandCode(2);   // UHF 430 - 440 MHz, VHF 144 - 146 MHz
    Parse(1240, true);
    const Optional_Ex& x = set->Optional_Ex;
    EXPECT_DOUBLE_EQ(x.AutoRepFreq0, 144);
    EXPECT_DOUBLE_EQ(x.AutoRepFreq1, 146);
    EXPECT_DOUBLE_EQ(x.AutoRepFreq2, 430);
    EXPECT_DOUBLE_EQ(x.AutoRepFreq3, 440);
    // AutoRepeaterB falls to its older-file value, 0.
    EXPECT_EQ(x.AutoRepeaterB, 0);
    // From V1241 the limits come from the file: 145 to 146 and 435 to 436.
    Parse(1241, true);
    EXPECT_DOUBLE_EQ(set->Optional_Ex.AutoRepFreq0, 145);
    EXPECT_DOUBLE_EQ(set->Optional_Ex.AutoRepFreq3, 436);
}

// StartCurChan1 and StartCurChan2 read 250 and the other start values read 0 until row 5 appears
// in V1245.
TEST_F(SectionVersions, V1244HasNoStartChannels) {
    Parse(1244, true);
    EXPECT_EQ(set->Optional_Ex.StartCurChan1, 250);
    EXPECT_EQ(set->Optional_Ex.StartCurChan2, 250);
    EXPECT_EQ(set->Optional_Ex.StartChUse, 0);
    EXPECT_EQ(set->Optional_Ex.StartZone1, 0);
    EXPECT_EQ(set->Optional_Ex.MenuLowPower, 0);
    // Row 4 (V1243) is read, so the rows up to it are in place while row 5 is missing.
    EXPECT_EQ(set->Optional_Ex.AprsDistanceDis, 204);   // the group before it is read
    Parse(1245, true);
    EXPECT_EQ(set->Optional_Ex.StartCurChan1, 205);
}

// V1291 lacks SctTxTalkAliasEn and ex_emg_kind, so they read 0, and it asks the question once per
// parse.
TEST_F(SectionVersions, V1291AsksWhetherTxccTakesTheColourCode) {
    Parse(1291, true);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(set->ChannelDadas[7].TXCC, 40);
    EXPECT_EQ(set->ChannelDadas[7].SctTxTalkAliasEn, 0);
    EXPECT_EQ(set->ChannelDadas[7].ex_emg_kind, 0);
    Parse(1291, false);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(set->ChannelDadas[7].TXCC, 0);
    Parse(1303, false);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(set->ChannelDadas[7].TXCC, 132);
}

TEST_F(SectionVersions, V1301KeepsTheMasterCode) {
    // Distinct before values, so that keeping them at V1301 is told apart from a reset.
    before->MasterCodeData.Code = 4242;
    before->MasterCodeData.Name = "Before";
    Parse(1301, true);
    EXPECT_EQ(set->MasterCodeData.Code, 4242);
    EXPECT_EQ(set->MasterCodeData.Name.Text(), "Before");
    EXPECT_EQ(set->APRS_Information.LatiDegree_1[0], 60);   // the first fixed positions are there
    // LatiDegree_2 arrives only in V1302, so it keeps before's value.
    EXPECT_EQ(set->APRS_Information.LatiDegree_2[0], before->APRS_Information.LatiDegree_2[0]);
    Parse(1302, true);
    EXPECT_EQ(set->MasterCodeData.Code, 0xABCDEF);
    EXPECT_EQ(set->MasterCodeData.Name.Text(), "Master");
}

// Runs every version from V1231 to V1304, so that each threshold of the writer is checked against
// the fixture.
TEST_F(SectionVersions, WritingAnOlderLayoutGivesTheFixtureBack) {
    // The writer asks the same thresholds: what a file of v parses into writes back at v byte for
    // byte (with the one value the parse changes).
    for (int v = 1231; v <= 1304; ++v) {
        SCOPED_TRACE(v);
        // Always answering yes gives TXCC 40, which the fixture's bytes do not hold and which the
        // compared bytes do not contain.
        Parse(v, true);
        // The fixture is built with digiAprsUpDate 1, because the parse limited the stored 2 to 1
        // and writes that back.
        EXPECT_EQ(WriteSections(*set, v), LaterSections(v, 1));
    }
}
