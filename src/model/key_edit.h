#pragma once
// The privacy-key editors without their windows: the encryption codes (list 20), the AES keys
// (list 16) and the ARC4 keys (list 8). Each works on a copy of one entry, taken by Load and written
// back whole by Store; the dialogs mirror the texts and choices held here.
//
// Keys are secrets: no text of a key ever goes into a message or a log line. A key the user did not
// type in this editor (read from the radio, or the default) stays hidden: its box opens empty, and
// leaving the box empty keeps the stored key.
#include <QString>
#include <QStringList>

#include "model/contact_records.h"

#include <cstdint>

struct Codeplug;
class Reporter;

// What one typed character does in a key or code box.
struct TypedHexKey {
    enum Action { Drop, Pass, NextField } action = Drop;
    char16_t ch = 0;   // the character that reaches the box (lower-case a..f made upper-case)
};
// Ctrl+C, Ctrl+V and Ctrl+X are dropped, Enter moves to the next field, control codes pass,
// hexadecimal digits pass (a..f as A..F), everything else is dropped.
TypedHexKey HexKeyFilter(char16_t code);
// What the key editors and the key grids show in place of a key that is not shown.
QString HiddenKeyMask();
// Only the hexadecimal digits of the text, upper-case, at most `limit` of them.
QString HexDigitsOnly(const QString& text, int limit);

// A code as four hexadecimal digits: a number (decimal, or hexadecimal after "&H") limited to
// 1..65535; "0000" for an empty or non-numeric text.
QString Check_Encrypt(const QString& text);

constexpr int32_t EncryptCodeCount = 32;
constexpr int32_t KeyEntryCount = 255;
constexpr int AesKeyDigits = 64;
constexpr int Arc4KeyDigits = 10;

class EncryptCodeEdit {
public:
    explicit EncryptCodeEdit(Codeplug& set) : set_(set) {}

    // Entry `number` (1..32) into the copy and the boxes.
    void Load(int32_t number);

    QString CodeNText() const { return codeN_; }
    QString CodeEText() const { return codeE_; }

    // The first box was left holding `text`: four digits again, and the code taken. An emptied box
    // marks the code unused (FFFF) rather than storing 0.
    void CodeNLeft(const QString& text);
    // The second box is emptied whenever it gets the focus: its code is typed anew or kept.
    void CodeEFocused() { codeE_.clear(); }
    // One to four digits are taken as typed; an empty box keeps the code.
    void CodeELeft(const QString& text);

    // Both boxes as they stand, then the copy into the table.
    void Store(const QString& codeN, const QString& codeE);

    const EMG_Code& Edit() const { return edit_; }

private:
    Codeplug& set_;
    int32_t number_ = 1;
    EMG_Code edit_{};
    QString codeN_, codeE_;
};

// The AES and ARC4 key entries share their frame: a key number from a list (position 0 "Off"), and
// the key as hexadecimal digits, left-filled with "0" to the field's width when stored.
class KeyEntryEdit {
public:
    enum class StoreResult { Stored, Refused };

    // The list of key numbers: "Off", then 1..255.
    static QStringList KeyNumberEntries();

    int KeyNumber() const { return keyNumber_; }
    // The key box: the stored key when it was typed here (isshowdata 1), else empty.
    QString KeyText() const { return keyText_; }
    // A key is stored but not shown: the box shows a mask instead.
    bool KeyHidden() const { return hidden_; }
    void SetKeyText(const QString& text);

protected:
    KeyEntryEdit(Codeplug& set, Reporter& reporter, int digits, int32_t shortKeyMessage)
        : set_(set), reporter_(reporter), digits_(digits), shortKeyMessage_(shortKeyMessage) {}

    void Show(uint8_t isshowdata, uint8_t keyId, const QString& stored);
    // A typed key of a length the radio does not use is stored only when the user agrees to its
    // filling with zeros.
    bool AcceptLength(const QString& typed);
    // An entry whose key number is "Off" is not in use: a key typed into it would be lost, so the
    // user is told and the entry stays.
    bool RefuseWithoutKeyNumber();
    virtual bool RadioLength(int digits) const = 0;

    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    int keyNumber_ = 0;
    QString keyText_;
    QString stored_;   // the stored key, trimmed
    bool hidden_ = false;

private:
    int digits_;
    int32_t shortKeyMessage_;
};

class AesKeyEdit : public KeyEntryEdit {
public:
    AesKeyEdit(Codeplug& set, Reporter& reporter);

    void Load(int32_t number);
    // The user picked a key number. One that another entry already uses is refused: the choice
    // goes back to "Off" and the user is told.
    void ChooseKeyNumber(int position);
    StoreResult Store();

    const AesKey& Edit() const { return edit_; }

private:
    bool RadioLength(int digits) const override { return digits == 32 || digits == 64; }

    AesKey edit_{};
};

class Arc4KeyEdit : public KeyEntryEdit {
public:
    Arc4KeyEdit(Codeplug& set, Reporter& reporter);

    void Load(int32_t number);
    // Several entries may share a key number.
    void ChooseKeyNumber(int position);
    StoreResult Store();

    const Arc4Key& Edit() const { return edit_; }

private:
    bool RadioLength(int digits) const override { return digits == Arc4KeyDigits; }

    Arc4Key edit_{};
};
