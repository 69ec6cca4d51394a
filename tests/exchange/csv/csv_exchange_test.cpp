// Export and import through the staging set: round trips of every kind that has a column table, the
// line ends and quotes of real files, failing files, references between lists, and the duplicate
// check with its questions, renaming and report.
#include "csv_env.h"

#include "app/lang_text.h"
#include "app/progress.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/default_codeplug.h"
#include "model/lookups.h"
#include "model/table_sets.h"
#include "model/value_texts.h"
#include "support/fake_messages.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <ostream>
#include <type_traits>
#include <gtest/gtest.h>

// Texts in failure output as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

constexpr int kChannels = 0;
constexpr int kRadioIds = 1;
constexpr int kZones = 2;
constexpr int kScanLists = 3;
constexpr int kCallBook = 4;
constexpr int kMessages = 6;
constexpr int kFm = 7;
constexpr int kGroupLists = 8;
constexpr int kTone5Ids = 9;
constexpr int kTone2Ids = 10;
constexpr int kDtmfIds = 11;
constexpr int kQuickCalls = 12;
constexpr int kStateTexts = 13;
constexpr int kOneTouch = 14;
constexpr int kOffsets = 16;
constexpr int kRoamingChannels = 17;
constexpr int kRoamingZones = 18;
constexpr int kAprsSettings = 19;
constexpr int kZoneBars = 20;
constexpr int kOptionalSettings = 21;
constexpr int kToneTips = 22;
constexpr int kAesKeys = 23;
constexpr int kArc4Keys = 24;

// Marks record `index` (zero-based; files number it index + 1) in use with a name and receive
// frequency, and leaves every other field as the caller's reset left it. Slot mode 1 is the mode
// whose derived simplex and TDMA are both 0, the values a reset leaves, so a plain channel already
// reads back as the import rebuilds it.
void SetChannel(Codeplug& s, int index, const QString& name, double rx) {
    ChannelData& ch = s.ChannelDadas[index];
    ch.Valid = 1;
    ch.Name = name;
    ch.RX_Fre = rx;
    ch.set_tdma_item_en = 1;   // as the slot mode reads back: not simplex, not TDMA
}

// Sets only the fields every contact list needs and hands back the record, so a caller can set one
// more field in the same statement, as AddLists does with .Ring and .MyFriend.
ContactRecord& SetContact(ContactRecord& r, int32_t code, const QString& name, int16_t type) {
    r.Valid = 1;
    r.Code = code;
    r.Name = name;
    r.Call_Type = type;
    return r;
}

// A small codeplug with something in every built kind: quotes, commas and "|"-free names, gaps
// between used records, channels of equal names on other frequencies.
void AddLists(Codeplug& s);
// The reset comes first because TestWork is shared by every test, and without it one test's
// records would reach the next. Fill and FillRich differ only in their base: the reset's zeros
// here, the new codeplug there.
void Fill(Codeplug& s) {
    s.Reset();
    AddLists(s);
}
// Writes over records without clearing anything, so the same lists can sit on a reset set or on
// the new codeplug. The places matter throughout this file: channels 0 and 2 are both "Home",
// channel 1 is the repeater, channel 5 is "Simplex, 2m", contacts 4 and 6 are "TG 91" and "TG 92",
// and zone 2, scan list 4 and RX group list 1 are checked by index, so moving a record changes
// many expectations.
void AddLists(Codeplug& s) {
    SetChannel(s, 0, "Home", 145.5);
    SetChannel(s, 1, "Repeater \"A\"", 438.1);
    SetChannel(s, 2, "Home", 146.0);
    SetChannel(s, 5, "Simplex, 2m", 145.55);
    // Channel 1 carries a non-default value in most fields, so the channel round trip covers them.
    // Own_ID 3, ScanList 4 and Call_ID 4 point at Persons[3], Scans[4] and contact 4 ("TG 91").
    // The export writes their names and the import has to find them again, which is why the round
    // trip copies those tables into its target.
    ChannelData& rich = s.ChannelDadas[1];
    rich.Type = 1;
    rich.Dup = 2;
    rich.Offset_Fre = 7.6;
    rich.Power = 3;
    rich.Dec_Type = 2;
    rich.Dec_DCS = 531;
    rich.Enc_Type = 1;
    rich.Enc_CTCSS = 51;
    rich.Define_CTCSS = 2511;
    rich.Call_ID = 4;
    rich.Own_ID = 3;
    rich.RepLock = 3;
    rich.CC = 7;
    rich.Slot = 1;
    rich.ScanList = 4;
    rich.GroupID = 2;
    rich.DTMFCode = 15;
    rich.Offset_Fre_Ex = -1250;
    rich.set_tdma_item_en = 2;
    rich.simplex = 1;
    rich.TDMA = 1;
    rich.DigiAprsUpNum = 7;
    rich.TXCC = 255;
    // Record 4000 is VFO A, written as record 4001. Copying channel 5 gives it a used record and a
    // frequency. The channel round trip's six lines are the header, channels 0, 1, 2 and 5, and
    // this one.
    s.ChannelDadas[4000] = s.ChannelDadas[5];   // VFO A
    s.ChannelDadas[4000].Name = "VFO A";
    // Radio IDs 0 and 3 leave a gap, so the export has to number records by place ("1" and "4"),
    // as the export test expects. Persons[3] is the radio ID that channel 1 names.
    s.Persons[0] = {1, 1, 1234567, 0, {}, {}};
    s.Persons[0].Name = "My ID";
    s.Persons[3] = {4, 1, 5, 0, {}, {}};
    s.Persons[3].Name = "Second \"quoted\" ID";
    // Zone 2 is exported as record 3. Its members 1, 2 and 5 are written by name in that order,
    // and channels 2 and 5 are written as A and B. Zone 7 holds only channel 0, the first "Home",
    // which the channel-list test relies on to keep that zone in use.
    Zone& z = s.Zones[2];
    z.Valid = 1;
    z.ZoneName = "Local";
    z.CH_Count = 3;
    z.CH_Index[0] = 1;
    z.CH_Index[1] = 2;
    z.CH_Index[2] = 5;
    z.CurWorkCH = 2;
    z.CurWorkCH_Sub = 5;
    z.hide = 1;
    Zone& z2 = s.Zones[7];
    z2.Valid = 1;
    z2.ZoneName = "Other";
    z2.CH_Count = 1;
    z2.CH_Index[0] = 0;
    // Scan list 4 names its members 5 then 2, not in record order. Scan list 249 is the last
    // place, so the highest record number is exported too.
    ScanList& scan = s.Scans[4];
    scan.Valid = 1;
    scan.Name = "Scan \"all\"";
    scan.ChannelList2.CH_Count = 2;
    scan.ChannelList2.CH_Index[0] = 5;
    scan.ChannelList2.CH_Index[1] = 2;
    scan.ScanSetting = {1, 3, 4, 1, 7, 5, 25, 0, 255};   // priority channel 1: the second "Home"
    ScanList& scan2 = s.Scans[249];
    scan2.Valid = 1;
    scan2.Name = "Last";
    scan2.ChannelList2.CH_Count = 1;
    scan2.ChannelList2.CH_Index[0] = 0;
    scan2.ScanSetting = {0, 2, 0, 2, 4, 20, 30, 31, 31};
    // Contacts 0, 4, 6 and 9999 are in use. 9999 is the last place, and 16777215 is the highest
    // radio ID the import accepts, so both edges of the contact list go through the round trip.
    SetContact(s.Contacts[0], 100, "Alice", 0).Ring = 2;
    s.Contacts[0].City = "Springfield";
    s.Contacts[0].Remarks = "says \"hi\", often";
    SetContact(s.Contacts[4], 91, "TG 91", 1).Ring = 1;
    SetContact(s.Contacts[9999], 16777215, "All", 2);
    // Bob's friend mark with ring 2 is exported as "Online Alert (Friend)". RX_Contacts 0 and
    // 499999 are the first and last places of the contact database, which the export numbers 1 and
    // 500000.
    SetContact(s.RX_Contacts[0], 3100001, "Bob", 0).MyFriend = 1;
    s.RX_Contacts[0].Ring = 2;
    s.RX_Contacts[0].CallSign = "K1ABC";
    s.RX_Contacts[0].Country = "United States";
    SetContact(s.RX_Contacts[499999], 3100002, "Carol", 0).Prov = "Ohio";
    // Num matches the length of CallID here (7 and 14). The call book test shows the import
    // derives it that way, reading "123" as Num 3.
    s.CBs[0].Valid = 1;
    s.CBs[0].CallID = "5551234";
    s.CBs[0].Num = 7;
    s.CBs[0].CBName = "Pizza, \"Joe\"";
    s.CBs[127].Valid = 1;
    s.CBs[127].CallID = "12345678901234";
    s.CBs[127].Num = 14;
    // Message 99 holds 200 characters, the most the import keeps: the messages case cuts 210
    // characters to 200. This lets the longest text survive the round trip.
    s.PreSMSs[0].Valid = 1;
    s.PreSMSs[0].Context = "On my way, \"soon\"";
    s.PreSMSs[99].Valid = 1;
    s.PreSMSs[99].Context = QString(200, u'x');
    // Three FM records are in use, but the last place is the FM VFO, which the export skips. The
    // FM round trip therefore expects the header and two lines.
    s.FMDadas[0] = {1, 1, 1, 88.1, {}};
    s.FMDadas[3] = {4, 1, 0, 107.95, {}};
    s.FMDadas[Codeplug::FmCount - 1] = {101, 1, 1, 99.9, {}};   // the VFO: never exported
    // The offsets list writes places 0, 2 and 249, so the header plus three lines gives the round
    // trip's 4. Place 4's 0.0005 MHz is below 1 kHz, has no text and stays out; the rich round
    // trip mirrors this by zeroing such values.
    s.AutoRepFreqs[0] = 0.6;
    s.AutoRepFreqs[2] = 5;
    s.AutoRepFreqs[4] = 0.0005;   // below what the export can write
    s.AutoRepFreqs[249] = 12.5;
    // Roaming channel 0's name starts with blanks, which roaming names keep. Roaming zone 3
    // ("Trip") lists 12 before 9, so its member order differs from record order and gets checked.
    s.Wander_CHs[0] = {1, 438.5, 430.5, 16, 1, {}};
    s.Wander_CHs[0].WCName = "  Hilltop, \"N\"";
    s.Wander_CHs[9] = {1, 145.6125, 145.0125, 7, 2, {}};
    s.Wander_CHs[9].WCName = "Valley";
    s.Wander_CHs[12] = {1, 439.1, 431.1, 1, 0, {}};
    s.Wander_CHs[12].WCName = "Ridge";
    RomaZone& roam = s.RomaZones[3];
    roam.Valid = 1;
    roam.Name = "Trip";
    roam.RomaCH_Count = 2;
    roam.RomaCH_Index[0] = 12;
    roam.RomaCH_Index[1] = 9;
    // The settings get a quoted text, a float and a frequency, so the optional and APRS settings
    // files carry a doubled quote and decimals. The settings test finds VfoScanFreq0 written as
    // "136.1".
    Option& o = s.SettingsData.Option;
    o.Beep = 3;
    o.Start_Char = "Hello, \"you\"";
    o.VfoScanFreq0 = 136.1f;
    o.AprsTxFreq = 144.39;
    o.Ext_Opt1 = 0x3D;
    // Both fields go to the optional settings file. 255 is the top value the settings test accepts
    // for SateAosLimit; 256 is listed and left out.
    s.Optional_Ex.autoRepMaxFreqU2 = 479.99;
    s.Optional_Ex.SateAosLimit = 255;
    s.Opt_ToneTip.S[0] = {1000, 105};
    s.Opt_ToneTip.B[4] = {0, 65535};   // the edges of the two bytes a step keeps
    // AprsTxDelay 3 is written as "60", because the file carries milliseconds at 20 ms a step. The
    // settings test reads 30 as 2 and 70 as 4 (1.5 and 3.5 round to even), and 2000 steps would be
    // 40000 ms. DigiUpId1[7] holds the largest 32-bit value, and AprsTxFreq1[7] gives the header
    // that ends in 7 after its quote.
    APRS_Information& aprs = s.APRS_Information;
    aprs.AprsTxDelay = 3;
    aprs.AprsPrewave = 25;
    aprs.AprsTxText = "beacon, \"text\"";
    aprs.DigiUpId1[7] = 2147483647;
    aprs.ANA_APRS[31] = {1, {}, 16};
    aprs.ANA_APRS[31].ID = "N0CALL";
    aprs.AprsTxFreq1[7] = 145.825;
    aprs.LongtiKind_2[2] = 1;
    // 5-Tone records 0 and 99 (record 100) share their tones but differ in standard. Quick call 3
    // below names 5-Tone ID 100, which the signalling test sees dropped when a new 5-Tone list no
    // longer holds it.
    Tone5Info& five = s.SettingsData.Tone5Data.Info[0];
    five.Valid = 1;
    five.Tones = "12345";
    five.ToneCount = 5;
    five.ToneSet = 15;
    five.ToneLong = 55;
    five.ToneShow = "Base, \"1\"";
    s.SettingsData.Tone5Data.Info[99] = five;
    s.SettingsData.Tone5Data.Info[99].ToneSet = 14;
    s.SettingsData.Tone2Data.Inf[0] = {1, 1, 1200, 1500, {}, {}};   // what the channels' 2-Tone ID names
    // Tone2 record 23 has a fractional first tone, and its second tone is 3106, the value the
    // signalling test gets when a file gives 5000.
    tone2inf& two = s.SettingsData.Tone2Data.Inf[23];
    two.Valid = 1;
    two.FirstTone = 1000.5;
    two.SecondTone = 3106;
    two.ToneShow = "Two";
    // Length counts the digits a file gives, while the code text keeps at most 16. The signalling
    // test reads 20 digits as Length 20 with 16 kept. The rich round trip, whose file holds only
    // the 16 stored digits, expects 16. EncInfo[15] is DTMF ID 16, which quick call 0 names.
    s.SettingsData.DTMFData.EncInfo[0] = {{}, 20};
    s.SettingsData.DTMFData.EncInfo[0].Code = "1234567890123456";
    s.SettingsData.DTMFData.EncInfo[15] = {{}, 3};
    s.SettingsData.DTMFData.EncInfo[15].Code = "E9F";
    // Quick call 0 names DTMF 16 and quick call 3 names 5-Tone 100. The signalling test sees both
    // cleared once their lists are replaced.
    auto& quick = s.SettingsData.OneKey.QiuckCall;
    quick[0] = {1, 16};
    quick[1] = {2, 0};
    quick[3] = {3, 100};
    // The last state text, with a quoted comma, so the state texts file holds one data line at its
    // far end.
    s.SettingsData.OneKey.StatusInformation[31] = {1, 32, {}};
    s.SettingsData.OneKey.StatusInformation[31].Content = "On site, \"busy\"";
    // Key 0 calls quick call 4, and key 1 calls contact 5 ("TG 91"). The one-touch test checks
    // that a new contact list moves key 1's contact by name and leaves key 0 alone.
    auto& keys = s.SettingsData.OneKey.OneKeys;
    keys[0] = {0, 14, 1, 4, 0, 0, -1, -1};     // quick call 4
    keys[1] = {1, 3, 2, 5, 1, 0, -1, -1};      // contact 5: "TG 91", group call
    keys[17] = {1, 13, 2, 0, 6, 12, -1, -1};   // no contact
    // ZONE_BARS has no use mark, so all 32 records are written, 33 lines with the header. Record
    // 31 holds 255 and 65535, the tops of its byte and two-byte fields.
    s.ZONE_BARS[0] = {1, 2, 52, 7, 25, 0, 13, 5, 50, 1, {}, 500, {}};
    s.ZONE_BARS[31] = {0, 255, 95, 123, 99, 1, 200, 0, 0, 0, {}, 65535, {}};
    // RX group list 1 lists contact 6 then contact 4. Several import tests use it as the list a
    // file does not touch and check its count of 2.
    SetContact(s.Contacts[6], 92, "TG 92", 1);
    GCall& group = s.GCall_List[1];
    group.Valid = 1;
    group.G_Name = "Locals, \"all\"";
    group.G_Count = 2;
    group.G_Call[0] = 6;
    group.G_Call[1] = 4;
}

// Returns an empty array when the file cannot be opened, so a test that looks for text in a
// missing file fails on its expectation instead of stopping.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate so a shorter file never keeps the tail of a longer one from an earlier case. The ASSERT
// returns only from this helper; the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ok is false only when ImportFromFile refused, for example when a duplicate question was answered
// No. A file that merely fails keeps ok true and is named in failed.
struct RunResult {
    bool ok;
    QStringList failed;
    QStringList problems;   // values left out
};

// The entries of a run's list that name the file (those of the completion name none).
QStringList FileEntries(const QStringList& problems, const QString& path) {
    // The pattern is anchored at the start with the escaped path and a comma, so only this file's
    // entries match. Completion entries such as zone "Local": ... start with the list's name and
    // are left out.
    return problems.filter(QRegularExpression(u'^' + QRegularExpression::escape(path) + u','));
}

// One import run over the files, completed into `work` unless a row was refused.
RunResult Import(Codeplug& work, const std::vector<std::pair<int, QString>>& files, Reporter& reporter,
                 CsvOptions options = {}) {
    // The order is Begin, one ImportFromFile per file, then Complete. A refusal returns before
    // Complete, so work is not completed from the staging, and the refusal tests then expect work
    // as it was.
    Progress progress;
    CsvImportRun run(ImportStaging(), work, reporter, progress, options);
    run.Begin();
    for (const auto& [kind, path] : files)
        if (!run.ImportFromFile(kind, path)) return {false, run.FailedFiles(), run.Problems()};
    run.Complete(work);
    return {true, run.FailedFiles(), run.Problems()};
}

// Expects the export to succeed without a message, then reads the bytes as Latin-1, so each byte
// is one character and two exports compare byte for byte.
QString Exported(const Codeplug& set, int kind, const CsvOptions& options, const QString& name) {
    const QString path = TestPath(name);
    EXPECT_TRUE(ExportToFile(set, kind, path, options, NoMessagesExpected()));
    return QString::fromLatin1(ReadBytes(path));
}

// One round-trip case: the kind, whether equal names may repeat (which adds frequency or ID
// columns), and the expected count of CR LF pairs.
struct RoundTrip {
    int kind;
    bool sameName;
    int lines;   // header included
};

class CsvRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Export, import into a second set, then export again. Equal files mean every written column was
// read back into the field it came from.
TEST_P(CsvRoundTrip, ExportImportExportGivesTheSameFileAndRecords) {
    const RoundTrip p = GetParam();
    const CsvOptions options{.sameName = p.sameName, .contactColumns = {true, true, true, true, true}};
    Codeplug& work = TestWork();
    Fill(work);
    const QString first = Exported(work, p.kind, options, "first.csv");
    EXPECT_EQ(first.count(QStringLiteral("\r\n")), p.lines);

    Codeplug& other = TestOther();
    other.Reset();
    other.ChannelDadas = work.ChannelDadas;   // the zones' members bind to these
    other.Wander_CHs = work.Wander_CHs;
    other.Contacts = work.Contacts;   // the RX group lists' members bind to these
    other.Persons = work.Persons;     // what the channels name
    // Channels write their scan list and RX group list by name, so those tables have to match for
    // the second export to write the same names.
    other.Scans = work.Scans;
    other.GCall_List = work.GCall_List;
    other.SettingsData.DTMFData = work.SettingsData.DTMFData;   // the quick calls' encode IDs
    // Channels and quick calls name Tone2 and 5-Tone IDs as well, so those lists come across too.
    other.SettingsData.Tone2Data = work.SettingsData.Tone2Data;
    other.SettingsData.Tone5Data = work.SettingsData.Tone5Data;
    other.RX_Contacts[0] = work.RX_Contacts[0];   // the friend mark follows by radio ID and name
    // The same options are used both ways. With sameName on, the import needs the extra columns
    // the export wrote.
    const RunResult r = Import(other, {{p.kind, TestPath("first.csv")}}, NoMessagesExpected(), options);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.failed.isEmpty());
    const QString second = Exported(other, p.kind, options, "second.csv");
    EXPECT_EQ(second, first);
    if (second != first) {
        // Splitting on LF leaves each line's CR in place. Only lines that both exports have are
        // compared; the EXPECT above already covers files of different length.
        const QStringList a = first.split(u'\n'), b = second.split(u'\n');
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) ADD_FAILURE() << a[i].toStdString() << "\n" << b[i].toStdString();
    }
}

// Line counts are the header plus the records Fill puts in use. Radio IDs 0 and 3 give 3, contacts
// 0, 4, 6 and 9999 give 5, roaming channels 0, 9 and 12 give 4, the 18 one-touch keys give 19, and
// each settings kind gives 2.
INSTANTIATE_TEST_SUITE_P(Kinds, CsvRoundTrip,
                         ::testing::Values(RoundTrip{kChannels, false, 6}, RoundTrip{kChannels, true, 6},
                                           RoundTrip{kRadioIds, false, 3}, RoundTrip{kZones, false, 3},
                                           RoundTrip{kZones, true, 3}, RoundTrip{kScanLists, false, 3},
                                           RoundTrip{kScanLists, true, 3}, RoundTrip{CsvContactsKind, false, 5},
                                           RoundTrip{CsvContactDatabaseKind, false, 3}, RoundTrip{kCallBook, false, 3},
                                           RoundTrip{kMessages, false, 3}, RoundTrip{kFm, false, 3},
                                           RoundTrip{kOffsets, false, 4}, RoundTrip{kRoamingChannels, false, 4},
                                           RoundTrip{kRoamingZones, false, 2}, RoundTrip{kGroupLists, false, 2},
                                           RoundTrip{kGroupLists, true, 2}, RoundTrip{kAprsSettings, false, 2},
                                           RoundTrip{kOptionalSettings, false, 2}, RoundTrip{kToneTips, false, 2},
                                           RoundTrip{kZoneBars, false, 33}, RoundTrip{kTone5Ids, false, 3},
                                           RoundTrip{kTone2Ids, false, 3}, RoundTrip{kDtmfIds, false, 3},
                                           RoundTrip{kQuickCalls, false, 5}, RoundTrip{kStateTexts, false, 2},
                                           RoundTrip{kOneTouch, false, 19}, RoundTrip{kOneTouch, true, 19}));

// Every field of a value as (path, text), walking records by their field lists and arrays by entry.
template <class T>
concept HasFields = requires(const T& t) {
    // A record type qualifies when it has a static Fields(value, visitor) that hands the visitor
    // each field's name and value.
    T::Fields(t, [](const char*, const auto&) {});
};
// Paths read like "SettingsData.Option.Beep" or "Zones[2].CH_Index[0]", so a difference names the
// exact field.
template <class T>
void Flatten(const QString& path, const T& v, std::vector<std::pair<QString, QString>>& out) {
    if constexpr (HasFields<T>) {
        T::Fields(v, [&](const char* name, const auto& f) { Flatten(path + u'.' + QLatin1String(name), f, out); });
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Integers go through the double overload. 17 significant digits print two doubles
        // differently whenever they differ, so a rounding slip shows.
        out.emplace_back(path, QString::number(v, 'g', 17));
    } else if constexpr (requires { v.Text(); }) {
        out.emplace_back(path, v.Text());   // as it reads: the import ends some texts with a NUL
    } else if constexpr (requires {
                             v.size();
                             v[0];
                         }) {
        // Any indexable container, including std::array and text arrays without Text(), is walked
        // entry by entry.
        for (decltype(v.size()) i = 0; i < v.size(); ++i) Flatten(path + u'[' + QString::number(i) + u']', v[i], out);
    } else {
        // A type that fits none of the branches gives a fixed text. Both lists keep the same
        // length, but that field can never report a difference.
        out.emplace_back(path, QStringLiteral("(not compared)"));
    }
}
template <class T>
void Differences(const QString& table, const T& was, const T& now, QStringList& out);
// The same for the entries of a table that either side uses.
template <class T, size_t N, class Used>
void UsedDifferences(const QString& table, const std::array<T, N>& was, const std::array<T, N>& now, Used&& used,
                     QStringList& out) {
    // An entry is compared when either side uses it, so a record the import dropped or added shows
    // as well as one it changed.
    for (size_t i = 0; i < N; ++i)
        if (used(was[i]) || used(now[i])) Differences(table + u'[' + QString::number(i) + u']', was[i], now[i], out);
}
// "table[i].field: was -> now" for each field that differs.
template <class T>
void Differences(const QString& table, const T& was, const T& now, QStringList& out) {
    // Equal values skip the flattening. Both sides are the same type, so their flattened lists
    // have the same length and order and can be paired by position.
    if (was == now) return;
    std::vector<std::pair<QString, QString>> a, b;
    Flatten(table, was, a);
    Flatten(table, now, b);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].second != b[i].second) out << a[i].first + ": \"" + a[i].second + "\" -> \"" + b[i].second + "\"";
}

// A codeplug whose lists use every choice of their columns, with names that start or end in blanks: the
// new codeplug with Fill's lists beside its own.
void FillRich(Codeplug& s) {
    // Starts from the new codeplug, not a reset. InitData builds the default program state with
    // its messages sent to a sink, and the copy of Cur() gives every field its new-codeplug value
    // before AddLists and the loops below write theirs.
    FakeMessages quiet;
    InitData(quiet);
    s = Cur();
    AddLists(s);
    // Channels 21 to 40: each choice column runs through its choices.
    for (int k = 0; k < 20; ++k) {
        ChannelData& c = s.ChannelDadas[20 + k];
        // Each channel starts from the default for record 21 + k, its 1-based number, and is then
        // varied. Worked for k = 5: Dup 2 with offset 5, Type 1, Power 1, WN 1, SQLCON 0, and
        // RepLock 5 % 4 = 1 because Type is odd.
        c = Get_Default_Channel(s, 21 + k);
        c.Valid = 1;
        c.Name = QStringLiteral("Ch %1").arg(k);
        c.RX_Fre = 430 + k * 0.0125;
        c.Dup = static_cast<int16_t>(k % 3);
        c.Offset_Fre = c.Dup ? 5 : 0;
        c.Type = static_cast<int16_t>(k % 4);
        c.Power = static_cast<int16_t>(k % 4);
        c.WN = static_cast<int16_t>(k % 2);
        c.SQLCON = static_cast<int16_t>(k % 5);
        c.RPGA = static_cast<int16_t>(k % 4);
        c.Ptt_ID = static_cast<int16_t>(k % 4);
        c.RepLock = static_cast<int16_t>(c.Type % 2 == 0 ? k % 3 : k % 4);
        c.EMG_Kind = static_cast<int16_t>(k % 2);
        c.EMG_Key = static_cast<int16_t>(k % 3 == 0 ? 0 : k);
        c.AprsUpDate = static_cast<uint8_t>(k % 3);
        c.DigiAprsUpDate = static_cast<uint8_t>(k % 2);
        c.AprsUpKind = static_cast<uint8_t>(k % 3);
        c.DigiAprsUpNum = static_cast<uint8_t>(k % 8);
        // flip starts at k % 2 and is toggled before each store. For even k the seven switches
        // read 1, 0, 1, 0, 1, 0, 1, and for odd k they read 0, 1, 0, 1, 0, 1, 0, so both values of
        // each switch appear across the channels.
        int16_t flip = static_cast<int16_t>(k % 2);
        for (int16_t* onOff : {&c.OVIE, &c.Invert, &c.TRUNK, &c.OacsuSet, &c.TalkAround, &c.Alone, &c.BS_Mode})
            *onOff = flip = static_cast<int16_t>(1 - flip);
        c.link_measure = static_cast<uint8_t>(k % 2);
        c.Response = static_cast<uint8_t>((k + 1) % 2);
        c.Slot = static_cast<int16_t>(k % 2);
        c.CC = static_cast<int16_t>(k % 16);
        c.TXCC = static_cast<uint8_t>(k % 16);
        // Slot modes 0 to 3, with simplex and TDMA derived as the rich round trip derives them:
        // mode 1 gives simplex 0, mode 2 gives TDMA 1, mode 3 gives TDMA 2, and every other mode
        // gives TDMA 0.
        c.set_tdma_item_en = static_cast<uint8_t>(k % 4);
        c.simplex = c.set_tdma_item_en == 1 ? 0 : 1;
        c.TDMA = c.set_tdma_item_en == 2 ? 1 : c.set_tdma_item_en == 3 ? 2 : 0;
        // Tones: off, a standard CTCSS tone, the user tone, DCS normal and inverted.
        const int16_t kind = static_cast<int16_t>(k % 4);
        // The decode type is set twice. Kinds 0 to 3 first give 0, 1, 2, 2, then the second
        // assignment turns kind 2 into 1, leaving 0, 1, 1, 2. Worked for k = 6 (kind 2): Dec_Type
        // 1, Dec_CTCSS 51, Define_CTCSS 1240, and no DCS.
        c.Dec_Type = kind == 3 ? 2 : kind;
        c.Dec_CTCSS = kind == 1 ? static_cast<int16_t>(k) : kind == 2 ? 51 : 0;
        c.Dec_Type = kind == 2 ? 1 : c.Dec_Type;
        // Kind 3 alternates 19 and 19 + 512 = 531 with k, the normal and inverted forms. 531 is
        // the code the channel export writes as "D023I".
        c.Dec_DCS = kind == 3 ? static_cast<int16_t>(19 + (k % 2) * 512) : 0;
        // Encoding is DCS k * 3 only for kind 0 and off otherwise, so each decode kind is paired
        // with one encode setting.
        c.Enc_Type = kind == 0 ? 2 : 0;
        c.Enc_CTCSS = 0;
        c.Enc_DCS = kind == 0 ? static_cast<int16_t>(k * 3) : 0;
        c.Define_CTCSS = kind == 2 ? static_cast<int16_t>(1234 + k) : c.Define_CTCSS;
    }
    // Channels 40 and 41 copy channel 20 under names with blanks before and after. Zone 9 ("
    // Spaced ") lists them, and the end of the rich test checks that its members and channel A
    // still bind to them although the member fields lose the blanks.
    s.ChannelDadas[40] = s.ChannelDadas[20];
    s.ChannelDadas[40].Name = "  Lead";   // blanks before a name
    s.ChannelDadas[41] = s.ChannelDadas[40];
    s.ChannelDadas[41].Name = "Trail  ";
    Zone& z = s.Zones[9];
    z.Valid = 1;
    z.ZoneName = " Spaced ";
    z.CH_Count = 2;
    z.CH_Index[0] = 40;
    z.CH_Index[1] = 41;
    z.CurWorkCH = 40;
    z.CurWorkCH_Sub = 41;
    // Contacts: every call type and ring.
    for (int k = 0; k < 6; ++k) {
        // Worked for k = 4: contact 24 is "C4" with radio ID 504, call type 1 and ring 1. The six
        // contacts cover call types and rings 0 to 2 twice.
        ContactRecord& r =
            SetContact(s.Contacts[20 + k], 500 + k, QStringLiteral("C%1").arg(k), static_cast<int16_t>(k % 3));
        r.Ring = static_cast<int16_t>(k % 3);
    }
    // Contact 30's name starts with a blank. RX group list 5 has it as its only member.
    SetContact(s.Contacts[30], 600, " Lead", 1);
    GCall& spaced = s.GCall_List[5];
    spaced.Valid = 1;
    spaced.G_Name = "Spaced";
    spaced.G_Count = 1;
    spaced.G_Call[0] = 30;
    // Scan lists: every mode, priority mode and revert channel.
    for (int k = 0; k < ScanRevertCount; ++k) {
        // One list per revert channel value. Priority channel 1 alternates 0 (off) and 1 (the
        // selected channel). Priority channel 2 is 22 + k, a stored channel index plus 2, so it
        // names channel 20 + k.
        ScanList& l = s.Scans[20 + k];
        l.Valid = 1;
        l.Name = QStringLiteral("S%1").arg(k);
        l.ChannelList2.CH_Count = 1;
        l.ChannelList2.CH_Index[0] = static_cast<int16_t>(20 + k);
        l.ScanSetting.Scn_Mode = static_cast<uint8_t>(k % 2);
        l.ScanSetting.Scn_PriorityCh = static_cast<uint8_t>(k % ScanPriorityModeCount);
        l.ScanSetting.Scn_RevertCh = static_cast<uint8_t>(k);
        l.ScanSetting.Scn_PriorityCH1 = static_cast<int16_t>(k % 2);    // off, the selected channel
        l.ScanSetting.Scn_PriorityCH2 = static_cast<int16_t>(22 + k);   // a channel
    }
    // Roaming: a channel whose name starts with blanks, the only member of its zone; every colour code
    // and slot.
    for (int k = 0; k < 17; ++k) {
        // Worked for k = 16: frequencies 456 and 461, colour code 16, and slot 16 % 3 = 1.
        // Seventeen records cover colour codes 0 to 16; 16 is what an "off" colour code reads as
        // in the roaming test.
        Wander_CH& w = s.Wander_CHs[100 + k];
        w = {1, 440.0 + k, 445.0 + k, static_cast<uint8_t>(k), static_cast<uint8_t>(k % 3), {}};
        w.WCName = QStringLiteral("W%1").arg(k);
    }
    // Roaming channel 120's name starts with blanks, which roaming names keep. It is the only
    // member of roaming zone 10.
    s.Wander_CHs[120] = {1, 431.5, 439.1, 3, 1, {}};
    s.Wander_CHs[120].WCName = "  Hilltop";
    RomaZone& solo = s.RomaZones[10];
    solo.Valid = 1;
    solo.Name = "Solo";
    solo.RomaCH_Count = 1;
    solo.RomaCH_Index[0] = 120;
    // Every channel's ID is set to its record number, so each used channel already holds the ID
    // the comparison below expects of the channels read back.
    for (size_t i = 0; i < s.ChannelDadas.size(); ++i) s.ChannelDadas[i].ID = static_cast<int16_t>(i + 1);
    // FM: scanning on and off; one-touch keys: every kind, call attribute and call kind.
    s.FMDadas[10] = {11, 1, 0, 101.1, {}};
    s.FMDadas[11] = {12, 1, 1, 102.2, {}};
    auto& keys = s.SettingsData.OneKey.OneKeys;
    // Keys 2 to 16 step through the values of their first, second, fifth and sixth fields. Keys 0,
    // 1 and 17 keep what AddLists gave them.
    for (int k = 2; k < 17; ++k)
        keys[k] = {static_cast<int16_t>(k % 2), static_cast<int16_t>(k % 13 + 1), 0,  0,
                   static_cast<int16_t>(k % 7), static_cast<int16_t>(k),          -1, -1};
}

// Every list exported with its list file and imported back comes back as it was, but for what the
// files leave out or the import derives, which the expectation takes over first (each named below).
TEST(CsvRoundTripAll, EveryListOfARichCodeplugComesBackWhole) {
    // Two passes. With the optional contact columns off, the expectation clears the texts those
    // columns would carry; with them on, those texts have to come back.
    for (const bool columnsOn : {false, true}) {
        SCOPED_TRACE(columnsOn ? "optional contact columns on" : "as a new program exports");
        const CsvOptions options{.sameName = false,
                                 .contactColumns = {columnsOn, columnsOn, columnsOn, columnsOn, columnsOn}};
        Codeplug& want = TestWork();
        FillRich(want);
        // Every kind goes to its file beside all.LST in the test folder. The Zones.CSV and
        // RXGroupLists.CSV written by the second pass are read again after the loop.
        ASSERT_TRUE(
            ExportToFileList(want, TestPath("all.LST"), DefaultListFileEntries(), options, NoMessagesExpected()));
        Codeplug& back = TestOther();
        // back starts as a copy, so fields no file carries already agree and only what the import
        // writes can differ.
        back = want;
        FakeMessages messages;
        Progress progress;
        CsvImportRun run(ImportStaging(), back, messages, progress, options);
        run.Begin();
        ASSERT_TRUE(run.ImportFromFileList(TestPath("all.LST")));
        run.Complete(back);
        EXPECT_TRUE(run.FailedFiles().isEmpty()) << run.FailedFiles().join(u'|').toStdString();
        EXPECT_TRUE(run.Problems().isEmpty()) << run.Problems().join(u'|').toStdString();

        // What the files leave out or the import derives:
        const auto trimmed = [](auto& name) { name = TrimAtNul(name.Text()); };   // blanks at both ends go
        for (size_t i = 0; i < want.ChannelDadas.size(); ++i) {
            ChannelData& c = want.ChannelDadas[i];
            const ChannelData& b = back.ChannelDadas[i];
            if (c.Valid <= 0) continue;
            c.Call_ID_Index = -1;   // a channel starts from the reset: no pending references
            c.GroupID_Index = -1;
            trimmed(c.Name);
            // A tone keeps only the fields of its kind.
            for (auto [type, ctcss, dcs] :
                 {std::tie(c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS), std::tie(c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS)}) {
                // The tuples hold references, so these assignments clear want's own fields. Type 1
                // keeps only the CTCSS value, type 2 only the DCS code, and any other type
                // neither.
                if (type != 1) ctcss = 0;
                if (type != 2) dcs = 0;
            }
            // The offset is the difference of the two frequencies as written, to 10 Hz.
            if (std::abs(c.Offset_Fre - b.Offset_Fre) < 1e-6) c.Offset_Fre = b.Offset_Fre;
            // Simplex and TDMA follow the slot mode.
            if (c.set_tdma_item_en <= 3) {
                // This is the same derivation FillRich uses. Modes past 3 keep what they had; the
                // channel test reads mode 7 with simplex 0 and TDMA 0.
                c.simplex = c.set_tdma_item_en == 1 ? 0 : 1;
                c.TDMA = c.set_tdma_item_en == 2 ? 1 : c.set_tdma_item_en == 3 ? 2 : 0;
            }
            // A scan list not in use is none.
            if (c.ScanList >= 0 && c.ScanList < 250 && want.Scans[c.ScanList].Valid <= 0) c.ScanList = 255;
        }
        // Members bind by name (names may not repeat): of channels of one name, to the first.
        const auto first = [&](int16_t ch) {
            for (int16_t j = 0; j < Codeplug::Channels; ++j)
                if (want.ChannelDadas[j].Valid > 0 &&
                    want.ChannelDadas[j].Name.Text() == want.ChannelDadas[ch].Name.Text())
                    return j;
            return ch;
        };
        for (Zone& z : want.Zones) {
            if (z.Valid <= 0) continue;
            trimmed(z.ZoneName);
            // Members bind by name, so a member that pointed at the second of two equal names now
            // points at the first.
            for (int m = 0; m < z.CH_Count; ++m) z.CH_Index[m] = first(z.CH_Index[m]);
            // Channels A and B are members or none.
            for (int16_t* ab : {&z.CurWorkCH, &z.CurWorkCH_Sub}) {
                *ab = first(*ab);
                // After mapping to the first channel of its name, a channel A or B that is no
                // longer among the members becomes 0.
                if (std::find(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count, *ab) ==
                    z.CH_Index.begin() + z.CH_Count)
                    *ab = 0;
            }
        }
        for (ScanList& l : want.Scans) {
            if (l.Valid <= 0) continue;
            trimmed(l.Name);
            l.ChannelList2.Zone_Index.fill(-1);   // not in the file
            for (int m = 0; m < l.ChannelList2.CH_Count; ++m)
                l.ChannelList2.CH_Index[m] = first(l.ChannelList2.CH_Index[m]);
            // Priority values 0 and 1 are modes and stay as they are. From 2 on, a value is a
            // channel index plus 2, so it maps through first and back: 24 names channel 22, whose
            // first namesake is 22, giving 24 again.
            for (int16_t* priority : {&l.ScanSetting.Scn_PriorityCH1, &l.ScanSetting.Scn_PriorityCH2})
                if (*priority >= 2) *priority = static_cast<int16_t>(first(static_cast<int16_t>(*priority - 2)) + 2);
        }
        // Member places past the count are empty.
        const auto unusedPlaces = [](auto& members, int count) {
            // Places from the count on are set to -1. max keeps a negative count from moving
            // begin() + count out of the array.
            std::fill(members.begin() + std::max(count, 0), members.end(), -1);
        };
        for (Zone& z : want.Zones) unusedPlaces(z.CH_Index, z.CH_Count);
        for (ScanList& l : want.Scans) unusedPlaces(l.ChannelList2.CH_Index, l.ChannelList2.CH_Count);
        for (RomaZone& z : want.RomaZones) unusedPlaces(z.RomaCH_Index, z.RomaCH_Count);
        for (GCall& g : want.GCall_List) unusedPlaces(g.G_Call, g.G_Count);
        // Record numbers are places; a DTMF code's length is its text's.
        for (size_t i = 0; i < want.SettingsData.Tone5Data.Info.size(); ++i)
            want.SettingsData.Tone5Data.Info[i].ID = static_cast<int16_t>(i + 1);
        // Worked: DTMF code 1, stored with Length 20 and 16 digits, is written as its 16 digits
        // and read back as Length 16.
        for (DTMFEncInfo& e : want.SettingsData.DTMFData.EncInfo) e.Length = static_cast<int16_t>(e.Code.Text().size());
        // RX contacts in use get their place plus 1 as ID, as the import numbers them.
        for (int32_t i = 0; i < 500000; ++i)
            if (want.RX_Contacts[i].Valid > 0) want.RX_Contacts[i].ID = i + 1;
        // An offset below 1 kHz has no text and is not written.
        for (AutoRepFreq& f : want.AutoRepFreqs)
            if (f < 0.001) f = 0;
        const auto cleared = [](auto& text) {   // as a reset leaves a text the file does not carry
            text = QString();
            // Clearing the QString is not enough: the first stored character is set to NUL as
            // well, matching what a reset leaves.
            text.chars[0] = u'\0';
        };
        for (ContactRecord& r : want.Contacts) {
            if (r.Valid <= 0) continue;
            trimmed(r.Name);
            // With the columns on, the texts come back, and only the name is trimmed.
            if (columnsOn) continue;
            // The optional columns are written only while their switches are on.
            cleared(r.City), cleared(r.CallSign), cleared(r.Prov), cleared(r.Country), cleared(r.Remarks);
        }

        // Tables with a use mark are compared over used entries only. The rest (keys, offsets,
        // zone bars and settings) are compared whole.
        QStringList diffs;
        const auto valid = [](const auto& r) { return r.Valid > 0; };
        UsedDifferences("ChannelDadas", want.ChannelDadas, back.ChannelDadas, valid, diffs);
        UsedDifferences("Persons", want.Persons, back.Persons, valid, diffs);
        UsedDifferences("Zones", want.Zones, back.Zones, valid, diffs);
        UsedDifferences("Scans", want.Scans, back.Scans, valid, diffs);
        UsedDifferences("CBs", want.CBs, back.CBs, valid, diffs);
        UsedDifferences("Contacts", want.Contacts, back.Contacts, valid, diffs);
        UsedDifferences("PreSMSs", want.PreSMSs, back.PreSMSs, valid, diffs);
        UsedDifferences("FMDadas", want.FMDadas, back.FMDadas, valid, diffs);
        UsedDifferences("GCall_List", want.GCall_List, back.GCall_List, valid, diffs);
        Differences("AesKeys", want.AesKeys, back.AesKeys, diffs);
        Differences("Arc4Keys", want.Arc4Keys, back.Arc4Keys, diffs);
        Differences("AutoRepFreqs", want.AutoRepFreqs, back.AutoRepFreqs, diffs);
        Differences("ZONE_BARS", want.ZONE_BARS, back.ZONE_BARS, diffs);
        UsedDifferences("Wander_CHs", want.Wander_CHs, back.Wander_CHs, valid, diffs);
        UsedDifferences("RomaZones", want.RomaZones, back.RomaZones, valid, diffs);
        Differences("SettingsData", want.SettingsData, back.SettingsData, diffs);
        Differences("Optional_Ex", want.Optional_Ex, back.Optional_Ex, diffs);
        Differences("Opt_ToneTip", want.Opt_ToneTip, back.Opt_ToneTip, diffs);
        Differences("APRS_Information", want.APRS_Information, back.APRS_Information, diffs);
        // RX contacts are walked one by one and the walk stops once 200 differences exist, so a
        // difference in every record does not build half a million entries.
        for (int32_t i = 0; i < 500000 && diffs.size() < 200; ++i)
            if (want.RX_Contacts[i].Valid > 0 || back.RX_Contacts[i].Valid > 0)
                Differences("RX_Contacts[" + QString::number(i) + "]", want.RX_Contacts[i], back.RX_Contacts[i], diffs);
        EXPECT_TRUE(diffs.isEmpty()) << diffs.size() << "\n" << diffs.mid(0, 200).join(u'\n').toStdString();
    }
    // The zones and RX group lists alone, back into the codeplug they came from: its channels and
    // contacts keep the blanks before their names, which the member fields lose.
    Codeplug& back = TestOther();
    // A fresh rich set for the last check, because the loop's back holds the imported state.
    FillRich(back);
    // Zones.CSV and RXGroupLists.CSV are the files written by the loop's second pass. Importing
    // only these two leaves the channels and contacts with their blank-led names.
    ASSERT_TRUE(Import(back, {{kZones, TestPath("Zones.CSV")}, {kGroupLists, TestPath("RXGroupLists.CSV")}},
                       NoMessagesExpected())
                    .ok);
    // Group list 5 ("Spaced") still finds contact 30, " Lead", although the file's member text has
    // lost its blank.
    EXPECT_EQ(back.GCall_List[5].G_Count, 1);
    EXPECT_EQ(back.GCall_List[5].G_Call[0], 30);
    const Zone& spaced = back.Zones[9];
    EXPECT_EQ(spaced.Valid, 1);
    ASSERT_EQ(spaced.CH_Count, 2);
    // Zone 9 binds to channels 40 ("  Lead") and 41 ("Trail  ") and keeps 40 as channel A.
    EXPECT_EQ(spaced.CH_Index[0], 40);
    EXPECT_EQ(spaced.CH_Index[1], 41);
    EXPECT_EQ(spaced.CurWorkCH, 40);
}

TEST(CsvExport, WritesUsedRecordsByNumberWithQuotesDoubledAndOptionalColumnsByFlag) {
    Codeplug& work = TestWork();
    Fill(work);
    const QString ids = Exported(work, kRadioIds, {}, "ids.csv");
    // Every field is quoted and every inner quote doubled, and lines end in CR LF. Persons 0 and 3
    // come out as records 1 and 4.
    EXPECT_EQ(ids,
              "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"1234567\",\"My ID\"\r\n"
              "\"4\",\"5\",\"Second \"\"quoted\"\" ID\"\r\n");
    const QString zones = Exported(work, kZones, {}, "zones.csv");
    // Zone 2 is record 3. Its members follow by name in stored order, then channel A (channel 2)
    // and channel B (channel 5) by name, then the hide flag.
    EXPECT_TRUE(
        zones.contains("\"3\",\"Local\",\"Repeater \"\"A\"\"|Home|Simplex, 2m\",\"Home\",\"Simplex, 2m\",\"1\"\r\n"))
        << zones.toStdString();
    const QString plain = Exported(work, CsvContactsKind, {}, "contacts.csv");
    // With no options, the contact file has only its five fixed columns.
    EXPECT_TRUE(plain.startsWith("\"No.\",\"Radio ID\",\"Name\",\"Call Type\",\"Ring Style\"\r\n"))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains("\"1\",\"100\",\"Alice\",\"Private Call\",\"Online Alert\"\r\n"));
    const QString db = Exported(work, CsvContactDatabaseKind, {}, "db.csv");
    // With the same default options, the contact database writes ten columns. Ring 2 with the
    // friend mark gives "Online Alert (Friend)".
    EXPECT_TRUE(
        db.contains("\"1\",\"3100001\",\"K1ABC\",\"Bob\",\"\",\"\",\"United States\",\"\",\"Private Call\","
                    "\"Online Alert (Friend)\"\r\n"))
        << db.left(400).toStdString();
    // The last place, 499999, is record 500000, and empty texts are written as "".
    EXPECT_TRUE(
        db.endsWith("\"500000\",\"3100002\",\"\",\"Carol\",\"\",\"Ohio\",\"\",\"\",\"Private Call\",\"No Ring\"\r\n"));
}

TEST(CsvExport, FailuresAreReportedAndLeaveNoPartialFile) {
    Codeplug& work = TestWork();
    Fill(work);
    FakeMessages messages;
    // A path inside a folder that does not exist makes the export fail.
    const QString missing = TestPath("no such folder/zones.csv");
    EXPECT_FALSE(ExportToFile(work, kZones, missing, {}, messages));
    // Kind 25 is past the last kind.
    EXPECT_FALSE(ExportToFile(work, 25, TestPath("k25.csv"), {}, messages));
    // Each failure sends one message of the form ExportToFileError---<kind>--<path>; kind 2 is
    // kZones.
    EXPECT_EQ(messages.texts(),
              QStringList({"ExportToFileError---2--" + missing, "ExportToFileError---25--" + TestPath("k25.csv")}));
    // The failed export leaves no file behind.
    EXPECT_FALSE(QFile::exists(TestPath("k25.csv")));
}

// Texts the code page cannot hold are still written (with "?"), and the export says how many fields
// lost characters and where the first was, once per run; a text it can hold ("\u20AC") costs nothing.
TEST(CsvExport, TextsThatLostCharactersAreCountedAndTheFirstNamed) {
    Codeplug& work = TestWork();
    Fill(work);
    work.ChannelDadas[1].Name = QStringLiteral("\u4E2D\u6587");   // channel 2, which names radio ID 4
    work.Persons[3].Name = QStringLiteral("ID \u4E2D");
    work.ChannelDadas[5].Name = QStringLiteral("\u20AC \u4E2D\u6587");   // one text, two characters
    work.ChannelDadas[2].Name = QStringLiteral("Caf\u00e9 \u20AC");

    FakeMessages messages;
    ASSERT_TRUE(ExportToFile(work, kChannels, TestPath("lost.csv"), {}, messages));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("3 texts hold characters")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith("the first is in Channels, record 2."))
        << messages.texts()[0].toStdString();
    const QByteArray bytes = ReadBytes(TestPath("lost.csv"));
    EXPECT_TRUE(bytes.contains("\"2\",\"??\",")) << bytes.left(400).toStdString();
    EXPECT_TRUE(bytes.contains("\"Caf\xE9 \x80\""));

    messages.clear();
    std::array<QString, 25> paths;
    paths[kRadioIds] = TestPath("ids.csv");
    paths[kChannels] = TestPath("lost.csv");
    // Across a run the counts add up and are reported once. The radio ID file adds Persons[3]'s
    // name, making 4, and the run ends with its closing message.
    RunExportFiles(paths, work, messages, {});
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("4 texts hold characters")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith("the first is in Channels, record 2."));
    EXPECT_EQ(messages.texts()[1], "Export Complete!");
}

TEST(CsvExport, ListFileNamesEveryKindAndItsFilesLieBesideIt) {
    Codeplug& work = TestWork();
    Fill(work);
    const QString dir = TestPath("lists");
    QDir().mkpath(dir);
    FakeMessages messages;
    ASSERT_TRUE(ExportToFileList(work, dir + "/all.LST", DefaultListFileEntries(), {}, messages));
    const QList<QByteArray> lines = ReadBytes(dir + "/all.LST").split('\n');
    // all.LST holds 26 lines ended by CR LF: the count 25, then one entry line per kind. Splitting
    // at LF leaves an empty 27th piece.
    ASSERT_EQ(lines.size(), 27);   // 26 lines, each ended by CR LF
    EXPECT_EQ(lines[0], "25\r");
    EXPECT_EQ(lines[16], "15,\"ContactDatabase.CSV\"\r");
    EXPECT_TRUE(QFile::exists(dir + "/Zones.CSV"));
    EXPECT_TRUE(QFile::exists(dir + "/Channels.CSV"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // The list file brings the built kinds back.
    Codeplug& other = TestOther();
    other.Reset();
    Progress progress;
    // The run gets its own Progress. The list file's 25 files are counted as steps on it, while
    // the program's progress stays at 0.
    CsvImportRun run(ImportStaging(), other, messages, progress, {});
    run.Begin();
    EXPECT_TRUE(run.ImportFromFileList(dir + "/all.LST"));
    // The files were counted on the progress the run was given, which has ended.
    EXPECT_EQ(progress.StepCount, 25);
    EXPECT_FALSE(progress.ProgressShown);
    EXPECT_EQ(ProgramProgress().StepCount, 0);
    run.Complete(other);
    EXPECT_EQ(other.Persons[3].Name.Text(), "Second \"quoted\" ID");
    EXPECT_EQ(other.RX_Contacts[499999].Name.Text(), "Carol");
}

TEST(CsvImport, LfCrLfAndCrFilesReadAlike) {
    // The same contacts in CR LF, LF and CR forms. The blank line between the rows is skipped, so
    // record 2 stays unused.
    const QByteArray crlf =
        "\"No.\",\"Radio ID\",\"Callsign\",\"Name\",\"Call Type\"\r\n"
        "\"1\",\"7\",\"AB1\",\"Ann \"\"Q\"\"\",\"Group Call\"\r\n\r\n"
        "\"3\",\"8\",\"\",\"Ben, Jr\",\"All Call\"\r\n";
    for (const QByteArray& bytes :
         {crlf, QByteArray(crlf).replace("\r\n", "\n"), QByteArray(crlf).replace("\r\n", "\r")}) {
        Codeplug& work = TestWork();
        work.Reset();
        WriteBytes(TestPath("c.csv"), bytes);
        ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("c.csv")}}, NoMessagesExpected()).ok);
        // Doubled quotes inside a quoted field read as one quote. "Group Call" is call type 1 and
        // "All Call" is 2.
        EXPECT_EQ(work.Contacts[0].Name.Text(), "Ann \"Q\"");
        EXPECT_EQ(work.Contacts[0].CallSign.Text(), "AB1");
        EXPECT_EQ(work.Contacts[0].Call_Type, 1);
        EXPECT_EQ(work.Contacts[2].Name.Text(), "Ben, Jr");
        EXPECT_EQ(work.Contacts[2].Call_Type, 2);
        EXPECT_EQ(work.Contacts[1].Valid, 0);
    }
}

// A field is cut at its first NUL wherever it stands (quoted or not, the last field, a line after
// one without NUL and one after a line with NUL), and blanks around it go as well.
TEST(CsvImport, FieldsAreCutAtANulOnEveryLine) {
    static const char kFile[] =
        "\"No.\",\"Radio ID\",\"Call Type\",\"Callsign\",\"Name\"\r\n"
        "\"1\",\"7\0008\",\"Group Call\0x\",\"AB\0001\",\" Ann\0x \"\r\n"
        "\"2\",\"8\",\"All Call\",\" CD2 \",\" Ben \"\r\n"
        "\"3\",9\000,All Call\0x,EF\0003 ,\"Cy\0z\"\r\n"
        "\"4\",\"10\",\"Group Call\",\"\0\",\"Dee\"\r\n";
    // sizeof - 1 keeps the embedded NULs and drops only the terminator. Building from the plain
    // char pointer would stop at the first NUL.
    const QByteArray bytes(kFile, sizeof kFile - 1);
    Codeplug& work = TestWork();
    work.Reset();
    WriteBytes(TestPath("nul.csv"), bytes);
    ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("nul.csv")}}, NoMessagesExpected()).ok);
    const struct {
        const char* callSign;
        const char* name;
        int16_t callType;
    } want[] = {{"AB", "Ann", 1}, {"CD2", "Ben", 2}, {"EF", "Cy", 2}, {"", "Dee", 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(work.Contacts[i].CallSign.Text(), want[i].callSign) << i;
        EXPECT_EQ(work.Contacts[i].Name.Text(), want[i].name) << i;
        EXPECT_EQ(work.Contacts[i].Call_Type, want[i].callType) << i;
        EXPECT_EQ(work.Contacts[i].Code, 7 + i) << i;
    }

    // The duplicate check reads the cut texts as well: "7\0x" is radio ID 7 again.
    static const char kSameId[] = "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"7\",\"A\"\r\n\"2\",\"7\0x\",\"B\"\r\n";
    WriteBytes(TestPath("nul.csv"), QByteArray(kSameId, sizeof kSameId - 1));
    FakeMessages messages;
    Progress progress;
    CsvImportRun run(ImportStaging(), work, messages, progress, {});
    run.Begin();
    EXPECT_FALSE(run.ImportFromFile(CsvContactsKind, TestPath("nul.csv")));
    EXPECT_EQ(messages.texts(), QStringList({"Duplicate radio ID with the same call type"}));
}

TEST(CsvImport, LinesAcrossTheReadingBlocksArriveWhole) {
    // Over 2 MB of CR LF lines, so lines (and a CR LF pair, quoted or not) straddle the blocks the file
    // is read in.
    QByteArray file = "\"No.\",\"Radio ID\",\"Name\",\"Remarks\"\r\n";
    // 12000 lines of roughly 240 bytes make about 2.9 MB, past the 2 MiB the ASSERT checks, so
    // several block edges fall inside lines.
    constexpr int kLines = 12000;
    for (int i = 1; i <= kLines; ++i)
        file += "\"" + QByteArray::number(i) + "\",\"" + QByteArray::number(3000000 + i) + "\",\"N" +
                QByteArray::number(i) + "\",\"r\r\n" + QByteArray(i % 7 + 200, 'x') + "\"\r\n";
    ASSERT_GT(file.size(), 2 << 20);
    WriteBytes(TestPath("big.csv"), file);
    Codeplug& work = TestWork();
    work.Reset();
    ASSERT_TRUE(Import(work, {{CsvContactDatabaseKind, TestPath("big.csv")}}, NoMessagesExpected()).ok);
    for (int i = 1; i <= kLines; ++i) {
        const ContactRecord& r = work.RX_Contacts[i - 1];
        ASSERT_EQ(r.Code, 3000000 + i);
        ASSERT_EQ(r.Name.Text(), QStringLiteral("N%1").arg(i));
        // The remark keeps 16 characters: the three of "r\r\n", quoted line break included, and 13
        // x.
        ASSERT_EQ(r.Remarks.Text(), "r\r\n" + QString(13, u'x'));
    }
    // Record 12001 is past the last line, so nothing was written beyond the file.
    EXPECT_EQ(work.RX_Contacts[kLines].Valid, 0);
}

TEST(CsvImport, AMessageWithALineBreakCommaAndNumberComesBackAndTouchesNoOtherRecord) {
    Codeplug& work = TestWork();
    Fill(work);
    // A CR LF and a comma inside one message; message 1 has a bare LF.
    work.PreSMSs[0].Context = "Meet at\r\n5,6 pm";
    work.PreSMSs[1].Valid = 1;
    work.PreSMSs[1].Context = "one\ntwo";
    work.PreSMSs[4].Valid = 1;
    work.PreSMSs[4].Context = "Keep";
    Exported(work, kMessages, {}, "messages.csv");
    Codeplug& other = TestOther();
    other.Reset();
    ASSERT_TRUE(Import(other, {{kMessages, TestPath("messages.csv")}}, NoMessagesExpected()).ok);
    // Messages 4 and 99 are compared too, so records after the changed ones are not shifted.
    for (int i : {0, 1, 4, 99}) EXPECT_EQ(other.PreSMSs[i].Context.Text(), work.PreSMSs[i].Context.Text()) << i;
    // Places the file leaves out stay unused.
    for (int i : {2, 3, 5}) EXPECT_EQ(other.PreSMSs[i].Valid, 0) << i;
}

TEST(CsvImport, TextsAreInTheSystemCodePageBothWays) {
    Codeplug& work = TestWork();
    work.Reset();
    // 0xFC and 0xF6 are read as ü and ö in the system code page, and the export writes the same
    // bytes back.
    const QByteArray file = "\"No.\",\"Radio ID\",\"Name\",\"City\"\r\n\"1\",\"5\",\"J\xfcrgen\",\"K\xf6ln\"\r\n";
    WriteBytes(TestPath("cp.csv"), file);
    ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("cp.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Contacts[0].Name.Text(), QString::fromUtf8("J\u00fcrgen"));
    EXPECT_EQ(work.Contacts[0].City.Text(), QString::fromUtf8("K\u00f6ln"));
    // Only the first optional column is switched on; the expected bytes show it writes City right
    // after Name.
    const CsvOptions all{.contactColumns = {true, false, false, false, false}};
    ASSERT_TRUE(ExportToFile(work, CsvContactsKind, TestPath("cp2.csv"), all, NoMessagesExpected()));
    EXPECT_TRUE(ReadBytes(TestPath("cp2.csv")).contains("\"J\xfcrgen\",\"K\xf6ln\""));
}

TEST(CsvImport, RecordNumbersComeFromTheNumberColumnOrTheLine) {
    Codeplug& work = TestWork();
    work.Reset();
    // The number column may stand anywhere. A text that is no number, or a number past the list,
    // falls back to the data line's position, and 4.5 rounds to the even 4.
    WriteBytes(TestPath("ids.csv"),
               "\"Name\",\"No.\",\"Radio ID\"\r\n\"seven\",\"7\",\"70\"\r\n\"text\",\"x\",\"2\"\r\n"
               "\"big\",\"251\",\"3\"\r\n\"\",\"\",\"\"\r\n\"half\",\"4.5\",\"4\"\r\n");
    ASSERT_TRUE(Import(work, {{kRadioIds, TestPath("ids.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Persons[6].Name.Text(), "seven");
    EXPECT_EQ(work.Persons[1].Name.Text(), "text");   // line 2
    EXPECT_EQ(work.Persons[2].Name.Text(), "big");    // line 3: 251 is past the list
    EXPECT_EQ(work.Persons[3].Name.Text(), "half");   // 4.5 rounds to the even 4
    EXPECT_EQ(work.Persons[3].Code, 4);
}

TEST(CsvImport, AFailingFileIsNamedAndItsKindLeftAsItWas) {
    Codeplug& work = TestWork();
    Fill(work);
    const std::array<Person, 250> persons = work.Persons;
    // A good zones file in the same run shows that a failing file leaves the other files applied.
    WriteBytes(TestPath("zones.csv"), "\"No.\",\"Zone Name\",\"Member Channels\"\r\n\"1\",\"Z\",\"Home\"\r\n");
    // The message names the file, then the line and the reason.
    struct Case {
        const char* name;
        QByteArray bytes;   // null: the file does not exist
        const char* failure;
        const char* where;
    } cases[] = {
        // Blank lines and a quoted line break count as lines of the file.
        {"zero.csv", "\"No.\",\"Radio ID\",\"Name\"\r\n\r\n\"1\",\"5\",\"two\r\nlines\"\n\"0\",\"5\",\"zero\"\r\n",
         "ImportFromFileErrorr", ", line 5, column \"No.\": record number outside the list"},
        {"nohead.csv", "\r\n\"1\",\"5\",\"x\"\r\n", "ImportFromFileError", ", line 2: no column of this list"},
        {"missing.csv", QByteArray(), "ImportFromFileErrorr", ": no such file"},
        {"empty.csv", "", "ImportFromFileError", ": no header line"},
        {"blank.csv", "\r\n\n\r\r\n", "ImportFromFileError", ": no header line"},
        {"empty.cgi", "", "ImportFromFileError", ": no header line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TestPath(c.name);
        if (!c.bytes.isNull()) WriteBytes(path, c.bytes);
        Fill(work);
        FakeMessages messages;
        // Zones first, then the case's file. The failure has to leave the radio IDs as they were
        // while the zones still complete.
        const RunResult r = Import(work, {{kZones, TestPath("zones.csv")}, {kRadioIds, path}}, messages);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.failed, QStringList({path}));
        // The message is the key, ---, the kind (1 for radio IDs), --, the path, then where and
        // why.
        EXPECT_EQ(messages.texts(), QStringList({c.failure + QStringLiteral("---1--") + path + c.where}));
        EXPECT_TRUE(work.Persons == persons);
        EXPECT_EQ(work.Zones[0].ZoneName.Text(), "Z");   // the good file of the run is applied
        // A run with failed files does not report completion.
        EXPECT_NE(ImportResultText(r.failed), "Import Complete!");
    }
    EXPECT_EQ(ImportResultText({}), "Import Complete!");
}

// Quoted language texts joined by commas, with no line end, so headers match the program's
// language.
QString Header(std::initializer_list<int32_t> keys) {
    QStringList texts;
    for (int32_t key : keys) texts << '"' + GetLangText(key) + '"';
    return texts.join(u',');
}

// A value that the data file or the radio cannot hold is listed with file, line and column and left
// out; the rest of its line and of the file is read. The edges that fit are stored.
TEST(CsvImport, ValuesTheRadioCannotHoldAreListedAndLeftOutTheRestIsRead) {
    const QString channels = Header({10000, 20001, 20010, 10002, 20034}) + "\r\n";
    struct Case {
        int kind;
        QString text;
        QString problem;   // line, column and reason after the path
        std::function<bool(const Codeplug&)> holds;
    };
    // Worked for the first case: A's colour code 300 is listed and left out, so A keeps the
    // default channel's colour code. B's 999.99999 MHz is the top of the range and is kept; its
    // transmit frequency of 0 lies below it, giving Dup 2, and 255 is the highest colour code.
    const std::vector<Case> cases = {
        {kChannels, channels + "\"1\",\"A\",\"438.5\",\"438.5\",\"300\"\r\n\"2\",\"B\",\"999.99999\",\"0\",\"255\"\r\n",
         ", line 2, column \"Color Code\": colour code outside 0 to 255",
         [](const Codeplug& s) {
             const ChannelData& a = s.ChannelDadas[0];
             const ChannelData& b = s.ChannelDadas[1];
             return a.Name.Text() == u"A" && a.RX_Fre == 438.5 && a.CC == Get_Default_Channel(s, 1).CC &&
                    b.RX_Fre == 999.99999 && b.Dup == 2 && b.CC == 255;
         }},
        {kChannels, channels + "\"1\",\"A\",\"9999\",\"438.5\",\"1\"\r\n",
         ", line 2, column \"" + GetLangText(20010) + "\": frequency outside 0 to 999.99999 MHz",
         [](const Codeplug& s) { return s.ChannelDadas[0].Valid == 1 && s.ChannelDadas[0].CC == 1; }},
        {kChannels, channels + "\"1\",\"A\",\"438.5\",\"-5\",\"1\"\r\n",
         ", line 2, column \"" + GetLangText(10002) + "\": frequency outside 0 to 999.99999 MHz",
         [](const Codeplug& s) { return s.ChannelDadas[0].Dup == 0 && s.ChannelDadas[0].CC == 1; }},
        {kRadioIds, "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"16777216\",\"big\"\r\n\"2\",\"16777215\",\"top\"\r\n",
         ", line 2, column \"Radio ID\": radio ID outside 0 to 16777215",
         [](const Codeplug& s) { return s.Persons[0].Valid == 0 && s.Persons[1].Code == 16777215; }},
        {kRadioIds, "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"2147483648\",\"big\"\r\n",
         ", line 2, column \"Radio ID\": number outside the 32-bit range",
         [](const Codeplug& s) { return s.Persons[0].Valid == 0 && s.Persons[0].Name.Text() == u"big"; }},
        {kZoneBars, Header({22010}).chopped(1) + "(" + GetLangText(2999735) + ")\"\r\n\"70000\"\r\n",
         ", line 2, column \"" + GetLangText(22010) + "(" + GetLangText(2999735) + ")\": radius outside 0 to 65535",
         [](const Codeplug& s) { return s.ZONE_BARS[0].Radius != 70000; }},
        {kZoneBars, Header({22007}) + "\r\n\"300\"\r\n",
         ", line 2, column \"" + GetLangText(22007) + "\": number outside 0 to 255",
         [](const Codeplug& s) { return s.ZONE_BARS[0].LongtiMinInt != 300; }},
        {kZones, "\"No.\",\"Zone Name\",\"Member Channels\",\"Zone Hide\"\r\n\"1\",\"Z\",\"Home\",\"2\"\r\n",
         ", line 2, column \"Zone Hide\": number outside 0 to 1",
         [](const Codeplug& s) { return s.Zones[0].ZoneName.Text() == u"Z" && s.Zones[0].hide == 0; }},
        {kArc4Keys, "\"id\",\"aeskey\"\r\n\"256\",\"0123456789\"\r\n",
         ", line 2, column \"id\": number outside 0 to 255",
         [](const Codeplug& s) { return s.Arc4Keys[0].emg_key.Text() == u"0123456789"; }},
        {kFm, Header({11301}) + "\r\n\"700\"\r\n\"99.5\"\r\n",
         ", line 2, column \"" + GetLangText(11301) + "\": frequency outside 0 to 655.35 MHz",
         [](const Codeplug& s) { return s.FMDadas[0].Valid == 0 && s.FMDadas[1].RxFre == 99.5; }},
        {kOffsets, Header({11801}) + "\r\n\"200.00000 MHz\"\r\n\"600.00 KHz\"\r\n",
         ", line 2, column \"" + GetLangText(11801) + "\": offset outside 0 to 167.77215 MHz",
         [](const Codeplug& s) { return s.AutoRepFreqs[1] == 0.6; }},
        {kRoamingChannels, Header({11901, 11902}) + "\r\n\"1000\",\"438.5\"\r\n",
         ", line 2, column \"" + GetLangText(11901) + "\": frequency outside 0 to 999.99999 MHz",
         [](const Codeplug& s) { return s.Wander_CHs[0].Valid == 0 && s.Wander_CHs[0].TX_Freq == 438.5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Codeplug& work = TestWork();
        Fill(work);
        WriteBytes(TestPath("range.csv"), c.text.toLatin1());
        FakeMessages messages;
        const RunResult r = Import(work, {{c.kind, TestPath("range.csv")}}, messages);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.failed.isEmpty());
        EXPECT_TRUE(messages.texts().isEmpty());
        // Exactly one entry for this file. Completion entries for lists the import changed are not
        // looked at.
        EXPECT_EQ(FileEntries(r.problems, TestPath("range.csv")), QStringList({TestPath("range.csv") + c.problem}));
        EXPECT_TRUE(c.holds(work));
    }
}

// The import dialog's run lists the values left out before its closing message.
TEST(CsvImport, TheRunListsTheValuesLeftOut) {
    Codeplug& work = TestWork();
    Fill(work);
    // Two colour codes outside the range, 300 and -1: both are listed and both channels are read.
    WriteBytes(TestPath("cc.csv"),
               (Header({10000, 20001, 20034}) + "\r\n\"1\",\"A\",\"300\"\r\n\"2\",\"B\",\"-1\"\r\n").toLatin1());
    std::array<QString, 25> paths;
    paths[kChannels] = TestPath("cc.csv");
    FakeMessages messages;
    Progress progress;
    // The channel file goes in and the run completes. Fill's zones and scan lists name channels
    // the new file no longer has, which adds four entries to the file's two.
    const ImportOutcome out = RunImportFiles(paths, work, work, messages, progress, {});
    EXPECT_TRUE(out.completed);
    // The file's values first, then the lists the new channels left without members.
    EXPECT_EQ(out.problems.size(), 6);
    const QString column = ", column \"" + GetLangText(20034) + "\": colour code outside 0 to 255";
    // One message lists the entries under a heading, joined by CR LF; the closing message follows.
    EXPECT_EQ(messages.texts(),
              QStringList({GetLangText(29106) + "\r\n" + TestPath("cc.csv") + ", line 2" + column + "\r\n" +
                               TestPath("cc.csv") + ", line 3" + column +
                               "\r\nzone \"Local\": none of its members exists; the zone was not kept"
                               "\r\nzone \"Other\": none of its members exists; the zone was not kept"
                               "\r\nscan list \"Scan \"all\"\": none of its members exists; the scan "
                               "list was not kept"
                               "\r\nscan list \"Last\": none of its members exists; the scan list was "
                               "not kept",
                           "Import Complete!"}));
    EXPECT_EQ(work.ChannelDadas[1].Name.Text(), "B");
}

// Each field is quoted without doubling inner quotes, so the values given here must hold no quote.
// Key 0 gives the header "TxCC".
QByteArray ChannelFile(const std::vector<int32_t>& keys, const std::vector<QStringList>& rows) {
    QStringList head;
    for (int32_t key : keys) head << u'"' + (key ? GetLangText(key) : QStringLiteral("TxCC")) + u'"';
    QString text = head.join(u',') + QStringLiteral("\r\n");
    for (const QStringList& row : rows) {
        QStringList quoted;
        for (const QString& f : row) quoted << u'"' + f + u'"';
        text += quoted.join(u',') + QStringLiteral("\r\n");
    }
    return text.toLatin1();
}

// The choices a column lists when a text is none of them.
QString Choices(std::initializer_list<int32_t> keys) {
    QStringList texts;
    for (int32_t key : keys) texts << u'"' + GetLangText(key) + u'"';
    return "not one of its choices: " + texts.join(QStringLiteral(", "));
}

// Nothing of a file changes data without a word: a quote left open refuses the file where it opened;
// a text the column does not take is read by the column's rule and listed; a record named again, lines
// past the list's size and lists whose members all name nothing are listed with what became of them.
TEST(CsvImport, WhatAFileCannotGiveAsItStandsIsRefusedOrListed) {
    const QByteArray ids = "\"No.\",\"Radio ID\",\"Name\"\r\n";
    QByteArray full = ids;   // 252 radio IDs for a list of 250
    for (int i = 1; i <= 252; ++i)
        full += "\"\",\"" + QByteArray::number(1000 + i) + "\",\"n" + QByteArray::number(i) + "\"\r\n";
    const QString notNumber = "not a number; the column takes numbers";
    struct Case {
        const char* name;
        int kind;
        QByteArray file;
        QString failure;      // after the path; empty: the file is read
        QStringList listed;   // "%1" stands for the file's path
        std::function<bool(const Codeplug&)> holds;
        bool fileEntriesOnly = false;   // other lists' notes of the completion are not looked at
    };
    // Each case imports one file into a filled set. A refused file has to leave the whole set
    // equal to the copy taken before.
    const std::vector<Case> cases = {
        // A quote left open would make the rest of the file one field.
        {"open quote",
         kRadioIds,
         ids + "\"1\",\"7\",\"Unterminated\r\n\"2\",\"5\",\"Next\"\r\n",
         ", line 2, column \"Name\": the quote opened there is not closed",
         {},
         [](const Codeplug& s) { return s.Persons[0].Code == 1234567 && s.Persons[1].Valid == 0; }},
        {"open quote in the header",
         kRadioIds,
         "\"No.\",\"Radio ID\",\"Name\r\n\"1\",\"7\",\"x\"\r\n",
         ", line 1, field 3: the quote opened there is not closed",
         {},
         [](const Codeplug& s) { return s.Persons[0].Code == 1234567; }},
        {"record number 0",
         kRadioIds,
         ids + "\"0\",\"5\",\"zero\"\r\n",
         ", line 2, column \"No.\": record number outside the list",
         {},
         [](const Codeplug& s) { return s.Persons[0].Code == 1234567; }},
        // Texts a column does not take: the column's rule stands, the field is listed.
        {"receive frequency no number",
         kChannels,
         ChannelFile({10000, 20001, 20010, 10002}, {{"1", "A", "abc", "145.5"}}),
         {},
         {"%1, line 2, column \"" + GetLangText(20010) + "\": " + notNumber},
         [](const Codeplug& s) {
             const ChannelData& c = s.ChannelDadas[0];
             // The receive frequency stays as the reset made it; the transmit frequency goes from there.
             return c.Name.Text() == u"A" && c.Dup == (c.RX_Fre < 145.5 ? 1 : 2) &&
                    std::abs(c.Offset_Fre - std::abs(145.5 - c.RX_Fre)) < 1e-9;
         },
         true},
        {"radio ID no number",
         kRadioIds,
         ids + "\"1\",\"12a4567\",\"X\"\r\n",
         {},
         {"%1, line 2, column \"Radio ID\": " + notNumber},
         [](const Codeplug& s) { return s.Persons[0].Valid == 0 && s.Persons[0].Name.Text() == u"X"; }},
        {"choices unknown",
         kChannels,
         ChannelFile({10000, 20001, 20020, 20021}, {{"1", "A", "Digitall", "Ultra"}}),
         {},
         {"%1, line 2, column \"" + GetLangText(20020) + "\": " + Choices({20054, 20053, 20055, 20056}),
          "%1, line 2, column \"" + GetLangText(20021) + "\": " + Choices({20057, 20058, 20059, 20060})},
         [](const Codeplug& s) { return s.ChannelDadas[0].Type == 1 && s.ChannelDadas[0].Power == 0; },
         true},
        {"call type and ring unknown",
         CsvContactsKind,
         "\"No.\",\"Radio ID\",\"Name\",\"" + GetLangText(10505).toLatin1() + "\",\"" + GetLangText(10502).toLatin1() +
             "\"\r\n\"1\",\"7\",\"Ann\",\"Privat Call\",\"Rings\"\r\n",
         {},
         {"%1, line 2, column \"" + GetLangText(10505) + "\": " + Choices({20550, 20551, 20552}),
          "%1, line 2, column \"" + GetLangText(10502) + "\": " + Choices({20553, 20554, 20557, 20558}),
          "RX group list \"Locals, \"all\"\": none of its members exists; it is kept without members"},
         [](const Codeplug& s) { return s.Contacts[0].Call_Type == 0 && s.Contacts[0].Ring == 0; }},
        // What the list does with the data is said.
        {"record again",
         kRadioIds,
         ids + "\"1\",\"7\",\"first\"\r\n\"2\",\"8\",\"two\"\r\n\r\n\"1\",\"9\",\"again\"\r\n",
         {},
         {"%1, line 5: record 1 again: this line replaced line 2"},
         [](const Codeplug& s) { return s.Persons[0].Name.Text() == u"again" && s.Persons[0].Code == 9; }},
        {"past the list",
         kRadioIds,
         full,
         {},
         {"%1, lines 252-253: the list holds 250 records"},
         [](const Codeplug& s) { return s.Persons[249].Code == 1250; }},
        {"zone of members that do not exist",
         kZones,
         "\"No.\",\"Zone Name\",\"Member "
         "Channels\"\r\n\"1\",\"Net\",\"Nowhere|Gone\"\r\n\"2\",\"Part\",\"Home|Gone\"\r\n"
         "\"3\",\"Bare\",\"\"\r\n",
         {},
         {"zone \"Net\": none of its members exists; the zone was not kept",
          "zone \"Part\": 1 of its 2 members does not exist and was left out",
          "zone \"Bare\": it names no member; the zone was not kept"},
         [](const Codeplug& s) { return s.Zones[0].Valid == 0 && s.Zones[1].CH_Count == 1 && s.Zones[2].Valid == 0; }},
        {"RX group list of members that do not exist",
         kGroupLists,
         "\"" + GetLangText(11500).toLatin1() + "\",\"" + GetLangText(11501).toLatin1() + "\",\"" +
             GetLangText(11503).toLatin1() + "\"\r\n\"1\",\"Net\",\"Nobody\"\r\n",
         {},
         {"RX group list \"Net\": none of its members exists; the RX group list was not kept"},
         [](const Codeplug& s) { return s.GCall_List[0].Valid == 0; }},
        {"roaming zone of members that do not exist",
         kRoamingZones,
         "\"" + GetLangText(10600).toLatin1() + "\",\"" + GetLangText(10601).toLatin1() + "\",\"" +
             GetLangText(10602).toLatin1() + "\"\r\n\"1\",\"Net\",\"Nowhere\"\r\n",
         {},
         {"roaming zone \"Net\": none of its members exists; the roaming zone was not kept"},
         [](const Codeplug& s) { return s.RomaZones[0].Valid == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codeplug& work = TestWork();
        Fill(work);
        // TestOther's assignment returns TestOther, so before is a copy of the filled set taken
        // ahead of the import.
        const Codeplug& before = TestOther() = work;
        const QString path = TestPath("items.csv");
        WriteBytes(path, c.file);
        FakeMessages messages;
        const RunResult r = Import(work, {{c.kind, path}}, messages);
        ASSERT_TRUE(r.ok);
        QStringList listed;
        // %1 becomes this case's path. Completion entries carry no path and pass through
        // unchanged.
        for (const QString& entry : c.listed) listed << QString(entry).replace(QStringLiteral("%1"), path);
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(r.failed.isEmpty());
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        } else {
            EXPECT_EQ(r.failed, QStringList({path}));
            EXPECT_EQ(messages.texts(),
                      QStringList({"ImportFromFileErrorr---" + QString::number(c.kind) + "--" + path + c.failure}));
            // A refused file changes nothing anywhere in the set.
            EXPECT_TRUE(work == before);
        }
        // Channel cases look only at their file's entries, because a new channel list also makes
        // Fill's zones and scan lists lose members.
        EXPECT_EQ(c.fileEntriesOnly ? FileEntries(r.problems, path) : r.problems, listed);
        EXPECT_TRUE(c.holds(work));
    }
}

// The names a run held its references by are per run: a finished run keeps none of them, and the
// next run binds its own as before.
TEST(CsvImport, AFinishedRunHoldsNoReferencesByName) {
    Codeplug& work = TestWork();
    Fill(work);
    Zone zone{};
    ScanList scan{};
    std::array<QString, 25> paths;
    // Six kinds whose records refer to others by name. Each is exported from Fill and read back
    // twice.
    for (const int kind : {kChannels, kZones, kScanLists, kGroupLists, kRoamingZones, kOneTouch})
        paths[static_cast<size_t>(kind)] = TestPath(QStringLiteral("refs%1.csv").arg(kind));
    for (const int kind : {kChannels, kZones, kScanLists, kGroupLists, kRoamingZones, kOneTouch})
        Exported(work, kind, {}, QStringLiteral("refs%1.csv").arg(kind));
    // True when no staged reference of any kind still holds a name.
    const auto holdsNoName = [](const CsvStaging& s) {
        const auto zoneEmpty = [](const ZoneRef& r) { return r.chA.isEmpty() && r.chB.isEmpty() && r.names.empty(); };
        return std::all_of(s.zoneRefs.begin(), s.zoneRefs.end(), zoneEmpty) &&
               std::all_of(s.scanRefs.begin(), s.scanRefs.end(), zoneEmpty) &&
               std::all_of(s.roamZoneRefs.begin(), s.roamZoneRefs.end(),
                           [](const RoamZoneRef& r) { return r.names.empty(); }) &&
               std::all_of(s.groupListRefs.begin(), s.groupListRefs.end(),
                           [](const GroupListRef& r) { return r.names.empty(); }) &&
               std::all_of(s.oneTouchRefs.begin(), s.oneTouchRefs.end(),
                           [](const OneKeyRef& r) { return r.name.isEmpty(); }) &&
               std::all_of(s.channelRefs.begin(), s.channelRefs.end(), [](const ChannelRef& r) {
                   return r.contactName.isEmpty() && r.personName.isEmpty() && r.scanListName.isEmpty() &&
                          r.groupListName.isEmpty() && r.roamZoneName.isEmpty();
               });
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Emptying zone 2 and scan list 4 before each run means the import has to rebuild them
        // from the names in the files.
        work.Zones[2].CH_Count = 0;   // the import brings the members back
        work.Scans[4] = ScanList{};
        FakeMessages messages;
        Progress progress;
        const ImportOutcome out = RunImportFiles(paths, work, work, messages, progress, {});
        ASSERT_TRUE(out.completed);
        EXPECT_TRUE(out.failed.isEmpty());
        // The staging keeps one reference slot per record, but a completed run leaves every name
        // empty.
        EXPECT_TRUE(holdsNoName(ImportStaging()));
        EXPECT_EQ(ImportStaging().zoneRefs.size(), work.Zones.size());
        EXPECT_EQ(ImportStaging().channelRefs.size(), work.ChannelDadas.size());
        EXPECT_EQ(work.Zones[2].CH_Count, 3);
        // The first run's zone and scan list become the expectation for the second run.
        if (run == 0) {
            zone = work.Zones[2];
            scan = work.Scans[4];
        }
        // The second run binds as the first.
        EXPECT_TRUE(work.Zones[2] == zone);
        EXPECT_TRUE(work.Scans[4] == scan);
    }
}

TEST(CsvImport, ALineOfMoreThan300FieldsFailsItsFileAndIsQuotedByItsStartOnly) {
    Codeplug& work = TestWork();
    Fill(work);
    const std::array<Person, 250> persons = work.Persons;
    QByteArray file = "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"5\"";
    for (int i = 0; i < 400; ++i) file += ",\"" + QByteArray(100, 'n') + "\"";
    WriteBytes(TestPath("wide.csv"), file + "\r\n");
    FakeMessages messages;
    const RunResult r = Import(work, {{kRadioIds, TestPath("wide.csv")}}, messages);
    EXPECT_EQ(r.failed, QStringList({TestPath("wide.csv")}));
    ASSERT_EQ(messages.texts().size(), 2);
    // The first message quotes the line after "Data Error," but stops within 200 characters. The
    // second message names the file and the line.
    EXPECT_TRUE(messages.texts()[0].startsWith("Data Error,\"1\",\"5\",\"nnn"))
        << messages.texts()[0].left(40).toStdString();
    EXPECT_LE(messages.texts()[0].size(), 200);
    EXPECT_EQ(messages.texts()[1],
              "ImportFromFileErrorr---1--" + TestPath("wide.csv") + ", line 2: more than 300 fields");
    EXPECT_TRUE(work.Persons == persons);
}

TEST(CsvImport, AHeaderOnlyFileEmptiesItsList) {
    Codeplug& work = TestWork();
    Fill(work);
    // A file with a header and no data line replaces the radio ID list with an empty one.
    WriteBytes(TestPath("ids.csv"), "\"No.\",\"Radio ID\",\"Name\"\r\n");
    ASSERT_TRUE(Import(work, {{kRadioIds, TestPath("ids.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Persons[0].Valid, 0);
    EXPECT_EQ(work.Persons[3].Valid, 0);
}

TEST(CsvImport, HeaderlessSevenFieldContactListReadsFromItsFirstLine) {
    Codeplug& work = TestWork();
    work.Reset();
    // Seven unquoted fields and no header, so the first line is data. It is read in the order the
    // downloaded list's header names: radio ID, callsign, name, city, state, country, remarks.
    WriteBytes(TestPath("dl.csv"), "3100001,K1ABC,Bob,Boston,MA,United States,\n3100002,W2X,Eve,,,,note\n");
    ASSERT_TRUE(Import(work, {{CsvContactDatabaseKind, TestPath("dl.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.RX_Contacts[0].Code, 3100001);
    EXPECT_EQ(work.RX_Contacts[0].City.Text(), "Boston");
    EXPECT_EQ(work.RX_Contacts[1].Remarks.Text(), "note");
}

TEST(CsvImport, DownloadedContactListsSplitRecordsAtLineBreakTags) {
    Codeplug& work = TestWork();
    work.Reset();
    // Header, two records, and a record the end of the file cuts off (no tag after it).
    WriteBytes(TestPath("list.cgi"),
               "Radio ID,Callsign,Name,City,State,Country,Remarks<br/>3100001,K1ABC,Bob,"
               "Boston,MA,\"United States\",<br/>3100002,W2X,Eve,,,,note<br/>3100003,X,cut");
    // Records end at each "<br/>". The last one, "3100003,X,cut", has no tag after it and is not
    // read, so place 2 stays unused.
    ASSERT_TRUE(Import(work, {{CsvContactDatabaseKind, TestPath("list.cgi")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.RX_Contacts[0].Code, 3100001);
    EXPECT_EQ(work.RX_Contacts[0].Country.Text(), "United States");
    EXPECT_EQ(work.RX_Contacts[1].Name.Text(), "Eve");
    EXPECT_EQ(work.RX_Contacts[1].Remarks.Text(), "note");
    EXPECT_EQ(work.RX_Contacts[2].Valid, 0);

    // One record of 301 fields after the header fails the file, and the contacts read before stay.
    QByteArray endless = "Radio ID,Name<br/>";
    for (int i = 0; i < 301; ++i) endless += "x,";
    endless += "<br/>";
    WriteBytes(TestPath("endless.cgi"), endless);
    FakeMessages messages;
    EXPECT_EQ(Import(work, {{CsvContactDatabaseKind, TestPath("endless.cgi")}}, messages).failed.size(), 1);
    EXPECT_EQ(work.RX_Contacts[0].Code, 3100001);

    // A list saved as UTF-8 with its mark reads as UTF-8, its first column found.
    for (const QByteArray& mark : {QByteArrayLiteral("\xEF\xBB\xBF"), QByteArray()}) {
        work.Reset();
        // Without the mark, the two UTF-8 bytes of ë are read as two code-page characters.
        WriteBytes(TestPath("list.cgi"), mark + QStringLiteral("Radio ID,Name<br/>3100004,Zo\u00eb<br/>").toUtf8());
        ASSERT_TRUE(Import(work, {{CsvContactDatabaseKind, TestPath("list.cgi")}}, NoMessagesExpected()).ok);
        EXPECT_EQ(work.RX_Contacts[0].Code, 3100004);
        EXPECT_EQ(work.RX_Contacts[0].Name.Text(),
                  mark.isEmpty() ? QStringLiteral("Zo\u00c3\u00ab") : QStringLiteral("Zo\u00eb"));
    }
}

TEST(CsvImport, ValueRulesOfTheBuiltColumns) {
    Codeplug& work = TestWork();
    work.Reset();
    WriteBytes(TestPath("c.csv"),
               "\"No.\",\"Radio ID\",\"Name\",\"Ring Style\"\r\n"
               "\"1\",\"12.5\",\"exactly16chars..\",\"Online Tips\"\r\n"
               "\"2\",\"13.5\",\"seventeen chars..\",\"Ring\"\r\n"
               "\"3\",\"abc\",\"letters\",\"what\"\r\n");
    // Radio IDs round half to even: 12.5 gives 12 and 13.5 gives 14. A 17-character name keeps its
    // first 16, and a radio ID of letters leaves its record unused with code 0.
    ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("c.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Contacts[0].Code, 12);
    EXPECT_EQ(work.Contacts[0].Ring, 2);
    EXPECT_EQ(work.Contacts[0].MyFriend, 0);
    EXPECT_EQ(work.Contacts[0].Name.Text(), "exactly16chars..");
    EXPECT_EQ(work.Contacts[1].Code, 14);
    EXPECT_EQ(work.Contacts[1].Name.Text(), "seventeen chars.");
    EXPECT_EQ(work.Contacts[2].Valid, 0);
    EXPECT_EQ(work.Contacts[2].Code, 0);

    // A hide flag past a byte is listed and left out; the zone is read.
    WriteBytes(TestPath("z.csv"),
               "\"No.\",\"Zone Name\",\"Member Channels\",\"Zone Hide\"\r\n\"1\",\"Z\",\"Home\",\"256\"\r\n");
    FakeMessages messages;
    // A hide flag of 256 does not fit its byte. It gives one entry for this file, and the zone is
    // still read.
    const RunResult r = Import(work, {{kZones, TestPath("z.csv")}}, messages);
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(FileEntries(r.problems, TestPath("z.csv")).size(), 1);
    EXPECT_EQ(work.Zones[0].ZoneName.Text(), "Z");
    EXPECT_EQ(work.Zones[0].hide, 0);
}

TEST(CsvImport, ValueRulesOfTheCallBookMessagesAndFmChannels) {
    Codeplug& work = TestWork();
    work.Reset();
    // The FM off text in the program's language.
    const QString off = GetLangText(21350);
    const QString b = GetLangText(10400) + "\",\"" + GetLangText(10401) + "\",\"" + GetLangText(10402);
    WriteBytes(TestPath("cb.csv"), ("\"" + b +
                                    "\"\r\n\"1\",\"123\",\"a name longer than fifteen\"\r\n"
                                    "\"2\",\"\",\"no number\"\r\n")
                                       .toLatin1());
    const QString m = GetLangText(11200) + "\",\"" + GetLangText(11204);
    WriteBytes(TestPath("m.csv"),
               ("\"" + m + "\"\r\n\"1\",\"  " + QString(210, u'y') + "\"\r\n\"3\",\"\"\r\n").toLatin1());
    const QString f = GetLangText(11300) + "\",\"" + GetLangText(11301) + "\",\"" + GetLangText(11302);
    WriteBytes(TestPath("f.csv"), ("\"" + f + "\"\r\n\"1\",\"88.1\",\"" + off +
                                   "\"\r\n\"2\",\"90\",\"\"\r\n"
                                   "\"3\",\"91\",\"Aus\"\r\n\"4\",\"none\",\"\"\r\n")
                                      .toLatin1());
    ASSERT_TRUE(Import(work,
                       {{kCallBook, TestPath("cb.csv")}, {kMessages, TestPath("m.csv")}, {kFm, TestPath("f.csv")}},
                       NoMessagesExpected())
                    .ok);
    // Worked: the call book's Num is the number's digit count, 3 for "123". The name keeps 15
    // characters, and an empty number leaves record 2 unused with Num 0. The message loses its
    // leading blanks and keeps 200 of its 210 characters, and an empty message leaves record 3
    // unused.
    EXPECT_EQ(work.CBs[0].Valid, 1);
    EXPECT_EQ(work.CBs[0].Num, 3);
    EXPECT_EQ(work.CBs[0].CallID.Text(), "123");
    EXPECT_EQ(work.CBs[0].CBName.Text(), "a name longer t");
    EXPECT_EQ(work.CBs[1].Valid, 0);
    EXPECT_EQ(work.CBs[1].Num, 0);
    EXPECT_EQ(work.PreSMSs[0].Context.Text(), QString(200, u'y'));
    EXPECT_EQ(work.PreSMSs[0].Valid, 1);
    EXPECT_EQ(work.PreSMSs[2].Valid, 0);
    EXPECT_EQ(work.PreSMSs[2].NoteAdd, 2);
    // Scanning is off only for the exact off text; an empty text or another language's word reads
    // as on. A frequency that is no number leaves record 4 unused.
    EXPECT_EQ(work.FMDadas[0].RxFre, 88.1);
    EXPECT_EQ(work.FMDadas[0].Scan, 0);
    EXPECT_EQ(work.FMDadas[1].Scan, 1);   // empty scan text
    EXPECT_EQ(work.FMDadas[2].Scan, 1);   // another language's text
    EXPECT_EQ(work.FMDadas[3].Valid, 0);

    // The export writes three decimals and the off text, so the line holds "88.100".
    work.FMDadas[0].RxFre = 88.1;
    EXPECT_TRUE(Exported(work, kFm, {}, "fm.csv").contains("\"1\",\"88.100\",\"" + off + "\""));
}

TEST(CsvImport, OffsetsReadByTheirUnitAndTheSettingsFindTheirOffsetAgain) {
    Codeplug& work = TestWork();
    Fill(work);
    // The settings name an offset by its place plus 1. Before the import, 3 is the third place (5
    // MHz) and 1 the first (0.6 MHz).
    work.SettingsData.Option.UhfAutoRep = 3;   // 5 MHz
    work.SettingsData.Option.VhfAutoRep = 1;   // 0.6 MHz, not in the file
    const QString head = "\"" + GetLangText(11800) + "\",\"" + GetLangText(11801) + "\"\r\n";
    WriteBytes(TestPath("o.csv"), (head + "\"1\",\"5.00000 MHz\"\r\n\"2\",\" 600  KHz \"\r\n"
                                          "\"3\",\"abc MHz\"\r\n\"4\",\"1.25MHz and more\"\r\n")
                                      .toLatin1());
    ASSERT_TRUE(Import(work, {{kOffsets, TestPath("o.csv")}}, NoMessagesExpected()).ok);
    // Units are read as written: "5.00000 MHz" is 5, " 600  KHz " is 0.6 with blanks around and
    // inside, and "1.25MHz and more" is 1.25.
    EXPECT_EQ(work.AutoRepFreqs[0], 5);
    EXPECT_EQ(work.AutoRepFreqs[1], 0.6);
    EXPECT_EQ(work.AutoRepFreqs[2], 0);   // not numeric: the reset value stays
    EXPECT_EQ(work.AutoRepFreqs[3], 1.25);
    EXPECT_EQ(work.AutoRepFreqs[249], 0);
    // Each setting follows its offset's value to its new place. 5 MHz moved to the first place and
    // 0.6 MHz to the second, so 3 becomes 1 and 1 becomes 2.
    EXPECT_EQ(work.SettingsData.Option.UhfAutoRep, 1);
    EXPECT_EQ(work.SettingsData.Option.VhfAutoRep, 2);

    // Without a unit (in its exact spelling) the text is no offset: the file fails, the list stays.
    for (const char* text : {"600 khz", "", "600"}) {
        SCOPED_TRACE(text);
        Fill(work);
        WriteBytes(TestPath("bad.csv"), (head + "\"1\",\"" + QString::fromLatin1(text) + "\"\r\n").toLatin1());
        FakeMessages messages;
        // A lower-case unit, an empty text and a number without a unit each fail the file, and the
        // offsets keep Fill's 0.6 MHz.
        EXPECT_EQ(Import(work, {{kOffsets, TestPath("bad.csv")}}, messages).failed.size(), 1);
        EXPECT_EQ(work.AutoRepFreqs[0], 0.6);
    }
}

TEST(CsvImport, RoamingChannelsKeepTheBlanksOfTheirNamesAndReadOffAsColourCode16) {
    Codeplug& work = TestWork();
    work.Reset();
    QString head;
    // The roaming channel header from six consecutive language keys, quoted and joined by commas.
    for (int key = 11900; key <= 11905; ++key) head += (key > 11900 ? ",\"" : "\"") + GetLangText(key) + "\"";
    const QString off = GetLangText(11912);
    // Colour code and slot both hold the off text, which reads as colour code 16 and slot 2. The
    // name keeps its leading blanks and loses the trailing one.
    WriteBytes(TestPath("w.csv"), (head + "\r\n\"1\",\"438.5\",\"430.5\",\"" + off + "\",\"" + off +
                                   "\",\"  Hill \"\r\n"
                                   "\"2\",\"none\",\"x\",\"y\",\"z\",\"N\"\r\n")
                                      .toLatin1());
    ASSERT_TRUE(Import(work, {{kRoamingChannels, TestPath("w.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Wander_CHs[0].CC, 16);
    EXPECT_EQ(work.Wander_CHs[0].Slot, 2);
    EXPECT_EQ(work.Wander_CHs[0].WCName.Text(), "  Hill");
    // A receive frequency that is no number leaves record 2 unused, with its other fields as the
    // reset left them.
    EXPECT_EQ(work.Wander_CHs[1].Valid, 0);
    EXPECT_EQ(work.Wander_CHs[1].TX_Freq, 0);

    // A colour code past a byte is listed and left out; the channel is read.
    work.Wander_CHs[5] = {1, 1, 1, 1, 1, {}};
    // Place 5 was put in use above and is not in this file. The import replaces the whole list, so
    // it ends unused, while colour code 300 is listed and left out and the rest of its line is
    // read.
    WriteBytes(TestPath("w.csv"), (head + "\r\n\"1\",\"438.5\",\"430.5\",\"300\",\"\",\"N\"\r\n").toLatin1());
    FakeMessages messages;
    const RunResult r = Import(work, {{kRoamingChannels, TestPath("w.csv")}}, messages);
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(r.problems.size(), 1);
    EXPECT_EQ(work.Wander_CHs[0].WCName.Text(), "N");
    EXPECT_EQ(work.Wander_CHs[0].TX_Freq, 430.5);
    EXPECT_EQ(work.Wander_CHs[5].Valid, 0);   // the file's list replaced the old one
}

// A file saved as UTF-8 with its byte-order mark is read as UTF-8, its first header found; without
// the mark the same bytes are read in the code page of the program's files.
TEST(CsvImport, AFileWithTheUtf8MarkIsReadAsUtf8) {
    Codeplug& work = TestWork();
    QString head;
    for (int key = 11900; key <= 11905; ++key) head += (key > 11900 ? ",\"" : "\"") + GetLangText(key) + "\"";
    // The same UTF-8 body with and without the mark. With the mark, é is one character; without
    // it, its two bytes are read as two characters of the code page.
    const QByteArray body =
        (head + QStringLiteral("\r\n\"1\",\"438.5\",\"430.5\",\"\",\"\",\"Caf\u00e9\"\r\n")).toUtf8();
    struct Case {
        QByteArray bytes;
        QString name;
    } cases[] = {{QByteArrayLiteral("\xEF\xBB\xBF") + body, QStringLiteral("Caf\u00e9")},
                 {body, QStringLiteral("Caf\u00c3\u00a9")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        work.Reset();
        WriteBytes(TestPath("w.csv"), c.bytes);
        ASSERT_TRUE(Import(work, {{kRoamingChannels, TestPath("w.csv")}}, NoMessagesExpected()).ok);
        EXPECT_EQ(work.Wander_CHs[0].WCName.Text(), c.name);
        EXPECT_EQ(work.Wander_CHs[0].RX_Freq, 438.5);
    }
}

TEST(CsvImport, RoamingZoneMembersAndTheReferencesAcrossRoamingListsFollowByName) {
    Codeplug& work = TestWork();
    Fill(work);
    // The roaming zone header ends in a comma, as the export writes it.
    const QString head =
        "\"" + GetLangText(10600) + "\",\"" + GetLangText(10601) + "\",\"" + GetLangText(10602) + "\",";
    EXPECT_TRUE(Exported(work, kRoamingZones, {}, "rz.csv").startsWith(head + "\r\n"));

    QString many;
    for (int i = 0; i < 65; ++i) many += "|Valley";
    struct Case {
        QString members;
        int16_t valid, count;   // -1: the file fails
    };
    // Worked for "Valley| |Ridge": the blank member is skipped, Valley binds to roaming channel 9
    // and Ridge to 12, giving a count of 2. A repeated name and an unknown name are dropped, and a
    // list whose names all fail leaves the zone unused.
    const Case cases[] = {
        {"Valley| |Ridge", 1, 2},
        {"Valley|Nowhere", 1, 1},
        {"Valley|Valley|Ridge", 1, 2},
        // A zone whose members all fail to bind goes out of use.
        {"|", 0, 0},
        {"Nowhere", 0, 0},
        {"", 0, 0},
        {many, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.left(20).toStdString());
        Fill(work);
        WriteBytes(TestPath("rz.csv"), (head + "\r\n\"1\",\"Z\",\"" + c.members + "\"\r\n").toLatin1());
        FakeMessages messages;
        const RunResult r = Import(work, {{kRoamingZones, TestPath("rz.csv")}}, messages);
        // The 65 repeated names refuse the file, and Fill's zone 3 stays in use.
        if (c.valid < 0) {
            EXPECT_EQ(r.failed.size(), 1);
            EXPECT_EQ(work.RomaZones[3].Valid, 1);
            continue;
        }
        ASSERT_TRUE(r.failed.isEmpty());
        EXPECT_EQ(work.RomaZones[0].Valid, c.valid);
        EXPECT_EQ(work.RomaZones[0].RomaCH_Count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(work.RomaZones[0].RomaCH_Index[0], 9);
        }
        if (c.count > 1) {
            EXPECT_EQ(work.RomaZones[0].RomaCH_Index[1], 12);
        }
    }

    // New roaming channels in another order: the zones that were not imported follow them by name.
    Fill(work);
    QString ch;
    for (int key = 11900; key <= 11905; ++key) ch += (key > 11900 ? ",\"" : "\"") + GetLangText(key) + "\"";
    WriteBytes(TestPath("w.csv"), (ch + "\r\n\"1\",\"1\",\"1\",\"1\",\"\",\"Valley\"\r\n"
                                        "\"2\",\"1\",\"1\",\"1\",\"\",\"Ridge\"\r\n")
                                      .toLatin1());
    // The new roaming channels put Valley at place 0 and Ridge at place 1. Zone 3 named 12 (Ridge)
    // then 9 (Valley), so by name its members become 1 then 0.
    ASSERT_TRUE(Import(work, {{kRoamingChannels, TestPath("w.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.RomaZones[3].RomaCH_Count, 2);
    EXPECT_EQ(work.RomaZones[3].RomaCH_Index[0], 1);
    EXPECT_EQ(work.RomaZones[3].RomaCH_Index[1], 0);

    // New roaming channels that none of a zone's members names: the zone goes out of use, and the
    // channel that roamed in it no longer names it.
    Fill(work);
    // A channel's roaming zone is the zone's place plus 1, so 4 names place 3.
    work.ChannelDadas[1].CurRoamZone = 4;   // "Trip"
    WriteBytes(TestPath("w.csv"), (ch + "\r\n\"1\",\"1\",\"1\",\"1\",\"\",\"Hill\"\r\n").toLatin1());
    // Only "Hill" is in the new list, so neither of Trip's members remains: the zone goes out of
    // use and the channel's roaming zone becomes 0.
    ASSERT_TRUE(Import(work, {{kRoamingChannels, TestPath("w.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.RomaZones[3].Valid, 0);
    EXPECT_EQ(work.RomaZones[3].RomaCH_Count, 0);
    EXPECT_EQ(work.ChannelDadas[1].CurRoamZone, 0);

    // New roaming zones: the channels' roaming zone follows by name.
    Fill(work);
    work.ChannelDadas[1].CurRoamZone = 4;   // "Trip"
    WriteBytes(TestPath("rz.csv"),
               (head + "\r\n\"1\",\"Other\",\"Valley\"\r\n\"2\",\"Trip\",\"Ridge\"\r\n").toLatin1());
    // Trip is now the second zone, so the channel's roaming zone becomes 2.
    ASSERT_TRUE(Import(work, {{kRoamingZones, TestPath("rz.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.ChannelDadas[1].CurRoamZone, 2);
}

TEST(CsvImport, GroupListMembersBindToGroupCallsByNameAndByRadioIdWithDuplicateNames) {
    const QString head = "\"" + GetLangText(11500) + "\",\"" + GetLangText(11501) + "\",\"" + GetLangText(11503) + "\"";
    // With duplicate names allowed, the group list file has a further column of member radio IDs.
    const QString ids = ",\"" + GetLangText(11503) + " " + GetLangText(20510) + "\"";
    QString many;
    for (int i = 0; i < 65; ++i) many += "|TG 91";
    struct Case {
        bool sameName;
        QString members, idList;
        int16_t valid, count;   // -1: the file fails
    };
    // Worked for the first case: TG 92 binds to contact 6 and TG 91 to contact 4, while Nobody and
    // the second TG 92 are dropped, leaving 2 members with 6 first. With IDs "92|90", TG 91 asks
    // for ID 90, no group call of that name has it, and 1 member is left.
    const Case cases[] = {
        {false, "TG 92|Nobody|TG 91|TG 92", "", 1, 2},   // unknown and repeated members dropped
        {false, "Alice", "", 0, 0},                      // a private call is no member
        {false, "", "", 0, 0},
        {false, many, "", -1, -1},
        {true, "TG 92|TG 91", "92|90", 1, 1},
        {true, "TG 92", "x", -1, -1},
        {true, "TG 92", "", 0, 0},   // no IDs: nothing resolves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.left(30).toStdString());
        Codeplug& work = TestWork();
        Fill(work);
        // The ID column exists only in the sameName files.
        const QString line = "\"1\",\"G\",\"" + c.members + "\"" + (c.sameName ? ",\"" + c.idList + "\"" : QString());
        WriteBytes(TestPath("g.csv"), (head + (c.sameName ? ids : QString()) + "\r\n" + line + "\r\n").toLatin1());
        FakeMessages messages;
        const RunResult r = Import(work, {{kGroupLists, TestPath("g.csv")}}, messages, {.sameName = c.sameName});
        if (c.valid < 0) {
            EXPECT_EQ(r.failed.size(), 1);
            // A refused file leaves Fill's group list 1 with its two members.
            EXPECT_EQ(work.GCall_List[1].G_Count, 2);
            continue;
        }
        ASSERT_TRUE(r.failed.isEmpty());
        EXPECT_EQ(work.GCall_List[0].Valid, c.valid);
        EXPECT_EQ(work.GCall_List[0].G_Count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(work.GCall_List[0].G_Call[0], 6);
        }
        // Group list 1 is not in the file, and the file replaces the whole list.
        EXPECT_EQ(work.GCall_List[1].Valid, 0);   // not in the file
    }
}

TEST(CsvImport, GroupListFilesWithAColumnPerMemberKeepMembersInTheirPlaces) {
    Codeplug& work = TestWork();
    Fill(work);
    const QString member = GetLangText(11516);
    // Member columns carry their number in the header, with or without a blank, in any order. The
    // member 1, 2 and 3 columns give TG 91, nothing and TG 92; the column with a text before its
    // label adds no third member.
    const QString head = "\"" + GetLangText(11500) + "\",\"" + GetLangText(11501) + "\",\"" + member + "3\",\"" +
                         member + " 1\",\"" + GetLangText(11515) + " " + member + "15\",\"" + member + "2\"";
    WriteBytes(TestPath("g.csv"), (head + "\r\n\"1\",\"L\",\"TG 92\",\"TG 91\",\"TG 92\",\"\"\r\n"
                                          "\"2\",\"Empty\",\"\",\"\",\"\",\"\"\r\n")
                                      .toLatin1());
    ASSERT_TRUE(Import(work, {{kGroupLists, TestPath("g.csv")}}, NoMessagesExpected()).ok);
    const GCall& g = work.GCall_List[0];
    EXPECT_EQ(g.Valid, 1);
    EXPECT_EQ(g.G_Count, 2);
    EXPECT_EQ(g.G_Call[0], 4);   // member 1: TG 91; member 2 empty; member 3: TG 92
    EXPECT_EQ(g.G_Call[1], 6);
    // Row 2 names no member, so record 2 is not kept.
    EXPECT_EQ(work.GCall_List[1].Valid, 0);
}

TEST(CsvImport, AFileWithoutTheColumnThatMakesRecordsUsedOrOfAnotherListIsRefusedAndChangesNothing) {
    Codeplug& work = TestWork();
    struct Case {
        const char* name;
        int kind;
        QByteArray bytes;
        const char* where;   // empty: the file imports
    } cases[] = {
        // A file of another language: only the fixed headers are known.
        {"ch.csv", kChannels, "\"Nr.\",\"Kanalname\",\"TxCC\"\r\n\"1\",\"Heim\",\"1\"\r\n",
         ", line 1: no \"Channel Name\" column"},
        {"ids.csv", kRadioIds, "\"No.\",\"Name\"\r\n\"1\",\"Bob\"\r\n", ", line 1: no \"Radio ID\" column"},
        {"zones.csv", kZones, "\"No.\",\"Member Channels\"\r\n\"1\",\"Home\"\r\n", ", line 1: no \"Zone Name\" column"},
        {"groups.csv", kGroupLists, "\"No.\",\"Group List Name\"\r\n\"1\",\"G\"\r\n",
         ", line 1: no \"Contacts\" column"},
        // The contact export given to the radio IDs shares their three columns.
        {"contacts.csv", kRadioIds,
         "\"No.\",\"Radio ID\",\"Name\",\"Call Type\",\"Ring Style\"\r\n\"1\",\"91\",\"TG\",\"Group "
         "Call\",\"None\"\r\n",
         ", line 1: the columns are those of \"Digital Contacts\""},
        // A column no list knows is left out; the rest imports.
        {"extra.csv", kRadioIds, "\"No.\",\"Radio ID\",\"Name\",\"Remark\"\r\n\"1\",\"7\",\"Bob\",\"x\"\r\n", ""},
    };
    // Each case copies four tables before the import, and a refused file has to leave all of them
    // equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(work);
        const auto channels = work.ChannelDadas;
        const auto persons = work.Persons;
        const auto zones = work.Zones;
        const auto groups = work.GCall_List;
        const QString path = TestPath(c.name);
        WriteBytes(path, c.bytes);
        FakeMessages messages;
        const RunResult r = Import(work, {{c.kind, path}}, messages);
        ASSERT_TRUE(r.ok);
        // An empty where text marks the case that imports.
        if (*c.where == 0) {
            EXPECT_TRUE(r.failed.isEmpty());
            EXPECT_EQ(work.Persons[0].Code, 7);
            continue;
        }
        EXPECT_EQ(r.failed, QStringList({path}));
        EXPECT_EQ(messages.texts(),
                  QStringList({"ImportFromFileError---" + QString::number(c.kind) + "--" + path + c.where}));
        EXPECT_TRUE(work.ChannelDadas == channels);
        EXPECT_TRUE(work.Persons == persons);
        EXPECT_TRUE(work.Zones == zones);
        EXPECT_TRUE(work.GCall_List == groups);
    }
}

TEST(CsvKeys, ExportWritesTheHeaderAloneAndImportTakesTheNamedEntries) {
    Codeplug& work = TestWork();
    Fill(work);
    // A 64-character key at place 5. The export writes only the header, and importing that
    // header-only file leaves the key as it was.
    const QString aes(64, u'a');
    work.AesKeys[5].key_id = 6;
    work.AesKeys[5].EMG_Key = aes;
    EXPECT_EQ(Exported(work, kAesKeys, {}, "aes.csv"), "\"id\",\"num\",\"aeskey\"\r\n");
    EXPECT_EQ(Exported(work, kArc4Keys, {}, "arc4.csv"), "\"id\",\"aeskey\"\r\n");

    // A header-only file changes nothing.
    ASSERT_TRUE(
        Import(work, {{kAesKeys, TestPath("aes.csv")}, {kArc4Keys, TestPath("arc4.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.AesKeys[5].EMG_Key.Text(), aes);

    // 22 hexadecimal characters in both letter cases plus 42 sevens make 64 characters.
    const QString key64 = "0123456789ABCDEFabcdef" + QString(42, u'7');
    WriteBytes(TestPath("k.csv"), ("\"id\",\"num\",\"aeskey\"\r\n\"1\",\"2\",\"" + key64 +
                                   "\"\r\n"
                                   "\"x\",\"255\",\"0\"\r\n")
                                      .toLatin1());
    // An ARC4 key of 10 hexadecimal characters, with the highest id.
    WriteBytes(TestPath("r.csv"), "\"id\",\"aeskey\"\r\n\"255\",\"0123456789\"\r\n");
    ASSERT_TRUE(Import(work, {{kAesKeys, TestPath("k.csv")}, {kArc4Keys, TestPath("r.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.AesKeys[0].key_id, 1);
    EXPECT_EQ(work.AesKeys[0].aes_key_num, 2);
    EXPECT_EQ(work.AesKeys[0].EMG_Key.Text(), key64);
    EXPECT_EQ(work.AesKeys[1].key_id, 0);   // not a number
    EXPECT_EQ(work.AesKeys[1].aes_key_num, 255);
    EXPECT_EQ(work.AesKeys[5].EMG_Key.Text(), aes);   // not named by the file
    EXPECT_EQ(work.Arc4Keys[0].key_id, 255);
    EXPECT_EQ(work.Arc4Keys[0].emg_key.Text(), "0123456789");
}

TEST(CsvKeys, KeysThatAreNotHexadecimalOfTheirLengthFailTheFileAndStayOutOfTheLog) {
    struct Case {
        int kind;
        const char* line;
        const char* key;   // never in a log line
    };
    // ARC4 keys take exactly 10 hexadecimal characters, so 9, 11 and a G each fail. An AES key of
    // 10 characters fails too, while the 64-character key of the test before imports.
    const Case cases[] = {
        {kArc4Keys, "\"1\",\"012345678\"", "012345678"},       // one digit short
        {kArc4Keys, "\"1\",\"0123456789A\"", "0123456789A"},   // one too many
        {kArc4Keys, "\"1\",\"012345678G\"", "012345678G"},     // not hexadecimal
        {kAesKeys, "\"1\",\"1\",\"0123456789\"", "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        Codeplug& work = TestWork();
        Fill(work);
        // Known values in both key tables show that a failing file of either kind changes neither
        // table.
        work.Arc4Keys[0].emg_key = "FFFFFFFFFF";
        work.AesKeys[0].aes_key_num = 9;
        const QString head = c.kind == kAesKeys ? "\"id\",\"num\",\"aeskey\"" : "\"id\",\"aeskey\"";
        WriteBytes(TestPath("bad.csv"), (head + "\r\n" + c.line + "\r\n").toLatin1());
        FakeMessages messages;
        EXPECT_EQ(Import(work, {{c.kind, TestPath("bad.csv")}}, messages).failed.size(), 1);
        EXPECT_EQ(work.Arc4Keys[0].emg_key.Text(), "FFFFFFFFFF");
        EXPECT_EQ(work.AesKeys[0].aes_key_num, 9);
        EXPECT_TRUE(log.all().contains(QStringLiteral("tz.csv: "))) << log.all().toStdString();
        if (c.key) {
            // The rejected key text itself does not reach the log.
            EXPECT_FALSE(log.all().contains(QLatin1String(c.key))) << log.all().toStdString();
        }
    }
}

TEST(CsvImport, ZoneMembersBindByNameAndWithDuplicateNamesByFrequency) {
    Codeplug& work = TestWork();
    Fill(work);
    // Worked: "Home" binds to the first Home (0), "nowhere" and the empty name are dropped, and
    // "Simplex, 2m" binds to 5. Channel A names a member and is kept, while zone 2 finds no member
    // and goes out of use.
    const QByteArray plain =
        "\"No.\",\"Zone Name\",\"Member Channels\",\"Channel A\"\r\n"
        "\"1\",\"Z\",\"Home|nowhere||Simplex, 2m\",\"Simplex, 2m\"\r\n"
        "\"2\",\"Gone\",\"nowhere\",\"\"\r\n";
    WriteBytes(TestPath("z.csv"), plain);
    ASSERT_TRUE(Import(work, {{kZones, TestPath("z.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.Zones[0].CH_Count, 2);
    EXPECT_EQ(work.Zones[0].CH_Index[0], 0);   // the first channel named Home
    EXPECT_EQ(work.Zones[0].CH_Index[1], 5);
    EXPECT_EQ(work.Zones[0].CurWorkCH, 5);
    EXPECT_EQ(work.Zones[1].Valid, 0);   // no member found: no longer used

    // With duplicate names allowed, the frequency columns pick between the two Homes: 146 MHz is
    // channel 2 and 145.5 MHz is channel 0.
    const QByteArray dup =
        "\"No.\",\"Zone Name\",\"Member Channels\",\"Member Channels RX Frequency\","
        "\"Member Channels TX Frequency\"\r\n"
        "\"1\",\"Z\",\"Home|Home\",\"146.00000|145.50000\",\"146.00000|145.50000\"\r\n";
    WriteBytes(TestPath("z.csv"), dup);
    const CsvOptions same{.sameName = true};
    ASSERT_TRUE(Import(work, {{kZones, TestPath("z.csv")}}, NoMessagesExpected(), same).ok);
    EXPECT_EQ(work.Zones[0].CH_Count, 2);
    EXPECT_EQ(work.Zones[0].CH_Index[0], 2);
    EXPECT_EQ(work.Zones[0].CH_Index[1], 0);
}

TEST(CsvImport, ScanListsReadTheirChoicesTimesAndPriorityChannels) {
    Codeplug& work = TestWork();
    Fill(work);
    auto q = [](const QString& t) { return u'"' + t + u'"'; };
    // Twelve scan list headers from language keys.
    QStringList head;
    for (int32_t key : {10300, 20301, 20303, 2402, 2403, 2404, 2405, 2406, 2407, 2408, 2409, 2410})
        head << q(GetLangText(key));
    const QString priority = GetLangText(2403);
    // Row A's members "Home||nowhere" keep only Home, and empty time fields keep the new list's
    // defaults. Row B's choice texts in lower case match nothing and read as 0; its priority
    // channel 1, "Simplex, 2m", becomes 5 + 2, and the unknown priority channel 2 falls back to
    // the first used channel, 0 + 2. Row C names no existing channel.
    const QString file =
        head.join(u',') + "\r\n" +
        QStringList{q("1"),
                    q("A"),
                    q("Home||nowhere"),
                    q(GetLangText(2431)),
                    q(priority + "1 + " + priority + "2"),
                    q(GetLangText(2430)),
                    q(GetLangText(10320)),
                    q(priority + "2 + " + GetLangText(2433)),
                    q("0.5"),
                    q("25.5"),
                    q("0.25"),
                    q("")}
            .join(u',') +
        "\r\n" +
        QStringList{q("2"),
                    q("B"),
                    q("Simplex, 2m"),
                    q(GetLangText(2431).toLower()),
                    q(priority.toLower() + "1"),
                    q("Simplex, 2m"),
                    q("nowhere"),
                    q(GetLangText(2433)),
                    q(""),
                    q(""),
                    q(""),
                    q("")}
            .join(u',') +
        "\r\n" +
        QStringList{q("3"), q("C"), q("nowhere"), q(""), q(""), q(""), q(""), q(""), q(""), q(""), q(""), q("")}.join(
            u',') +
        "\r\n";
    WriteBytes(TestPath("s.csv"), file.toLatin1());
    ASSERT_TRUE(Import(work, {{kScanLists, TestPath("s.csv")}}, NoMessagesExpected()).ok);
    const ScanList& a = work.Scans[0];
    EXPECT_EQ(a.ChannelList2.CH_Count, 1);
    EXPECT_EQ(a.ChannelList2.CH_Index[0], 0);
    EXPECT_EQ(a.ScanSetting, (ScanSetting{1, 3, 0, 1, 7, 5, 255, 2, 31}));   // an empty time keeps the new list's
    const ScanList& b = work.Scans[1];
    EXPECT_EQ(b.ScanSetting.Scn_Mode, 0);   // texts compare with their letter case
    EXPECT_EQ(b.ScanSetting.Scn_PriorityCh, 0);
    EXPECT_EQ(b.ScanSetting.Scn_PriorityCH1, 5 + 2);
    EXPECT_EQ(b.ScanSetting.Scn_PriorityCH2, 0 + 2);   // name gone: the first used channel
    EXPECT_EQ(b.ScanSetting.Scn_RevertCh, 0);
    EXPECT_EQ(work.Scans[2].Valid, 0);   // no member found: no longer used

    // With duplicate names allowed the frequencies pick among equal names, and a name that finds no
    // channel is no priority channel at all.
    const QByteArray dup =
        "\"No.\",\"Scan List Name\",\"Member Channels\",\"Member Channels RX Frequency\","
        "\"Member Channels TX Frequency\",\"Priority Channel 1\",\"Priority Channel 1 RX Frequency\","
        "\"Priority Channel 1 TX Frequency\",\"Priority Channel 2\"\r\n"
        "\"1\",\"A\",\"Home\",\"146.00000\",\"146.00000\",\"Home\",\"146.00000\",\"146.00000\",\"nowhere\"\r\n";
    WriteBytes(TestPath("s.csv"), dup);
    // The frequencies pick the 146 MHz Home (channel 2). With sameName on, a priority channel that
    // finds nothing becomes 0, not the first used channel.
    ASSERT_TRUE(Import(work, {{kScanLists, TestPath("s.csv")}}, NoMessagesExpected(), {.sameName = true}).ok);
    EXPECT_EQ(work.Scans[0].ChannelList2.CH_Index[0], 2);
    EXPECT_EQ(work.Scans[0].ScanSetting.Scn_PriorityCH1, 2 + 2);
    EXPECT_EQ(work.Scans[0].ScanSetting.Scn_PriorityCH2, 0);
}

// A time outside its byte is listed and left out, the list read; too many members fail the file.
TEST(CsvImport, ScanListTimesOutsideTheirFieldsAreListedAndMemberCountsFailTheFile) {
    // One row per case: two dwell times outside the byte, and a member list of 51 Homes.
    const QByteArray head = "\"No.\",\"Scan List Name\",\"Member Channels\",\"Dwell Time (s)\"\r\n";
    const struct {
        QByteArray line;
        bool fails;
    } cases[] = {
        {"\"1\",\"A\",\"Home\",\"25.6\"\r\n", false},
        {"\"1\",\"A\",\"Home\",\"-0.1\"\r\n", false},
        {"\"1\",\"A\",\"" + QByteArray("Home|").repeated(51) + "\",\"1\"\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        Codeplug& work = TestWork();
        Fill(work);
        const auto before = work.Scans;
        WriteBytes(TestPath("s.csv"), head + c.line);
        FakeMessages messages;
        const RunResult r = Import(work, {{kScanLists, TestPath("s.csv")}}, messages);
        // A time outside its field gives one listed problem, and the list is read with the default
        // dwell time. Too many members fail the file with no problem listed and leave the scan
        // lists unchanged.
        EXPECT_EQ(r.failed.size(), c.fails ? 1 : 0);
        EXPECT_EQ(r.problems.size(), c.fails ? 0 : 1);
        if (c.fails) {
            EXPECT_TRUE(work.Scans == before);
        } else {
            EXPECT_EQ(work.Scans[0].Name.Text(), "A");
            EXPECT_EQ(work.Scans[0].ScanSetting.Scn_DwellTime, DefaultScanSetting().Scn_DwellTime);
        }
    }
}

// The settings kinds: one record, its columns named by field.
TEST(CsvSettings, FilesHoldOneHeaderAndOneDataLineOfEveryColumn) {
    struct Case {
        int kind;
        int fields;
        bool endsWithComma;
    };
    // Field counts per settings kind are 232, 177 and 50; the tone tips file adds one empty field
    // for its trailing comma.
    for (const Case c :
         {Case{kAprsSettings, 232, false}, Case{kOptionalSettings, 177, false}, Case{kToneTips, 50, true}}) {
        SCOPED_TRACE(c.kind);
        Codeplug& work = TestWork();
        Fill(work);
        const QStringList lines =
            Exported(work, c.kind, {}, "one.csv").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        for (const QString& line : lines) {
            SplitLine split;
            SplitListLine(line, split);
            EXPECT_EQ(split.fields.size(), c.fields + (c.endsWithComma ? 1 : 0));
            EXPECT_EQ(line.endsWith(u','), c.endsWithComma);
        }
    }
    const QString aprs = Exported(TestWork(), kAprsSettings, {}, "aprs.csv");
    EXPECT_TRUE(aprs.contains(QStringLiteral("\"") + CsvText(29917) + QStringLiteral("\"7,\"LatiDegree1\"")))
        << "frequency headers end after their quote";
    // AprsTxDelay 3 comes out as 60 ms, 20 ms a step.
    EXPECT_TRUE(aprs.contains(u"\"60\",")) << "the transmit delay is written in milliseconds";
    EXPECT_TRUE(Exported(TestWork(), kOptionalSettings, {}, "opt.csv").contains(u",\"136.1\","));
    // A negative value is written with its sign and two integer digits, "-05.00", beside 07.00,
    // 25.00 and 50.00.
    TestWork().ZONE_BARS[0].LongtiMinInt = -5;   // written as it stands, though no radio holds it
    EXPECT_TRUE(
        Exported(TestWork(), kZoneBars, {}, "bars.csv")
            .contains(u"\"1\",\"2\",\"52\",\"0\",\"13\",\"1\",\"07.00\",\"25.00\",\"-05.00\",\"50.00\",\"500\"\r\n"));
}

TEST(CsvSettings, ValuesReadByTheirFieldsTypeAndTheKindsRuleForText) {
    // Listed: the radio cannot hold the value; it is listed and left out, the file read. Noted: the
    // column does not take the text; it is read by the column's rule and listed.
    enum Outcome : int { Stored = 0, Fails = 1, Listed = 2, Noted = 3 };
    struct Case {
        int kind;
        QString header;
        QString value;
        int fails;
        std::function<bool(const Codeplug&)> holds;
    };
    // Worked: tone tip frequencies and times round half to even, 1000.5 to 1000 and 1001.5 to
    // 1002, and " 13.5 " loses its blanks and gives 14. A header in the wrong letter case is no
    // column, so freq11 stays 1000 while Time11 takes 9. Texts are cut to their field (14
    // characters for Start_Char, 6 for an APRS ID), and Password_Char is padded with blanks to 8.
    const std::vector<Case> cases = {
        {kToneTips, "Freq11", "1000.5", false, [](const Codeplug& s) { return s.Opt_ToneTip.S[0].Freq == 1000; }},
        {kToneTips, "Time55", "1001.5", false, [](const Codeplug& s) { return s.Opt_ToneTip.B[4].Time == 1002; }},
        {kToneTips, "Freq11", "abc", Noted, [](const Codeplug& s) { return s.Opt_ToneTip.S[0].Freq == 0; }},
        {kToneTips, "freq11\",\"Time11", "7\",\"9", false,
         [](const Codeplug& s) { return s.Opt_ToneTip.S[0].Freq == 1000 && s.Opt_ToneTip.S[0].Time == 9; }},
        {kToneTips, "Freq11", "2147483648", Listed, nullptr},
        {kOptionalSettings, "SateAosLimit", " 13.5 ", false,
         [](const Codeplug& s) { return s.Optional_Ex.SateAosLimit == 14; }},
        {kOptionalSettings, "Beep", "letters", Noted,
         [](const Codeplug& s) { return s.SettingsData.Option.Beep == 3; }},
        {kOptionalSettings, "Start_Char", "ABCDEFGHIJKLMNOPQ", false,
         [](const Codeplug& s) { return s.SettingsData.Option.Start_Char.Text() == u"ABCDEFGHIJKLMN"; }},
        {kOptionalSettings, "Password_Char", "123", false,
         [](const Codeplug& s) { return s.SettingsData.Option.Password_Char.Raw() == u"123     "; }},
        {kOptionalSettings, "VfoScanFreq0", "144.5", false,
         [](const Codeplug& s) { return s.SettingsData.Option.VfoScanFreq0 == 144.5f; }},
        {kOptionalSettings, "SateAosLimit", "256", Listed, nullptr},
        {kOptionalSettings, "SateAosLimit", "-1", Listed, nullptr},
        {kOptionalSettings, "Beep", "32768", Listed, nullptr},
        {kAprsSettings, CsvText(29931), "30", false,
         [](const Codeplug& s) { return s.APRS_Information.AprsTxDelay == 2; }},
        {kAprsSettings, CsvText(29931), "70", false,
         [](const Codeplug& s) { return s.APRS_Information.AprsTxDelay == 4; }},
        {kAprsSettings, CsvText(2999716) + "32", "W1ABCDEF", false,
         [](const Codeplug& s) { return s.APRS_Information.ANA_APRS[31].ID.Text() == u"W1ABCD"; }},
        {kAprsSettings, CsvText(29917) + "3", "145.8", false,
         [](const Codeplug& s) { return s.APRS_Information.AprsTxFreq1[3] == 145.8; }},
        {kAprsSettings, CsvText(29946), "2560", Listed, nullptr},
        // What the data file keeps: two bytes for a tone-tip step, one for a position, 8 digits.
        {kToneTips, "Time55", "65536", Listed, nullptr},
        {kToneTips, "Time55", "65535", false, [](const Codeplug& s) { return s.Opt_ToneTip.B[4].Time == 65535; }},
        {kAprsSettings, "LatiDegree", "256", Listed, nullptr},
        {kOptionalSettings, "TOT", "256", Listed, nullptr},
        {kOptionalSettings, "TOT", "255", false, [](const Codeplug& s) { return s.SettingsData.Option.TOT == 255; }},
        {kOptionalSettings, "VfoScanFreq0", "700", Listed, nullptr},
        {kAprsSettings, "LongtiMinInt_21", "-1", Listed, nullptr},
        {kAprsSettings, CsvText(29905), "1000", Listed, nullptr},
        {kZoneBars, CsvText(22000) + "\",\"" + CsvText(22001), "\",\"abc", Noted,
         [](const Codeplug& s) { return s.ZONE_BARS[0].OnOff == 0 && s.ZONE_BARS[0].Zone == 255; }},
        {kZoneBars, CsvText(22003) + "1\",\"" + CsvText(22002), "25.00\",\"95", false,
         [](const Codeplug& s) { return s.ZONE_BARS[0].LatiMinMark == 25 && s.ZONE_BARS[0].LatiDegree == 95; }},
        {kZoneBars, CsvText(22010) + "(" + CsvText(2999735) + ")", "65535", false,
         [](const Codeplug& s) { return s.ZONE_BARS[0].Radius == 65535 && s.ZONE_BARS[1].Radius == 9; }},
        {kZoneBars, CsvText(22001) + "\",\"" + CsvText(22005), "3\",\"", Fails, nullptr},
        {kAprsSettings, CsvText(29936) + "\",\"" + CsvText(29935), "5\",\"", Fails, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.header + u'=' + c.value).toStdString());
        Codeplug& work = TestWork();
        Fill(work);
        Codeplug& before = TestOther();
        before = work;
        // Header, value line, then a line holding "9". For the one-record kinds, "9" is a second
        // record the list does not hold; for zone bars it is record 2's first column, as Radius 9
        // in record 1 shows.
        WriteBytes(TestPath("set.csv"), ("\"" + c.header + "\"\r\n\"" + c.value + "\"\r\n\"9\"\r\n").toLatin1());
        FakeMessages messages;
        const RunResult r = Import(work, {{c.kind, TestPath("set.csv")}}, messages);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.failed.size(), c.fails == Fails ? 1 : 0);
        // A settings file holds one record: its second data line is listed as past it.
        const bool oneRecord = c.kind != kZoneBars && c.fails != Fails;
        QStringList want;
        const QString column = c.header.split(QStringLiteral("\",\"")).last();   // of the value listed
        if (c.fails == Listed || c.fails == Noted)
            want << TestPath("set.csv") + ", line 2, column \"" + column + "\": ";
        if (oneRecord) want << TestPath("set.csv") + ", line 3: the list holds one record";
        const QStringList got = r.problems;
        ASSERT_EQ(got.size(), want.size()) << got.join(u'|').toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].startsWith(want[i])) << got[i].toStdString();
        if (c.fails == Noted) {
            EXPECT_TRUE(got[0].endsWith("not a number; the column takes numbers"));
        }
        // Listed values and failing files leave the set as it was. The other outcomes have to show
        // their value and leave untouched fields alone.
        if (c.fails == Fails || c.fails == Listed) {
            EXPECT_TRUE(work == before);
        } else {
            EXPECT_TRUE(c.holds(work));
            // Fields the file does not carry keep their working values.
            EXPECT_EQ(work.SettingsData.Option.PF, before.SettingsData.Option.PF);
            EXPECT_EQ(work.Opt_ToneTip.A, before.Opt_ToneTip.A);
        }
    }
}

TEST(CsvSignalling, ValuesAreClampedOrDefaultedAndDtmfCodesKeepTheirCount) {
    Codeplug& work = TestWork();
    Fill(work);
    const QString five = Exported(work, kTone5Ids, {}, "five.csv");
    EXPECT_TRUE(five.contains(QStringLiteral("\"1\",\"12345\",\"") + GetLangText(3102) + QStringLiteral("\",\"55\"")));
    EXPECT_TRUE(Exported(work, kDtmfIds, {}, "dtmf.csv").contains(u"\"16\",\"E9F\",\r\n"));
    const QString tones =
        "\"No.\",\"Code\",\"Standard\",\"Tone Length (ms)\"\r\n"
        "\"1\",\"1\",\"EIA\",\"25\"\r\n\"2\",\"2\",\"eia\",\"150\"\r\n\"3\",\"3\",\"\",\"55.5\"\r\n"
        "\"4\",\"4\",\"\",\"54.5\"\r\n\"5\",\"5\",\"\",\"abc\"\r\n\"6\",\"\",\"\",\"40\"\r\n";
    WriteBytes(TestPath("five.csv"), tones.toLatin1());
    const QString twos =
        "\"No.\",\"First Tone (Hz)\",\"Second Tone (Hz)\"\r\n"
        "\"1\",\"100\",\"abc\"\r\n\"2\",\"abc\",\"5000\"\r\n";
    WriteBytes(TestPath("two.csv"), twos.toLatin1());
    WriteBytes(TestPath("dtmf.csv"),
               ("\"" + GetLangText(20030) + "\",\"" + GetLangText(1602) + "\"\r\n\"3\",\"12345678901234567890\",\r\n")
                   .toLatin1());
    ASSERT_TRUE(
        Import(work,
               {{kTone5Ids, TestPath("five.csv")}, {kTone2Ids, TestPath("two.csv")}, {kDtmfIds, TestPath("dtmf.csv")}},
               NoMessagesExpected())
            .ok);
    // Worked for the 5-Tone list: "EIA" matches standard 14, and "eia" matches nothing and gives
    // 0. Lengths 25 and 150 are held to 30 and 100, 55.5 and 54.5 round half to even to 56 and 54,
    // and "abc" gives 70. Record 6 has no code and is unused.
    const auto& info = work.SettingsData.Tone5Data.Info;
    EXPECT_EQ(info[0].ToneSet, 14);
    EXPECT_EQ(info[1].ToneSet, 0);   // names compare with their letter case
    const uint8_t lengths[] = {30, 100, 56, 54, 70};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(info[i].ToneLong, lengths[i]) << i;
    EXPECT_EQ(info[5].Valid, 0);   // no tones: not in use
    // 2-Tone: 100 Hz is held to 288, and a second tone of letters gives 0. A first tone of letters
    // leaves record 2 unused, while its 5000 is held to 3106.
    const auto& inf = work.SettingsData.Tone2Data.Inf;
    EXPECT_EQ(inf[0].Valid, 1);
    EXPECT_EQ(inf[0].FirstTone, 288);
    EXPECT_EQ(inf[0].SecondTone, 0);
    EXPECT_EQ(inf[1].Valid, 0);
    EXPECT_EQ(inf[1].SecondTone, 3106);
    // The DTMF line's 20 digits give Length 20, but the code keeps 16; the trailing comma leaves
    // an empty last field.
    const DTMFEncInfo& code = work.SettingsData.DTMFData.EncInfo[2];
    EXPECT_EQ(code.Length, 20);
    EXPECT_EQ(code.Code.Text(), "1234567890123456");
    // Quick calls keep only encode IDs that are still in use: DTMF 16 went with the new DTMF list.
    EXPECT_EQ(work.SettingsData.OneKey.QiuckCall[0].Call_ID, 0);
    EXPECT_EQ(work.SettingsData.OneKey.QiuckCall[3].Call_ID, 0);   // 5-Tone 100 went too
}

TEST(CsvSignalling, OneTouchKeysFollowTheirContactsAndQuickCallsByName) {
    Codeplug& work = TestWork();
    Fill(work);
    // Key names in the number column place lines whatever their order; numbers go by position.
    const QString keys = "\"" + GetLangText(30330) + "\",\"" + GetLangText(30333) + "\",\"" + GetLangText(30334) +
                         "\",\"" + GetLangText(30334) + " " + GetLangText(20521) + "\",\"" + GetLangText(30332) +
                         "\"\r\n"
                         "\"" +
                         Get_KeyName(3) + "\",\"" + GetLangText(30357) + "\",\"TG 92\",\"" + GetLangText(20551) +
                         "\",\"" + GetLangText(30384) +
                         "\"\r\n"
                         "\"7\",\"" +
                         GetLangText(30356) + "\",\"QuickCall 2\",\"\",\"" + GetLangText(30385) + "\"\r\n";
    WriteBytes(TestPath("keys.csv"), keys.toLatin1());
    // Worked: the first data line names key 3, place 2, and its contact TG 92 is contact 6, stored
    // plus 1 as 7. The second line's "7" does not place it; as the second data line it sets key 2,
    // place 1, calling quick call 2.
    ASSERT_TRUE(Import(work, {{kOneTouch, TestPath("keys.csv")}}, NoMessagesExpected()).ok);
    const auto& k = work.SettingsData.OneKey.OneKeys;
    EXPECT_EQ(k[2].CallAttr, 2);
    EXPECT_EQ(k[2].CallList, 6 + 1);
    EXPECT_EQ(k[2].MenuType, 14);
    EXPECT_EQ(k[1].CallAttr, 1);   // second data line: key 2
    EXPECT_EQ(k[1].CallList, 2);
    EXPECT_EQ(k[1].MenuType, 0);
    EXPECT_EQ(k[0].MenuType, 1);   // not in the file: the reset's

    // A new contact list moves the keys' contacts by name; a key calling quick call 4 keeps it.
    Fill(work);
    // The new contact list puts TG 91 at record 9. Key 1 follows it from contact 5 to 9, and key
    // 0, calling quick call 4, keeps 4.
    WriteBytes(TestPath("c.csv"),
               "\"No.\",\"Radio ID\",\"Name\",\"Call Type\"\r\n\"9\",\"91\",\"TG 91\",\"Group Call\"\r\n");
    ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("c.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.SettingsData.OneKey.OneKeys[1].CallList, 9);
    EXPECT_EQ(work.SettingsData.OneKey.OneKeys[0].CallList, 4);
}

// A channel file of the given columns (language keys, 0 for "TxCC") and rows.

TEST(CsvChannels, ExportWritesUsedRecordsWithTheContactIdOnlyWhileNamesMayRepeat) {
    Codeplug& work = TestWork();
    work.Reset();
    // A reset set exports its header alone.
    EXPECT_EQ(Exported(work, kChannels, {}, "none.csv").count(QStringLiteral("\r\n")), 1);
    work.ChannelDadas[4000].Valid = 1;
    // With only the VFO in use, its line starts with record 4001.
    const QStringList lines =
        Exported(work, kChannels, {}, "vfo.csv").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(u"\"4001\","));
    for (const bool same : {false, true}) {
        SplitLine split;
        SplitListLine(Exported(work, kChannels, {.sameName = same}, "vfo.csv").split(QStringLiteral("\r\n"))[1], split);
        // sameName adds one column to the channel line: 56 fields instead of 55.
        EXPECT_EQ(split.fields.size(), same ? 56u : 55u);
    }
    Fill(work);
    const QString rich = Exported(work, kChannels, {}, "rich.csv").split(QStringLiteral("\r\n"))[2];
    // Channel 1's transmit frequency 430.5 is its 438.1 MHz less the 7.6 MHz offset. DCS 531 is
    // written "D023I" and the user tone 2511 as "251.1".
    EXPECT_TRUE(rich.contains(u"\"438.10000\",\"430.50000\"")) << "receive, then transmit frequency";
    EXPECT_TRUE(rich.contains(u"\"D023I\",\"251.1\"")) << "DCS code 531 and the user tone";
}

TEST(CsvChannels, ValuesReadByTheirColumnRules) {
    constexpr int Listed = 2;   // the radio cannot hold the value: listed, left out, the file read
    constexpr int Noted = 3;    // the column does not take the text: read by its rule and listed
    struct Case {
        std::vector<int32_t> keys;
        QStringList row;
        int fails;
        std::function<bool(const ChannelData&)> holds;
    };
    // The channel number, the name and two tone columns.
    const std::vector<int32_t> tones = {10000, 20001, 20023, 20024};
    // Worked: 88.5 and 100 are standard CTCSS tones 9 and 13. "300" is no standard tone and
    // becomes the user tone 3000 with decode value 51, while "Define" is noted and the encode side
    // is set to type 2 with DCS 0. "D023I" reads as inverted DCS 531, and the lower-case "d023n"
    // is noted and turns encoding off.
    const std::vector<Case> cases = {
        {tones,
         {"1", "a", "88.5", "100"},
         false,
         [](const ChannelData& c) { return c.Dec_Type == 1 && c.Dec_CTCSS == 9 && c.Enc_CTCSS == 13; }},
        {tones,
         {"1", "a", "300", "Define"},
         Noted,
         [](const ChannelData& c) {
             return c.Dec_CTCSS == 51 && c.Define_CTCSS == 3000 && c.Enc_Type == 2 && c.Enc_DCS == 0;
         }},
        {tones,
         {"1", "a", "D023I", "d023n"},
         Noted,
         [](const ChannelData& c) { return c.Dec_Type == 2 && c.Dec_DCS == 531 && c.Enc_Type == 0; }},
        {{10000, 20001, 20010, 10002},
         {"1", "", "438.5", "430.5"},
         false,
         [](const ChannelData& c) { return c.Valid == 1 && c.Dup == 2 && std::abs(c.Offset_Fre - 8) < 1e-9; }},
        {{10000, 20001, 20010, 10002},
         {"1", "ABCDEFGHIJKLMNOPQRST", "438.5", "438.5"},
         false,
         [](const ChannelData& c) { return c.Dup == 0 && c.Name.Text() == u"ABCDEFGHIJKLMNOP"; }},
        {{10000, 20001, 20035, 20154, 20012},
         {"1", "a", "2", "8", "125"},
         false,
         [](const ChannelData& c) { return c.Slot == 1 && c.DigiAprsUpNum == 7 && c.Offset_Fre_Ex == 12; }},
        {{10000, 20001, 20035, 20154, 20012},
         {"1", "a", "1", "9", "12510"},
         false,
         [](const ChannelData& c) { return c.Slot == 0 && c.DigiAprsUpNum == 0 && c.Offset_Fre_Ex == 0; }},
        {{10000, 20001, 20042, 19900, 20157},
         {"1", "a", "", "", "2"},
         false,
         [](const ChannelData& c) { return c.set_tdma_item_en == 2 && c.simplex == 1 && c.TDMA == 1; }},
        {{10000, 20001, 20157},
         {"1", "a", "7"},
         false,
         [](const ChannelData& c) { return c.set_tdma_item_en == 7 && c.simplex == 0 && c.TDMA == 0; }},
        {{10000, 20001, 0}, {"1", "a", ""}, false, [](const ChannelData& c) { return c.TXCC == 0; }},
        {{10000, 20001, 19902}, {"1", "a", ""}, true, nullptr},
        {{10000, 20001, 20150}, {"1", "a", "x"}, true, nullptr},
        {{10000, 20001, 20034},
         {"1", "a", "40000"},
         Listed,
         [](const ChannelData& c) { return c.Name.Text() == u"a"; }},
        {{10000, 20001, 19903, 19905},
         {"1", "a", "16", "15"},
         Listed,
         [](const ChannelData& c) { return c.auto_scan == 0 && c.SctTxTalkAliasEn == 15; }},
        {tones,
         {"1", "a", "-67", "88.5"},
         Listed,
         [](const ChannelData& c) { return c.Dec_Type == 0 && c.Enc_CTCSS == 9; }},
        {{10000, 20001, 20002},
         {"1", "a", "-1"},
         Listed,
         [](const ChannelData& c) { return c.Define_CTCSS == Get_Default_Channel(TestWork(), 1).Define_CTCSS; }},
    };
    // An outcome of 1 refuses the file and leaves the channels as before. Listed and Noted each
    // give exactly one entry for the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join(u',').toStdString());
        Codeplug& work = TestWork();
        Fill(work);
        const std::array<ChannelData, Codeplug::ChannelCount> before = work.ChannelDadas;
        WriteBytes(TestPath("ch.csv"), ChannelFile(c.keys, {c.row}));
        FakeMessages messages;
        const RunResult r = Import(work, {{kChannels, TestPath("ch.csv")}}, messages);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.failed.size(), c.fails == 1 ? 1 : 0);
        EXPECT_EQ(FileEntries(r.problems, TestPath("ch.csv")).size(), c.fails == Listed || c.fails == Noted ? 1 : 0);
        if (c.fails == 1)
            EXPECT_TRUE(work.ChannelDadas == before);
        else
            EXPECT_TRUE(c.holds(work.ChannelDadas[0]));
    }
}

TEST(CsvChannels, ANewChannelListKeepsZonesScanListsAndAlarmChannelsByName) {
    Codeplug& work = TestWork();
    Fill(work);
    // Alarm channel 5 is "Simplex, 2m", which the new file puts at place 0.
    work.SettingsData.Alert.AnaChan = 5;   // "Simplex, 2m"
    const ChannelData vfo = work.ChannelDadas[4000];
    // "Repeater" is gone; "Simplex, 2m" moves to record 1, "Home" to record 3.
    WriteBytes(TestPath("ch.csv"),
               ChannelFile({10000, 20001, 20010}, {{"1", "Simplex, 2m", "145.55"}, {"3", "Home", "146"}}));
    // Worked for zone 2: members 1 (the repeater, gone), 2 (Home, now place 2) and 5 (Simplex, now
    // place 0) become 2 and 0, with A at 2 and B at 0. Scan list 4's priority channel 1 now names
    // place 2.
    ASSERT_TRUE(Import(work, {{kChannels, TestPath("ch.csv")}}, NoMessagesExpected()).ok);
    const Zone& z = work.Zones[2];   // was Repeater, Home (2), Simplex; A = Home, B = Simplex
    EXPECT_EQ(z.CH_Count, 2);
    EXPECT_EQ(z.CH_Index[0], 2);
    EXPECT_EQ(z.CH_Index[1], 0);
    EXPECT_EQ(z.CurWorkCH, 2);
    EXPECT_EQ(z.CurWorkCH_Sub, 0);
    EXPECT_EQ(work.Scans[4].ChannelList2.CH_Count, 2);
    EXPECT_EQ(work.Scans[4].ScanSetting.Scn_PriorityCH1, 2 + 2);
    EXPECT_EQ(work.SettingsData.Alert.AnaChan, 0);
    EXPECT_TRUE(work.ChannelDadas[4000] == vfo) << "a file without VFO lines leaves them";
    EXPECT_EQ(work.Zones[7].Valid, 1);   // "Other" held the first "Home" only
}

// With duplicate names allowed, zones and scan lists find their channels again by name and both
// frequencies, each former channel once however many lists name it; a member that named a channel
// out of use finds none.
TEST(CsvChannels, ANewChannelListKeepsListMembersOfEqualNamesByFrequency) {
    Codeplug& work = TestWork();
    Fill(work);
    ASSERT_EQ(work.ChannelDadas[0].Name.Text(), "Home");   // 145.5
    ASSERT_EQ(work.ChannelDadas[2].Name.Text(), "Home");   // 146
    ASSERT_EQ(work.ChannelDadas[3999].Valid, 0);
    // Zone 9 lists the 146 MHz Home, the 145.5 MHz Home and channel 3999, which is unused. Scan
    // list 9 names the 145.5 MHz Home.
    Zone& z = work.Zones[9];
    z = Zone{};
    z.Valid = 1;
    z.ZoneName = "Twins";
    z.CH_Count = 3;
    z.CH_Index[0] = 2;
    z.CH_Index[1] = 0;
    z.CH_Index[2] = 3999;
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 2;
    ScanList& scan = work.Scans[9];
    scan = ScanList{};
    scan.Valid = 1;
    scan.Name = "Twin scan";
    scan.ChannelList2.CH_Count = 1;
    scan.ChannelList2.CH_Index[0] = 0;
    scan.ScanSetting.Scn_PriorityCH1 = 2 + 2;
    scan.ScanSetting.Scn_PriorityCH2 = 1;   // the selected channel
    // The two swap places with others between them.
    WriteBytes(TestPath("ch.csv"), ChannelFile({10000, 20001, 20010}, {{"1", "Home", "146"}, {"4", "Home", "145.5"}}));
    // Worked: the 146 MHz Home moves to place 0 and the 145.5 MHz Home to place 3, so members 2
    // and 0 become 0 and 3. Channel 3999 finds nothing and is left out, and A and B move with
    // their channels.
    const RunResult r = Import(work, {{kChannels, TestPath("ch.csv")}}, NoMessagesExpected(), {.sameName = true});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(z.CH_Count, 2);
    EXPECT_EQ(z.CH_Index[0], 0);
    EXPECT_EQ(z.CH_Index[1], 3);
    EXPECT_EQ(z.CurWorkCH, 3);
    EXPECT_EQ(z.CurWorkCH_Sub, 0);
    EXPECT_EQ(scan.ChannelList2.CH_Count, 1);
    EXPECT_EQ(scan.ChannelList2.CH_Index[0], 3);
    EXPECT_EQ(scan.ScanSetting.Scn_PriorityCH1, 0 + 2);
    EXPECT_EQ(scan.ScanSetting.Scn_PriorityCH2, 1);
    EXPECT_TRUE(r.problems.contains("zone \"Twins\": 1 of its 3 members does not exist and was left out"))
        << r.problems.join(u'\n').toStdString();
}

// Channels find their radio ID, scan list, RX group list and roaming zone by name as the lookups of
// one name at a time find them: the first record in use of that name (of roaming zones the last),
// a name cut at a NUL, and what a name does not find as those lookups give it.
TEST(CsvChannels, ReferencesBindByNameAsTheSingleLookupsFindThem) {
    Codeplug& work = TestWork();
    Fill(work);
    // Radio IDs 1 and 2 share the name Twin. Persons[5] has a name but is not in use, and
    // Persons[4]'s name holds a NUL, so lookups see "Ab".
    for (const int i : {1, 2}) work.Persons[i] = {static_cast<int16_t>(i + 1), 1, 100 + i, 0, {}, {}};
    work.Persons[1].Name = "Twin";
    work.Persons[2].Name = "Twin";
    work.Persons[5].Name = "Gone";   // not in use
    work.Persons[4] = {5, 1, 105, 0, {}, {}};
    work.Persons[4].Name = QString::fromUtf16(u"Ab\0cd");
    // Scan lists, RX group lists and roaming zones 0 and 2 are in use and named Twin; place 6 is
    // named Twin but unused.
    for (const int i : {0, 2, 6}) {
        work.Scans[i].Valid = i < 6 ? 1 : 0;
        work.Scans[i].Name = "Twin";
        work.GCall_List[i].Valid = i < 6 ? 1 : 0;
        work.GCall_List[i].G_Name = "Twin";
        work.RomaZones[i].Valid = i < 6 ? 1 : 0;
        work.RomaZones[i].Name = "Twin";
    }
    const CsvKind& k = *FindCsvKind(kChannels);
    // Columns of the channel kind whose headers are taken from it. Each row writes its channel's
    // own name under the first and the tested name under the other four.
    const std::vector<int> columns = {1, 10, 11, 21, 43};
    const QStringList names = {"Twin", "Gone", "", "nothing", "Ab", "My ID"};
    QStringList head = {GetLangText(10000)};
    for (const int c : columns) head << k.HeaderOf(c);
    std::vector<QStringList> rows = {head};
    for (int i = 0; i < names.size(); ++i)
        rows.push_back({QString::number(i + 1), QStringLiteral("C%1").arg(i), names[i], names[i], names[i], names[i]});
    QByteArray file;
    for (const QStringList& row : rows) {
        QStringList quoted;
        for (const QString& f : row) quoted << u'"' + f + u'"';
        file += quoted.join(u',').toLatin1() + "\r\n";
    }
    WriteBytes(TestPath("refs.csv"), file);
    ASSERT_TRUE(Import(work, {{kChannels, TestPath("refs.csv")}}, NoMessagesExpected()).ok);
    for (int i = 0; i < names.size(); ++i) {
        const ChannelData& ch = work.ChannelDadas[i];
        const QString& name = names[i];
        // Each reference has to match the single-name lookup with the same fallback: 0 for radio
        // IDs and RX group lists, 255 for scan lists, 1 for roaming zones.
        EXPECT_EQ(ch.Own_ID, Get_Person_Index(work, name, 0)) << name.toStdString();
        EXPECT_EQ(ch.ScanList, Get_ScanList_Index(work, name, 255)) << name.toStdString();
        EXPECT_EQ(ch.GroupID, Get_GCall_Index(work, name, 0)) << name.toStdString();
        EXPECT_EQ(ch.CurRoamZone, static_cast<uint8_t>(Get_RomaZone_Index(work, name, 1))) << name.toStdString();
    }
    // Worked: Twin finds radio ID 1 (the first of places 1 and 2) and roaming zone value 3 (place
    // 2, the last Twin in use, plus 1). "Ab" finds radio ID 4.
    EXPECT_EQ(work.ChannelDadas[0].Own_ID, 1);
    EXPECT_EQ(work.ChannelDadas[0].CurRoamZone, 3);
    EXPECT_EQ(work.ChannelDadas[4].Own_ID, 4);
}

// The records a file leaves free are default channels, whatever the import before it brought.
TEST(CsvChannels, FreeRecordsDoNotDependOnTheImportBefore) {
    Codeplug& work = TestWork();
    // a.csv fills places 2 and 3; b.csv fills place 0 only.
    WriteBytes(TestPath("a.csv"),
               ChannelFile({10000, 20001, 20010}, {{"3", "Channel 1", "145.5"}, {"4", "Channel 2", "145.6"}}));
    WriteBytes(TestPath("b.csv"), ChannelFile({10000, 20001, 20010}, {{"1", "Home", "146"}}));
    Fill(work);
    ASSERT_TRUE(Import(work, {{kChannels, TestPath("b.csv")}}, NoMessagesExpected()).ok);
    // The channels after b.csv alone, to compare with b.csv read after a.csv.
    const auto alone = work.ChannelDadas;
    ASSERT_TRUE(Import(work, {{kChannels, TestPath("a.csv")}}, NoMessagesExpected()).ok);
    Fill(work);
    ASSERT_TRUE(Import(work, {{kChannels, TestPath("b.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.ChannelDadas[1].Name.Text(), alone[1].Name.Text());
    EXPECT_TRUE(work.ChannelDadas == alone);
}

TEST(CsvChannels, RowsRepeatingNameFrequencyContactColourCodeAndSlotConflict) {
    // Worked: rows 1 and 2 write the same frequency in two forms but differ in slot. Row 3's
    // colour code "1.0" reads as 1, so it repeats row 1 on every checked value and makes the one
    // conflict.
    const std::vector<int32_t> keys = {10000, 20001, 20010, 20025, 20034, 20035};
    WriteBytes(TestPath("ch.csv"), ChannelFile(keys, {{"1", "A", "145.5", "TG 91", "1", "1"},
                                                      {"2", "A", "145.50000", "TG 91", "1", "2"},
                                                      {"3", "A", "145.5", "TG 91", "1.0", "1"}}));
    Codeplug& work = TestWork();
    Fill(work);
    FakeMessages messages;
    // The first answer continues and the second renames, so row 3 becomes "A1".
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    const RunResult r = Import(work, {{kChannels, TestPath("ch.csv")}}, messages);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(messages.texts().size(), 2);   // asked once for the third row: slot 2 differs
    EXPECT_EQ(work.ChannelDadas[1].Name.Text(), "A");
    EXPECT_EQ(work.ChannelDadas[2].Name.Text(), "A1");
}

// A row is checked as the file writes it, a staged channel as its values read back: rows that write
// the same values differently conflict, rows whose values differ do not.
TEST(CsvChannels, RowsConflictOnTheirValuesNotOnHowTheFileWritesThem) {
    const std::vector<int32_t> keys = {10000, 20001, 20010, 20025, 20034, 20035};
    // 145.015625 is exact in binary and lies halfway at five decimals, so the expectations follow
    // however FormatFixed rounds that tie.
    const bool tieRoundsUp = FormatFixed(145.015625, 5) == u"145.01563";
    struct Case {
        QStringList first, second;   // frequency, contact, colour code, slot
        bool conflict;
    } cases[] = {
        {{"145.5", "TG 91", "1", "1"}, {" 145.5 ", " TG 91 ", "1.4", "x"}, true},
        {{"145.5", "TG 91", "1", "1"}, {"145.500004", "TG 91", "0.5", "1"}, false},   // 0.5 rounds to 0
        {{"145.5", "TG 91", "1", "1"}, {"145.500004", "TG 91", "1", "1"}, true},      // equal at five decimals
        {{"145.5", "TG 91", "1", "1"}, {"145.50001", "TG 91", "1", "1"}, false},
        {{"145.5", "TG 91", "x", "1"}, {"145.5", "TG 91", "0", "1"}, true},   // no number: colour code 0
        {{"145.5", "TG 91", "1", "2"}, {"145.5", "TG 91", "1", "1"}, false},
        {{"0", "", "255", "2"}, {"0.000001", "", "255.0", "2"}, true},
        {{"999.99999", "A", "7", "2"}, {"999.999994", "A", "7", "2"}, true},
        {{"145.015625", "A", "1", "1"}, {"145.015625", "A", "1", "1"}, true},   // halfway at five decimals
        {{"145.015625", "A", "1", "1"}, {"145.01563", "A", "1", "1"}, tieRoundsUp},
        {{"145.015625", "A", "1", "1"}, {"145.01562", "A", "1", "1"}, !tieRoundsUp},
        {{"abc", "A", "1", "1"}, {"abc", "A", "1", "1"}, false},   // the staged channel keeps its frequency
    };
    // Worked: " 145.5 " and " TG 91 " lose their blanks, and "1.4" rounds to colour code 1.
    // 145.500004 equals 145.5 at five decimals and 145.50001 does not, and "0.5" rounds to colour
    // code 0.
    for (const Case& c : cases) {
        WriteBytes(TestPath("ch.csv"),
                   ChannelFile(keys, {QStringList{"1", "A"} + c.first, QStringList{"2", "A"} + c.second}));
        Codeplug& work = TestWork();
        Fill(work);
        FakeMessages messages;
        messages.answer(MsgResult::Yes);
        messages.answer(MsgResult::No);   // keep the name
        Progress progress;
        CsvImportRun run(ImportStaging(), work, messages, progress, {});
        run.Begin();
        ASSERT_TRUE(run.ImportFromFile(kChannels, TestPath("ch.csv")));
        // With two rows, at most one conflict line can be found.
        EXPECT_EQ(run.Conflicts().lines().size(), c.conflict ? 1 : 0)
            << c.first.join(u'|').toStdString() << " " << c.second.join(u'|').toStdString();
    }
}

TEST(CsvSettings, ATransmitDelayTheFileCannotCarryFailsTheExport) {
    Codeplug& work = TestWork();
    Fill(work);
    work.APRS_Information.AprsTxDelay = 2000;   // 40000 ms
    FakeMessages messages;
    // The export refuses and leaves no file.
    EXPECT_FALSE(ExportToFile(work, kAprsSettings, TestPath("over.csv"), {}, messages));
    EXPECT_FALSE(QFile::exists(TestPath("over.csv")));
}

TEST(CsvImport, OnlyReferencesIntoReplacedListsAreBoundAgain) {
    Codeplug& work = TestWork();
    Fill(work);
    work.ChannelDadas[0].Call_ID = 4;   // "TG 91", group call
    work.ChannelDadas[1].Call_ID = 0;   // "Alice"
    work.ChannelDadas[1].Own_ID = 3;
    GCall& g = work.GCall_List[0];
    g.Valid = 1;
    g.G_Count = 1;
    g.G_Call[0] = 4;
    // Zones are copied to show that a contact import leaves them alone.
    const std::array<Zone, 250> zones = work.Zones;

    // New contact list: the same names at other places, Alice gone.
    WriteBytes(TestPath("c.csv"),
               "\"No.\",\"Radio ID\",\"Name\",\"Call Type\"\r\n"
               "\"3\",\"5\",\"Zed\",\"Private Call\"\r\n\"8\",\"91\",\"TG 91\",\"Group Call\"\r\n");
    // Worked: TG 91 is now place 7, so channel 0's contact and group list 0's member become 7.
    // Alice is gone, so channel 1 falls back to the first used contact, Zed at place 2.
    ASSERT_TRUE(Import(work, {{CsvContactsKind, TestPath("c.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.ChannelDadas[0].Call_ID, 7);
    EXPECT_EQ(work.ChannelDadas[1].Call_ID, 2);   // name gone: the first used contact
    EXPECT_EQ(g.G_Count, 1);
    EXPECT_EQ(g.G_Call[0], 7);
    EXPECT_EQ(work.ChannelDadas[1].Own_ID, 3);   // radio IDs were not imported
    EXPECT_TRUE(work.Zones == zones);

    // A zone import leaves the channels' contacts and radio IDs alone.
    WriteBytes(TestPath("z.csv"), "\"No.\",\"Zone Name\",\"Member Channels\"\r\n\"1\",\"Z\",\"Home\"\r\n");
    // A zone import replaces the zones: the file's zone goes to place 0, and Fill's zone 2 is no
    // longer used.
    ASSERT_TRUE(Import(work, {{kZones, TestPath("z.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.ChannelDadas[0].Call_ID, 7);
    EXPECT_EQ(work.ChannelDadas[1].Own_ID, 3);
    EXPECT_EQ(work.Zones[2].Valid, 0);
}

TEST(CsvImport, FriendMarksFollowTheContactDatabaseByIdAndName) {
    Codeplug& work = TestWork();
    Fill(work);
    // Bob keeps his friend mark at his new place 8 because his radio ID and name both match. Rob
    // shares the ID but not the name.
    WriteBytes(TestPath("db.csv"),
               "\"No.\",\"Radio ID\",\"Name\"\r\n\"9\",\"3100001\",\"Bob\"\r\n\"10\",\"3100001\",\"Rob\"\r\n");
    ASSERT_TRUE(Import(work, {{CsvContactDatabaseKind, TestPath("db.csv")}}, NoMessagesExpected()).ok);
    EXPECT_EQ(work.RX_Contacts[8].MyFriend, 1);
    EXPECT_EQ(work.RX_Contacts[9].MyFriend, 0);
    EXPECT_EQ(work.RX_Contacts[0].Valid, 0);
}

// --- duplicates -------------------------------------------------------------------------------

const QByteArray kTwoZones =
    "\"No.\",\"Zone Name\",\"Member Channels\"\r\n\"1\",\"Local\",\"Home\"\r\n"
    "\"2\",\"Local\",\"Home\"\r\n\"3\",\"Local\",\"Home\"\r\n";

TEST(CsvConflicts, DuplicateNamesAskOnceThenRenameKeepOrRefuse) {
    struct Case {
        std::vector<MsgResult> answers;
        bool ok;
        QStringList names;
    } cases[] = {
        {{MsgResult::Yes, MsgResult::Yes}, true, {"Local", "Local1", "Local2"}},
        {{MsgResult::Yes, MsgResult::No}, true, {"Local", "Local", "Local"}},
        {{MsgResult::No}, false, {}},
    };
    // Three zones are all named Local. The first answer continues or refuses the file, and the
    // second renames or keeps.
    WriteBytes(TestPath("z.csv"), kTwoZones);
    for (const Case& c : cases) {
        Codeplug& work = TestWork();
        Fill(work);
        const std::array<Zone, 250> before = work.Zones;
        FakeMessages messages;
        for (MsgResult a : c.answers) messages.answer(a);
        Progress progress;
        CsvImportRun run(ImportStaging(), work, messages, progress, {});
        run.Begin();
        EXPECT_EQ(run.ImportFromFile(kZones, TestPath("z.csv")), c.ok);
        EXPECT_EQ(messages.texts().size(), static_cast<qsizetype>(c.answers.size()));
        EXPECT_TRUE(run.Conflicts().nameAsked());
        // The line names the later record first: No.2 repeats No.1.
        EXPECT_EQ(run.Conflicts().lines().first(), "Duplicate name,Zones:Local(No.2,No.1)");
        if (!c.ok) {
            EXPECT_TRUE(work.Zones == before);
            continue;
        }
        // Records 2 and 3 each give one line.
        EXPECT_EQ(run.Conflicts().lines().size(), 2);
        run.Complete(work);
        // Renaming counts up from 1: Local, Local1, Local2.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(work.Zones[i].ZoneName.Text(), c.names[i]);
    }
}

TEST(CsvConflicts, ContactsConflictOnIdWithCallTypeAndOnNamesUnlessDuplicatesAllowed) {
    // Records 1 and 3 share radio ID 5 with the same call type. Record 2 uses the same ID as a
    // group call and is no conflict.
    const QByteArray sameId =
        "\"No.\",\"Radio ID\",\"Name\",\"Call Type\"\r\n\"1\",\"5\",\"A\",\"Private Call\"\r\n"
        "\"2\",\"5\",\"B\",\"Group Call\"\r\n\"3\",\"5\",\"C\",\"Private Call\"\r\n";
    WriteBytes(TestPath("c.csv"), sameId);
    Codeplug& work = TestWork();
    Fill(work);
    FakeMessages messages;
    Progress progress;
    CsvImportRun run(ImportStaging(), work, messages, progress, {});
    run.Begin();
    EXPECT_FALSE(run.ImportFromFile(CsvContactsKind, TestPath("c.csv")));
    // One question is shown and the file is refused, so the contacts keep Alice.
    EXPECT_EQ(messages.texts(), QStringList({"Duplicate radio ID with the same call type"}));
    EXPECT_EQ(run.Conflicts().lines(),
              QStringList({"Duplicate radio ID with the same call type,Digital Contacts:5(No.3,No.1)"}));
    EXPECT_EQ(work.Contacts[0].Name.Text(), "Alice");

    const QByteArray sameName = "\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"5\",\"A\"\r\n\"2\",\"6\",\"A\"\r\n";
    WriteBytes(TestPath("c.csv"), sameName);
    // With duplicate names allowed, the same name on two records passes.
    EXPECT_TRUE(Import(work, {{CsvContactsKind, TestPath("c.csv")}}, NoMessagesExpected(), {.sameName = true}).ok);
    EXPECT_EQ(work.Contacts[1].Name.Text(), "A");
}

// The check's tables outlive a run and are reused: keys of a file read before (in the same run, of
// a run that ended, or of a run still open) are never met; the same names and IDs on other records.
TEST(CsvConflicts, KeysOfEarlierFilesAndRunsAreNotMet) {
    const QByteArray header = "\"No.\",\"Radio ID\",\"Name\",\"Call Type\"\r\n";
    WriteBytes(TestPath("c1.csv"),
               header + "\"1\",\"5\",\"A\",\"Private Call\"\r\n\"2\",\"6\",\"B\",\"Group Call\"\r\n");
    WriteBytes(TestPath("c2.csv"),
               header + "\"3\",\"5\",\"A\",\"Private Call\"\r\n\"4\",\"6\",\"B\",\"Group Call\"\r\n");
    Codeplug& work = TestWork();
    Fill(work);
    Progress progress;
    // Each read has to import and find no conflict.
    auto read = [&](CsvImportRun& run, const char* file) {
        EXPECT_TRUE(run.ImportFromFile(CsvContactsKind, TestPath(file))) << file;
        EXPECT_TRUE(run.Conflicts().lines().isEmpty()) << file;
    };
    {
        CsvImportRun first(ImportStaging(), work, NoMessagesExpected(), progress, {});
        first.Begin();
        read(first, "c1.csv");
        read(first, "c2.csv");   // the kind read again: the first file's keys are gone
        // A second run begun while the first is open shares the staging tables. Neither run's
        // reads meet the other's keys.
        CsvImportRun meanwhile(ImportStaging(), work, NoMessagesExpected(), progress, {});
        meanwhile.Begin();
        read(meanwhile, "c1.csv");
        read(first, "c1.csv");
    }
    // A run begun after both have ended reads c2.csv with no conflict and completes it.
    CsvImportRun next(ImportStaging(), work, NoMessagesExpected(), progress, {});
    next.Begin();
    read(next, "c2.csv");
    next.Complete(work);
    EXPECT_EQ(work.Contacts[3].Name.Text(), "B");
}

// Records stored again under new names and IDs leave their former keys behind in the check's
// table: among them, a record's former key must no longer be met and its new one must.
TEST(CsvConflicts, RecordsStoredAgainAreMetByTheirNewKeysOnly) {
    // Worked for contacts: record 2 is first B with ID 7, then 240 lines store record 1 again
    // under new IDs, then record 2 comes again as B2 with ID 8. Record 3's ID 7 meets nothing
    // because B's old key is gone, while record 4's ID 8 meets record 2's new key, giving the
    // single line expected.
    struct Case {
        int kind;
        QByteArray header, first, again, last;   // `again`: many times, numbered by %1
        QString line;
    } cases[] = {
        {CsvContactsKind, "\"No.\",\"Radio ID\",\"Name\",\"Call Type\"", "\"2\",\"7\",\"B\",\"Private Call\"",
         "\"1\",\"1%1\",\"N%1\",\"Private Call\"",
         "\"2\",\"8\",\"B2\",\"Private Call\"\r\n\"3\",\"7\",\"C\",\"Private Call\"\r\n"
         "\"4\",\"8\",\"D\",\"Private Call\"",
         "Duplicate radio ID with the same call type,Digital Contacts:8(No.4,No.2)"},
        {kZones, "\"No.\",\"Zone Name\",\"Member Channels\"", "\"2\",\"Keep\",\"\"", "\"1\",\"Z%1\",\"\"",
         "\"2\",\"Moved\",\"\"\r\n\"3\",\"Keep\",\"\"\r\n\"4\",\"Moved\",\"\"",
         "Duplicate name,Zones:Moved(No.4,No.2)"},
    };
    for (const Case& c : cases) {
        QByteArray file = c.header + "\r\n" + c.first + "\r\n";
        for (int i = 0; i < 240; ++i) file += QString::fromLatin1(c.again).arg(i).toLatin1() + "\r\n";
        file += c.last + "\r\n";
        WriteBytes(TestPath("again.csv"), file);
        Codeplug& work = TestWork();
        Fill(work);
        FakeMessages messages;
        // Answer No refuses the file at that conflict.
        messages.answer(MsgResult::No);
        Progress progress;
        CsvImportRun run(ImportStaging(), work, messages, progress, {});
        run.Begin();
        EXPECT_FALSE(run.ImportFromFile(c.kind, TestPath("again.csv"))) << c.kind;
        EXPECT_EQ(run.Conflicts().lines(), QStringList({c.line})) << c.kind;
    }
}

TEST(CsvConflicts, UniqueNamesCountUpTheDigitsAndStayWithinSixteenBytes) {
    Codeplug& work = TestWork();
    work.Reset();
    QByteArray file = "\"No.\",\"Zone Name\",\"Member Channels\"\r\n";
    // Zone and Zone1 to Zone9 are used, as is "Zone 3" with a blank, so counting from the base has
    // to find the first free name.
    const QStringList used = {"Zone",  "Zone1", "Zone2", "Zone3", "Zone4",  "Zone5",
                              "Zone6", "Zone7", "Zone8", "Zone9", "Zone 3", "Sixteen chars ok"};
    for (int i = 0; i < used.size(); ++i)
        file += "\"" + QByteArray::number(i + 1) + "\",\"" + used[i].toLatin1() + "\",\"\"\r\n";
    WriteBytes(TestPath("z.csv"), file);
    Progress progress;
    CsvImportRun run(ImportStaging(), work, NoMessagesExpected(), progress, {});
    run.Begin();
    ASSERT_TRUE(run.ImportFromFile(kZones, TestPath("z.csv")));
    const CsvKind& zones = *FindCsvKind(kZones);
    // Zone1 to Zone9 are taken, so the count reaches Zone10.
    EXPECT_EQ(run.Conflicts().UniqueName(zones, "Zone"), "Zone10");
    // "Zone 3" drops its digits and counts from 1, and "Zone 1" is free.
    EXPECT_EQ(run.Conflicts().UniqueName(zones, "Zone 3"), "Zone 1");
    EXPECT_EQ(run.Conflicts().UniqueName(zones, "Other"), "Other1");
    // The 16-character name plus "1" would be 17, so its first character goes to keep 16.
    EXPECT_EQ(run.Conflicts().UniqueName(zones, "Sixteen chars ok"), "ixteen chars ok1");
}

}   // namespace
