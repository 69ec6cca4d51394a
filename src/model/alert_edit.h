#pragma once
// The alarm-settings editor without its window: the analog alarm (list array `Analog`, 0..8), the
// digital alarm (`Digital`, 0..8), the lone worker (`Alone`, 0..2), the man-down switch and delay,
// the receive-alarm switch and the ID of the alarm contact. It works on a copy of Alert taken when
// it opens; Commit (OK) writes the shown choices into the copy, the copy over the working Alert and
// the two man-down fields into Option. Dropping the object is Cancel.
//
// Every list shows the entry at its stored position, the first entry when the position lies
// outside; the stored value is then the shown entry's, so OK normalises what it cannot show.
#include "model/channel_edit.h"
#include "model/settings_records.h"

#include <array>
#include <cstdint>
#include <vector>

struct Codeplug;

namespace AlertList {
// The analog alarm.
enum : int {
    AnaKind = 0,
    ToneType = 1,
    ToneId = 2,
    Time = 3,
    TxTime = 4,
    RxTime = 5,
    Set1 = 6,
    AnaChan = 7,
    Cycle = 8
};
// The digital alarm.
enum : int {
    DigiKind = 0,
    DigiChan = 1,
    Ring = 2,
    CallType = 3,
    DigiTime = 4,
    DigiTxTime = 5,
    DigiRxTime = 6,
    DigiSet = 7,
    DigiCycle = 8
};
}   // namespace AlertList

// The alarm contact's ID: radio IDs and talk groups are 24 bits.
constexpr int32_t AlarmContactIdMax = 16777215;

class AlertEdit {
public:
    explicit AlertEdit(Codeplug& set);

    const ChoiceState& Analog(int i) const { return analog_[static_cast<size_t>(i)]; }
    const ChoiceState& Digital(int i) const { return digital_[static_cast<size_t>(i)]; }
    const ChoiceState& Alone(int i) const { return alone_[static_cast<size_t>(i)]; }
    const ChoiceState& ManDownDelay() const { return manDownDelay_; }
    bool ManDown() const { return manDown_; }
    bool ReceiveAlarm() const { return receiveAlarm_; }
    QString ContactIdText() const { return contactId_; }

    // --- the user's actions ----------------------------------------------------------------------
    void ChooseAnalog(int i, int position);
    void ChooseDigital(int i, int position);
    void ChooseAlone(int i, int position);
    void ChooseManDownDelay(int position);
    void SetManDown(bool on) { manDown_ = on; }
    void SetReceiveAlarm(bool on) { receiveAlarm_ = on; }
    // The ID box left: an emptied box is 0 (none), a number loses its leading zeros.
    void ContactIdLeft(const QString& text);
    // Why OK may not store the ID: outside 0..16777215, the range in the message; empty when it may.
    QString ContactIdRefusal() const;

    // OK.
    void Commit();

    const Alert& Edit() const { return edit_; }

private:
    static void Select(ChoiceState& list, int position);
    void FillToneIds();
    void SelectToneId();
    void KindRule();
    void ChannelRule(int setPosition, ChoiceState& channels);
    void CallTypeRule();
    void SelectChannel(ChoiceState& list, const std::vector<int32_t>& values, int16_t index);

    Codeplug& set_;
    Alert edit_{};
    std::array<ChoiceState, 9> analog_{};
    std::array<ChoiceState, 9> digital_{};
    std::array<ChoiceState, 3> alone_{};
    ChoiceState manDownDelay_;
    bool manDown_ = false;
    bool receiveAlarm_ = false;
    QString contactId_;
    // Channel numbers (1-based) behind the entries of the two channel lists.
    std::vector<int32_t> anaChanValues_, digiChanValues_;
};

// The alarm contact's ID as typed: its digits as a number within 0..16777215 (0 when it has none).
int32_t AlarmContactId(const QString& text);
