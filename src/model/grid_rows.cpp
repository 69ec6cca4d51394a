#include "model/grid_rows.h"

#include "app/image_fields.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/value_texts.h"

#include <algorithm>
#include <array>

QStringList ComboZone;

namespace {

// Language keys of the column texts.
constexpr int32_t kChannelTypeBase = 10053;
constexpr int32_t kPowerBase = 10057;
constexpr int32_t kBandwidthBase = 10061;
constexpr int32_t kScanModeBase = 2430;
constexpr int32_t kOnOffBase = 299978;
constexpr int32_t kLatitudeKindBase = 22040;
constexpr int32_t kLongitudeKindBase = 22042;
constexpr int32_t kFmScanBase = 11350;
constexpr int32_t kRingNone = 10553;
constexpr int32_t kRing = 10554;
constexpr int32_t kOnlineAlert = 20557;
constexpr int32_t kOnlineAlertFriend = 20558;
constexpr int32_t kCallTypeBase = 10550;
constexpr int32_t kKeyOff = 39006;

constexpr double kFeetPerMetre = 3.2808399;
const QString kHiddenKey = QStringLiteral("xxxxxxxx");

// The record at index i of a table, or none when i lies outside it.
template <class T, size_t N>
const T* At(const std::array<T, N>& table, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(N) ? &table[static_cast<size_t>(i)] : nullptr;
}

// A zone's current channel is named whether or not the channel is in use.
QString ChannelNameAnyState(const Codeplug& set, int64_t i) {
    const ChannelData* ch = At(set.ChannelDadas, i);
    return ch ? ch->Name.Text() : QString();
}

// Entry i of a list, entry 0 when i lies outside it, "" for an empty list.
QString ListItemOrFirst(const QStringList& list, int64_t i) {
    if (list.isEmpty()) return QString();
    return i >= 0 && i < list.size() ? list[static_cast<qsizetype>(i)] : list[0];
}

QString OneTenth(int v) { return FormatFixed(v * 0.1, 1); }

QString RadiusText(int32_t radius) {
    if (DisUnitSet() == 1) return QString::number(static_cast<qint64>(RoundHalfEven(radius * kFeetPerMetre)));
    return QString::number(radius);
}

void ChannelRow(const Codeplug& set, const ChannelData& ch, QStringList& cells) {
    cells[1] = FormatFreq5(ch.RX_Fre);
    cells[2] = GetTxFreqText(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
    cells[3] = GetLangText(kChannelTypeBase + ch.Type);
    cells[4] = GetLangText(kPowerBase + ch.Power);
    cells[5] = GetLangText(kBandwidthBase + ch.WN);
    cells[6] = GetToneText(ch.Dec_Type, ch.Dec_CTCSS, ch.Dec_DCS, ch.Define_CTCSS);
    cells[7] = GetToneText(ch.Enc_Type, ch.Enc_CTCSS, ch.Enc_DCS, ch.Define_CTCSS);
    cells[8] = ch.Name.Text();
    cells[9] = Get_Contact_Name(set, ch.Call_ID);
    cells[10] = Get_Person_Name(set, ch.Own_ID);
    cells[11] = GetLangItemText(ch.RPGA);
}

void ZoneRow(const Codeplug& set, const Zone& z, QStringList& cells) {
    cells[3] = z.ZoneName.Text();
    cells[4] = QString::number(z.CH_Count);
    if (z.CH_Count > 0) {
        cells[5] = ChannelNameAnyState(set, z.CurWorkCH);
        cells[6] = ChannelNameAnyState(set, z.CurWorkCH_Sub);
    }
}

void ScanRow(const Codeplug& set, const ScanList& s, QStringList& cells) {
    const ScanSetting& st = s.ScanSetting;
    cells[1] = s.Name.Text();
    cells[2] = QString::number(s.ChannelList2.CH_Count);
    cells[3] = GetLangText(kScanModeBase + st.Scn_Mode);
    cells[4] = Get_RevertCH_Text(set, st.Scn_PriorityCH1, QString());
    cells[5] = Get_RevertCH_Text(set, st.Scn_PriorityCH2, QString());
    cells[6] = OneTenth(st.Scn_LookBackTimeA);
    cells[7] = OneTenth(st.Scn_LookBackTimeB);
    cells[8] = OneTenth(st.Scn_DropoutDelay);
    cells[9] = OneTenth(st.Scn_DwellTime);
}

void ZoneBarRow(const STR_ZONE_BARS& b, QStringList& cells) {
    cells[1] = GetLangText(kOnOffBase + b.OnOff);
    cells[2] = ListItemOrFirst(ComboZone, b.Zone);
    cells[3] = QString::number(b.LatiDegree);
    cells[4] = QString::number(b.LatiMinInt);
    cells[5] = QString::number(b.LatiMinMark);
    cells[6] = GetLangText(kLatitudeKindBase + b.LatiKind);
    cells[7] = QString::number(b.LongtiDegree);
    cells[8] = QString::number(b.LongtiMinInt);
    cells[9] = QString::number(b.LongtiMinMark);
    cells[10] = GetLangText(kLongitudeKindBase + b.LongtiKind);
    cells[11] = RadiusText(b.Radius);
}

void ContactRow(const ContactRecord& c, QStringList& cells) {
    cells[1] = QString::number(c.Code);
    if (c.Ring == 1) cells[2] = GetLangText(kRing);
    else if (c.Ring == 2) cells[2] = GetLangText(c.MyFriend == 0 ? kOnlineAlert : kOnlineAlertFriend);
    else cells[2] = GetLangText(kRingNone);
    cells[3] = c.Name.Text();
    cells[4] = c.City.Text();
    cells[5] = GetLangText(kCallTypeBase + c.Call_Type);
    cells[6] = c.CallSign.Text();
    cells[7] = c.Prov.Text();
    cells[8] = c.Country.Text();
    cells[9] = c.Remarks.Text();
}

template <class Key, class KeyText>
void KeyRow(const Key& k, const KeyText& keyText, QStringList& cells) {
    if (k.key_id == 0) {
        cells[1] = GetLangText(kKeyOff);
        return;
    }
    cells[1] = QString::number(k.key_id);
    // The key as stored, every character, only when the user chose to show it.
    cells[2] = k.isshowdata == 1 ? keyText.Raw() : kHiddenKey;
}

// Keys of the status and type columns of the four message lists (0: column left empty).
struct MessageKeys {
    int32_t readBase;
    int32_t attrBase;
};

void MessageRow(const SMSData& m, MessageKeys keys, QStringList& cells) {
    cells[1] = QString::number(m.Code);
    if (keys.readBase != 0) cells[2] = GetLangText(keys.readBase + m.Readed);
    cells[3] = GetLangText(keys.attrBase + m.Attr);
    cells[4] = CrLfToBar(m.Context.Raw());
}

void RxGroupRow(const Codeplug& set, const GCall& g, QStringList& cells) {
    cells[1] = g.G_Name.Text();
    cells[2] = QString::number(g.G_Count);
    const int count = std::min<int>(g.G_Count, static_cast<int>(g.G_Call.size()));
    QStringList names;
    for (int m = 0; m < count; ++m) names << Get_Contact_Name(set, g.G_Call[m]);
    cells[3] = names.join(u'|');
}

void RoamingChannelRow(const Wander_CH& w, QStringList& cells) {
    cells[1] = FormatFreq5(w.RX_Freq);
    cells[2] = FormatFreq5(w.TX_Freq);
    cells[3] = GetValueOrOffText(w.CC);
    cells[4] = GetEnum3Text(w.Slot);
    cells[5] = w.WCName.Text();
}

const ContactRecord* At(const ContactDatabase& table, int64_t i) {
    return i >= 0 && i < table.size() ? &table[static_cast<int32_t>(i)] : nullptr;
}

// Renders record i of a table when it exists and, for a list with an in-use test, is in use.
template <class Table, class Render>
void WithRecord(const Table& table, int64_t i, bool validTest, Render&& render) {
    const auto* r = At(table, i);
    if (!r) return;
    if constexpr (requires { r->Valid; }) {
        if (validTest && r->Valid <= 0) return;
    }
    render(*r);
}

void FillRow(const Codeplug& set, int16_t kind, int32_t i, QStringList& cells) {
    const bool test = GetListKindInfo(kind).validTest;
    switch (kind) {
    case ListChannels:
        WithRecord(set.ChannelDadas, i, test, [&](const ChannelData& r) { ChannelRow(set, r, cells); });
        break;
    case ListRadioIds:
        WithRecord(set.Persons, i, test, [&](const Person& r) {
            cells[1] = QString::number(r.Code);
            cells[3] = r.Name.Text();
        });
        break;
    case ListZones:
        WithRecord(set.Zones, i, test, [&](const Zone& r) { ZoneRow(set, r, cells); });
        break;
    case ListScanLists:
        WithRecord(set.Scans, i, test, [&](const ScanList& r) { ScanRow(set, r, cells); });
        break;
    case ListCallBook:
        WithRecord(set.CBs, i, test, [&](const CB& r) {
            cells[1] = Get_LeftTrim(r.CallID.Raw(), r.Num);   // the number, cut to its stored length
            cells[2] = r.CBName.Text();
        });
        break;
    case ListContacts:
        WithRecord(set.Contacts, i, test, [&](const ContactRecord& r) { ContactRow(r, cells); });
        break;
    case ListContactDatabase:
        WithRecord(set.RX_Contacts, i, test, [&](const ContactRecord& r) { ContactRow(r, cells); });
        break;
    case ListRoamingZones:
        WithRecord(set.RomaZones, i, test, [&](const RomaZone& r) {
            cells[1] = r.Name.Text();
            cells[2] = QString::number(r.RomaCH_Count);
        });
        break;
    case ListGpsZoneBars:
        WithRecord(set.ZONE_BARS, i, test, [&](const STR_ZONE_BARS& r) { ZoneBarRow(r, cells); });
        break;
    case ListArc4Keys:
        WithRecord(set.Arc4Keys, i, test, [&](const Arc4Key& r) { KeyRow(r, r.emg_key, cells); });
        break;
    case ListAesKeys:
        WithRecord(set.AesKeys, i, test, [&](const AesKey& r) { KeyRow(r, r.EMG_Key, cells); });
        break;
    case ListMessages9:
        WithRecord(set.SMSTable9, i, test, [&](const SMSData& r) { MessageRow(r, {10950, 10952}, cells); });
        break;
    case ListMessages10:
        WithRecord(set.SMSTable10, i, test, [&](const SMSData& r) { MessageRow(r, {11050, 11052}, cells); });
        break;
    case ListMessages11:
        WithRecord(set.SMSTable11, i, test, [&](const SMSData& r) { MessageRow(r, {0, 11150}, cells); });
        break;
    case ListPrefabMessages:
        WithRecord(set.PreSMSs, i, test, [&](const SMSData& r) { MessageRow(r, {0, 11250}, cells); });
        break;
    case ListFmChannels:
        WithRecord(set.FMDadas, i, test, [&](const Fmdata& r) {
            cells[1] = FormatFreq2(r.RxFre);
            cells[2] = GetLangText(kFmScanBase + r.Scan);
        });
        break;
    case ListRxGroups:
        WithRecord(set.GCall_List, i, test, [&](const GCall& r) { RxGroupRow(set, r, cells); });
        break;
    case ListAutoRepOffsets:
        WithRecord(set.AutoRepFreqs, i, test, [&](const AutoRepFreq& r) { cells[1] = GetOffsetFreqText(r); });
        break;
    case ListRoamingChannels:
        WithRecord(set.Wander_CHs, i, test, [&](const Wander_CH& r) { RoamingChannelRow(r, cells); });
        break;
    case ListEncryptionCodes:
        WithRecord(set.EMG_Codes, i, test, [&](const EMG_Code& r) {
            cells[1] = HexPad(r.Code_N, 4);
            cells[2] = HexPad(r.Code_E, 4);
        });
        break;
    default:
        break;   // kind 14 and unknown kinds: no record list
    }
}

}  // namespace

void RefreshComboZone(const Codeplug& set) {
    QStringList entries;
    entries.reserve(256);
    for (const Zone& z : set.Zones) entries << z.ZoneName.Text();
    for (int i = 0; i < 5; ++i) entries << QString();
    entries << QStringLiteral("Off");
    ComboZone = entries;
}

QStringList GetGridRowTexts(const Codeplug& set, int16_t kind, int32_t recordIndex) {
    QStringList cells(GridColumnCount(kind));
    FillRow(set, kind, recordIndex, cells);
    return cells;
}

std::vector<CellColour> GetGridRowColours(const Codeplug& set, int16_t kind, int32_t recordIndex) {
    std::vector<CellColour> colours(static_cast<size_t>(GridColumnCount(kind)), CellColour::Default);
    if (kind != ListChannels) return colours;
    const ChannelData* ch = At(set.ChannelDadas, recordIndex);
    if (!ch || ch->Valid <= 0) return colours;
    const auto colour = [](bool grey) { return grey ? CellColour::Grey : CellColour::Black; };
    const bool analogue = ch->Type == 0 || ch->Type == 2;   // no digital IDs to show
    const bool digital = ch->Type == 1 || ch->Type == 3;    // no tones or bandwidth to show
    colours[9] = colour(analogue);
    colours[10] = colour(analogue);
    colours[11] = colour(!analogue);
    colours[5] = colour(digital);
    colours[6] = colour(digital);
    colours[7] = colour(digital);
    return colours;
}

void ShowGridRow(const Codeplug& set, int16_t kind, int32_t row, GridCells& grid) {
    // Row 0 is the header: an editor saving before any row was chosen (EditNo 0) must not wipe
    // the captions.
    if (row < 1 || row >= grid.Rows()) return;
    const int16_t cols = grid.Cols();
    for (int16_t c = 1; c < cols; ++c) grid.SetText(row, c, QString());
    if (kind < 0 || kind >= ListKindCount || kind == ListUnused14) return;

    const int32_t index = RecordIndexOfRow(kind, row, ContactPage);
    const QStringList texts = GetGridRowTexts(set, kind, index);
    const std::vector<CellColour> colours = GetGridRowColours(set, kind, index);
    // Colours first, in the order the grid's current cell visits them.
    for (int16_t c : {10, 11, 9, 5, 7, 6})
        if (c < cols && colours[c] != CellColour::Default) grid.SetColour(row, c, colours[c]);
    for (int16_t c = 1; c < cols && c < texts.size(); ++c)
        if (!texts[c].isEmpty()) grid.SetText(row, c, texts[c]);
}
