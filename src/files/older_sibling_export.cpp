/*
 * Turns the working codeplug into a file for the older sibling model and writes it.
 * ExportOldModelFile copies the working codeplug into a scratch set, lends it the working contact
 * database through LentDatabase, and has BuildTz5130File convert the settings through the
 * Get_TZ5130_ functions while keeping only records whose Valid is above 0. Tz5130FileBytes then
 * serialises the settings record followed by the counted layout. When contacts are compressed,
 * both blocks pass through the shared compression buffer one after the other. The bytes are
 * written through QSaveFile, so a failed write leaves any file already at the path as it was.
 */
#include "files/older_sibling_export.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "files/compressed_contacts.h"
#include "files/files_log.h"
#include "model/codeplug.h"
#include "model/friends.h"
#include "model/table_sets.h"
#include "platform/reporter.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <exception>

namespace {

// Copies the contact and clears its six reserved texts, so those go out empty whatever the working
// record held.
Tz5130_ContactRecord ToTz5130Contact(const ContactRecord& c) {
    Tz5130_ContactRecord r;
    r.Contact = c;
    // The sibling keeps nothing in the short reserved texts: they go out as zero bytes.
    r.Contact.Reserved_Name.Clear();
    r.Contact.Reserved_City.Clear();
    r.Contact.Reserved_CallSign.Clear();
    r.Contact.Reserved_Prov.Clear();
    r.Contact.Reserved_Country.Clear();
    r.Contact.Reserved_Remarks.Clear();
    return r;
}

// Carries over CodeType, ToneCount, Tones and ToneShow; every other field of the result keeps its
// default value.
Tone5Info ToTz5130Code(const Tone5Info& t) {
    Tone5Info r;
    r.CodeType = t.CodeType;
    r.ToneCount = t.ToneCount;
    r.Tones = t.Tones;
    r.ToneShow = t.ToneShow;
    return r;
}

// Only ID, Valid and Context are carried over; the other message fields keep their defaults.
Tz5130_SMSData ToTz5130Message(const SMSData& m) {
    Tz5130_SMSData r;
    r.ID = m.ID;
    r.Valid = m.Valid;
    r.Context = m.Context;
    return r;
}

// Keeps the converted records whose Valid is above 0, in table order, counting them first so the
// reserve is exact. For Valid values {1, 0, 3, -1} the result has two records, from the first and
// third entries.
template <class To, class Table, class Convert>
std::vector<To> InUse(const Table& table, Convert convert) {
    std::vector<To> out;
    out.reserve(static_cast<size_t>(std::count_if(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; })));
    for (const auto& r : table)
        if (r.Valid > 0) out.push_back(convert(r));
    return out;
}

// The same filter without a conversion; the table's elements must bind to const Record&.
template <class Record, class Table>
std::vector<Record> InUse(const Table& table) {
    return InUse<Record>(table, [](const Record& r) { return r; });
}

// Lends the working contact database to the scratch set while the export reads it, and gives it
// back however the export ends.
class LentDatabase {
public:
    // Swaps the two contact databases, so scratch holds the working one without a copy, and the
    // working set holds scratch's until the destructor swaps them back.
    LentDatabase(Codeplug& from, Codeplug& to) : from_(from), to_(to) { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    // Runs both on a normal end and during unwinding, so an exception while the file is built
    // still returns the database to the working codeplug.
    ~LentDatabase() { std::swap(from_.RX_Contacts, to_.RX_Contacts); }
    // Copying is removed because a copy's destructor would swap a second time and leave the
    // database in scratch.
    LentDatabase(const LentDatabase&) = delete;
    LentDatabase& operator=(const LentDatabase&) = delete;

private:
    // Both sets are held by reference and must outlive the guard.
    Codeplug& from_;
    Codeplug& to_;
};

}  // namespace

// Produces one output record per table entry, in use or not, and InUse drops the unused ones
// later. Fields not assigned here keep what default construction gives them.
std::vector<Tz5130_ChannelData> Get_TZ5130_Channels(const Codeplug& set) {
    std::vector<Tz5130_ChannelData> out(set.ChannelDadas.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const ChannelData& c = set.ChannelDadas[i];
        Tz5130_ChannelData& r = out[i];
        r.ID = c.ID; r.Valid = c.Valid; r.RX_Fre = c.RX_Fre; r.Dup = c.Dup; r.Offset_Fre = c.Offset_Fre;
        r.Type = c.Type; r.Power = c.Power; r.WN = c.WN; r.Invert = c.Invert; r.OVIE = c.OVIE;
        r.OacsuSet = c.OacsuSet; r.TalkAround = c.TalkAround; r.Dec_Type = c.Dec_Type; r.Dec_CTCSS = c.Dec_CTCSS;
        r.Dec_DCS = c.Dec_DCS; r.Enc_Type = c.Enc_Type; r.Enc_CTCSS = c.Enc_CTCSS; r.Enc_DCS = c.Enc_DCS;
        r.Define_CTCSS = c.Define_CTCSS; r.Call_ID = c.Call_ID; r.Own_ID = c.Own_ID; r.Ptt_ID = c.Ptt_ID;
        r.RepLock = c.RepLock; r.SQLCON = c.SQLCON; r.ScanList = c.ScanList; r.GroupID = c.GroupID; r.RPGA = c.RPGA;
        r.RPGRCODE_2T = c.RPGRCODE_2T; r.RPGRCODE_5T = c.RPGRCODE_5T; r.DTMFCode = c.DTMFCode; r.CC = c.CC;
        r.Slot = c.Slot; r.TDMA = c.TDMA; r.TRUNK = c.TRUNK; r.BS_Mode = c.BS_Mode; r.EMG_Key = c.EMG_Key;
        r.Alone = c.Alone; r.Reserved_EMG_Code = c.Reserved_EMG_Code; r.EMG_Kind = c.EMG_Kind; r.Name = c.Name;
        r.Call_ID_Index = c.Call_ID_Index; r.GroupID_Index = c.GroupID_Index; r.R2ToneDecGroup = c.R2ToneDecGroup;
        r.link_measure = c.link_measure; r.simplex = c.simplex; r.DigiAprsUpDate = c.DigiAprsUpDate;
        r.DigiAprsUpNum = c.DigiAprsUpNum;
    }
    return out;
}

std::vector<Tz5130_Person> Get_TZ5130_Persons(const Codeplug& set) {
    std::vector<Tz5130_Person> out(set.Persons.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Person& p = set.Persons[i];
        Tz5130_Person& r = out[i];
        r.ID = p.ID; r.Valid = p.Valid; r.Code = p.Code; r.CC = p.CC;
        // The name is cut with left(16) to its first 16 units, so a longer name loses its tail.
        r.Name = p.Name.Raw().left(16);
        r.Reserved_Name = p.Reserved_Name;
    }
    return out;
}

std::vector<Tz5130_Zone> Get_TZ5130_Zones(const Codeplug& set) {
    std::vector<Tz5130_Zone> out(set.Zones.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Zone& z = set.Zones[i];
        Tz5130_Zone& r = out[i];
        r.ID = z.ID; r.Valid = z.Valid; r.CH_Count = z.CH_Count; r.CH_Index = z.CH_Index;
        r.CurWorkCH = z.CurWorkCH; r.CurWorkCH_Sub = z.CurWorkCH_Sub; r.ZoneName = z.ZoneName;
    }
    return out;
}

Tz5130_Tone5Data Get_TZ5130_Tone5(const Tone5Data& t) {
    Tz5130_Tone5Data r;
    r.Ptt_ID = t.Ptt_ID; r.UncodeAck = t.UncodeAck; r.UncodeToneSet = t.UncodeToneSet;
    r.UncodeToneCount = t.UncodeToneCount; r.UncodeToneLong = t.UncodeToneLong;
    r.UncodeTones_Reserved = t.UncodeTones_Reserved; r.EncodeDelay = t.EncodeDelay; r.EndTM = t.EndTM;
    r.LockOutTM = t.LockOutTM; r.UncodeResetTime = t.UncodeResetTime; r.FirstDelay = t.FirstDelay; r.Beep = t.Beep;
    r.ANI_InterChar = t.ANI_InterChar; r.StopTimeCode = t.StopTimeCode; r.StopTime = t.StopTime;
    r.DecodeTime = t.DecodeTime; r.FirstDelayAfterStop = t.FirstDelayAfterStop; r.UncodeTones2 = t.UncodeTones2;
    // The loop runs over the result's InfoCode length and copies five fields of each entry.
    for (size_t k = 0; k < r.InfoCode.size(); ++k) {
        const Tone5Infomation2& c = t.InfoCode[k];
        Tone5Infomation2& d = r.InfoCode[k];
        d.CodeType = c.CodeType; d.UncodeAck = c.UncodeAck; d.ToneCount = c.ToneCount; d.Tones = c.Tones;
        d.ToneShow = c.ToneShow;
    }
    r.InfoStart = ToTz5130Code(t.InfoStart);
    r.InfoEnd = ToTz5130Code(t.InfoEnd);
    // Each Info entry goes through ToTz5130Code, like InfoStart and InfoEnd.
    for (size_t k = 0; k < r.Info.size(); ++k) r.Info[k] = ToTz5130Code(t.Info[k]);
    r.CurTone5DefineTS = t.CurTone5DefineTS;
    return r;
}

// A full copy with only Reserved_DTMF emptied.
DTMFData Get_TZ5130_DTMF(const DTMFData& d) {
    DTMFData r = d;
    r.Reserved_DTMF = {};
    return r;
}

// A full copy with the reserved bytes emptied, both the record's own and each Inf entry's.
Tone2Data Get_TZ5130_Tone2(const Tone2Data& t) {
    Tone2Data r = t;
    r.Reserved_Tone2 = {};
    for (tone2inf& e : r.Inf) e.Reserved_Inf = {};
    return r;
}

Tz5130_Option Get_TZ5130_Option(const Option& o) {
    Tz5130_Option r;
    r.Beep = o.Beep; r.DSP = o.DSP; r.KeyLock = o.KeyLock; r.AutoPowerOff = o.AutoPowerOff; r.TOT = o.TOT;
    r.Language = o.Language; r.StartDspSet = o.StartDspSet; r.Password = o.Password; r.Step = o.Step;
    r.SQL1 = o.SQL1; r.SQL2 = o.SQL2; r.ScanType = o.ScanType; r.MicLevel = o.MicLevel;
    // The sibling's keys take other function codes: each key gets its own number.
    for (size_t k = 0; k < r.PF.size(); ++k) r.PF[k] = static_cast<int16_t>(k);
    r.RMV1 = o.RMV1; r.RMV2 = o.RMV2; r.STE_Type = o.STE_Type; r.STE_Freq = o.STE_Freq;
    r.GroupTalkHold = o.GroupTalkHold; r.PersonTalkHold = o.PersonTalkHold; r.PreWave = o.PreWave;
    r.Preamble = o.Preamble; r.Work_FMCH = o.Work_FMCH; r.FM_VFO = o.FM_VFO; r.Work_Zone1 = o.Work_Zone1;
    r.Work_Zone2 = o.Work_Zone2; r.FM_En = o.FM_En; r.Record_En = o.Record_En;
    r.MonType = o.MonType; r.Lightness = o.Lightness; r.AutoBKLightTime = o.AutoBKLightTime; r.Gps = o.Gps;
    r.MsgRing = o.MsgRing; r.FreqDis = o.FreqDis; r.FmMon = o.FmMon; r.MainState = o.MainState;
    r.SubMode = o.SubMode; r.TBST = o.TBST; r.CallRing = o.CallRing; r.TmZone = o.TmZone; r.TalkTips = o.TalkTips;
    r.OverVoice = o.OverVoice;
    r.Start_Char = o.Start_Char.Raw();
    // The reserved start-character field is always written as two spaces.
    r.Reserved_Start_Char = "  ";
    r.Password_Char = o.Password_Char.Raw();
    r.SqOnVoice = o.SqOnVoice; r.IdleWait = o.IdleWait; r.MissCallFilter = o.MissCallFilter;
    r.Boot_Sound = o.Boot_Sound; r.TalkOverPoint = o.TalkOverPoint; r.MaxVol = o.MaxVol;
    r.DigiStunKillEn = o.DigiStunKillEn; r.RemoteMoniEn = o.RemoteMoniEn; r.GpsReplyEn = o.GpsReplyEn;
    r.Start_Char2 = o.Start_Char2.Raw();
    r.PfLongTime = o.PfLongTime; r.VolNoteEn = o.VolNoteEn; r.AutoRepeater = o.AutoRepeater; r.DigiMoni = o.DigiMoni;
    r.AprsTxFreq = 445.0;   // the sibling's radios expect a frequency here; this model keeps it in APRS
    r.DateDisKind = o.DateDisKind;
    r.UhfAutoRep = o.UhfAutoRep; r.CurTalkPathHold = o.CurTalkPathHold; r.PriZoneA = o.PriZoneA;
    r.PriZoneB = o.PriZoneB; r.EnSoundEffect = o.EnSoundEffect; r.DigiMoniCc = o.DigiMoniCc;
    r.DigiMoniId = o.DigiMoniId; r.DigiMoniSlot = o.DigiMoniSlot; r.LastCallDis = o.LastCallDis;
    r.GpsTextUsed = o.GpsTextUsed; r.RecordDelay = o.RecordDelay; r.CallModeDisKind = o.CallModeDisKind;
    r.MeasurePeriod = o.MeasurePeriod; r.MenuDisWorkContact = o.MenuDisWorkContact;
    // These flags are copied here, but BuildTz5130File overwrites all five afterwards.
    r.Scan_Pri_Current = o.Scan_Pri_Current; r.GroupCallS_Ext = o.GroupCallS_Ext;
    r.Contact_Compression = o.Contact_Compression; r.RX_Contact_Compression = o.RX_Contact_Compression;
    r.File_Optimization = o.File_Optimization;
    return r;
}

// The alarm contact goes through ToTz5130Contact, so its reserved texts are cleared too; the four
// message texts are written raw.
Tz5130_Alert Get_TZ5130_Alert(const Alert& a) {
    Tz5130_Alert r;
    r.AnaKind = a.AnaKind; r.ToneType = a.ToneType; r.Tone_ID = a.Tone_ID; r.Time = a.Time; r.Tx_Time = a.Tx_Time;
    r.Rx_Time = a.Rx_Time; r.AnaChan = a.AnaChan; r.Set1 = a.Set1; r.Cycle = a.Cycle; r.DigiKind = a.DigiKind;
    r.DigiChan = a.DigiChan; r.Digi_Time = a.Digi_Time; r.Digi_Tx_Time = a.Digi_Tx_Time;
    r.Digi_Rx_Time = a.Digi_Rx_Time; r.Digi_Set = a.Digi_Set; r.Digi_Cycle = a.Digi_Cycle; r.AloneTime = a.AloneTime;
    r.AloneProTime = a.AloneProTime; r.AloneAck = a.AloneAck; r.DigiAlarmRevEn = a.DigiAlarmRevEn;
    r.AlarmContact = ToTz5130Contact(a.AlarmContact);
    r.SMS_Str = a.SMS_Str.Raw();
    r.D_Stun_Str = a.D_Stun_Str.Raw();
    r.D_Kill_Str = a.D_Kill_Str.Raw();
    r.D_Awake_Str = a.D_Awake_Str.Raw();
    return r;
}

// The one-key record is passed on unchanged.
OneKey Get_TZ5130_OneKey(const OneKey& k) { return k; }

// Copies the listed APRS fields; every field not named keeps its default.
Tz5130_APRS_Information Get_TZ5130_APRS(const APRS_Information& a) {
    Tz5130_APRS_Information r;
    r.AprsTxSpace = a.AprsTxSpace; r.AprsFixTime = a.AprsFixTime; r.FixPoinsion = a.FixPoinsion;
    r.LatiDegree = a.LatiDegree; r.LatiMinInt = a.LatiMinInt; r.LatiMinMark = a.LatiMinMark; r.LatiKind = a.LatiKind;
    r.LongtiDegree = a.LongtiDegree; r.LongtiMinInt = a.LongtiMinInt; r.LongtiMinMark = a.LongtiMinMark;
    r.LongtiKind = a.LongtiKind; r.AprsTxPower = a.AprsTxPower; r.DigiUpChan = a.DigiUpChan; r.DigiUpId = a.DigiUpId;
    r.DigiUpAttr = a.DigiUpAttr;
    r.DigiAprsSlot = 17;   // a fixed value the sibling's radios take
    return r;
}

// Copies six fields; the rest keep their defaults.
Tz5130_Optional_Ex Get_TZ5130_Optional_Ex(const Optional_Ex& e) {
    Tz5130_Optional_Ex r;
    r.StartChUse = e.StartChUse; r.StartZone1 = e.StartZone1; r.StartZone2 = e.StartZone2;
    r.StartCurChan1 = e.StartCurChan1; r.StartCurChan2 = e.StartCurChan2; r.LastHeardChanSet = e.LastHeardChanSet;
    return r;
}

// Builds the whole file image in memory and only reads the set; compressContacts decides whether
// both contact lists travel as compressed blocks or as records.
std::unique_ptr<Tz5130File> BuildTz5130File(const Codeplug& set, bool compressContacts) {
    using namespace PackedList;
    auto f = std::make_unique<Tz5130File>();
    Tz5130_SettingsData& s = f->Settings;
    // Model and Version are fixed texts, so the file always names the same model and V102; only
    // Band comes from the set.
    s.Model = "TZ5130E ";
    s.Band = set.SettingsData.Band;
    s.Version = "V102";
    s.Tone5Data = Get_TZ5130_Tone5(set.SettingsData.Tone5Data);
    s.DTMFData = Get_TZ5130_DTMF(set.SettingsData.DTMFData);
    s.Tone2Data = Get_TZ5130_Tone2(set.SettingsData.Tone2Data);
    s.Option = Get_TZ5130_Option(set.SettingsData.Option);
    s.Alert = Get_TZ5130_Alert(set.SettingsData.Alert);
    s.OneKey = Get_TZ5130_OneKey(set.SettingsData.OneKey);
    // The file is always written in the packed layout, with current scan-priority numbering and
    // the current group-list form, whatever the working options say. Both compression flags follow
    // compressContacts, so they are either both 1 or both 0.
    s.Option.Scan_Pri_Current = 1;
    s.Option.GroupCallS_Ext = 1;
    s.Option.File_Optimization = 1;
    s.Option.Contact_Compression = compressContacts ? 1 : 0;
    s.Option.RX_Contact_Compression = s.Option.Contact_Compression;

    // The list counts come from File_Optimization_Count over the whole set.
    f->Counts = File_Optimization_Count(set);
    // Channels, radio IDs and zones are converted in full first and then filtered; the identity
    // lambda only gives InUse its Convert argument.
    f->Channels = InUse<Tz5130_ChannelData>(Get_TZ5130_Channels(set), [](const auto& r) { return r; });
    f->Persons = InUse<Tz5130_Person>(Get_TZ5130_Persons(set), [](const auto& r) { return r; });
    f->Zones = InUse<Tz5130_Zone>(Get_TZ5130_Zones(set), [](const auto& r) { return r; });
    f->Scans = InUse<ScanList>(set.Scans);
    f->CBs = InUse<CB>(set.CBs);

    // Only the first RxContactsStored entries of the database are exported, or the whole table if
    // it is shorter; with a limit of N, entries from index N on are left out.
    const auto stored = std::span<const ContactRecord>(set.RX_Contacts.begin(),
                                                       std::min<size_t>(Tz5130::RxContactsStored, set.RX_Contacts.size()));
    // Both encoders write to the same buffer, so each block must be copied out right after its own
    // encoder runs; otherwise the second call would overwrite the contact bytes.
    if (compressContacts) {
        SetContacts_Compression_List(set);
        const ContactCompressionBuffer& b = CompressionBuffer();
        f->ContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
        SetRXContacts_Compression_200000(set);
        f->RxContactBlock.assign(b.Bytes.begin(), b.Bytes.begin() + b.Count);
    } else {
        f->Contacts = InUse<Tz5130_ContactRecord>(set.Contacts, ToTz5130Contact);
        f->RxContacts = InUse<Tz5130_ContactRecord>(stored, ToTz5130Contact);
    }
    // A friend is named by where its record stands among the stored ones.
    int32_t position = 0;
    for (const ContactRecord& c : stored) {
        if (c.Valid <= 0) continue;
        if (IsFriend(c)) f->Friends.push_back(position);
        ++position;
    }

    f->LegacyLists = {InUse<LegacyListRecord>(set.LegacyList6), InUse<LegacyListRecord>(set.LegacyList7),
                      InUse<LegacyListRecord>(set.LegacyList8)};
    f->Messages = {InUse<Tz5130_SMSData>(set.SMSTable9, ToTz5130Message),
                   InUse<Tz5130_SMSData>(set.SMSTable10, ToTz5130Message),
                   InUse<Tz5130_SMSData>(set.SMSTable11, ToTz5130Message),
                   InUse<Tz5130_SMSData>(set.PreSMSs, ToTz5130Message)};
    f->FMDadas = InUse<Fmdata>(set.FMDadas);
    // The 46-byte list and the byte-array list stay paired by index: an array goes out only when
    // the record at the same index is in use, so LegacyArrayList must be at least as long as
    // LegacyList14.
    for (size_t k = 0; k < set.LegacyList14.size(); ++k) {
        if (set.LegacyList14[k].Valid <= 0) continue;
        f->LegacyRefs.push_back(set.LegacyList14[k]);
        f->LegacyArrays.push_back(set.LegacyArrayList[k]);
    }
    f->GroupLists = InUse<GCall>(set.GCall_List);
    // These tables are copied whole, without filtering.
    f->EMG_Codes = set.EMG_Codes;
    f->AutoRepFreqs = set.AutoRepFreqs;
    f->Tone2_Decodes = set.Tone2_Decodes;
    f->ToneTip.S = set.Opt_ToneTip.S;
    f->ToneTip.E = set.Opt_ToneTip.E;
    f->ToneTip.O = set.Opt_ToneTip.O;
    f->GpsExampleText = set.GpsExampleText;
    // The repeater ranges list the band limits of index 1 first, then of index 0, each as receive
    // minimum before maximum.
    const BandLimits& bands = BandLimitsOf(set.SettingsData.Band);
    f->RepeaterRanges = {bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0], bands.BandRxMax[0]};
    f->APRS = Get_TZ5130_APRS(set.APRS_Information);
    f->OptionalEx = Get_TZ5130_Optional_Ex(set.Optional_Ex);
    return f;
}

// The reserve is an estimate: 1 MiB for the small tables, plus the compressed blocks, plus the
// packed contact and channel records. For example, 1,000 channels of packed size P add 1,000 × P
// bytes.
QByteArray Tz5130FileBytes(Tz5130File& file) {
    WholeRecordWriter w(SystemAnsiCodePage());
    // The contact lists and the channels are nearly all of a large file.
    const Tz5130_ContactRecord contact;
    const Tz5130_ChannelData channel;
    w.Reserve(static_cast<qsizetype>(1024 * 1024 + file.ContactBlock.size() + file.RxContactBlock.size() +
                                     (file.Contacts.size() + file.RxContacts.size()) * PackedSize(contact) +
                                     file.Channels.size() * PackedSize(channel)));
    // The settings record comes first; WalkTz5130CountLayout then writes the counts and lists in
    // the layout's order.
    w.Rec(file.Settings);
    WalkTz5130CountLayout(w, file);
    return w.Bytes();
}

// Shows its starting message, then builds and writes the file; each failure shows one message and
// leaves the path untouched.
void ExportOldModelFile(const QString& path, Codeplug& scratch, Reporter& reporter) {
    reporter.Message(GetLangText(302536));
    // Logs the failure and shows it with the path in native separators and the reason.
    const auto fail = [&](const QString& why) {
        qCWarning(tzFiles) << "export" << path << "failed:" << why;
        reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) +
                         QLatin1Char('\n') + why);
    };
    QByteArray bytes;
    try {
        // The contact database is only read, so it is lent.
        scratch.AssignExceptContactDatabase(Cur());
        const LentDatabase lent(Cur(), scratch);
        // Contacts are compressed only when the program's edition is Soft_English. The lent
        // database goes back when the try block ends, before anything is written.
        std::unique_ptr<Tz5130File> file = BuildTz5130File(scratch, Program().Edition == QStringLiteral("Soft_English"));
        bytes = Tz5130FileBytes(*file);
    } catch (const std::exception& e) {
        fail(QString::fromStdString(e.what()));
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. The reason is
    // read before cancelWriting, and cancelling leaves any existing file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        const QString why = out.errorString();
        out.cancelWriting();
        fail(why);
        return;
    }
    // Success is reported only after the commit has succeeded.
    reporter.Message(QStringLiteral("Export File OK"));
}
