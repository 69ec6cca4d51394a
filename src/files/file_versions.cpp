/*
 * Keeps one table giving, for each FileField group, the first file version that holds it, and
 * checks that table at compile time. FirstVersionOf indexes the table by the enum value directly,
 * which is why entry i has to describe FileField(i), and HasField in the header compares a file's
 * version with that threshold. A new group therefore needs an enumerator and a table entry at the
 * same position. The file also parses a version text of "V" and digits and tells whether it lies
 * in the accepted range.
 */
#include "files/file_versions.h"

#include <array>

namespace {

using F = FileField;

// Entries follow the enum order, not version order: TXCC at 1303 means files of V1303 and later
// hold that group. The array is sized by Count_, so a missing entry is value-initialised with
// field 0 and fails the consistency check.
constexpr std::array<FileFieldSince, static_cast<size_t>(F::Count_)> kHistory{{
    {F::BlueToothOn, 1232, "BlueToothOn"},
    {F::MeasurePeriod, 1235, "MeasurePeriod"},
    {F::BhtMicGain, 1236, "BhtMicGain"},
    {F::Ext_Opt1, 1237, "Ext_Opt1"},
    {F::Ext_Opt2, 1238, "Ext_Opt2"},
    {F::UncodeTones2, 1239, "UncodeTones2"},
    {F::EditionFlag, 1253, "EditionFlag"},
    {F::R5toneDecUnits, 1283, "R5toneDecUnits"},
    {F::R5toneDecAnyId, 1295, "R5toneDecAnyId"},

    {F::link_measure, 1237, "link_measure"},
    {F::simplex, 1238, "simplex"},
    {F::ChanAprsUpDate, 1242, "ChanAprsUpDate"},
    {F::Offset_Fre_Ex, 1245, "Offset_Fre_Ex"},
    {F::ChanCurRoamZone, 1250, "ChanCurRoamZone"},
    {F::Response, 1252, "Response"},
    {F::roam_forbid, 1258, "roam_forbid"},
    {F::set_tdma_item_en, 1272, "set_tdma_item_en"},
    {F::NormalEmgCode, 1273, "NormalEmgCode"},
    {F::mul_emg, 1275, "mul_emg"},
    {F::sms_rec, 1278, "sms_rec"},
    {F::rec_only, 1280, "rec_only"},
    {F::R5toneBot, 1282, "R5toneBot"},
    {F::auto_scan, 1289, "auto_scan"},
    {F::ana_aprs_mute, 1290, "ana_aprs_mute"},
    {F::ChanTalkAliasEn, 1292, "ChanTalkAliasEn"},
    {F::dif_slot, 1293, "dif_slot"},
    {F::AnaAprsTxPath, 1294, "AnaAprsTxPath"},
    {F::Arc4EmgCode, 1299, "Arc4EmgCode"},
    {F::TXCC, 1303, "TXCC"},
    {F::PersonName26, 1255, "PersonName26"},
    {F::ZoneHide, 1292, "ZoneHide"},
    {F::Friends, 1236, "Friends"},
    {F::RxContactsLength4, 1286, "RxContactsLength4"},

    {F::AprsTxPower, 1233, "AprsTxPower"},
    {F::WanderChannels, 1233, "WanderChannels"},
    {F::WanderCcSlot, 1234, "WanderCcSlot"},
    {F::WanderName, 1236, "WanderName"},
    {F::AprsSecondBlock, 1240, "AprsSecondBlock"},
    {F::OptionalEx, 1241, "OptionalEx"},
    {F::BookOwnId, 1242, "BookOwnId"},
    {F::AprsDistanceDis, 1243, "AprsDistanceDis"},
    {F::AprsRoamSet, 1244, "AprsRoamSet"},
    {F::StartChUse, 1245, "StartChUse"},
    {F::DigiAprsSlotFirst, 1245, "DigiAprsSlotFirst"},
    {F::DigiAprsSlotOthers, 1246, "DigiAprsSlotOthers"},
    {F::BsModeCheck, 1247, "BsModeCheck"},
    {F::BsCheckTimes, 1248, "BsCheckTimes"},
    {F::RomaZones, 1248, "RomaZones"},
    {F::TxDimWait, 1249, "TxDimWait"},
    {F::DiviDisEn, 1251, "DiviDisEn"},
    {F::AprsBsEnWait, 1251, "AprsBsEnWait"},
    {F::TalkAlias, 1254, "TalkAlias"},
    {F::ChanNameColour, 1255, "ChanNameColour"},
    {F::RoamEffectChanDis, 1256, "RoamEffectChanDis"},
    {F::Reserved_Aprs1, 1256, "Reserved_Aprs1"},
    {F::ComVersion, 1257, "comVersion"},
    {F::OutNoteTimes, 1258, "OutNoteTimes"},
    {F::StartTestGps, 1259, "StartTestGps"},
    {F::StartResetEn, 1260, "StartResetEn"},
    {F::AesKeys, 1261, "AesKeys"},
    {F::BhtHoldTime, 1262, "BhtHoldTime"},
    {F::BhtHoldDelay, 1263, "BhtHoldDelay"},
    {F::WxAlarmSign, 1264, "WxAlarmSign"},
    {F::BhtPttHold, 1265, "BhtPttHold"},
    {F::PttSleepTime, 1266, "PttSleepTime"},
    {F::AutoRepMinFreqV2, 1267, "AutoRepMinFreqV2"},
    {F::Reserved_Aprs2, 1268, "Reserved_Aprs2"},
    {F::DigiUpId1, 1269, "DigiUpId1"},
    {F::DialGroupHold, 1270, "DialGroupHold"},
    {F::AesKey64, 1271, "AesKey64"},
    {F::ChanNameColourB, 1273, "ChanNameColourB"},
    {F::WorkCharDisColour, 1274, "WorkCharDisColour"},
    {F::Bkpic, 1276, "bkpic"},
    {F::TotPreEn, 1277, "TotPreEn"},
    {F::ZoneNameColourA, 1279, "ZoneNameColourA"},
    {F::SmsFormat, 1281, "SmsFormat"},
    {F::AnaAprsIdCheck, 1284, "AnaAprsIdCheck"},
    {F::AnaAprsSsid, 1285, "AnaAprsSsid"},
    {F::AprsDisTime, 1286, "AprsDisTime"},
    {F::AprsRecFilter, 1288, "AprsRecFilter"},
    {F::AnaAprsTxWn, 1289, "AnaAprsTxWn"},
    {F::ChanDisCtr, 1289, "ChanDisCtr"},
    {F::Highunit, 1291, "highunit"},
    {F::ZoneBarsEn, 1292, "ZoneBarsEn"},
    {F::ZoneBarsLow, 1292, "ZoneBarsLow"},
    {F::AprsTxFreq1, 1294, "AprsTxFreq1"},
    {F::ZoneBarsHigh, 1295, "ZoneBarsHigh"},
    {F::AprsPassAll, 1296, "AprsPassAll"},
    {F::ToneTipAB, 1297, "ToneTipAB"},
    {F::VcallRpheader, 1298, "VcallRpheader"},
    {F::Arc4Keys, 1299, "Arc4Keys"},
    {F::Reserved_Aprs, 1300, "Reserved_Aprs"},
    {F::SateLocalKind, 1300, "SateLocalKind"},
    {F::FixedPositions1, 1301, "FixedPositions1"},
    {F::FixedPositions2, 1302, "FixedPositions2"},
    {F::SateTxPower, 1302, "SateTxPower"},
    {F::MasterCode, 1302, "MasterCode"},
    {F::SateAosLimit, 1303, "SateAosLimit"},
    {F::ExtPttLock, 1304, "ExtPttLock"},
}};

// The table is indexed by the enum: entry i must describe FileField(i), and every threshold must
// lie after the oldest accepted layout and no later than the one the writer writes.
constexpr bool HistoryIsConsistent() {
    for (size_t i = 0; i < kHistory.size(); ++i) {
        if (kHistory[i].field != static_cast<FileField>(i)) return false;
        // A threshold of First or lower would put the group in every accepted file, so it would
        // not be optional and is refused.
        if (kHistory[i].since <= FileVersion::First || kHistory[i].since > FileVersion::Current) return false;
    }
    return true;
}
// Any mismatch stops the build, so the table cannot drift from the enum without notice.
static_assert(HistoryIsConsistent(), "FileFieldHistory out of step with FileField");

}   // namespace

std::span<const FileFieldSince> FileFieldHistory() { return kHistory; }

int FirstVersionOf(FileField field) {
    const auto i = static_cast<size_t>(field);
    // An index outside the table, such as Count_, gives Current + 1, so HasField is false for
    // every accepted version.
    return i < kHistory.size() ? kHistory[i].since : FileVersion::Current + 1;
}

int FileVersionNumber(const QString& versionText) {
    // At most 10 characters, meaning 9 digits, keeps the sum below 2^31: the largest value is
    // 999999999.
    if (versionText.size() < 2 || versionText.size() > 10 || versionText[0] != u'V') return -1;
    int value = 0;
    for (qsizetype i = 1; i < versionText.size(); ++i) {
        const QChar c = versionText[i];
        // Example: "V1304" gives 1304, while "v1304" and "V13a4" give -1.
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool IsAcceptedFileVersion(const QString& versionText) {
    // Exactly 5 characters are required, so "V01304" is refused even though it parses to 1304.
    if (versionText.size() != 5) return false;
    const int v = FileVersionNumber(versionText);
    return v >= FileVersion::First && v <= FileVersion::Current;
}
