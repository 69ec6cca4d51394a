/*
 * Holds the editing logic for three kinds of numbered codeplug entries: auto-repeater offsets, GPS
 * zone bars and roaming channels, each addressed by a 1-based number that indexes its array as
 * number - 1. The zone-bar editor keeps the dialog's lists and boxes as public state: Load fills
 * them from the stored bar, the Check functions normalise a box and convert it into the other
 * page's boxes, and Store writes everything back. The roaming-channel editor works the same way
 * through Load, ChooseQuick, SetNameText and Store, and marks the box to focus after a refused
 * store. Messages go to the Reporter each editor holds.
 */
#include "model/small_edits.h"

#include "app/bands.h"
#include "app/freq_helpers.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/field_limits.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "model/value_texts.h"
#include "platform/reporter.h"

#include <cmath>

// --- auto-repeater offsets --------------------------------------------------------------------------

QString AutoRepText(const Codeplug& set, int32_t number) {
    // Number 1 reads AutoRepFreqs[0]; the value is shown with five decimals, so 0.6 shows as
    // 0.60000.
    return FormatFixed(set.AutoRepFreqs[static_cast<size_t>(number - 1)], 5);
}

double AutoRepValue(const QString& text, Reporter& reporter) {
    double value = 0;
    if (!TryParseNumber(RTrimAtNul(text), value)) return 0;
    const double x = std::fabs(value);
    if (x < 0.00001) return 0;
    if (x < 0.001) {
        reporter.Message(GetLangText(99023));
        return 0;
    }
    if (x > 90) {
        reporter.Message(GetLangText(99024));
        return 90;
    }
    return x;
}

bool StoreAutoRep(Codeplug& set, int32_t number, const QString& text, Reporter& reporter) {
    // An emptied box is no offset; a text that is no number is refused, not taken as 0.
    const FieldLimit& range = LimitOf(NumberField::AutoRepOffset);
    double value = 0;
    // Only NotNumber refuses; a value outside the range still passes here and is bounded by
    // AutoRepValue, and an empty box does not parse there and stores 0.
    if (CheckNumber(RTrimAtNul(text), range, value) == NumberCheck::NotNumber) {
        reporter.Message(RangeMessage(RTrimAtNul(text), range), MsgIcon::Exclamation);
        return false;
    }
    set.AutoRepFreqs[static_cast<size_t>(number - 1)] = AutoRepValue(text, reporter);
    Update_AutoRepFreq(set);
    return true;
}

// --- GPS zone bars -----------------------------------------------------------------------------------

namespace {

// Stored radii are metres; these factors convert to and from the feet shown when the option
// selects feet.
constexpr double kBarFeetPerMetre = 3.2808399;
constexpr double kBarMetresPerFoot = 0.3048;

// Minutes as "#00.00".
QString BarMinutesText(double m) { return FormatFixed(m, 2).rightJustified(5, u'0'); }

// Every caller passes 0 as the fallback, so an unreadable box counts as 0.
double BarNumberOr(const QString& text, double fallback) {
    double v = 0;
    return TryParseNumber(text, v) ? v : fallback;
}

// Fills entries 0..last inclusive, so each entry's index equals its degree value; the minute
// checks and ConvertFrom rely on index == degree.
void BarDegreeList(ValueChoice& list, int last) {
    list = {};
    for (int i = 0; i <= last; ++i) list.Add(QString::number(i), i);
}

// The entry with that index, the first entry when it lies outside the list.
void SelectEntryAt(ValueChoice& list, int index) { list.index = index >= 0 && index < list.Count() ? index : 0; }

}   // namespace

ZoneBarEdit::ZoneBarEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}

// Must run before the other members: it sets number_, which CheckRadius and Store use to find the
// bar, and clears the remembered refusal so a new bar reports its range afresh.
void ZoneBarEdit::Load(int32_t number) {
    number_ = number;
    refusedRadius_.reset();
    // The 4 bit of Ext_Opt1 selects feet for the shown radius.
    feet_ = (set_.SettingsData.Option.Ext_Opt1 & 4) != 0;
    const STR_ZONE_BARS& bar = set_.ZONE_BARS[static_cast<size_t>(number - 1)];

    onOff = {};
    onOff.Add(GetLangText(299978), 0);
    onOff.Add(GetLangText(299979), 1);
    SelectEntryAt(onOff, bar.OnOff);

    // Only zones in use are offered, each with its index, so zones of one name stay apart. A bar on
    // a zone that is not in use shows "Off" but keeps its zone until the user picks one.
    zone = {};
    for (int z = 0; z < static_cast<int>(set_.Zones.size()); ++z)
        if (set_.Zones[static_cast<size_t>(z)].Valid == 1)
            zone.Add(set_.Zones[static_cast<size_t>(z)].ZoneName.Text(), z);
    zone.Add(QStringLiteral("Off"), 255);
    const int at = static_cast<int>(std::find(zone.values.begin(), zone.values.end(), bar.Zone) - zone.values.begin());
    // at == Count() means the stored zone was not found; the last entry is then chosen, which is
    // always Off because it is added last.
    zone.index = at < zone.Count() ? at : zone.Count() - 1;
    keptZone_ = at < zone.Count() ? -1 : bar.Zone;

    latKind = {};
    latKind.Add(GetLangText(22040), 0);
    latKind.Add(GetLangText(22041), 1);
    lonKind = {};
    lonKind.Add(GetLangText(22042), 0);
    lonKind.Add(GetLangText(22043), 1);
    SelectEntryAt(latKind, bar.LatiKind);
    SelectEntryAt(lonKind, bar.LongtiKind);
    BarDegreeList(latDegree, 90);
    BarDegreeList(lonDegree, 180);
    SelectEntryAt(latDegree, bar.LatiDegree);
    SelectEntryAt(lonDegree, bar.LongtiDegree);

    // Minutes are stored as whole minutes plus hundredths: 12 and 34 give 12.34 minutes, and with
    // 45 degrees the decimal box reads 45.20567.
    const double latMin = bar.LatiMinInt + bar.LatiMinMark * 0.01;
    const double lonMin = bar.LongtiMinInt + bar.LongtiMinMark * 0.01;
    latMinutes = BarMinutesText(latMin);
    lonMinutes = BarMinutesText(lonMin);
    latDecimal = FormatFixed(bar.LatiDegree + latMin / 60, 5);
    lonDecimal = FormatFixed(bar.LongtiDegree + lonMin / 60, 5);
    // Metres are shown as feet rounded half to even, so 100 m shows as 328 ft.
    radius = QString::number(feet_ ? static_cast<int64_t>(RoundHalfEven(bar.Radius * kBarFeetPerMetre)) : bar.Radius);
    // Lets CheckRadius tell an untouched radius from a typed one.
    shownRadius_ = radius;
}

void ZoneBarEdit::PickZone(int index) {
    zone.index = index;
    keptZone_ = -1;
}

void ZoneBarEdit::CheckLatDecimal() {
    // An unreadable or negative latitude becomes 0 and one above 90 becomes 90 before the degree
    // entry and minutes are rebuilt from it.
    latDecimal = FormatFixed(std::clamp(BarNumberOr(latDecimal, 0), 0.0, 90.0), 5);
    ConvertFrom(1);
}

void ZoneBarEdit::CheckLonDecimal() {
    lonDecimal = FormatFixed(std::clamp(BarNumberOr(lonDecimal, 0), 0.0, 180.0), 5);
    ConvertFrom(1);
}

void ZoneBarEdit::CheckLatMinutes() {
    // At 90 degrees the minutes are forced to 00.00, since the latitude cannot pass 90; elsewhere
    // they are held to 0..59.99 and the decimal box follows.
    latMinutes = latDegree.index == 90 ? QStringLiteral("00.00")
                                       : BarMinutesText(std::clamp(BarNumberOr(latMinutes, 0), 0.0, 59.99));
    ConvertFrom(0);
}

void ZoneBarEdit::CheckLonMinutes() {
    lonMinutes = lonDegree.index == 180 ? QStringLiteral("00.00")
                                        : BarMinutesText(std::clamp(BarNumberOr(lonMinutes, 0), 0.0, 59.99));
    ConvertFrom(0);
}

std::pair<int64_t, int64_t> ZoneBarEdit::RadiusRange() const {
    const FieldLimit& metres = LimitOf(NumberField::ZoneBarRadius);
    const auto low = static_cast<int64_t>(metres.min), high = static_cast<int64_t>(metres.max);
    if (!feet_) return {low, high};
    // Feet are stored as metres rounded: the feet whose metres land inside the range.
    const auto toMetres = [](int64_t feet) { return RoundHalfEven(static_cast<double>(feet) * kBarMetresPerFoot); };
    // Starts two feet below the estimate and steps up until the rounded metres reach low, and the
    // upper end steps down the same way. With a low of 1 m the start is 1 ft, which rounds to 0 m,
    // so the range begins at 2 ft.
    int64_t first = static_cast<int64_t>(std::floor(low * kBarFeetPerMetre)) - 2;
    while (toMetres(first) < low) ++first;
    int64_t last = static_cast<int64_t>(std::ceil(high * kBarFeetPerMetre)) + 2;
    while (toMetres(last) > high) --last;
    return {first, last};
}

bool ZoneBarEdit::CheckRadius() {
    // A stored radius the file holds stands as shown (a bar never set has 0): only a typed one, or
    // one the file cannot hold, is checked.
    const int32_t stored = set_.ZONE_BARS[static_cast<size_t>(number_ - 1)].Radius;
    // An untouched radius within 0..max passes without a message, in feet as well as in metres.
    if (radius == shownRadius_ && stored >= 0 && stored <= LimitOf(NumberField::ZoneBarRadius).max) return true;
    const auto [low, high] = RadiusRange();
    double value = 0;
    // The typed value must fit the range in the shown unit and be whole: 12.5 is refused even
    // inside the range.
    if (CheckNumber(radius, static_cast<double>(low), static_cast<double>(high), value) != NumberCheck::Fits ||
        value != std::trunc(value)) {
        // Leaving the box and then OK check the same text: the range is said once for it.
        if (radius != refusedRadius_)
            reporter_.Message(RangeMessage(radius, static_cast<double>(low), static_cast<double>(high)),
                              MsgIcon::Exclamation);
        refusedRadius_ = radius;
        return false;
    }
    refusedRadius_.reset();
    // The box is rewritten from the parsed whole number, so 42.0 becomes 42.
    radius = QString::number(static_cast<int64_t>(value));
    return true;
}

// fromPage 0 takes degrees and minutes as the source and rebuilds the decimal boxes; any other
// value splits the decimal boxes into a degree entry and minutes. A degree index of -1, no
// selection, counts as 0.
void ZoneBarEdit::ConvertFrom(int fromPage) {
    if (fromPage == 0) {
        latDecimal = FormatFixed(std::max(0, latDegree.index) + BarNumberOr(latMinutes, 0) / 60, 5);
        lonDecimal = FormatFixed(std::max(0, lonDegree.index) + BarNumberOr(lonMinutes, 0) / 60, 5);
        return;
    }
    const auto split = [](const QString& text, ValueChoice& degrees, QString& minutes) {
        double x = std::max(0.0, BarNumberOr(text, 0));
        // Negative text counts as 0. Example: 45.99999 leaves 0.99999, or 59.9994 minutes, which
        // formats as 60.00, so x and whole become 46 and the minutes 00.00.
        double whole = std::floor(x);
        // A fraction that shows as 60 minutes is the next whole degree.
        if (FormatFixed((x - whole) * 60, 2) == QStringLiteral("60.00")) x = whole = whole + 1;
        // A whole degree past the list's end selects entry 0; capping at 1000 keeps a huge value
        // inside int before the cast.
        SelectEntryAt(degrees, static_cast<int>(std::min(whole, 1000.0)));
        minutes = BarMinutesText((x - whole) * 60);
    };
    split(latDecimal, latDegree, latMinutes);
    split(lonDecimal, lonDegree, lonMinutes);
}

void ZoneBarEdit::ChangePage(int newPage) {
    // Asking for the page already shown runs no check.
    if (newPage == page) return;
    // The page being left is the source: checking its boxes also converts them into the other
    // page's boxes.
    if (page == 1) {
        CheckLatDecimal();
        CheckLonDecimal();
    } else {
        CheckLatMinutes();
        CheckLonMinutes();
    }
    page = newPage;
}

bool ZoneBarEdit::Store(bool ok) {
    // The radius is checked for OK and for Prev/Next alike; a refusal writes no field at all.
    if (!CheckRadius()) return false;
    if (ok) {
        // Only the page on screen is the source; the other page's boxes were derived from it.
        if (page == 0) {
            CheckLatMinutes();
            CheckLonMinutes();
        } else {
            CheckLatDecimal();
            CheckLonDecimal();
        }
    }
    STR_ZONE_BARS& bar = set_.ZONE_BARS[static_cast<size_t>(number_ - 1)];
    // An index of -1, no selection, stores as 0.
    bar.OnOff = static_cast<uint8_t>(std::max(0, onOff.index));
    // A kept zone that is not in use wins over the list; otherwise the chosen entry's zone index
    // is stored, with 255 passed as the default.
    bar.Zone = static_cast<uint8_t>(keptZone_ >= 0 ? keptZone_ : zone.Value(255));
    bar.LatiDegree = static_cast<int16_t>(std::max(0, latDegree.index));
    bar.LatiKind = static_cast<int16_t>(std::max(0, latKind.index));
    bar.LongtiDegree = static_cast<int16_t>(std::max(0, lonDegree.index));
    bar.LongtiKind = static_cast<int16_t>(std::max(0, lonKind.index));
    // Splits minutes into whole minutes and hundredths, so 12.34 gives 12 and 34; the hundredths
    // are held to 0..99 so rounding never carries into 100.
    const auto putMinutes = [](const QString& text, int16_t& whole, int16_t& hundredths) {
        const double m = std::clamp(BarNumberOr(text, 0), 0.0, 59.99);
        whole = static_cast<int16_t>(std::trunc(m));
        hundredths = static_cast<int16_t>(std::clamp(RoundHalfEven((m - whole) * 100), 0.0, 99.0));
    };
    putMinutes(latMinutes, bar.LatiMinInt, bar.LatiMinMark);
    putMinutes(lonMinutes, bar.LongtiMinInt, bar.LongtiMinMark);
    // An unreadable radius stores 0; feet are converted back to metres rounded half to even, so
    // 328 ft stores 100 m.
    const int64_t typed = StrToLongDef(radius, 0);
    bar.Radius = static_cast<int32_t>(feet_ ? RoundHalfEven(typed * kBarMetresPerFoot) : typed);
    return true;
}

// --- roaming channels --------------------------------------------------------------------------------

RoamChannelEdit::RoamChannelEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}

// Rebuilds every list on each load and clears focus_, so a new entry starts with no box marked.
void RoamChannelEdit::Load(int32_t number) {
    number_ = number;
    focus_ = -1;
    colourCode = {};
    for (int i = 0; i < 16; ++i) colourCode.Add(QString::number(i), i);
    // Colour codes 0..15, then the off entry at index 16 that an unused entry selects.
    colourCode.Add(GetLangText(11912), 16);
    slot = {};
    for (int i = 0; i < 3; ++i) slot.Add(GetLangText(11910 + i), i);
    // Duplex channels in use, the VFO records last; each entry keeps its channel index.
    quick = {};
    for (int i = 0; i < static_cast<int>(set_.ChannelDadas.size()); ++i) {
        const ChannelData& ch = set_.ChannelDadas[static_cast<size_t>(i)];
        // A channel is left out unless it is in use and its transmit text differs from its receive
        // text at five decimals, so simplex channels are not offered; the entry value is the
        // channel index ChooseQuick reads back.
        if (ch.Valid != 1 || FormatFreq5(ch.RX_Fre) == GetTxFreqText(ch.RX_Fre, ch.Dup, ch.Offset_Fre)) continue;
        quick.Add(ch.Name.Text() + u'|' + QString::number(ch.ID), i);
    }

    const Wander_CH& w = set_.Wander_CHs[static_cast<size_t>(number - 1)];
    // An unused entry shows empty frequencies, a default name, colour code off (16) and slot entry
    // 2.
    if (w.Valid < 1) {
        rxText.clear();
        txText.clear();
        nameText = GetDefaultName_RoamChannel(set_, number - 1);
        colourCode.index = 16;
        slot.index = 2;
        return;
    }
    rxText = FormatFreq5(w.RX_Freq);
    txText = FormatFreq5(w.TX_Freq);
    nameText = w.WCName.Text();
    SelectEntryAt(colourCode, w.CC);
    SelectEntryAt(slot, w.Slot);
}

void RoamChannelEdit::ChooseQuick(int index) {
    // An index outside the list is ignored, so quick.values is never read past its end.
    if (index < 0 || index >= quick.Count()) return;
    quick.index = index;
    const ChannelData& ch = set_.ChannelDadas[static_cast<size_t>(quick.values[static_cast<size_t>(index)])];
    rxText = FormatFreq5(ch.RX_Fre);
    txText = GetTxFreqText(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
    // A colour code or slot outside the lists leaves the choice as it is.
    if (ch.CC < colourCode.Count()) colourCode.index = ch.CC;
    if (ch.Slot < slot.Count()) slot.index = ch.Slot;
}

void RoamChannelEdit::SetNameText(const QString& text) {
    const QString trimmed = text.trimmed();
    // When the trimmed text is over length 16 by IsStrOverLen, it is cut to 16; otherwise the text
    // is kept as typed, spaces included.
    nameText = IsStrOverLen(trimmed, 16) ? CutStrByLen(trimmed, 16) : text;
}

RoamChannelEdit::StoreResult RoamChannelEdit::Store(GridRefresh& refresh) {
    focus_ = -1;
    const int32_t index = number_ - 1;
    Wander_CH record = set_.Wander_CHs[static_cast<size_t>(index)];
    const QString rx = RTrimAtNul(rxText), tx = RTrimAtNul(txText), name = RTrimAtNul(nameText);
    // Three empty boxes clear the entry instead of storing it; the record's other fields stay as
    // they were.
    if (rx.isEmpty() && tx.isEmpty() && name.isEmpty()) {
        const bool wasInUse = record.Valid > 0;
        set_.Wander_CHs[static_cast<size_t>(index)].Valid = 0;
        // Roaming zones must not keep a channel that is gone.
        if (wasInUse) Update_WanderCH(set_, index, refresh);
        return StoreResult::Stored;
    }
    double value = 0;
    // Each refusal marks the box to focus and shows its message; the stored entry is not written.
    const auto refuse = [&](int box, int32_t key) {
        focus_ = box;
        reporter_.Message(GetLangText(key));
        return StoreResult::Refused;
    };
    // The boxes are tested in the order receive, transmit, name, so focus goes to the first that
    // fails.
    if (!TryParseNumber(rx, value)) return refuse(0, 99122);
    if (!TryParseNumber(tx, value)) return refuse(1, 99123);
    if (!Check_Name_Unique(set_, index, ListRoamingChannels, name)) return refuse(2, 99000);
    record.WCName = name;
    // The transmit frequency is held to the transmit limits, the receive one to the receive limits.
    rxText = ShowFreText(rx, record.RX_Freq, true, BandLimitsOf(set_.SettingsData.Band), reporter_);
    txText = ShowFreText(tx, record.TX_Freq, false, BandLimitsOf(set_.SettingsData.Band), reporter_);
    double rxValue = 0, txValue = 0;
    TryParseNumber(rxText, rxValue);
    TryParseNumber(txText, txValue);
    // Equal frequencies are refused with no box to focus; by then the boxes already hold the
    // adjusted texts.
    if (rxValue == txValue) return refuse(-1, 99124);
    record.Valid = 1;
    record.RX_Freq = rxValue;
    record.TX_Freq = txValue;
    record.CC = static_cast<uint8_t>(std::max(0, colourCode.index));
    record.Slot = static_cast<uint8_t>(std::max(0, slot.index));
    // The copy is written back only after every check passed, so a refusal leaves the stored entry
    // as it was.
    set_.Wander_CHs[static_cast<size_t>(index)] = record;
    return StoreResult::Stored;
}
