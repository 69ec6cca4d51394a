/*
 * Turns one record of a list's table into the texts and colours of a grid row. FillRow reaches the
 * kind's table through VisitListTable, checks the index with At and, for kinds with a valid test,
 * that the record is in use. It then calls the RowTexts overload for the record type, which writes
 * only its own columns. ShowGridRow blanks the row, applies the colours, which only channels get,
 * and then the non-empty texts. ComboZone feeds the zone column of the zone-bar rows and is filled
 * by RefreshComboZone.
 */
#include "model/grid_rows.h"

#include "app/code_texts.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/key_edit.h"
#include "model/list_tables.h"
#include "model/lookups.h"
#include "model/text_keys.h"
#include "model/value_texts.h"

#include <algorithm>
#include <array>

// Empty until RefreshComboZone runs; until then the zone column of zone-bar rows shows "".
QStringList ComboZone;

namespace {

// The text of a stored value.
QString ValueText(const TextKeyRange& keys, int32_t value = 0) { return GetLangText(keys.Key(value)); }

constexpr double kFeetPerMetre = 3.2808399;

// The record at index i of a table, or none when i lies outside it.
template <class T, size_t N>
const T* At(const std::array<T, N>& table, int64_t i) {
    // A negative index or one at or past N gives null, so callers need no bounds checks of their
    // own.
    return i >= 0 && i < static_cast<int64_t>(N) ? &table[static_cast<size_t>(i)] : nullptr;
}

// A zone's current channel is named whether or not the channel is in use.
QString ChannelNameAnyState(const Codeplug& set, int64_t i) {
    const ChannelData* ch = At(set.ChannelDadas, i);
    // An index outside the channel table gives "".
    return ch ? ch->Name.Text() : QString();
}

// Entry i of a list, entry 0 when i lies outside it, "" for an empty list.
QString ListItemOrFirst(const QStringList& list, int64_t i) {
    if (list.isEmpty()) return QString();
    // An index outside the list falls back to entry 0 instead of an empty cell.
    return i >= 0 && i < list.size() ? list[static_cast<qsizetype>(i)] : list[0];
}

// A value stored in tenths: 25 shows as "2.5".
QString OneTenth(int v) { return FormatFixed(v * 0.1, 1); }

// A field as stored, blanks included, up to the NUL that a text read from a data file ends with.
QString StoredText(const QString& raw) { return raw.left(raw.indexOf(QChar(0))); }

QString RadiusText(int32_t radius) {
    // In feet the stored metres are converted and rounded: 100 m gives 328.08399, shown as "328".
    if (DisUnitSet() == 1) return QString::number(static_cast<qint64>(RoundHalfEven(radius * kFeetPerMetre)));
    return QString::number(radius);
}

// Fills columns 1 to 11; the TX frequency is derived from the RX frequency, the duplex setting and
// the offset.
void RowTexts(const Codeplug& set, int16_t, const ChannelData& ch, QStringList& cells) {
    cells[1] = FormatFreq5(ch.RX_Fre);
    cells[2] = GetTxFreqText(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
    cells[3] = ValueText(ModelText::ChannelType, ch.Type);
    cells[4] = ValueText(ModelText::Power, ch.Power);
    cells[5] = ValueText(ModelText::Bandwidth, ch.WN);
    cells[6] = GetToneText(ch.Dec_Type, ch.Dec_CTCSS, ch.Dec_DCS, ch.Define_CTCSS);
    cells[7] = GetToneText(ch.Enc_Type, ch.Enc_CTCSS, ch.Enc_DCS, ch.Define_CTCSS);
    cells[8] = ch.Name.Text();
    cells[9] = Get_Contact_Name(set, ch.Call_ID);
    cells[10] = Get_Person_Name(set, ch.Own_ID);
    cells[11] = GetLangItemText(ch.RPGA);
}

void RowTexts(const Codeplug& set, int16_t, const Zone& z, QStringList& cells) {
    cells[3] = z.ZoneName.Text();
    cells[4] = QString::number(z.CH_Count);
    // With no channels the two current-channel columns stay empty; columns 1 and 2 are never
    // written for zones.
    if (z.CH_Count > 0) {
        cells[5] = ChannelNameAnyState(set, z.CurWorkCH);
        cells[6] = ChannelNameAnyState(set, z.CurWorkCH_Sub);
    }
}

void RowTexts(const Codeplug& set, int16_t, const ScanList& s, QStringList& cells) {
    const ScanSetting& st = s.ScanSetting;
    cells[1] = s.Name.Text();
    cells[2] = QString::number(s.ChannelList2.CH_Count);
    cells[3] = ValueText(ModelText::ScanMode, st.Scn_Mode);
    // Priority channels are named through Get_RevertCH_Text, with an empty text passed as the last
    // argument.
    cells[4] = Get_RevertCH_Text(set, st.Scn_PriorityCH1, QString());
    cells[5] = Get_RevertCH_Text(set, st.Scn_PriorityCH2, QString());
    cells[6] = OneTenth(st.Scn_LookBackTimeA);
    cells[7] = OneTenth(st.Scn_LookBackTimeB);
    cells[8] = OneTenth(st.Scn_DropoutDelay);
    cells[9] = OneTenth(st.Scn_DwellTime);
}

void RowTexts(const Codeplug&, int16_t, const STR_ZONE_BARS& b, QStringList& cells) {
    cells[1] = ValueText(ModelText::ZoneBarOnOff, b.OnOff);
    // The stored zone indexes ComboZone; an index outside it shows its first entry.
    cells[2] = ListItemOrFirst(ComboZone, b.Zone);
    cells[3] = QString::number(b.LatiDegree);
    cells[4] = QString::number(b.LatiMinInt);
    cells[5] = QString::number(b.LatiMinMark);
    cells[6] = ValueText(ModelText::LatitudeKind, b.LatiKind);
    cells[7] = QString::number(b.LongtiDegree);
    cells[8] = QString::number(b.LongtiMinInt);
    cells[9] = QString::number(b.LongtiMinMark);
    cells[10] = ValueText(ModelText::LongitudeKind, b.LongtiKind);
    cells[11] = RadiusText(b.Radius);
}

// The contacts and the contact database.
void RowTexts(const Codeplug&, int16_t, const ContactRecord& c, QStringList& cells) {
    cells[1] = QString::number(c.Code);
    // Ring 1 shows the ring text, 2 the online alert, in its friend form when MyFriend is set, and
    // any other value shows none.
    if (c.Ring == 1)
        cells[2] = ValueText(ModelText::Ring);
    else if (c.Ring == 2)
        cells[2] = ValueText(c.MyFriend == 0 ? ModelText::OnlineAlert : ModelText::OnlineAlertFriend);
    else
        cells[2] = ValueText(ModelText::RingNone);
    cells[3] = c.Name.Text();
    cells[4] = c.City.Text();
    cells[5] = ValueText(ModelText::ContactCallType, c.Call_Type);
    cells[6] = c.CallSign.Text();
    cells[7] = c.Prov.Text();
    cells[8] = c.Country.Text();
    cells[9] = c.Remarks.Text();
}

template <class Key, class KeyText>
void KeyRow(const Key& k, const KeyText& keyText, QStringList& cells) {
    // Key 0 shows Off and leaves the key column empty.
    if (k.key_id == 0) {
        cells[1] = ValueText(ModelText::Off);
        return;
    }
    cells[1] = QString::number(k.key_id);
    // The key as stored, every character, only when the user chose to show it.
    cells[2] = k.isshowdata == 1 ? StoredText(keyText.Raw()) : HiddenKeyMask();
}

void RowTexts(const Codeplug&, int16_t, const Arc4Key& k, QStringList& cells) { KeyRow(k, k.emg_key, cells); }
void RowTexts(const Codeplug&, int16_t, const AesKey& k, QStringList& cells) { KeyRow(k, k.EMG_Key, cells); }

// Keys of the status and kind columns of the four message lists 9 to 12 (no status: column left
// empty).
struct MessageKeys {
    const TextKeyRange* status;
    const TextKeyRange* kind;
};
constexpr std::array<MessageKeys, 4> kMessageKeys = {{
    {&ModelText::MessageStatus9, &ModelText::MessageKind9},
    {&ModelText::MessageStatus10, &ModelText::MessageKind10},
    {nullptr, &ModelText::MessageKind11},
    {nullptr, &ModelText::MessageKind12},
}};

void RowTexts(const Codeplug&, int16_t kind, const SMSData& m, QStringList& cells) {
    // Kinds 9 to 12 map to entries 0 to 3; only the SMS tables reach this overload, and only kinds
    // 9 and 10 have a status column.
    const MessageKeys& keys = kMessageKeys[static_cast<size_t>(kind - ListMessages9)];
    cells[1] = QString::number(m.Code);
    if (keys.status) cells[2] = ValueText(*keys.status, m.Readed);
    cells[3] = ValueText(*keys.kind, m.Attr);
    // The text up to its NUL, passed through CrLfToBar to fit one cell.
    cells[4] = CrLfToBar(StoredText(m.Context.Raw()));
}

void RowTexts(const Codeplug&, int16_t, const Person& r, QStringList& cells) {
    cells[1] = QString::number(r.Code);
    // Column 2 is left empty.
    cells[3] = r.Name.Text();
}

void RowTexts(const Codeplug&, int16_t, const CB& r, QStringList& cells) {
    cells[1] = Get_LeftTrim(r.CallID.Raw(), r.Num);   // the number, cut to its stored length
    cells[2] = r.CBName.Text();
}

void RowTexts(const Codeplug&, int16_t, const RomaZone& r, QStringList& cells) {
    cells[1] = r.Name.Text();
    cells[2] = QString::number(r.RomaCH_Count);
}

void RowTexts(const Codeplug&, int16_t, const Fmdata& r, QStringList& cells) {
    cells[1] = FormatFreq2(r.RxFre);
    cells[2] = ValueText(ModelText::FmScan, r.Scan);
}

// Formats the whole record through GetOffsetFreqText.
void RowTexts(const Codeplug&, int16_t, AutoRepFreq r, QStringList& cells) { cells[1] = GetOffsetFreqText(r); }

void RowTexts(const Codeplug&, int16_t, const EMG_Code& r, QStringList& cells) {
    // Both codes are written through HexPad with a width of 4.
    cells[1] = HexPad(r.Code_N, 4);
    cells[2] = HexPad(r.Code_E, 4);
}

void RowTexts(const Codeplug& set, int16_t, const GCall& g, QStringList& cells) {
    cells[1] = g.G_Name.Text();
    cells[2] = QString::number(g.G_Count);
    // The stored count is clamped to the array's size, so a count above its capacity never indexes
    // past G_Call.
    const int count = std::min<int>(g.G_Count, static_cast<int>(g.G_Call.size()));
    QStringList names;
    for (int m = 0; m < count; ++m) names << Get_Contact_Name(set, g.G_Call[m]);
    // Member names joined with '|' into one cell.
    cells[3] = names.join(u'|');
}

void RowTexts(const Codeplug&, int16_t, const Wander_CH& w, QStringList& cells) {
    cells[1] = FormatFreq5(w.RX_Freq);
    cells[2] = FormatFreq5(w.TX_Freq);
    cells[3] = GetValueOrOffText(w.CC);
    cells[4] = GetEnum3Text(w.Slot);
    cells[5] = w.WCName.Text();
}

// Overload for the contact database, which is not a std::array; it checks against size() and
// indexes with int32.
const ContactRecord* At(const ContactDatabase& table, int64_t i) {
    return i >= 0 && i < table.size() ? &table[static_cast<int32_t>(i)] : nullptr;
}

// Renders record i of the list's table when it exists and, for a list with an in-use test, is in use.
void FillRow(const Codeplug& set, int16_t kind, int32_t i, QStringList& cells) {
    const ListKindInfo& info = GetListKindInfo(kind);
    // The visitor's second argument is not used here; only the table matters.
    VisitListTable(set, kind, [&](const auto& table, auto) {
        const auto* r = At(table, i);
        // A record outside the table, or not in use where the kind tests that, leaves every cell
        // empty.
        if (!r || (info.validTest && !info.inUse(set, i))) return;
        RowTexts(set, kind, *r, cells);
    });
}

}   // namespace

void RefreshComboZone(const Codeplug& set) {
    QStringList entries;
    entries.reserve(256);
    for (const Zone& z : set.Zones) entries << z.ZoneName.Text();
    // After the zone names come five empty entries and then "Off", so an index past the zones can
    // still select an entry.
    for (int i = 0; i < 5; ++i) entries << QString();
    entries << QStringLiteral("Off");
    ComboZone = entries;
}

QStringList GetGridRowTexts(const Codeplug& set, int16_t kind, int32_t recordIndex) {
    // Sized to the kind's column count, so every column the overload writes exists; channels have
    // 13 columns, with 11 the last one written and 12 the filler.
    QStringList cells(GridColumnCount(kind));
    FillRow(set, kind, recordIndex, cells);
    return cells;
}

std::vector<CellColour> GetGridRowColours(const Codeplug& set, int16_t kind, int32_t recordIndex) {
    std::vector<CellColour> colours(static_cast<size_t>(GridColumnCount(kind)), CellColour::Default);
    // Only channels get colours; other kinds keep Default in every column.
    if (kind != ListChannels) return colours;
    const ChannelData* ch = At(set.ChannelDadas, recordIndex);
    // Missing or unused channels keep Default, leaving the grid's colours as they are.
    if (!ch || ch->Valid <= 0) return colours;
    const auto colour = [](bool grey) { return grey ? CellColour::Grey : CellColour::Black; };
    // Type 0 greys columns 9 and 10 and blacks 11 and 5 to 7; type 1 does the opposite. Columns
    // left at Default keep what the grid had.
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

void ShowGridRow(const Codeplug& set, int16_t kind, int32_t row, GridCells& grid, int16_t page) {
    // Row 0 is the header: a row number of 0 (no row chosen yet) must not wipe the captions.
    if (row < 1 || row >= grid.Rows()) return;
    const int16_t cols = grid.Cols();
    // Columns 1 and up are blanked; column 0 keeps its label.
    for (int16_t c = 1; c < cols; ++c) grid.SetText(row, c, QString());
    // Kind 14 and unknown kinds end here with the row blank.
    if (kind < 0 || kind >= ListKindCount || kind == ListUnused14) return;

    const int32_t index = RecordIndexOfRow(kind, row, page);
    const QStringList texts = GetGridRowTexts(set, kind, index);
    const std::vector<CellColour> colours = GetGridRowColours(set, kind, index);
    // Colours first, in the order the grid's current cell visits them.
    for (int16_t c : {10, 11, 9, 5, 7, 6})
        if (c < cols && colours[c] != CellColour::Default) grid.SetColour(row, c, colours[c]);
    // Stops at the shorter of the grid and the texts, and writes only non-empty texts because the
    // row was already blanked.
    for (int16_t c = 1; c < cols && c < texts.size(); ++c)
        if (!texts[c].isEmpty()) grid.SetText(row, c, texts[c]);
}
