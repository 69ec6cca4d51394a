/*
 * AlertEdit holds the state of the alarm settings dialog: choice lists for the analog, digital,
 * lone-worker and man-down delay settings, the alarm contact ID as text, and a working copy of the
 * codeplug's Alert record. The constructor fills every list's texts, then selects positions from
 * the copy and runs the enabling rules. Each Choose method accepts a new position only if it is in
 * range (and, for analog and digital lists, only if the list is enabled), then re-runs the rules
 * tied to that list. Commit turns the positions back into stored values and writes them into the
 * codeplug; nothing reaches the codeplug before it.
 */
#include "model/alert_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/field_limits.h"
#include "model/lookups.h"

#include <algorithm>

namespace {

// One looked-up text per key, in the order given, so a list position equals the key's place in the
// call.
QStringList AlertTexts(std::initializer_list<int32_t> keys) {
    QStringList out;
    for (int32_t key : keys) out << GetLangText(key);
    return out;
}

// "1".."n", each behind the leading text.
QStringList AlarmNumberTexts(int first, int last, const QString& leading = QString()) {
    QStringList out;
    for (int n = first; n <= last; ++n) out << leading + QString::number(n);
    return out;
}

// An empty list has index -1, which is stored as 0.
int16_t AlarmPosition(const ChoiceState& list) { return static_cast<int16_t>(std::max(list.index, 0)); }

}   // namespace

// Only ASCII digits count, and all other characters are skipped, so "12a3" gives 123 and empty
// text gives 0. The running value is 64-bit and clamped at AlarmContactIdMax after every digit, so
// a long run of digits stops at the maximum instead of overflowing.
int32_t AlarmContactId(const QString& text) {
    int64_t value = 0;
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127) continue;
        value = std::min<int64_t>(value * 10 + (c.unicode() - u'0'), AlarmContactIdMax);
    }
    return static_cast<int32_t>(value);
}

AlertEdit::AlertEdit(Codeplug& set) : set_(set) {
    // Times are stored 1-based and shown as "1".."255", so a stored time n sits at position n-1.
    // Cycles put one extra text first, so a stored cycle n sits at position n.
    const QStringList times = AlarmNumberTexts(1, 255);
    const QStringList cycles = QStringList{GetLangText(2636)} + times;
    analog_[AlertList::AnaKind].entries = AlertTexts({2630, 2631, 2632, 2633});
    analog_[AlertList::ToneType].entries =
        QStringList{GetLangText(2436), QStringLiteral("DTMF"), QStringLiteral("5Tone")};
    for (int i : {AlertList::Time, AlertList::TxTime, AlertList::RxTime}) analog_[i].entries = times;
    analog_[AlertList::Set1].entries = AlertTexts({2634, 2635});
    analog_[AlertList::Cycle].entries = cycles;
    digital_[AlertList::DigiKind].entries = AlertTexts({2630, 2631, 30234, 30235});
    digital_[AlertList::Ring].entries = AlertTexts({20553, 20554, 20555, 20556});
    digital_[AlertList::Ring].visible = false;
    digital_[AlertList::CallType].entries = AlertTexts({20550, 20551, 20552});
    for (int i : {AlertList::DigiTime, AlertList::DigiTxTime, AlertList::DigiRxTime}) digital_[i].entries = times;
    digital_[AlertList::DigiSet].entries = AlertTexts({2634, 2635});
    digital_[AlertList::DigiCycle].entries = cycles;
    alone_[0].entries = AlarmNumberTexts(1, 256, GetLangText(30230));
    alone_[1].entries = AlarmNumberTexts(1, 256, GetLangText(30231));
    alone_[2].entries = AlertTexts({30232, 30233});
    // "0".."255": the position is the stored delay itself.
    manDownDelay_.entries = AlarmNumberTexts(0, 255);

    // The alarm channels: analog channels on the analog list, digital ones on the digital list,
    // each entry carrying its channel number.
    const auto channels = [&](int16_t kind, ChoiceState& list, std::vector<int32_t>& values) {
        // Texts and values come back in matching order; the values, kept as 1-based channel
        // numbers, let Commit map a position back to a channel.
        const ChoiceFill fill = ShowCBL_CH_Sorted(set_, kind, QString(), 0);
        list.entries = fill.Texts();
        for (const QString& v : fill.Values()) values.push_back(v.toInt());
    };
    channels(0, analog_[AlertList::AnaChan], anaChanValues_);
    channels(1, digital_[AlertList::DigiChan], digiChanValues_);

    // Changes go into this copy only; Commit writes it back.
    edit_ = set_.SettingsData.Alert;
    const Alert& a = edit_;
    Select(analog_[AlertList::AnaKind], a.AnaKind);
    // Rules follow the selections they read, and FillToneIds needs ToneType chosen first, since
    // the ID list depends on it.
    KindRule();
    Select(analog_[AlertList::ToneType], a.ToneType);
    FillToneIds();
    SelectToneId();
    // A stored time of 0 gives position -1, which Select turns into the first entry.
    Select(analog_[AlertList::Time], a.Time - 1);
    Select(analog_[AlertList::TxTime], a.Tx_Time - 1);
    Select(analog_[AlertList::RxTime], a.Rx_Time - 1);
    Select(analog_[AlertList::Set1], a.Set1);
    ChannelRule(analog_[AlertList::Set1].index, analog_[AlertList::AnaChan]);
    SelectChannel(analog_[AlertList::AnaChan], anaChanValues_, a.AnaChan);
    Select(analog_[AlertList::Cycle], a.Cycle);
    Select(digital_[AlertList::DigiKind], a.DigiKind);
    SelectChannel(digital_[AlertList::DigiChan], digiChanValues_, a.DigiChan);
    Select(digital_[AlertList::CallType], a.AlarmContact.Call_Type);
    Select(digital_[AlertList::Ring], a.AlarmContact.Ring);
    CallTypeRule();
    Select(digital_[AlertList::DigiTime], a.Digi_Time - 1);
    Select(digital_[AlertList::DigiTxTime], a.Digi_Tx_Time - 1);
    Select(digital_[AlertList::DigiRxTime], a.Digi_Rx_Time - 1);
    Select(digital_[AlertList::DigiSet], a.Digi_Set);
    ChannelRule(digital_[AlertList::DigiSet].index, digital_[AlertList::DigiChan]);
    Select(digital_[AlertList::DigiCycle], a.Digi_Cycle);
    Select(alone_[0], a.AloneTime);
    Select(alone_[1], a.AloneProTime);
    Select(alone_[2], a.AloneAck);
    // As stored: one beyond the range is shown and refused on OK like a typed one.
    contactId_ = QString::number(a.AlarmContact.Code);
    manDown_ = IntToBool(set_.SettingsData.Option.FailAlarm);
    receiveAlarm_ = IntToBool(a.DigiAlarmRevEn);
    Select(manDownDelay_, set_.SettingsData.Option.ManDownWait);
}

// A position outside the list falls back to the first entry; an empty list gets -1 so Commit can
// tell that nothing is chosen.
void AlertEdit::Select(ChoiceState& list, int position) {
    if (list.entries.isEmpty())
        list.index = -1;
    else
        list.index = position >= 0 && position < list.entries.size() ? position : 0;
}

// A match needs both the channel number (stored index + 1) and the channel's current name at the
// same position; with no match, the first entry is chosen.
void AlertEdit::SelectChannel(ChoiceState& list, const std::vector<int32_t>& values, int16_t index) {
    const QString name = Get_CH_Name(set_, index, QString());
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == index + 1 && list.entries[static_cast<int>(i)] == name) {
            list.index = static_cast<int>(i);
            return;
        }
    }
    Select(list, 0);
}

// ToneType position 1 is DTMF and 2 is 5Tone, following the constructor's texts; any other
// position leaves no IDs to choose.
void AlertEdit::FillToneIds() {
    ChoiceState& ids = analog_[AlertList::ToneId];
    switch (analog_[AlertList::ToneType].index) {
    case 1:
        ids.entries = ShowCBL_DTMFID(set_).Texts();
        break;
    case 2:
        ids.entries = ShowCBL_5ToneID(set_).Texts();
        break;
    default:
        ids.entries.clear();
        break;
    }
}

void AlertEdit::SelectToneId() {
    // Always the ID the dialog opened with, whichever type was chosen since.
    ChoiceState& ids = analog_[AlertList::ToneId];
    // IDs are listed as 1-based numbers: a stored Tone_ID of 4 looks for "5". When it is not
    // found, indexOf gives -1, so Select picks the first entry, or -1 if the list is empty.
    const int at = static_cast<int>(ids.entries.indexOf(QString::number(edit_.Tone_ID + 1)));
    Select(ids, at);
}

// At AnaKind position 0, only Time is enabled; any other kind enables the tone type, tone ID, Tx
// and Rx times and disables Time.
void AlertEdit::KindRule() {
    const bool off = analog_[AlertList::AnaKind].index == 0;
    analog_[AlertList::Time].enabled = off;
    for (int i : {AlertList::ToneType, AlertList::ToneId, AlertList::TxTime, AlertList::RxTime})
        analog_[i].enabled = !off;
}

// Set position 0 enables the channel list and 1 disables it; any other position leaves it as it
// was.
void AlertEdit::ChannelRule(int setPosition, ChoiceState& channels) {
    if (setPosition == 0)
        channels.enabled = true;
    else if (setPosition == 1)
        channels.enabled = false;
}

void AlertEdit::CallTypeRule() {
    ChoiceState& ring = digital_[AlertList::Ring];
    // Any call type past the first resets Ring to its first entry and locks it there.
    if (digital_[AlertList::CallType].index > 0) {
        Select(ring, 0);
        ring.enabled = false;
    } else {
        ring.enabled = true;
    }
}

void AlertEdit::ChooseAnalog(int i, int position) {
    if (i < 0 || i >= static_cast<int>(analog_.size())) return;
    ChoiceState& list = analog_[static_cast<size_t>(i)];
    // A disabled list refuses changes, so a choice locked by a rule cannot be altered from
    // outside.
    if (!list.enabled || position < 0 || position >= list.entries.size()) return;
    list.index = position;
    if (i == AlertList::AnaKind) KindRule();
    if (i == AlertList::ToneType) {
        FillToneIds();
        // The refilled ID list is matched against the ID stored when the dialog opened, not
        // against the previous selection.
        SelectToneId();
    }
    if (i == AlertList::Set1) ChannelRule(position, analog_[AlertList::AnaChan]);
}

void AlertEdit::ChooseDigital(int i, int position) {
    if (i < 0 || i >= static_cast<int>(digital_.size())) return;
    ChoiceState& list = digital_[static_cast<size_t>(i)];
    if (!list.enabled || position < 0 || position >= list.entries.size()) return;
    list.index = position;
    if (i == AlertList::CallType) CallTypeRule();
    if (i == AlertList::DigiSet) ChannelRule(position, digital_[AlertList::DigiChan]);
}

void AlertEdit::ChooseAlone(int i, int position) {
    if (i < 0 || i >= static_cast<int>(alone_.size())) return;
    ChoiceState& list = alone_[static_cast<size_t>(i)];
    // These lists have no enabled flag check.
    if (position >= 0 && position < list.entries.size()) list.index = position;
}

void AlertEdit::ChooseManDownDelay(int position) {
    if (position >= 0 && position < manDownDelay_.entries.size()) manDownDelay_.index = position;
}

void AlertEdit::ContactIdLeft(const QString& text) {
    double value = 0;
    // Only the trimmed text is tested; when it is neither empty nor a number, the untrimmed
    // original is kept.
    const QString t = TrimAtNul(text);
    // An emptied box is no alarm contact (0); a number loses its leading zeros; anything else stays.
    contactId_ = t.isEmpty() ? QStringLiteral("0") : TryParseNumber(t, value) ? Format_ID_Text(t, 0) : text;
}

QString AlertEdit::ContactIdRefusal() const {
    const FieldLimit& range = LimitOf(NumberField::AlarmContactId);
    double value = 0;
    // An empty result means the text fits the AlarmContactId limit; otherwise the message names
    // the text and its range.
    return CheckNumber(contactId_, range, value) == NumberCheck::Fits ? QString() : RangeMessage(contactId_, range);
}

void AlertEdit::Commit() {
    Alert& a = edit_;
    const auto channel = [](const ChoiceState& list, const std::vector<int32_t>& values) {
        // An empty channel list (index -1) stores channel 0.
        const int32_t number = list.index >= 0 ? values[static_cast<size_t>(list.index)] : 1;
        return static_cast<int16_t>(number - 1);
    };
    a.AnaKind = AlarmPosition(analog_[AlertList::AnaKind]);
    a.ToneType = AlarmPosition(analog_[AlertList::ToneType]);
    // An ID text that does not parse, as with an empty ID list, defaults to 1 and is stored as 0.
    a.Tone_ID = static_cast<int16_t>(StrToLongDef(analog_[AlertList::ToneId].Text(), 1) - 1);
    // Positions are 0-based and stored times 1-based, so position 0 stores 1.
    a.Time = static_cast<int16_t>(AlarmPosition(analog_[AlertList::Time]) + 1);
    a.Tx_Time = static_cast<int16_t>(AlarmPosition(analog_[AlertList::TxTime]) + 1);
    a.Rx_Time = static_cast<int16_t>(AlarmPosition(analog_[AlertList::RxTime]) + 1);
    a.Set1 = AlarmPosition(analog_[AlertList::Set1]);
    a.AnaChan = channel(analog_[AlertList::AnaChan], anaChanValues_);
    a.Cycle = AlarmPosition(analog_[AlertList::Cycle]);
    a.DigiKind = AlarmPosition(digital_[AlertList::DigiKind]);
    a.DigiChan = channel(digital_[AlertList::DigiChan], digiChanValues_);
    a.AlarmContact.Ring = AlarmPosition(digital_[AlertList::Ring]);
    a.AlarmContact.Call_Type = AlarmPosition(digital_[AlertList::CallType]);
    a.AloneTime = AlarmPosition(alone_[0]);
    a.AloneProTime = AlarmPosition(alone_[1]);
    a.AloneAck = AlarmPosition(alone_[2]);
    a.Digi_Time = static_cast<int16_t>(AlarmPosition(digital_[AlertList::DigiTime]) + 1);
    a.Digi_Tx_Time = static_cast<int16_t>(AlarmPosition(digital_[AlertList::DigiTxTime]) + 1);
    a.Digi_Rx_Time = static_cast<int16_t>(AlarmPosition(digital_[AlertList::DigiRxTime]) + 1);
    a.Digi_Set = AlarmPosition(digital_[AlertList::DigiSet]);
    a.Digi_Cycle = AlarmPosition(digital_[AlertList::DigiCycle]);
    // The contact ID is not range-checked here; AlarmContactId clamps whatever text is held.
    a.AlarmContact.Code = AlarmContactId(contactId_);
    // The texts no control shows go back as they came, cut at their end.
    a.AlarmContact.Name = a.AlarmContact.Name.Text();
    a.AlarmContact.City = a.AlarmContact.City.Text();
    a.SMS_Str = a.SMS_Str.Text();
    a.D_Stun_Str = a.D_Stun_Str.Text();
    a.D_Kill_Str = a.D_Kill_Str.Text();
    a.D_Awake_Str = a.D_Awake_Str.Text();
    a.DigiAlarmRevEn = receiveAlarm_ ? 1 : 0;
    set_.SettingsData.Option.FailAlarm = manDown_ ? 1 : 0;
    set_.SettingsData.Option.ManDownWait = static_cast<uint8_t>(AlarmPosition(manDownDelay_));
    // The Option fields are written to the codeplug directly, while the Alert record goes back
    // whole from the copy.
    set_.SettingsData.Alert = edit_;
}
