#pragma once
// The APRS settings editor without its window. It keeps every bound control of the dialog as plain
// state, numbered as the form numbers them (choice k is ComboBox1(k), text box k is TextBox1(k)),
// the rules that run while the user edits, and the store on OK. The dialog mirrors this state into
// widgets and hands the user's actions back.
//
// What is stored when:
// - the receive list (ANA_APRS) and the nine receive-filter switches go into the working record the
//   moment they are edited; Cancel does not take them back;
// - the altitude unit becomes the program's unit (Settings().highunit) as soon as it is chosen;
// - everything else reaches the record only through Store (OK).
//
// The record is shown once, by Load; nothing shows it again behind the user's back, so unsaved edits
// survive whatever happens to the window. Typed and pasted text alike pass through SetText, which
// keeps each box to its character set and length; Store checks every box again before it writes.
#include "model/channel_edit.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

struct Codeplug;
class Reporter;

// Members of the choice array (ComboBox1) by the field they show. Positions not named here are
// controls the dialog never shows and no field is bound to.
namespace AprsCombo {
enum : int {
    TxDelay = 1,
    SubToneKind = 2,
    Ctcss = 3,
    Dcs = 4,
    ManualInterval = 5,
    AutoInterval = 6,
    SideTone = 7,
    FixedBeacon = 8,
    DestSsid = 13,
    OwnSsid = 14,
    TxPower = 15,
    Prewave = 16,
    NorthSouth1 = 17,
    EastWest1 = 18,
    Roaming = 23,
    RepeaterDelay = 24,
    CallType0 = 27,
    Bandwidth = 35,
    DisplayTime = 36,
    AltitudeUnit = 37,
    PassAll = 38,
    Count = 53
};
}
// Members of the text-box array (TextBox1).
namespace AprsBox {
enum : int {
    TxFreq = 0,
    DestCall = 1,
    OwnCall = 2,
    Path = 3,
    SymbolTable = 4,
    Symbol = 5,
    BeaconText = 6,
    Latitude1 = 9,
    Longitude1 = 10,
    TargetId0 = 11,
    Freq0 = 19,
    Count = 41
};
}

inline constexpr int kAprsPositions = 8;   // fixed beacon positions
inline constexpr int kAprsDigitalRows = 8;
inline constexpr int kAprsReceiveEntries = 32;
inline constexpr int kAprsFilterBits = 9;
inline constexpr int32_t kAprsTargetIdMax = 16777215;

// The text boxes and lists of fixed position p (0..7).
int AprsLatitudeBox(int p);
int AprsLongitudeBox(int p);
int AprsNorthSouthCombo(int p);
int AprsEastWestCombo(int p);

// Maximum length of text box k in characters; 0 for a box the dialog does not have.
int AprsBoxMaxLength(int k);
// Character c as box k takes it (call signs and the path raise letters), null when the box takes
// no such character; and what the box takes, in words, for the user whose text it refused.
QChar AprsBoxKey(int k, QChar c);
QString AprsBoxKeysText(int k);

// The text a box keeps of what was typed or pasted: characters outside 0..127 and outside the box's
// set are dropped (call signs: A-Z and 0-9, lower case taken as upper case; frequencies and
// coordinates: digits and "."; target IDs: digits; the path: upper case), then a text longer than
// the box holds is trimmed and cut to its length.
QString AprsBoxText(int k, const QString& text);
// The altitude box keeps digits only.
QString AprsAltitudeText(const QString& text);

// Altitude of a box text, limited to the unit's range (0..65535 feet, 0..19975 metres); an empty
// text or one without a number is 0.
int32_t AprsAltitudeValue(const QString& text, int unit);
// Feet shown in the unit (1 metres) and back, rounded half to even.
int32_t AprsFeetToUnit(int32_t feet, int unit);
int32_t AprsUnitToFeet(int32_t value, int unit);

// A decimal-degree coordinate as whole degrees, whole minutes and hundredths of a minute
// (hundredths at most 99), and back.
struct AprsDegrees {
    int16_t degrees = 0;
    int16_t minutes = 0;
    int16_t hundredths = 0;
    bool operator==(const AprsDegrees&) const = default;
};
AprsDegrees AprsSplitDegrees(double value);
double AprsJoinDegrees(int16_t degrees, int16_t minutes, int16_t hundredths);

// A target-ID text as it stands after leaving its box: "" when it holds no digits or anything but
// digits (blanks aside), else the decimal value (one beyond kAprsTargetIdMax is refused by the store).
QString AprsTargetIdText(const QString& text);

// The language keys the editor looks up (captions and list entries), for the language-file check.
std::vector<int32_t> AprsTextKeys();

class AprsEdit {
public:
    // Works on the set's APRS record; messages go to the reporter.
    AprsEdit(Codeplug& set, Reporter& reporter);

    // Builds every list and shows the stored record. Entries of the receive list without a call sign
    // are switched off in the record here.
    void Load();

    // --- the user's actions ----------------------------------------------------------------------
    void ChooseCombo(int k, int index);
    void ChooseChannel(int row, int index);
    void ChooseSlot(int row, int index);
    // Every change of text box k; the box keeps AprsBoxText of it.
    void SetText(int k, const QString& text);
    void SetAltitudeText(const QString& text);
    // Leaving a box: frequencies are brought into the bands, coordinates into range, target IDs
    // cleaned (a first-row ID of exactly 16777215 makes the row an all-call), the altitude written
    // as a number. A target ID or altitude out of range stays as typed; the store refuses it.
    void LeaveText(int k);
    void LeaveAltitude();
    // A coordinate box is about to lose the focus: false (reported) when its text is not a number
    // and the box must keep the focus.
    bool MayLeaveCoordinate(int k);

    // The receive list: grid row e (0..31), column 1 receive permission (0 off, 1 on), 2 the call
    // sign, 3 the SSID (0..15, 16 off). Each is written into the record at once.
    void SetReceiveAllow(int e, int position);
    void SetReceiveCallSign(int e, const QString& text);
    void SetReceiveSsid(int e, int position);
    // Whether the permission and SSID cells of the entry can be edited: only while it has a call sign.
    bool ReceiveEditable(int e) const;
    // Where Enter in the editor of a receive-list cell leads: the permission on to the call sign, a
    // call sign on to its SSID, an empty call sign down to the next entry's call sign (the last
    // entry wraps to the first). The SSID is the last column and stays.
    struct Cell {
        int Row;
        int Column;
        bool operator==(const Cell&) const = default;
    };
    static Cell ReceiveCellAfterEnter(int e, int column, const QString& text);
    void SetFilterBit(int i, bool on);

    // OK. Refused (nothing written, the dialog stays) when the first target ID is empty or a
    // coordinate box holds no number; the reason is reported.
    enum class StoreResult { Stored, Refused };
    StoreResult Store();

    // --- state the dialog shows ------------------------------------------------------------------
    const ChoiceState& Combo(int k) const { return combo_[static_cast<size_t>(k)]; }
    const ChoiceState& Channel(int row) const { return channel_[static_cast<size_t>(row)]; }
    const QStringList& ChannelValues() const { return channelValues_; }
    const ChoiceState& Slot(int row) const { return slot_[static_cast<size_t>(row)]; }
    QString Text(int k) const { return text_[static_cast<size_t>(k)]; }
    QString AltitudeText() const { return altitude_; }
    bool TabsEnabled() const { return Combo(AprsCombo::FixedBeacon).index > 0; }
    int CurrentTab() const { return std::max(0, Combo(AprsCombo::FixedBeacon).index - 1); }
    // Receive list and filter shown: feature flag 9.
    bool ReceiveVisible() const;
    QString ReceiveCell(int e, int column) const { return cells_[static_cast<size_t>(e)][static_cast<size_t>(column)]; }
    static const QStringList& AllowEntries();
    static const QStringList& SsidEntries();
    bool FilterBit(int i) const;
    // The unit the altitude is shown in: 0 feet, 1 metres.
    int Unit() const;

private:
    bool AltitudeFits(int unit) const;
    static double AltitudeMax(int unit);
    ChoiceState& C(int k) { return combo_[static_cast<size_t>(k)]; }
    void FillLists();
    void ShowRecord();
    void ShowPosition(int k, int value);
    void ShowReceiveRow(int e);
    void LeaveFrequency(int k);
    void LeaveCoordinate(int k);
    void LeaveTargetId(int k, bool callTypeRule);
    bool CoordinatesValid();

    Codeplug& set_;
    Reporter& reporter_;
    std::array<ChoiceState, AprsCombo::Count> combo_{};
    std::array<ChoiceState, kAprsDigitalRows> channel_{};
    QStringList channelValues_;
    std::array<ChoiceState, kAprsDigitalRows> slot_{};
    std::array<QString, AprsBox::Count> text_{};
    QString altitude_;
    std::array<std::array<QString, 4>, kAprsReceiveEntries> cells_{};
    double shownTxFreq_ = 0;
    bool idCheck_ = false;   // carried through the dialog, never shown
};
