/*
 * Holds the four small record editors. Each Load clamps the record number and copies the stored
 * fields into the boxes. The setters cut typed text to the field width, and the Left methods
 * normalise a number box. Store repeats that normalisation and validates. On success it writes
 * into the codeplug table: radio IDs, call book entries and FM channels are written in place,
 * while a prefab message copies its whole edit_ record back. Radio IDs and FM channels then call
 * their upkeep routines. A refused store returns before anything in the table is touched.
 */
#include "model/identity_edit.h"

#include "app/lang_text.h"
#include "app/bands.h"
#include "app/freq_helpers.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/field_limits.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "model/value_texts.h"
#include "platform/reporter.h"

#include <algorithm>

namespace {

// A fixed text field as the record editors store it: the text, one NUL, blanks.
template <class Field>
void PutRecordText(Field& field, const QString& text) {
    field = text + QChar(u'\0');
}

// Empty text is no digit string: "007" passes, "12a" and "" fail.
bool IsDigitText(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}   // namespace

QString ByteLimited(const QString& text, int16_t maxBytes) {
    const QString trimmed = text.trimmed();
    // For example, "  AB  " under an 8-byte limit stays as typed, blanks included.
    return IsStrOverLen(trimmed, maxBytes) ? CutStrByLen(trimmed, maxBytes) : text;
}

// --- radio IDs -----------------------------------------------------------------------------------

void RadioIdEdit::Load(int32_t number) {
    // An out-of-range number shows the nearest record instead of reading outside Persons.
    number_ = std::clamp(number, 1, LastNumber);
    const Person& p = set_.Persons[static_cast<size_t>(number_ - 1)];
    // An unused record shows empty boxes and CC 0.
    if (p.Valid < 1) {
        id_.clear();
        name_.clear();
        shownName_.clear();
        cc_ = 0;
        return;
    }
    id_ = Get_Str_Long(p.Code);
    // A stored CC outside 0..15 is shown and stored again as 0.
    cc_ = p.CC >= 0 && p.CC <= 15 ? p.CC : 0;
    name_ = shownName_ = p.Name.Text();
}

void RadioIdEdit::SetId(const QString& text) { id_ = ByteLimited(text, IdBytes); }
void RadioIdEdit::SetName(const QString& text) { name_ = ByteLimited(text, NameBytes); }

void RadioIdEdit::NameFocused() {
    if (RTrimAtNul(name_).isEmpty()) name_ = GetDefaultName_Radio(set_, static_cast<int16_t>(number_ - 1));
}

void RadioIdEdit::IdLeft() {
    double value = 0;
    // Out of range or no number: kept as typed, for the store to refuse with the range.
    if (TryParseNumber(TrimAtNul(id_), value)) id_ = Format_ID_Text(id_, 0);
}

bool RadioIdEdit::Store(GridRefresh& refresh) {
    const int32_t index = number_ - 1;
    Person& p = set_.Persons[static_cast<size_t>(index)];
    const int16_t oldValid = p.Valid;
    // Normalises the ID even if the box never lost focus.
    IdLeft();
    const QString id = RTrimAtNul(id_);
    // A name typed without an ID would be lost: say so and keep the record on screen.
    const QString typedName = RTrimAtNul(name_);
    if (id.isEmpty() && !typedName.isEmpty() && typedName != RTrimAtNul(shownName_)) {
        reporter_.Message(GetLangText(99286), MsgIcon::Exclamation);
        return false;
    }
    const FieldLimit& range = LimitOf(NumberField::RadioId);
    double value = 0;
    // The range is checked only for a typed ID; an empty ID frees the record below.
    if (!id.isEmpty() && CheckNumber(id, range, value) != NumberCheck::Fits) {
        reporter_.Message(RangeMessage(id, range), MsgIcon::Exclamation);
        return false;
    }
    if (!id.isEmpty()) {
        QString name = RTrimAtNul(name_);
        // Uniqueness is checked before the default name fills an empty one.
        if (!Check_Name_Unique(set_, index, 1, name)) {
            reporter_.Message(GetLangText(99000));
            return false;
        }
        if (name.isEmpty()) name = GetDefaultName_Radio(set_, static_cast<int16_t>(index));
        // Falls back to 1 if conversion fails; the range was already checked above.
        p.Code = StrToLongDef(id, 1);
        p.CC = cc_;
        PutRecordText(p.Name, name);
        p.Valid = 1;
    } else {
        // Freeing only clears Valid; the ID, CC and name stay in the record.
        p.Valid = 0;
    }
    // oldValid lets the upkeep routine see whether the record's use changed.
    Update_Person(set_, number_, oldValid, refresh);
    return true;
}

// --- call book -----------------------------------------------------------------------------------

void CallBookEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, LastNumber);
    const CB& cb = set_.CBs[static_cast<size_t>(number_ - 1)];
    if (cb.Valid < 1) {
        numberText_.clear();
        name_.clear();
        shownName_.clear();
        return;
    }
    // The stored digit count Num goes with CallID to rebuild the shown number.
    numberText_ = Get_LeftTrim(cb.CallID.Text(), cb.Num);
    name_ = shownName_ = cb.CBName.Text();
}

void CallBookEdit::SetNumber(const QString& text) { numberText_ = ByteLimited(text, NumberBytes); }
void CallBookEdit::SetName(const QString& text) { name_ = ByteLimited(text, NameBytes); }

void CallBookEdit::NumberLeft() {
    // The number is dialled digit by digit: zeros in front count, and nothing but digits belongs.
    if (!IsDigitText(RTrimAtNul(numberText_))) numberText_.clear();
}

bool CallBookEdit::Store() {
    const int32_t index = number_ - 1;
    CB& cb = set_.CBs[static_cast<size_t>(index)];
    // A number with any non-digit is cleared here. Stored under the shown name, the entry is then
    // freed rather than refused.
    NumberLeft();
    const QString number = RTrimAtNul(numberText_);
    // A name typed without a number would be lost: say so and keep the entry on screen.
    const QString typedName = RTrimAtNul(name_);
    if (number.isEmpty() && !typedName.isEmpty() && typedName != RTrimAtNul(shownName_)) {
        reporter_.Message(GetLangText(99287), MsgIcon::Exclamation);
        return false;
    }
    if (number.isEmpty()) {
        cb.Valid = 0;
        return true;
    }
    // List 4 is the call book; the number is checked before the name.
    if (!Check_ID_Unique(set_, index, 4, number, 0)) {
        reporter_.Message(GetLangText(99001));
        return false;
    }
    const QString name = RTrimAtNul(name_);
    if (!Check_Name_Unique(set_, index, 4, name)) {
        reporter_.Message(GetLangText(99000));
        return false;
    }
    // Num counts characters, leading zeros included: "0071" gives 4.
    cb.Num = static_cast<int16_t>(number.size());
    PutRecordText(cb.CallID, number);
    PutRecordText(cb.CBName, name);
    cb.Valid = 1;
    return true;
}

// --- prefab messages -----------------------------------------------------------------------------

void SmsEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, LastNumber);
    edit_ = set_.PreSMSs[static_cast<size_t>(number_ - 1)];
    // An unused record shows an empty text.
    text_ = edit_.Valid < 1 ? QString() : edit_.Context.Text();
}

void SmsEdit::SetText(const QString& text) { text_ = ByteLimited(text, TextBytes); }

bool SmsEdit::Store() {
    const QString text = RTrimAtNul(text_);
    QString bare = text;
    // Line breaks are removed only for the emptiness test; the stored text keeps them. "\r\n
    // \r\n" frees the record.
    bare.remove(QStringLiteral("\r\n"));
    if (!bare.trimmed().isEmpty()) {
        edit_.Code = 0;
        PutRecordText(edit_.Context, text);
        edit_.Readed = 0;
        edit_.Attr = 0;
        edit_.Valid = 1;
    } else {
        edit_.Valid = 0;
    }
    // Store never refuses, so it always returns true.
    set_.PreSMSs[static_cast<size_t>(number_ - 1)] = edit_;
    return true;
}

// --- FM channels ---------------------------------------------------------------------------------

FmEdit::FmEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {
    scan_.entries = {GetLangText(21350), GetLangText(21351)};
}

void FmEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, LastNumber);
    // The VFO's scan box is fixed at entry 0 and disabled. Channels start at entry 1 until a used
    // record sets it.
    scan_.index = Vfo() ? 0 : 1;
    scan_.enabled = !Vfo();
    const Fmdata& fm = set_.FMDadas[static_cast<size_t>(number_ - 1)];
    if (fm.Valid < 1) {
        frequency_.clear();
        return;
    }
    frequency_ = FormatFreq2(fm.RxFre);
    // A stored Scan outside 0..1 shows as entry 0.
    scan_.index = fm.Scan >= 0 && fm.Scan <= 1 ? fm.Scan : 0;
}

// The limit is in characters here, not bytes.
void FmEdit::SetFrequency(const QString& text) { frequency_ = text.left(FrequencyChars); }

void FmEdit::ChooseScan(int index) {
    // Ignored for the VFO and for an index outside the entries.
    if (scan_.enabled && index >= 0 && index < scan_.entries.size()) scan_.index = index;
}

bool FmEdit::FrequencyIsNumber() const {
    // An emptied box frees the channel; a text that is no number stays for the user to mend.
    const QString t = TrimAtNul(frequency_);
    double value = 0;
    // Empty text passes, so that an emptied box can free the channel.
    if (t.isEmpty() || TryParseNumber(t, value)) return true;
    reporter_.Message(RangeMessage(t, Bands().FmFreqMin, Bands().FmFreqMax), MsgIcon::Exclamation);
    return false;
}

void FmEdit::FrequencyLeft() {
    if (FrequencyIsNumber()) frequency_ = ShowFMFreText(frequency_, reporter_);
}

bool FmEdit::Store() {
    Fmdata& fm = set_.FMDadas[static_cast<size_t>(number_ - 1)];
    // A non-number is refused before anything is written.
    if (!FrequencyIsNumber()) return false;
    frequency_ = ShowFMFreText(frequency_, reporter_);
    double value = 0;
    // After normalising, only an empty box fails to parse. It frees a channel and leaves the VFO
    // as it was.
    if (TryParseNumber(frequency_, value)) {
        fm.RxFre = value;
        // max guards the store against a negative choice index.
        fm.Scan = static_cast<int16_t>(std::max(scan_.index, 0));
        fm.Valid = 1;
    } else if (!Vfo()) {
        fm.Valid = 0;
    }
    // Runs after every accepted store, even when the VFO was left unchanged.
    Update_FM(set_);
    return true;
}
