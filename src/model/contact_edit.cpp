#include "model/contact_edit.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/field_limits.h"
#include "model/identity_edit.h"
#include "model/list_ops.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/uniqueness.h"
#include "platform/reporter.h"

#include <algorithm>

namespace {

constexpr std::array<int16_t, ContactBox::Count> kContactBoxBytes = {8, 16, 15, 8, 16, 16, 16};

// A fixed text field as the editors store it: the text, one NUL, blanks.
template <class Field>
void PutContactText(Field& field, const QString& text) {
    field = text + QChar(u'\0');
}

QString AllCallText() { return QString::number(AllCallId); }

}   // namespace

ContactEdit::ContactEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {
    callType_.entries = {GetLangText(20550), GetLangText(20551), GetLangText(20552)};
}

int32_t ContactEdit::LastNumber(const Codeplug& set, int16_t list, int16_t page) {
    if (list != 17) return static_cast<int32_t>(set.Contacts.size());
    const int32_t left = set.RX_Contacts.size() - std::max<int32_t>(page, 0) * ContactPageSize;
    return std::clamp(left, 1, ContactPageSize);
}

int16_t ContactEdit::MaxBytes(int box) { return box >= 0 && box < ContactBox::Count ? kContactBoxBytes[box] : 0; }

bool ContactEdit::BoxVisible(int box) const {
    if (box < ContactBox::City || Database()) return true;
    return Program().ExtendedFlags[static_cast<size_t>(box - ContactBox::City)] != 0;
}

ContactRecord& ContactEdit::TableRecord() {
    return Database() ? set_.RX_Contacts[position_] : set_.Contacts[static_cast<size_t>(position_)];
}

bool ContactEdit::IsAllCallFree() const {
    const auto heldElsewhere = [this](const auto& table) {
        int32_t i = 0;
        for (const ContactRecord& c : table) {
            if (i++ != position_ && c.Valid > 0 && c.Code == AllCallId) return true;
        }
        return false;
    };
    return Database() ? !heldElsewhere(set_.RX_Contacts) : !heldElsewhere(set_.Contacts);
}

void ContactEdit::Load(int16_t list, int32_t number, int16_t page) {
    list_ = list == 17 ? 17 : 5;
    number = std::clamp(number, 1, LastNumber(set_, list_, page));
    position_ = Database() ? std::max<int32_t>(page, 0) * ContactPageSize + number - 1 : number - 1;
    edit_ = TableRecord();
    // A free database entry is all zero: a record stored there is numbered by its slot.
    if (Database() && edit_.Valid <= 0) edit_.ID = position_ + 1;
    texts_.fill(QString());
    idEnabled_ = true;

    if (edit_.Valid > 0) {
        texts_[ContactBox::Id] = Get_Str_Long(edit_.Code);
        texts_[ContactBox::Name] = edit_.Name.Text();
        texts_[ContactBox::City] = edit_.City.Text();
        texts_[ContactBox::CallSign] = edit_.CallSign.Text();
        texts_[ContactBox::Prov] = edit_.Prov.Text();
        texts_[ContactBox::Country] = edit_.Country.Text();
        texts_[ContactBox::Remarks] = edit_.Remarks.Text();
        callType_.index = edit_.Call_Type >= 0 && edit_.Call_Type <= 2 ? edit_.Call_Type : 0;
        BuildRing(edit_.Call_Type, edit_.Call_Type == 0 && edit_.MyFriend == 1);
        // A record is shown as stored: a clash of all-call IDs is the store's to report.
        idEnabled_ = texts_[ContactBox::Id] != AllCallText();
    } else {
        // A free slot starts clean: nothing of the record shown before carries over.
        texts_[ContactBox::Name] = GetDefaultName_Contact(set_, position_, list_);
        callType_.index = Database() ? 0 : 1;
        BuildRing(static_cast<int16_t>(callType_.index), false);
    }
    shown_ = texts_;
}

void ContactEdit::BuildRing(int16_t callType, bool friendText) {
    const QString two = GetLangText(friendText ? 20558 : 20557);
    if (callType == 0) {
        ring_.entries = {GetLangText(20553), GetLangText(20554), two};
        ringValues_ = {0, 1, 2};
    } else {
        ring_.entries = {GetLangText(20553), two};
        ringValues_ = {0, 2};
    }
    ring_.enabled = callType != 2;
    const auto at = std::find(ringValues_.begin(), ringValues_.end(), edit_.Ring);
    ring_.index = at == ringValues_.end() ? 0 : static_cast<int>(at - ringValues_.begin());
}

void ContactEdit::SetText(int box, const QString& text) {
    if (box < 0 || box >= ContactBox::Count) return;
    const QString value = ByteLimited(text, kContactBoxBytes[box]);
    texts_[static_cast<size_t>(box)] = value;
}

void ContactEdit::ChooseCallType(int index) {
    if (index < 0 || index >= callType_.entries.size() || index == callType_.index) return;
    callType_.index = index;
    CallTypeChanged();
}

void ContactEdit::CallTypeChanged() {
    BuildRing(static_cast<int16_t>(callType_.index), false);
    QString& id = texts_[ContactBox::Id];
    const QString allCall = AllCallText();
    if (callType_.index == 2) {
        if (IsAllCallFree()) {
            id = allCall;
            idEnabled_ = false;
            return;
        }
        callType_.index = 1;   // another record holds the all-call ID
        CallTypeChanged();
        return;
    }
    if (id == allCall) id.clear();
    idEnabled_ = true;
}

void ContactEdit::ChooseRing(int index) {
    if (index >= 0 && index < ring_.entries.size()) ring_.index = index;
}

void ContactEdit::IdLeft() {
    QString& id = texts_[ContactBox::Id];
    double value = 0;
    // A text that is no number, or a number out of range, stays as typed for the store to refuse.
    if (!TryParseNumber(TrimAtNul(id), value)) return;
    id = Format_ID_Text(id, 0);
    if (value == AllCallId) {
        // The all-call ID typed as such: all call, when the table has it free. When it has not, the
        // text stays for the store to refuse.
        if (callType_.index != 2 && IsAllCallFree()) {
            callType_.index = 2;
            CallTypeChanged();
        }
    }
}

bool ContactEdit::Refuse(int32_t key) {
    reporter_.Message(GetLangText(key));
    return false;
}

bool ContactEdit::Store(GridRefresh& refresh, bool sameNames) {
    IdLeft();
    const QString idText = texts_[ContactBox::Id];
    const FieldLimit& idRange = LimitOf(NumberField::ContactId);
    double idValue = 0;
    if (!idText.isEmpty() && CheckNumber(idText, idRange, idValue) != NumberCheck::Fits) {
        reporter_.Message(RangeMessage(idText, idRange), MsgIcon::Exclamation);
        return false;
    }
    const QString name = RTrimAtNul(texts_[ContactBox::Name]);
    const int16_t oldValid = edit_.Valid;
    const int16_t oldCallType = edit_.Call_Type;
    const int16_t callType = static_cast<int16_t>(std::max(callType_.index, 0));

    if (!Database() && IsLastContactOfType1(set_, position_) && (idText.isEmpty() || name.isEmpty() || callType != 1))
        return Refuse(99006);

    // A name or an ID typed without the other would be lost: say so and keep the record on screen.
    // Emptying one of them under the other as shown takes the record out of use.
    const bool nameTyped = !name.isEmpty() && name != RTrimAtNul(shown_[ContactBox::Name]);
    const bool idTyped = !idText.isEmpty() && idText != shown_[ContactBox::Id];
    if ((name.isEmpty() && idTyped) || (idText.isEmpty() && nameTyped)) {
        reporter_.Message(GetLangText(99285), MsgIcon::Exclamation);
        return false;
    }
    if (name.isEmpty() || idText.isEmpty()) {
        edit_.Valid = 0;
    } else {
        // The all-call ID only as the all call of the one record that holds it.
        if (idText == AllCallText() && (callType != 2 || !IsAllCallFree())) return Refuse(99001);
        if (!Check_ID_Unique(set_, position_, list_, idText, callType)) return Refuse(99001);
        if (!sameNames && !Check_Name_Unique(set_, position_, list_, name)) return Refuse(99000);

        edit_.Code = StrToLongDef(idText, 0);
        PutContactText(edit_.Name, name);
        PutContactText(edit_.City, RTrimAtNul(texts_[ContactBox::City]));
        PutContactText(edit_.CallSign, RTrimAtNul(texts_[ContactBox::CallSign]));
        PutContactText(edit_.Prov, RTrimAtNul(texts_[ContactBox::Prov]));
        PutContactText(edit_.Country, RTrimAtNul(texts_[ContactBox::Country]));
        PutContactText(edit_.Remarks, RTrimAtNul(texts_[ContactBox::Remarks]));
        edit_.Ring = ring_.index >= 0 && ring_.index < static_cast<int>(ringValues_.size())
                         ? ringValues_[static_cast<size_t>(ring_.index)]
                         : 0;
        edit_.Call_Type = callType;
        if (callType > 0) edit_.MyFriend = 0;
        edit_.Valid = 1;
    }

    TableRecord() = edit_;
    if (!Database()) Update_Contact(set_, position_ + 1, oldValid, oldCallType, refresh);
    return true;
}
