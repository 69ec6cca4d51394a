/*
 * Maps the optional-settings lists and text boxes onto record fields by name, and reads and writes
 * those fields. Each OptFieldRef names a record and a field, and optionally an array element and a
 * member. Apply resolves it by walking the record's Fields visitor, and the typed readers and
 * writers act only when the resolved value has the type they handle, throwing a TzError otherwise.
 * The tables of list controls and text controls are built once, on first use. OptShownValue and
 * OptStoredRaw convert between a field's raw value and what a list shows, for the bit, nibble and
 * language kinds.
 */
#include "model/opt_field_map.h"

#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/record_fields.h"
#include "model/settings_records.h"
#include "platform/tz_error.h"

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace optfields {

// Calls f with the field of r declared under `name`; false when r declares none.
template <class Rec, class F>
bool VisitNamed(Rec& r, const char* name, F&& f) {
    // Fields calls back for every field, but only the first field with a matching name is passed
    // to f; later matches are skipped.
    bool found = false;
    std::remove_const_t<Rec>::Fields(r, [&](const char* n, auto& v) {
        if (!found && std::strcmp(n, name) == 0) {
            found = true;
            f(v);
        }
    });
    return found;
}

// Calls g with the value the reference names inside field v: the field itself, an array entry, a
// melody step's Freq or Time, or (as char16_t) one character of a text. False when it names none.
template <class V, class G>
bool ApplyTo(V& v, const OptFieldRef& ref, G&& g) {
    using T = std::remove_cv_t<V>;
    // A plain number or a whole text takes no member. An element picks one character of a text and
    // is refused for a plain number.
    if constexpr (std::is_arithmetic_v<T> || IsFixedText<T>::value) {
        if (ref.member) return false;
        if constexpr (IsFixedText<T>::value) {
            if (ref.element >= 0) {
                // Character positions run from 0 to Length - 1.
                if (ref.element >= T::Length) return false;
                g(v.chars[static_cast<size_t>(ref.element)]);
                return true;
            }
        } else if (ref.element >= 0) {
            return false;
        }
        // With no element, the whole value, a number or the full text, is handed over.
        g(v);
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        // Arrays need an element in range.
        if (ref.element < 0 || ref.element >= static_cast<int>(v.size())) return false;
        auto& e = v[static_cast<size_t>(ref.element)];
        using E = std::remove_cvref_t<decltype(e)>;
        if constexpr (std::is_arithmetic_v<E>) {
            if (ref.member) return false;
            g(e);
            return true;
        } else if constexpr (std::is_same_v<E, ToneTip>) {
            // A melody step needs a member naming one of its two values.
            if (!ref.member) return false;
            if (std::strcmp(ref.member, "Freq") == 0)
                g(e.Freq);
            else if (std::strcmp(ref.member, "Time") == 0)
                g(e.Time);
            else
                return false;
            return true;
        } else {
            // Array entries of any other type resolve to nothing.
            return false;
        }
    } else {
        return false;
    }
}

template <class G>
bool Apply(const OptRecords& records, const OptFieldRef& ref, G&& g) {
    // A reference with no name, as the None list rows have, resolves to nothing.
    if (!ref.name) return false;
    bool ok = false;
    bool found = false;
    auto visit = [&](auto* record) {
        // A null record pointer also resolves to nothing.
        if (record) found = VisitNamed(*record, ref.name, [&](auto& v) { ok = ApplyTo(v, ref, g); });
    };
    switch (ref.record) {
    case OptRecord::Option:
        visit(records.option);
        break;
    case OptRecord::OptionalEx:
        visit(records.ex);
        break;
    case OptRecord::ToneTip:
        visit(records.tones);
        break;
    case OptRecord::GpsText:
        // The GPS text is a bare FixedText with no Fields visitor, so its one accepted name is
        // checked here.
        if (records.gpsText && std::strcmp(ref.name, "GpsExampleText") == 0) {
            found = true;
            ok = ApplyTo(*records.gpsText, ref, g);
        }
        break;
    case OptRecord::None:
        break;
    }
    // True only when the name was found and the element and member fit; in that case g has run
    // once.
    return found && ok;
}

// Raised as ErrorKind::Bug, carrying the field's name and the kind of field that was asked for.
[[noreturn]] void NoSuchField(const OptFieldRef& ref, const char* what) {
    throw TzError(ErrorKind::Bug, QStringLiteral("optional settings: %1 is no %2")
                                      .arg(QLatin1String(ref.name ? ref.name : "(none)"), QLatin1String(what)));
}

// Reads a float or double field as a double. Any other type, or a reference that resolves to
// nothing, throws.
double ReadReal(const OptRecords& records, const OptFieldRef& ref) {
    double value = 0;
    bool real = false;
    Apply(records, ref, [&](auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
            // A float holds the frequency typed as its shortest decimal form: show that, not the
            // binary neighbour (433.175 is stored as 433.17498...).
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            value = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf)).toDouble();
            real = true;
        } else if constexpr (std::is_same_v<T, double>) {
            value = v;
            real = true;
        }
    });
    if (!real) NoSuchField(ref, "frequency field");
    return value;
}

// Writes to either floating type, narrowing the value to float when the field is a float; a field
// that is not real throws.
void WriteReal(OptRecords& records, const OptFieldRef& ref, double value) {
    bool real = false;
    Apply(records, ref, [&](auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(value);
            real = true;
        }
    });
    if (!real) NoSuchField(ref, "frequency field");
}

template <int N>
void StoreTerminated(FixedText<N>& field, const QString& text) {
    // The text, one NUL, then blanks: FixedText pads and cuts to N.
    field = RTrimAtNul(text) + QChar(u'\0');
}

}   // namespace optfields

// Built once and indexed by list number: each row's first number equals its position, 0 through
// 172. Rows of kind None carry an empty field and store nothing. Bit and DisplayBit rows name
// their bit in the last value, and KeyFunction rows each pick one element of the PF array.
const std::array<OptListControl, kOptListCount>& OptListControls() {
    using K = OptListKind;
    static const std::array<OptListControl, kOptListCount> kLists{{
        {0, 0, K::Position, {OptRecord::Option, "DSP"}, 0},
        {1, 0, K::Position, {OptRecord::Option, "RMV1"}, 0},
        {2, 0, K::Zone, {OptRecord::Option, "Work_Zone1"}, 0},
        {3, 1, K::Position, {OptRecord::Option, "VOX"}, 0},
        {4, 1, K::Position, {OptRecord::Option, "VOX_Delay"}, 0},
        {5, 2, K::Position, {OptRecord::Option, "STE_Type"}, 0},
        {6, 2, K::Position, {OptRecord::Option, "STE_Freq"}, 0},
        {7, -1, K::Position, {OptRecord::Option, "FM_En"}, 0},
        {8, 3, K::Position, {OptRecord::Option, "FM_VFO"}, 0},
        {9, 3, K::FmChannel, {OptRecord::Option, "Work_FMCH"}, 0},
        {10, 4, K::Position, {OptRecord::Option, "AutoPowerOff"}, 0},
        {11, 4, K::Position, {OptRecord::Option, "PowerSave"}, 0},
        {12, 9, K::Position, {OptRecord::Option, "Beep"}, 0},
        {13, 5, K::Position, {OptRecord::Option, "KeyLock"}, 0},
        {14, 5, K::KeyFunction, {OptRecord::Option, "PF", 0}, 0},
        {15, 5, K::KeyFunction, {OptRecord::Option, "PF", 1}, 0},
        {16, 5, K::KeyFunction, {OptRecord::Option, "PF", 2}, 0},
        {17, 5, K::KeyFunction, {OptRecord::Option, "PF", 3}, 0},
        {18, 5, K::KeyFunction, {OptRecord::Option, "PF", 4}, 0},
        {19, 5, K::KeyFunction, {OptRecord::Option, "PF", 5}, 0},
        {20, 5, K::KeyFunction, {OptRecord::Option, "PF", 6}, 0},
        {21, 5, K::KeyFunction, {OptRecord::Option, "PF", 7}, 0},
        {22, 5, K::KeyFunction, {OptRecord::Option, "PF", 8}, 0},
        {23, 5, K::KeyFunction, {OptRecord::Option, "PF", 9}, 0},
        {24, 6, K::Position, {OptRecord::Option, "TOT"}, 0},
        {25, 6, K::Language, {OptRecord::Option, "Language"}, 0},
        {26, 6, K::Position, {OptRecord::Option, "Step"}, 0},
        {27, 6, K::Position, {OptRecord::Option, "SQL1"}, 0},
        {28, 12, K::Position, {OptRecord::Option, "ScanType"}, 0},
        {29, 15, K::Position, {OptRecord::Option, "MicLevel"}, 0},
        {30, 7, K::PositionPlus1, {OptRecord::Option, "GroupTalkHold"}, 0},
        {31, 7, K::Position, {OptRecord::Option, "Preamble"}, 0},
        {32, 14, K::Position, {OptRecord::Option, "Record_En"}, 0},
        {33, -1, K::None, {}, 0},
        {34, -1, K::Position, {OptRecord::Option, "MonType"}, 0},
        {35, 7, K::Position, {OptRecord::OptionalEx, "VcallRpheader"}, 0},
        {36, 10, K::Position, {OptRecord::Option, "Lightness"}, 0},
        {37, 11, K::Position, {OptRecord::Option, "Gps"}, 0},
        {38, 9, K::Position, {OptRecord::Option, "MsgRing"}, 0},
        {39, -1, K::Position, {OptRecord::Option, "FreqDis"}, 0},
        {40, 3, K::Position, {OptRecord::Option, "FmMon"}, 0},
        {41, 0, K::Position, {OptRecord::Option, "MainState"}, 0},
        {42, 0, K::Position, {OptRecord::Option, "SubMode"}, 0},
        {43, 6, K::Position, {OptRecord::Option, "TBST"}, 0},
        {44, 8, K::Position, {OptRecord::Option, "StartDspSet"}, 0},
        {45, 8, K::Position, {OptRecord::Option, "Password"}, 0},
        {46, 6, K::Position, {OptRecord::Option, "SQL2"}, 0},
        {47, 0, K::Position, {OptRecord::Option, "RMV2"}, 0},
        {48, 0, K::Zone, {OptRecord::Option, "Work_Zone2"}, 0},
        {49, 7, K::PositionPlus1, {OptRecord::Option, "PersonTalkHold"}, 0},
        {50, 10, K::Position, {OptRecord::Option, "AutoBKLightTime"}, 0},
        {51, 9, K::Position, {OptRecord::Option, "CallRing"}, 0},
        {52, 11, K::Position, {OptRecord::Option, "TmZone"}, 0},
        {53, 9, K::Position, {OptRecord::Option, "TalkTips"}, 0},
        {54, 9, K::Position, {OptRecord::Option, "OverVoice"}, 0},
        {55, 1, K::VoxHeadset, {OptRecord::Option, "VoxHeadset"}, 0},
        {56, -1, K::None, {}, 0},
        {57, -1, K::Position, {OptRecord::Option, "Voice_Note"}, 0},
        {58, 9, K::Position, {OptRecord::Option, "SqOnVoice"}, 0},
        {59, 10, K::Position, {OptRecord::Option, "IdleWait"}, 0},
        {60, 7, K::Position, {OptRecord::Option, "MissCallFilter"}, 0},
        {61, 9, K::Position, {OptRecord::Option, "Boot_Sound"}, 0},
        {62, 10, K::Position, {OptRecord::Option, "TalkOverPoint"}, 0},
        {63, 15, K::Position, {OptRecord::Option, "MaxVol"}, 0},
        {64, 7, K::Position, {OptRecord::Option, "DigiStunKillEn"}, 0},
        {65, -1, K::None, {}, 0},
        {66, 7, K::Position, {OptRecord::Option, "RemoteMoniEn"}, 0},
        {67, 11, K::Position, {OptRecord::Option, "GpsReplyEn"}, 0},
        {68, -1, K::Position, {OptRecord::Option, "ContactOutSetEn"}, 0},
        {69, 5, K::Position, {OptRecord::Option, "PfLongTime"}, 0},
        {70, 10, K::Position, {OptRecord::Option, "VolNoteEn"}, 0},
        {71, 13, K::Position, {OptRecord::Option, "AutoRepeater"}, 0},
        {72, 7, K::Position, {OptRecord::Option, "DigiMoni"}, 0},
        {73, -1, K::Position, {OptRecord::Option, "AprsUpDate"}, 0},
        {74, -1, K::None, {}, 0},
        {75, 6, K::Position, {OptRecord::Option, "AnaHoldTime"}, 0},
        {76, 10, K::Position, {OptRecord::Option, "DateDisKind"}, 0},
        {77, 13, K::Offset, {OptRecord::Option, "UhfAutoRep"}, 0},
        {78, 13, K::Offset, {OptRecord::Option, "VhfAutoRep"}, 0},
        {79, 6, K::Position, {OptRecord::Option, "CurTalkPathHold"}, 0},
        {80, 6, K::PriorityZone, {OptRecord::Option, "PriZoneA"}, 0},
        {81, 6, K::PriorityZone, {OptRecord::Option, "PriZoneB"}, 0},
        {82, 15, K::Position, {OptRecord::Option, "EnSoundEffect"}, 0},
        {83, -1, K::Position, {OptRecord::Option, "MsgOacsuSet"}, 0},
        {84, 7, K::Position, {OptRecord::Option, "DigiMoniCc"}, 0},
        {85, 7, K::Position, {OptRecord::Option, "DigiMoniId"}, 0},
        {86, 7, K::Position, {OptRecord::Option, "DigiMoniSlot"}, 0},
        {87, 10, K::Position, {OptRecord::Option, "LastCallDis"}, 0},
        {88, 15, K::Position, {OptRecord::Option, "EarMaxVol"}, 0},
        {89, 11, K::Position, {OptRecord::Option, "GpsTextUsed"}, 0},
        {90, 14, K::Position, {OptRecord::Option, "RecordDelay"}, 0},
        {91, 10, K::Position, {OptRecord::Option, "CallModeDisKind"}, 0},
        {92, 1, K::Position, {OptRecord::Option, "BlueToothOn"}, 0},
        {93, 1, K::Position, {OptRecord::Option, "MicInBlueTooth"}, 0},
        {94, 1, K::Position, {OptRecord::Option, "SpkInBlueTooth"}, 0},
        {95, 9, K::Position, {OptRecord::Option, "WtRecordNote"}, 0},
        {96, 11, K::Number, {OptRecord::Option, "MeasurePeriod"}, 0},
        {97, 1, K::Position, {OptRecord::Option, "BhtMicGain"}, 0},
        {98, 1, K::Position, {OptRecord::Option, "BhtSpkGain"}, 0},
        {99, 10, K::Position, {OptRecord::Option, "ChanNumDisKind"}, 0},
        {100, 10, K::Position, {OptRecord::Option, "MenuDisWorkContact"}, 0},
        {101, 13, K::Position, {OptRecord::Option, "WanderPerod"}, 0},
        {102, 9, K::HighNibble, {OptRecord::Option, "Ext_Opt2"}, 0},
        {103, 10, K::Position, {OptRecord::OptionalEx, "CallSignColour"}, 0},
        {104, 11, K::Bit, {OptRecord::Option, "Ext_Opt1"}, 2},
        {105, 5, K::Bit, {OptRecord::Option, "Ext_Opt1"}, 3},
        {106, 5, K::Bit, {OptRecord::Option, "Ext_Opt1"}, 4},
        {107, 5, K::Bit, {OptRecord::Option, "Ext_Opt1"}, 5},
        {108, 10, K::Position, {OptRecord::OptionalEx, "WorkCharDisColour"}, 0},
        {109, 10, K::Position, {OptRecord::OptionalEx, "bkpic"}, 0},
        {110, 13, K::Position, {OptRecord::Option, "WanderEffectWait"}, 0},
        {111, 10, K::Bit, {OptRecord::Option, "Ext_Opt2"}, 0},
        {112, 7, K::Position, {OptRecord::OptionalEx, "SmsFormat"}, 0},
        {113, 5, K::Bit, {OptRecord::Option, "Ext_Opt1"}, 0},
        {114, 13, K::Position, {OptRecord::OptionalEx, "AutoRepeaterB"}, 0},
        {115, 6, K::Position, {OptRecord::OptionalEx, "BookOwnId"}, 0},
        {116, -1, K::None, {}, 0},
        {117, 8, K::Position, {OptRecord::OptionalEx, "StartChUse"}, 0},
        {118, 8, K::Zone, {OptRecord::OptionalEx, "StartZone1"}, 0},
        {119, 8, K::Channel, {OptRecord::OptionalEx, "StartCurChan1"}, 0},
        {120, 8, K::Zone, {OptRecord::OptionalEx, "StartZone2"}, 0},
        {121, 8, K::Channel, {OptRecord::OptionalEx, "StartCurChan2"}, 0},
        {122, -1, K::Position, {OptRecord::OptionalEx, "MenuLowPower"}, 0},
        {123, 13, K::Position, {OptRecord::OptionalEx, "BsModeCheck"}, 0},
        {124, 13, K::Position, {OptRecord::OptionalEx, "TimeBsCheck"}, 0},
        {125, 13, K::Position, {OptRecord::OptionalEx, "BsCheckTimes"}, 0},
        {126, 13, K::Position, {OptRecord::OptionalEx, "FixRomanStartOp"}, 0},
        {127, 10, K::Position, {OptRecord::OptionalEx, "TxDimWait"}, 0},
        {128, 10, K::Position, {OptRecord::OptionalEx, "DiviDisEn"}, 0},
        {129, 10, K::Position, {OptRecord::OptionalEx, "LastHeardChanSet"}, 0},
        {130, 10, K::Position, {OptRecord::OptionalEx, "ChanNameColour"}, 0},
        {131, 13, K::Position, {OptRecord::OptionalEx, "OutRepNote"}, 0},
        {132, 10, K::Position, {OptRecord::OptionalEx, "RxDimWait"}, 0},
        {133, 13, K::Position, {OptRecord::OptionalEx, "TimeRoamOn"}, 0},
        {134, 13, K::RoamZone, {OptRecord::OptionalEx, "CurRoamZone"}, 0},
        {135, 13, K::Position, {OptRecord::OptionalEx, "RoamEffectChanDis"}, 0},
        {136, 6, K::Position, {OptRecord::OptionalEx, "FixTimeMute"}, 0},
        {137, 0, K::Position, {OptRecord::OptionalEx, "comVersion"}, 0},
        {138, 13, K::Position, {OptRecord::OptionalEx, "OutNoteTimes"}, 0},
        {139, 8, K::Position, {OptRecord::OptionalEx, "StartTestGps"}, 0},
        {140, 8, K::Position, {OptRecord::OptionalEx, "StartResetEn"}, 0},
        {141, 1, K::Position, {OptRecord::OptionalEx, "BhtHoldTime"}, 0},
        {142, 1, K::Position, {OptRecord::OptionalEx, "BhtHoldDelay"}, 0},
        {143, 6, K::Position, {OptRecord::OptionalEx, "WxAlarmSign"}, 0},
        {144, 1, K::Position, {OptRecord::OptionalEx, "BhtPttHold"}, 0},
        {145, 13, K::Offset, {OptRecord::OptionalEx, "UhfAutoRep2"}, 0},
        {146, 13, K::Offset, {OptRecord::OptionalEx, "VhfAutoRep2"}, 0},
        {147, 13, K::Position, {OptRecord::OptionalEx, "CurUhfAutoRep"}, 0},
        {148, 13, K::Position, {OptRecord::OptionalEx, "CurVhfAutoRep"}, 0},
        {149, 1, K::Position, {OptRecord::OptionalEx, "PttSleepTime"}, 0},
        {150, 11, K::Position, {OptRecord::OptionalEx, "GpsMode"}, 0},
        {151, 2, K::PositionPlus1, {OptRecord::OptionalEx, "SteTime"}, 0},
        {152, 7, K::PositionPlus1, {OptRecord::OptionalEx, "DialGroupHold"}, 0},
        {153, 7, K::PositionPlus1, {OptRecord::OptionalEx, "DialPrivateHold"}, 0},
        {154, 10, K::Position, {OptRecord::OptionalEx, "ChanNameColourB"}, 0},
        {155, 6, K::Position, {OptRecord::OptionalEx, "DigiEmgKind"}, 0},
        {156, 6, K::Position, {OptRecord::OptionalEx, "TotPreEn"}, 0},
        {157, 6, K::Position, {OptRecord::OptionalEx, "TxAgcCon"}, 0},
        {158, 10, K::Position, {OptRecord::OptionalEx, "ZoneNameColourA"}, 0},
        {159, 10, K::Position, {OptRecord::OptionalEx, "ZoneNameColourB"}, 0},
        {160, 4, K::Position, {OptRecord::OptionalEx, "ApoKind"}, 0},
        {161, 10, K::DisplayBit, {OptRecord::OptionalEx, "ChanDisCtr"}, 0},
        {162, 10, K::DisplayBit, {OptRecord::OptionalEx, "ChanDisCtr"}, 1},
        {163, 10, K::DisplayBit, {OptRecord::OptionalEx, "ChanDisCtr"}, 2},
        {164, 10, K::Position, {OptRecord::OptionalEx, "DateDisFormat"}, 0},
        {165, 9, K::Position, {OptRecord::OptionalEx, "AnaSqOnVoice"}, 0},
        {166, 15, K::Position, {OptRecord::OptionalEx, "AnaMic"}, 0},
        {167, 11, K::Position, {OptRecord::OptionalEx, "ZoneBarsEn"}, 0},
        {168, 11, K::SatLocation, {OptRecord::OptionalEx, "SateLocalKind"}, 0},
        {169, 11, K::Position, {OptRecord::OptionalEx, "SateTxPower"}, 0},
        {170, 11, K::Position, {OptRecord::OptionalEx, "SateAnaSql"}, 0},
        {171, 11, K::Position, {OptRecord::OptionalEx, "SateAosLimit"}, 0},
        {172, 6, K::Position, {OptRecord::OptionalEx, "ExtPttLock"}, 0},
    }};
    return kLists;
}

// Unlike Entries and Choice in the editor, an index out of range throws std::out_of_range here.
const OptListControl& OptList(int index) {
    if (index < 0 || index >= kOptListCount) throw std::out_of_range("no optional-settings list of that index");
    return OptListControls()[static_cast<size_t>(index)];
}

const std::vector<OptTextControl>& OptTextControls() {
    // Built by a lambda on first use, 93 controls in all: 28 power-on characters, the password, 12
    // frequency limits, 25 melody steps for each of frequency and time, the GPS text and the
    // shown-only APRS frequency.
    static const std::vector<OptTextControl> kTexts = [] {
        using B = OptTextBox;
        using T = OptTextKind;
        std::vector<OptTextControl> v;
        // Characters 0..13 are elements of Start_Char and 14..27 elements of Start_Char2, so k =
        // 17 is element 3 of Start_Char2.
        for (int8_t k = 0; k < 28; ++k)
            v.push_back({B::PowerOnChar,
                         k,
                         8,
                         T::Line,
                         {OptRecord::Option, k < 14 ? "Start_Char" : "Start_Char2", static_cast<int8_t>(k % 14)},
                         1});
        v.push_back({B::Password, 0, 8, T::Password, {OptRecord::Option, "Password_Char"}, 8});
        static constexpr const char* kLimits[12] = {"VfoScanFreq0",     "VfoScanFreq1",     "VfoScanFreq2",
                                                    "VfoScanFreq3",     "AutoRepFreq0",     "AutoRepFreq1",
                                                    "AutoRepFreq2",     "AutoRepFreq3",     "AutoRepMinFreqV2",
                                                    "AutoRepMaxFreqV2", "AutoRepMinFreqU2", "autoRepMaxFreqU2"};
        // The first four limits are in Option, the other eight in Optional_Ex.
        for (int8_t k = 0; k < 12; ++k)
            v.push_back({B::Limit,
                         k,
                         static_cast<int8_t>(k < 4 ? 12 : 13),
                         T::Frequency,
                         {k < 4 ? OptRecord::Option : OptRecord::OptionalEx, kLimits[k]},
                         9});
        static constexpr const char* kMelodies[5] = {"S", "E", "O", "A", "B"};
        // k / 5 picks the melody and k % 5 the step within it, so k = 12 is step 2 of "O".
        for (B box : {B::ToneFreq, B::ToneTime})
            for (int8_t k = 0; k < 25; ++k)
                v.push_back({box,
                             k,
                             static_cast<int8_t>(k < 15 ? 9 : 16),
                             T::Tone,
                             {OptRecord::ToneTip, kMelodies[k / 5], static_cast<int8_t>(k % 5),
                              box == B::ToneFreq ? "Freq" : "Time"},
                             static_cast<int8_t>(box == B::ToneFreq ? 4 : 3)});
        v.push_back({B::GpsText, 0, 11, T::GpsText, {OptRecord::GpsText, "GpsExampleText"}, 32});
        // Its kind is ShownOnly, so OptStoreText never writes it.
        v.push_back({B::AprsFrequency, 0, -1, T::ShownOnly, {OptRecord::Option, "AprsTxFreq"}, 0});
        return v;
    }();
    return kTexts;
}

// A linear search by box and index; a pair that is not in the table throws std::out_of_range.
const OptTextControl& OptText(OptTextBox box, int index) {
    for (const OptTextControl& c : OptTextControls())
        if (c.box == box && c.index == index) return c;
    throw std::out_of_range("no optional-settings text input of that index");
}

// Any integral field except a text character counts as a number and is widened to int32_t.
// Otherwise, or when nothing resolves, this throws.
int32_t ReadOptNumber(const OptRecords& records, const OptFieldRef& field) {
    int32_t value = 0;
    bool integral = false;
    optfields::Apply(records, field, [&](auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char16_t>) {
            value = static_cast<int32_t>(v);
            integral = true;
        }
    });
    if (!integral) optfields::NoSuchField(field, "number field");
    return value;
}

// The value is cast to the field's own type, which narrows it for smaller fields.
void WriteOptNumber(OptRecords& records, const OptFieldRef& field, int32_t value) {
    bool integral = false;
    optfields::Apply(records, field, [&](auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char16_t>) {
            v = static_cast<T>(value);
            integral = true;
        }
    });
    if (!integral) optfields::NoSuchField(field, "number field");
}

// Checks only that a reference resolves, using default records kept for that purpose whose values
// are never read. With text set, any resolved field counts; otherwise only a number field does. A
// reference that resolves to nothing gives false.
bool OptFieldExists(const OptFieldRef& field, bool text) {
    static Option option;
    static Optional_Ex ex;
    static Opt_ToneTip tones;
    static FixedText<32> gps;
    const OptRecords records{&option, &ex, &tones, &gps};
    bool wanted = false;
    optfields::Apply(records, field, [&](auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        wanted = text || (std::is_integral_v<T> && !std::is_same_v<T, char16_t>);
    });
    return wanted;
}

// Example: raw 0x2C with bit 2 shows (0x2C >> 2) & 1 = 1, and the high-nibble kind shows raw 0xA3
// as 10. Other kinds show the raw value unchanged.
int32_t OptShownValue(const OptListControl& list, int32_t raw) {
    switch (list.kind) {
    case OptListKind::Bit:
    case OptListKind::DisplayBit:
        return (raw >> list.bit) & 1;
    case OptListKind::HighNibble:
        return (raw >> 4) & 15;
    default:
        return raw;
    }
}

// The inverse of OptShownValue, keeping the bits the list does not own. Setting bit 3 to 0 in raw
// 0x2C gives 0x24, and putting 5 into the high nibble of 0xA3 gives 0x53. A forced language wins
// over the chosen value, and None keeps raw.
int32_t OptStoredRaw(const OptListControl& list, int32_t raw, int32_t value, int32_t forcedLanguage) {
    switch (list.kind) {
    case OptListKind::Bit:
    case OptListKind::DisplayBit:
        return (raw & ~(1 << list.bit)) | ((value & 1) << list.bit);
    case OptListKind::HighNibble:
        return (raw & 15) | ((value & 15) << 4);
    case OptListKind::Language:
        return forcedLanguage >= 0 ? forcedLanguage : value;
    case OptListKind::None:
        return raw;
    default:
        return value;
    }
}

QString OptShowText(const OptRecords& records, const OptTextControl& control) {
    switch (control.kind) {
    case OptTextKind::Line: {
        // A reference that resolves to no character shows as a blank.
        char16_t c = u' ';
        optfields::Apply(records, control.field, [&](auto& v) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, char16_t>) c = v;
        });
        return RTrimAtNul(QString(QChar(c)));
    }
    case OptTextKind::Password:
        // The password and the GPS text are read whole, not through their field references.
        return records.option->Password_Char.Text();
    case OptTextKind::GpsText:
        return records.gpsText->Text();
    case OptTextKind::Frequency:
    case OptTextKind::ShownOnly:
        // Always shown with five decimals, and for a float taken from its shortest decimal form.
        return FormatFixed(optfields::ReadReal(records, control.field), 5);
    case OptTextKind::Tone:
        return QString::number(ReadOptNumber(records, control.field));
    }
    return {};
}

void OptStoreText(OptRecords& records, const OptTextControl& control, const QString& text) {
    switch (control.kind) {
    case OptTextKind::Line: {
        // An empty box stands for a blank, so that a line never ends in NUL.
        const char16_t c = text.isEmpty() ? u' ' : text.at(0).unicode();
        // Only the first character of the box is kept.
        optfields::Apply(records, control.field, [&](auto& v) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, char16_t>) v = c;
        });
        return;
    }
    case OptTextKind::Password:
        optfields::StoreTerminated(records.option->Password_Char, text);
        return;
    case OptTextKind::GpsText:
        optfields::StoreTerminated(*records.gpsText, text);
        return;
    case OptTextKind::Frequency: {
        double value = 0;
        // Text that does not parse leaves the frequency as it was.
        if (TryParseNumber(text, value)) optfields::WriteReal(records, control.field, value);
        return;
    }
    case OptTextKind::Tone:
        // Text that does not parse keeps the current value, which is read first to serve as the
        // default.
        WriteOptNumber(records, control.field, StrToLongDef(text, ReadOptNumber(records, control.field)));
        return;
    // The APRS frequency is shown only and is never written.
    case OptTextKind::ShownOnly:
        return;
    }
}
