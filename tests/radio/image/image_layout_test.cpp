/*
 * Checks the byte layout of every table in the radio image. Each LayoutCase pairs one table with a
 * generic walk and a filled sample record, and the walk runs three ways: through an
 * ImageLayoutProbe to list its fields, through an ImageWriter to store the sample, and through an
 * ImageReader followed by a writer to test the round trip. The tests check four things: that each
 * table's fields stay apart and cover every bit, that no two tables share a byte, that each walk
 * stores exactly its expected bytes and reads them back, and that the checkers themselves catch
 * faults. A last test runs the full encoder twice and requires every byte it changes to lie in a
 * block that it marks as sent.
 */
#include "full_codeplug.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "radio/image/image_codecs.h"
#include "radio/image/autorep_layout.h"
#include "radio/image/channel_layout.h"
#include "radio/image/contact_layout.h"
#include "radio/image/fm_layout.h"
#include "radio/image/image_layout.h"
#include "radio/image/key_layout.h"
#include "radio/image/message_layout.h"
#include "radio/image/onekey_layout.h"
#include "radio/image/radio_id_layout.h"
#include "radio/image/scan_layout.h"
#include "radio/image/signalling_layout.h"
#include "radio/image/zone_layout.h"
#include "radio/image/settings_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A table's record walk, run on a filled sample record whose stored bytes are known.
struct LayoutCase {
    // The table this case stands for; CaseOf finds a case by comparing this table's Name, not its
    // address.
    const ImageTable* table;
    // Runs the walk on a copy of the sample through a probe, which records each field's place and
    // width.
    std::function<void(ImageLayoutProbe&)> probe;
    // Stores a copy of the sample through a writer; the walk's return value is dropped here.
    std::function<void(ImageWriter&)> write;
    // Reads the stored record into a fresh record and writes that record again; the result is the
    // read walk's success flag.
    std::function<bool(ImageReader&, ImageWriter&)> readAndWriteAgain;
    Bytes bytes;   // the sample's record
};

// One Walk serves as probe, writer and reader because each lambda passed here is generic over its
// first argument. The [=] captures keep private copies of walk and sample inside every
// std::function, so a case stays usable after the caller's locals go away.
template <class Record, class Walk>
LayoutCase Case(const ImageTable& table, Walk walk, const Record& sample, Bytes bytes) {
    return {&table,
            [=](ImageLayoutProbe& p) {
                // The walk takes the record by non-const reference, so each run starts from a
                // fresh copy and a walk that changes its record cannot affect a later run.
                Record r = sample;
                walk(p, r);
            },
            [=](ImageWriter& w) {
                Record r = sample;
                walk(w, r);
            },
            [=](ImageReader& r, ImageWriter& w) {
                // Value-initialised, so any field the reader skips keeps its default, and the
                // second write then shows it as a changed byte.
                Record back{};
                const bool ok = walk(r, back);
                walk(w, back);
                return ok;
            },
            std::move(bytes)};
}

// Appends s without its terminating NUL and then pads or truncates the whole vector to padTo
// bytes, so padTo is an absolute offset. For example, CatPadded({0x01}, "Ops", 19) gives 0x01,
// then the three letters, then 15 zeros, 19 bytes in all.
Bytes CatPadded(Bytes a, const char* s, size_t padTo) {
    a.insert(a.end(), s, s + std::strlen(s));
    a.resize(padTo, 0x00);
    return a;
}

// Bytes of a record of `size` bytes: the runs at their offsets, 0 elsewhere (0xFF where `fill` says).
Bytes Rec(size_t size, std::initializer_list<std::pair<size_t, Bytes>> runs, uint8_t fill = 0x00) {
    // Each run must fit inside size; later runs overwrite earlier ones where they overlap.
    Bytes b(size, fill);
    for (const auto& [at, run] : runs) std::copy(run.begin(), run.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}
// The text bytes alone, with no terminator; Rec's fill supplies whatever follows them.
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// The channel sample sets nearly every field to a distinct nonzero value, so a field that is
// stored at the wrong offset or dropped changes the expected bytes.
std::vector<LayoutCase> ChannelCases() {
    ChannelData c;
    c.RX_Fre = 439.125;
    c.Offset_Fre = 5.0;
    c.Type = 1;
    c.Power = 2;
    c.WN = 1;
    c.Dup = 2;
    c.Dec_Type = 2;
    c.Enc_Type = 1;
    c.Invert = 1;
    c.OacsuSet = 1;
    c.Enc_CTCSS = 12;
    c.Dec_CTCSS = 13;
    c.Enc_DCS = 0x0123;
    c.Dec_DCS = 0x45;
    c.Define_CTCSS = 1000;
    c.R2ToneDecGroup = 3;
    c.Call_ID = 0x12345;
    c.Own_ID = 5;
    c.Ptt_ID = 3;
    c.SQLCON = 2;
    c.RepLock = 1;
    c.RPGA = 4;
    c.ScanList = 7;
    c.GroupID = 250;
    c.RPGRCODE_2T = 1;
    c.RPGRCODE_5T = 2;
    c.DTMFCode = 3;
    c.CC = 9;
    c.Slot = 1;
    c.TDMA = 2;
    c.BS_Mode = 1;
    c.Alone = 1;
    c.EMG_Key = 4;
    c.Name = "Ch 1";
    c.link_measure = 1;
    c.roam_forbid = 1;
    c.auto_scan = 1;
    c.dif_slot = 1;
    c.AprsUpKind = 2;
    c.AprsUpDate = 1;
    c.DigiAprsUpDate = 1;
    c.DigiAprsUpNum = 5;
    c.Offset_Fre_Ex = -3;
    c.NormalEmgCode = 6;
    c.mul_emg = 1;
    c.random_emg = 1;
    c.ana_aprs_mute = 1;
    c.ex_emg_kind = 1;
    c.AnaAprsTxPath = 2;
    c.Arc4EmgCode = 7;
    c.R5toneBot = 1;
    c.R5ToneEot = 2;
    c.TXCC = 3;
    // The 64-byte main channel record: a 35-byte run of packed fields, the name at offset 35
    // followed by zeros, and a second run of fields from offset 52.
    const Bytes first = Rec(64, {{0, {0x43, 0x91, 0x25, 0x00, 0x00, 0x50, 0x00, 0x00, 0x99, 0x56, 0x0C, 0x0D,
                                      0x23, 0x01, 0x45, 0x00, 0xE8, 0x03, 0x02, 0x00, 0x45, 0x23, 0x01, 0x00,
                                      0x05, 0x23, 0x41, 0x07, 0xF9, 0x01, 0x02, 0x03, 0x09, 0xA9, 0x04}},
                                 {35, Text("Ch 1")},
                                 {52, {0x35, 0x02, 0x01, 0x01, 0x05, 0xFD, 0x06, 0x2B, 0x02, 0x07}}});
    // Wrapping the walks in generic lambdas lets Case instantiate each one for probe, writer and
    // reader alike.
    const auto walk = [](auto& io, ChannelData& r) { return WalkChannel(io, r); };
    const auto second = [](auto& io, ChannelData& r) { return WalkChannelSecond(io, r); };
    // Both channel tables take the same sample; the second record holds only four nonzero bytes at
    // its start.
    return {Case(ChannelTable, walk, c, first),
            Case(ChannelSecondTable, second, c, Rec(64, {{0, {0x01, 0x02, 0x00, 0x03}}}))};
}

// Zone samples cover the member list, the name, two position words, and the bar record that has
// its own type.
std::vector<LayoutCase> ZoneCases() {
    Zone z;
    z.CH_Count = 3;
    z.CH_Index[0] = 5;
    z.CH_Index[1] = 9;
    z.CH_Index[2] = 12;
    z.ZoneName = "Zone A";
    STR_ZONE_BARS bar;
    bar.OnOff = 1;
    bar.Zone = 4;
    bar.LatiDegree = 22;
    bar.LatiMinInt = 33;
    bar.LatiMinMark = 44;
    bar.LatiKind = 1;
    bar.LongtiDegree = 113;
    bar.LongtiMinInt = 5;
    bar.LongtiMinMark = 66;
    bar.Radius = 300;
    const auto members = [](auto& io, Zone& r) { return WalkZoneMembers(io, r); };
    const auto name = [](auto& io, Zone& r) { return WalkZoneName(io, r); };
    const auto position = [](auto& io, int32_t& v) { return WalkZonePosition(io, v); };
    const auto zoneBar = [](auto& io, STR_ZONE_BARS& r) { return WalkZoneBar(io, r); };
    // The member list is 0xFF except for the three used slots, each a 16-bit index stored low byte
    // first: 5, 9, 12 become 05 00 09 00 0C 00. The position tables store an int32_t sample in two
    // bytes, for example 300 as 0x2C 0x01.
    return {Case(ZoneMemberTable, members, z, Rec(512, {{0, {0x05, 0x00, 0x09, 0x00, 0x0C, 0x00}}}, 0xFF)),
            Case(ZoneNameTable, name, z, Rec(17, {{0, Text("Zone A")}})),
            Case(ZonePositionATable, position, int32_t{1}, {0x01, 0x00}),
            Case(ZonePositionBTable, position, int32_t{300}, {0x2C, 0x01}),
            Case(ZoneBarTable, zoneBar, bar,
                 Rec(32, {{0, {0x01, 0x04, 0x16, 0x21, 0x2C, 0x01, 0x71, 0x05, 0x42, 0x00}}, {12, {0x2C, 0x01}}}))};
}

// Samples for scan lists, group lists, message index and text, and the call book.
std::vector<LayoutCase> ListAndMessageCases() {
    ScanList scan;
    scan.ScanSetting.Scn_Mode = 1;
    scan.ScanSetting.Scn_PriorityCh = 2;
    scan.ScanSetting.Scn_PriorityCH1 = 0;
    scan.ScanSetting.Scn_PriorityCH2 = 1;
    scan.ScanSetting.Scn_LookBackTimeA = 10;
    scan.ScanSetting.Scn_LookBackTimeB = 20;
    scan.ScanSetting.Scn_DropoutDelay = 3;
    scan.ScanSetting.Scn_DwellTime = 4;
    scan.ScanSetting.Scn_RevertCh = 5;
    scan.Name = "Scan 1";
    scan.ChannelList2.CH_Count = 2;
    scan.ChannelList2.CH_Index[0] = 7;
    scan.ChannelList2.CH_Index[1] = 8;
    // Scan settings fill the first 15 bytes and the name starts at 15; bytes 32 to 131 are set
    // afterwards.
    Bytes scanBytes =
        Rec(132, {{0, {0x01, 0x02, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05}},
                  {15, Text("Scan 1")}});
    // The fill has to come before the copy below, or it would overwrite the two member indexes at
    // offset 32.
    std::fill(scanBytes.begin() + 32, scanBytes.end(), 0xFF);
    const Bytes members{0x07, 0x00, 0x08, 0x00};
    std::copy(members.begin(), members.end(), scanBytes.begin() + 32);

    GCall group;
    group.G_Count = 2;
    group.G_Call[0] = 4;
    group.G_Call[1] = 9999;
    group.G_Name = "Group 1";
    // Group members are 4-byte little-endian values, so 9999 (0x270F) is stored as 0F 27 00 00.
    // The name sits at 256 in a 273-byte record.
    Bytes groupBytes = Rec(273, {{0, {0x04, 0x00, 0x00, 0x00, 0x0F, 0x27, 0x00, 0x00}}, {256, Text("Group 1")}});
    // Unused member slots, from byte 8 up to the name at 256, are 0xFF; the fill stops at 256 so
    // the name that Rec placed there survives.
    std::fill(groupBytes.begin() + 8, groupBytes.begin() + 256, 0xFF);

    SMSData message;
    message.NextIndex = 5;
    message.NoteAdd = 2;
    message.Attr = 1;
    message.Code = 12345678;
    message.Context = "Hello";
    CB book;
    book.Num = 5;
    book.CBName = "Alice";

    const auto scanWalk = [](auto& io, ScanList& r) { return WalkScanList(io, r); };
    const auto groupWalk = [](auto& io, GCall& r) { return WalkGroupList(io, r); };
    const auto indexWalk = [](auto& io, SMSData& r) { return WalkMessageIndex(io, r); };
    const auto textWalk = [](auto& io, SMSData& r) { return WalkMessageText(io, r); };
    // The call-book digits are prepared by the codec; here they are fixed bytes.
    const auto bookWalk = [](auto& io, CB& r) {
        // Because the digits are passed in, bytes 0 to 2 of the record equal these three bytes
        // whatever the record's number is, and the round trip writes the same digits back.
        message_layout::CallDigits digits{{0x12, 0x34, 0x50}};
        return WalkCallBook(io, r, digits);
    };
    return {Case(ScanListTable, scanWalk, scan, scanBytes), Case(GroupListTable, groupWalk, group, groupBytes),
            Case(MessageIndexTable, indexWalk, message,
                 {0x00, 0x00, 0x05, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}),
            Case(MessageTextTable, textWalk, message, Rec(201, {{0, Text("Hello")}})),
            Case(CallBookTable, bookWalk, book, Rec(24, {{0, {0x12, 0x34, 0x50}}, {7, {0x05}}, {8, Text("Alice")}}))};
}

// Samples for the 5-tone, DTMF and 2-tone signalling tables, with distinct small values so that
// each field's position shows in the expected bytes.
std::vector<LayoutCase> SignallingCases() {
    Tone5Info id;
    id.ToneSet = 1;
    id.ToneCount = 5;
    id.ToneLong = 20;
    id.Tones = "12345";
    id.ToneShow = "Base";
    Tone5Infomation2 code;
    code.CodeType = 1;
    code.UncodeAck = 2;
    code.ToneCount = 3;
    code.Tones = "1A";
    code.ToneShow = "AB";
    Tone5Data t5;
    t5.CurTone5DefineTS[0] = 0x0123;
    t5.CurTone5DefineTS[15] = 7;
    t5.Ptt_ID = 1;
    t5.UncodeAck = 2;
    t5.UncodeToneSet = 3;
    t5.UncodeToneCount = 3;
    t5.UncodeToneLong = 4;
    t5.UncodeTones2 = "12";
    t5.EndTM = 5;
    t5.LockOutTM = 6;
    t5.UncodeResetTime = 7;
    t5.FirstDelay = 8;
    t5.Beep = 9;
    t5.ANI_InterChar = 10;
    t5.StopTimeCode = 11;
    t5.StopTime = 12;
    t5.DecodeTime = 13;
    t5.FirstDelayAfterStop = 14;
    t5.EncodeDelay = 15;
    t5.R5toneDecUnits = 16;
    t5.R5toneDecAnyId = 17;
    DTMFData dtmf;
    dtmf.InterCode = 3;
    dtmf.GroupCode = 12;
    dtmf.UncodeAck = 1;
    dtmf.DTMF_TM = 2;
    dtmf.EncodeDelay = 251;
    dtmf.DTMF_DECTM = 3;
    dtmf.DTMFID = "12";
    dtmf.DTMF_Beep = 1;
    dtmf.DTMF_ENDTM = 2;
    dtmf.DTMF_LOCKOUTTM = 3;
    dtmf.PTTID = 1;
    dtmf.D_Code = 4;
    DTMFEncInfo dtmfCode;
    dtmfCode.Code = "12A";
    dtmfCode.Length = 3;
    tone2inf t2;
    t2.FirstTone = 1000.5;
    t2.SecondTone = 300;
    t2.ToneShow = "Fire";
    Tone2Data t2set;
    t2set.Tone1 = 1;
    t2set.Tone2 = 2;
    t2set.LongTone = 3;
    t2set.Interval = 4;
    t2set.ResetTime = 5;
    t2set.Beep = 6;
    t2set.DecodeType = 7;
    Tone2_Decode t2dec;
    t2dec.FirstTone = 1000.5;
    t2dec.SecondTone = 300;
    t2dec.Decode_ACK = 2;
    t2dec.ToneShow = "Alarm";

    // The flag selects whether the shown text is walked. With true, the text sits at offset 24,
    // padded with 0x20 bytes; with false, the record past the tones stays zero, as the start/end
    // table's bytes show.
    const auto named = [](auto& io, Tone5Info& r) { return WalkTone5Entry(io, r, true); };
    const auto unnamed = [](auto& io, Tone5Info& r) { return WalkTone5Entry(io, r, false); };
    const auto codeWalk = [](auto& io, Tone5Infomation2& r) { return WalkTone5Code(io, r); };
    const auto toneSet = [](auto& io, Tone5Data& r) { return WalkTone5ToneSet(io, r); };
    const auto settings5 = [](auto& io, Tone5Data& r) { return WalkTone5Settings(io, r); };
    const auto dtmfSettings = [](auto& io, DTMFData& r) { return WalkDtmfSettings(io, r); };
    const auto dtmfWalk = [](auto& io, DTMFEncInfo& r) { return WalkDtmfCode(io, r); };
    const auto t2Walk = [](auto& io, tone2inf& r) { return WalkTone2Id(io, r); };
    const auto t2Settings = [](auto& io, Tone2Data& r) { return WalkTone2Settings(io, r); };
    const auto t2Decode = [](auto& io, Tone2_Decode& r) { return WalkTone2Decode(io, r); };
    // Shared by the code and encode tables, which use the same walk and sample: three bytes of
    // digits, then 0xFF to the end of the 16 bytes.
    const Bytes dtmfBytes = Rec(16, {{0, {0x01, 0x02, 0x0A}}}, 0xFF);
    // Each Case here pairs one signalling table with its walk, its sample and its expected record.
    return {
        Case(Tone5IdTable, named, id,
             Rec(32,
                 {{0, {0x00, 0x01, 0x05, 0x46, 0x12, 0x34, 0x5E}}, {24, {0x42, 0x61, 0x73, 0x65, 0x20, 0x20, 0x20}}})),
        Case(Tone5StartEndTable, unnamed, id, Rec(32, {{0, {0x00, 0x01, 0x05, 0x46, 0x12, 0x34, 0x5E}}})),
        Case(Tone5CodeTable, codeWalk, code,
             Rec(32, {{0, {0x01, 0x02, 0x03, 0x01, 0x0A, 0x0E}}, {16, {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}}})),
        Case(Tone5ToneSetTable, toneSet, t5, Rec(32, {{0, {0x23, 0x01}}, {30, {0x07, 0x00}}})),
        Case(Tone5SettingsTable, settings5, t5,
             Rec(32, {{0, {1, 2, 3, 3, 4, 1, 2, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}}})),
        Case(DtmfSettingsTable, dtmfSettings, dtmf,
             {0x0E, 0x0C, 0x01, 0x02, 0x00, 0x03, 0x01, 0x02, 0x00, 0x01, 0x02, 0x03, 0x01, 0x04, 0x00, 0x00}),
        Case(DtmfCodeTable, dtmfWalk, dtmfCode, dtmfBytes),
        Case(DtmfEncodeTable, dtmfWalk, dtmfCode, dtmfBytes),
        Case(Tone2IdTable, t2Walk, t2, Rec(16, {{0, {0x15, 0x27, 0xB8, 0x0B}}, {8, Text("Fire")}})),
        Case(Tone2SettingsTable, t2Settings, t2set, Rec(16, {{9, {1, 2, 3, 4, 5, 6, 7}}})),
        Case(Tone2DecodeTable, t2Decode, t2dec, Rec(32, {{0, {0x15, 0x27, 0xB8, 0x0B, 0x02}}, {5, Text("Alarm")}})),
    };
}

// Bitmaps and flag areas: entries 0, 9 and the last in use.
std::vector<LayoutCase> AreaCases() {
    // One sample per bitmap table, with bits 0, 9 and the last bit set. Bit n is stored in byte
    // n/8 at bit n%8, lowest bit first, so bit 0 gives 0x01 in byte 0, bit 9 gives 0x02 in byte 1,
    // and the last bit gives 0x80 in the final byte.
    std::vector<LayoutCase> cases;
    const auto bitmap = [](auto& io, std::vector<int16_t>& bits) { return WalkBitmap(io, bits); };
    for (const ImageTable* t : {&ChannelBitmapTable, &ZoneBitmapTable, &ZoneHideBitmapTable, &RadioIdBitmapTable,
                                &FmPresenceTable, &FmScanTable, &ScanBitmapTable, &GroupBitmapTable, &Tone5BitmapTable,
                                &Tone2BitmapTable, &Tone2DecodeBitmapTable}) {
        // One int16_t per bit of the record, so a table of Size bytes is walked as Size*8 entries.
        std::vector<int16_t> bits(t->Size * 8u, 0);
        // Setting index 9 assumes every one of these tables is at least two bytes long.
        bits[0] = bits[9] = bits.back() = 1;
        Bytes bytes = Rec(t->Size, {{0, {0x01, 0x02}}});
        // OR rather than assignment, so that for a 2-byte table the last byte holds 0x02|0x80 =
        // 0x82.
        bytes.back() |= 0x80;
        cases.push_back(Case(*t, bitmap, bits, bytes));
    }
    const auto flags = [](auto& io, std::vector<uint8_t>& b) { return WalkFlagBytes(io, b); };
    // Flag areas hold one byte per entry; the sample clears entry 0 and leaves the rest at 0xFF,
    // which the expected record mirrors.
    for (const ImageTable* t : {&CallBookSlotTable, &CallBookFlagTable, &MessageFlagTable, &FirstMessageTable}) {
        std::vector<uint8_t> b(t->Size, 0xFF);
        b[0] = 0x00;
        cases.push_back(Case(*t, flags, b, Rec(t->Size, {{0, {0x00}}}, 0xFF)));
    }
    return cases;
}

// n zero bytes with the given runs of bytes at their offsets.
Bytes ZerosWith(size_t n, std::initializer_list<std::pair<size_t, Bytes>> runs) {
    Bytes b(n, 0x00);
    for (const auto& [at, run] : runs) std::copy(run.begin(), run.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}
Bytes LayoutText(const char* s) { return Bytes(s, s + std::strlen(s)); }

// The records of the settings regions that the walks take apart.
struct MainSettingsRecords {
    Option o;
    Optional_Ex x;
    Opt_ToneTip tips;
    int16_t dtmfSpeed = 0;
};
// Carries its own Optional_Ex and Opt_ToneTip, separate from MainSettingsRecords, so each settings
// walk sees only the values its own sample sets.
struct ExtSettingsRecords {
    Talk_Alias t;
    Optional_Ex x;
    Opt_ToneTip tips;
};

// Settings-region samples; most walks here return nothing, so their lambdas return true and the
// round-trip test rests on the bytes alone.
std::vector<LayoutCase> SettingsCases() {
    MainSettingsRecords main;
    main.o.Beep = 1;
    main.o.PF[Option::P2_L] = 9;
    main.o.VfoScanFreq0 = 145.5f;
    main.tips.O[4].Time = 50;
    main.o.Ext_Opt1 = 0x3D;
    main.x.BhtHoldDelay = 7;
    main.dtmfSpeed = 2;
    ExtSettingsRecords ext;
    ext.t.SctTxTalkAliasEn = 1;
    ext.t.ExTxTalkAliasName = "ALIAS";
    ext.x.AutoRepMaxFreqV2 = 150.0;
    ext.x.SteTime = 5;
    ext.x.VcallRpheader = 3;
    ext.x.SateAosLimit = 9;
    Option boot;
    boot.Start_Char = "HELLO";
    boot.Start_Char2 = "WORLD";
    // The trailing QChar(0) is part of the password string, and the expected record shows only
    // "1234" followed by zeros.
    boot.Password_Char = QStringLiteral("1234") + QChar(0);
    FixedText<32> gps;
    gps = "GPS TEXT";
    MasterCodeData master;
    master.Code = 1234567;
    master.Valid = 1;
    master.Name = "Master";
    APRS_Information aprs;
    aprs.AprsTxFreq = 439.925;
    aprs.DestAdd = "APX";
    aprs.GateAdd = "WIDE1-1";
    aprs.GpsIcon = ">";
    aprs.DigiUpChan[7] = 3;
    aprs.AprsRecFilter_bit_2 = 1;
    aprs.LongtiKind_2[2] = 1;
    ANA_APRS entry;
    entry.RecAllow = 1;
    entry.ID = "N0CALL";
    entry.SSID = 7;
    FixedText<60> comment;
    comment = "Comment";
    // 250 presence flags pack into the 32-byte roam bitmap in the same bit order as the bitmaps
    // above: entries 0 and 9 give 0x01 and 0x02, and the unused top bits stay zero.
    std::array<uint8_t, 250> channelsUsed{};
    channelsUsed[0] = channelsUsed[9] = 1;
    // Entry 63 of 64 is the top bit of the last of 8 bytes, hence the 0x80 at offset 7.
    std::array<uint8_t, 64> zonesUsed{};
    zonesUsed[63] = 1;
    Wander_CH roam;
    roam.RX_Freq = 439.925;
    roam.TX_Freq = 434.925;
    roam.CC = 1;
    roam.Slot = 2;
    roam.WCName = "Roam 1";
    RomaZone zone;
    zone.RomaCH_Count = 2;
    zone.RomaCH_Index[1] = 9;
    zone.Name = "Zone A";

    // The 512-byte main APRS record, built as zeros with the fields the sample sets placed at
    // their offsets.
    Bytes aprsBytes = ZerosWith(512, {{1, {0x43, 0x99, 0x25, 0x00}},
                                      {22, LayoutText("APX   ")},
                                      {29, LayoutText("      ")},
                                      {36, LayoutText("WIDE1-1")},
                                      {58, LayoutText(">")},
                                      {63, {0xFF}},
                                      {168, {0x04}},
                                      {205 + 7 * 7 + 6, {0x01}}});
    // The seven 16-bit slots at 64 to 77 hold DigiUpChan[0] to [6], which the sample leaves unset.
    for (size_t i = 0; i < 7; ++i) aprsBytes[64 + 2 * i] = 0xA2, aprsBytes[65 + 2 * i] = 0x0F;   // no channel
    // Byte 78 starts the eighth slot, DigiUpChan[7], which the sample sets to 3 and the record
    // holds as 0x02.
    aprsBytes[78] = 0x02;

    // WalkMainSettings fills four records from one region, so the case bundles them in
    // MainSettingsRecords and walks them together.
    const auto walkMain = [](auto& io, MainSettingsRecords& r) {
        WalkMainSettings(io, r.o, r.x, r.tips, r.dtmfSpeed);
        return true;
    };
    const auto walkExt = [](auto& io, ExtSettingsRecords& r) {
        WalkExtSettings(io, r.t, r.x, r.tips);
        return true;
    };
    // Each settings case pairs a region table with its walk, a sample and the expected bytes,
    // which ZerosWith builds from zeros plus the runs the sample sets.
    return {
        Case(MainSettingsTable, walkMain, main,
             ZerosWith(240, {{0x00, {0x01}},
                             {0x23, {0x02}},
                             {0x45, {0x09}},
                             {0x58, {0xF0, 0x03, 0xDE, 0x00}},
                             {0x68, {0xFF, 0xFF}},
                             {0xAC, {0x05, 0x00}},
                             {0xBD, {0x01, 0x1B}},
                             {0xDA, {0xFF, 0xFF}},
                             {0xEE, {0x07}}})),
        Case(ExtSettingsTable, walkExt, ext,
             ZerosWith(512, {{0x00, {0x01}},
                             {0x02, LayoutText("ALIAS")},
                             {0x22, {0xFF, 0xFF}},
                             {0x28, {0xC0, 0xE1, 0xE4, 0x00}},
                             {0x36, {0x05}},
                             {0x6E, {0x05}},
                             {0x73, {0x09}}})),
        Case(
            BootTextTable,
            [](auto& io, Option& o) {
                WalkBootTexts(io, o);
                return true;
            },
            boot,
            ZerosWith(48, {{0x00, LayoutText("HELLO")}, {0x10, LayoutText("WORLD")}, {0x20, LayoutText("1234")}})),
        Case(
            GpsTextTable,
            [](auto& io, FixedText<32>& t) {
                WalkGpsText(io, t);
                return true;
            },
            gps, ZerosWith(48, {{0, LayoutText("GPS TEXT")}})),
        Case(
            MasterCodeTable, [](auto& io, MasterCodeData& m) { return WalkMasterCode(io, m); }, master,
            ZerosWith(32, {{0, {0x01, 0x23, 0x45, 0x67, 0x01}}, {5, LayoutText("Master")}})),
        Case(
            AprsMainTable,
            [](auto& io, APRS_Information& a) {
                WalkAprsMain(io, a, true);
                return true;
            },
            aprs, aprsBytes),
        Case(
            AprsReceiveTable,
            [](auto& io, ANA_APRS& e) {
                WalkAprsReceiveEntry(io, e);
                return true;
            },
            entry, ZerosWith(8, {{0, {0x01}}, {1, LayoutText("N0CALL")}, {7, {0x07}}})),
        Case(
            AprsCommentTable,
            [](auto& io, FixedText<60>& t) {
                WalkAprsComment(io, t);
                return true;
            },
            comment, ZerosWith(64, {{0, LayoutText("Comment")}})),
        Case(
            RoamChannelBitmapTable,
            [](auto& io, std::array<uint8_t, 250>& u) {
                WalkPresence(io, u);
                return true;
            },
            channelsUsed, ZerosWith(32, {{0, {0x01, 0x02}}})),
        Case(
            RoamZoneBitmapTable,
            [](auto& io, std::array<uint8_t, 64>& u) {
                WalkPresence(io, u);
                return true;
            },
            zonesUsed, ZerosWith(8, {{7, {0x80}}})),
        Case(
            RoamChannelTable,
            [](auto& io, Wander_CH& c) {
                WalkRoamChannel(io, c);
                return true;
            },
            roam,
            ZerosWith(32,
                      {{0, {0x43, 0x99, 0x25, 0x00, 0x43, 0x49, 0x25, 0x00, 0x01, 0x02}}, {10, LayoutText("Roam 1")}})),
        Case(
            RoamZoneTable,
            [](auto& io, RomaZone& z) {
                WalkRoamZone(io, z);
                return true;
            },
            zone,
            [] {
                // Roam zone: slot 1 holds index 9 and slot 0 keeps its default 0; the name starts
                // at 64.
                Bytes b = ZerosWith(128, {{1, {0x09}}, {64, LayoutText("Zone A")}});
                // Filled after ZerosWith, stopping at 64 so the name stays; the slots past the two
                // counted ones are 0xFF.
                std::fill(b.begin() + 2, b.begin() + 64, 0xFF);
                return b;
            }()),
    };
}

// Builds the cases for the remaining tables and then appends the groups built by the functions
// above; the settings cases are added only in AllCases.
std::vector<LayoutCase> Cases() {
    Person id;
    id.Code = 1234567;
    id.CC = 3;
    id.Name = "Base 2";
    Fmdata fm;
    fm.RxFre = 98.5;
    const auto radioId = [](auto& io, Person& p) { return WalkRadioId(io, p); };
    const auto fmChannel = [](auto& io, Fmdata& f) { return WalkFmChannel(io, f); };

    ContactRecord contact;
    contact.Call_Type = 1;
    contact.Name = "Ops";
    contact.City = "Town";
    contact.Code = 1234567;
    contact.Ring = 0x13;   // only the low nibble is stored
    contact.CallSign = "DL1AB";
    contact.Prov = "P";
    contact.Country = "C";
    contact.Remarks = "R";
    // The contact record layout: call type, the name padded to offset 19, the city padded to 35,
    // then the code and the ring byte, where Ring 0x13 keeps only its low nibble 0x03.
    Bytes contactBytes = CatPadded(CatPadded({0x01}, "Ops", 19), "Town", 35);
    contactBytes.insert(contactBytes.end(), {0x01, 0x23, 0x45, 0x67, 0x03});
    // Each later text is padded to a cumulative offset: after the 40 bytes so far, "DL1AB" ends at
    // 49, then the province ends at 66, the country at 83 and the remarks at 100.
    contactBytes = CatPadded(CatPadded(CatPadded(CatPadded(contactBytes, "DL1AB", 49), "P", 66), "C", 83), "R", 100);
    const auto contactRecord = [](auto& io, ContactRecord& c) { return WalkContactRecord(io, c); };
    const auto alarmContact = [](auto& io, ContactRecord& c) { return WalkAlarmContact(io, c); };
    // The alarm contact holds only the first 40 bytes of the contact layout, from call type
    // through ring.
    Bytes alarmContactBytes = CatPadded(CatPadded({0x01}, "Ops", 19), "Town", 35);
    alarmContactBytes.insert(alarmContactBytes.end(), {0x01, 0x23, 0x45, 0x67, 0x03});

    // Two words for the index, lookup and header walks; the index walk uses only a, so its record
    // is 4 bytes.
    struct Pair {
        uint32_t a = 0, b = 0;
    };
    const auto index = [](auto& io, Pair& p) {
        WalkContactIndex(io, p.a);
        return true;
    };
    const auto lookup = [](auto& io, Pair& p) {
        WalkContactLookup(io, p.a, p.b);
        return true;
    };
    const auto header = [](auto& io, Pair& p) {
        WalkContactHeader(io, p.a, p.b);
        return true;
    };
    const Pair pair{0x0246AFCF, 0x05500010};
    // Both words are stored low byte first: 0x0246AFCF becomes CF AF 46 02 and 0x05500010 becomes
    // 10 00 50 05.
    const Bytes pairBytes{0xCF, 0xAF, 0x46, 0x02, 0x10, 0x00, 0x50, 0x05};

    // The key id and the key bytes are separate arguments to WalkArc4Key, so the case bundles
    // them; the 16-byte record is the id, five key bytes, then zeros.
    struct Arc4 {
        Arc4Key k;
        Arc4KeyBytes key{};
    };
    Arc4 arc4;
    arc4.k.key_id = 3;
    arc4.key = {0x12, 0x34, 0x56, 0x78, 0x9A};
    const auto arc4Walk = [](auto& io, Arc4& a) {
        WalkArc4Key(io, a.k, a.key);
        return true;
    };
    struct Aes {
        AesKey k;
        AesKeyBytes key{};
    };
    Aes aes;
    aes.k.key_id = 7;
    aes.k.aes_key_num = 2;
    aes.key[0] = 0xAB;
    aes.key[31] = 0xCD;
    // AES record of 64 bytes: key id at 0, the 32 key bytes at 1 to 32 (so key[31] lands at 32),
    // and aes_key_num at 34.
    Bytes aesBytes(64, 0);
    aesBytes[0] = 7;
    aesBytes[1] = 0xAB;
    aesBytes[32] = 0xCD;
    aesBytes[34] = 2;
    const auto aesWalk = [](auto& io, Aes& a) {
        WalkAesKey(io, a.k, a.key);
        return true;
    };
    // The two tables take different members: the N table stores the first value high byte first in
    // two bytes, and the other stores the second value at offsets 16 and 17 of 40 bytes.
    EMG_Code code{0x1234, 0xABCD};
    const auto codeN = [](auto& io, EMG_Code& c) {
        WalkEmgCodeN(io, c);
        return true;
    };
    const auto codeE = [](auto& io, EMG_Code& c) {
        WalkEmgCode(io, c);
        return true;
    };
    Bytes codeBytes(40, 0);
    codeBytes[16] = 0xAB;
    codeBytes[17] = 0xCD;

    // The second value, 24, is stored as 23 in the expected record below.
    QiuckCall quick{2, 24};
    const auto quickWalk = [](auto& io, QiuckCall& q) {
        WalkQuickCall(io, q);
        return true;
    };
    FixedText<32> state;
    state = "On my way";
    const auto stateWalk = [](auto& io, FixedText<32>& t) {
        WalkStateText(io, t);
        return true;
    };
    OneKeys touch;
    touch.Kind = 1;
    touch.MenuType = 2;
    touch.CallAttr = 2;
    touch.CallKind = 4;
    touch.CallList = 300;
    touch.Content_ID = 5;
    Bytes touchBytes = {1, 2, 1, 3, 0x2B, 0x01, 0x00, 0x00, 4};
    touchBytes.resize(48, 0);
    const auto touchWalk = [](auto& io, OneKeys& k) {
        WalkOneTouch(io, k);
        return true;
    };
    Alert alarm;
    alarm.AnaKind = 1;
    // AnaChan 300 sits at bytes 6 and 7 and DigiChan 0x0102 at bytes 14 and 15, both low byte
    // first.
    alarm.AnaChan = 300;
    alarm.DigiChan = 0x0102;
    alarm.DigiAlarmRevEn = 1;
    Bytes alarmBytes(22, 0);
    alarmBytes[0] = 1;
    alarmBytes[6] = 0x2C;
    alarmBytes[7] = 0x01;
    alarmBytes[14] = 0x02;
    alarmBytes[15] = 0x01;
    alarmBytes[21] = 1;
    const auto alarmWalk = [](auto& io, Alert& a) {
        WalkAlarm(io, a);
        return true;
    };
    const auto autoRep = [](auto& io, AutoRepFreq& f) {
        WalkAutoRepFreq(io, f);
        return true;
    };

    // A braced list evaluates its elements in order, so the AlarmTable case copies alarm before
    // the AlarmContact element assigns contact into alarm.AlarmContact.
    std::vector<LayoutCase> cases{
        Case(RadioIdTable, radioId, id, CatPadded({0x01, 0x23, 0x45, 0x67, 0x03}, "Base 2", 32)),
        Case(FmChannelTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(FmVfoTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(ContactRecordTable, contactRecord, contact, contactBytes),
        Case(ContactIndexTable, index, pair, {0xCF, 0xAF, 0x46, 0x02}),
        Case(ContactListLookupTable, lookup, pair, pairBytes),
        Case(ContactDatabaseLookupTable, lookup, pair, pairBytes),
        Case(ContactHeaderTable, header, pair, pairBytes),
        Case(Arc4KeyTable, arc4Walk, arc4, {3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Case(AesKeyTable, aesWalk, aes, aesBytes),
        Case(EmgCodeNTable, codeN, code, {0x12, 0x34}),
        Case(EmgCodeTable, codeE, code, codeBytes),
        Case(QuickCallTable, quickWalk, quick, {2, 23}),
        Case(StateTextTable, stateWalk, state, CatPadded({}, "On my way", 32)),
        Case(OneTouchTable, touchWalk, touch, touchBytes),
        Case(AlarmTable, alarmWalk, alarm, alarmBytes),
        Case(AlarmContactTable, alarmContact, alarm.AlarmContact = contact, alarmContactBytes),
        Case(AutoRepFreqTable, autoRep, AutoRepFreq{0.6}, {0x60, 0xEA, 0x00, 0x00}),
    };
    // Each group's vector is copied into the initializer list and then appended case by case.
    for (auto&& more : {ChannelCases(), ZoneCases(), ListAndMessageCases(), SignallingCases(), AreaCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// Every case, with the settings cases last; each call builds all the samples anew.
std::vector<LayoutCase> AllCases() {
    std::vector<LayoutCase> cases = Cases();
    for (LayoutCase& c : SettingsCases()) cases.push_back(std::move(c));
    return cases;
}

// Returns the first case whose table has the same name, or nullptr. The pointer points into cases,
// so that vector must outlive its use.
const LayoutCase* CaseOf(const std::vector<LayoutCase>& cases, const ImageTable& table) {
    for (const LayoutCase& c : cases)
        if (std::strcmp(c.table->Name, table.Name) == 0) return &c;
    return nullptr;
}

// One problem per line for assertion messages.
QString Joined(const std::vector<QString>& problems) {
    return QStringList(problems.begin(), problems.end()).join('\n');
}

class ImageLayoutTest : public ::testing::Test {
protected:
    // Each test starts from the same host setting; guard is a member so it exists for the whole
    // test.
    void SetUp() override { HostStateGuard::SetHost("409", 10); }
    HostStateGuard guard;
};

// Each table in ImageTables must have a case, and every one of its records is probed, not just the
// first and last.
TEST_F(ImageLayoutTest, EveryRecordKeepsItsFieldsApartAndInside) {
    const auto cases = AllCases();
    for (const ImageTable& table : ImageTables()) {
        const LayoutCase* c = CaseOf(cases, table);
        ASSERT_NE(c, nullptr) << table.Name << " has no walk in this test";
        for (int32_t i = 0; i < table.Count; ++i) {
            ImageLayoutProbe probe(table.Block(i));
            c->probe(probe);
            // CheckFields reports fields that overlap or stray outside the block.
            const auto problems = CheckFields(probe.Block(), probe.Fields());
            ASSERT_TRUE(problems.empty()) << Joined(problems).toStdString();
            // Every bit is named or a stored zero.
            uint64_t bits = 0;
            // Widths are in bits. The sum equals full coverage only because CheckFields has
            // already ruled out overlaps, so a bit left out appears as a shortfall.
            for (const ImageField& f : probe.Fields()) bits += f.Width;
            ASSERT_EQ(bits, uint64_t{table.Size} * 8) << table.Name << " " << i;
        }
    }
}

TEST_F(ImageLayoutTest, RecordsOfTheImageNeverShareAByte) {
    const auto problems = CheckTables(ImageTables());
    EXPECT_TRUE(problems.empty()) << Joined(problems).toStdString();
}

// Tries the first and the last record of each table; a one-record table runs index 0 twice.
TEST_F(ImageLayoutTest, WalksStoreTheirBytesAndRoundTrip) {
    for (const LayoutCase& c : AllCases()) {
        for (int32_t i : {0, c.table->Count - 1}) {
            SCOPED_TRACE(std::string(c.table->Name) + " " + std::to_string(i));
            const ImageBlock block = c.table->Block(i);
            CommImage first, second;
            ImageWriter w(first, block);
            c.write(w);
            // The writer must end exactly at the block's end, so a walk that stops short or runs
            // past its record fails here.
            EXPECT_EQ(w.Pos(), block.End());
            Bytes stored(block.Size);
            first.Read(block.Address, stored.data(), block.Size);
            EXPECT_EQ(stored, c.bytes);

            // Read into an empty record and write that again: a field the reader drops or misplaces
            // changes the bytes.
            ImageReader r(first, block);
            ImageWriter again(second, block);
            EXPECT_TRUE(c.readAndWriteAgain(r, again));
            Bytes restored(block.Size);
            second.Read(block.Address, restored.data(), block.Size);
            // Comparing with the first write's bytes, rather than the sample, catches a reader
            // that loses or moves a field.
            EXPECT_EQ(restored, stored);
        }
    }
}

TEST_F(ImageLayoutTest, ChecksFindOverlapsAndStrays) {
    // A walk with two faults: a word that runs into the next field, and a bit field past its byte.
    const ImageBlock block{"faulty", 0x01000000, 4};
    // W stores two bytes at offset 0, and At then steps back to offset 1, so the following B
    // overlaps the word's second byte: that is the first problem.
    ImageLayoutProbe probe(block);
    int16_t v = 0;
    probe.W(v);
    probe.At(block.Address + 1);
    probe.B(v);
    // Four bits starting at bit 6 run past the single packed byte: the second problem.
    probe.Packed(1, [&](auto& p) { p.Bits(v, 6, 4); });
    probe.Bit(v, 40);   // bitmap bit 40 is in byte 5 of a 4-byte block
    const auto problems = CheckFields(block, probe.Fields());
    // Exactly three problems: the overlap, the bit field past its byte, and the bitmap bit past
    // the block.
    EXPECT_EQ(problems.size(), 3u) << Joined(problems).toStdString();

    // A's four records cover 0x100 to 0x13F, so B at 0x138 falls inside A 3, which spans 0x130 to
    // 0x13F. C 0 starts at CommImage::Size, past the image's end, while C 1 fits just below it.
    const ImageTable tables[] = {
        {"A", 4, 16, [](int32_t i) { return 0x100u + 16u * static_cast<uint32_t>(i); }},
        {"B", 1, 8, [](int32_t) { return 0x138u; }},   // inside A 3
        {"C", 2, 0x10,
         [](int32_t i) { return CommImage::Size - 0x10u * static_cast<uint32_t>(i); }},   // C 0 past the end
    };
    const auto overlaps = CheckTables(tables);
    // The test expects the out-of-image record first and then the A 3 and B 0 overlap, in the
    // order CheckTables reports them.
    ASSERT_EQ(overlaps.size(), 2u) << Joined(overlaps).toStdString();
    EXPECT_TRUE(overlaps[0].contains("C 0")) << overlaps[0].toStdString();
    EXPECT_TRUE(overlaps[1].contains("A 3") && overlaps[1].contains("B 0")) << overlaps[1].toStdString();
}

// A write over filled tables into two images that hold different bytes beforehand: a byte that differs
// from what it held in either was written, and its block must be one the write sends.
TEST_F(ImageLayoutTest, EveryByteAWriteTouchesIsMarked) {
    // Fills most tables so that the encoder writes a large part of the image.
    auto tables = Codeplug::Create();
    CodeplugFill fill(*tables);
    fill.ChannelSide();
    fill.Settings();
    fill.KeysAndCalls();
    // Three contacts in each of the two contact lists, using distinct seeds 0 to 2 and 100 to 102.
    for (int32_t i = 0; i < 3; ++i) {
        FillContact(tables->Contacts[static_cast<size_t>(i)], i);
        FillContact(tables->RX_Contacts[i], 100 + i);
    }
    struct Region {
        uint32_t address;
        uint32_t size;
    };
    std::vector<Region> regions;
    for (const ImageTable& t : ImageTables())
        for (int32_t i = 0; i < t.Count; ++i) regions.push_back({t.AddressOf(i), t.Size});
    // The contact stream is not in ImageTables, so its first 1000 bytes are checked as an extra
    // region.
    regions.push_back({contact_layout::StreamBase, 1000});

    // A byte that still reads 0x5A in the first image and 0xA5 in the second was untouched; any
    // other pair means the encoder wrote it, even when the written value equals one of the fill
    // values.
    const uint8_t before[2] = {0x5A, 0xA5};
    std::vector<std::unique_ptr<CommImage>> images;
    // Both encodes mark into this one set, so a block counts as marked if either run marked it.
    BlockSet marks;
    for (uint8_t b : before) {
        auto image = std::make_unique<CommImage>();
        for (const Region& r : regions) image->Fill(r.address, b, r.size);
        // Each run gets its own copy of the filled tables, so whatever the encoder changes in its
        // set cannot carry over to the second run.
        auto set = Codeplug::Create();
        *set = *tables;
        FakeMessages messages;
        CodecContext ctx(*image, *set, messages, &marks);
        SetAllCommData(ctx);
        ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
        images.push_back(std::move(image));
    }
    size_t written = 0;
    QStringList unmarked;
    Bytes a, b;
    for (const Region& r : regions) {
        a.resize(r.size);
        b.resize(r.size);
        images[0]->Read(r.address, a.data(), r.size);
        images[1]->Read(r.address, b.data(), r.size);
        for (uint32_t k = 0; k < r.size; ++k) {
            if (a[k] == before[0] && b[k] == before[1]) continue;
            ++written;
            // Blocks are 16 bytes, so the block of address A is A/16; at most ten unmarked
            // addresses are listed, in hex.
            if (!marks.IsMarked((r.address + k) / 16) && unmarked.size() < 10)
                unmarked << QString::number(r.address + k, 16);
        }
    }
    // A floor on the number of written bytes, so the test cannot pass because the fill left the
    // tables nearly empty.
    EXPECT_GT(written, 100000u);
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(' ').toStdString();
}

}   // namespace
