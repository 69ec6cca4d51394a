/*
 * Handles hex key text and three editors. HexKeyFilter sorts typed characters, while HexDigitsOnly
 * and Check_Encrypt normalise whole texts. EncryptCodeEdit edits one N/E code pair. AES and ARC4
 * key editors share KeyEntryEdit: Show sets the box from a table entry, and the base checks key
 * number and digit count. Each editor copies its entry into edit_, and Store writes edit_ back. A
 * key not marked for showing starts with an empty box, and leaving the box empty keeps the stored
 * key.
 */
#include "model/key_edit.h"

#include "app/code_texts.h"
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "platform/reporter.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// Expects a hex digit. OR-ing 0x20 lowers a letter: 'C' (0x43) becomes 'c' (0x63), which gives 12.
int HexValue(char16_t c) {
    if (c <= u'9') return c - u'0';
    return (c | 0x20) - u'a' + 10;
}

// Clamps, then makes the index 0-based: number 0 gives 0, and count+5 gives count-1.
size_t EntryIndex(int32_t number, int32_t count) { return static_cast<size_t>(std::clamp(number, 1, count) - 1); }

}   // namespace

TypedHexKey HexKeyFilter(char16_t code) {
    // These listed codes are dropped; 13 moves the focus on instead of being typed.
    if (code == 3 || code == 22 || code == 24) return {TypedHexKey::Drop, code};
    if (code == 13) return {TypedHexKey::NextField, code};
    if (code > 127) return {TypedHexKey::Drop, code};
    if (code < 32 || code == 127) return {TypedHexKey::Pass, code};
    // Lower-case hex letters are raised: 'b' (98) passes as 'B' (66).
    if (code >= u'a' && code <= u'f') return {TypedHexKey::Pass, static_cast<char16_t>(code - 32)};
    if (IsHexDigit(code)) return {TypedHexKey::Pass, code};
    return {TypedHexKey::Drop, code};
}

QString HiddenKeyMask() { return QStringLiteral("xxxxxxxx"); }

// Non-hex characters are skipped, not ended at: "1g2h3a4b" with limit 4 gives "123A".
QString HexDigitsOnly(const QString& text, int limit) {
    QString out;
    for (QChar c : text) {
        if (out.size() >= limit) break;
        if (IsHexDigit(c.unicode())) out += c.toUpper();
    }
    return out;
}

QString Check_Encrypt(const QString& text) {
    const QString t = text.trimmed();
    double value = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // A failed parse gives "0000", which no accepted value can give, since values are clamped
        // to at least 1.
        if (digits.isEmpty()) return QStringLiteral("0000");
        for (QChar c : digits) {
            if (!IsHexDigit(c.unicode())) return QStringLiteral("0000");
            value = std::min(value * 16 + HexValue(c.unicode()), 1e12);   // saturates far above 65535
        }
    } else if (!TryParseNumber(t, value)) {
        return QStringLiteral("0000");
    }
    // For example, "&H0" parses to 0 and is raised to 1.
    value = std::clamp(RoundHalfEven(value), 1.0, 65535.0);
    return HexPad(static_cast<int32_t>(value), 4);
}

// ---- Encryption codes ------------------------------------------------------------------------------

void EncryptCodeEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, EncryptCodeCount);
    edit_ = set_.EMG_Codes[EntryIndex(number_, EncryptCodeCount)];
    codeN_ = HexPad(edit_.Code_N, 4);
    codeE_ = HexPad(edit_.Code_E, 4);
}

void EncryptCodeEdit::CodeNLeft(const QString& text) {
    const QString digits = HexDigitsOnly(text, 4);
    if (digits.isEmpty()) {
        // An empty code is the unused value, so that a cleared pair reads as an unused entry.
        codeN_ = QStringLiteral("FFFF");
        edit_.Code_N = 65535;
        return;
    }
    // Digits are already hex here, so Check_Encrypt cannot fail; a typed "0000" becomes code 1.
    codeN_ = Check_Encrypt(QStringLiteral("&H") + digits);
    edit_.Code_N = codeN_.toInt(nullptr, 16);
}

void EncryptCodeEdit::CodeELeft(const QString& text) {
    const QString digits = HexDigitsOnly(text, 4);
    // Unlike Code_N, Code_E is not clamped: "0000" stores 0. An empty box leaves the stored Code_E
    // unchanged while showing nothing.
    codeE_ = digits;
    if (!digits.isEmpty()) edit_.Code_E = digits.toInt(nullptr, 16);
}

void EncryptCodeEdit::Store(const QString& codeN, const QString& codeE) {
    // Store re-applies both Left rules to the passed texts, so unleft boxes are normalised too.
    CodeNLeft(codeN);
    CodeELeft(codeE);
    set_.EMG_Codes[EntryIndex(number_, EncryptCodeCount)] = edit_;
}

// ---- Key entries -----------------------------------------------------------------------------------

QStringList KeyEntryEdit::KeyNumberEntries() {
    // Entry 0 is text 20050, so that a list position equals its key number 1..255.
    QStringList entries{GetLangText(20050)};
    for (int i = 1; i <= 255; ++i) entries << QString::number(i);
    return entries;
}

void KeyEntryEdit::SetKeyText(const QString& text) { keyText_ = HexDigitsOnly(text, digits_); }

void KeyEntryEdit::Show(uint8_t isshowdata, uint8_t keyId, const QString& stored) {
    keyNumber_ = keyId;
    stored_ = stored.trimmed();
    keyText_ = isshowdata == 1 ? stored_ : QString();
    // The mask applies only to a hidden key that has a key number; key number 0 shows an empty
    // box.
    hidden_ = isshowdata != 1 && keyId != 0;
}

bool KeyEntryEdit::RefuseWithoutKeyNumber() {
    // Returns true when refused, so callers stop on true.
    if (keyNumber_ != 0) return false;
    reporter_.Message(GetLangText(99284), MsgIcon::Exclamation);
    return true;
}

bool KeyEntryEdit::AcceptLength(const QString& typed) {
    if (RadioLength(static_cast<int>(typed.size()))) return true;
    // The message names the number of digits only, never the key.
    const QString text = GetLangText(shortKeyMessage_).arg(typed.size());
    // A length the radio does not accept is stored only if the user answers Yes.
    return reporter_.Ask(text, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;
}

AesKeyEdit::AesKeyEdit(Codeplug& set, Reporter& reporter) : KeyEntryEdit(set, reporter, AesKeyDigits, 99270) {}

void AesKeyEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, KeyEntryCount);
    edit_ = set_.AesKeys[EntryIndex(number_, KeyEntryCount)];
    Show(edit_.isshowdata, edit_.key_id, edit_.EMG_Key.Text());
}

// Another entry already using the number resets the choice to 0 with text 21700; the entry itself
// is excluded.
void AesKeyEdit::ChooseKeyNumber(int position) {
    keyNumber_ = std::clamp(position, 0, 255);
    if (keyNumber_ == 0) return;
    const size_t self = EntryIndex(number_, KeyEntryCount);
    for (size_t i = 0; i < set_.AesKeys.size(); ++i) {
        if (i == self || set_.AesKeys[i].key_id != keyNumber_) continue;
        keyNumber_ = 0;
        reporter_.Message(GetLangText(21700));
        return;
    }
}

AesKeyEdit::StoreResult AesKeyEdit::Store() {
    QString key = keyText_.trimmed();
    const bool typed = !key.isEmpty();
    // The shown key stored again is no new key: its digit count (128 or 256 bits) stays.
    const bool retyped = typed && !(edit_.isshowdata == 1 && key == stored_);
    // Only a new key needs a key number and an accepted length.
    if (retyped && RefuseWithoutKeyNumber()) return StoreResult::Refused;
    if (retyped && !AcceptLength(key)) return StoreResult::Refused;
    if (typed)
        edit_.isshowdata = 1;
    else
        key = stored_;
    // Pads on the left with '0' to the full width, and cuts a longer key to that width.
    edit_.EMG_Key = key.rightJustified(AesKeyDigits, QLatin1Char('0'), true);
    edit_.key_id = static_cast<uint8_t>(keyNumber_);
    // The digit count changes only for a new key.
    if (retyped) edit_.aes_key_num = static_cast<uint8_t>(key.size());
    set_.AesKeys[EntryIndex(number_, KeyEntryCount)] = edit_;
    return StoreResult::Stored;
}

Arc4KeyEdit::Arc4KeyEdit(Codeplug& set, Reporter& reporter) : KeyEntryEdit(set, reporter, Arc4KeyDigits, 99271) {}

void Arc4KeyEdit::Load(int32_t number) {
    number_ = std::clamp(number, 1, KeyEntryCount);
    edit_ = set_.Arc4Keys[EntryIndex(number_, KeyEntryCount)];
    Show(edit_.isshowdata, edit_.key_id, edit_.emg_key.Text());
}

// Unlike the AES editor, no other ARC4 entry is checked for the same key number.
void Arc4KeyEdit::ChooseKeyNumber(int position) { keyNumber_ = std::clamp(position, 0, 255); }

Arc4KeyEdit::StoreResult Arc4KeyEdit::Store() {
    QString key = keyText_.trimmed();
    const bool typed = !key.isEmpty();
    const bool retyped = typed && !(edit_.isshowdata == 1 && key == stored_);
    if (retyped && RefuseWithoutKeyNumber()) return StoreResult::Refused;
    if (retyped && !AcceptLength(key)) return StoreResult::Refused;
    if (typed)
        edit_.isshowdata = 1;
    else
        key = stored_;
    edit_.emg_key = key.rightJustified(Arc4KeyDigits, QLatin1Char('0'), true);
    edit_.key_id = static_cast<uint8_t>(keyNumber_);
    set_.Arc4Keys[EntryIndex(number_, KeyEntryCount)] = edit_;
    return StoreResult::Stored;
}
