#pragma once
// The whole-record data file of the older sibling model (model word TZ5130): the layout that the
// export in the older sibling's format writes. The importer reads these files into the sibling's own
// records, from the record images of tz5130_whole_record.cpp, and takes only the contact database
// through the forms below.
//
// The file has no container. It starts with the settings record (12642 bytes: the head Model,
// Band, Version, then the sibling's 5-Tone, DTMF, 2-Tone, option, alarm and one-key records); a file
// of exactly 33,032,348 bytes starts with the oldest settings record instead, which has 400 unused
// bytes after the head. The last five bytes of the option record are flags that say how the rest is
// laid out (1 = set):
//
//   option byte 235  priority flag     not set: stored scan-list priority channels are one too low
//               236  group-list flag   RX group lists in the current 297-byte form, else the old 82-byte one
//               237  contact compression   the contact list is a compressed block
//               238  database compression  the contact database is a compressed block
//               239  count layout      the lists hold only their records in use, behind a count table
//
// Count layout (the only one the export writes; the sibling's older full layout is read only):
//
//    1  settings record
//    2  100 counts, 32-bit (files/packed_lists.h names them)
//    3  channels             count 0,  214 bytes each
//    4  radio IDs            count 1,   37
//    5  zones                count 2,  611
//    6  scan lists           count 3,  298
//    7  call book            count 4,   52
//    8  contacts             compressed: 32-bit length L and L bytes holding count 5 records;
//                            else count 5 records of 172 bytes
//    9  contact database     the same with count 6 (never more than 200000 records)
//   10  three 44-byte lists  counts 7, 8, 9
//   11  four message tables  counts 10 to 13 (the last the prefab messages), 306 bytes each
//   12  FM channels          count 14,  30
//   13  46-byte list         count 15
//   14  byte-array list      count 15 records: a 16-bit count, then the bytes as a growable array
//                            (16-bit dimensions d, per dimension element count and lower bound, 32-bit)
//   15  RX group lists       count 16, current or old form by the group-list flag
//   16  encryption codes     all 32, 8 bytes each
//   17  auto-repeater offsets all 250, doubles
//   18  2-Tone decode list   all 16, 53 bytes each
//   19  tone tips            melodies S, E and O, 120 bytes
//   20  GPS example text     32 bytes
//   21  friends              32-bit n, then n 32-bit positions in row 9 (0-based order of storage)
//   22  repeater ranges      4 doubles: VHF lower and upper, UHF lower and upper (MHz)
//   23  APRS settings        145 bytes
//   24  start channels       106 bytes
//
// Numbers are little-endian, texts are bytes of the system's ANSI code page in fields of fixed
// length, and a compressed block's L is its data plus the one 0x00 byte that ends it. Friends are
// positions of storage rather than table indexes because a compressed record carries no friend mark,
// and a reader sets the marks before it moves the packed records to their own entries.
//
// The sibling's records are ours with the differences of the tables below
// (import/siblings/sibling_family.h); the kinds without a table (scan list, call book, FM channel,
// RX group list, encryption code, 2-Tone decode, the 44- and 46-byte lists, one-key settings) are
// this model's packed forms, and so are the alarm and settings records but for the records they hold.
#include "files/packed_lists.h"
#include "files/whole_record_io.h"
#include "import/siblings/sibling_family.h"
#include "model/channel_records.h"
#include "model/contact_records.h"
#include "model/fixed_text.h"
#include "model/legacy_records.h"
#include "model/record_conversion.h"
#include "model/settings_records.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Tz5130 {
constexpr int32_t RxContactsStored = PackedList::RxContactsCounted;
// The head the export writes.
inline constexpr char ModelText[] = "TZ5130E ";
inline constexpr char ExportVersion[] = "V102";

using namespace Sibling;

inline constexpr FieldDiff ChannelDiff[] = {
    Drop("AprsUpKind", "AprsUpDate"),   // analog APRS lives elsewhere in the sibling
    Drop("Offset_Fre_Ex", "sms_rec"),
    Zero("rec_only"),
    Pad("R5toneBot", "TXCC", 93),
};
inline constexpr FieldDiff PersonDiff[] = {
    Text("Name", 16),
    Keep("Reserved_Name").then(10),
};
inline constexpr FieldDiff ZoneDiff[] = {
    Zero("Reserved_Zone1"), Pad("Reserved_Zone2", "Reserved_Zone3", 75),   // no hide flag
};
// The sibling keeps nothing in the short reserved texts.
inline constexpr FieldDiff ContactDiff[] = {
    Zero("Reserved_Name"),    Zero("Reserved_City"),    Zero("Reserved_CallSign"), Zero("Reserved_Prov"),
    Zero("Reserved_Country"), Zero("Reserved_Remarks"), Keep("MyFriend").then(63),
};
inline constexpr FieldDiff MessageDiff[] = {
    Pad("Type", "Code", 46),   // the text stands at offset 50
    Pad("Reserved_SMS", nullptr, 56),
};
inline constexpr FieldDiff DecodeCodeDiff[] = {Zero("Reserved_Info")};
inline constexpr FieldDiff EncodeIdDiff[] = {Zero("ID", "Valid"), Zero("ToneSet"), Zero("ToneLong"),
                                             Zero("Reserved_Info")};
inline constexpr FieldDiff Tone5Diff[] = {Pad("R5toneDecUnits", "R5toneDecAnyId", 9)};
inline constexpr FieldDiff DtmfDiff[] = {Zero("Reserved_DTMF")};
inline constexpr FieldDiff Tone2Diff[] = {Zero("Reserved_Tone2")};
inline constexpr FieldDiff Tone2CodeDiff[] = {Zero("Reserved_Inf")};
// Fields the sibling has a place for but takes other values in are written as 0.
inline constexpr FieldDiff OptionDiff[] = {
    Zero("PowerSave", "VOX_Delay"),
    Index("PF"),   // the sibling's keys take other function codes: each key gets its own number
    Zero("FailAlarm"),
    Zero("VoxHeadset"),
    Blanks("Reserved_Start_Char"),
    Zero("Reserved_EMG_Kind", "Voice_Note"),
    Zero("Reserved_DigiKillEn"),
    Zero("ContactOutSetEn"),
    Zero("Reserved_Option1"),
    Zero("AprsUpDate"),
    Number("AprsTxFreq", 445.0, 8),   // the sibling's radios expect a frequency; ours is in APRS
    Zero("ManDownWait", "AnaHoldTime"),
    Zero("VfoScanFreq0", "VfoScanFreq3"),
    Zero("VhfAutoRep"),
    Zero("MsgOacsuSet"),
    Zero("EarMaxVol"),
    Zero("BlueToothOn"),
    Drop("MicInBlueTooth", "WtRecordNote"),
    Drop("BhtMicGain", "ChanNumDisKind"),
    Pad("WanderPerod", "Reserved_Option2", 12),
};
inline constexpr FieldDiff ToneTipDiff[] = {Drop("A", "B")};
// Of these two the sibling keeps only the fields named.
inline constexpr FieldDiff AprsDiff[] = {
    Keep("AprsTxSpace", "AprsFixTime"), Keep("FixPoinsion", "LongtiKind"),       Keep("AprsTxPower"),
    Keep("DigiUpChan", "DigiUpAttr"),   Number("DigiAprsSlot", 17, 1).then(100),   // a fixed value the sibling's radios take
};
inline constexpr FieldDiff StartChannelDiff[] = {
    Keep("StartChUse", "StartCurChan2"),
    Keep("LastHeardChanSet").then(100),
};

// The sibling's records as differences from ours. A variable template at namespace scope: the
// explicit specialisations of a static member template are not emitted by every compiler.
template <class Record>
inline constexpr Sibling::RecordDiff RecordDiffOf{};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<ChannelData>{Sibling::Form::Keep, ChannelDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Person>{Sibling::Form::Keep, PersonDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Zone>{Sibling::Form::Keep, ZoneDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<ContactRecord>{Sibling::Form::Keep, ContactDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<SMSData>{Sibling::Form::Keep, MessageDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Tone5Infomation2>{Sibling::Form::Keep, DecodeCodeDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Tone5Info>{Sibling::Form::Keep, EncodeIdDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Tone5Data>{Sibling::Form::Keep, Tone5Diff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<DTMFData>{Sibling::Form::Keep, DtmfDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Tone2Data>{Sibling::Form::Keep, Tone2Diff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<tone2inf>{Sibling::Form::Keep, Tone2CodeDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Option>{Sibling::Form::Keep, OptionDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Opt_ToneTip>{Sibling::Form::Keep, ToneTipDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<APRS_Information>{Sibling::Form::Drop, AprsDiff};
template <>
inline constexpr Sibling::RecordDiff RecordDiffOf<Optional_Ex>{Sibling::Form::Drop, StartChannelDiff};
}   // namespace Tz5130

struct Tz5130Records {
    template <class Record>
    static constexpr Sibling::RecordDiff Diff = Tz5130::RecordDiffOf<Record>;
};

// The whole-record reader or writer as the sibling's file sees our records.
template <class Io>
using Tz5130Io = Sibling::RecordIo<Tz5130Records, Io>;

// Everything a count-layout file holds, list by list in the order of storage, in our records.
// Large: make it on the heap.
struct Tz5130File {
    SettingsData Settings;
    FileListCounts Counts{};
    std::vector<ChannelData> Channels;
    std::vector<Person> Persons;
    std::vector<Zone> Zones;
    std::vector<ScanList> Scans;
    std::vector<CB> CBs;
    std::vector<uint8_t> ContactBlock;     // compressed contact list, when its flag is set
    std::vector<ContactRecord> Contacts;   // else the records
    std::vector<uint8_t> RxContactBlock;
    std::vector<ContactRecord> RxContacts;
    // The export's plain lists (WriteTz5130File): the records in use of these tables, read where they
    // lie (the stored database alone is 200000 records, too many to copy on each export). The layout
    // walk writes Contacts and RxContacts.
    std::span<const ContactRecord> ContactTable;
    std::span<const ContactRecord> RxContactTable;
    std::array<std::vector<LegacyListRecord>, 3> LegacyLists;
    std::array<std::vector<SMSData>, 4> Messages;   // SMSTable9, SMSTable10, SMSTable11, PreSMSs
    std::vector<Fmdata> FMDadas;
    std::vector<LegacyRefRecord> LegacyRefs;
    std::vector<LegacyArrayRecord> LegacyArrays;
    std::vector<GCall> GroupLists;         // group-list flag set
    std::vector<OldGCall> OldGroupLists;   // not set
    std::array<EMG_Code, 32> EMG_Codes{};
    std::array<double, 250> AutoRepFreqs{};
    std::array<Tone2_Decode, 16> Tone2_Decodes{};
    Opt_ToneTip ToneTip;   // melodies S, E and O
    FixedText<32> GpsExampleText;
    std::vector<int32_t> Friends;   // positions in the stored contact database
    std::array<double, 4> RepeaterRanges{};
    APRS_Information APRS;
    Optional_Ex OptionalEx;   // the start channels
};

// The settings record: the head, in the oldest form 400 unused bytes, then the six records.
template <class Io>
void WalkTz5130Settings(Tz5130Io<Io>& io, SettingsData& s, bool oldestHead) {
    io.Rec(s.Model);
    io.Rec(s.Band);
    io.Rec(s.Version);
    if (oldestHead) io.Skip(400);
    io.Rec(s.Tone5Data);
    io.Rec(s.DTMFData);
    io.Rec(s.Tone2Data);
    io.Rec(s.Option);
    io.Rec(s.Alert);
    io.Rec(s.OneKey);
}

// The count layout after the settings record, in both directions, in three parts: the count table
// and the lists before the contacts, the two contact lists, the rest. The option record's flags
// choose between the compressed blocks and plain records and between the two group-list forms.
template <class Io>
void WalkTz5130FirstLists(Tz5130Io<Io>& io, Tz5130File& f) {
    for (int32_t& c : f.Counts) io.I32(c);
    const FileListCounts& c = f.Counts;
    io.List(f.Channels, c[PackedList::Channels], 4002, "Channels");
    io.List(f.Persons, c[PackedList::Persons], 250, "Radio IDs");
    io.List(f.Zones, c[PackedList::Zones], 250, "Zones");
    io.List(f.Scans, c[PackedList::Scans], 250, "Scan lists");
    io.List(f.CBs, c[PackedList::CBs], 128, "Call book");
}

template <class Io>
void WalkTz5130ContactLists(Tz5130Io<Io>& io, Tz5130File& f) {
    const Option& o = f.Settings.Option;
    const FileListCounts& c = f.Counts;
    const auto contacts = [&io](bool compressed, std::vector<uint8_t>& block, std::vector<ContactRecord>& records,
                                int32_t count, int32_t max, const char* name) {
        if (compressed) {
            int32_t length = static_cast<int32_t>(block.size());
            io.I32(length);
            io.Block(block, length);
        } else {
            io.List(records, count, max, name);
        }
    };
    contacts(o.Contact_Compression == 1, f.ContactBlock, f.Contacts, c[PackedList::Contacts], 10000, "Contacts");
    contacts(o.RX_Contact_Compression == 1, f.RxContactBlock, f.RxContacts, c[PackedList::RxContacts],
             Tz5130::RxContactsStored, "Contact database");
}

template <class Io>
void WalkTz5130LastLists(Tz5130Io<Io>& io, Tz5130File& f) {
    using namespace PackedList;
    const FileListCounts& c = f.Counts;
    for (int k = 0; k < 3; ++k) io.List(f.LegacyLists[k], c[Legacy6 + k], 256, "44-byte list");
    for (int k = 0; k < 4; ++k) io.List(f.Messages[k], c[Sms9 + k], 100, "Messages");
    io.List(f.FMDadas, c[PackedList::FMDadas], 101, "FM channels");
    io.List(f.LegacyRefs, c[PackedList::Legacy14], 50000, "46-byte list");
    if constexpr (Tz5130Io<Io>::Reading) {
        if (c[PackedList::Legacy14] < 0 || c[PackedList::Legacy14] > 50000)
            ThrowBadData(QStringLiteral("Byte-array list: %1 records").arg(c[PackedList::Legacy14]));
        f.LegacyArrays.assign(static_cast<size_t>(c[PackedList::Legacy14]), LegacyArrayRecord{});
    } else if (static_cast<int64_t>(f.LegacyArrays.size()) != c[PackedList::Legacy14]) {
        throw TzError(ErrorKind::Bug, QStringLiteral("Byte-array list: %1 records counted as %2")
                                          .arg(f.LegacyArrays.size())
                                          .arg(c[PackedList::Legacy14]));
    }
    for (LegacyArrayRecord& r : f.LegacyArrays) io.ArrayRecord(r);
    if (f.Settings.Option.GroupCallS_Ext == 1)
        io.List(f.GroupLists, c[PackedList::GCalls], 250, "RX group lists");
    else
        io.List(f.OldGroupLists, c[PackedList::GCalls], 250, "RX group lists");
    io.Rec(f.EMG_Codes);
    io.Rec(f.AutoRepFreqs);
    io.Rec(f.Tone2_Decodes);
    io.Rec(f.ToneTip);
    io.Rec(f.GpsExampleText);
    int32_t friends = static_cast<int32_t>(f.Friends.size());
    io.I32(friends);
    io.List(f.Friends, friends, Tz5130::RxContactsStored, "Friends");
    io.Rec(f.RepeaterRanges);
    io.Rec(f.APRS);
    io.Rec(f.OptionalEx);
}

template <class Io>
void WalkTz5130CountLayout(Tz5130Io<Io>& io, Tz5130File& f) {
    WalkTz5130FirstLists(io, f);
    WalkTz5130ContactLists(io, f);
    WalkTz5130LastLists(io, f);
}
