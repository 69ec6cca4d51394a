#pragma once
// The small record editors without their windows: radio IDs, the call book, the prefab messages and
// the FM channels. Each shows one record of its table (Load), takes the user's texts, normalises its
// number box when the box is left, and stores (Store): a failed check shows its text and leaves the
// table and the boxes as they are; an empty key field frees the record and keeps its other fields.
// Text boxes cut what is typed to their field's width in code-page bytes.
#include "model/choice_state.h"
#include "model/contact_records.h"

#include <QString>

#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

// A box's text under its limit in code-page bytes: a text over it is trimmed and cut to it (a
// double-byte character is never split); any other text stays as typed.
QString ByteLimited(const QString& text, int16_t maxBytes);

// Radio IDs: 250 records; an ID number 1..16777215 and a name. Numbers need not be unique, names
// must. The hidden CC passes through (0 for a newly used record, 0 for a stored value above 15).
class RadioIdEdit {
public:
    static constexpr int32_t LastNumber = 250;
    static constexpr int16_t IdBytes = 8;
    static constexpr int16_t NameBytes = 26;

    RadioIdEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}
    void Load(int32_t number);
    void SetId(const QString& text);
    void SetName(const QString& text);
    // The name box got the focus: an empty name becomes the record's default name.
    void NameFocused();
    // No leading zeros; the store refuses an ID outside 1..16777215 with the range, the box keeping
    // what was typed.
    void IdLeft();
    // Channels that referred to the record follow a change of its use; the grids go to `refresh`.
    bool Store(GridRefresh& refresh);

    QString IdText() const { return id_; }
    QString NameText() const { return name_; }
    int16_t CC() const { return cc_; }

private:
    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    QString id_, name_;
    QString shownName_;   // the name as the record was shown
    int16_t cc_ = 0;
};

// The call book: 128 entries of a number of up to 14 digits, kept as typed (leading zeros count),
// and a name of up to 15 bytes. Both must be unique; the number is checked first.
class CallBookEdit {
public:
    static constexpr int32_t LastNumber = 128;
    static constexpr int16_t NumberBytes = 14;
    static constexpr int16_t NameBytes = 15;

    CallBookEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}
    void Load(int32_t number);
    void SetNumber(const QString& text);
    void SetName(const QString& text);
    // Anything but a digit string empties the box.
    void NumberLeft();
    bool Store();

    QString NumberText() const { return numberText_; }
    QString NameText() const { return name_; }

private:
    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    QString numberText_, name_;
    QString shownName_;   // the name as the record was shown
};

// Prefab messages: 100 records of a text of up to 100 bytes, line breaks as CR LF (two bytes). A
// message of blanks and line breaks only frees the record. A store resets Code, Readed and Attr and
// keeps every other field of the record.
class SmsEdit {
public:
    static constexpr int32_t LastNumber = 100;
    static constexpr int16_t TextBytes = 100;

    SmsEdit(Codeplug& set) : set_(set) {}
    void Load(int32_t number);
    // The box's text with CR LF line breaks.
    void SetText(const QString& text);
    bool Store();

    QString Text() const { return text_; }

private:
    Codeplug& set_;
    int32_t number_ = 1;
    SMSData edit_{};
    QString text_;
};

// FM channels 1..100 and the FM VFO (101): a frequency of the FM band, two decimals, and the scan
// flag. A frequency outside the band is moved to its edge with text 2001. The VFO cannot be freed
// and its scan flag cannot be changed.
class FmEdit {
public:
    static constexpr int32_t LastNumber = 101;
    static constexpr int16_t FrequencyChars = 6;

    FmEdit(Codeplug& set, Reporter& reporter);
    void Load(int32_t number);
    void SetFrequency(const QString& text);
    void ChooseScan(int index);
    // A number is limited to the band and shown "#0.00"; any other text stays as typed, with a
    // message giving the band.
    void FrequencyLeft();
    // An emptied box frees the channel (the VFOs keep theirs); a text that is no number is refused
    // with the band, nothing stored. The current FM channel of the settings stays on a channel in use.
    bool Store();

    QString FrequencyText() const { return frequency_; }
    const ChoiceState& Scan() const { return scan_; }
    bool Vfo() const { return number_ > 100; }

private:
    bool FrequencyIsNumber() const;

    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    QString frequency_;
    ChoiceState scan_;
};
