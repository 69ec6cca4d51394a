/*
 * Drives the optional-settings dialog. Free helpers check typed limit frequencies against a band
 * and a 50 Hz grid, clamp melody steps, filter power-on characters, look up key-function help and
 * decide from the extended feature flags which lists are visible. OptSettingsForm wraps edit_, its
 * edit state, and after each choice runs a per-list rule. A rule may enable or disable other
 * lists, force a companion value, or refill a list's entries and bump that list's generation_
 * counter so the view reloads them. The constructor runs only the enabling rules and then clears
 * loading_; Commit stores every typed text and then commits the edit state.
 */
#include "model/opt_form.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"

#include <cmath>
#include <cstdlib>

namespace optform {

// Frequencies are worked in whole 10 Hz units: 5 units are the 50 Hz grid, 1000000 units 10 MHz.
constexpr int64_t kUnitsPerMHz = 100000;
constexpr int64_t kTenMHz = 10 * kUnitsPerMHz;

// Rounds through RoundHalfEven after scaling, so 430.0125 MHz becomes 43001250 units and a stray
// binary tail such as 145.12345000001 still lands on 14512345.
int64_t ToUnits(double mhz) { return static_cast<int64_t>(RoundHalfEven(mhz * static_cast<double>(kUnitsPerMHz))); }

// Splits the magnitude so the sign is written once and the fraction is zero-padded to five digits:
// 43001250 gives "430.01250", and -5 gives "-0.00005".
QString FormatUnits(int64_t units) {
    const int64_t whole = std::llabs(units) / kUnitsPerMHz;
    const int64_t frac = std::llabs(units) % kUnitsPerMHz;
    return QStringLiteral("%1%2.%3")
        .arg(units < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(frac, 5, 10, QLatin1Char('0'));
}

// A remainder of 1 or 2 goes down to the grid, 3 or 4 up; a negative value mirrors that.
int64_t OnGrid(int64_t units) {
    // Works on the magnitude because C++ % gives negative remainders for negative operands. For
    // example, 14512346 has remainder 1 and becomes 14512345, while 14512348 has remainder 3 and
    // becomes 14512350.
    const int64_t magnitude = std::llabs(units);
    const int64_t r = magnitude % 5;
    const int64_t rounded = r <= 2 ? magnitude - r : magnitude + (5 - r);
    return units < 0 ? -rounded : rounded;
}

// A band only counts when its slot index is in range and both receive limits are set; otherwise
// callers leave values unclamped.
bool HasBand(const BandLimits& bands, int band) {
    return band >= 0 && band < BandSlots && bands.BandRxMin[band] != NoBandLimit &&
           bands.BandRxMax[band] != NoBandLimit;
}

// Converts both limits to units the same way as the value, so a value equal to a limit compares
// equal and is kept.
int64_t IntoBand(int64_t units, const BandLimits& bands, int band) {
    if (!HasBand(bands, band)) return units;
    const int64_t lo = ToUnits(bands.BandRxMin[band]);
    const int64_t hi = ToUnits(bands.BandRxMax[band]);
    if (units < lo) return lo;
    if (units > hi) return hi;
    return units;
}

// The band each of the 12 limit boxes is checked against: boxes 2..5 and 8..9 use band 1, the
// others band 0.
constexpr int kLimitBands[12] = {0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0};

struct Help {
    int32_t code;
    const char* text;
};
// Help text per key-function code, searched linearly by KeyFunctionHelp; code 55 has no entry, so
// it yields no text.
constexpr Help kHelp[] = {
    {0, "No Function"},
    {1, "Check the current battery capacity voltage"},
    {2, "Switch the power between super high, high, middle and low power."},
    {3,
     "When the TX radio and RX radio both are set up with Talk Around on, they \ncan communicate directly without a "
     "repeater. The analog channel will use\n the RX frequency as TX/RX frequency, the RX CTCSS/DCS decode as "
     "TXCTCSS/DCS encode."},
    {4, "Turn on/off the frequency reverse function."},
    {5, "Choose the digital encryption group for digital channel"},
    {6, "In Analog mode, send the DTMF/5TONE/2TONE encode. This function is only valid for analog channel."},
    {7, "Set up the VOX level"},
    {8, "Switch between VFO mode and memory channel mode."},
    {9, "Sub channel PTT, press to start the call on sub channel (NOTE: On PF1 - PF2 - PF3 Keys Only)"},
    {10, "Press the key to start or stop scanning the channels in scan list."},
    {11, "FM radio on/off"},
    {12, "Long press the key to start alarm, short press again to exit the alarm."},
    {13, "Enable/disable the recording function"},
    {14, "Start/stop recording. When stop recording, the radio will remind repeat or send the record."},
    {15, "In digital mode, press to enter into SMS messages"},
    {16, "Start the manually dial"},
    {17, "Check the GPS position information"},
    {18, "Monitor the weak signal or the signal with unmatched ID."},
    {19, "Choose channel A or channel B as the main channel"},
    {20, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {21, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {22, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {23, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {24, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {25, "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
    {26, "Turn on/off the work alone function."},
    {27, "During scanning, press the key to skip the unwanted channel"},
    {28, "In DMR mode, press the key to turn on/off digital monitor "},
    {29, "Turn on/ off the sub channel"},
    {30, "Switch to Priority Zone"},
    {31,
     "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set in CPS "
     "-Optional Setting - VFO Scan."},
    {32, "In digital channel, switch the microphone tone to normal or enhanced mode."},
    {33, "In digital channel, press the key to access the last call and press PTT to call back."},
    {34, "Switch the channel type(Analog, Digital, Ana+Dgi, Dgi+Ana)"},
    {35,
     "When the radio receives a call and the suspension time is on, press the key programmed as  Ranging to obtain the "
     "caller's position "},
    {36,
     "In standby, press the key programmed as Roaming to search and lock on the repeater with strongest signal. (Note: "
     "After lock on a repeater, the radio will return to last frequency only after channel or frequency is changed. "
     "The repeater frequency list must pre- programmed in CPS.)"},
    {37,
     "In standby, if the call contact type for a channel is [Private call] , press the key programmed as [Channel "
     "Ranging] to turn on this function. The radio will automatically start ranging function when turn to this "
     "channel."},
    {38, "In standby, press the key programmed as [Max Volume], will enable users to set the maximum RX volume."},
    {39, "Choose Slot for current channel, this function is only valid in repeater mode."},
    {40, "Choose Aprs Type for current channel."},
    {41,
     "n standby, press the programmed [Zone Select] key, it will allow you input the zone number and then press "
     "confirm key will switch to the zone. "},
    {42, "Sets Roaming Function"},
    {43, "Sets APRS Function"},
    {44,
     "Press the key to mute the radio in set time. The mute timing should be set in CPS -Optional Setting - Other "
     "-Mute Timing."},
    {45, "Set the CTCSS/DCS for analog channel"},
    {46, "Send the TBST Tone"},
    {47, "Enable / disable the bluetooth function"},
    {48, "Enable / disable the GPS function "},
    {49, "Switch between channel name display and frequency display for the current channel"},
    {50,
     "Enable / disable the CTCSS/DCS scanning for the analog channel. When the radio finds matched CTCSS/DCS for "
     "current channel, it will open the speaker and start receiving.\nOnly the analog channels with CTCSS/DCS "
     "signalling is able to start the CDT scanning."},
    {51, "Turn on/off AM air band receive or FM radio receive"},
    {52,
     "Press the key to start or stop the VFO scan.\n The VFO scan start and end frequency should be set in "
     "CPS->Optional Setting->VFO Scan."},
    {53, "Transmit the APRS"},
    {54, "Fast accessing the received analog APRS information"},
    {56, "Turn on or off the GPS roaming function."},
    {57,
     "Shut off the display backlight and LED indicator completely. Press the key again to get back the backlight and "
     "LED."},
};

}   // namespace optform

// Boxes outside 0..11 fall back to band 0 rather than failing.
int OptLimitBand(int box) { return box >= 0 && box < 12 ? optform::kLimitBands[box] : 0; }

// Falls back to the previous value for text that is no number. Otherwise it clamps to the band,
// rounds to units, snaps to the 5-unit grid and formats. With limits 136 and 174, "145.12347"
// gives "145.12345" and "200" gives "174.00000".
QString CheckLimitFrequency(const QString& text, int band, double old, const BandLimits& bands) {
    double f = 0;
    // Nine typed characters stay far below this; a pasted or stored monster shows the old value.
    if (!TryParseNumber(text, f) || !(std::fabs(f) < 1e9)) return FormatFixed(old, 5);
    // The band's limits come first, then the grid.
    if (optform::HasBand(bands, band)) {
        // The clamp is done in MHz before rounding; a value exactly at a limit is kept as it is.
        if (f < bands.BandRxMin[band])
            f = bands.BandRxMin[band];
        else if (f > bands.BandRxMax[band])
            f = bands.BandRxMax[band];
    }
    return optform::FormatUnits(optform::OnGrid(optform::ToUnits(f)));
}

// Text that is no number counts as 0. Anything below 300 becomes 0 and anything above 3000 becomes
// 3000: "250" gives 0, "4000" gives 3000 and "1200" stays 1200.
int32_t ToneStepFrequency(const QString& text) {
    const int32_t v = StrToLongDef(text, 0);
    if (v < 300) return 0;
    return v > 3000 ? 3000 : v;
}

// Clamps to 0..200, then drops to a multiple of 10: "157" gives 150, "999" gives 200 and "-5"
// gives 0.
int32_t ToneStepDuration(const QString& text) {
    int32_t v = StrToLongDef(text, 0);
    if (v < 0) v = 0;
    if (v > 200) v = 200;
    return v - v % 10;
}

// Melodies are indexed in the order S, E, O, A, B; an index outside 0..4 yields five
// default-constructed steps instead of throwing.
std::vector<ToneTip> OptMelodySteps(const Opt_ToneTip& tones, int melody) {
    const std::array<ToneTip, 5>* melodies[5] = {&tones.S, &tones.E, &tones.O, &tones.A, &tones.B};
    if (melody < 0 || melody > 4) return std::vector<ToneTip>(5);
    return {melodies[melody]->begin(), melodies[melody]->end()};
}

// Anything outside ASCII is dropped, and control characters and DEL pass through untouched. Digits
// and capitals are taken, lowercase is upper-cased (so 'q' is taken as 'Q'), a space is reported
// as Skip, and all other punctuation is dropped.
PowerOnKeyResult FilterPowerOnChar(QChar typed) {
    const char16_t c = typed.unicode();
    if (c >= 128) return {PowerOnKey::Drop, {}};
    if (c < 32 || c == 127) return {PowerOnKey::Pass, {}};
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) return {PowerOnKey::Take, typed};
    if (c >= u'a' && c <= u'z') return {PowerOnKey::Take, QChar(static_cast<char16_t>(c - u'a' + u'A'))};
    if (c == u' ') return {PowerOnKey::Skip, {}};
    return {PowerOnKey::Drop, {}};
}

std::optional<QString> KeyFunctionHelp(int32_t code) {
    for (const optform::Help& h : optform::kHelp)
        if (h.code == code) return QString::fromLatin1(h.text);
    return std::nullopt;
}

// Lists on page -1 are never visible. Some lists depend on a feature flag: 90 and 95 are
// alternatives chosen by the long-record flag, and 116 is always hidden.
bool OptListVisible(int index) {
    if (index < 0 || index >= kOptListCount || OptList(index).page < 0) return false;
    auto flag = [](int n) { return Program().ExtendedFlags[static_cast<size_t>(n)] != 0; };
    switch (index) {
    case 37:
    case 89:
    case 96:
    case 104:
    case 144:
    case 149:
        return flag(FlagGps);
    case 92:
    case 93:
    case 94:
    case 97:
    case 98:
    case 141:
    case 142:
        return flag(FlagBluetooth);
    case 95:
        return flag(FlagLongRecord);
    case 90:
        return !flag(FlagLongRecord);
    case 168:
    case 169:
    case 170:
    case 171:
        return flag(FlagGpsSatellite);
    case 116:
        return false;
    default:
        return true;
    }
}

bool OptBluetoothGroupVisible() { return Program().ExtendedFlags[FlagBluetooth] != 0; }
bool OptGpsTextVisible() { return Program().ExtendedFlags[FlagGps] != 0; }

OptSettingsForm::OptSettingsForm(Codeplug& working, EditState& edit, bool editionFlag, const BandLimits& bands)
    : edit_(working, edit, editionFlag), bands_(bands) {
    // Everything starts enabled because the rules run below only disable the lists they depend on.
    enabled_.fill(true);
    // The rules that set up the enabling (and the forced display-mode values) while opening; the
    // ones that change other settings wait for the user.
    for (int i : {0, 14, 15, 16, 17, 18, 37, 117}) ApplyRule(i);
    // From here on, the rules that change other settings or return help text take effect.
    loading_ = false;
}

// An out-of-range index reads as disabled instead of throwing.
bool OptSettingsForm::Enabled(int index) const {
    return index >= 0 && index < kOptListCount && enabled_[static_cast<size_t>(index)];
}

// Callers compare this counter with a remembered value to know when a list's entries were
// refilled; an out-of-range index yields 0.
int OptSettingsForm::EntriesGeneration(int index) const {
    return index >= 0 && index < kOptListCount ? generation_[static_cast<size_t>(index)] : 0;
}

// Reads the raw field value, not the chosen entry position; OptList throws for an index outside
// 0..172.
int32_t OptSettingsForm::Number(int index) {
    const OptListControl& list = OptList(index);
    return ReadOptNumber(edit_.Records(), list.field);
}

// An index or entry out of range leaves the record unchanged and returns no message; otherwise it
// returns whatever text the list's rule produces.
std::optional<QString> OptSettingsForm::Change(int index, int entry) {
    if (index < 0 || index >= kOptListCount) return std::nullopt;
    if (entry < 0 || entry >= static_cast<int>(edit_.Entries(index).size())) return std::nullopt;
    edit_.Choose(index, entry);
    return ApplyRule(index);
}

std::optional<QString> OptSettingsForm::ApplyRule(int index) {
    switch (index) {
    case 0: {
        // When list 0 is zero, lists 1 and 47 are reset to their first entry and disabled; this
        // also happens while opening.
        const bool on = Number(0) != 0;
        if (!on) {
            edit_.Choose(1, 0);
            edit_.Choose(47, 0);
        }
        SetEnabled(1, on);
        SetEnabled(47, on);
        return std::nullopt;
    }
    case 3: {
        OptRecords r = edit_.Records();
        // With VOX other than 1, VoxHeadset is capped at 2 directly in the record before list 55
        // is refilled, so the refilled entries can show the capped value.
        if (r.option->VOX != 1 && r.option->VoxHeadset > 2) r.option->VoxHeadset = 2;
        edit_.Refill(55);
        ++generation_[55];
        return std::nullopt;
    }
    case 11:
        // Lists 11 and 50 keep each other consistent. A nonzero value in 11 while 50 is on its
        // first entry moves 50 to its second entry, and a zero in 50 resets 11 to its first entry.
        if (!loading_ && Number(11) >= 1 && Choice(50) == 0) Change(50, 1);
        return std::nullopt;
    case 50:
        if (!loading_ && Number(50) == 0 && Choice(11) > 0) Change(11, 0);
        return std::nullopt;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
        // The sub-channel PTT and the monitor take the long press of their key as well.
        const int32_t code = Number(index);
        // Keys 14..18 pair with their long-press lists 19..23. For example, key 16 set to code 9
        // or code 18 disables list 21.
        SetEnabled(index + 5, code != 9 && code != 18);
        // No help text is returned while opening, so the dialog shows no message for the initial
        // values.
        return loading_ ? std::nullopt : KeyFunctionHelp(code);
    }
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
        return KeyFunctionHelp(Number(index));
    case 37:
        // List 167 is usable only while list 37 holds 1.
        SetEnabled(167, Number(37) == 1);
        return std::nullopt;
    case 117:
        // Lists 118..121 are enabled together whenever list 117 is nonzero.
        for (int i = 118; i <= 121; ++i) SetEnabled(i, Number(117) != 0);
        return std::nullopt;
    case 118:
    case 120:
        if (!loading_) {
            // Choosing in 118 or 120 refills the list right after it (119 or 121), but not while
            // opening.
            edit_.Refill(index + 1);
            ++generation_[static_cast<size_t>(index + 1)];
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void OptSettingsForm::LeaveLimit(int box, const QString& typed) {
    // Boxes outside 0..11 are ignored.
    if (box < 0 || box >= 12) return;
    const int band = OptLimitBand(box);
    double old = 0;
    // The box's current text is the fallback for unparsable input; if that text does not parse
    // either, the fallback is 0.
    TryParseNumber(Text(OptTextBox::Limit, box), old);
    QString checked = CheckLimitFrequency(typed, band, old, bands_);
    // Boxes 8..11 are compared with boxes 4..7. For example, if box 9 equals box 5 at a band's
    // lower edge of 400.00000, it becomes 410.00000; otherwise it moves 10 MHz down, clamped into
    // the band.
    if (box >= 8 && checked == Text(OptTextBox::Limit, box - 4)) {
        // The second auto-repeater range may not repeat a limit of the first: 10 MHz up from the
        // band's lower edge, else down, and kept inside the band.
        const int64_t units = optform::ToUnits(checked.toDouble());
        const bool atLower = optform::HasBand(bands_, band) && units == optform::ToUnits(bands_.BandRxMin[band]);
        checked = optform::FormatUnits(
            optform::IntoBand(units + (atLower ? optform::kTenMHz : -optform::kTenMHz), bands_, band));
    }
    edit_.StoreText(OptTextBox::Limit, box, checked);
    // Boxes 0..7 form pairs (0,1), (2,3), (4,5) and (6,7), and box & ~1 gives the pair's first
    // box, so box 5 orders pair 4. Boxes 8..11 are never reordered.
    if (box < 8) OrderPair(box & ~1);
}

void OptSettingsForm::OrderPair(int first) {
    const QString a = Text(OptTextBox::Limit, first);
    const QString b = Text(OptTextBox::Limit, first + 1);
    // The texts are compared in units, so "145.1" and "145.10000" count as equal and the pair is
    // left as it is.
    if (optform::ToUnits(a.toDouble()) <= optform::ToUnits(b.toDouble())) return;
    edit_.StoreText(OptTextBox::Limit, first, b);
    edit_.StoreText(OptTextBox::Limit, first + 1, a);
}

// Slot k is step k % 5 of melody k / 5; each text is normalized to a number before it is stored,
// so unparsable text is stored as 0.
void OptSettingsForm::StoreTones(const std::array<QString, 25>& freq, const std::array<QString, 25>& time) {
    for (int k = 0; k < 25; ++k) {
        edit_.StoreText(OptTextBox::ToneFreq, k, QString::number(ToneStepFrequency(freq[static_cast<size_t>(k)])));
        edit_.StoreText(OptTextBox::ToneTime, k, QString::number(ToneStepDuration(time[static_cast<size_t>(k)])));
    }
}

void OptSettingsForm::Commit(const OptTypedTexts& typed) {
    // Each of the 28 power-on boxes holds one character, stored box by box.
    for (int k = 0; k < 28; ++k) edit_.StoreText(OptTextBox::PowerOnChar, k, typed.powerOn[static_cast<size_t>(k)]);
    edit_.StoreText(OptTextBox::Password, 0, typed.password);
    StoreTones(typed.toneFreq, typed.toneTime);
    // Limits go through LeaveLimit, so the same band, grid and pair checks apply as when the user
    // leaves a box. Boxes 8..11 compare against whatever box - 4 holds at that moment, so the
    // order of typed.limits decides which value they see.
    for (const auto& [box, text] : typed.limits) LeaveLimit(box, text);
    edit_.StoreText(OptTextBox::GpsText, 0, typed.gpsText);
    // The edit state commits only after every text has been stored.
    edit_.Commit();
}
