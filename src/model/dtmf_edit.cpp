/*
 * Edits a copy of the codeplug's DTMF record through plain list, check and text state. Load fills
 * the lists, then shows the copy, correcting out-of-range values in the copy only. The user's
 * actions then change only this state; Choose and OwnIdLeft also rewrite codes that look like
 * composed ANI codes. Store checks the kill and stun codes and every selection, merges the
 * controls into the copy, writes it to the codeplug and calls Update_Tone. An action before Load
 * leaves every list unselected, so Store refuses.
 */
#include "model/dtmf_edit.h"

#include "app/code_texts.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/ref_upkeep.h"
#include "platform/reporter.h"

#include <algorithm>

namespace {

// Stored InterCode 10..15 is list index 0..5; the GroupCode list puts "off" in front, so its index
// is GroupCode - 9.
const QStringList kDtmfCodeChars = {"A", "B", "C", "D", "*", "#"};   // InterCode / GroupCode 10..15

// An empty text is not all digits, so an empty own ID stays empty instead of becoming "000".
bool DtmfAllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool DtmfDigitsAt(const QString& text, qsizetype from, qsizetype count) { return DtmfAllDigits(text.mid(from, count)); }

// Pads on the left only: "7" becomes "007", "1234" stays as it is.
QString DtmfPad3(const QString& text) { return text.rightJustified(3, u'0'); }

// A value no entry holds shows as entry 0, for example DTMF_TM 0 looks for "0" in the TxTime list
// 10..2500 and selects "10". Only an empty list gives -1.
int DtmfIndexOfText(const QStringList& entries, const QString& text) {
    const int i = static_cast<int>(entries.indexOf(text));
    return i >= 0 ? i : (entries.isEmpty() ? -1 : 0);
}

// The stored length is clamped to the capacity of the code field, so a negative or oversized
// Length cannot read past it.
QString DtmfCodeShown(const DTMFEncInfo& e) {
    const int n = std::clamp<int>(e.Length, 0, DTMFEncInfo{}.Code.Length);
    return DTMFToShow(e.Code.Raw().left(n));
}

// Length counts the shown characters, before they are converted for storage.
void DtmfStoreCode(DTMFEncInfo& e, const QString& text) {
    e.Length = static_cast<int16_t>(text.size());
    e.Code = DTMFToStore(text);
}

// Code box i -> its record entry.
DTMFEncInfo& DtmfCodeEntry(DTMFData& d, int i) {
    // Boxes 0..15 fall through to EncInfo, so i must be in 0..19.
    switch (i) {
    case DtmfBox::PttStart:
        return d.EncStart;
    case DtmfBox::PttEnd:
        return d.EncEnd;
    case DtmfBox::Kill:
        return d.Kill;
    case DtmfBox::Stun:
        return d.Stun;
    default:
        return d.EncInfo[static_cast<size_t>(i)];
    }
}

}   // namespace

DtmfEdit::DtmfEdit(Codeplug& set) : set_(set) {}

// Digits always pass. Other characters pass only for code boxes: "*", "#", "A".."D", and "a".."d"
// turned into capitals.
QChar DtmfEdit::CodeKey(QChar typed, bool digitsOnly) {
    const char16_t c = typed.unicode();
    if (c >= u'0' && c <= u'9') return typed;
    if (digitsOnly) return {};
    if (c == u'*' || c == u'#' || (c >= u'A' && c <= u'D')) return typed;
    if (c >= u'a' && c <= u'd') return QChar(static_cast<char16_t>(c - u'a' + u'A'));
    return {};
}

QString DtmfEdit::CodeKeysText(bool digitsOnly) { return GetLangText(digitsOnly ? 99460 : 99470); }

int DtmfEdit::MaxCodeLength(int i) { return i == DtmfBox::Kill || i == DtmfBox::Stun ? 14 : 16; }

QString DtmfEdit::ComposeAni(const QString& number, const QString& interval, const QString& ownId) {
    return DtmfPad3(number) + interval + ownId;
}

// FillLists must run before ShowRecord, because ShowRecord sets indices into the lists and
// rebuilds the pause list from the ResetTime text.
void DtmfEdit::Load() {
    edit_ = set_.SettingsData.DTMFData;
    curEditId_ = 0;
    codes_ = {};
    ownId_.clear();
    FillLists();
    ShowRecord();
}

void DtmfEdit::FillLists() {
    const QString ms = GetLangText(1780);
    const QString off = GetLangText(1755);
    L(DtmfList::Speed).entries.clear();
    for (const char* v : {"50", "100", "200", "300", "500"}) L(DtmfList::Speed).entries << QString::fromLatin1(v) + ms;
    L(DtmfList::InterCode).entries = kDtmfCodeChars;
    L(DtmfList::GroupCode).entries = QStringList{off} + kDtmfCodeChars;
    L(DtmfList::UncodeAck).entries = {GetLangText(1650), GetLangText(1651), GetLangText(1653)};
    for (int k : {DtmfList::EncodeDelay, DtmfList::TxTime, DtmfList::ResetTime, DtmfList::EndTime, DtmfList::PauseTime,
                  DtmfList::DCode})
        L(k).entries.clear();
    // The delay entries run 0..2500 in steps of 10 (251 entries), so the index equals the stored
    // EncodeDelay. TxTime and EndTime run 10..2500, so their index is the stored value - 1.
    // ResetTime runs 0..250, so its index is the value.
    for (int p = 0; p <= 250; ++p) L(DtmfList::EncodeDelay).entries << QString::number(p * 10);
    for (int p = 0; p < 250; ++p) L(DtmfList::TxTime).entries << QString::number((p + 1) * 10);
    L(DtmfList::EndTime).entries = L(DtmfList::TxTime).entries;
    for (int p = 0; p <= 250; ++p) L(DtmfList::ResetTime).entries << QString::number(p);
    L(DtmfList::PauseTime).entries << off;
    for (int v = 5; v <= 75; ++v) L(DtmfList::PauseTime).entries << QString::number(v);
    const QString digits = GetLangText(1781);
    L(DtmfList::DCode).entries << off;
    for (int v = 1; v <= 16; ++v) L(DtmfList::DCode).entries << QString::number(v) + digits;
    // Every list, including numbers with no entries, starts unselected. Store refuses while any
    // list that has entries has no selection.
    for (ChoiceState& list : lists_) list.index = -1;
}

void DtmfEdit::ShowRecord() {
    DTMFData& d = edit_;
    if (d.DTMFSpeed < 0 || d.DTMFSpeed > 4) d.DTMFSpeed = 0;
    L(DtmfList::Speed).index = d.DTMFSpeed;

    const QString id = d.DTMFID.Text();
    ownId_ = DtmfAllDigits(id) ? DtmfPad3(id) : QString();
    d.DTMFID = ownId_;

    // A stored value outside 10..15 becomes 14, which shows as "*". A GroupCode outside 10..15
    // becomes 9, which shows as "off".
    if (d.InterCode < 10 || d.InterCode > 15) d.InterCode = 14;
    L(DtmfList::InterCode).index = d.InterCode - 10;
    if (d.GroupCode < 10 || d.GroupCode > 15) d.GroupCode = 9;
    L(DtmfList::GroupCode).index = d.GroupCode - 9;

    for (int i : {16, 17, 18, 19}) codes_[static_cast<size_t>(i)] = DtmfCodeShown(DtmfCodeEntry(d, i));
    for (int i = 0; i < 16; ++i) codes_[static_cast<size_t>(i)] = DtmfCodeShown(DtmfCodeEntry(d, i));

    if (d.UncodeAck < 0 || d.UncodeAck > 2) d.UncodeAck = 0;
    L(DtmfList::UncodeAck).index = d.UncodeAck;
    if (d.EncodeDelay < 0 || d.EncodeDelay > 250) d.EncodeDelay = 0;
    L(DtmfList::EncodeDelay).index = d.EncodeDelay;
    // The transmit time is stored in 10 ms units: DTMF_TM 5 looks for "50", index 4.
    L(DtmfList::TxTime).index = DtmfIndexOfText(L(DtmfList::TxTime).entries, QString::number(d.DTMF_TM * 10));

    ChoiceState& pause = L(DtmfList::PauseTime);
    // A pause below 5 shows as "off" and is zeroed. A pause above the list, for example 80, finds
    // no entry and also selects "off".
    if (d.DTMF_LOCKOUTTM >= 5) {
        pause.index = DtmfIndexOfText(pause.entries, QString::number(d.DTMF_LOCKOUTTM));
    } else {
        pause.index = 0;
        d.DTMF_LOCKOUTTM = 0;
    }
    // The reset time index must be set before RebuildPauseList, which limits the pause entries to
    // it.
    L(DtmfList::ResetTime).index = DtmfIndexOfText(L(DtmfList::ResetTime).entries, QString::number(d.DTMF_DECTM));
    RebuildPauseList();
    L(DtmfList::EndTime).index = DtmfIndexOfText(L(DtmfList::EndTime).entries, QString::number(d.DTMF_ENDTM * 10));
    L(DtmfList::DCode).index = d.D_Code >= 0 && d.D_Code <= 16 ? d.D_Code : 0;

    if (d.DTMF_Beep < 0 || d.DTMF_Beep > 1) d.DTMF_Beep = 0;
    checks_[DtmfCheck::Beep] = IntToBool(d.DTMF_Beep);
    if (d.PTTID < 0 || d.PTTID > 1) d.PTTID = 0;
    checks_[DtmfCheck::PttId] = IntToBool(d.PTTID);
}

void DtmfEdit::RebuildPauseList() {
    // The PTT-ID pause never exceeds the auto reset time.
    ChoiceState& pause = L(DtmfList::PauseTime);
    // Before ShowRecord gives the pause list a selection there is nothing to keep, so the list is
    // left as FillLists built it.
    if (pause.index < 0) return;
    const QString kept = pause.Text();
    const int limit = StrToLongDef(L(DtmfList::ResetTime).Text(), 0);
    pause.entries = QStringList{GetLangText(1755)};
    for (int v = 5; v <= limit; ++v) pause.entries << QString::number(v);
    // The chosen text survives if it is still listed. With reset time 20 and pause "30", the list
    // becomes off, 5..20 and the selection falls back to "off". A reset time below 5 leaves only
    // "off".
    pause.index = DtmfIndexOfText(pause.entries, kept);
}

void DtmfEdit::Choose(int k, int index) {
    if (k < 0 || k >= DtmfList::Count) return;
    ChoiceState& list = L(k);
    if (index < 0 || index >= list.entries.size()) return;
    list.index = index;
    if (k == DtmfList::ResetTime) {
        RebuildPauseList();
    } else if (k == DtmfList::InterCode) {
        const QString c = list.Text();
        // Only boxes 0..17 are rewritten. A code matches when it ends in the own ID and has a
        // non-digit in the interval position, either "nnnXiii" or "Xiii". With own ID "456",
        // choosing "#" turns "123*456" into "123#456".
        for (int i = 0; i <= DtmfBox::PttEnd; ++i) {
            QString& t = codes_[static_cast<size_t>(i)];
            if (t.size() == 7 && DtmfDigitsAt(t, 0, 3) && t.right(3) == ownId_ && DtmfDigitsAt(t, 4, 3) &&
                !t[3].isDigit())
                t = t.left(3) + c + t.right(3);
            else if (t.size() == 4 && t.right(3) == ownId_ && DtmfDigitsAt(t, 1, 3) && !t[0].isDigit())
                t = c + t.right(3);
        }
    }
}

void DtmfEdit::SetCheck(int k, bool checked) {
    if (k >= 0 && k < DtmfCheck::Count) checks_[static_cast<size_t>(k)] = checked;
}

void DtmfEdit::SetCodeText(int i, const QString& text) {
    if (i < 0 || i >= DtmfBox::Count) return;
    QString kept;
    for (QChar c : text) {
        const QChar k = CodeKey(c, false);
        if (!k.isNull()) kept += k;
    }
    // Kill and stun codes are cut to 14 characters, the others to 16.
    codes_[static_cast<size_t>(i)] = kept.left(MaxCodeLength(i));
}

void DtmfEdit::CodeFocused(int i) {
    if (i >= 0 && i < DtmfBox::Count) curEditId_ = static_cast<int16_t>(i);
}

void DtmfEdit::SetOwnIdText(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (!CodeKey(c, true).isNull()) kept += c;
    // Digits only, at most three. Padding waits for OwnIdLeft, so the box can hold fewer digits
    // while it is being typed in.
    ownId_ = kept.left(3);
}

void DtmfEdit::OwnIdLeft() {
    ownId_ = DtmfPad3(ownId_);
    const QString c = List(DtmfList::InterCode).Text();
    for (int i = 0; i <= DtmfBox::PttEnd; ++i) {
        QString& t = codes_[static_cast<size_t>(i)];
        // A match here goes by the current interval character, not by the own ID, which has just
        // changed. With interval "*" and new own ID "7", "123*456" becomes "123*007" and "*456"
        // becomes "*007".
        if (t.size() == 7 && DtmfDigitsAt(t, 0, 3) && DtmfDigitsAt(t, 4, 3) && t.mid(3, 1) == c)
            t = t.left(4) + ownId_;
        else if (t.size() == 4 && DtmfDigitsAt(t, 1, 3) && t.left(1) == c)
            t = c + ownId_;
    }
}

void DtmfEdit::ApplySpecial(const QString& numberText) {
    if (!SpecialAllowed()) return;
    QString number;
    for (QChar c : numberText)
        if (!CodeKey(c, true).isNull()) number += c;
    // The number is cut to three digits and padded by ComposeAni: "5" with interval "*" and own ID
    // "042" gives "005*042". SetCodeText then applies the box's filter and length.
    SetCodeText(curEditId_, ComposeAni(number.left(3), List(DtmfList::InterCode).Text(), ownId_));
}

void DtmfEdit::TakeControls(DTMFData& d) const {
    d.DTMFSpeed = static_cast<int16_t>(List(DtmfList::Speed).index);
    d.DTMFID = DtmfPad3(ownId_);
    d.InterCode = static_cast<int16_t>(List(DtmfList::InterCode).index + 10);
    const int group = List(DtmfList::GroupCode).index;
    // A GroupCode of "off" is stored as 255, although showing a record shows any value outside
    // 10..15 as "off".
    d.GroupCode = static_cast<int16_t>(group <= 0 ? 255 : group + 9);
    d.UncodeAck = static_cast<int16_t>(List(DtmfList::UncodeAck).index);
    d.EncodeDelay = static_cast<int16_t>(List(DtmfList::EncodeDelay).index);
    d.DTMF_TM = static_cast<int16_t>(List(DtmfList::TxTime).index + 1);
    d.DTMF_DECTM = static_cast<int16_t>(List(DtmfList::ResetTime).index);
    d.DTMF_ENDTM = static_cast<int16_t>(List(DtmfList::EndTime).index + 1);
    const ChoiceState& pause = List(DtmfList::PauseTime);
    // "off" stores 0; any other entry stores its number.
    d.DTMF_LOCKOUTTM = static_cast<int16_t>(pause.index <= 0 ? 0 : StrToLongDef(pause.Text(), 0));
    d.D_Code = static_cast<int16_t>(List(DtmfList::DCode).index);
    d.DTMF_Beep = checks_[DtmfCheck::Beep] ? 1 : 0;
    d.PTTID = checks_[DtmfCheck::PttId] ? 1 : 0;
    for (int i = 0; i < DtmfBox::Count; ++i) DtmfStoreCode(DtmfCodeEntry(d, i), codes_[static_cast<size_t>(i)]);
}

DtmfEdit::StoreResult DtmfEdit::Store(Reporter& reporter, GridRefresh& refresh) {
    const QString kill = RTrimAtNul(CodeText(DtmfBox::Kill));
    // The codes are compared after trimming at NUL, so two empty codes pass. A refusal leaves the
    // codeplug unchanged.
    if (!kill.isEmpty() && kill == RTrimAtNul(CodeText(DtmfBox::Stun))) {
        reporter.Message(GetLangText(3001), MsgIcon::Exclamation);
        return StoreResult::Refused;
    }
    // A list left without a selection (none happens once Load ran) keeps the stored value.
    for (const ChoiceState& list : lists_)
        if (!list.entries.isEmpty() && list.index < 0) return StoreResult::Refused;
    // Starting from the loaded copy keeps any fields the controls do not cover, along with the
    // display corrections.
    DTMFData out = edit_;
    TakeControls(out);
    set_.SettingsData.DTMFData = out;
    Update_Tone(set_, refresh);
    return StoreResult::Stored;
}
