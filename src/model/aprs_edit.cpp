/*
 * Editor model for the APRS settings, with free helpers that filter, cut and convert the text of
 * its boxes. Load fills every choice list and then shows the codeplug's APRS record in combo
 * positions, box texts and receive-list rows, so it must run before any user action. Combo and box
 * changes stay in the editor, while receive-row and filter-bit changes go straight into the
 * record. Store filters every box again, applies the leave rules and refuses on a missing first
 * target ID, an unparsable coordinate, or a target ID or altitude out of range. Only after those
 * checks does it write each shown value back into the record, and the altitude unit into the
 * settings.
 */
#include "model/aprs_edit.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/freq_helpers.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/field_limits.h"
#include "model/lookups.h"
#include "model/value_texts.h"
#include "platform/reporter.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Language keys (section "OTHER").
constexpr int32_t kTxtOff = 29980, kTxtCtcss = 29983, kTxtDcs = 29984, kTxtOn = 29985, kTxtNone = 39006,
                  kTxtPassOn = 39007;
// kTxtNorth and kTxtEast are each the first of a pair whose next key is the opposite side;
// kTxtCallType and kTxtSlot each start a run of three and kTxtPower a run of four.
constexpr int32_t kTxtNorth = 29988, kTxtEast = 29990, kTxtCallType = 29994, kTxtSlot = 29997, kTxtPower = 20057;
// kTxtBandwidth and kTxtFeet each start a pair of consecutive keys, used as two-entry lists.
constexpr int32_t kTxtChannelNone = 10320, kTxtBandwidth = 2999732, kTxtFeet = 2999734, kTxtDisplayLast = 2999721;
constexpr int32_t kTxtSsidOff = 2999718, kTxtFirstIdMissing = 99130;
// Shown by MayLeaveCoordinate and CoordinatesValid when a coordinate box does not parse as a
// number.
const char kAprsCoordinateMessage[] = "Only 0-9 and decimal point can be entered";

constexpr double kAprsFeetPerMetre = 3.2808399;
constexpr double kAprsMetresPerFoot = 0.3048;
// The feet cap is what the record keeps; 65535 × 0.3048 = 19975.07, so 19975 is the largest whole
// number of metres within it.
constexpr int32_t kAprsMaxFeet = 65535, kAprsMaxMetres = 19975;
// Stored as the destination call when its box is empty at Store.
const char kAprsDefaultDest[] = "APZK07";
// Put into a frequency box whose text does not parse when the box is left.
const char kAprsFallbackFreq[] = "144.64";

bool IsAprsCallBox(int k) { return k == AprsBox::DestCall || k == AprsBox::OwnCall; }
bool IsAprsFreqBox(int k) { return k == AprsBox::TxFreq || (k >= AprsBox::Freq0 && k < AprsBox::Freq0 + 8); }
// Latitude boxes of fixed positions 1..7 are the odd boxes 27..39 and longitude boxes the even
// boxes 28..40, matching AprsLatitudeBox and AprsLongitudeBox.
bool IsAprsLatitudeBox(int k) { return k == AprsBox::Latitude1 || (k >= 27 && k <= 39 && k % 2 == 1); }
bool IsAprsLongitudeBox(int k) { return k == AprsBox::Longitude1 || (k >= 28 && k <= 40 && k % 2 == 0); }
bool IsAprsCoordinateBox(int k) { return IsAprsLatitudeBox(k) || IsAprsLongitudeBox(k); }
bool IsAprsTargetIdBox(int k) { return k >= AprsBox::TargetId0 && k < AprsBox::TargetId0 + kAprsDigitalRows; }

// Numbers from first in steps of step as texts, e.g. (3, 20) gives "0", "20", "40" and (2, 30, 60)
// gives "60", "90".
QStringList AprsNumbers(int count, int step, int first = 0) {
    QStringList list;
    for (int k = 0; k < count; ++k) list << QString::number(first + step * k);
    return list;
}

// The language texts of the keys, in the order given.
QStringList AprsTexts(std::initializer_list<int32_t> keys) {
    QStringList list;
    for (int32_t k : keys) list << GetLangText(k);
    return list;
}

// The record's fields of fixed position p (0..7): position 1, then the two groups of arrays.
struct AprsPositionFields {
    // Pointers into the record let one loop over positions 0..7 both read and write each
    // position's eight fields.
    int16_t *latDeg, *latMin, *latMark, *latKind, *lonDeg, *lonMin, *lonMark, *lonKind;
};

// Position 0 maps to the single fields, 1..4 to element p-1 of the _1 arrays and 5..7 to element
// p-5 of the _2 arrays; callers pass 0..kAprsPositions-1.
AprsPositionFields AprsPosition(APRS_Information& a, int p) {
    if (p == 0)
        return {&a.LatiDegree,   &a.LatiMinInt,   &a.LatiMinMark,   &a.LatiKind,
                &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark, &a.LongtiKind};
    if (p <= 4) {
        const size_t i = static_cast<size_t>(p - 1);
        return {&a.LatiDegree_1[i],   &a.LatiMinInt_1[i],   &a.LatiMinMark_1[i],   &a.LatiKind_1[i],
                &a.LongtiDegree_1[i], &a.LongtiMinInt_1[i], &a.LongtiMinMark_1[i], &a.LongtiKind_1[i]};
    }
    const size_t i = static_cast<size_t>(p - 5);
    return {&a.LatiDegree_2[i],   &a.LatiMinInt_2[i],   &a.LatiMinMark_2[i],   &a.LatiKind_2[i],
            &a.LongtiDegree_2[i], &a.LongtiMinInt_2[i], &a.LongtiMinMark_2[i], &a.LongtiKind_2[i]};
}

// A text's leading digits as a number, saturating instead of overflowing; 0 without digits.
int64_t AprsLeadingDigits(const QString& text) {
    // Leading blanks are trimmed first, so " 0123x" gives 123 and "x12" gives 0; the value stops
    // growing at 2^40.
    const QString t = text.trimmed();
    int64_t v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') break;
        v = std::min<int64_t>(v * 10 + (c.unicode() - u'0'), int64_t{1} << 40);
    }
    return v;
}

// Positions 0..16 map to "0", "-1".."-15" and the off text; any other value gives an empty text,
// which ShowReceiveRow takes as "leave the cell".
QString AprsSsidText(int16_t ssid) {
    if (ssid == 0) return QStringLiteral("0");
    if (ssid >= 1 && ssid <= 15) return QStringLiteral("-%1").arg(ssid);
    if (ssid == 16) return GetLangText(kTxtSsidOff);
    return {};
}

// A one-character field as shown: cut at a NUL, blanks kept.
QString AprsOneChar(const QString& raw) {
    // "A" followed by NUL and "B" gives "A"; without a NUL the whole text is kept, blanks
    // included.
    return raw.left(raw.indexOf(QChar(0)) < 0 ? raw.size() : raw.indexOf(QChar(0)));
}

}   // namespace

// Position 0 uses the named first-position box; positions 1..7 step by two so latitude and
// longitude boxes interleave (p 1 gives 27 and 28).
int AprsLatitudeBox(int p) { return p == 0 ? AprsBox::Latitude1 : 25 + 2 * p; }
int AprsLongitudeBox(int p) { return p == 0 ? AprsBox::Longitude1 : 26 + 2 * p; }
int AprsNorthSouthCombo(int p) { return p == 0 ? AprsCombo::NorthSouth1 : 37 + 2 * p; }
int AprsEastWestCombo(int p) { return p == 0 ? AprsCombo::EastWest1 : 38 + 2 * p; }

// The longest text a box may hold; 0 marks an index that SetText refuses and Store skips.
int AprsBoxMaxLength(int k) {
    if (IsAprsFreqBox(k) || IsAprsLatitudeBox(k)) return 9;
    if (IsAprsLongitudeBox(k)) return 10;
    if (IsAprsCallBox(k)) return 6;
    if (IsAprsTargetIdBox(k)) return 8;
    switch (k) {
    case AprsBox::Path:
        return 56;
    case AprsBox::SymbolTable:
    case AprsBox::Symbol:
        return 1;
    case AprsBox::BeaconText:
        return 60;
    default:
        return 0;
    }
}

// Returns the character to insert or a null QChar to drop it. Non-ASCII is dropped everywhere, and
// ASCII control characters pass the numeric boxes' filters for AprsBoxText to strip. Call boxes
// take digits and letters, shown uppercase.
QChar AprsBoxKey(int k, QChar c) {
    const char16_t u = c.unicode();
    if (u > 127) return {};
    const bool digit = u >= u'0' && u <= u'9';
    const bool printable = u >= 32 && u < 127;
    if (IsAprsCallBox(k)) {
        const QChar upper = c.toUpper();
        return digit || (upper >= u'A' && upper <= u'Z') ? upper : QChar();
    }
    // Frequency and coordinate boxes take digits and the decimal point, e.g. "145.5a" keeps
    // "145.5".
    if (IsAprsFreqBox(k) || IsAprsCoordinateBox(k)) return digit || u == u'.' || !printable ? c : QChar();
    if (IsAprsTargetIdBox(k)) return digit || !printable ? c : QChar();
    // The path box takes any ASCII, uppercased; the remaining boxes take any ASCII as typed.
    return k == AprsBox::Path ? c.toUpper() : c;
}

// The hint naming the keys a box accepts; the frequency and coordinate hint gets the decimal point
// inserted by arg.
QString AprsBoxKeysText(int k) {
    if (IsAprsCallBox(k)) return GetLangText(99473);
    if (IsAprsFreqBox(k) || IsAprsCoordinateBox(k)) return GetLangText(99467).arg(u'.');
    if (IsAprsTargetIdBox(k)) return GetLangText(99460);
    return GetLangText(99464);
}

// Applies the key filter to each character of pasted or stored text, e.g. a call box given
// "ab-12c" keeps "AB12C".
QString AprsBoxText(int k, const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const QChar taken = AprsBoxKey(k, c);
        if (!taken.isNull()) kept += taken;
    }
    // Control characters that were let through are not part of any stored text.
    kept.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    const int max = AprsBoxMaxLength(k);
    if (max >= 1) {
        const QString trimmed = kept.trimmed();
        // Only an over-long text is trimmed and cut by CutStrByLen; a text within the length keeps
        // its outer blanks.
        if (IsStrOverLen(trimmed, static_cast<int16_t>(max))) kept = CutStrByLen(trimmed, static_cast<int16_t>(max));
    }
    return kept;
}

// Keeps only the digits, so "1,234 ft" becomes "1234"; an all-blank text becomes empty.
QString AprsAltitudeText(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') kept += c;
    return kept;
}

// Caps the leading digits at the unit's maximum: 70000 in feet gives 65535, in metres 19975.
int32_t AprsAltitudeValue(const QString& text, int unit) {
    const int64_t v = AprsLeadingDigits(text);
    return static_cast<int32_t>(std::min<int64_t>(v, unit == 0 ? kAprsMaxFeet : kAprsMaxMetres));
}

// Unit 0 is feet and returns the value unchanged; any other unit rounds to metres, e.g. 1000 ft
// gives 304.8, then 305.
int32_t AprsFeetToUnit(int32_t feet, int unit) {
    return unit == 0 ? feet : static_cast<int32_t>(RoundHalfEven(feet * kAprsMetresPerFoot));
}

// The inverse, rounded half-even: 305 m gives 1000.66, then 1001 ft, so a feet value need not
// survive a round trip through metres.
int32_t AprsUnitToFeet(int32_t value, int unit) {
    return unit == 0 ? value : static_cast<int32_t>(RoundHalfEven(value * kAprsFeetPerMetre));
}

AprsDegrees AprsSplitDegrees(double value) {
    AprsDegrees d;
    const double whole = std::trunc(value);
    const double m = (value - whole) * 60.0;
    const double minutes = std::trunc(m);
    const double hundredths = RoundHalfEven((m - minutes) * 100.0);
    d.degrees = static_cast<int16_t>(whole);
    d.minutes = static_cast<int16_t>(minutes);
    // 0.995 of a minute and more rounds to 100; the minutes are not carried.
    d.hundredths = static_cast<int16_t>(std::min(hundredths, 99.0));
    return d;
}

// The inverse of AprsSplitDegrees, e.g. 52, 7, 41 gives 52 + 7.41 / 60 = 52.1235.
double AprsJoinDegrees(int16_t degrees, int16_t minutes, int16_t hundredths) {
    return degrees + (minutes + hundredths * 0.01) / 60.0;
}

// Spaces are removed; an empty text or one with any other non-digit gives an empty text, and "00
// 123" gives "123".
QString AprsTargetIdText(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    if (digits.isEmpty()) return {};
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return {};
    return QString::number(AprsLeadingDigits(digits));
}

// Every language key this editor and its window read. The loops add runs of consecutive keys,
// call-type and slot keys interleaved, the four power keys and one key per filter bit.
std::vector<int32_t> AprsTextKeys() {
    std::vector<int32_t> keys = {29900,
                                 29901,
                                 29902,
                                 29914,
                                 29915,
                                 29916,
                                 29917,
                                 10505,
                                 29925,
                                 29926,
                                 29927,
                                 29947,
                                 29948,
                                 29953,
                                 29954,
                                 2999719,
                                 2999720,
                                 2999731,
                                 kTxtOff,
                                 kTxtCtcss,
                                 kTxtDcs,
                                 kTxtOn,
                                 kTxtNone,
                                 kTxtPassOn,
                                 kTxtNorth,
                                 kTxtNorth + 1,
                                 kTxtEast,
                                 kTxtEast + 1,
                                 kTxtChannelNone,
                                 kTxtBandwidth,
                                 kTxtBandwidth + 1,
                                 kTxtFeet,
                                 kTxtFeet + 1,
                                 kTxtDisplayLast,
                                 kTxtSsidOff,
                                 kTxtFirstIdMissing};
    for (int32_t k = 29906; k <= 29911; ++k) keys.push_back(k);
    for (int32_t k = 29931; k <= 29938; ++k) keys.push_back(k);
    for (int32_t k = 29943; k <= 29946; ++k) keys.push_back(k);
    for (int i = 0; i < 3; ++i) keys.insert(keys.end(), {kTxtCallType + i, kTxtSlot + i});
    for (int i = 0; i < 4; ++i) keys.push_back(kTxtPower + i);
    for (int i = 0; i < 4; ++i) keys.push_back(2999714 + i);
    for (int i = 0; i < kAprsFilterBits; ++i) keys.push_back(2999722 + i);
    return keys;
}

// ---- the editor -----------------------------------------------------------------------------------

AprsEdit::AprsEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}

const QStringList& AprsEdit::AllowEntries() {
    // Positions 0 and 1 match the stored RecAllow values that ShowReceiveRow shows as "Off" and
    // "On".
    static const QStringList entries{QStringLiteral("Off"), QStringLiteral("On")};
    return entries;
}

const QStringList& AprsEdit::SsidEntries() {
    // Seventeen entries whose positions match stored SSIDs 0..16; FillLists gives the two SSID
    // combos only the first 16, without "Off".
    static const QStringList entries = [] {
        QStringList list{QStringLiteral("0")};
        for (int i = 1; i <= 15; ++i) list << QStringLiteral("-%1").arg(i);
        list << QStringLiteral("Off");
        return list;
    }();
    return entries;
}

// The receive part is shown only when the program's extended flag for analog APRS receive is
// non-zero.
bool AprsEdit::ReceiveVisible() const { return Program().ExtendedFlags[FlagAnalogAprsRx] != 0; }

// The altitude unit lives in the installation settings: 0 is feet, any other value metres.
int AprsEdit::Unit() const { return Settings().highunit; }

void AprsEdit::Load() {
    // The lists must exist first: ShowPosition picks entry 0 for a stored value beyond a list's
    // size.
    FillLists();
    ShowRecord();
}

void AprsEdit::FillLists() {
    // Every combo is reset before refilling, so calling Load again does not append entries twice.
    for (ChoiceState& c : combo_) c = ChoiceState{};
    // Transmit delay entries run 0, 20, ... 5100, and the stored value is the position.
    C(AprsCombo::TxDelay).entries = AprsNumbers(256, 20);
    C(AprsCombo::SubToneKind).entries = AprsTexts({kTxtOff, kTxtCtcss, kTxtDcs});
    for (const QString& t : CTCSSTexts) C(AprsCombo::Ctcss).entries << t;
    QStringList& dcs = C(AprsCombo::Dcs).entries;
    // Positions 0..511 are "D000N" upward with the code as three octal digits, and 512..1023 the
    // same codes with "I".
    for (const char* polarity : {"N", "I"})
        for (int k = 0; k < 512; ++k) dcs << QStringLiteral("D") + GetOctText(k, 3) + QLatin1String(polarity);
    C(AprsCombo::ManualInterval).entries = AprsNumbers(256, 1);
    // Off, 30, then 60 to 7650 in steps of 30: 256 entries, so position 3 shows 90.
    C(AprsCombo::AutoInterval).entries =
        QStringList{GetLangText(kTxtOff), QStringLiteral("30")} + AprsNumbers(254, 30, 60);
    C(AprsCombo::SideTone).entries = AprsTexts({kTxtOff, kTxtOn});
    // None at position 0, then fixed positions 1..8.
    C(AprsCombo::FixedBeacon).entries = QStringList{GetLangText(kTxtNone)} + AprsNumbers(8, 1, 1);
    for (int p = 0; p < kAprsPositions; ++p) {
        C(AprsNorthSouthCombo(p)).entries = AprsTexts({kTxtNorth, kTxtNorth + 1});
        C(AprsEastWestCombo(p)).entries = AprsTexts({kTxtEast, kTxtEast + 1});
    }
    C(AprsCombo::DestSsid).entries = C(AprsCombo::OwnSsid).entries = SsidEntries().mid(0, 16);
    C(AprsCombo::TxPower).entries = AprsTexts({kTxtPower, kTxtPower + 1, kTxtPower + 2, kTxtPower + 3});
    C(AprsCombo::Prewave).entries = AprsNumbers(256, 10);
    for (int r = 0; r < kAprsDigitalRows; ++r)
        C(AprsCombo::CallType0 + r).entries = AprsTexts({kTxtCallType, kTxtCallType + 1, kTxtCallType + 2});
    C(AprsCombo::Roaming).entries = AprsTexts({kTxtOff, kTxtOn});
    // Off, then 100 to 1000 in steps of 100.
    C(AprsCombo::RepeaterDelay).entries = QStringList{GetLangText(kTxtOff)} + AprsNumbers(10, 100, 100);
    C(AprsCombo::Bandwidth).entries = AprsTexts({kTxtBandwidth, kTxtBandwidth + 1});
    C(AprsCombo::AltitudeUnit).entries = AprsTexts({kTxtFeet, kTxtFeet + 1});
    C(AprsCombo::PassAll).entries = AprsTexts({kTxtNone, kTxtPassOn});
    QStringList& display = C(AprsCombo::DisplayTime).entries;
    // Positions 0..12 show 3S..15S and position 13 the last text.
    for (int s = 3; s <= 15; ++s) display << QStringLiteral("%1S").arg(s);
    display << GetLangText(kTxtDisplayLast);

    // One channel list serves every digital row; channelValues_ holds each entry's value text in
    // the same order, read by ShowRecord and Store.
    const ChoiceFill channels = ShowCBL_CH_Sorted(set_, 1, GetLangText(kTxtChannelNone), 1);
    channelValues_ = channels.Values();
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        channel_[static_cast<size_t>(r)] = ChoiceState{channels.Texts()};
        // Each row gets its own three-entry slot list.
        slot_[static_cast<size_t>(r)] = ChoiceState{AprsTexts({kTxtSlot, kTxtSlot + 1, kTxtSlot + 2})};
    }
}

// A stored value outside the list shows entry 0, which Store then writes back; an empty list shows
// nothing (-1).
void AprsEdit::ShowPosition(int k, int value) {
    ChoiceState& c = C(k);
    c.index = c.entries.isEmpty() ? -1 : (value >= 0 && value < c.entries.size() ? value : 0);
}

void AprsEdit::ShowRecord() {
    APRS_Information& a = set_.APRS_Information;
    // Any non-zero stored value counts as on; Store writes on as 255.
    idCheck_ = a.AnaAprsIdCheck != 0;
    // Each combo with the stored position it shows; the altitude unit comes from the settings, not
    // the record's highunit.
    const std::pair<int, int> shown[] = {{AprsCombo::TxDelay, a.AprsTxDelay},
                                         {AprsCombo::SubToneKind, a.AprsTxCdt},
                                         {AprsCombo::Ctcss, a.AprsCtc},
                                         {AprsCombo::Dcs, a.AprsDcs},
                                         {AprsCombo::ManualInterval, a.AprsTxSpace},
                                         {AprsCombo::AutoInterval, a.AprsFixTime},
                                         {AprsCombo::SideTone, a.AprsBeep},
                                         {AprsCombo::FixedBeacon, a.FixPoinsion},
                                         {AprsCombo::DestSsid, a.DestId},
                                         {AprsCombo::OwnSsid, a.SourceId},
                                         {AprsCombo::TxPower, a.AprsTxPower},
                                         {AprsCombo::Prewave, a.AprsPrewave},
                                         {AprsCombo::DisplayTime, a.AprsDisTime},
                                         {AprsCombo::Roaming, a.AprsRoamSet},
                                         {AprsCombo::RepeaterDelay, a.AprsBsEnWait},
                                         {AprsCombo::Bandwidth, a.AnaAprsTxWn},
                                         {AprsCombo::AltitudeUnit, Unit()},
                                         {AprsCombo::PassAll, a.AprsPassAll}};
    for (const auto& [k, v] : shown) ShowPosition(k, v);

    // The record keeps the altitude in feet; the box shows it in the current unit.
    altitude_ = QString::number(AprsFeetToUnit(a.AprsHighData, Unit()));
    // The last accepted transmit frequency, passed to ShowFreText when any frequency box is left.
    shownTxFreq_ = a.AprsTxFreq;
    text_[AprsBox::TxFreq] = FormatFreq5(a.AprsTxFreq);
    text_[AprsBox::DestCall] = a.DestAdd.Text();
    text_[AprsBox::OwnCall] = a.SourceAdd.Text();
    // The path is stored in two parts and shown joined; Store splits it again after 20 characters.
    text_[AprsBox::Path] = a.GateAdd.Text() + a.GateAdd1.Text();
    // The symbol fields are read raw and cut at a NUL, so a stored blank stays a blank.
    text_[AprsBox::SymbolTable] = AprsOneChar(a.GpsTable.Raw());
    text_[AprsBox::Symbol] = AprsOneChar(a.GpsIcon.Raw());
    text_[AprsBox::BeaconText] = a.AprsTxText.Text();
    for (int p = 0; p < kAprsPositions; ++p) {
        const AprsPositionFields f = AprsPosition(a, p);
        ShowPosition(AprsNorthSouthCombo(p), *f.latKind);
        ShowPosition(AprsEastWestCombo(p), *f.lonKind);
        // Coordinates are shown as decimal degrees with five decimals, e.g. 52, 7, 41 shows
        // 52.12350.
        text_[static_cast<size_t>(AprsLatitudeBox(p))] =
            FormatFixed(AprsJoinDegrees(*f.latDeg, *f.latMin, *f.latMark), 5);
        text_[static_cast<size_t>(AprsLongitudeBox(p))] =
            FormatFixed(AprsJoinDegrees(*f.lonDeg, *f.lonMin, *f.lonMark), 5);
    }
    for (int i = 0; i < 8; ++i)
        text_[static_cast<size_t>(AprsBox::Freq0 + i)] = FormatFreq5(a.AprsTxFreq1[static_cast<size_t>(i)]);
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        const size_t ri = static_cast<size_t>(r);
        ShowPosition(AprsCombo::CallType0 + r, a.DigiUpAttr1[ri]);
        text_[static_cast<size_t>(AprsBox::TargetId0 + r)] = Get_Str_Long(a.DigiUpId1[ri]);
        // The entry with the channel's name and number, else the first ("selected channel").
        const int32_t value = a.DigiUpChan[ri];
        // An entry matches only when both its text and its value match, which tells apart channels
        // sharing a name.
        const QString name = Get_CH_Name(set_, value - 1, GetLangText(kTxtChannelNone));
        ChoiceState& ch = channel_[ri];
        // Without a match the row shows the first entry, or nothing for an empty list.
        ch.index = ch.entries.isEmpty() ? -1 : 0;
        for (int i = 0; i < ch.entries.size(); ++i) {
            if (ch.entries[i] == name && channelValues_.value(i) == QString::number(value)) {
                ch.index = i;
                break;
            }
        }
        ChoiceState& slot = slot_[ri];
        // A stored slot beyond the list shows entry 0.
        slot.index = a.DigiAprsSlot[ri] < slot.entries.size() ? a.DigiAprsSlot[ri] : 0;
    }
    for (int e = 0; e < kAprsReceiveEntries; ++e) {
        ::ANA_APRS& entry = a.ANA_APRS[static_cast<size_t>(e)];
        // A receive entry without a call sign is reset in the record itself to not allowed and
        // SSID 16, even if Store never runs.
        if (entry.ID.Text().isEmpty()) {
            entry.RecAllow = 0;
            entry.SSID = 16;
        }
        ShowReceiveRow(e);
    }
}

void AprsEdit::ShowReceiveRow(int e) {
    const ::ANA_APRS& entry = set_.APRS_Information.ANA_APRS[static_cast<size_t>(e)];
    auto& row = cells_[static_cast<size_t>(e)];
    // Columns: the 1-based row number, the allow state, the call sign and the SSID text.
    row[0] = QString::number(e + 1);
    row[1] = entry.RecAllow != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    row[2] = entry.ID.Text();
    const QString ssid = AprsSsidText(entry.SSID);
    if (!ssid.isEmpty()) row[3] = ssid;   // a value outside 0..16 keeps the cell as it was
}

// ---- the user's actions ---------------------------------------------------------------------------

void AprsEdit::ChooseCombo(int k, int index) {
    // An unknown combo or a position outside its list is ignored.
    if (k < 0 || k >= AprsCombo::Count) return;
    ChoiceState& c = C(k);
    if (index < 0 || index >= c.entries.size()) return;
    if (k == AprsCombo::AltitudeUnit && index != Unit()) {
        // The typed altitude is converted as it stands: one beyond the range stays beyond it in the
        // new unit, for the store to refuse, never cut down to a value nobody typed.
        const int64_t typed = AprsLeadingDigits(altitude_);
        // The feet value is taken in the old unit before the setting changes: 20000 m gives 65617
        // ft, which stays beyond the 65535 cap.
        const double feet = Unit() == 0 ? static_cast<double>(typed) : RoundHalfEven(typed * kAprsFeetPerMetre);
        // The new unit goes into the settings at once, so Unit() and later conversions follow it
        // before Store.
        Settings().highunit = static_cast<int16_t>(index);
        altitude_ = QString::number(static_cast<int64_t>(index == 0 ? feet : RoundHalfEven(feet * kAprsMetresPerFoot)));
    }
    c.index = index;
}

void AprsEdit::ChooseChannel(int row, int index) {
    if (row < 0 || row >= kAprsDigitalRows) return;
    ChoiceState& c = channel_[static_cast<size_t>(row)];
    // A position outside the row's list is ignored, as with ChooseSlot.
    if (index >= 0 && index < c.entries.size()) c.index = index;
}

void AprsEdit::ChooseSlot(int row, int index) {
    if (row < 0 || row >= kAprsDigitalRows) return;
    ChoiceState& c = slot_[static_cast<size_t>(row)];
    if (index >= 0 && index < c.entries.size()) c.index = index;
}

void AprsEdit::SetText(int k, const QString& text) {
    // Non-text indices are ignored; any text is passed through the same filter as typed keys.
    if (k < 0 || k >= AprsBox::Count || AprsBoxMaxLength(k) == 0) return;
    text_[static_cast<size_t>(k)] = AprsBoxText(k, text);
}

void AprsEdit::SetAltitudeText(const QString& text) { altitude_ = AprsAltitudeText(text); }

void AprsEdit::LeaveAltitude() {
    // Text within range is rewritten as its number, dropping leading zeros; text out of range
    // stays as typed so Store can show it in its refusal.
    if (AltitudeFits(Unit())) altitude_ = QString::number(AprsAltitudeValue(altitude_, Unit()));
}

bool AprsEdit::AltitudeFits(int unit) const {
    double value = 0;
    // Any CheckNumber result other than OutOfRange counts as fitting.
    return CheckNumber(altitude_, 0, AltitudeMax(unit), value) != NumberCheck::OutOfRange;
}

double AprsEdit::AltitudeMax(int unit) {
    const double feet = LimitOf(NumberField::AprsAltitude).max;
    // The limit is in feet; for metres it goes through AprsFeetToUnit, so a 65535 ft limit gives
    // 19975 m.
    return unit == 0 ? feet : AprsFeetToUnit(static_cast<int32_t>(feet), 1);
}

void AprsEdit::LeaveText(int k) {
    // Call, path, symbol and beacon boxes have no leave rule.
    if (IsAprsFreqBox(k))
        LeaveFrequency(k);
    else if (IsAprsCoordinateBox(k))
        LeaveCoordinate(k);
    else if (IsAprsTargetIdBox(k))
        LeaveTargetId(k, true);
}

void AprsEdit::LeaveFrequency(int k) {
    QString& t = text_[static_cast<size_t>(k)];
    double v = 0;
    // Text that does not parse is replaced by the fallback frequency, which is parsed instead.
    if (!TryParseNumber(t, v)) {
        t = QString::fromLatin1(kAprsFallbackFreq);
        TryParseNumber(t, v);
    }
    // A frequency of (about) 0 is left as typed: the entry is not used.
    if (RoundHalfEven(v) == 0) return;
    // ShowFreText receives the band limits and the reporter; the text it returns is parsed to
    // become the new shownTxFreq_.
    t = ShowFreText(t, shownTxFreq_, true, BandLimitsOf(set_.SettingsData.Band), reporter_);
    TryParseNumber(t, shownTxFreq_);
}

void AprsEdit::LeaveCoordinate(int k) {
    QString& t = text_[static_cast<size_t>(k)];
    double v = 0;
    // Unparsable text counts as 0. The sign is dropped because hemisphere comes from its combo: a
    // latitude of -95.5 becomes 90.00000.
    if (!TryParseNumber(t, v)) v = 0;
    v = std::clamp(std::fabs(v), 0.0, IsAprsLatitudeBox(k) ? 90.0 : 180.0);
    t = FormatFixed(v, 5);
}

bool AprsEdit::MayLeaveCoordinate(int k) {
    // Returns false after the message only for a coordinate box whose text does not parse; any
    // other box may always be left.
    if (!IsAprsCoordinateBox(k)) return true;
    double v = 0;
    if (TryParseNumber(text_[static_cast<size_t>(k)], v)) return true;
    reporter_.Message(QString::fromLatin1(kAprsCoordinateMessage));
    return false;
}

void AprsEdit::LeaveTargetId(int k, bool callTypeRule) {
    QString& t = text_[static_cast<size_t>(k)];
    const QString before = t.trimmed();
    // The call type is set only when the normalised text equals the typed one, so typing the
    // largest ID with a leading zero leaves the call type alone.
    t = AprsTargetIdText(t);
    // Typing the largest ID itself means "all call"; a larger one is refused by the store.
    if (callTypeRule && t == QString::number(kAprsTargetIdMax) && before == t)
        C(AprsCombo::CallType0 + (k - AprsBox::TargetId0)).index = 2;
}

void AprsEdit::SetReceiveAllow(int e, int position) {
    // Only rows with a call sign, and only positions 0 and 1, are accepted.
    if (e < 0 || e >= kAprsReceiveEntries || !ReceiveEditable(e) || position < 0 || position > 1) return;
    set_.APRS_Information.ANA_APRS[static_cast<size_t>(e)].RecAllow = static_cast<int16_t>(position);
    ShowReceiveRow(e);
}

AprsEdit::Cell AprsEdit::ReceiveCellAfterEnter(int e, int column, const QString& text) {
    // Enter moves from the allow column to the call sign. From a call sign it moves to the SSID,
    // or, when empty, to the next row's call sign, wrapping from the last row to the first.
    if (column == 1) return {e, 2};
    if (column == 2) return text.isEmpty() ? Cell{(e + 1) % kAprsReceiveEntries, 2} : Cell{e, 3};
    return {e, column};
}

void AprsEdit::SetReceiveCallSign(int e, const QString& text) {
    if (e < 0 || e >= kAprsReceiveEntries) return;
    ::ANA_APRS& entry = set_.APRS_Information.ANA_APRS[static_cast<size_t>(e)];
    // The call sign takes the destination-call filter: digits and uppercase letters, at most six.
    // Clearing it resets allow and SSID as on load.
    entry.ID = AprsBoxText(AprsBox::DestCall, text);
    if (entry.ID.Text().isEmpty()) {
        entry.RecAllow = 0;
        entry.SSID = 16;
    }
    ShowReceiveRow(e);
}

void AprsEdit::SetReceiveSsid(int e, int position) {
    // Only rows with a call sign take an SSID, and only 0..16, where 16 is off.
    if (e < 0 || e >= kAprsReceiveEntries || !ReceiveEditable(e) || position < 0 || position > 16) return;
    set_.APRS_Information.ANA_APRS[static_cast<size_t>(e)].SSID = static_cast<int16_t>(position);
    ShowReceiveRow(e);
}

bool AprsEdit::ReceiveEditable(int e) const {
    return e >= 0 && e < kAprsReceiveEntries &&
           !set_.APRS_Information.ANA_APRS[static_cast<size_t>(e)].ID.Text().isEmpty();
}

namespace {
uint8_t& AprsFilterField(APRS_Information& a, int i) {
    // Callers check i against kAprsFilterBits before this lookup.
    uint8_t* bits[kAprsFilterBits] = {&a.AprsRecFilter_bit_0, &a.AprsRecFilter_bit_1, &a.AprsRecFilter_bit_2,
                                      &a.AprsRecFilter_bit_3, &a.AprsRecFilter_bit_4, &a.AprsRecFilter_bit_5,
                                      &a.AprsRecFilter_bit_6, &a.AprsRecFilter_bit_7, &a.AprsRecFilter_bit_8};
    return *bits[i];
}
}   // namespace

void AprsEdit::SetFilterBit(int i, bool on) {
    if (i >= 0 && i < kAprsFilterBits) AprsFilterField(set_.APRS_Information, i) = on ? 1 : 0;
}

bool AprsEdit::FilterBit(int i) const {
    return i >= 0 && i < kAprsFilterBits && AprsFilterField(set_.APRS_Information, i) != 0;
}

// ---- OK -------------------------------------------------------------------------------------------

bool AprsEdit::CoordinatesValid() {
    // Both boxes of every fixed position are parsed; the first failure shows the message and
    // stops.
    for (int p = 0; p < kAprsPositions; ++p) {
        for (int k : {AprsLatitudeBox(p), AprsLongitudeBox(p)}) {
            double v = 0;
            if (!TryParseNumber(text_[static_cast<size_t>(k)], v)) {
                reporter_.Message(QString::fromLatin1(kAprsCoordinateMessage));
                return false;
            }
        }
    }
    return true;
}

AprsEdit::StoreResult AprsEdit::Store() {
    // Every box is checked again: pasted or dropped text never passed a key filter.
    for (int k = 0; k < AprsBox::Count; ++k)
        if (AprsBoxMaxLength(k) > 0) SetText(k, text_[static_cast<size_t>(k)]);
    LeaveText(AprsBox::TxFreq);
    // Only the first target ID gets the all-call rule here, before the empty check that needs its
    // normalised text.
    LeaveTargetId(AprsBox::TargetId0, true);
    for (int i = 0; i < 8; ++i) LeaveText(AprsBox::Freq0 + i);
    // The first target ID is required; until every check passes only box texts and combo positions
    // have changed, never the record.
    if (text_[AprsBox::TargetId0].isEmpty()) {
        reporter_.Message(GetLangText(kTxtFirstIdMissing));
        return StoreResult::Refused;
    }
    if (!CoordinatesValid()) return StoreResult::Refused;
    for (int p = 0; p < kAprsPositions; ++p) {
        LeaveCoordinate(AprsLatitudeBox(p));
        LeaveCoordinate(AprsLongitudeBox(p));
    }
    // The other rows are normalised without changing their call type.
    for (int r = 1; r < kAprsDigitalRows; ++r) LeaveTargetId(AprsBox::TargetId0 + r, false);
    // A target ID beyond 24 bits is refused with the range, never cut down to the all-call ID.
    const FieldLimit& idRange = LimitOf(NumberField::AprsTargetId);
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        const QString& id = text_[static_cast<size_t>(AprsBox::TargetId0 + r)];
        double value = 0;
        if (CheckNumber(id, idRange, value) == NumberCheck::OutOfRange) {
            reporter_.Message(RangeMessage(id, idRange), MsgIcon::Exclamation);
            return StoreResult::Refused;
        }
    }
    LeaveAltitude();
    // A unit combo without a position counts as feet.
    const int unit = std::max(0, Combo(AprsCombo::AltitudeUnit).index);
    // An altitude beyond the 16 bits the radio keeps (in feet) is refused with the range.
    if (!AltitudeFits(unit)) {
        reporter_.Message(RangeMessage(altitude_, 0, AltitudeMax(unit)), MsgIcon::Exclamation);
        return StoreResult::Refused;
    }

    // The unit is a setting of the installation as well; a settings file that cannot be written
    // leaves it for this run and the codeplug.
    (void)WriteSettingText(QStringLiteral("highunit"), QString::number(unit));
    APRS_Information& a = set_.APRS_Information;
    // The record keeps feet, e.g. 305 typed in metres stores 1001.
    a.AprsHighData = AprsUnitToFeet(AprsAltitudeValue(altitude_, unit), unit);
    Settings().highunit = static_cast<int16_t>(unit);
    a.highunit = static_cast<uint8_t>(unit);

    // A combo without a position (-1) is stored as 0.
    auto pos = [this](int k) { return std::max(0, Combo(k).index); };
    auto pos16 = [&](int k) { return static_cast<int16_t>(pos(k)); };
    auto pos8 = [&](int k) { return static_cast<uint8_t>(pos(k)); };
    a.AprsTxDelay = pos16(AprsCombo::TxDelay);
    a.AprsTxCdt = pos16(AprsCombo::SubToneKind);
    a.AprsCtc = pos16(AprsCombo::Ctcss);
    a.AprsDcs = pos16(AprsCombo::Dcs);
    a.AprsTxSpace = pos16(AprsCombo::ManualInterval);
    a.AprsFixTime = pos16(AprsCombo::AutoInterval);
    a.AprsBeep = pos16(AprsCombo::SideTone);
    a.AprsDisTime = pos16(AprsCombo::DisplayTime);
    a.FixPoinsion = pos16(AprsCombo::FixedBeacon);
    // The fixed-beacon position is also kept in Optional_Ex.
    set_.Optional_Ex.SateLocalKind = pos8(AprsCombo::FixedBeacon);
    a.AnaAprsIdCheck = idCheck_ ? 255 : 0;
    a.DestId = pos16(AprsCombo::DestSsid);
    a.SourceId = pos16(AprsCombo::OwnSsid);
    a.AprsTxPower = pos8(AprsCombo::TxPower);
    a.AprsPrewave = pos8(AprsCombo::Prewave);
    a.AnaAprsTxWn = pos8(AprsCombo::Bandwidth);
    double f = 0;
    // A frequency that does not parse is stored as 0.
    a.AprsTxFreq = TryParseNumber(text_[AprsBox::TxFreq], f) ? f : 0.0;
    for (int i = 0; i < 8; ++i)
        a.AprsTxFreq1[static_cast<size_t>(i)] =
            TryParseNumber(text_[static_cast<size_t>(AprsBox::Freq0 + i)], f) ? f : 0.0;
    a.DestAdd = RTrimAtNul(text_[AprsBox::DestCall]);
    if (a.DestAdd.Text().isEmpty()) a.DestAdd = kAprsDefaultDest;
    a.SourceAdd = RTrimAtNul(text_[AprsBox::OwnCall]);
    const QString path = RTrimAtNul(text_[AprsBox::Path]);
    // The path box holds at most 56 characters: the first 20 go into GateAdd, the rest into
    // GateAdd1.
    a.GateAdd = path.left(20);
    a.GateAdd1 = path.mid(20);
    a.GpsTable = RTrimAtNul(text_[AprsBox::SymbolTable]);
    a.GpsIcon = RTrimAtNul(text_[AprsBox::Symbol]);
    a.AprsTxText = RTrimAtNul(text_[AprsBox::BeaconText]);
    for (int p = 0; p < kAprsPositions; ++p) {
        const AprsPositionFields fields = AprsPosition(a, p);
        double lat = 0, lon = 0;
        // These parse, since CoordinatesValid passed, and are non-negative after LeaveCoordinate;
        // the hemisphere is stored from its combo.
        TryParseNumber(text_[static_cast<size_t>(AprsLatitudeBox(p))], lat);
        TryParseNumber(text_[static_cast<size_t>(AprsLongitudeBox(p))], lon);
        const AprsDegrees la = AprsSplitDegrees(lat), lo = AprsSplitDegrees(lon);
        *fields.latDeg = la.degrees;
        *fields.latMin = la.minutes;
        *fields.latMark = la.hundredths;
        *fields.lonDeg = lo.degrees;
        *fields.lonMin = lo.minutes;
        *fields.lonMark = lo.hundredths;
        *fields.latKind = pos16(AprsNorthSouthCombo(p));
        *fields.lonKind = pos16(AprsEastWestCombo(p));
    }
    a.AprsRoamSet = pos8(AprsCombo::Roaming);
    a.AprsBsEnWait = pos8(AprsCombo::RepeaterDelay);
    for (int r = 0; r < kAprsDigitalRows; ++r) {
        const size_t ri = static_cast<size_t>(r);
        const ChoiceState& ch = channel_[ri];
        // The channel value comes from the entry's value text; a row without a position stores 0.
        a.DigiUpChan[ri] = ch.index < 0 ? 0 : static_cast<int16_t>(channelValues_.value(ch.index).toInt());
        a.DigiAprsSlot[ri] = static_cast<uint8_t>(std::max(0, slot_[ri].index));
        a.DigiUpAttr1[ri] = pos8(AprsCombo::CallType0 + r);
        const QString id = text_[static_cast<size_t>(AprsBox::TargetId0 + r)];
        // An empty target ID stores 0; other texts are the digits left by AprsTargetIdText.
        a.DigiUpId1[ri] = id.isEmpty() ? 0 : id.toInt();
    }
    a.AprsPassAll = pos8(AprsCombo::PassAll);
    return StoreResult::Stored;
}
