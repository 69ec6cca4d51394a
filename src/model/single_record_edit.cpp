/*
 * Loads, checks and writes back a codeplug's talker-alias and master-ID records, and wraps each as
 * an EditModel built from a loader, an optional check and a committer. Both models capture the
 * codeplug by reference in their lambdas, so the codeplug must outlive the model. Talker-alias
 * loading and committing apply the same clamps, so a value that went through one passes the other
 * unchanged.
 */
#include "model/single_record_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/field_limits.h"
#include "model/identity_edit.h"
#include "model/lookups.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps a stored choice that indexes a list of `count` entries and maps anything else to 0, the
// first entry: with count 3, a stored 5 becomes 0 and 2 stays 2.
uint8_t ChoiceOrFirst(uint8_t value, int count) { return value < count ? value : 0; }

// Looks up the keys in order, so list entry i is the text of the i-th key.
QStringList AliasTexts(std::initializer_list<int32_t> keys) {
    QStringList list;
    for (int32_t key : keys) list << GetLangText(key);
    return list;
}

}   // namespace

// The entry counts, 2, 2, 3 and 3, are the counts ChoiceOrFirst uses for the same four fields in
// LoadTalkAlias and CommitTalkAlias.
std::array<QStringList, 4> TalkAliasChoiceLists() {
    return {AliasTexts({39006, 39007}), AliasTexts({30750, 30751}), AliasTexts({30752, 30753, 30754}),
            AliasTexts({30755, 30756, 30757})};
}

Talk_Alias LoadTalkAlias(const Codeplug& set) {
    Talk_Alias value = set.Talk_Alias;
    value.SctTxTalkAliasEn = ChoiceOrFirst(value.SctTxTalkAliasEn, 2);
    value.SctTxTalkAliasKind = ChoiceOrFirst(value.SctTxTalkAliasKind, 2);
    value.SctRxTalkAliasDis = ChoiceOrFirst(value.SctRxTalkAliasDis, 3);
    value.SctTalkAliasForm = ChoiceOrFirst(value.SctTalkAliasForm, 3);
    value.ExTxTalkAliasName = ByteLimited(value.ExTxTalkAliasName.Text(), TalkAliasNameBytes);
    return value;
}

// Re-applies the load clamps on the way back, so a choice set outside the dialog's lists still
// lands inside them.
void CommitTalkAlias(Codeplug& set, const Talk_Alias& value) {
    Talk_Alias& r = set.Talk_Alias;
    r.SctTxTalkAliasEn = ChoiceOrFirst(value.SctTxTalkAliasEn, 2);
    r.SctTxTalkAliasKind = ChoiceOrFirst(value.SctTxTalkAliasKind, 2);
    r.SctRxTalkAliasDis = ChoiceOrFirst(value.SctRxTalkAliasDis, 3);
    r.SctTalkAliasForm = ChoiceOrFirst(value.SctTalkAliasForm, 3);
    r.ExTxTalkAliasName = ByteLimited(value.ExTxTalkAliasName.Text(), TalkAliasNameBytes);
}

EditModel<Talk_Alias> TalkAliasModel(Codeplug& set) {
    // No check is given, so every edited talker alias goes straight to the committer.
    return {[&set] { return LoadTalkAlias(set); }, {}, [&set](const Talk_Alias& v) { CommitTalkAlias(set, v); }};
}

MasterIdValue LoadMasterId(const Codeplug& set) {
    const MasterCodeData& r = set.MasterCodeData;
    // Valid is clamped into 0..2 to fit the three check-box states, and the stored code becomes
    // the ID box text through Get_Str_Long.
    return {static_cast<int16_t>(std::clamp<int16_t>(r.Valid, 0, 2)), Get_Str_Long(r.Code),
            ByteLimited(r.Name.Text(), MasterNameBytes)};
}

QString NormaliseMasterId(const QString& text) {
    double value = 0;
    // Text that does not parse is handed back untouched, so CheckMasterId can still report it.
    return TryParseNumber(TrimAtNul(text), value) ? Format_ID_Text(text, 0) : text;
}

QString CheckMasterId(const MasterIdValue& value) {
    const FieldLimit& range = LimitOf(NumberField::MasterId);
    double id = 0;
    // Any verdict other than Fits or Empty, such as a number out of range or no number at all,
    // yields the range message built from the typed text.
    const NumberCheck check = CheckNumber(value.idText, range, id);
    // An emptied box leaves the stored ID as it was.
    return check == NumberCheck::Fits || check == NumberCheck::Empty ? QString() : RangeMessage(value.idText, range);
}

void CommitMasterId(Codeplug& set, const MasterIdValue& value) {
    MasterCodeData& r = set.MasterCodeData;
    // A parsed ID outside the int32 range is skipped rather than cast; one inside is rounded half
    // to even, so 1234.5 stores 1234 and 1235.5 stores 1236.
    double id = 0;
    // A box the user emptied leaves the stored ID as it was.
    if (TryParseNumber(value.idText, id) && id >= std::numeric_limits<int32_t>::min() &&
        id <= std::numeric_limits<int32_t>::max())
        r.Code = static_cast<int32_t>(RoundHalfEven(id));
    // RTrimAtNul runs before the byte limit, so the limit is measured on the trimmed name.
    r.Name = ByteLimited(RTrimAtNul(value.name), MasterNameBytes);
    r.Valid = std::clamp<int16_t>(value.valid, 0, 2);
}

EditModel<MasterIdValue> MasterIdModel(Codeplug& set) {
    return {[&set] { return LoadMasterId(set); }, CheckMasterId,
            [&set](const MasterIdValue& v) { CommitMasterId(set, v); }};
}
