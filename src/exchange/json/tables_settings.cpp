// The optional settings (one row, with the GPS example text beside them), the ten programmable keys
// (one row each, found again by counting) and the further settings (one row, its file not named
// after its table).
#include "exchange/json/table_desc.h"

namespace {

// A column over a field of the optional settings; the table's record is the whole codeplug so that
// the GPS example text, kept outside them, can share the row.
template <class M>
ColumnDesc SettingsOptCol(const char* name, const char* declType, M Option::*member) {
    // Col yields a getter and setter that expect a pointer to an Option; both are kept and wrapped
    // below.
    ColumnDesc c = Col(name, declType, member);
    // The stored getter is captured by value and handed the Option inside the codeplug, so the
    // column works on a record that is the whole Codeplug. Without this step it would read the
    // start of the codeplug as if it were the options.
    c.get = [get = c.get](const void* rec) { return get(&static_cast<const Codeplug*>(rec)->SettingsData.Option); };
    // The setter is wrapped the same way, so a parsed value lands in SettingsData.Option rather
    // than at the start of the codeplug.
    c.set = [set = c.set](void* rec, const QString& text) {
        set(&static_cast<Codeplug*>(rec)->SettingsData.Option, text);
    };
    return c;
}

// An auto-repeater range limit: its fraction travels both ways, and a whole number written by an
// older export reads as well. A value outside the 16-bit range those files allowed still fails.
ColumnDesc SettingsLimitCol(const char* name, double Optional_Ex::*member) {
    // Starts as a double column over an Optional_Ex member, so export writes the value with its
    // fraction; only the setter is replaced.
    ColumnDesc c = Col(name, "double", member);
    c.set = [member](void* rec, const QString& text) {
        // The 16-bit result is discarded: the call stays for its failure on text out of that
        // range. For example, 40000 fails while 430 passes.
        static_cast<void>(ToInt16(text));   // only the range check
        static_cast<Optional_Ex*>(rec)->*member = ToDouble(text);
    };
    return c;
}

// A column the table has but no field fills.
ColumnDesc SettingsEmptyCol(const char* name, const char* declType) {
    // No member pointer is bound. The column has no setter and its getter returns a null QVariant,
    // so export gives the column an empty value and import, with imported false, does not take it.
    ColumnDesc c;
    c.name = QString::fromLatin1(name);
    c.declType = QString::fromLatin1(declType);
    c.kind = FieldKind::Int16;
    c.imported = false;
    c.get = [](const void*) { return QVariant(); };
    return c;
}

// Builds the one-row option table. Its columns are options read through SettingsOptCol, plus one
// field of the codeplug itself.
TableDesc SettingsOptionTable() {
    using O = Option;
    TableDesc t;
    t.table = QStringLiteral("option");
    t.file = QStringLiteral("option.json");
    // Every index yields the whole codeplug, which is why each option column is wrapped and why
    // GpsExampleText can be a plain Col over Codeplug.
    t.record = [](Codeplug& cp, int) -> void* { return &cp; };
    // Shorthand for an int column over any Option member, whatever the member's type. Doubles, the
    // float and the texts call SettingsOptCol directly with their own declared type.
    auto i = [](const char* name, auto O::*m) { return SettingsOptCol(name, "int", m); };
    // GpsExampleText is the one column here not wrapped, since its field lies in Codeplug itself
    // rather than in the options.
    t.columns = {
        i("Beep", &O::Beep),
        i("DSP", &O::DSP),
        i("KeyLock", &O::KeyLock),
        i("AutoPowerOff", &O::AutoPowerOff),
        i("TOT", &O::TOT),
        i("Language", &O::Language),
        i("StartDspSet", &O::StartDspSet),
        i("Password", &O::Password),
        i("Step", &O::Step),
        i("SQL1", &O::SQL1),
        i("SQL2", &O::SQL2),
        i("ScanType", &O::ScanType),
        i("MicLevel", &O::MicLevel),
        i("RMV1", &O::RMV1),
        i("RMV2", &O::RMV2),
        i("STE_Type", &O::STE_Type),
        i("STE_Freq", &O::STE_Freq),
        i("GroupTalkHold", &O::GroupTalkHold),
        i("PersonTalkHold", &O::PersonTalkHold),
        i("PreWave", &O::PreWave),
        i("Preamble", &O::Preamble),
        i("Work_FMCH", &O::Work_FMCH),
        i("FM_VFO", &O::FM_VFO),
        i("Work_Zone1", &O::Work_Zone1),
        i("Work_Zone2", &O::Work_Zone2),
        i("FM_En", &O::FM_En),
        i("Record_En", &O::Record_En),
        i("MonType", &O::MonType),
        i("Lightness", &O::Lightness),
        i("AutoBKLightTime", &O::AutoBKLightTime),
        i("Gps", &O::Gps),
        i("MsgRing", &O::MsgRing),
        i("FreqDis", &O::FreqDis),
        i("FmMon", &O::FmMon),
        i("MainState", &O::MainState),
        i("SubMode", &O::SubMode),
        i("TBST", &O::TBST),
        i("CallRing", &O::CallRing),
        i("TmZone", &O::TmZone),
        i("TalkTips", &O::TalkTips),
        i("OverVoice", &O::OverVoice),
        i("SqOnVoice", &O::SqOnVoice),
        i("IdleWait", &O::IdleWait),
        i("MissCallFilter", &O::MissCallFilter),
        i("Boot_Sound", &O::Boot_Sound),
        i("TalkOverPoint", &O::TalkOverPoint),
        i("MaxVol", &O::MaxVol),
        i("DigiStunKillEn", &O::DigiStunKillEn),
        i("RemoteMoniEn", &O::RemoteMoniEn),
        i("GpsReplyEn", &O::GpsReplyEn),
        i("PfLongTime", &O::PfLongTime),
        i("VolNoteEn", &O::VolNoteEn),
        i("AutoRepeater", &O::AutoRepeater),
        i("DigiMoni", &O::DigiMoni),
        i("DigiMoniCc", &O::DigiMoniCc),
        i("DigiMoniId", &O::DigiMoniId),
        i("DigiMoniSlot", &O::DigiMoniSlot),
        i("LastCallDis", &O::LastCallDis),
        i("AnaHoldTime", &O::AnaHoldTime),
        i("DateDisKind", &O::DateDisKind),
        i("GpsTextUsed", &O::GpsTextUsed),
        i("EnSoundEffect", &O::EnSoundEffect),
        SettingsOptCol("VfoScanFreq0", "double", &O::VfoScanFreq0),
        SettingsOptCol("VfoScanFreq1", "double", &O::VfoScanFreq1),
        SettingsOptCol("VfoScanFreq2", "double", &O::VfoScanFreq2),
        SettingsOptCol("VfoScanFreq3", "double", &O::VfoScanFreq3),
        i("UhfAutoRep", &O::UhfAutoRep),
        i("VhfAutoRep", &O::VhfAutoRep),
        i("CurTalkPathHold", &O::CurTalkPathHold),
        i("PriZoneA", &O::PriZoneA),
        i("PriZoneB", &O::PriZoneB),
        i("RecordDelay", &O::RecordDelay),
        i("CallModeDisKind", &O::CallModeDisKind),
        i("BlueToothOn", &O::BlueToothOn),
        i("MicInBlueTooth", &O::MicInBlueTooth),
        i("SpkInBlueTooth", &O::SpkInBlueTooth),
        i("WtRecordNote", &O::WtRecordNote),
        i("MeasurePeriod", &O::MeasurePeriod),
        i("BhtMicGain", &O::BhtMicGain),
        i("BhtSpkGain", &O::BhtSpkGain),
        i("ChanNumDisKind", &O::ChanNumDisKind),
        i("MenuDisWorkContact", &O::MenuDisWorkContact),
        i("WanderPerod", &O::WanderPerod),
        i("Ext_Opt1", &O::Ext_Opt1),
        i("WanderEffectWait", &O::WanderEffectWait),
        i("Ext_Opt2", &O::Ext_Opt2),
        SettingsOptCol("Start_Char", "varchar(14)", &O::Start_Char),
        SettingsOptCol("Start_Char2", "varchar(14)", &O::Start_Char2),
        SettingsOptCol("Password_Char", "varchar(8)", &O::Password_Char),
        i("Scan_Pri_Current", &O::Scan_Pri_Current),
        i("GroupCallS_Ext", &O::GroupCallS_Ext),
        i("Contact_Compression", &O::Contact_Compression),
        i("RX_Contact_Compression", &O::RX_Contact_Compression),
        i("File_Optimization", &O::File_Optimization),
        Col("GpsExampleText", "varchar(100)", &Codeplug::GpsExampleText),
        i("PowerSave", &O::PowerSave),
        i("VOX", &O::VOX),
        i("VOX_Delay", &O::VOX_Delay),
        i("FailAlarm", &O::FailAlarm),
        i("VoxHeadset", &O::VoxHeadset),
        i("Voice_Note", &O::Voice_Note),
        i("ContactOutSetEn", &O::ContactOutSetEn),
        i("AprsUpDate", &O::AprsUpDate),
        SettingsOptCol("AprsTxFreq", "float", &O::AprsTxFreq),
        i("ManDownWait", &O::ManDownWait),
        i("MsgOacsuSet", &O::MsgOacsuSet),
        i("EarMaxVol", &O::EarMaxVol),
    };
    return t;
}

// Builds the one-row table of the further settings, read from Cur_Opt_Ex.json though the table is
// named Optional_Ex.
TableDesc SettingsFurtherTable() {
    using X = Optional_Ex;
    TableDesc t;
    t.table = QStringLiteral("Optional_Ex");
    t.file = QStringLiteral("Cur_Opt_Ex.json");
    // The record is Optional_Ex itself, so plain Col columns need no wrapping, and
    // SettingsLimitCol's cast to Optional_Ex* matches it.
    t.record = [](Codeplug& cp, int) -> void* { return &cp.Optional_Ex; };
    // A value that does not fit here ends the whole import, not only its line.
    t.failureEndsImport = true;
    // Shorthand for an int column over any Optional_Ex member.
    auto i = [](const char* name, auto X::*m) { return Col(name, "int", m); };
    // Besides the int columns, this list holds four double AutoRepFreq columns and two
    // SettingsEmptyCol columns, written empty and not read. It also holds comVersion with an empty
    // declared type and the four range-limit columns.
    t.columns = {
        Col("AutoRepFreq0", "double", &X::AutoRepFreq0),
        Col("AutoRepFreq1", "double", &X::AutoRepFreq1),
        Col("AutoRepFreq2", "double", &X::AutoRepFreq2),
        Col("AutoRepFreq3", "double", &X::AutoRepFreq3),
        i("AutoRepeaterB", &X::AutoRepeaterB),
        i("BookOwnId", &X::BookOwnId),
        i("StartChUse", &X::StartChUse),
        i("StartZone1", &X::StartZone1),
        i("StartZone2", &X::StartZone2),
        i("StartCurChan1", &X::StartCurChan1),
        i("StartCurChan2", &X::StartCurChan2),
        i("CurRoamZone", &X::CurRoamZone),
        i("BsModeCheck", &X::BsModeCheck),
        i("TimeBsCheck", &X::TimeBsCheck),
        i("BsCheckTimes", &X::BsCheckTimes),
        i("FixRomanStartOp", &X::FixRomanStartOp),
        i("TxDimWait", &X::TxDimWait),
        i("DiviDisEn", &X::DiviDisEn),
        i("LastHeardChanSet", &X::LastHeardChanSet),
        i("ChanNameColour", &X::ChanNameColour),
        i("OutRepNote", &X::OutRepNote),
        i("RxDimWait", &X::RxDimWait),
        i("TimeRoamOn", &X::TimeRoamOn),
        i("OutNoteTimes", &X::OutNoteTimes),
        i("BhtHoldTime", &X::BhtHoldTime),
        i("BhtPttHold", &X::BhtPttHold),
        i("PttSleepTime", &X::PttSleepTime),
        SettingsEmptyCol("int", ""),
        i("GpsMode", &X::GpsMode),
        i("DialGroupHold", &X::DialGroupHold),
        i("DialPrivateHold", &X::DialPrivateHold),
        i("ChanNameColourB", &X::ChanNameColourB),
        i("WorkCharDisColour", &X::WorkCharDisColour),
        i("DigiEmgKind", &X::DigiEmgKind),
        Col("comVersion", "", &X::comVersion),
        i("bkpic", &X::bkpic),
        i("TotPreEn", &X::TotPreEn),
        i("BhtHoldDelay", &X::BhtHoldDelay),
        i("SteTime", &X::SteTime),
        i("ZoneNameColourA", &X::ZoneNameColourA),
        i("ZoneNameColourB", &X::ZoneNameColourB),
        i("ApoKind", &X::ApoKind),
        i("SmsFormat", &X::SmsFormat),
        SettingsEmptyCol("AmChanVfo", "int"),
        i("ChanDisCtr", &X::ChanDisCtr),
        i("AnaSqOnVoice", &X::AnaSqOnVoice),
        i("DateDisFormat", &X::DateDisFormat),
        i("AnaMic", &X::AnaMic),
        i("ZoneBarsEn", &X::ZoneBarsEn),
        i("VcallRpheader", &X::VcallRpheader),
        i("SateLocalKind", &X::SateLocalKind),
        i("SateTxPower", &X::SateTxPower),
        i("SateAnaSql", &X::SateAnaSql),
        i("SateAosLimit", &X::SateAosLimit),
        i("RoamEffectChanDis", &X::RoamEffectChanDis),
        i("FixTimeMute", &X::FixTimeMute),
        i("StartTestGps", &X::StartTestGps),
        i("StartResetEn", &X::StartResetEn),
        i("WxAlarmSign", &X::WxAlarmSign),
        i("UhfAutoRep2", &X::UhfAutoRep2),
        i("VhfAutoRep2", &X::VhfAutoRep2),
        i("CurUhfAutoRep", &X::CurUhfAutoRep),
        i("CurVhfAutoRep", &X::CurVhfAutoRep),
        i("CallSignColour", &X::CallSignColour),
        SettingsLimitCol("AutoRepMinFreqV2", &X::AutoRepMinFreqV2),
        SettingsLimitCol("AutoRepMaxFreqV2", &X::AutoRepMaxFreqV2),
        SettingsLimitCol("AutoRepMinFreqU2", &X::AutoRepMinFreqU2),
        SettingsLimitCol("autoRepMaxFreqU2", &X::autoRepMaxFreqU2),
        i("TxAgcCon", &X::TxAgcCon),
        i("ExtPttLock", &X::ExtPttLock),
    };
    return t;
}

// Builds the programmable-key table: PfKeyCount records, one per entry of Option.PF, each holding
// a single pf value.
TableDesc SettingsKeyTable() {
    TableDesc t;
    t.table = QStringLiteral("option_key");
    t.file = QStringLiteral("option_key.json");
    t.recordCount = Option::PfKeyCount;
    // The record is the int16_t key entry itself, not a struct, so the pf column reads and writes
    // through that pointer directly.
    t.record = [](Codeplug& cp, int index) -> void* { return &cp.SettingsData.Option.PF[static_cast<size_t>(index)]; };
    // Lines carry no key number: each pf line takes the next entry, with the locate column named
    // PF in upper case.
    t.locate = LocateRule::Stepping;
    t.locateKey = QStringLiteral("PF");
    // Other tables share the counters named A and B. This one is named after its own table and is
    // used by no other table here.
    t.counter = t.table;   // one count of keys for the whole import
    // The pf column is built by hand because there is no struct member for Col to point at.
    ColumnDesc pf;
    pf.name = QStringLiteral("pf");
    pf.declType = QStringLiteral("integer");
    pf.kind = FieldKind::Int16;
    // Widens the 16-bit value to qlonglong, as the rows builders of the other tables do for their
    // entries.
    pf.get = [](const void* rec) { return QVariant(static_cast<qlonglong>(*static_cast<const int16_t*>(rec))); };
    // ToInt16 parses the text into the 16-bit entry, so text out of that range fails as in the
    // other 16-bit columns.
    pf.set = [](void* rec, const QString& text) { *static_cast<int16_t*>(rec) = ToInt16(text); };
    t.columns = {pf};
    return t;
}

}   // namespace

// Returns the three tables in a fixed order: options, further settings, keys.
std::vector<TableDesc> SettingsTables() { return {SettingsOptionTable(), SettingsFurtherTable(), SettingsKeyTable()}; }
