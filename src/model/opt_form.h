#pragma once
// The optional-settings dialog without its window: the edit copies and lists of OptSettingsEdit with
// the rules between the lists, which lists can be changed, the key-function help, which settings the
// feature flags show, and the checks of the text inputs. The dialog mirrors this into its widgets
// after every action and hands the user's actions back; it holds no setting of its own.
//
// Rules that run when a list changes (and, where marked, already while the editor opens):
//   0  display mode       off: VFO/memory lists 1 and 47 to their first entry and locked (opening too)
//   3  VOX level          refills the VOX-detection list 55 (one entry at level 1; else at most 2)
//   11 power save         on while the auto backlight (50) is off: the backlight to its second entry
//   50 auto backlight     off while power save (11) is on: power save to its first entry
//   14..18 short press    functions 9 and 18 lock the long press of the same key (opening too)
//   37 GPS                the zone bars list 167 only with GPS on (opening too)
//   117 power-on channel  lists 118..121 only when it is on (opening too)
//   118, 120 power-on zone  the channel list below it is rebuilt, keeping the channel's place
// A key-function list (14..23) answers the help text of the chosen function.
#include "model/opt_edit.h"
#include "model/settings_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct Codeplug;
struct EditState;
struct BandLimits;

// The band (0 UHF, 1 VHF) whose receive limits bound frequency-limit box `box` (0..11).
int OptLimitBand(int box);
// The checked text of a frequency typed into a limit box: a number is moved into the band's receive
// limits (a band the model lacks limits nothing) and onto the 50 Hz grid, and shown with five
// decimals; anything else shows `old` again. Worked in 10 Hz units, so the result is an exact
// multiple of 50 Hz.
QString CheckLimitFrequency(const QString& text, int band, double old, const BandLimits& bands);

// A melody step's tone as the box keeps it: below 300 Hz is a pause (0), above 3000 Hz is 3000.
int32_t ToneStepFrequency(const QString& text);
// A step's duration: 0..200 ms in steps of 10, cut down.
int32_t ToneStepDuration(const QString& text);
// The five steps of melody `melody` (0..4: S, E, O, A, B); five pauses of no time outside.
std::vector<ToneTip> OptMelodySteps(const Opt_ToneTip& tones, int melody);

// What a key typed into a power-on character box does.
enum class PowerOnKey : int8_t {
    Pass,   // a control key (Backspace...) works as usual
    Drop,   // nothing happens
    Take,   // the box takes `shown` and the next box gets the focus
    Skip,   // a blank: the box keeps its character and the next box gets the focus
};
struct PowerOnKeyResult {
    PowerOnKey action;
    QChar shown;
};
// Digits and capitals pass, small letters become capitals, a blank moves on, other characters drop.
PowerOnKeyResult FilterPowerOnChar(QChar typed);

// The help text of a key function (code 0..58); none for the reserved codes and outside.
std::optional<QString> KeyFunctionHelp(int32_t code);

// Whether the feature flags (and the page layout) show list `index`; lists below the pages are never
// shown. The Bluetooth group and the GPS template text have flags of their own.
bool OptListVisible(int index);
bool OptBluetoothGroupVisible();
bool OptGpsTextVisible();

// The texts of the inputs that are read when OK is pressed, as the user left them.
struct OptTypedTexts {
    std::array<QString, 28> powerOn;   // one character each: line 1 then line 2
    QString password;
    std::array<QString, 25> toneFreq;   // melody m, step s at 5m + s
    std::array<QString, 25> toneTime;
    QString gpsText;
    // Frequency-limit boxes checked once more (those of the page shown): box and its text.
    std::vector<std::pair<int, QString>> limits;
};

class OptSettingsForm {
public:
    // Opens on the working set: copies, lists, the rules that run while opening.
    OptSettingsForm(Codeplug& working, EditState& edit, bool editionFlag, const BandLimits& bands);

    const OptChoices& Entries(int index) const { return edit_.Entries(index); }
    int Choice(int index) const { return edit_.Choice(index); }
    bool Enabled(int index) const;
    // Grows whenever the entries of a list are rebuilt, so that the dialog knows to refill its widgets.
    int EntriesGeneration(int index) const;

    // The user chose entry `entry` of list `index`: stores it and runs the list's rule. Answers the
    // help text to show for a key function; none leaves the help as it is.
    std::optional<QString> Change(int index, int entry);

    QString Text(OptTextBox box, int index) const { return edit_.Text(box, index); }
    // A frequency-limit box was left with `typed`: checked, stored, and its pair put in ascending
    // order (all limit boxes may show new texts afterwards).
    void LeaveLimit(int box, const QString& typed);
    // The melody steps as typed, checked and stored (a preview and OK); Text shows the checked values.
    void StoreTones(const std::array<QString, 25>& freq, const std::array<QString, 25>& time);

    // OK: stores the typed texts and writes everything back into the working set.
    void Commit(const OptTypedTexts& typed);

    OptSettingsEdit& Edit() { return edit_; }

private:
    std::optional<QString> ApplyRule(int index);
    int32_t Number(int index);
    void SetEnabled(int index, bool on) { enabled_[static_cast<size_t>(index)] = on; }
    void OrderPair(int first);

    OptSettingsEdit edit_;
    const BandLimits& bands_;
    bool loading_ = true;
    std::array<bool, kOptListCount> enabled_{};
    std::array<int, kOptListCount> generation_{};
};
