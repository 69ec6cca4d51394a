/*
 * Tests the JSON exchange of a codeplug. ExportJson writes an index file naming table files, each
 * either empty or a "[" line, one JSON object per CRLF line and a "]" line, and ImportJson reads
 * such a set back into a target codeplug, reporting problems by file and line. The helpers read
 * written files back (Lines, StrictRows, ColumnNames) and build a codeplug whose fields all hold
 * non-default values (Filler, FilledCodeplug). The JsonExchange fixture gives each test a
 * temporary folder for hand-written files. Import targets start as copies of the codeplug Cur()
 * returns, so a test can compare against it to show what an import left alone.
 */
#include "exchange/json/export_worker.h"
#include "exchange/json/import_worker.h"
#include "exchange/json/json_files.h"
#include "exchange/json/json_parser.h"
#include "model/table_sets.h"
#include "support/file_helpers.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "qstring_print.h"

namespace {

// Reads a file as Latin-1, so each byte becomes one character, and splits it at CRLF. An empty
// file gives no lines. Otherwise the text must end in CRLF, which is chopped first so the split
// leaves no empty last element: "[\r\n]\r\n" becomes "[\r\n]" and then {"[", "]"}.
QStringList Lines(const QString& path) {
    QString text = QString::fromLatin1(ReadFile(path));
    if (text.isEmpty()) return {};
    // EXPECT_TRUE only records a failure, so the chop below still runs and drops the last two
    // characters even when they are not CRLF.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << path.toStdString();
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The rows of a table file, each checked by a strict JSON reader: one object of text members whose
// keys stand in the order of `columns`.
QList<QJsonObject> StrictRows(const QString& path, const QStringList& columns) {
    // An empty file gives no rows and skips the bracket checks, which matches the empty files
    // written for tables with nothing to export.
    const QStringList lines = Lines(path);
    QList<QJsonObject> rows;
    if (lines.isEmpty()) return rows;
    EXPECT_EQ(lines.front(), u"[");
    EXPECT_EQ(lines.back(), u"]");
    // Starts at 1 and stops before the last index, so the "[" and "]" lines are never parsed as
    // rows; a file of just those two lines gives no rows.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QJsonParseError error;
        // toLatin1 undoes the Latin-1 read in Lines and hands the parser the file's own bytes; a
        // syntax error is recorded but the row is still appended.
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i].toLatin1(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
        EXPECT_TRUE(doc.isObject());
        const QJsonObject row = doc.object();
        // Every value must be a JSON string, numbers included: the export writes "438.5", not
        // 438.5, as the round trip checks.
        for (auto it = row.begin(); it != row.end(); ++it) EXPECT_TRUE(it.value().isString()) << it.key().toStdString();
        QStringList keys;   // in line order, which the strict reader does not keep
        // Json_Parse is the import's own parser, which can report members in line order. Checking
        // own and isObject on each pass means a line it rejects yields an empty key list, and the
        // key comparison then fails rather than dereferencing null.
        const auto own = Json_Parse(lines[i]);
        for (int k = 0; own && own->isObject() && k < own->object().count(); ++k) keys << own->object().key(k);
        EXPECT_EQ(keys, columns);
        rows.append(row);
    }
    return rows;
}

// The result of FindJsonTableByFile is dereferenced without a check, so the name must be a
// registered table file. The names come in the table's column order, which StrictRows then expects
// as the key order of every line.
QStringList ColumnNames(const QString& file) {
    QStringList names;
    for (const ColumnDesc& c : FindJsonTableByFile(file)->columns) names << c.name;
    return names;
}

// Every field of a record set to a value that is no default, different per record.
struct Filler {
    // Filler is handed to a record type's static Fields, which calls it for each field; k is the
    // record's index, mixed into every value so records differ. For k = 3 it gives int16 1003,
    // int32 100003, uint8 203, double 433.0125, and a text of "N3", a quote, a backslash, b and a
    // slash, cut to the field's length.
    int k;
    template <class T>
    void operator()(const char*, T& v) const {
        // if constexpr compiles only the branch matching T, so an assignment that would not
        // compile for another field type is never instantiated; field types not listed here are
        // left as they were.
        if constexpr (std::is_same_v<T, int16_t>)
            v = static_cast<int16_t>(1000 + k);
        else if constexpr (std::is_same_v<T, int32_t>)
            v = 100000 + k;
        else if constexpr (std::is_same_v<T, uint8_t>)
            v = static_cast<uint8_t>(200 + k % 50);
        else if constexpr (std::is_same_v<T, double>)
            v = 430.0125 + k;
        else if constexpr (IsFixedText<T>::value)
            v = QStringLiteral("N%1\"q\\b/").arg(k).left(T::Length);
    }
};

// A contact as an import leaves it: the reserved texts are not read, so the target keeps its own.
ContactRecord WithReservedOf(ContactRecord sent, const ContactRecord& kept) {
    // sent is taken by value and its six reserved texts are replaced by kept's. The result is what
    // an import is expected to leave: the exported fields plus the reserved texts the target
    // already held.
    sent.Reserved_Name = kept.Reserved_Name;
    sent.Reserved_City = kept.Reserved_City;
    sent.Reserved_CallSign = kept.Reserved_CallSign;
    sent.Reserved_Prov = kept.Reserved_Prov;
    sent.Reserved_Country = kept.Reserved_Country;
    sent.Reserved_Remarks = kept.Reserved_Remarks;
    return sent;
}

// Starts from a copy of Cur() without its contact database and overwrites nearly every table, so a
// round trip can tell an imported value from one left in place. Several records are set up so that
// an import is expected to move them (bars, roaming channels, keys) or to skip them (unused
// records).
std::unique_ptr<Codeplug> FilledCodeplug() {
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    // Indexes 0, 4, 99 and 3999 are list channels and the last two are the VFOs. With ID = index +
    // 1 set below, the round trip expects row 4, VfoA, to carry ID 4001, so VfoA sits at index
    // 4000.
    const int channels[] = {0, 4, 99, 3999, Codeplug::VfoA, Codeplug::VfoB};
    for (int i : channels) {
        ChannelData& c = cp->ChannelDadas[i];
        ChannelData::Fields(c, Filler{i});
        c.ID = static_cast<int16_t>(i + 1);
        c.Valid = 1;
        // The name holds a quote, a backslash, CR, LF, a tab and a slash, every character JSON
        // escaping must handle or may handle; the round trip expects the same text back.
        c.Name = QStringLiteral("a\"b\\c\r\nd\t/x");
        c.RX_Fre = 438.5;
        c.Offset_Fre = 0.6;
        // References of -1 are expected to be written as the text "-1" and read back unchanged.
        c.Call_ID_Index = -1;
        c.GroupID_Index = -1;
    }
    cp->ChannelDadas[1].Valid = 0;   // not exported, although it holds data
    ChannelData::Fields(cp->ChannelDadas[1], Filler{1});
    // Filler writes every field it knows, Valid included, so Valid is reset after Fields; channel
    // 1 then holds data but is not in use and must not be exported.
    cp->ChannelDadas[1].Valid = 0;
    for (int i = 0; i < 250; ++i) {
        Person& p = cp->Persons[i];
        Person::Fields(p, Filler{i});
        p.ID = static_cast<int16_t>(i + 1);
        // Only every third person is in use, yet the round trip compares all 250 persons with the
        // source, so persons travel in use or not.
        p.Valid = i % 3 == 0;
        p.Reserved_Name.Clear();
    }
    // 26 characters; the radio ID test cuts a 30-character name to 26, so this name exactly fills
    // the field.
    cp->Persons[7].Name = QString(26, u'Z');
    int step = 0;
    // step runs on across the five melodies rather than restarting. S and E take steps 0 to 9, so
    // step 0 of O is step 10: Freq 300 + 10 * 7 = 370, as the round trip reads from
    // ToneTip_O.json.
    for (auto* melody :
         {&cp->Opt_ToneTip.S, &cp->Opt_ToneTip.E, &cp->Opt_ToneTip.O, &cp->Opt_ToneTip.A, &cp->Opt_ToneTip.B})
        for (ToneTip& t : *melody) {
            t.Freq = 300 + step * 7;
            t.Time = 20 + step++;
        }
    MasterCodeData::Fields(cp->MasterCodeData, Filler{3});
    Talk_Alias::Fields(cp->Talk_Alias, Filler{5});
    // 27 characters, the length a 30-character alias name is cut to on import in the tone-tip
    // test.
    cp->Talk_Alias.ExTxTalkAliasName = QString(27, u'T');
    // Lists that carry only their used entries: every third entry in use, the FM VFO too.
    auto fill = [](auto& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            std::decay_t<decltype(table[i])>::Fields(table[i], Filler{static_cast<int>(i)});
            table[i].ID = static_cast<int16_t>(i + 1);
            table[i].Valid = i % 3 == 1 || i + 1 == table.size();
        }
    };
    fill(cp->CBs);
    fill(cp->PreSMSs);
    fill(cp->FMDadas);
    // Call-book reserved names are cleared; import does not read them, and the round trip
    // substitutes the target's own.
    for (CB& b : cp->CBs) b.Reserved_Name.Clear();
    cp->CBs[4].CallID = QStringLiteral("12345678901234");
    // A message text with CR LF and quotes, which must survive escaping inside one JSON line.
    cp->PreSMSs[1].Context = QStringLiteral("line one\r\nline \"two\"");
    cp->PreSMSs[1].Duration = 40000;
    // Entry 1 is the first FM entry in use (1 % 3 == 1), so it is the first row of Fmdata.json,
    // where the round trip expects RxFre "88".
    cp->FMDadas[1].RxFre = 88;
    for (int i = 0; i < 250; ++i) {
        ScanList& s = cp->Scans[i];
        ScanList::Fields(s, Filler{i});
        ScanSetting::Fields(s.ScanSetting, Filler{i + 1});
        s.ID = static_cast<int16_t>(i + 1);
        // i % 5 == 2 puts 50 of the 250 lists in use, the first at index 2 with ID 3: the first
        // member row names ScanList_id "3", and the member file holds 50 × 50 rows, since every
        // slot of each list is written, the -1 ones too.
        s.Valid = i % 5 == 2;
        s.Reserved_Name.Clear();
        s.ChannelList2.CH_Count = 3;
        for (int p = 0; p < 50; ++p) {
            // Only the first three slots hold channels (i, i + 7, i + 14) and the rest -1; row 49
            // of the member file is the last slot of the first list, so it reads "-1".
            s.ChannelList2.CH_Index[p] = static_cast<int16_t>(p < 3 ? i + p * 7 : -1);
            s.ChannelList2.Zone_Index[p] = static_cast<int16_t>(p < 3 ? p + 1 : -1);
        }
    }
    // Zones 1, 2 and 4 in use with 3, 2 and 1 members; zone 3 not in use but holding members.
    const std::vector<std::vector<int16_t>> members = {{5, 9, 2}, {7, 0}, {3, 4, 8, 6}, {11}};
    for (int i = 0; i < 4; ++i) {
        Zone& z = cp->Zones[static_cast<size_t>(i)];
        z.ID = static_cast<int16_t>(i + 1);
        z.Valid = i == 2 ? 0 : 1;
        z.ZoneName = QStringLiteral("Zone \"%1\"").arg(i + 1);
        z.CH_Count = static_cast<int16_t>(members[static_cast<size_t>(i)].size());
        // std::copy fills only the leading slots; the rest of CH_Index keeps what Cur() held.
        std::copy(members[i].begin(), members[i].end(), z.CH_Index.begin());
        z.CurWorkCH = members[i].front();
        z.CurWorkCH_Sub = members[i].back();
        z.hide = static_cast<uint8_t>(i);
    }
    // Bars in slots 1, 4 and 8 are switched on. The import is expected to pack them into slots 0,
    // 1 and 2 in that order, so the bar from slot 8 arrives in slot 2 with Radius 50008.
    for (int slot : {1, 4, 8}) {
        STR_ZONE_BARS::Fields(cp->ZONE_BARS[static_cast<size_t>(slot)], Filler{slot});
        cp->ZONE_BARS[static_cast<size_t>(slot)].OnOff = 1;
        cp->ZONE_BARS[static_cast<size_t>(slot)].Radius = 50000 + slot;
    }
    // An RX group list in use with references in slots 1, 2 and 6; one not in use holding one.
    for (int i : {0, 5}) {
        GCall& g = cp->GCall_List[static_cast<size_t>(i)];
        g.ID = static_cast<int16_t>(i + 1);
        g.Valid = i == 0 ? 1 : 0;
        g.G_Name = QStringLiteral("Group \"%1\"").arg(i);
        g.G_Count = 3;
        g.G_Call.fill(-1);
        g.G_Call[0] = 7;
        g.G_Call[1] = 9999;
        g.G_Call[5] = 12 + i;
    }
    // Roaming channels in use in slots 3 and 8; a roaming zone holding both.
    cp->Wander_CHs.fill(Wander_CH{});
    for (int slot : {2, 7}) {
        Wander_CH& w = cp->Wander_CHs[static_cast<size_t>(slot)];
        // Brace initialisation fills the leading members in declaration order, the last listed one
        // with {}; the name is set separately.
        w = {1, 438.5 + slot, 438.4, static_cast<uint8_t>(slot), 1, {}};
        w.WCName = QStringLiteral("Hill %1").arg(slot);
    }
    // The zone lists slot 7 before slot 2. After import the channels sit in slots 0 and 1, so the
    // zone's indexes must be rewritten to point at the moved channels, as the round trip checks
    // through RomaCH_Index.
    RomaZone& roam = cp->RomaZones[1];
    roam.ID = 2;
    roam.Valid = 1;
    roam.Name = QStringLiteral("Trip");
    roam.RomaCH_Count = 2;
    roam.RomaCH_Index.fill(-1);
    roam.RomaCH_Index[0] = 7;
    roam.RomaCH_Index[1] = 2;
    // DTMF: every code and setting set; a code of the full 16 digits, another left empty.
    DTMFData& dtmf = cp->SettingsData.DTMFData;
    DTMFData::Fields(dtmf, Filler{11});
    dtmf.GroupCode = 255;
    dtmf.DTMFID = QStringLiteral("907");
    int code = 0;
    // code runs across the four single codes (0 to 3) and then the sixteen table codes (4 to 19),
    // so each code differs from every other.
    for (DTMFEncInfo* c : {&dtmf.EncStart, &dtmf.EncEnd, &dtmf.Kill, &dtmf.Stun})
        DTMFEncInfo::Fields(*c, Filler{code++});
    for (DTMFEncInfo& c : dtmf.EncInfo) DTMFEncInfo::Fields(c, Filler{code++});
    // A code filling all 16 digits with Length 16, the longest the round trip checks.
    dtmf.EncInfo[3].Code = QStringLiteral("0123456789ABCDEF");
    dtmf.EncInfo[3].Length = 16;
    // Entry 15 is reset and given an empty code, which must still be written as a row with an
    // empty Code.
    dtmf.EncInfo[15] = {};
    dtmf.EncInfo[15].Code = QString();   // empty as the DTMF editor stores it
    // 2-Tone: encode IDs 3 and 17 in use, decode entries 0, 5 and 15.
    Tone2Data& two = cp->SettingsData.Tone2Data;
    Tone2Data::Fields(two, Filler{21});
    two.Decode_FirstTone = 321.7;
    for (int i = 0; i < 24; ++i) {
        tone2inf::Fields(two.Inf[i], Filler{i});
        two.Inf[i].ID = static_cast<int16_t>(i + 1);
        // Encode entries 2 and 16 carry IDs 3 and 17, so tone2inf.json has two rows, the second
        // with ID "17" and the FirstTone 1000 set below.
        two.Inf[i].Valid = i == 2 || i == 16;
    }
    two.Inf[16].FirstTone = 1000;
    for (int i = 0; i < 16; ++i) {
        Tone2_Decode::Fields(cp->Tone2_Decodes[i], Filler{i + 30});
        // Decode IDs start at 0, unlike the encode IDs, and the round trip expects the first
        // decode row to read ID "0".
        cp->Tone2_Decodes[i].ID = static_cast<int16_t>(i);
        cp->Tone2_Decodes[i].Valid = i == 0 || i == 5 || i == 15;
    }
    // 5-Tone: encode IDs 1 and 50 in use; a start code not in use still travels.
    Tone5Data& five = cp->SettingsData.Tone5Data;
    Tone5Data::Fields(five, Filler{41});
    for (int i = 0; i < 16; ++i) {
        Tone5Infomation2::Fields(five.InfoCode[i], Filler{i});
        five.CurTone5DefineTS[i] = static_cast<int16_t>(20000 + i);
    }
    five.InfoCode[2].Tones = QStringLiteral("0123456789ABC");
    Tone5Info::Fields(five.InfoStart, Filler{2});
    Tone5Info::Fields(five.InfoEnd, Filler{3});
    // The start code is marked not in use but is still expected in Tone5InfoStart.json with Valid
    // "0".
    five.InfoStart.Valid = 0;
    five.InfoStart.ToneLong = 20;
    for (int i = 0; i < 100; ++i) {
        Tone5Info::Fields(five.Info[i], Filler{i});
        five.Info[i].ID = static_cast<int16_t>(i + 1);
        // Entries 0 and 49 are in use with IDs 1 and 50; the rest travel only in Cur()'s form,
        // since the round trip substitutes Cur()'s entries where Valid is not above 0.
        five.Info[i].Valid = i == 0 || i == 49;
    }
    five.Info[49].Tones = QString(40, u'E');
    // APRS: every carried field set, a destination of digits only, every array element its own value.
    APRS_Information& aprs = cp->APRS_Information;
    APRS_Information::Fields(aprs, Filler{9});
    // Digits only with leading zeros, which must come back as text "000123", not as a number.
    aprs.DestAdd = QStringLiteral("000123");
    aprs.AprsTxFreq = 144.39;
    aprs.AprsHighData = 40000;
    for (int i = 0; i < 8; ++i) {
        aprs.DigiAprsSlot[i] = static_cast<uint8_t>(i + 1);
        aprs.DigiUpChan[i] = static_cast<int16_t>(100 + i);
        aprs.DigiUpId1[i] = 16777215 - i;
        aprs.DigiUpAttr1[i] = static_cast<uint8_t>(2 + i);
        aprs.AprsTxFreq1[i] = 438.5 + i * 0.0125;
    }
    for (int i = 0; i < 32; ++i) {
        aprs.ANA_APRS[i].RecAllow = static_cast<int16_t>(1 + i % 2);
        aprs.ANA_APRS[i].ID = QStringLiteral("C\"%1").arg(i);
        aprs.ANA_APRS[i].SSID = static_cast<int16_t>(i + 1);
    }
    // part increases through every element of the sixteen position arrays, so each element holds a
    // value of its own and a misplaced element shows up.
    int16_t part = 1;
    for (auto* group : {&aprs.LatiDegree_1, &aprs.LatiMinInt_1, &aprs.LatiMinMark_1, &aprs.LatiKind_1,
                        &aprs.LongtiDegree_1, &aprs.LongtiMinInt_1, &aprs.LongtiMinMark_1, &aprs.LongtiKind_1})
        for (int16_t& v : *group) v = part++;
    for (auto* group : {&aprs.LatiDegree_2, &aprs.LatiMinInt_2, &aprs.LatiMinMark_2, &aprs.LatiKind_2,
                        &aprs.LongtiDegree_2, &aprs.LongtiMinInt_2, &aprs.LongtiMinMark_2, &aprs.LongtiKind_2})
        for (int16_t& v : *group) v = part++;

    // Optional and further settings: every field set; the range limits with fractions.
    Option& opt = cp->SettingsData.Option;
    Option::Fields(opt, Filler{7});
    // The keys hold -5 to -14, which option_key.json is expected to list in order, ten rows.
    for (int k = 0; k < Option::PfKeyCount; ++k) opt.PF[static_cast<size_t>(k)] = static_cast<int16_t>(-5 - k);
    opt.VfoScanFreq0 = 136.125f;
    opt.VfoScanFreq1 = 174;
    opt.VfoScanFreq2 = 400.0125f;
    opt.VfoScanFreq3 = 480.5f;
    opt.AprsTxFreq = 144.39;
    opt.Start_Char = QStringLiteral("HELLO");
    cp->GpsExampleText = QString(32, u'G');
    Optional_Ex::Fields(cp->Optional_Ex, Filler{9});
    cp->Optional_Ex.AutoRepFreq0 = 145.6;
    cp->Optional_Ex.AutoRepMinFreqV2 = 144.125;
    cp->Optional_Ex.AutoRepMaxFreqV2 = 148;
    cp->Optional_Ex.AutoRepMinFreqU2 = 430.0125;
    cp->Optional_Ex.autoRepMaxFreqU2 = 479.99;
    // Alarm and one-key record: every field; a message text of full length.
    Alert::Fields(cp->SettingsData.Alert, Filler{61});
    cp->SettingsData.Alert.Rx_Time = 5;
    cp->SettingsData.Alert.Digi_Rx_Time = 7;
    cp->SettingsData.Alert.D_Kill_Str = QString(250, u'K');
    OneKey& one = cp->SettingsData.OneKey;
    for (size_t i = 0; i < one.QiuckCall.size(); ++i) QiuckCall::Fields(one.QiuckCall[i], Filler{int(i) + 70});
    for (size_t i = 0; i < one.StatusInformation.size(); ++i)
        StatusInformation::Fields(one.StatusInformation[i], Filler{int(i) + 80});
    for (size_t i = 0; i < one.OneKeys.size(); ++i) OneKeys::Fields(one.OneKeys[i], Filler{int(i) + 120});
    one.OneKeys[3].CallList = 70000;
    // Privacy keys: two ARC4 and two AES keys whose numbers are not their places; the codes with
    // both values different.
    for (Arc4Key& k : cp->Arc4Keys) k = Arc4Key{};
    for (AesKey& k : cp->AesKeys) k = AesKey{};
    auto arc4 = [&](int at, uint8_t show, uint8_t id, const QString& key) {
        Arc4Key& k = cp->Arc4Keys[size_t(at)];
        k.isshowdata = show, k.key_id = id, k.emg_key = key;
    };
    auto aes = [&](int at, uint8_t show, uint8_t id, const QString& key) {
        AesKey& k = cp->AesKeys[size_t(at)];
        // The AES key count is taken from the key text's length, 64 for the first key and 4 for
        // the second.
        k.isshowdata = show, k.key_id = id, k.EMG_Key = key, k.aes_key_num = uint8_t(key.size());
    };
    // Slot 0 holds key number 3 and slot 10 number 200; the import places a key by its number, so
    // they land in slots 2 and 199.
    arc4(0, 1, 3, QStringLiteral("0123456789"));
    arc4(10, 2, 200, QStringLiteral("ab\\\"C"));
    // Slot 0 holds AES key number 2 and slot 9 number 255; they land in slots 1 and 254.
    aes(0, 1, 2, QString(64, u'F'));
    aes(9, 0, 255, QStringLiteral("0A1B"));
    // Code_N from -70000 down and Code_E from 65535 down, values beyond the 16-bit range and at
    // its unsigned top.
    for (int i = 0; i < 32; ++i) cp->EMG_Codes[i] = {-70000 - i, 65535 - i};
    // Contacts 1, 2, 9 in use and 501 with Valid 2 (written too); a name of full length and one of
    // two characters before NULs. The database: Valid 1 is written, Valid 2 is not.
    auto contact = [](ContactRecord& c, int index, int16_t valid) {
        // Fields comes first because Filler writes ID and Valid too, which are then set to the
        // values the test needs.
        ContactRecord::Fields(c, Filler{index});
        c.ID = index + 1;
        c.Valid = valid;
    };
    for (int i : {0, 1, 8}) contact(cp->Contacts[size_t(i)], i, 1);
    contact(cp->Contacts[500], 500, 2);
    // 16 characters, a full-length name.
    cp->Contacts[0].Name = QString(16, u'W');
    // Clear and then two characters write "Jo" with NULs behind it; the export is expected to
    // write just "Jo".
    cp->Contacts[1].Name.Clear();
    cp->Contacts[1].Name.chars[0] = u'J';
    cp->Contacts[1].Name.chars[1] = u'o';
    // Indexes 0, 39999 and 499999 reach IDs of 1, 5 and 6 digits, the last at 500000, the top of
    // the database.
    for (int i : {0, 39999, 499999}) contact(cp->RX_Contacts[i], i, 1);
    contact(cp->RX_Contacts[7], 7, 2);
    cp->RX_Contacts[499999].Code = 16777215;
    contact(cp->SettingsData.Alert.AlarmContact, 3, 1);
    return cp;
}

// Each test gets a fresh temporary folder that is removed with the fixture; Index names the set's
// index file there, and File names a table file beside it.
class JsonExchange : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Index() const { return dir.filePath(QStringLiteral("set.LSTJ")); }
    QString File(const QString& name) const { return dir.filePath(name); }
};

TEST_F(JsonExchange, DefaultCodeplugExportsValidJson) {
    // The second argument is written as the machine id: machine.json is expected to read id "3",
    // and the round trip exports 17 and reads it back into SettingsData.Band.
    const ExportResult result = ExportJson(Cur(), 3, Index());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The index lists exactly these files in this order and the result's file list matches. No key
    // files appear here, while the round trip, exporting with ExportOptions{true, true, true},
    // reads ARC4s.json, EMG_Code32s.json and EMG_Codes.json.
    const QStringList expected = {"ChannelDadas.json",
                                  "zones.json",
                                  "zoness.json",
                                  "STR_ZONE_BARS.json",
                                  "option.json",
                                  "Cur_Opt_Ex.json",
                                  "option_key.json",
                                  "ToneTip_S.json",
                                  "ToneTip_E.json",
                                  "ToneTip_O.json",
                                  "ToneTip_A.json",
                                  "ToneTip_B.json",
                                  "MasterCodeData.json",
                                  "Talk_Alias.json",
                                  "APRS_Information.json",
                                  "APRS_Information_DigiAprsSlot.json",
                                  "APRS_Information_DigiUpChan.json",
                                  "APRS_Information_DigiUpId1.json",
                                  "APRS_Information_DigiUpAttr1.json",
                                  "APRS_Information_ANA_APRS.json",
                                  "APRS_Information_ANA_AprsTxFreq1.json",
                                  "APRS_Information_LatiDegree_1.json",
                                  "APRS_Information_LatiDegree_2.json",
                                  "APRS_Information_LatiMinInt_1.json",
                                  "APRS_Information_LatiMinInt_2.json",
                                  "APRS_Information_LatiMinMark_1.json",
                                  "APRS_Information_LatiMinMark_2.json",
                                  "APRS_Information_LatiKind_1.json",
                                  "APRS_Information_LatiKind_2.json",
                                  "APRS_Information_LongtiDegree_1.json",
                                  "APRS_Information_LongtiDegree_2.json",
                                  "APRS_Information_LongtiMinInt_1.json",
                                  "APRS_Information_LongtiMinInt_2.json",
                                  "APRS_Information_LongtiMinMark_1.json",
                                  "APRS_Information_LongtiMinMark_2.json",
                                  "APRS_Information_LongtiKind_1.json",
                                  "APRS_Information_LongtiKind_2.json",
                                  "ScanList.json",
                                  "ScanList_ScanSetting.json",
                                  "ScanList_ChannelList2.json",
                                  "ScanList_ChannelList2_Zone_Index.json",
                                  "ScanList_ChannelList2_CH_Index.json",
                                  "Fmdata.json",
                                  "GCall_List.json",
                                  "GCall_List_G_Call.json",
                                  "Wander_Channel.json",
                                  "Cur_RomaZones.json",
                                  "Cur_RomaZonesList.json",
                                  "QiuckCall.json",
                                  "StatusInformation.json",
                                  "OneKeys.json",
                                  "SelfCodeData.json",
                                  "SMSData.json",
                                  "CommunicationUnit.json",
                                  "Tone2Data.json",
                                  "tone2inf.json",
                                  "Tone2_Decode.json",
                                  "Tone5Data.json",
                                  "Tone5Infomation2.json",
                                  "Tone5InfoStart.json",
                                  "Tone5InfoEnd.json",
                                  "Tone5Info.json",
                                  "CurTone5DefineTS.json",
                                  "DTMFData.json",
                                  "DTMFEncInfo.json",
                                  "DTMFEncStart.json",
                                  "DTMFEncEnd.json",
                                  "DTMFKill.json",
                                  "DTMFStun.json",
                                  "alert_Information.json",
                                  "alert_Information_contact.json",
                                  "machine.json",
                                  "Contacts.json",
                                  "RxContacts.json"};
    EXPECT_EQ(Lines(Index()), expected);
    EXPECT_EQ(result.files, expected);

    int valid = 0;
    for (const ChannelData& c : Cur().ChannelDadas) valid += c.Valid > 0;
    const auto channels = StrictRows(File("ChannelDadas.json"), ColumnNames("ChannelDadas.json"));
    EXPECT_EQ(channels.size(), valid);
    // Strictly increasing IDs mean channels are written in index order and no channel twice.
    for (qsizetype i = 1; i < channels.size(); ++i)
        EXPECT_LT(channels[i - 1]["ID"].toString().toInt(), channels[i]["ID"].toString().toInt());

    // All 250 radio ID rows, in use or not.
    EXPECT_EQ(StrictRows(File("SelfCodeData.json"), ColumnNames("SelfCodeData.json")).size(), 250);
    // An alarm contact not in use and an empty contact list give empty files.
    ASSERT_EQ(Cur().SettingsData.Alert.AlarmContact.Valid, 0);
    // An empty table gives a file of zero bytes, not a "[" and "]" pair.
    EXPECT_EQ(QFileInfo(File("alert_Information_contact.json")).size(), 0);
    const bool anyContact =
        std::any_of(Cur().Contacts.begin(), Cur().Contacts.end(), [](const ContactRecord& c) { return c.Valid > 0; });
    EXPECT_EQ(QFileInfo(File("Contacts.json")).size() > 0, anyContact);
    const auto machine = StrictRows(File("machine.json"), {"id", "type"});
    ASSERT_EQ(machine.size(), 1);
    // Values are written as text even where they are numbers.
    EXPECT_EQ(machine[0]["id"].toString(), u"3");
    EXPECT_EQ(machine[0]["type"].toString(), u"TZ6240");
}

TEST_F(JsonExchange, FilledCodeplugRoundTrips) {
    auto source = FilledCodeplug();
    // The three options add the key tables that the default export leaves out.
    const ExportResult exported = ExportJson(*source, 17, Index(), ExportOptions{true, true, true});
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();

    const auto rows = StrictRows(File("ChannelDadas.json"), ColumnNames("ChannelDadas.json"));
    // Rows are the four list channels and the two VFOs, in index order.
    ASSERT_EQ(rows.size(), 6);   // the unused channel 2 is not among them
    EXPECT_EQ(rows[0]["RX_Fre"].toString(), u"438.5");
    EXPECT_EQ(rows[0]["GroupID_Index"].toString(), u"-1");
    EXPECT_EQ(rows[0]["Name"].toString(), QStringLiteral("a\"b\\c\r\nd\t/x"));
    EXPECT_EQ(rows[4]["ID"].toString(), u"4001");
    StrictRows(File("SelfCodeData.json"), ColumnNames("SelfCodeData.json"));

    auto target = Codeplug::Create();
    target->AssignExceptContactDatabase(Cur());
    // Channel 1 is reset so that any import into it would show; the source's channel 1 is not in
    // use and must leave it untouched.
    target->ChannelDadas[1] = ChannelData{};
    const ImportResult imported = ImportJson(*target, Index());
    EXPECT_TRUE(imported.clean()) << ProblemLines(imported, 10).toStdString();
    for (int i : {0, 4, 99, 3999, Codeplug::VfoA, Codeplug::VfoB}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(target->ChannelDadas[i] == source->ChannelDadas[i]);
    }
    EXPECT_TRUE(target->ChannelDadas[1] == ChannelData{});   // not in the set: left as it was
    for (int i = 0; i < 250; ++i) {
        Person expected = source->Persons[i];
        expected.Reserved_Name = target->Persons[i].Reserved_Name;   // reserved texts are not read
        EXPECT_TRUE(target->Persons[i] == expected) << i;
    }
    // The band comes from the machine id written by the export's second argument, 17.
    EXPECT_EQ(target->SettingsData.Band, 17);
    EXPECT_TRUE(target->Opt_ToneTip == source->Opt_ToneTip);
    EXPECT_TRUE(target->MasterCodeData == source->MasterCodeData);
    EXPECT_TRUE(target->Talk_Alias == source->Talk_Alias);
    const auto steps = StrictRows(File("ToneTip_O.json"), {"Freq", "Time"});
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[0]["Freq"].toString(), u"370");   // step 0 of the third melody
    EXPECT_EQ(StrictRows(File("Talk_Alias.json"), ColumnNames("Talk_Alias.json")).size(), 1);
    EXPECT_EQ(StrictRows(File("MasterCodeData.json"), {"Valid", "Code", "Name"}).size(), 1);

    const auto fm = StrictRows(File("Fmdata.json"), {"ID", "Valid", "Scan", "RxFre"});
    ASSERT_EQ(fm.size(), 34);   // 33 used channels and the FM VFO
    EXPECT_EQ(fm[0]["RxFre"].toString(), u"88");
    EXPECT_EQ(fm.back()["ID"].toString(), u"101");
    EXPECT_EQ(StrictRows(File("SMSData.json"), ColumnNames("SMSData.json")).size(), 34);
    EXPECT_EQ(StrictRows(File("CommunicationUnit.json"), ColumnNames("CommunicationUnit.json")).size(), 43);
    // For tables carrying only records in use, each target entry must equal the source's where the
    // source used it and Cur()'s otherwise, Cur() being what the target started from.
    auto sameUsed = [](const auto& got, const auto& sent, const auto& kept, const char* what) {
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i] == (sent[i].Valid > 0 ? sent[i] : kept[i])) << what << " " << i;
    };
    sameUsed(target->FMDadas, source->FMDadas, Cur().FMDadas, "FM");
    sameUsed(target->PreSMSs, source->PreSMSs, Cur().PreSMSs, "message");
    // Call-book reserved names are not read, so the expected records take the target's own before
    // the comparison.
    auto keptReserved = source->CBs;
    for (size_t i = 0; i < keptReserved.size(); ++i) keptReserved[i].Reserved_Name = target->CBs[i].Reserved_Name;
    sameUsed(target->CBs, keptReserved, Cur().CBs, "call book");

    const auto members = StrictRows(File("ScanList_ChannelList2_CH_Index.json"), {"ScanList_id", "CH_Index"});
    // 50 lists in use with all 50 slots each; the first row belongs to list ID 3, and row 49 is
    // that list's last slot, -1.
    ASSERT_EQ(members.size(), 50 * 50);   // 50 lists in use, every entry of each
    EXPECT_EQ(members[0]["ScanList_id"].toString(), u"3");
    EXPECT_EQ(members[49]["CH_Index"].toString(), u"-1");
    EXPECT_EQ(StrictRows(File("ScanList.json"), {"ID", "Valid", "Name", "Reserved_Name"}).size(), 50);
    EXPECT_EQ(StrictRows(File("ScanList_ScanSetting.json"), ColumnNames("ScanList_ScanSetting.json")).size(), 50);
    auto sentScans = source->Scans;
    for (size_t i = 0; i < sentScans.size(); ++i) sentScans[i].Reserved_Name = target->Scans[i].Reserved_Name;
    sameUsed(target->Scans, sentScans, Cur().Scans, "scan list");

    EXPECT_EQ(StrictRows(File("zones.json"), ColumnNames("zones.json")).size(), 3);
    // 3 + 2 + 4 + 1 members, the unused zone's four included.
    EXPECT_EQ(StrictRows(File("zoness.json"), {"zoneId", "CH_Index"}).size(), 10);
    for (int i : {0, 1, 3}) EXPECT_TRUE(target->Zones[i] == source->Zones[i]) << i;
    // A zone not in use travels only with its members.
    EXPECT_EQ(target->Zones[2].CH_Count, 4);
    EXPECT_EQ(target->Zones[2].CH_Index[3], 6);
    // The unused zone's Valid is not expected to come from the source, so the target keeps what
    // Cur() held.
    EXPECT_EQ(target->Zones[2].Valid, Cur().Zones[2].Valid);
    // Bars switched on fill the first slots in their order; the others keep what they held.
    const auto bars = StrictRows(File("STR_ZONE_BARS.json"), ColumnNames("STR_ZONE_BARS.json"));
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[2]["Radius"].toString(), u"50008");
    for (int i = 0; i < 3; ++i) {
        // Row 0 came from slot 1, row 1 from slot 4, row 2 from slot 8; the bars' reserved texts
        // are not read and are taken from the target.
        STR_ZONE_BARS expected = source->ZONE_BARS[static_cast<size_t>(i == 0 ? 1 : i == 1 ? 4 : 8)];
        expected.Reserved_Text = target->ZONE_BARS[static_cast<size_t>(i)].Reserved_Text;
        expected.Reserved_Name = target->ZONE_BARS[static_cast<size_t>(i)].Reserved_Name;
        EXPECT_TRUE(target->ZONE_BARS[static_cast<size_t>(i)] == expected) << i;
    }
    // Slot 3 lies past the three packed bars and keeps Cur()'s bar.
    EXPECT_TRUE(target->ZONE_BARS[3] == Cur().ZONE_BARS[3]);

    // Group lists: the references close up to the front of their list.
    EXPECT_EQ(StrictRows(File("GCall_List.json"), ColumnNames("GCall_List.json")).size(), 1);
    // Both lists are expected to be closed up to slots 0 to 2: 7, 9999, then 12 for list 0 and 17
    // for list 5.
    for (int i : {0, 5}) {
        const GCall& g = target->GCall_List[static_cast<size_t>(i)];
        EXPECT_EQ(g.G_Call[0], 7);
        EXPECT_EQ(g.G_Call[1], 9999);
        EXPECT_EQ(g.G_Call[2], 12 + i);
    }
    EXPECT_TRUE(target->GCall_List[0].G_Name == source->GCall_List[0].G_Name);
    EXPECT_EQ(target->GCall_List[0].G_Count, 3);
    // Roaming channels fill the first places; the zone still names the same channels.
    EXPECT_EQ(StrictRows(File("Cur_RomaZonesList.json"), {"ID", "RomaCH_Index"}).size(), 64 * 64);
    EXPECT_TRUE(target->Wander_CHs[0] == source->Wander_CHs[2]);
    EXPECT_TRUE(target->Wander_CHs[1] == source->Wander_CHs[7]);
    const RomaZone& roam = target->RomaZones[1];
    EXPECT_EQ(roam.Name.Text(), u"Trip");
    ASSERT_EQ(roam.RomaCH_Count, 2);
    // The zone listed slot 7 first, now moved to slot 1; its first index must follow it there.
    EXPECT_TRUE(target->Wander_CHs[static_cast<size_t>(roam.RomaCH_Index[0])] == source->Wander_CHs[7]);
    EXPECT_TRUE(target->Wander_CHs[static_cast<size_t>(roam.RomaCH_Index[1])] == source->Wander_CHs[2]);

    // DTMF: all sixteen codes, empty ones too, and the four single codes.
    const auto dtmf = StrictRows(File("DTMFData.json"), ColumnNames("DTMFData.json"));
    ASSERT_EQ(dtmf.size(), 1);
    EXPECT_EQ(dtmf[0]["GroupCode"].toString(), u"255");
    const auto codes = StrictRows(File("DTMFEncInfo.json"), {"Code", "Length"});
    ASSERT_EQ(codes.size(), 16);
    EXPECT_EQ(codes[3]["Code"].toString(), u"0123456789ABCDEF");
    // The emptied code still gives a row, with an empty Code.
    EXPECT_EQ(codes[15]["Code"].toString(), u"");
    for (const char* file : {"DTMFEncStart.json", "DTMFEncEnd.json", "DTMFKill.json", "DTMFStun.json"})
        EXPECT_EQ(StrictRows(File(file), {"Code", "Length"}).size(), 1) << file;
    EXPECT_TRUE(target->SettingsData.DTMFData == source->SettingsData.DTMFData);

    // 2-Tone: only the entries in use travel, each back to its own place.
    const auto two = StrictRows(File("Tone2Data.json"), ColumnNames("Tone2Data.json"));
    ASSERT_EQ(two.size(), 1);
    // The double 321.7 is expected as its shortest text, with no trailing digits.
    EXPECT_EQ(two[0]["Decode_FirstTone"].toString(), u"321.7");
    const auto twoIds = StrictRows(File("tone2inf.json"), ColumnNames("tone2inf.json"));
    ASSERT_EQ(twoIds.size(), 2);
    // The second encode row is entry 16, ID 17, carrying the FirstTone 1000 set on it.
    EXPECT_EQ(twoIds[1]["ID"].toString(), u"17");
    EXPECT_EQ(twoIds[1]["FirstTone"].toString(), u"1000");
    const auto decodes = StrictRows(File("Tone2_Decode.json"), ColumnNames("Tone2_Decode.json"));
    ASSERT_EQ(decodes.size(), 3);
    EXPECT_EQ(decodes[0]["ID"].toString(), u"0");
    Tone2Data sentTwo = source->SettingsData.Tone2Data;
    // Encode entries not in use are not written, so the expected data takes Cur()'s entry there.
    for (size_t i = 0; i < sentTwo.Inf.size(); ++i)
        if (sentTwo.Inf[i].Valid <= 0) sentTwo.Inf[i] = Cur().SettingsData.Tone2Data.Inf[i];
    EXPECT_TRUE(target->SettingsData.Tone2Data == sentTwo);
    sameUsed(target->Tone2_Decodes, source->Tone2_Decodes, Cur().Tone2_Decodes, "2-Tone decode");

    // 5-Tone: decode codes, start and end codes and the tone set whole, encode IDs in use only.
    EXPECT_EQ(StrictRows(File("Tone5Data.json"), ColumnNames("Tone5Data.json")).size(), 1);
    const auto fiveCodes = StrictRows(File("Tone5Infomation2.json"), ColumnNames("Tone5Infomation2.json"));
    ASSERT_EQ(fiveCodes.size(), 16);
    EXPECT_EQ(fiveCodes[2]["Tones"].toString(), u"0123456789ABC");
    const auto start = StrictRows(File("Tone5InfoStart.json"), ColumnNames("Tone5InfoStart.json"));
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start[0]["Valid"].toString(), u"0");
    EXPECT_EQ(StrictRows(File("Tone5InfoEnd.json"), ColumnNames("Tone5InfoEnd.json")).size(), 1);
    const auto fiveIds = StrictRows(File("Tone5Info.json"), ColumnNames("Tone5Info.json"));
    ASSERT_EQ(fiveIds.size(), 2);
    EXPECT_EQ(fiveIds[1]["ID"].toString(), u"50");
    const auto toneSet = StrictRows(File("CurTone5DefineTS.json"), {"code"});
    ASSERT_EQ(toneSet.size(), 16);
    EXPECT_EQ(toneSet[15]["code"].toString(), u"20015");
    Tone5Data sentFive = source->SettingsData.Tone5Data;
    // The reserved tone text is not read, so the target's value stands in the expected record.
    sentFive.UncodeTones_Reserved = target->SettingsData.Tone5Data.UncodeTones_Reserved;   // reserved: not read
    for (size_t i = 0; i < sentFive.Info.size(); ++i)
        if (sentFive.Info[i].Valid <= 0) sentFive.Info[i] = Cur().SettingsData.Tone5Data.Info[i];
    EXPECT_TRUE(target->SettingsData.Tone5Data == sentFive);

    APRS_Information sentAprs = source->APRS_Information;
    const APRS_Information& gotAprs = target->APRS_Information;
    // Fields that no table carries stay as they were.
    sentAprs.Reserved_Aprs1 = gotAprs.Reserved_Aprs1;
    sentAprs.Reserved_Aprs2 = gotAprs.Reserved_Aprs2;
    sentAprs.Reserved_Aprs3 = gotAprs.Reserved_Aprs3;
    sentAprs.AprsRadioByte = gotAprs.AprsRadioByte;
    EXPECT_TRUE(gotAprs == sentAprs);
    const auto aprsRow = StrictRows(File("APRS_Information.json"), ColumnNames("APRS_Information.json"));
    ASSERT_EQ(aprsRow.size(), 1);
    EXPECT_EQ(aprsRow[0]["DestAdd"].toString(), u"000123");
    EXPECT_EQ(aprsRow[0]["AprsTxFreq"].toString(), u"144.39");
    const auto receive = StrictRows(File("APRS_Information_ANA_APRS.json"), {"RecAllow", "ID", "SSID"});
    ASSERT_EQ(receive.size(), 32);
    EXPECT_EQ(receive[31]["ID"].toString(), u"C\"31");
    const auto ids = StrictRows(File("APRS_Information_DigiUpId1.json"), {"DigiUpId1"});
    ASSERT_EQ(ids.size(), 8);
    EXPECT_EQ(ids[0]["DigiUpId1"].toString(), u"16777215");
    const auto freqs = StrictRows(File("APRS_Information_ANA_AprsTxFreq1.json"), {"AprsTxFreq1"});
    ASSERT_EQ(freqs.size(), 8);
    EXPECT_EQ(freqs[0]["AprsTxFreq1"].toString(), u"438.5");
    EXPECT_EQ(StrictRows(File("APRS_Information_LatiKind_1.json"), {"LatiKind_1"}).size(), 4);
    EXPECT_EQ(StrictRows(File("APRS_Information_LongtiKind_2.json"), {"LongtiKind_2"}).size(), 3);

    // Settings: one row each, the keys ten rows in their order; the reserved fields stay home.
    const auto option = StrictRows(File("option.json"), ColumnNames("option.json"));
    ASSERT_EQ(option.size(), 1);
    // The option row carries 107 keys, the further-settings row below 70.
    EXPECT_EQ(option[0].size(), 107);
    EXPECT_EQ(option[0]["Start_Char"].toString(), u"HELLO");
    EXPECT_EQ(option[0]["VfoScanFreq0"].toString(), u"136.125");
    const auto keys = StrictRows(File("option_key.json"), {"pf"});
    ASSERT_EQ(keys.size(), 10);
    EXPECT_EQ(keys[0]["pf"].toString(), u"-5");
    EXPECT_EQ(keys[9]["pf"].toString(), u"-14");
    Option sentOpt = source->SettingsData.Option;
    const Option& gotOpt = target->SettingsData.Option;
    sentOpt.Reserved_Start_Char = gotOpt.Reserved_Start_Char;
    sentOpt.Reserved_EMG_Kind = gotOpt.Reserved_EMG_Kind;
    sentOpt.Reserved_DigiKillEn = gotOpt.Reserved_DigiKillEn;
    sentOpt.Reserved_Option1 = gotOpt.Reserved_Option1;
    sentOpt.Reserved_Option2 = gotOpt.Reserved_Option2;
    EXPECT_TRUE(gotOpt == sentOpt);
    EXPECT_TRUE(target->GpsExampleText == source->GpsExampleText);
    const auto further = StrictRows(File("Cur_Opt_Ex.json"), ColumnNames("Cur_Opt_Ex.json"));
    ASSERT_EQ(further.size(), 1);
    EXPECT_EQ(further[0].size(), 70);
    // The columns named "int" and "AmChanVfo" are written with empty values.
    EXPECT_EQ(further[0]["int"].toString(), u"");
    EXPECT_EQ(further[0]["AmChanVfo"].toString(), u"");
    EXPECT_EQ(further[0]["AutoRepFreq0"].toString(), u"145.6");
    EXPECT_EQ(further[0]["autoRepMaxFreqU2"].toString(), u"479.99");
    EXPECT_EQ(further[0]["AutoRepMaxFreqV2"].toString(), u"148");
    Optional_Ex sentEx = source->Optional_Ex;
    // These three fields are not read back, so the expected record takes the target's values.
    sentEx.AprsDistanceDis = target->Optional_Ex.AprsDistanceDis;
    sentEx.MenuLowPower = target->Optional_Ex.MenuLowPower;
    sentEx.Reserved_Ex = target->Optional_Ex.Reserved_Ex;
    EXPECT_TRUE(target->Optional_Ex == sentEx);
    // Alarm and one-key tables: every entry travels, in use or not.
    const auto alert = StrictRows(File("alert_Information.json"), ColumnNames("alert_Information.json"));
    ASSERT_EQ(alert.size(), 1);
    EXPECT_EQ(alert[0]["Digi_Rx_Time"].toString(), u"7");
    Alert sentAlert = source->SettingsData.Alert;
    // The alarm contact's reserved texts stay the target's, like those of every other contact.
    sentAlert.AlarmContact = WithReservedOf(sentAlert.AlarmContact, target->SettingsData.Alert.AlarmContact);
    EXPECT_TRUE(target->SettingsData.Alert == sentAlert);
    EXPECT_EQ(StrictRows(File("QiuckCall.json"), {"Kind", "Call_ID"}).size(), 4);
    EXPECT_EQ(StrictRows(File("StatusInformation.json"), {"Valid", "ID", "Content"}).size(), 32);
    const auto oneKeys = StrictRows(File("OneKeys.json"), ColumnNames("OneKeys.json"));
    // 18 one-key rows; entry 3 carries 70000, beyond the 16-bit range.
    ASSERT_EQ(oneKeys.size(), 18);
    EXPECT_EQ(oneKeys[3]["CallList"].toString(), u"70000");
    EXPECT_TRUE(target->SettingsData.OneKey == source->SettingsData.OneKey);

    // Privacy keys land at the places their numbers give; the AES show flag does not travel.
    const auto arc4 = StrictRows(File("ARC4s.json"), {"key_id", "emg_key", "isshowdata"});
    // Only the two keys set in FilledCodeplug appear, in slot order; the first row is key number
    // 3.
    ASSERT_EQ(arc4.size(), 2);
    EXPECT_EQ(arc4[0]["key_id"].toString(), u"3");
    // Key number 3 is expected in slot 2, number 200 in slot 199, and slot 0, which no line names,
    // keeps Cur()'s key.
    EXPECT_TRUE(target->Arc4Keys[2] == source->Arc4Keys[0]);
    EXPECT_TRUE(target->Arc4Keys[199] == source->Arc4Keys[10]);
    EXPECT_TRUE(target->Arc4Keys[0] == Cur().Arc4Keys[0]);
    // Unlike the ARC4 file, the AES file is expected to hold 255 rows.
    EXPECT_EQ(StrictRows(File("EMG_Code32s.json"), {"key_id", "EMG_Key", "aes_key_num"}).size(), 255);
    for (auto [to, from] : {std::pair{1, 0}, std::pair{254, 9}}) {
        AesKey expected = source->AesKeys[size_t(from)];
        // The AES show flag is not expected back, so the target slot keeps Cur()'s flag.
        expected.isshowdata = Cur().AesKeys[size_t(to)].isshowdata;
        EXPECT_TRUE(target->AesKeys[size_t(to)] == expected) << to;
    }
    EXPECT_TRUE(target->AesKeys[0] == Cur().AesKeys[0]);   // its key line had no number
    const auto codes32 = StrictRows(File("EMG_Codes.json"), {"Code_N", "Code_E"});
    ASSERT_EQ(codes32.size(), 32);
    EXPECT_EQ(codes32[0]["Code_E"].toString(), u"65535");
    EXPECT_TRUE(target->EMG_Codes == source->EMG_Codes);

    // Contacts: those in use (Valid above 0) in index order; the database only with Valid 1; the
    // alarm contact in its own file. Entries the files do not name keep what the target held.
    const auto contacts = StrictRows(File("Contacts.json"), ColumnNames("Contacts.json"));
    ASSERT_EQ(contacts.size(), 4);
    // Contacts with Valid 1 and the one with Valid 2 are written, in index order, the last with ID
    // 501.
    EXPECT_EQ((QStringList{contacts[0]["ID"].toString(), contacts[1]["ID"].toString(), contacts[2]["ID"].toString(),
                           contacts[3]["ID"].toString()}),
              (QStringList{"1", "2", "9", "501"}));
    EXPECT_EQ(contacts[0]["Name"].toString(), QString(16, u'W'));
    EXPECT_EQ(contacts[1]["Name"].toString(), u"Jo");
    for (int i : {0, 1, 8, 500}) {
        ContactRecord expected = WithReservedOf(source->Contacts[size_t(i)], target->Contacts[size_t(i)]);
        if (i == 1) expected.Name = QStringLiteral("Jo");   // comes back blank-filled
        EXPECT_TRUE(target->Contacts[size_t(i)] == expected) << i;
    }
    // Contact 2 was left unused in the source and must keep what the target held.
    EXPECT_TRUE(target->Contacts[2] == Cur().Contacts[2]);
    const auto database = StrictRows(File("RxContacts.json"), ColumnNames("RxContacts.json"));
    ASSERT_EQ(database.size(), 3);
    // The third database row is index 499999, ID 500000, and its code 16777215 is expected back as
    // written.
    EXPECT_EQ(database[2]["ID"].toString(), u"500000");
    EXPECT_EQ(database[2]["Code"].toString(), u"16777215");
    for (int i : {0, 39999, 499999})
        EXPECT_TRUE(target->RX_Contacts[i] == WithReservedOf(source->RX_Contacts[i], target->RX_Contacts[i])) << i;
    // The target's database started empty, so a default record shows the Valid-2 entry was neither
    // written nor read.
    EXPECT_TRUE(target->RX_Contacts[7] == ContactRecord{});   // Valid 2: not written
    EXPECT_EQ(StrictRows(File("alert_Information_contact.json"), ColumnNames("alert_Information_contact.json")).size(),
              1);
}

// Settings lines: the keys counted over the whole import (an eleventh dropped), texts cut or
// blank-filled, range limits read with or without a fraction, and a further-settings value that
// does not fit ending the whole import.
TEST_F(JsonExchange, SettingsLinesFillTheirFields) {
    // Only the index and the files it names are written; the test checks which values reach the
    // codeplug and where reading stops.
    WriteFile(Index(), "option_key.json\r\noption.json\r\nCur_Opt_Ex.json\r\nzones.json\r\n");
    QByteArray keys = "[\r\n";
    for (int k = 0; k < 11; ++k)
        keys += (k == 3 ? "{\"Pf\":\"" : "{\"pf\":\"") + QByteArray::number(50 + k) + "\"}\r\n";
    WriteFile(File("option_key.json"), keys + "]\r\n");
    // 40 characters for a 32-character field, a frequency with more digits than a float keeps, a
    // password shorter than its field, and DigiMoni 256, which the test expects to end the line so
    // KeyLock after it is not stored.
    WriteFile(File("option.json"), "[\r\n{\"beep\":\"3\",\"GpsExampleText\":\"" + QByteArray(40, 'g') +
                                       "\",\"VfoScanFreq0\":\"145.1234567\",\"Password_Char\":\"12\","
                                       "\"DigiMoni\":\"256\",\"KeyLock\":\"9\"}\r\n]\r\n");
    // "autorepminfrequ2" in lower case is expected to set AutoRepMinFreqU2. SmsFormat 300 does not
    // fit, and unlike a bad value in option.json, this ends the whole import: ApoKind after it and
    // zones.json after this file stay unread.
    WriteFile(File("Cur_Opt_Ex.json"),
              "[\r\n{\"int\":\"5\",\"AutoRepMinFreqV2\":\"144.5\","
              "\"AutoRepMaxFreqV2\":\"146\",\"autoRepMaxFreqU2\":\"479.99\","
              "\"autorepminfrequ2\":\"144.125\",\"bkpic\":\"7\",\"SmsFormat\":\"300\","
              "\"ApoKind\":\"9\"}\r\n]\r\n");
    WriteFile(File("zones.json"), "[\r\n{\"id\":\"1\",\"Valid\":\"1\",\"ZoneName\":\"late\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const Option before = cp->SettingsData.Option;
    const Optional_Ex exBefore = cp->Optional_Ex;
    const QString zoneBefore = cp->Zones[0].ZoneName.Text();
    const ImportResult result = ImportJson(*cp, Index());
    // complete is false because the further-settings failure ended the import; the values before
    // the failure stay stored.
    EXPECT_FALSE(result.complete);

    const Option& o = cp->SettingsData.Option;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(o.PF[static_cast<size_t>(k)], 50 + k) << k;
    EXPECT_EQ(o.Beep, 3);
    EXPECT_EQ(cp->GpsExampleText.Text(), QString(32, u'g'));
    // The stored value equals the text parsed as a double and then narrowed to float.
    EXPECT_EQ(o.VfoScanFreq0, static_cast<float>(145.1234567));
    EXPECT_EQ(o.Password_Char.Raw(), u"12      ");   // blank-filled
    EXPECT_EQ(o.DigiMoni, before.DigiMoni);          // 256 ends the line here
    EXPECT_EQ(o.KeyLock, before.KeyLock);

    const Optional_Ex& x = cp->Optional_Ex;
    EXPECT_EQ(x.AutoRepMinFreqV2, 144.5);
    EXPECT_EQ(x.AutoRepMaxFreqV2, 146);
    EXPECT_EQ(x.AutoRepMinFreqU2, 144.125);
    EXPECT_EQ(x.autoRepMaxFreqU2, 479.99);
    EXPECT_EQ(x.bkpic, 7);
    EXPECT_EQ(x.SmsFormat, exBefore.SmsFormat);
    EXPECT_EQ(x.ApoKind, exBefore.ApoKind);                // after the failure: not read
    EXPECT_EQ(cp->Zones[0].ZoneName.Text(), zoneBefore);   // nor the files after it
}

// Member lines fill their zone from its first place; the zone's count becomes the number of its lines.
TEST_F(JsonExchange, ZoneMemberLinesSetTheirZonesCount) {
    // Zone lines do not set the member count; member lines do, one per line, filling their zone
    // from its first slot.
    WriteFile(Index(), "zones.json\r\nzoness.json\r\n");
    // ID 2 has CH_Count 7, which is not read, and hide 300, which ends the line before ZoneName.
    // ID 251 names no zone and is reported; these are the two problems expected.
    WriteFile(File("zones.json"),
              "[\r\n{\"id\":\"2\",\"Valid\":\"1\",\"CH_Count\":\"7\",\"hide\":\"300\",\"ZoneName\":\"x\"}\r\n"
              "{\"ID\":\"251\",\"Valid\":\"1\"}\r\n]\r\n");
    // Two members for zone 3 and one for zone 5, the latter under a lower-case key, giving counts
    // 2 and 1.
    WriteFile(File("zoness.json"),
              "[\r\n{\"zoneId\":\"3\",\"CH_Index\":\"10\"}\r\n{\"zoneId\":\"3\",\"CH_Index\":\"11\"}\r\n"
              "{\"zoneId\":\"5\",\"ch_index\":\"12\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    // A count of 4 on zone 2 shows that the zone line's CH_Count of 7 is not applied.
    cp->Zones[1].CH_Count = 4;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(cp->Zones[1].Valid, 1);
    EXPECT_EQ(cp->Zones[1].CH_Count, 4);             // a zone line's count is not read
    EXPECT_NE(cp->Zones[1].ZoneName.Text(), u"x");   // the line ended at hide 300
    EXPECT_EQ(cp->Zones[2].CH_Count, 2);
    EXPECT_EQ(cp->Zones[2].CH_Index[1], 11);
    EXPECT_EQ(cp->Zones[4].CH_Count, 1);
    EXPECT_EQ(cp->Zones[4].CH_Index[0], 12);
    EXPECT_EQ(result.problems.size(), 2) << ProblemLines(result, 5).toStdString();
}

// A member line finds its entry by counting within the scan list it names; a 51st entry is refused.
TEST_F(JsonExchange, ScanListMembersCountWithinTheirList) {
    // The scan-list line names list 5, so the member rows that follow count from slot 0 of that
    // list.
    WriteFile(Index(), "ScanList.json\r\nScanList_ChannelList2_CH_Index.json\r\n");
    WriteFile(File("ScanList.json"), "[\r\n{\"ID\":\"5\",\"Valid\":\"1\"}\r\n]\r\n");
    QByteArray members = "[\r\n";
    for (int p = 0; p < 51; ++p)
        members += "{\"ScanList_id\":\"5\",\"CH_Index\":\"" + QByteArray::number(100 + p) + "\"}\r\n";
    members +=
        "{\"ScanList_id\":\"9\",\"CH_Index\":\"7\"}\r\n{\"ScanList_id\":\"10\",\"CH_Index\":\"8\"}\r\n"
        "{\"ScanList_id\":\"9\",\"CH_Index\":\"x\"}\r\n]\r\n";
    WriteFile(File("ScanList_ChannelList2_CH_Index.json"), members);
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const auto before = cp->Scans;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);
    // The list counter still names list 5 from ScanList.json: its first member row lands at 0.
    for (int p = 0; p < 50; ++p) EXPECT_EQ(cp->Scans[4].ChannelList2.CH_Index[p], 100 + p) << p;
    // A row past the 50 slots is refused, not carried into the next list.
    EXPECT_TRUE(cp->Scans[5] == before[5]);                // the 51st row does not spill into list 6
    EXPECT_EQ(cp->Scans[8].ChannelList2.CH_Index[0], 7);   // the bad value going back to list 9 left it
    EXPECT_EQ(cp->Scans[9].ChannelList2.CH_Index[0], 8);   // another list: its entries start again at 0
    // The bad row going back to list 9 stores nothing, so that list's second slot keeps its old
    // value.
    EXPECT_EQ(cp->Scans[8].ChannelList2.CH_Index[1], before[8].ChannelList2.CH_Index[1]);
    ASSERT_EQ(result.problems.size(), 2) << ProblemLines(result, 5).toStdString();
    EXPECT_EQ(result.problems[0].line, 52);
    EXPECT_EQ(result.problems[1].line, 55);
}

// A tone-tip line finds its step by counting Freq keys, once per import for each melody.
TEST_F(JsonExchange, ToneTipLinesCountTheirSteps) {
    // Tone-tip lines find their step by counting Freq keys: a line's Time goes to the step of the
    // last Freq, and Freq keys beyond the fifth step are dropped.
    WriteFile(Index(),
              "ToneTip_S.json\r\nToneTip_E.json\r\nToneTip_A.json\r\nTalk_Alias.json\r\nMasterCodeData.json\r\n");
    WriteFile(File("ToneTip_S.json"),
              "[\r\n"
              "{\"Time\":\"9\"}\r\n"                    // before any step: dropped
              "{\"Freq\":\"100\",\"Time\":\"1\"}\r\n"   // step 0
              "{\"Time\":\"2\"}\r\n"                    // still step 0
              "{\"Time\":\"3\",\"Freq\":\"101\"}\r\n"   // Time to step 0, Freq to step 1
              "{\"freq\":\"102\"}\r\n{\"FREQ\":\"103\"}\r\n{\"Freq\":\"104\"}\r\n"
              "{\"Freq\":\"105\",\"Time\":\"6\"}\r\n"   // a sixth step: dropped
              "]\r\n");
    // "x" is a bad Freq but still counts step 0, so "200" goes to step 1.
    WriteFile(File("ToneTip_E.json"), "[\r\n{\"Freq\":\"x\",\"Time\":\"7\"}\r\n{\"Freq\":\"200\"}\r\n]\r\n");
    WriteFile(File("ToneTip_A.json"), "");
    // SctTxTalkAliasKind 256 ends the first line, so SctRxTalkAliasDis is not stored; the
    // 30-character name is cut to 27.
    WriteFile(File("Talk_Alias.json"),
              "[\r\n{\"SctTxTalkAliasEn\":\"1\",\"SctTxTalkAliasKind\":\"256\",\"SctRxTalkAliasDis\":\"1\"}\r\n"
              "{\"ExTxTalkAliasName\":\"" +
                  QByteArray(30, 'a') + "\"}\r\n]\r\n");
    // Code -1 and a 30-character name cut to 26.
    WriteFile(File("MasterCodeData.json"),
              "[\r\n{\"Valid\":\"1\",\"Code\":\"-1\",\"Name\":\"" + QByteArray(30, 'm') + "\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const Opt_ToneTip before = cp->Opt_ToneTip;
    const Talk_Alias aliasBefore = cp->Talk_Alias;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    const auto& s = cp->Opt_ToneTip.S;
    EXPECT_EQ(s[0].Freq, 100);
    // Step 0 first gets Time 1, then Time 2, then Time 3 from the line whose Time comes before its
    // Freq.
    EXPECT_EQ(s[0].Time, 3);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(s[i].Freq, 100 + i) << i;
    EXPECT_EQ(s[1].Time, before.S[1].Time);
    EXPECT_EQ(s[4].Time, before.S[4].Time);   // the sixth line's Time went nowhere
    // A bad Freq still counts its step: the next line goes to step 1.
    EXPECT_TRUE(cp->Opt_ToneTip.E[0] == before.E[0]);
    EXPECT_EQ(cp->Opt_ToneTip.E[1].Freq, 200);
    EXPECT_TRUE(cp->Opt_ToneTip.A == before.A);   // an empty file leaves its melody
    EXPECT_EQ(cp->Talk_Alias.SctTxTalkAliasEn, 1);
    EXPECT_EQ(cp->Talk_Alias.SctTxTalkAliasKind, aliasBefore.SctTxTalkAliasKind);   // 256: the rest is dropped
    EXPECT_EQ(cp->Talk_Alias.SctRxTalkAliasDis, aliasBefore.SctRxTalkAliasDis);
    EXPECT_EQ(cp->Talk_Alias.ExTxTalkAliasName.Text(), QString(27, u'a'));
    EXPECT_EQ(cp->MasterCodeData.Code, -1);
    EXPECT_EQ(cp->MasterCodeData.Name.Text(), QString(26, u'm'));

    QList<int> sLines;
    for (const ImportProblem& p : result.problems)
        if (p.file == u"ToneTip_S.json") sLines << p.line;
    EXPECT_EQ(sLines, (QList<int>{2, 9}));
    EXPECT_EQ(result.problems.size(), 4) << ProblemLines(result, 10).toStdString();
}

// 2-Tone lines find their entry by ID: encode IDs 1 to 24, decode entries 0 to 15; a line without
// an ID goes where the ID before it pointed.
TEST_F(JsonExchange, TwoToneLinesFindTheirEntryByID) {
    // Lines with an ID key find their entry by it; lines without one write to the entry of the ID
    // before.
    WriteFile(Index(), "tone2inf.json\r\nTone2_Decode.json\r\nTone2Data.json\r\n");
    WriteFile(File("tone2inf.json"),
              "[\r\n"
              "{\"ID\":\"0\",\"Valid\":\"1\"}\r\n"
              "{\"ID\":\"24\",\"Valid\":\"1\",\"ToneShow\":\"LongerThan8\"}\r\n"
              "{\"ID\":\"25\",\"Valid\":\"1\"}\r\n"
              "{\"ID\":\"3\"}\r\n{\"FirstTone\":\"1234.5\"}\r\n]\r\n");
    WriteFile(File("Tone2_Decode.json"),
              "[\r\n{\"ID\":\"0\",\"Decode_ACK\":\"9\"}\r\n"
              "{\"ID\":\"16\",\"Valid\":\"1\"}\r\n]\r\n");
    // Tone1 300 does not fit a byte and ends the line, so Tone2 after it is not stored; Decode_ACK
    // before it is.
    WriteFile(File("Tone2Data.json"), "[\r\n{\"Decode_ACK\":\"4\",\"Tone1\":\"300\",\"Tone2\":\"5\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const Tone2Data before = cp->SettingsData.Tone2Data;
    const auto decodesBefore = cp->Tone2_Decodes;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    const Tone2Data& t = cp->SettingsData.Tone2Data;
    EXPECT_EQ(t.Inf[23].Valid, 1);
    EXPECT_EQ(t.Inf[23].ToneShow.Text(), u"LongerTh");
    EXPECT_EQ(t.Inf[2].FirstTone, 1234.5);
    for (int i : {0, 1, 3, 22}) EXPECT_TRUE(t.Inf[i] == before.Inf[i]) << i;
    EXPECT_EQ(cp->Tone2_Decodes[0].Decode_ACK, 9);
    for (int i = 1; i < 16; ++i) EXPECT_TRUE(cp->Tone2_Decodes[i] == decodesBefore[i]) << i;
    EXPECT_EQ(t.Decode_ACK, 4);
    EXPECT_EQ(t.Tone1, before.Tone1);   // 300 is no byte: the rest of the line is lost
    EXPECT_EQ(t.Tone2, before.Tone2);

    QStringList failed;
    for (const ImportProblem& p : result.problems) failed << QStringLiteral("%1:%2").arg(p.file).arg(p.line);
    // Problems come in index order and within a file in line order.
    EXPECT_EQ(failed, (QStringList{"tone2inf.json:2", "tone2inf.json:4", "Tone2_Decode.json:3", "Tone2Data.json:2"}));
}

// 5-Tone encode IDs find their entry by ID (1 to 100); decode codes and tone-set lines by counting.
TEST_F(JsonExchange, FiveToneLinesFindTheirEntries) {
    QByteArray codes = "[\r\n{\"UncodeAck\":\"1\"}\r\n";   // before any CodeType: lost
    for (int i = 1; i <= 17; ++i) codes += "{\"CodeType\":\"" + QByteArray::number(i) + "\"}\r\n";
    codes += "]\r\n";
    WriteFile(Index(), "Tone5Info.json\r\nTone5Infomation2.json\r\nCurTone5DefineTS.json\r\nTone5Data.json\r\n");
    WriteFile(File("Tone5Info.json"),
              "[\r\n{\"ID\":\"0\",\"Valid\":\"1\"}\r\n{\"ID\":\"101\",\"Valid\":\"1\"}\r\n"
              "{\"ID\":\"100\",\"Valid\":\"1\",\"ToneLong\":\"20\",\"ToneCount\":\"300\","
              "\"Tones\":\"123\"}\r\n]\r\n");
    WriteFile(File("Tone5Infomation2.json"), codes);
    // Tone-set lines fill by counting; the upper-case key still counts.
    WriteFile(File("CurTone5DefineTS.json"), "[\r\n{\"code\":\"111\"}\r\n{\"CODE\":\"222\"}\r\n]\r\n");
    // The reserved text is not read, the nine digits are cut to 7, and a negative value is stored
    // as given.
    WriteFile(File("Tone5Data.json"),
              "[\r\n{\"UncodeTones_Reserved\":\"zzzzzz\",\"UncodeTones2\":\"123456789\","
              "\"R5toneDecAnyId\":\"-5\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const Tone5Data before = cp->SettingsData.Tone5Data;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    const Tone5Data& t = cp->SettingsData.Tone5Data;
    for (int i = 0; i < 99; ++i) EXPECT_TRUE(t.Info[i] == before.Info[i]) << i;
    EXPECT_EQ(t.Info[99].Valid, 1);
    EXPECT_EQ(t.Info[99].ToneLong, 20);   // no editor range applies
    EXPECT_EQ(t.Info[99].ToneCount, before.Info[99].ToneCount);
    EXPECT_TRUE(t.Info[99].Tones == before.Info[99].Tones);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.InfoCode[i].CodeType, i + 1) << i;
    EXPECT_EQ(t.InfoCode[0].UncodeAck, before.InfoCode[0].UncodeAck);
    EXPECT_EQ(t.CurTone5DefineTS[0], 111);
    EXPECT_EQ(t.CurTone5DefineTS[1], 222);
    EXPECT_EQ(t.CurTone5DefineTS[2], before.CurTone5DefineTS[2]);
    EXPECT_TRUE(t.UncodeTones_Reserved == before.UncodeTones_Reserved);
    EXPECT_EQ(t.UncodeTones2.Text(), u"1234567");
    EXPECT_EQ(t.R5toneDecAnyId, -5);

    QStringList failed;
    for (const ImportProblem& p : result.problems) failed << QStringLiteral("%1:%2").arg(p.file).arg(p.line);
    EXPECT_EQ(failed, (QStringList{"Tone5Info.json:2", "Tone5Info.json:3", "Tone5Info.json:4",
                                   "Tone5Infomation2.json:2", "Tone5Infomation2.json:19"}));
}

// DTMF code lines find their entry by counting Code keys; a line without one goes to the entry before.
TEST_F(JsonExchange, DtmfCodeLinesCountTheirEntries) {
    // Code keys count entries; a line without one writes to the entry counted last. The first
    // line's Length comes before its Code, when nothing is counted yet, so the whole line is lost.
    QByteArray lines = "[\r\n{\"Length\":\"9\",\"Code\":\"99\"}\r\n";   // nothing counted yet: lost whole
    for (int i = 0; i < 16; ++i) lines += "{\"Code\":\"" + QByteArray::number(i) + "\",\"Length\":\"1\"}\r\n";
    lines += "{\"Length\":\"7\"}\r\n{\"Code\":\"17\"}\r\n]\r\n";   // to entry 16; a 17th code: dropped
    WriteFile(Index(), "DTMFEncInfo.json\r\nDTMFData.json\r\nDTMFKill.json\r\n");
    WriteFile(File("DTMFEncInfo.json"), lines);
    // DTMFID is cut to 3 characters, and DTMF_TM "x" ends the line before PTTID.
    WriteFile(File("DTMFData.json"),
              "[\r\n{\"GroupCode\":\"12\",\"DTMFID\":\"12345\",\"DTMF_TM\":\"x\","
              "\"PTTID\":\"1\"}\r\n]\r\n");
    // A 20-character code is cut to 16. Length 70000 does not fit, so Kill's Length keeps its old
    // value.
    WriteFile(File("DTMFKill.json"), "[\r\n{\"Code\":\"" + QByteArray(20, 'D') + "\",\"Length\":\"70000\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const DTMFData before = cp->SettingsData.DTMFData;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    const DTMFData& d = cp->SettingsData.DTMFData;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.EncInfo[i].Code.Text(), QString::number(i)) << i;
    EXPECT_EQ(d.EncInfo[0].Length, 1);
    EXPECT_EQ(d.EncInfo[15].Length, 7);
    // The bad DTMF_TM ends its line: the keys before it stand, PTTID after it is lost.
    EXPECT_EQ(d.GroupCode, 12);
    EXPECT_EQ(d.DTMFID.Text(), u"123");
    EXPECT_EQ(d.DTMF_TM, before.DTMF_TM);
    EXPECT_EQ(d.PTTID, before.PTTID);
    EXPECT_EQ(d.Kill.Code.Text(), QString(16, u'D'));
    EXPECT_EQ(d.Kill.Length, before.Kill.Length);
    EXPECT_TRUE(d.Stun == before.Stun);

    QList<int> codeLines;
    for (const ImportProblem& p : result.problems)
        if (p.file == u"DTMFEncInfo.json") codeLines << p.line;
    EXPECT_EQ(codeLines, (QList<int>{2, 20}));
}

// Key lines go to the entry their number names; one-key and code lines fill their entries in file
// order, a line past the end is dropped, and keys are read whatever their case.
TEST_F(JsonExchange, KeyAndOneKeyLinesFindTheirEntries) {
    // Builds one JSON object line from key and value pairs, a comma before every pair but the
    // first, all values quoted.
    auto row = [](std::initializer_list<std::pair<const char*, QByteArray>> pairs) {
        QByteArray line = "{";
        for (const auto& [key, value] : pairs)
            line += (line.size() > 1 ? ",\"" : "\"") + QByteArray(key) + "\":\"" + value + "\"";
        return line + "}\r\n";
    };
    QByteArray states = "[\r\n";
    // Status lines fill entries in file order, so IDs 5, 3 and 1 land in entries 0, 1 and 2; the
    // 40-character contents are cut to 32.
    for (const char* id : {"5", "3", "1"})
        states += row({{"valid", "1"}, {"ID", id}, {"Content", QByteArray(40, 'S')}});
    QByteArray quick = "[\r\n", codes = "[\r\n";
    for (int i = 0; i < 5; ++i) quick += row({{"Kind", QByteArray::number(i)}, {"call_id", "9"}});
    for (int i = 0; i < 33; ++i) codes += row({{"Code_N", QByteArray::number(i)}, {"CODE_E", "65535"}});
    // The ARC4 key with number 0 names no slot and is passed over without a report. AES key 7 goes
    // to slot 6, its 70 characters cut to 64. The alarm message of 260 characters is cut to 250,
    // and AnaKind "x" ends the second alert line.
    const QList<std::pair<QString, QByteArray>> files = {
        {"StatusInformation.json", states + "]\r\n"},
        {"QiuckCall.json", quick + "]\r\n"},
        {"OneKeys.json", "[\r\n" + row({{"Kind", "4"}, {"CallList", "70000"}}) + row({{"MenuType", "8"}}) + "]\r\n"},
        {"EMG_Codes.json", codes + "]\r\n"},
        {"ARC4s.json", "[\r\n" + row({{"KEY_ID", "3"}, {"Emg_Key", "12AB"}, {"isShowData", "1"}}) +
                           row({{"key_id", "0"}, {"emg_key", "FFFF"}}) + "]\r\n"},
        {"EMG_Code32s.json",
         "[\r\n" + row({{"key_id", "7"}, {"emg_key", QByteArray(70, 'C')}, {"aes_key_num", "64"}}) + "]\r\n"},
        {"alert_Information.json", "[\r\n" + row({{"rx_time", "5"}, {"SMS_Str", QByteArray(260, 'M')}}) +
                                       row({{"Rx_Time", "6"}, {"AnaKind", "x"}, {"Cycle", "9"}}) + "]\r\n"},
    };
    QByteArray index;
    // The index lists the files in this list's order.
    for (const auto& [name, text] : files) {
        index += name.toLatin1() + "\r\n";
        WriteFile(File(name), text);
    }
    WriteFile(Index(), index);
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    const OneKey& one = cp->SettingsData.OneKey;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(one.StatusInformation[i].ID, (QList<int>{5, 3, 1}[i]));
        EXPECT_EQ(one.StatusInformation[i].Content.Text(), QString(32, u'S'));
    }
    EXPECT_TRUE(one.StatusInformation[3] == Cur().SettingsData.OneKey.StatusInformation[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(one.QiuckCall[i].Kind, i);
    EXPECT_EQ(one.OneKeys[0].CallList, 70000);
    // The OneKeys line without Kind writes MenuType to entry 0, counted by the line before.
    EXPECT_EQ(one.OneKeys[0].MenuType, 8);   // the line without Kind wrote the entry before it
    EXPECT_TRUE(one.OneKeys[1] == Cur().SettingsData.OneKey.OneKeys[1]);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(cp->EMG_Codes[i].Code_N, i);
    EXPECT_EQ(cp->EMG_Codes[31].Code_E, 65535);

    EXPECT_EQ(cp->Arc4Keys[2].key_id, 3);
    EXPECT_EQ(cp->Arc4Keys[2].emg_key.Text(), u"12AB");
    EXPECT_EQ(cp->Arc4Keys[2].isshowdata, 1);
    for (size_t i = 0; i < cp->Arc4Keys.size(); ++i) {
        if (i == 2) continue;
        EXPECT_TRUE(cp->Arc4Keys[i] == Cur().Arc4Keys[i]) << i;   // the key-0 line: passed over
    }
    EXPECT_EQ(cp->AesKeys[6].EMG_Key.Text(), QString(64, u'C'));
    EXPECT_EQ(cp->AesKeys[6].isshowdata, Cur().AesKeys[6].isshowdata);

    const Alert& a = cp->SettingsData.Alert;
    // Both alert lines write the one alarm record; the later Rx_Time wins.
    EXPECT_EQ(a.Rx_Time, 6);   // the last line carrying it
    EXPECT_EQ(a.SMS_Str.Text(), QString(250, u'M'));
    EXPECT_EQ(a.Cycle, Cur().SettingsData.Alert.Cycle);   // after the bad AnaKind: lost

    QStringList failed;
    for (const ImportProblem& p : result.problems) failed << QStringLiteral("%1:%2").arg(p.file).arg(p.line);
    EXPECT_EQ(failed, (QStringList{"QiuckCall.json:6", "EMG_Codes.json:34", "alert_Information.json:3"}));
}

// Lower-case keys, and a name with an apostrophe, a slash and '#' written without escapes, must
// still read cleanly.
TEST_F(JsonExchange, OlderUnescapedFilesStillRead) {
    WriteFile(Index(), "ChannelDadas.json\r\n");
    WriteFile(File("ChannelDadas.json"),
              "[\r\n{\"id\":\"3\",\"valid\":\"1\",\"rx_fre\":\"145\",\"Name\":\"O'Neil/2 #1\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.clean()) << ProblemLines(result, 10).toStdString();
    EXPECT_EQ(cp->ChannelDadas[2].ID, 3);
    EXPECT_EQ(cp->ChannelDadas[2].RX_Fre, 145.0);
    EXPECT_EQ(cp->ChannelDadas[2].Name.Text(), u"O'Neil/2 #1");
}

// Index and table files saved as UTF-8 with the byte-order mark are read as UTF-8, their first line
// found; without the mark the same bytes are read in the code page of the program's files.
TEST_F(JsonExchange, FilesWithTheUtf8MarkAreReadAsUtf8) {
    // Each file is read as UTF-8 only when it starts with the mark, decided per file: the index's
    // mark does not carry over to the table.
    const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    const QByteArray rows =
        QStringLiteral("[\r\n{\"ID\":\"3\",\"Valid\":\"1\",\"Name\":\"Caf\u00e9\"}\r\n]\r\n").toUtf8();
    struct Case {
        QByteArray indexMark, tableMark;
        QString name;
    } cases[] = {{mark, mark, QStringLiteral("Caf\u00e9")},
                 {{}, mark, QStringLiteral("Caf\u00e9")},
                 {mark, {}, QStringLiteral("Caf\u00c3\u00a9")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        WriteFile(Index(), c.indexMark + "ChannelDadas.json\r\n");
        WriteFile(File("ChannelDadas.json"), c.tableMark + rows);
        auto cp = Codeplug::Create();
        cp->AssignExceptContactDatabase(Cur());
        const ImportResult result = ImportJson(*cp, Index());
        EXPECT_TRUE(result.clean()) << ProblemLines(result, 10).toStdString();
        EXPECT_EQ(cp->ChannelDadas[2].Valid, 1);
        EXPECT_EQ(cp->ChannelDadas[2].Name.Text(), c.name);
    }
}

struct LineCase {
    const char* name;
    QByteArray line;
    bool reported;
    std::function<void(const ChannelData& before, const ChannelData& after)> check;
};

TEST_F(JsonExchange, ChannelLinesAreCheckedBeforeUse) {
    // IDs 0 and 4003 name no channel; with the VFOs at indexes 4000 and 4001, the highest ID is
    // 4002. A Valid before any ID has no record to go to. A bad TXCC or Power loses only the keys
    // after it.
    const QList<LineCase> cases = {
        {"record 0", R"({"ID":"0","Valid":"1"})", true,
         [](const ChannelData& b, const ChannelData& a) { EXPECT_TRUE(a == b); }},
        {"record 4003", R"({"ID":"4003","Valid":"1"})", true,
         [](const ChannelData& b, const ChannelData& a) { EXPECT_TRUE(a == b); }},
        {"column before ID", R"({"Valid":"7","ID":"1"})", true,
         [](const ChannelData& b, const ChannelData& a) { EXPECT_EQ(a.Valid, b.Valid); }},
        {"TXCC out of range", R"({"ID":"1","Power":"3","TXCC":"300"})", true,
         [](const ChannelData& b, const ChannelData& a) {
             EXPECT_EQ(a.Power, 3);
             EXPECT_EQ(a.TXCC, b.TXCC);
         }},
        {"no number", R"({"ID":"1","Power":"x","WN":"2"})", true,
         [](const ChannelData& b, const ChannelData& a) { EXPECT_EQ(a.WN, b.WN); }},
        {"parser error", R"({"ID":"1","ID":"1"})", true,
         [](const ChannelData& b, const ChannelData& a) { EXPECT_TRUE(a == b); }},
        {"no object", R"(garbage line)", true, [](const ChannelData& b, const ChannelData& a) { EXPECT_TRUE(a == b); }},
        {"lower case, unknown key, long name",
         R"({"id":"1","bogus":"5","name":"ABCDEFGHIJKLMNOPQRST","groupid_index":"-1"})", false,
         [](const ChannelData&, const ChannelData& a) {
             EXPECT_EQ(a.Name.Text(), u"ABCDEFGHIJKLMNOP");
             EXPECT_EQ(a.GroupID_Index, -1);
         }},
        {"halves round to even", R"({"ID":"1","Power":"2.5","WN":"3.5"})", false,
         [](const ChannelData&, const ChannelData& a) {
             EXPECT_EQ(a.Power, 2);
             EXPECT_EQ(a.WN, 4);
         }},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Index(), "ChannelDadas.json\r\n");
        WriteFile(File("ChannelDadas.json"), "[\r\n" + c.line + "\r\n]\r\n");
        auto cp = Codeplug::Create();
        cp->AssignExceptContactDatabase(Cur());
        const ChannelData before = cp->ChannelDadas[0];
        const ImportResult result = ImportJson(*cp, Index());
        EXPECT_TRUE(result.complete);
        if (c.reported) {
            ASSERT_EQ(result.problems.size(), 1);
            EXPECT_EQ(result.problems[0].file, u"ChannelDadas.json");
            EXPECT_EQ(result.problems[0].line, 2);
        } else {
            EXPECT_TRUE(result.problems.isEmpty()) << ProblemLines(result, 5).toStdString();
        }
        c.check(before, cp->ChannelDadas[0]);
    }
}

TEST_F(JsonExchange, AMissingFileEndsTheImportAndIsReported) {
    WriteFile(Index(), "ChannelDadas.json\r\nnotes.txt\r\n\r\nSelfCodeData.json\r\nmachine.json\r\n");
    WriteFile(File("ChannelDadas.json"),
              "[\r\n{\"ID\":\"2\",\"Power\":\"9\"}\r\n{\"ID\":\"1\",\"Valid\":\"z\"}\r\n]\r\n");
    WriteFile(File("machine.json"), "[\r\n{\"id\":\"9\",\"type\":\"TZ6240\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    cp->SettingsData.Band = 4;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(cp->ChannelDadas[1].Power, 9);   // read before the end
    EXPECT_EQ(cp->SettingsData.Band, 4);       // listed after the missing file: not read
    ASSERT_EQ(result.problems.size(), 3);
    EXPECT_EQ(result.problems[0].file, u"ChannelDadas.json");
    EXPECT_EQ(result.problems[0].line, 3);
    EXPECT_EQ(result.problems[1].file, u"set.LSTJ");   // an unknown name in the index
    EXPECT_EQ(result.problems[1].line, 2);
    EXPECT_EQ(result.problems[2].file, u"SelfCodeData.json");
    EXPECT_EQ(result.problems[2].line, 0);
}

TEST_F(JsonExchange, RadioIdLinesFindTheirEntryByID) {
    WriteFile(Index(), "SelfCodeData.json\r\n");
    WriteFile(File("SelfCodeData.json"), "[\r\n{\"ID\":\"250\",\"Valid\":\"1\",\"Code\":\"40000\",\"Name\":\"" +
                                             QByteArray(30, 'n') + "\"}\r\n{\"ID\":\"251\",\"Valid\":\"1\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_EQ(cp->Persons[249].Code, 40000);
    EXPECT_EQ(cp->Persons[249].Name.Text(), QString(26, u'n'));
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems[0].line, 3);
}

// Contacts across the whole database, every field set, travel out and back: the first and last
// thousand entries and a spread between them, so IDs of every width up to 500000 are written and
// read, and the entries not in use stay empty. bench_json runs all 500000.
TEST_F(JsonExchange, ContactDatabaseRoundTrips) {
    auto source = Codeplug::Create();
    source->AssignExceptContactDatabase(Cur());
    const int32_t size = source->RX_Contacts.size();
    std::vector<int32_t> used;
    // With 500000 entries: step 1 up to 999, then step 499 from 1000 (1499, 1998, ... 499002, the
    // first value at or past size - 1000), then step 1 again up to 499999, which the assertion
    // below requires to be reached.
    for (int32_t i = 0; i < size; i += (i < 1000 || i >= size - 1000) ? 1 : 499) used.push_back(i);
    ASSERT_EQ(used.back(), size - 1);
    char text[32];
    // snprintf writes at most 31 characters and a NUL into text, which is then assigned to the
    // fixed text field.
    auto put = [&](auto& field, const char* format, int value) {
        std::snprintf(text, sizeof text, format, value);
        field = text;
    };
    for (int32_t i : used) {
        ContactRecord& c = source->RX_Contacts[i];
        c.ID = i + 1;
        c.Valid = 1;
        c.Call_Type = static_cast<int16_t>(i % 3);
        put(c.Name, "Name %d", i);
        put(c.City, "City %d", i % 977);
        c.Code = 1000000 + i;
        c.Ring = static_cast<int16_t>(i % 2);
        put(c.CallSign, "DL%06d", i);
        put(c.Prov, "Prov %d", i % 53);
        put(c.Country, "Country %d", i % 17);
        // Remarks start with a quote, so every database line needs escaping.
        put(c.Remarks, "R\"%d", i);
        c.MyFriend = static_cast<uint8_t>(i % 2);
    }
    // The check after the export expects the copy and the source still to share their entries.
    ContactDatabase sharing;   // as the file image shares the working database: the export only reads it
    sharing = source->RX_Contacts;
    const ExportResult exported = ExportJson(*source, 0, Index());
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    EXPECT_TRUE(sharing.SharesEntries(source->RX_Contacts));

    auto target = Codeplug::Create();
    target->AssignExceptContactDatabase(Cur());
    int steps = 0, maximum = 0;
    ImportHooks hooks;
    // Every progress call must have value at most max; the count and the largest max are checked
    // after the import.
    hooks.progress = [&](int value, int max) {
        ++steps;
        maximum = std::max(maximum, max);
        EXPECT_LE(value, max);
    };
    const ImportResult imported = ImportJson(*target, Index(), hooks);
    EXPECT_TRUE(imported.clean()) << ProblemLines(imported, 10).toStdString();
    int differing = 0;
    for (int32_t i = 0; i < size; ++i) differing += !(target->RX_Contacts[i] == source->RX_Contacts[i]);
    EXPECT_EQ(differing, 0);
    // More progress steps than contacts written, and a maximum above 100, which the comment beside
    // it ties to the estimated line count.
    EXPECT_GT(steps, static_cast<int>(used.size()));   // a step per contact line
    EXPECT_GT(maximum, 100);                           // counted against the estimated line count
}

// Contact lines find their record by ID (16 bits in the contact list, 32 in the database); a line
// outside its table stores nothing and is reported; a bad value loses only what follows it; keys
// are read in any case; contacts no line names keep what they held.
TEST_F(JsonExchange, ContactLinesFindTheirRecordByID) {
    WriteFile(Index(), "Contacts.json\r\nRxContacts.json\r\nalert_Information_contact.json\r\n");
    // Contact list IDs run 1 to 10000. 0 and 10001 fall outside; 40000 is expected to be reported
    // as well. The last line's MyFriend 256 ends it, so Remarks is not stored. The second line's
    // Reserved_Name is not read.
    const QByteArray contacts =
        "[\r\n"
        "{\"ID\":\"1\",\"Valid\":\"1\",\"Name\":\"ABCDEFGHIJKLMNOPQRST\",\"code\":\"123\"}\r\n"   // 2
        "{\"id\":\"2\",\"VALID\":\"2\",\"call_type\":\"1\",\"Reserved_Name\":\"xx\"}\r\n"         // 3
        "{\"ID\":\"0\",\"Valid\":\"1\"}\r\n"                                                      // 4
        "{\"ID\":\"10001\",\"Valid\":\"1\"}\r\n"                                                  // 5
        "{\"ID\":\"40000\",\"Valid\":\"1\"}\r\n"                                                  // 6
        "{\"ID\":\"10000\",\"Name\":\"Last\",\"MyFriend\":\"256\",\"Remarks\":\"lost\"}\r\n"      // 7
        "]\r\n";
    // The database's first line has no ID and is reported; ID 500001 lies past the last entry,
    // 500000.
    const QByteArray database =
        "[\r\n"
        "{\"Valid\":\"1\"}\r\n"                                           // 2
        "{\"ID\":\"40000\",\"Valid\":\"1\",\"Country\":\"DE\"}\r\n"       // 3
        "{\"ID\":\"500000\",\"Valid\":\"1\",\"Code\":\"16777215\"}\r\n"   // 4
        "{\"ID\":\"500001\",\"Valid\":\"1\"}\r\n"                         // 5
        "]\r\n";
    WriteFile(File("Contacts.json"), contacts);
    WriteFile(File("RxContacts.json"), database);
    WriteFile(File("alert_Information_contact.json"), "");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    // Contacts 0 to 4 are filled and in use, so entries the file leaves alone can be told from
    // those it sets.
    for (int i = 0; i < 5; ++i) {
        ContactRecord::Fields(cp->Contacts[size_t(i)], Filler{i});
        cp->Contacts[size_t(i)].ID = i + 1;
        cp->Contacts[size_t(i)].Valid = 1;
    }
    // This remark must survive because the line for ID 10000 ends at MyFriend before its Remarks.
    cp->Contacts[9999].Remarks = QStringLiteral("kept");
    const ContactRecord before1 = cp->Contacts[1], before4 = cp->Contacts[4];
    const ContactRecord alarm = cp->SettingsData.Alert.AlarmContact;
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    EXPECT_EQ(cp->Contacts[0].Name.Text(), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(cp->Contacts[0].Code, 123);
    ContactRecord second = before1;
    second.Valid = 2;
    second.Call_Type = 1;
    EXPECT_TRUE(cp->Contacts[1] == second);   // the reserved text is not read
    EXPECT_TRUE(cp->Contacts[4] == before4);
    EXPECT_EQ(cp->Contacts[9999].ID, 10000);
    EXPECT_EQ(cp->Contacts[9999].Name.Text(), u"Last");
    EXPECT_EQ(cp->Contacts[9999].MyFriend, 0);
    EXPECT_EQ(cp->Contacts[9999].Remarks.Text(), u"kept");   // after the bad MyFriend: not read
    EXPECT_EQ(cp->RX_Contacts[39999].Country.Text(), u"DE");
    EXPECT_EQ(cp->RX_Contacts[499999].Code, 16777215);
    EXPECT_EQ(cp->RX_Contacts[499999].ID, 500000);
    // An empty alarm-contact file is not a problem and leaves the alarm contact as it was.
    EXPECT_TRUE(cp->SettingsData.Alert.AlarmContact == alarm);   // an empty alarm-contact file

    QStringList failed;
    for (const ImportProblem& p : result.problems) failed << QStringLiteral("%1:%2").arg(p.file).arg(p.line);
    EXPECT_EQ(failed, (QStringList{"Contacts.json:4", "Contacts.json:5", "Contacts.json:6", "Contacts.json:7",
                                   "RxContacts.json:2", "RxContacts.json:5"}));
}

// The bytes at `at` written into the file, the gap before them left as a hole of zero bytes (the
// file system keeps no data for it).
void WriteAt(const QString& path, qint64 at, const QByteArray& bytes) {
    // ReadWrite creates the file when missing and keeps what is there. Seeking past the end and
    // writing leaves the gap as zero bytes, so a large file costs almost no disk.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A line of four times the limit (zero bytes) is passed over with the bar moving through it.
TEST_F(JsonExchange, AnOverlongLineIsReportedAndTheNextOneRead) {
    WriteFile(Index(), "MasterCodeData.json\r\n");
    WriteFile(File("MasterCodeData.json"), "[\r\n");
    WriteAt(File("MasterCodeData.json"), 4 * MaxJsonLineBytes, "\r\n{\"Code\":\"77\"}\r\n]\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    QList<int> percent;
    ImportHooks hooks;
    // Integer division gives the percentage, for example value 3 of maximum 4 gives 75.
    hooks.progress = [&](int value, int maximum) { percent << value * 100 / maximum; };
    const ImportResult result = ImportJson(*cp, Index(), hooks);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(cp->MasterCodeData.Code, 77);
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems[0].line, 2);
    // Only the calls before the first 0 per cent are checked; they must rise, start above 0 and
    // stay below 100, so the bar moved while the long line was passed over.
    const QList<int> moving(percent.begin(), std::find(percent.begin(), percent.end(), 0));
    ASSERT_GE(moving.size(), 2) << percent.size();
    EXPECT_TRUE(std::is_sorted(moving.begin(), moving.end()));
    EXPECT_GT(moving.front(), 0);
    EXPECT_LT(moving.back(), 100);
}

// Lines up to the limit (counted to the LF, a CR included) are read whole wherever they fall in the
// file, the last one also without a line end; a longer one is reported and the next one read.
TEST_F(JsonExchange, LinesUpToTheLimitAreReadWhole) {
    // The record text padded with blanks to exactly bytes bytes; the caller adds the line end, if
    // any.
    const auto line = [](const char* code, qint64 bytes) {   // a record line, blanks after it up to `bytes`
        const QByteArray record = QByteArray("{\"Code\":\"") + code + "\"}";
        return record + QByteArray(bytes - record.size(), ' ');
    };
    const struct {
        const char* name;
        QByteArray file;
        int32_t code;
        QList<int> reported;   // the lines reported as too long
    } cases[] = {
        {"at the limit", "[\r\n" + line("11", MaxJsonLineBytes - 1) + "\r\n]\r\n", 11, {}},
        {"one byte over", "[\r\n" + line("12", MaxJsonLineBytes) + "\r\n" + line("13", 20) + "\r\n]\r\n", 13, {2}},
        {"at the limit, last, no line end", "[\r\n" + line("14", MaxJsonLineBytes), 14, {}},
        {"over it, last, no line end", "[\r\n" + line("15", 20) + "\r\n" + line("16", MaxJsonLineBytes + 1), 15, {3}},
        {"long lines, LF only",
         "[\r\n" + line("17", 1 << 20) + "\r\n" + line("18", 3 << 20) + "\n" + line("19", 50) + "\r\n]",
         19,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Index(), "MasterCodeData.json\r\n");
        WriteFile(File("MasterCodeData.json"), c.file);
        auto cp = Codeplug::Create();
        cp->AssignExceptContactDatabase(Cur());
        const ImportResult result = ImportJson(*cp, Index());
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(cp->MasterCodeData.Code, c.code);
        QList<int> reported;
        for (const ImportProblem& p : result.problems) {
            // Each report of a long line is expected to carry this exact text.
            EXPECT_EQ(p.text, u"The line is too long.");
            reported << p.line;
        }
        EXPECT_EQ(reported, c.reported);
    }
}

// A problem quotes at most the start of the input it is about, however long the line: a message of a
// few lines, not of megabytes.
TEST_F(JsonExchange, ProblemsQuoteOnlyTheStartOfLongInput) {
    // Each case is one line of MasterCodeData.json, and the index's first line is a 5000-character
    // unknown name. All seven problems must quote only the start of their input, marked by "...",
    // in at most 250 characters.
    const QByteArray longName(5000, 'K');
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"nested a million deep", QByteArray(1000000, '[')},
        {"long key, bad value", "{\"" + longName + "\":x}"},
        {"long misspelt literal", "{\"Code\":tru" + QByteArray(5000, 'x') + "}"},
        {"long value, no number", "{\"Code\":\"" + QByteArray(5000, '9') + "x\"}"},
        {"long value, out of range", "{\"Code\":\"" + QByteArray(300, '9') + "\"}"},
        {"long key, object value", "{\"" + longName + "\":{}}"},
    };
    QByteArray file = "[\r\n";
    for (const auto& c : cases) file += c.line + "\r\n";
    WriteFile(File("MasterCodeData.json"), file + "]\r\n");
    WriteFile(Index(), longName + "\r\nMasterCodeData.json\r\n");
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);
    ASSERT_EQ(result.problems.size(), std::size(cases) + 1);
    EXPECT_EQ(result.problems[0].file, u"set.LSTJ");
    for (qsizetype i = 0; i < result.problems.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "unknown index line" : cases[i - 1].name);
        const QString& text = result.problems[i].text;
        EXPECT_LE(text.size(), 250) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(u"...")) << text.left(300).toStdString();
    }
    // Twenty problems joined stay under 2000 characters, however long their input was.
    EXPECT_LE(ProblemLines(result, 20).size(), 2000);
}

// An index or table file over the size limit is refused before it is read; the import ends there.
TEST_F(JsonExchange, AnOverLargeFileIsRefusedUnread) {
    // Each case makes one of the two files too large; neither the other file nor any of its values
    // may be read.
    const struct {
        const char* name;
        const char* large;
    } cases[] = {{"index", "set.LSTJ"}, {"table", "MasterCodeData.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Index(), "MasterCodeData.json\r\nTalk_Alias.json\r\n");
        WriteFile(File("MasterCodeData.json"), "[\r\n{\"Code\":\"77\"}\r\n]\r\n");
        WriteFile(File("Talk_Alias.json"), "[\r\n{\"ExTxTalkAliasName\":\"late\"}\r\n]\r\n");
        // Writing two bytes at offset MaxJsonFileBytes makes the file MaxJsonFileBytes + 2 bytes
        // long, with a hole before them.
        WriteAt(File(c.large), MaxJsonFileBytes, "\r\n");
        auto cp = Codeplug::Create();
        cp->AssignExceptContactDatabase(Cur());
        cp->MasterCodeData.Code = 5;
        const Talk_Alias alias = cp->Talk_Alias;
        const ImportResult result = ImportJson(*cp, Index());
        EXPECT_FALSE(result.complete);
        ASSERT_EQ(result.problems.size(), 1);
        EXPECT_EQ(result.problems[0].file, QString::fromLatin1(c.large));
        EXPECT_EQ(result.problems[0].line, 0);
        // The message gives the limit in MB, and the problem's line is 0, as for a file refused
        // whole.
        EXPECT_TRUE(result.problems[0].text.contains(u"larger than 512 MB")) << result.problems[0].text.toStdString();
        EXPECT_EQ(cp->MasterCodeData.Code, 5);
        EXPECT_TRUE(cp->Talk_Alias == alias);
        ASSERT_TRUE(QFile::remove(File(c.large)));
    }
}

// Values the code page cannot hold are written with "?"; the result counts the values that lost
// characters and names the table file and record of the first.
TEST_F(JsonExchange, ValuesThatLostCharactersAreCountedAndTheFirstNamed) {
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    ChannelData& ch = cp->ChannelDadas[6];
    ch.Valid = 1;
    ch.ID = 7;
    // Neither CJK character fits the code page, so each becomes "?": "? ?" in the file.
    ch.Name = QStringLiteral("\u4E2D \u6587");
    ch.RX_Fre = 438.5;
    cp->Persons[2].Valid = 1;
    // The accented letter fits the code page, the CJK one does not, so this value counts as a
    // second text that lost characters.
    cp->Persons[2].Name = QStringLiteral("Caf\u00e9 \u4E2D");
    const ExportResult clean = ExportJson(Cur(), 0, Index());
    ASSERT_TRUE(clean.ok);
    EXPECT_EQ(clean.lostTexts, 0);
    EXPECT_TRUE(LostCharactersText(clean).isEmpty());

    const ExportResult result = ExportJson(*cp, 0, Index());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Two values lost characters; the first named is the channel, with its ID 7, written before
    // the radio IDs.
    EXPECT_EQ(result.lostTexts, 2);
    EXPECT_EQ(result.firstLost, "ChannelDadas.json, record 7");
    EXPECT_TRUE(LostCharactersText(result).endsWith("the first is in ChannelDadas.json, record 7."));
    EXPECT_TRUE(ReadFile(File("ChannelDadas.json")).contains("\"Name\":\"? ?\""));
}

TEST_F(JsonExchange, AFailedExportLeavesTheEarlierSetAsItWas) {
    ASSERT_TRUE(ExportJson(Cur(), 0, Index()).ok);
    const QByteArray before = ReadFile(File("ChannelDadas.json"));
    auto changed = FilledCodeplug();
    // A folder named as the index keeps the index from being written; the earlier set's channel
    // file must keep its bytes.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.LSTJ")));   // an index path that cannot be written
    LogCapture log;
    const ExportResult failed = ExportJson(*changed, 0, File("blocked.LSTJ"), ExportOptions{true, true, true});
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    // The failure is logged with its kind; the keys it was writing are not.
    EXPECT_TRUE(log.all().contains(QStringLiteral("tz.json: "))) << log.all().toStdString();
    EXPECT_TRUE(log.all().contains(QStringLiteral("I/O: "))) << log.all().toStdString();
    EXPECT_FALSE(log.all().contains(QStringLiteral("0123456789"))) << log.all().toStdString();
    EXPECT_EQ(ReadFile(File("ChannelDadas.json")), before);
    // An empty index path fails as well.
    EXPECT_FALSE(ExportJson(Cur(), 0, QString()).ok);
}

TEST_F(JsonExchange, AnEmptyTableGivesAnEmptyFileStillListed) {
    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    // With no channel in use, ChannelDadas.json is expected to be listed in the index and written
    // with zero bytes.
    for (ChannelData& c : cp->ChannelDadas) c.Valid = 0;
    ASSERT_TRUE(ExportJson(*cp, 0, Index()).ok);
    EXPECT_TRUE(Lines(Index()).contains(u"ChannelDadas.json"));
    EXPECT_TRUE(QFileInfo::exists(File("ChannelDadas.json")));
    EXPECT_EQ(QFileInfo(File("ChannelDadas.json")).size(), 0);
}

}   // namespace

// The APRS settings take every row in turn; an array line finds its element by counting, once per
// import for each table, so extra lines, a second reading and a line before the first entry are
// dropped and reported; a bad value loses only the rest of its line.
TEST_F(JsonExchange, AprsLinesCountTheirElements) {
    // DigiUpChan.json is listed twice; an array is counted once per import, so its second reading
    // stores nothing and all nine of its lines are reported.
    WriteFile(Index(),
              "APRS_Information.json\r\nAPRS_Information_DigiUpChan.json\r\nAPRS_Information_ANA_APRS.json\r\n"
              "APRS_Information_LatiDegree_2.json\r\nAPRS_Information_DigiUpChan.json\r\n"
              "APRS_Information_DigiUpId1.json\r\nAPRS_Information_LongtiKind_2.json\r\n");
    // The first row's keys match in any case, DestAdd is cut to six characters and GpsIcon is
    // empty. In the second row, AprsTxPower 300 ends the line, so AprsDcs after it keeps 99.
    WriteFile(
        File("APRS_Information.json"),
        "[\r\n{\"aprsUPdate\":\"5\",\"DestAdd\":\"ABCDEFGH\",\"AprsTxPower\":\"7\",\"GpsIcon\":\"\",\"Lati\":\"9\"}\r\n"
        "{\"AprsHighData\":\"40000\",\"AprsBeep\":\"3\",\"AprsTxPower\":\"300\",\"AprsDcs\":\"4\"}\r\n]\r\n");
    QByteArray chans = "[\r\n";
    // Nine rows for eight elements: the ninth is reported.
    for (int i = 0; i < 9; ++i) chans += "{\"DigiUpChan\":\"" + QByteArray::number(10 + i) + "\"}\r\n";
    WriteFile(File("APRS_Information_DigiUpChan.json"), chans + "]\r\n");
    // ID "X" comes before any RecAllow and is reported. RecAllow 1 starts entry 0, where the long
    // ID and SSID go. "PREV" comes before its line's RecAllow and so overwrites entry 0's ID,
    // while RecAllow 0 starts entry 1.
    WriteFile(File("APRS_Information_ANA_APRS.json"),
              "[\r\n{\"ID\":\"X\"}\r\n{\"RecAllow\":\"1\",\"ID\":\"LONGCALL\",\"SSID\":\"7\"}\r\n"
              "{\"ID\":\"PREV\",\"RecAllow\":\"0\"}\r\n]\r\n");
    WriteFile(File("APRS_Information_LatiDegree_2.json"),
              "[\r\n{\"LatiDegree_2\":\"51\"}\r\n{\"LatiDegree_2\":\"52\"}\r\n]\r\n");
    // "x" loses its line but still counts element 0, so 16777215 lands in element 1 and element 0
    // keeps 42.
    WriteFile(File("APRS_Information_DigiUpId1.json"),
              "[\r\n{\"DigiUpId1\":\"x\"}\r\n{\"DigiUpId1\":\"16777215\"}\r\n]\r\n");
    WriteFile(File("APRS_Information_LongtiKind_2.json"), "[\r\n{\"LongtiKind_2\":\"1\"}\r\n]\r\n");

    auto cp = Codeplug::Create();
    cp->AssignExceptContactDatabase(Cur());
    APRS_Information& a = cp->APRS_Information;
    a.AprsDcs = 99;
    a.DigiUpId1[0] = 42;
    a.LatiDegree_2[2] = 77;
    a.ANA_APRS[2].ID = QStringLiteral("KEEP");
    const ImportResult result = ImportJson(*cp, Index());
    EXPECT_TRUE(result.complete);

    EXPECT_EQ(a.AprsUpDate, 5);               // keys match in any case
    EXPECT_EQ(a.DestAdd.Text(), u"ABCDEF");   // cut to its six characters
    EXPECT_EQ(a.GpsIcon.Text(), u"");
    EXPECT_EQ(a.AprsTxPower, 7);   // 300 does not fit: the second row ends there
    EXPECT_EQ(a.AprsBeep, 3);
    EXPECT_EQ(a.AprsDcs, 99);
    EXPECT_EQ(a.AprsHighData, 40000);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a.DigiUpChan[i], 10 + i) << i;   // the ninth row and the second reading dropped
    EXPECT_EQ(a.ANA_APRS[0].RecAllow, 1);
    EXPECT_EQ(a.ANA_APRS[0].SSID, 7);
    EXPECT_EQ(a.ANA_APRS[0].ID.Text(), u"PREV");   // an ID before its RecAllow goes to the entry before
    EXPECT_EQ(a.ANA_APRS[1].RecAllow, 0);
    EXPECT_EQ(a.ANA_APRS[2].ID.Text(), u"KEEP");
    EXPECT_EQ(a.LatiDegree_2[0], 51);
    EXPECT_EQ(a.LatiDegree_2[1], 52);
    EXPECT_EQ(a.LatiDegree_2[2], 77);   // fewer rows than elements: the rest kept
    EXPECT_EQ(a.DigiUpId1[0], 42);      // a bad ID loses its line, the import goes on
    EXPECT_EQ(a.DigiUpId1[1], 16777215);
    EXPECT_EQ(a.LongtiKind_2[0], 1);
    // Thirteen problems: the second APRS row, the ninth DigiUpChan row and the nine rows of its
    // second reading, the ID before any RecAllow, and the bad DigiUpId1.
    EXPECT_EQ(result.problems.size(), 13) << ProblemLines(result, 20).toStdString();
}

// Every list full to its last slot, and contacts whose texts take every way a value is written
// (plain, escaped, a character of the code page above ASCII, one it cannot hold, blanks and NULs at
// the end): the contact tables hold exactly the row lines of their columns' values, in the code
// page, and the whole set reads back as it went out.
TEST_F(JsonExchange, FullListsAndEveryKindOfContactTextRoundTrip) {
    auto source = Codeplug::Create();
    source->AssignExceptContactDatabase(Cur());
    // Every zone, scan list and RX group list is in use and full to its last slot, with references
    // spread by the modulo over 0 to 3999 (9999 for the groups).
    for (size_t z = 0; z < source->Zones.size(); ++z) {
        Zone& zone = source->Zones[z];
        zone.Valid = 1;
        zone.CH_Count = static_cast<int16_t>(zone.CH_Index.size());
        for (size_t k = 0; k < zone.CH_Index.size(); ++k)
            zone.CH_Index[k] = static_cast<int16_t>((z * 97 + k * 16) % 4000);
        zone.ZoneName = QStringLiteral("Zone %1").arg(z + 1);
    }
    for (size_t s = 0; s < source->Scans.size(); ++s) {
        ChannelList2& members = source->Scans[s].ChannelList2;
        source->Scans[s].Valid = 1;
        source->Scans[s].Name = QStringLiteral("Scan %1").arg(s + 1);
        members.CH_Count = static_cast<int16_t>(members.CH_Index.size());
        for (size_t k = 0; k < members.CH_Index.size(); ++k)
            members.CH_Index[k] = static_cast<int16_t>((s * 31 + k * 80) % 4000);
    }
    for (size_t g = 0; g < source->GCall_List.size(); ++g) {
        GCall& group = source->GCall_List[g];
        group.Valid = 1;
        group.G_Name = QStringLiteral("RX group %1").arg(g + 1);
        group.G_Count = static_cast<int16_t>(group.G_Call.size());
        for (size_t k = 0; k < group.G_Call.size(); ++k)
            group.G_Call[k] = static_cast<int32_t>((g * 64 + k) * 10 % 10000);
    }
    // Ten contact texts, used in turn: plain, quoted, a backslash, a tab, letters the code page
    // holds above ASCII, CJK it cannot hold, a lone surrogate, surrounding blanks, DEL and empty.
    const QString texts[] = {
        QStringLiteral("Plain name"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("tab\there"),
        QStringLiteral("Caf\u00e9 M\u00fcller"),
        QStringLiteral("\u4E2D\u6587 x"),
        QString(QChar(0xD800)) + QStringLiteral("lone"),
        QStringLiteral("  padded  "),
        QStringLiteral("\u007f del"),
        QString(),
    };
    // Name, City and Remarks take texts 0, 3 and 7 places apart, so each text lands in different
    // fields across records.
    const auto contact = [&](ContactRecord& c, int index) {
        c.ID = index + 1;
        c.Valid = 1;
        c.Code = 1000 + index;
        c.Name = texts[index % std::size(texts)];
        c.City = texts[(index + 3) % std::size(texts)];
        c.CallSign = QStringLiteral("DL%1").arg(index);
        c.Remarks = texts[(index + 7) % std::size(texts)];
    };
    for (int i = 0; i < 40; ++i) contact(source->Contacts[static_cast<size_t>(i)], i);
    for (int i : {0, 5, 6, 7, 99, 4000}) contact(source->RX_Contacts[i], i);
    source->RX_Contacts[5].Name.chars[3] = u'\0';   // cut there, blanks before the cut kept
    source->RX_Contacts[5].Name.chars[2] = u' ';
    // An all-NUL remark is expected to be written like an empty one.
    source->Contacts[3].Remarks.chars.fill(u'\0');

    const ExportResult exported = ExportJson(*source, 0, Index());
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    // The CJK texts and the lone surrogate cannot be held, so some values lost characters.
    EXPECT_GT(exported.lostTexts, 0);
    for (const QString& file : {QStringLiteral("Contacts.json"), QStringLiteral("RxContacts.json")}) {
        SCOPED_TRACE(file.toStdString());
        const TableDesc& t = *FindJsonTableByFile(file);
        QStringList names;
        for (const ColumnDesc& c : t.columns) names << c.name;
        // The expected file is rebuilt from the table's own descriptors: the records the table
        // exports, each line from the columns' value texts in the code page, then the brackets.
        // The file must match it byte for byte.
        QByteArray expected = "[\r\n";
        for (int i = 0; i < RecordCount(t, *source); ++i) {
            if (t.exported && !t.exported(*source, i)) continue;
            QStringList values;
            for (const ColumnDesc& c : t.columns) values << ValueText(c.get(t.record(*source, i)));
            expected += FileBytes(RowLine(names, values)) + "\r\n";
        }
        expected += "]\r\n";
        EXPECT_EQ(ReadFile(File(file)), expected);
    }

    auto target = Codeplug::Create();
    target->AssignExceptContactDatabase(Cur());
    const ImportResult imported = ImportJson(*target, Index());
    EXPECT_TRUE(imported.clean()) << ProblemLines(imported, 10).toStdString();
    // Full zones, scan lists and RX group lists come back unchanged.
    EXPECT_TRUE(target->Zones == source->Zones);
    EXPECT_TRUE(target->Scans == source->Scans);
    EXPECT_TRUE(target->GCall_List == source->GCall_List);
    EXPECT_EQ(target->Contacts[0].Name.Text(), u"Plain name");
    EXPECT_EQ(target->Contacts[1].Name.Text(), u"say \"hi\"");
    EXPECT_EQ(target->Contacts[4].Name.Text(), QStringLiteral("Caf\u00e9 M\u00fcller"));
    // Each CJK character lost on export is a "?" on import.
    EXPECT_EQ(target->Contacts[5].Name.Text(), u"?? x");
    EXPECT_TRUE(ReadFile(File("RxContacts.json")).contains("\"Name\":\"?? \","));
}
