/*
 * Edits one channel record, or the default channel template, through a working copy edit_ that the
 * dialog's choices, check boxes and text boxes are written into. Load fills every list, then
 * ShowChannel copies the record in and selects each control with loading_ set, so choice handlers
 * stay silent while check-box handlers still run. After loading, ChooseCombo, SetCheck and the
 * text appliers go through ComboClick and CheckClick, which write the field and run the enabling
 * rules of ShowByChannelType, BuildSqlConList and RebuildColourCodes again. Store copies edit_
 * into the codeplug or the template only when the name passes its checks.
 */
#include "model/channel_edit.h"

#include "app/bands.h"
#include "app/feature_flags.h"
#include "app/freq_helpers.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/row_labels.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/default_channel.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/text_keys.h"
#include "model/uniqueness.h"
#include "model/value_texts.h"
#include "platform/reporter.h"

#include <cmath>

namespace {

// One language text per key of the range, in key order 0..count-1.
QStringList LangTexts(const TextKeyRange& range) {
    QStringList list;
    for (int32_t v = 0; v < range.count; ++v) list << GetLangText(range.Key(v));
    return list;
}

// Both ends are included: NumberTexts(0, 15) gives 16 entries, "0" to "15".
QStringList NumberTexts(int first, int last) {
    QStringList list;
    for (int i = first; i <= last; ++i) list << QString::number(i);
    return list;
}

// The index an entry-at-value selection ends on: the value inside the list, else the first entry.
int EntryAtIndex(const QStringList& entries, int value) {
    // An empty list yields -1, no selection; on a 16-entry list a value of 20 or -1 falls to 0.
    if (entries.isEmpty()) return -1;
    return value >= 0 && value < entries.size() ? value : 0;
}

// An empty list yields -1; a text not in the list selects the first entry rather than nothing.
int EntryEqualIndex(const QStringList& entries, const QString& text) {
    if (entries.isEmpty()) return -1;
    const int at = static_cast<int>(entries.indexOf(text));
    return at >= 0 ? at : 0;
}

// A signalling ID list shows numbers; the stored value is the number - 1, 0 for anything else.
int16_t IdFromText(const QString& text) {
    double v = 0;
    // Text that does not parse reads as 0.
    if (!TryParseNumber(text, v)) return 0;
    // Halves round to even: "2.5" gives 2, "3.5" gives 4.
    return static_cast<int16_t>(RoundHalfEven(v));
}

bool FeatureOn(int flag) {
    // Flag numbers outside the array read as off instead of indexing past it.
    return flag >= 0 && flag < kFeatureFlagCount && Program().ExtendedFlags[static_cast<size_t>(flag)] != 0;
}

// ExtendedFlags entries read by the editor.
constexpr int kFlagAprsChoices = 8;
constexpr int kFlagAnalogAprsMute = 9;

}   // namespace

// Unparsable text becomes "251.1"; numbers are clamped to 50..260 and given one decimal by
// FormatFixed, so "300" becomes "260.0" and "67" becomes "67.0".
QString Check_DefindCTCSS(const QString& text) {
    double v = 0;
    if (!TryParseNumber(text, v)) return QStringLiteral("251.1");
    v = std::clamp(v, 50.0, 260.0);
    return FormatFixed(v, 1);
}

ChannelEdit::ChannelEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {
    // Hidden at design time; the tone boxes appear by tone type, the others never.
    C(ChCombo::Unused5).visible = false;
    C(ChCombo::RoamZone).visible = false;
    check_[ChCheck::TDMA].visible = false;
    check_[ChCheck::Simplex].visible = false;
    check_[ChCheck::Unused5].visible = false;
    for (ChoiceState& t : tone_) t.visible = false;
}

// --- controls changed from code ---------------------------------------------------------------------

void ChannelEdit::SetComboIndex(int k, int index) {
    ChoiceState& c = C(k);
    // An unchanged index runs no handler, so selecting the same entry again does not rewrite its
    // field.
    if (c.index == index) return;
    c.index = index;
    // While Load runs, a selection writes nothing into edit_; outside it every change, from the
    // user or from code such as ShowByChannelType, reaches ComboClick.
    if (!loading_) ComboClick(k);
}

void ChannelEdit::ComboEntryAt(int k, int value) { SetComboIndex(k, EntryAtIndex(C(k).entries, value)); }

void ChannelEdit::ComboEntryEqual(int k, const QString& text) { SetComboIndex(k, EntryEqualIndex(C(k).entries, text)); }

// The lookup holds every stored position while the shown list may omit some; the value picks a
// text in the lookup and the shown choice is matched by that text. With AES key IDs 3, 0, 7, aes_
// is [off, 3, 0, 7] and the choice [off, 3, 7]: EMG_Key 3 finds "7" and selects choice 2, while
// EMG_Key 2 finds "0", absent from the choice, and selects off.
void ChannelEdit::MatchThrough(int k, ChoiceState& lookup, int value) {
    lookup.index = EntryAtIndex(lookup.entries, value);
    ComboEntryEqual(k, lookup.Text());
}

void ChannelEdit::SetToneIndex(int k, int index) {
    ChoiceState& t = tone_[static_cast<size_t>(k)];
    // Fields are picked by k in the array's order: 0 Dec_CTCSS, 1 Enc_CTCSS, 2 Dec_DCS, 3 Enc_DCS;
    // an unchanged index writes nothing.
    if (t.index == index) return;
    t.index = index;
    // There is no loading_ test, so ShowChannel writes here too: a stored tone outside the list
    // becomes 0, e.g. Dec_DCS 2000 against the 1024 DCS entries.
    int16_t* fields[] = {&edit_.Dec_CTCSS, &edit_.Enc_CTCSS, &edit_.Dec_DCS, &edit_.Enc_DCS};
    *fields[k] = static_cast<int16_t>(index);
}

void ChannelEdit::SetCheckFromCode(int k, bool checked) {
    CheckState& c = check_[static_cast<size_t>(k)];
    // Unlike choices, the check handler runs during Load as well. Paired boxes set each other
    // through this method, and the second call stops at this equality test, which ends the
    // recursion.
    if (c.checked == checked) return;
    c.checked = checked;
    CheckClick(k);
}

// --- the user's actions ------------------------------------------------------------------------------

void ChannelEdit::ChooseCombo(int k, int index) {
    // Control numbers or entries out of range are ignored without a message.
    if (k < 0 || k >= ChCombo::Count) return;
    const ChoiceState& c = C(k);
    if (index < 0 || index >= c.entries.size()) return;
    SetComboIndex(k, index);
}

void ChannelEdit::ChooseTone(int k, int index) {
    if (k < 0 || k >= ChTone::Count) return;
    if (index < 0 || index >= tone_[static_cast<size_t>(k)].entries.size()) return;
    SetToneIndex(k, index);
}

void ChannelEdit::SetCheck(int k, bool checked) {
    if (k < 0 || k >= ChCheck::Count) return;
    SetCheckFromCode(k, checked);
}

void ChannelEdit::SetNameText(const QString& text) {
    if (text == nameText_) return;
    nameText_ = text;
    // nameText_ keeps the text as given, blanks included; the trim only matters when the name is
    // too long, and then the cut text is set through a second call.
    const QString name = text.trimmed();
    if (IsStrOverLen(name, ChannelNameBytes)) {
        SetNameText(CutStrByLen(name, ChannelNameBytes));
        return;
    }
    // The record frame is enabled only while RTrimAtNul leaves some text of the name.
    frame1Enabled_ = !RTrimAtNul(nameText_).isEmpty();
}

void ChannelEdit::NameFocused() {
    // An empty name gets the default name for this channel's index, number_ - 1, when the box
    // takes the focus.
    if (RTrimAtNul(nameText_).isEmpty()) SetNameText(GetDefaultName_Channel(set_, static_cast<int16_t>(number_ - 1)));
}

void ChannelEdit::SetFrequencyTexts(const QString& rx, const QString& tx, const QString& correction) {
    rxText_ = rx;
    txText_ = tx;
    corrText_ = correction;
}

void ChannelEdit::ApplyFrequencyBoxes() {
    // The receive text is settled first, because the transmit value is compared with the parsed
    // receive value.
    rxText_ = ShowFreText(rxText_, edit_.RX_Fre, true, BandLimitsOf(set_.SettingsData.Band), reporter_);
    double rx = 0;
    TryParseNumber(rxText_, rx);
    edit_.RX_Fre = rx;

    txText_ = ShowFreText(txText_, 0.0, false, BandLimitsOf(set_.SettingsData.Band), reporter_);
    double tx = 0;
    TryParseNumber(txText_, tx);
    // Direction and size of the split follow the two parsed values: receive 438.5 and transmit
    // 431.5 give Dup 2 and Offset_Fre 7.0; equal values give Dup 0 and no offset.
    if (tx > rx) {
        edit_.Offset_Fre = tx - rx;
        edit_.Dup = 1;
    } else if (tx < rx) {
        edit_.Offset_Fre = rx - tx;
        edit_.Dup = 2;
    } else {
        edit_.Offset_Fre = 0;
        edit_.Dup = 0;
    }
    // A split channel cannot talk around.
    if (edit_.Dup >= 1) {
        SetCheckFromCode(ChCheck::TalkAround, false);
        // Set directly as well: when the box is already clear, SetCheckFromCode returns early and
        // CheckClick would not clear the field.
        edit_.TalkAround = 0;
    }

    // The correction box shows the field times ten (see ShowChannel), and StrToInt_Div10 turns its
    // text back into the field.
    corrText_ = GetLimitText1250(corrText_, 0);
    edit_.Offset_Fre_Ex = StrToInt_Div10(corrText_);
}

void ChannelEdit::ApplyCustomTone(const QString& text) {
    ctcssText_ = Check_DefindCTCSS(text);
    double v = 0;
    TryParseNumber(ctcssText_, v);
    // The field holds the tone times ten, rounded half to even: "88.5" stores 885, and an
    // unparsable text, shown as "251.1", stores 2511.
    edit_.Define_CTCSS = static_cast<int16_t>(RoundHalfEven(v * 10));
}

void ChannelEdit::ContactClicked() {
    // contactPicked_ is never cleared here; ComboClick on Type uses it to set noFocusTip_ again.
    contactPicked_ = true;
    if (edit_.Type == 1) noFocusTip_ = true;
}

void ChannelEdit::ContactChosen(const QString& name, const QString& callTypeText, int32_t id) {
    contactCaption_ = name;
    // The tool tip is rebuilt as "<id> <call type>", the form TakeContact parses back.
    contactTip_ = QString::number(id) + QLatin1Char(' ') + callTypeText;
    TakeContact();
}

// The button is the authority for the contact: its caption names it, its tool tip gives ID and call type.
void ChannelEdit::TakeContact() {
    // ID and call type start at -1 and keep that value when the tip does not parse.
    int32_t id = -1;
    int16_t callType = -1;
    Parse_ID_CallType(contactTip_, id, callType);
    edit_.Call_ID = Find_Contact_Index(set_, contactCaption_, 0, 1, id, callType);
}

// --- handlers ------------------------------------------------------------------------------------------

void ChannelEdit::ComboClick(int k) {
    ChannelData& e = edit_;
    const ChoiceState& c = C(k);
    const int i = c.index;
    const QString text = c.Text();
    // Non-numeric entries such as off store 0, and so does the entry "1"; the entry "5" stores 4.
    const auto idValue = [&](int16_t& field) {
        field = IsNumericText(text) ? static_cast<int16_t>(IdFromText(text) - 1) : int16_t{0};
    };
    switch (k) {
    case ChCombo::Type:
        e.Type = static_cast<int16_t>(i);
        // Recomputed on every type change, so a contact picked earlier sets the flag again
        // whenever type 1 is chosen.
        noFocusTip_ = i == 1 && contactPicked_;
        ShowByChannelType(e.Type);
        break;
    case ChCombo::Power:
        e.Power = static_cast<int16_t>(i);
        break;
    case ChCombo::WN:
        e.WN = static_cast<int16_t>(i);
        break;
    case ChCombo::DecType:
        e.Dec_Type = static_cast<int16_t>(i);
        SetToneBoxes();
        break;
    case ChCombo::EncType:
        e.Enc_Type = static_cast<int16_t>(i);
        SetToneBoxes();
        break;
    case ChCombo::OwnId:
        e.Own_ID = Get_Person_Index(set_, text, 0);
        break;
    case ChCombo::RepLock:
        e.RepLock = static_cast<int16_t>(i);
        break;
    case ChCombo::SqlCon:
        // The shown squelch list is a subset of sql_, so the field stores the full-list position
        // found by text: with only full entries 0 and 2 shown, choosing the second stores 2.
        sql_.index = EntryEqualIndex(sql_.entries, text);
        e.SQLCON = static_cast<int16_t>(sql_.index);
        break;
    case ChCombo::Rpga:
        e.RPGA = static_cast<int16_t>(i);
        // The signal-ID choices follow RPGA only while this choice is enabled; the type rules then
        // run again with the shown type.
        if (c.enabled) SetSignalCodeCombo(i);
        ShowByChannelType(C(ChCombo::Type).index);
        break;
    case ChCombo::DtmfId:
        idValue(e.DTMFCode);
        break;
    case ChCombo::TwoToneId:
        idValue(e.RPGRCODE_2T);
        break;
    case ChCombo::FiveToneId:
        idValue(e.RPGRCODE_5T);
        break;
    case ChCombo::PttId:
        e.Ptt_ID = static_cast<int16_t>(i);
        break;
    case ChCombo::CC:
        e.CC = static_cast<int16_t>(i);
        break;
    case ChCombo::Slot:
        e.Slot = static_cast<int16_t>(i);
        break;
    case ChCombo::ScanList:
        e.ScanList = Get_ScanList_Index(set_, text, 255);
        break;
    case ChCombo::GroupId:
        e.GroupID = Get_GCall_Index(set_, text, 0);
        break;
    case ChCombo::NormalEmg:
        e.NormalEmgCode = static_cast<uint8_t>(i);
        break;
    case ChCombo::AesKey: {
        // EMG_Key is the position in aes_, which counts keys with ID 0, not the position in the
        // shown choice.
        aes_.index = EntryEqualIndex(aes_.entries, text);
        e.EMG_Key = static_cast<int16_t>(aes_.index);
        // The two emergency options need DigiEmgKind 1 and a chosen key; choosing off disables
        // them.
        const bool on = set_.Optional_Ex.DigiEmgKind == 1 && e.EMG_Key >= 1;
        C(ChCombo::MulEmg).enabled = on;
        C(ChCombo::RandomEmg).enabled = on;
        break;
    }
    case ChCombo::TwoToneDec:
        // Unlike the signalling IDs, the number is stored as shown, without subtracting one;
        // entries are i + 1 for each valid Tone2_Decodes slot, so gaps in the list keep the record
        // numbers.
        e.R2ToneDecGroup = IsNumericText(text) ? IdFromText(text) : int16_t{0};
        break;
    case ChCombo::AprsUpDate:
        e.AprsUpDate = static_cast<uint8_t>(i);
        break;
    case ChCombo::DigiAprsUpDate:
        e.DigiAprsUpDate = static_cast<uint8_t>(i);
        break;
    case ChCombo::AprsUpKind:
        e.AprsUpKind = static_cast<uint8_t>(i);
        // The APRS path choice is usable only for update kind 1, the same rule ShowByChannelType
        // applies.
        SetAprsUpdateCombos();
        C(ChCombo::AnaAprsTxPath).enabled = e.AprsUpKind == 1;
        break;
    case ChCombo::DigiAprsUpNum:
        e.DigiAprsUpNum = static_cast<uint8_t>(i);
        break;
    case ChCombo::RoamZone:
        e.CurRoamZone = static_cast<uint8_t>(Get_RomaZone_Index(set_, text, 1));
        break;
    case ChCombo::RoamForbid:
        e.roam_forbid = static_cast<uint8_t>(i);
        break;
    case ChCombo::TdmaItem:
        // Item 0 gives simplex without TDMA, 1 neither, 2 simplex with TDMA 1, 3 simplex with TDMA
        // 2; other indexes leave both fields. The colour-code lists are rebuilt after, because
        // TDMA removes code 15.
        e.set_tdma_item_en = static_cast<uint8_t>(i);
        switch (i) {
        case 0:
            e.simplex = 1;
            e.TDMA = 0;
            break;
        case 1:
            e.simplex = 0;
            e.TDMA = 0;
            break;
        case 2:
            e.simplex = 1;
            e.TDMA = 1;
            break;
        case 3:
            e.simplex = 1;
            e.TDMA = 2;
            break;
        default:
            break;
        }
        RebuildColourCodes();
        break;
    case ChCombo::Arc4Key:
        arc4_.index = EntryEqualIndex(arc4_.entries, text);
        e.Arc4EmgCode = static_cast<uint8_t>(arc4_.index);
        break;
    case ChCombo::MulEmg:
        e.mul_emg = static_cast<uint8_t>(i);
        break;
    case ChCombo::RandomEmg:
        e.random_emg = static_cast<uint8_t>(i);
        break;
    case ChCombo::SmsRec:
        e.sms_rec = static_cast<uint8_t>(i);
        break;
    case ChCombo::R5Bot:
    case ChCombo::R5Eot:
        // R5Bot and R5Eot share the r5_ lookup, "1".."100" then the off text, so a field holds the
        // number minus one, or 100 for off: choosing "5" stores 4.
        r5_.index = EntryEqualIndex(r5_.entries, text);
        (k == ChCombo::R5Bot ? e.R5toneBot : e.R5ToneEot) = static_cast<uint8_t>(r5_.index);
        break;
    case ChCombo::AnaAprsTxPath:
        e.AnaAprsTxPath = static_cast<uint8_t>(i);
        break;
    case ChCombo::ExEmgKind:
        // Switching between AES and ARC4 runs the type rules again, which enable the key choice of
        // the chosen kind.
        e.ex_emg_kind = static_cast<uint8_t>(i);
        ShowByChannelType(e.Type);
        break;
    case ChCombo::TXCC:
        e.TXCC = static_cast<uint8_t>(i);
        break;
    default:
        break;
    }
    // These three decide which squelch conditions can be offered, so the list is rebuilt after the
    // field is written.
    if (k == ChCombo::DecType || k == ChCombo::EncType || k == ChCombo::Rpga) BuildSqlConList();
}

void ChannelEdit::CheckClick(int k) {
    ChannelData& e = edit_;
    const bool on = check_[static_cast<size_t>(k)].checked;
    const uint8_t v = on ? 1 : 0;
    switch (k) {
    case ChCheck::OVIE:
        e.OVIE = v;
        break;
    case ChCheck::Invert:
        e.Invert = v;
        // Invert and talk-around exclude each other; the field is cleared before the box so it is
        // cleared even when the box was already off.
        if (on) {
            e.TalkAround = 0;
            SetCheckFromCode(ChCheck::TalkAround, false);
        }
        // While Invert is set the squelch list reads the encode tone type, so it is rebuilt.
        BuildSqlConList();
        break;
    case ChCheck::TRUNK:
        e.TRUNK = v;
        break;
    case ChCheck::BS_Mode:
        e.BS_Mode = v;
        // Turning BS_Mode off also turns the analog APRS mute off, and turning the mute on turns
        // BS_Mode on, so these handlers keep the mute from being on while BS_Mode is off.
        if (!on) {
            e.ana_aprs_mute = 0;
            SetCheckFromCode(ChCheck::AnaAprsMute, false);
        }
        break;
    case ChCheck::OacsuSet:
        e.OacsuSet = v;
        break;
    case ChCheck::TalkAround:
        e.TalkAround = v;
        if (on) {
            e.Invert = 0;
            SetCheckFromCode(ChCheck::Invert, false);
        }
        break;
    case ChCheck::Alone:
        e.Alone = v;
        break;
    case ChCheck::LinkMeasure:
        e.link_measure = v;
        break;
    case ChCheck::Response:
        e.Response = v;
        break;
    case ChCheck::RecOnly:
        e.rec_only = v;
        break;
    case ChCheck::AutoScan:
        e.auto_scan = v;
        break;
    case ChCheck::AnaAprsMute:
        e.ana_aprs_mute = v;
        if (on) {
            e.BS_Mode = 1;
            SetCheckFromCode(ChCheck::BS_Mode, true);
        }
        break;
    case ChCheck::TalkAlias:
        e.SctTxTalkAliasEn = v;
        break;
    default:
        break;   // TDMA and simplex follow the TDMA choice; member 5 shows nothing
    }
}

// --- lists and enabling --------------------------------------------------------------------------------

void ChannelEdit::FillLists() {
    // Every list is emptied and its index set to -1, so the selections ShowChannel makes
    // afterwards always count as changes.
    for (ChoiceState& c : combo_) c.entries.clear(), c.index = -1;
    for (ChoiceState& t : tone_) t.entries.clear(), t.index = -1;
    for (ChoiceState* aux : {&sql_, &aes_, &r5_, &arc4_, &colour_}) aux->entries.clear(), aux->index = -1;

    // Text 20050 is the first entry of the lists that can be switched off.
    const QString off = GetLangText(20050);
    C(ChCombo::Type).entries = LangTexts(ModelText::EdChannelType);
    C(ChCombo::Power).entries = LangTexts(ModelText::EdPower);
    C(ChCombo::WN).entries = LangTexts(ModelText::EdBandwidth);
    // For band 1 only the first bandwidth entry remains.
    if (set_.SettingsData.Band == 1) C(ChCombo::WN).entries = C(ChCombo::WN).entries.mid(0, 1);
    const QStringList toneTypes = QStringList{off} + LangTexts(ModelText::EdToneType);
    C(ChCombo::DecType).entries = toneTypes;
    C(ChCombo::EncType).entries = toneTypes;
    C(ChCombo::OwnId).entries = ShowCBL_Person(set_).Texts();
    C(ChCombo::RepLock).entries = QStringList{off} + LangTexts(ModelText::EdBusyLock);
    sql_.entries = LangTexts(ModelText::EdSquelch);
    C(ChCombo::Rpga).entries = QStringList{off} + LangTexts(ModelText::EdSignalling);
    C(ChCombo::DtmfId).entries = ShowCBL_DTMFID(set_).Texts();
    C(ChCombo::TwoToneId).entries = ShowCBL_2ToneID(set_).Texts();
    C(ChCombo::FiveToneId).entries = ShowCBL_5ToneID(set_).Texts();
    C(ChCombo::PttId).entries = QStringList{off} + LangTexts(ModelText::EdPttId);
    C(ChCombo::CC).entries = NumberTexts(0, 15);
    colour_.entries = NumberTexts(0, 15);
    C(ChCombo::TXCC).entries = NumberTexts(0, 15);
    C(ChCombo::Slot).entries = LangTexts(ModelText::EdSlot);
    C(ChCombo::ScanList).entries = ShowCBL_ScanList(set_).Texts();
    C(ChCombo::GroupId).entries = ShowCBL_GCall(set_).Texts();
    C(ChCombo::NormalEmg).entries = QStringList{off} + NumberTexts(1, 32);

    // aes_ and arc4_ list every key after off, so position i + 1 is key i; the shown choices omit
    // keys whose ID is 0.
    aes_.entries = QStringList{off};
    C(ChCombo::AesKey).entries = QStringList{off};
    for (const AesKey& key : set_.AesKeys) {
        aes_.entries << QString::number(key.key_id);
        if (key.key_id != 0) C(ChCombo::AesKey).entries << QString::number(key.key_id);
    }
    arc4_.entries = QStringList{off};
    C(ChCombo::Arc4Key).entries = QStringList{off};
    for (const Arc4Key& key : set_.Arc4Keys) {
        arc4_.entries << QString::number(key.key_id);
        if (key.key_id != 0) C(ChCombo::Arc4Key).entries << QString::number(key.key_id);
    }

    QStringList tones;
    for (const QString& t : CTCSSTexts) tones << t;
    // One language text follows the standard tones, as the entry past the last CTCSS value.
    tones << GetLangText(20002);
    tone_[ChTone::DecCtcss].entries = tones;
    tone_[ChTone::EncCtcss].entries = tones;
    QStringList dcs;
    dcs.reserve(1024);
    for (const QChar polarity : {QLatin1Char('N'), QLatin1Char('I')})
        for (int code = 0; code < 512; ++code) dcs << QLatin1Char('D') + GetOctText(code, 3) + polarity;
    tone_[ChTone::DecDcs].entries = dcs;
    tone_[ChTone::EncDcs].entries = dcs;

    for (size_t i = 0; i < set_.Tone2_Decodes.size(); ++i)
        if (set_.Tone2_Decodes[i].Valid > 0) C(ChCombo::TwoToneDec).entries << QString::number(i + 1);
    C(ChCombo::AprsUpDate).entries = {GetLangText(29980), GetLangText(29981), GetLangText(29982)};
    C(ChCombo::DigiAprsUpDate).entries = {GetLangText(29980), GetLangText(29985)};
    C(ChCombo::AprsUpKind).entries = {GetLangText(29980), GetLangText(29992), GetLangText(29993)};
    C(ChCombo::DigiAprsUpNum).entries = NumberTexts(1, 8);
    C(ChCombo::RoamForbid).entries = {GetLangText(299978), GetLangText(299979)};
    C(ChCombo::RoamZone).entries = ShowCBL_RomaZone(set_, off).Texts();
    C(ChCombo::TdmaItem).entries = {GetLangText(2999710), GetLangText(2999711), GetLangText(2999709),
                                    GetLangText(2999736)};
    const QStringList offOn = {GetLangText(39006), GetLangText(39007)};
    C(ChCombo::MulEmg).entries = offOn;
    C(ChCombo::RandomEmg).entries = offOn;
    C(ChCombo::SmsRec).entries = offOn;
    // r5_ keeps all 100 numbers plus the off text at position 100; the shown choices list only the
    // valid five-tone entries and that text.
    r5_.entries = NumberTexts(1, 100);
    r5_.entries << GetLangText(29979);
    const auto& fiveTone = set_.SettingsData.Tone5Data.Info;
    for (int i = 1; i <= 100 && i <= static_cast<int>(fiveTone.size()); ++i) {
        if (fiveTone[static_cast<size_t>(i - 1)].Valid <= 0) continue;
        C(ChCombo::R5Bot).entries << QString::number(i);
        C(ChCombo::R5Eot).entries << QString::number(i);
    }
    C(ChCombo::R5Bot).entries << GetLangText(29979);
    C(ChCombo::R5Eot).entries << GetLangText(29979);
    C(ChCombo::AnaAprsTxPath).entries = NumberTexts(1, 8);
    C(ChCombo::ExEmgKind).entries = {QStringLiteral("AES"), QStringLiteral("ARC4")};
}

void ChannelEdit::SetToneBoxes() {
    // Tone type 1 shows the CTCSS box of its side, 2 the DCS box; any other type, off included,
    // shows none.
    for (ChoiceState& t : tone_) t.visible = false;
    const int dec = C(ChCombo::DecType).index;
    const int enc = C(ChCombo::EncType).index;
    if (dec == 1) tone_[ChTone::DecCtcss].visible = true;
    if (dec == 2) tone_[ChTone::DecDcs].visible = true;
    if (enc == 1) tone_[ChTone::EncCtcss].visible = true;
    if (enc == 2) tone_[ChTone::EncDcs].visible = true;
}

void ChannelEdit::SetRepLockList(int type) {
    // The old position is applied again to the new list: a position past its end falls to 0, and
    // an empty selection (-1) stays empty.
    const int remembered = C(ChCombo::RepLock).index;
    C(ChCombo::RepLock).entries.clear();
    C(ChCombo::RepLock).index = -1;
    // Odd channel types get the transmit-admit list under caption 20081, even types off plus the
    // busy-lock list under caption 20027.
    if (type % 2 != 0) {
        repLockCaption_ = 20081;
        C(ChCombo::RepLock).entries = LangTexts(ModelText::EdTxAdmit) << GetLangText(20088);
    } else {
        repLockCaption_ = 20027;
        C(ChCombo::RepLock).entries = QStringList{GetLangText(20050)} + LangTexts(ModelText::EdBusyLock);
    }
    if (remembered >= 0) ComboEntryAt(ChCombo::RepLock, remembered);
}

void ChannelEdit::SetSignalCodeCombo(int signalling) {
    // Signalling 1 enables the DTMF ID, 2 the two-tone ID, 3 the five-tone ID; 0 enables none.
    C(ChCombo::DtmfId).enabled = signalling == 1;
    C(ChCombo::TwoToneId).enabled = signalling == 2;
    C(ChCombo::FiveToneId).enabled = signalling == 3;
}

void ChannelEdit::SetAprsUpdateCombos() {
    // Kind 1 enables the analog update choice, kind 2 the digital update choice and count.
    const int kind = C(ChCombo::AprsUpKind).index;
    C(ChCombo::AprsUpDate).enabled = kind == 1;
    C(ChCombo::DigiAprsUpDate).enabled = kind == 2;
    C(ChCombo::DigiAprsUpNum).enabled = kind == 2;
}

void ChannelEdit::BuildSqlConList() {
    ChoiceState& target = C(ChCombo::SqlCon);
    target.entries.clear();
    target.index = -1;
    const QStringList& full = sql_.entries;
    // With fewer than five condition texts the list stays empty and nothing is selected.
    if (full.size() < 5) return;
    target.entries << full[0];
    // While Invert is set, the encode tone type decides instead of the decode tone type.
    const int tone = check_[ChCheck::Invert].checked ? C(ChCombo::EncType).index : C(ChCombo::DecType).index;
    const int signalling = C(ChCombo::Rpga).index;
    // Tone and signalling both on offer entries 0..4; tone alone 0 and 1; signalling alone 0 and
    // 2; neither only 0.
    if (tone != 0) {
        if (signalling > 0)
            target.entries << full[1] << full[2] << full[3] << full[4];
        else
            target.entries << full[1];
    }
    if (tone == 0 && signalling >= 1) target.entries << full[2];
    // The previous condition is selected again by its text; one no longer offered falls to entry
    // 0. Outside Load this runs ComboClick, which writes SQLCON: condition 3 with the tone
    // switched off becomes 0.
    ComboEntryEqual(ChCombo::SqlCon, sql_.Text());
}

void ChannelEdit::RebuildColourCodes() {
    ChoiceState& cc = C(ChCombo::CC);
    ChoiceState& txcc = C(ChCombo::TXCC);
    cc.entries.clear(), cc.index = -1;
    txcc.entries.clear(), txcc.index = -1;
    // colour_ is a fixed 0..15 list used only to turn CC and TXCC into entry texts.
    colour_.index = EntryAtIndex(colour_.entries, edit_.CC);
    const bool tdma = edit_.TDMA != 0;
    // In TDMA mode both lists run 0..14.
    cc.entries = NumberTexts(0, tdma ? 14 : 15);
    txcc.entries = cc.entries;
    // Colour code 15 does not exist in TDMA mode.
    if (tdma && edit_.CC == 15) {
        // Only CC is tested here; a TXCC of 15 with another CC finds no "15" in the shorter list
        // and falls to entry 0 through the text match.
        SetComboIndex(ChCombo::CC, 0);
        SetComboIndex(ChCombo::TXCC, 0);
        return;
    }
    ComboEntryEqual(ChCombo::CC, colour_.Text());
    colour_.index = EntryAtIndex(colour_.entries, edit_.TXCC);
    ComboEntryEqual(ChCombo::TXCC, colour_.Text());
}

void ChannelEdit::ShowByChannelType(int type) {
    const auto on = [&](int k, bool enabled) { C(k).enabled = enabled; };
    const auto offZero = [&](int k) {
        C(k).enabled = false;
        SetComboIndex(k, 0);
    };
    const auto box = [&](int k, bool enabled) { check_[static_cast<size_t>(k)].enabled = enabled; };

    // Everything starts enabled, with the APRS path and signalling IDs set by their own rules, and
    // the type then switches controls off, so no disabling left by an earlier type survives.
    on(ChCombo::AnaAprsTxPath, edit_.AprsUpKind == 1);
    on(ChCombo::DecType, true);
    const bool fiveTone = C(ChCombo::Rpga).index == 3;
    on(ChCombo::R5Bot, fiveTone);
    on(ChCombo::R5Eot, fiveTone);
    on(ChCombo::EncType, true);
    for (ChoiceState& t : tone_) t.enabled = true;
    ctcssEnabled_ = true;
    contactEnabled_ = true;
    on(ChCombo::OwnId, true);
    // BS_Mode is hidden only for type 0 when kFlagAnalogAprsMute is off; the analog mute box is
    // shown only with that flag.
    check_[ChCheck::BS_Mode].visible = !(!FeatureOn(kFlagAnalogAprsMute) && type == 0);
    check_[ChCheck::AnaAprsMute].visible = FeatureOn(kFlagAnalogAprsMute);
    box(ChCheck::TalkAlias, true);
    on(ChCombo::TdmaItem, true);
    box(ChCheck::Response, true);
    on(ChCombo::SmsRec, true);
    on(ChCombo::SqlCon, true);
    on(ChCombo::Rpga, true);
    SetSignalCodeCombo(C(ChCombo::Rpga).index);
    for (int k : {ChCombo::PttId, ChCombo::CC, ChCombo::TXCC, ChCombo::Slot, ChCombo::GroupId, ChCombo::TwoToneDec})
        on(k, true);
    for (int k = ChCheck::Invert; k <= ChCheck::TalkAround; ++k) box(k, true);
    box(ChCheck::LinkMeasure, true);

    // Types outside 0..3 keep this all-enabled state. For the others, choices that offZero
    // disables also get entry 0, which reaches the field through ComboClick outside Load.
    if (type >= 0 && type <= 3) {
        const bool analog = type == 0;
        if (analog)
            on(ChCombo::WN, true);
        else
            offZero(ChCombo::WN);
        if (type == 1) {
            on(ChCombo::DecType, false);
            on(ChCombo::EncType, false);
            for (ChoiceState& t : tone_) t.enabled = false;
            ctcssEnabled_ = false;
            on(ChCombo::R5Bot, false);
            on(ChCombo::R5Eot, false);
            on(ChCombo::SqlCon, false);
            on(ChCombo::Rpga, false);
        } else if (!analog) {
            // Types 2 and 3 force RPGA to 0; outside Load its handler runs the type rules again,
            // which stop because RPGA is then already 0.
            offZero(ChCombo::Rpga);
        }
        if (!analog) {
            for (int k :
                 {ChCombo::DtmfId, ChCombo::TwoToneId, ChCombo::FiveToneId, ChCombo::PttId, ChCombo::TwoToneDec})
                on(k, false);
        }
        // Invert is unavailable for types 1 and 3, the analog APRS mute is available only for 0
        // and 2.
        if (type == 1 || type == 3) box(ChCheck::Invert, false);
        box(ChCheck::AnaAprsMute, type == 0 || type == 2);
        if (analog) {
            contactEnabled_ = false;
            for (int k :
                 {ChCombo::OwnId, ChCombo::CC, ChCombo::TXCC, ChCombo::Slot, ChCombo::GroupId, ChCombo::TdmaItem,
                  ChCombo::SmsRec, ChCombo::NormalEmg, ChCombo::AesKey, ChCombo::Arc4Key, ChCombo::ExEmgKind})
                on(k, false);
            for (int k : {ChCheck::TDMA, ChCheck::TRUNK, ChCheck::OacsuSet, ChCheck::LinkMeasure, ChCheck::Response,
                          ChCheck::TalkAlias})
                box(k, false);
        } else if (set_.Optional_Ex.DigiEmgKind == 0) {
            // With DigiEmgKind 0 a digital channel offers the normal emergency codes and none of
            // the key choices.
            on(ChCombo::NormalEmg, true);
            on(ChCombo::Arc4Key, false);
            on(ChCombo::ExEmgKind, false);
            on(ChCombo::AesKey, false);
        } else {
            on(ChCombo::NormalEmg, false);
            on(ChCombo::ExEmgKind, true);
            // Other kinds offer the AES key for ExEmgKind entry 0 and the ARC4 key otherwise;
            // MulEmg and RandomEmg are enabled only for AES.
            const bool aes = C(ChCombo::ExEmgKind).index == 0;
            on(ChCombo::Arc4Key, !aes);
            on(ChCombo::AesKey, aes);
            on(ChCombo::MulEmg, aes);
            on(ChCombo::RandomEmg, aes);
        }
    }
    // The transmit-lock list is rebuilt for the type on every call.
    SetRepLockList(type);
}

// --- loading and showing -------------------------------------------------------------------------------

void ChannelEdit::Load(int32_t number, bool defaultMode) {
    // Numbers outside 1..ChannelLastNumber are clamped, not refused.
    number_ = std::clamp<int32_t>(number, 1, ChannelLastNumber);
    defaultMode_ = defaultMode;
    // loading_ keeps choice handlers from writing while lists are built and the record shown;
    // ShowByChannelType then runs once more with handlers active and may write 0 into fields whose
    // choices it disables.
    loading_ = true;
    FillLists();
    ShowChannel();
    const bool aprs = FeatureOn(kFlagAprsChoices);
    // Every choice from AprsUpDate to DigiAprsUpNum, in ChCombo order, is shown only with
    // kFlagAprsChoices.
    for (int k = ChCombo::AprsUpDate; k <= ChCombo::DigiAprsUpNum; ++k) C(k).visible = aprs;
    check_[ChCheck::TRUNK].visible = true;
    // The emergency options start disabled for type 0 or DigiEmgKind 0; the closing type rules can
    // enable them again.
    if (C(ChCombo::Type).index == 0 || set_.Optional_Ex.DigiEmgKind == 0) {
        C(ChCombo::MulEmg).enabled = false;
        C(ChCombo::RandomEmg).enabled = false;
    }
    loading_ = false;
    ShowByChannelType(edit_.Type);
}

void ChannelEdit::ShowChannel() {
    const int32_t index = number_ - 1;
    // In template mode the template is copied whatever number_ is; a copy with Valid 0 or below is
    // replaced by the generated default for this number, with the frame disabled.
    edit_ = defaultMode_ ? DefaultChannel : set_.ChannelDadas[static_cast<size_t>(index)];
    if (edit_.Valid > 0) {
        frame1Enabled_ = true;
    } else {
        edit_ = Get_Default_Channel(set_, static_cast<int16_t>(number_));
        frame1Enabled_ = false;
    }

    // The name is read as text and written back in that form, so the field matches what the box
    // shows.
    const QString name = edit_.Name.Text();
    edit_.Name = name;
    SetNameText(name);
    if (!defaultMode_) {
        // Only numbers below 4001 have an editable name; a fixed, empty name shows the row-number
        // text, and a name still empty gets the default name.
        nameEnabled_ = number_ < 4001;
        if (!nameEnabled_ && RTrimAtNul(nameText_).isEmpty()) SetNameText(GetRowNoText(ListChannels, number_, 0));
        if (RTrimAtNul(nameText_).isEmpty()) SetNameText(GetDefaultName_Channel(set_, static_cast<int16_t>(index)));
    } else {
        nameEnabled_ = true;
    }

    rxText_ = FormatFreq5(edit_.RX_Fre);
    txText_ = GetTxFreqText(edit_.RX_Fre, edit_.Dup, edit_.Offset_Fre);
    corrText_ = QString::number(static_cast<int32_t>(edit_.Offset_Fre_Ex) * 10);

    // The type is selected and its rules applied first, so RepLock is then selected in the list
    // built for this type.
    ComboEntryAt(ChCombo::Type, edit_.Type);
    ShowByChannelType(C(ChCombo::Type).index);

    ComboEntryAt(ChCombo::RepLock, edit_.RepLock);
    ComboEntryAt(ChCombo::Power, edit_.Power);
    ComboEntryAt(ChCombo::WN, edit_.WN);
    ComboEntryAt(ChCombo::DecType, edit_.Dec_Type);
    SetToneIndex(ChTone::DecCtcss, EntryAtIndex(tone_[ChTone::DecCtcss].entries, edit_.Dec_CTCSS));
    SetToneIndex(ChTone::DecDcs, EntryAtIndex(tone_[ChTone::DecDcs].entries, edit_.Dec_DCS));
    ComboEntryAt(ChCombo::EncType, edit_.Enc_Type);
    SetToneIndex(ChTone::EncCtcss, EntryAtIndex(tone_[ChTone::EncCtcss].entries, edit_.Enc_CTCSS));
    SetToneIndex(ChTone::EncDcs, EntryAtIndex(tone_[ChTone::EncDcs].entries, edit_.Enc_DCS));
    SetToneBoxes();

    // The contact button's caption and tip are built from Call_ID; Store reads them back through
    // TakeContact.
    contactCaption_ = Get_Contact_Name(set_, edit_.Call_ID);
    contactTip_ = QString::number(Get_Contact_ID(set_, edit_.Call_ID)) + QLatin1Char(' ') +
                  Get_Contact_CallType_Text(set_, edit_.Call_ID);

    ComboEntryEqual(ChCombo::OwnId, Get_Person_Name(set_, edit_.Own_ID));
    // Only the squelch lookup is set here; BuildSqlConList at the end selects the shown entry by
    // its text.
    sql_.index = EntryAtIndex(sql_.entries, edit_.SQLCON);
    ComboEntryAt(ChCombo::Rpga, edit_.RPGA);
    // The IDs are stored minus one, so one is added for the shown number.
    ComboEntryEqual(ChCombo::DtmfId, QString::number(edit_.DTMFCode + 1));
    ComboEntryEqual(ChCombo::TwoToneId, QString::number(edit_.RPGRCODE_2T + 1));
    ComboEntryEqual(ChCombo::FiveToneId, QString::number(edit_.RPGRCODE_5T + 1));
    if (C(ChCombo::Rpga).enabled) SetSignalCodeCombo(C(ChCombo::Rpga).index);
    ComboEntryAt(ChCombo::PttId, edit_.Ptt_ID);
    RebuildColourCodes();

    ComboEntryAt(ChCombo::Slot, edit_.Slot);
    ComboEntryEqual(ChCombo::ScanList, Get_ScanList_Name(set_, edit_.ScanList));
    ComboEntryEqual(ChCombo::GroupId, Get_GCall_Name(set_, edit_.GroupID));
    ComboEntryAt(ChCombo::NormalEmg, edit_.NormalEmgCode);
    MatchThrough(ChCombo::AesKey, aes_, edit_.EMG_Key);

    ComboEntryAt(ChCombo::AprsUpDate, edit_.AprsUpDate);
    ComboEntryAt(ChCombo::DigiAprsUpDate, edit_.DigiAprsUpDate);
    ComboEntryAt(ChCombo::AprsUpKind, edit_.AprsUpKind);
    ComboEntryAt(ChCombo::DigiAprsUpNum, edit_.DigiAprsUpNum);
    ComboEntryEqual(ChCombo::RoamZone, Get_RomaZone_Name(set_, edit_.CurRoamZone, GetLangText(20050)));
    ComboEntryAt(ChCombo::RoamForbid, edit_.roam_forbid);
    SetAprsUpdateCombos();

    ComboEntryEqual(ChCombo::TwoToneDec, QString::number(edit_.R2ToneDecGroup));
    // Define_CTCSS holds tenths: 885 shows "88.5".
    ctcssText_ = FormatFixed(edit_.Define_CTCSS / 10.0, 1);

    // Each box reads its field as the handlers of the boxes before it left it.
    const auto show = [&](int k, int value) { SetCheckFromCode(k, IntToBool(static_cast<int16_t>(value))); };
    // CheckClick runs for each box even while loading, so the pair rules hold on the shown record:
    // a record with Invert and TalkAround both 1 ends with TalkAround 0, and AnaAprsMute 1 turns
    // BS_Mode on.
    show(ChCheck::OVIE, edit_.OVIE);
    show(ChCheck::Invert, edit_.Invert);
    show(ChCheck::TDMA, edit_.TDMA);
    show(ChCheck::TRUNK, edit_.TRUNK);
    show(ChCheck::BS_Mode, edit_.BS_Mode);
    show(ChCheck::OacsuSet, edit_.OacsuSet);
    show(ChCheck::TalkAround, edit_.TalkAround);
    show(ChCheck::Alone, edit_.Alone);
    show(ChCheck::LinkMeasure, edit_.link_measure);
    show(ChCheck::Simplex, edit_.simplex);
    show(ChCheck::Response, edit_.Response);
    show(ChCheck::RecOnly, edit_.rec_only);
    show(ChCheck::AutoScan, edit_.auto_scan);
    show(ChCheck::AnaAprsMute, edit_.ana_aprs_mute);
    show(ChCheck::TalkAlias, edit_.SctTxTalkAliasEn);

    ComboEntryAt(ChCombo::TdmaItem, edit_.set_tdma_item_en);
    // Choice handlers are silent during Load, so the field rule of TDMA item 0 is applied here by
    // hand; other items keep the stored simplex and TDMA.
    if (C(ChCombo::TdmaItem).index == 0) {
        edit_.simplex = 1;
        edit_.TDMA = 0;
    }
    MatchThrough(ChCombo::Arc4Key, arc4_, edit_.Arc4EmgCode);
    ComboEntryAt(ChCombo::MulEmg, edit_.mul_emg);
    ComboEntryAt(ChCombo::RandomEmg, edit_.random_emg);
    ComboEntryAt(ChCombo::SmsRec, edit_.sms_rec);
    ComboEntryAt(ChCombo::AnaAprsTxPath, edit_.AnaAprsTxPath);
    ComboEntryAt(ChCombo::ExEmgKind, edit_.ex_emg_kind);
    MatchThrough(ChCombo::R5Bot, r5_, edit_.R5toneBot);
    MatchThrough(ChCombo::R5Eot, r5_, edit_.R5ToneEot);
    // Last, because the offered conditions depend on the tone types, Invert and RPGA selected
    // above.
    BuildSqlConList();
}

// --- the store -----------------------------------------------------------------------------------------

ChannelEdit::StoreResult ChannelEdit::Store(GridRefresh& refresh, bool sameNames) {
    // The name as RTrimAtNul leaves it decides both the template text and whether the channel is
    // kept or deleted.
    const QString name = RTrimAtNul(nameText_);
    // The stored name ends at a NUL, the rest of the field blank.
    const auto putName = [&] { edit_.Name = name + QChar(u'\0'); };

    if (defaultMode_) {
        putName();
        // The contact is taken from the button before the copy, so the template holds the contact
        // shown.
        TakeContact();
        // The old template is kept so that a failed file write can put it back.
        const ChannelData before = DefaultChannel;
        DefaultChannel = edit_;
        if (!Save_Default_File()) {
            // Nothing is lost: the template stays as it was and the dialog stays open.
            DefaultChannel = before;
            reporter_.Message(GetLangText(99180), MsgIcon::Exclamation);
            return StoreResult::Refused;
        }
        return StoreResult::Stored;
    }

    const int32_t index = number_ - 1;
    ChannelData& record = set_.ChannelDadas[static_cast<size_t>(index)];
    const int16_t oldValid = record.Valid;
    if (!name.isEmpty()) {
        // With sameNames the check is Check_CH_Unique with the edited record, else
        // Check_Name_Unique against ListChannels; the message key follows the same choice.
        const bool unique =
            !sameNames ? Check_Name_Unique(set_, index, ListChannels, name) : Check_CH_Unique(set_, index, name, edit_);
        if (!unique) {
            reporter_.Message(GetLangText(!sameNames ? 99000 : 99013));
            return StoreResult::Refused;
        }
        // The record is replaced whole by edit_, with Valid forced to 1, only after the check has
        // passed.
        TakeContact();
        putName();
        edit_.Valid = 1;
        record = edit_;
    } else if (index < Codeplug::Channels) {
        record.Valid = 0;   // the channel is deleted; its other fields stay
    }
    // Called with the Valid the record had before this store, for named and emptied channels
    // alike.
    Update_CH(set_, number_, oldValid, refresh);
    return StoreResult::Stored;
}
