#pragma once
// Versions of the data-file payload.
//
// A data file names its layout by a 5-character text, "V" and four digits; the number after the "V"
// is the file version V. The program writes "V1304" and reads every version from "V1231" to
// "V1304". Versions only ever add fields: a field that came with version n takes bytes in a file
// whose V is n or greater and no byte at all in an older one, where the parser gives it a fixed
// value or leaves the field as it was (each section says which).
//
// FileFieldHistory below is the one place that says which version brought which field group. The
// payload writer and the parser walk the same section code (files/payload_io.h) and ask HasField at
// the same points, so the two cannot disagree: the writer asks with the current version, for which
// every group is present, the parser with the file's version.
#include <QString>

#include <cstdint>
#include <span>

namespace FileVersion {
constexpr int First = 1231;     // "V1231", the oldest accepted layout
constexpr int Current = 1304;   // "V1304", the layout the writer writes
inline const QString CurrentText = QStringLiteral("V1304");
}   // namespace FileVersion

// A group of payload fields that not every accepted version holds, named after its first field.
enum class FileField : uint8_t {
    // Sections 1 to 9: head, edition flag, 5-Tone, DTMF, 2-Tone, Option, Alert, quick calls, states.
    BlueToothOn,      // Option: BlueToothOn, MicInBlueTooth, SpkInBlueTooth, WtRecordNote
    MeasurePeriod,    // Option: MeasurePeriod
    BhtMicGain,       // Option: BhtMicGain, BhtSpkGain, ChanNumDisKind, MenuDisWorkContact, WanderPerod
    Ext_Opt1,         // Option: Ext_Opt1, WanderEffectWait
    Ext_Opt2,         // Option: Ext_Opt2
    UncodeTones2,     // Tone5Data: UncodeTones2 in place of UncodeTones
    EditionFlag,      // the edition flag byte after the head
    R5toneDecUnits,   // Tone5Data: R5toneDecUnits
    R5toneDecAnyId,   // Tone5Data: R5toneDecAnyId

    // Sections 10 to 23 (one-touch keys to auto-repeater offsets).
    link_measure,        // channel: link_measure
    simplex,             // channel: simplex
    ChanAprsUpDate,      // channel: AprsUpDate, DigiAprsUpDate, AprsUpKind, DigiAprsUpNum
    Offset_Fre_Ex,       // channel: Offset_Fre_Ex
    ChanCurRoamZone,     // channel: CurRoamZone
    Response,            // channel: Response
    roam_forbid,         // channel: roam_forbid
    set_tdma_item_en,    // channel: set_tdma_item_en
    NormalEmgCode,       // channel: NormalEmgCode
    mul_emg,             // channel: mul_emg, random_emg
    sms_rec,             // channel: sms_rec
    rec_only,            // channel: rec_only
    R5toneBot,           // channel: R5toneBot, R5ToneEot
    auto_scan,           // channel: auto_scan
    ana_aprs_mute,       // channel: ana_aprs_mute
    ChanTalkAliasEn,     // channel: SctTxTalkAliasEn
    dif_slot,            // channel: dif_slot
    AnaAprsTxPath,       // channel: AnaAprsTxPath
    Arc4EmgCode,         // channel: Arc4EmgCode, ex_emg_kind
    TXCC,                // channel: TXCC (older files: the answer to the TXCC question)
    PersonName26,        // radio ID: Name of at most 26 bytes (was 16)
    ZoneHide,            // zones: one hide byte per zone after the last zone
    Friends,             // the friend section after the contact database
    RxContactsLength4,   // contact database: byte count in 4 bytes (was 3)

    // Sections 24 to 36 (2-Tone decodes to master code).
    AprsTxPower,          // APRS first block: AprsTxPower, AprsPrewave
    WanderChannels,       // roaming channels: index, RX_Freq, TX_Freq
    WanderCcSlot,         // roaming channel CC, Slot
    WanderName,           // roaming channel WCName
    AprsSecondBlock,      // APRS second block: AprsUpKind, DigiAprsUpDate, DigiUpNum, DigiUpAttr, DigiUpId, DigiUpChan
    OptionalEx,           // Optional_Ex: AutoRepeaterB, AutoRepFreq0 to AutoRepFreq3
    BookOwnId,            // Optional_Ex: BookOwnId
    AprsDistanceDis,      // Optional_Ex: AprsDistanceDis
    AprsRoamSet,          // APRS: AprsRoamSet
    StartChUse,           // Optional_Ex: StartChUse, StartZone1, StartZone2, StartCurChan1, StartCurChan2, MenuLowPower
    DigiAprsSlotFirst,    // APRS: DigiAprsSlot(0)
    DigiAprsSlotOthers,   // APRS: DigiAprsSlot(1) to DigiAprsSlot(7)
    BsModeCheck,          // Optional_Ex: BsModeCheck, TimeBsCheck
    BsCheckTimes,         // Optional_Ex: BsCheckTimes, FixRomanStartOp
    RomaZones,            // roaming zones
    TxDimWait,            // Optional_Ex: TxDimWait
    DiviDisEn,            // Optional_Ex: DiviDisEn, LastHeardChanSet
    AprsBsEnWait,         // APRS: AprsBsEnWait
    TalkAlias,            // talker alias
    ChanNameColour,       // Optional_Ex: ChanNameColour, OutRepNote, RxDimWait, TimeRoamOn, CurRoamZone
    RoamEffectChanDis,    // Optional_Ex: RoamEffectChanDis, FixTimeMute
    Reserved_Aprs1,       // APRS: Reserved_Aprs1
    ComVersion,           // Optional_Ex: comVersion
    OutNoteTimes,         // Optional_Ex: OutNoteTimes
    StartTestGps,         // Optional_Ex: StartTestGps
    StartResetEn,         // Optional_Ex: StartResetEn
    AesKeys,              // AES keys, key field of 32 bytes
    BhtHoldTime,          // Optional_Ex: BhtHoldTime
    BhtHoldDelay,         // Optional_Ex: BhtHoldDelay
    WxAlarmSign,          // Optional_Ex: WxAlarmSign
    BhtPttHold,           // Optional_Ex: BhtPttHold, UhfAutoRep2, VhfAutoRep2, CurUhfAutoRep, CurVhfAutoRep
    PttSleepTime,         // Optional_Ex: PttSleepTime, GpsMode, SteTime, CallSignColour
    AutoRepMinFreqV2,     // Optional_Ex: AutoRepMinFreqV2, AutoRepMaxFreqV2, AutoRepMinFreqU2, autoRepMaxFreqU2
    Reserved_Aprs2,       // APRS: Reserved_Aprs2, Reserved_Aprs3
    DigiUpId1,            // APRS: DigiUpId1, DigiUpAttr1
    DialGroupHold,        // Optional_Ex: DialGroupHold, DialPrivateHold
    AesKey64,             // AES key field of 64 bytes (was 32)
    ChanNameColourB,      // Optional_Ex: ChanNameColourB, DigiEmgKind
    WorkCharDisColour,    // Optional_Ex: WorkCharDisColour
    Bkpic,                // Optional_Ex: bkpic
    TotPreEn,             // Optional_Ex: TotPreEn, TxAgcCon
    ZoneNameColourA,      // Optional_Ex: ZoneNameColourA, ZoneNameColourB, ApoKind
    SmsFormat,            // Optional_Ex: SmsFormat
    AnaAprsIdCheck,       // APRS: AnaAprsIdCheck; ANA_APRS RecAllow and ID
    AnaAprsSsid,          // APRS: ANA_APRS SSID; GateAdd1
    AprsDisTime,          // APRS: AprsDisTime, AprsHighData
    AprsRecFilter,        // APRS: AprsRecFilter_bit_0 to AprsRecFilter_bit_8
    AnaAprsTxWn,          // APRS: AnaAprsTxWn
    ChanDisCtr,           // Optional_Ex: ChanDisCtr, AnaSqOnVoice, DateDisFormat, AnaMic
    Highunit,             // APRS: highunit
    ZoneBarsEn,           // Optional_Ex: ZoneBarsEn
    ZoneBarsLow,          // GPS zone bars of index 0 to 15
    AprsTxFreq1,          // APRS: AprsTxFreq1
    ZoneBarsHigh,         // GPS zone bars of index 16 to 31
    AprsPassAll,          // APRS: AprsPassAll
    ToneTipAB,            // tone-tip melodies A and B
    VcallRpheader,        // Optional_Ex: VcallRpheader
    Arc4Keys,             // ARC4 keys
    Reserved_Aprs,        // APRS: Reserved_Aprs
    SateLocalKind,        // Optional_Ex: SateLocalKind
    FixedPositions1,      // APRS: LatiDegree_1 to LongtiKind_1
    FixedPositions2,      // APRS: LatiDegree_2 to LongtiKind_2
    SateTxPower,          // Optional_Ex: SateTxPower, SateAnaSql
    MasterCode,           // master code
    SateAosLimit,         // Optional_Ex: SateAosLimit
    ExtPttLock,           // Optional_Ex: ExtPttLock
    Count_
};

struct FileFieldSince {
    FileField field;
    int16_t since;   // first file version that holds the group
    const char* name;
};

// Every group of FileField, in enum order, with the version that brought it.
std::span<const FileFieldSince> FileFieldHistory();

// The first version that holds the group.
int FirstVersionOf(FileField field);
// True when a file of that version holds the group.
inline bool HasField(int version, FileField field) { return version >= FirstVersionOf(field); }

// V of a version text: the number after the leading "V" ("V1304" gives 1304); -1 for a text that
// is not "V" and digits.
int FileVersionNumber(const QString& versionText);
// True for exactly "V1231" to "V1304".
bool IsAcceptedFileVersion(const QString& versionText);
