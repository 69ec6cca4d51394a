/*
 * Load copies the 2-Tone record and the decode table out of the codeplug, fills the choice lists,
 * and maps the stored values onto list indices and pair texts. Nothing else works before Load,
 * since the lists start empty. Grid-text and commit calls read and change only the copies. Store
 * turns the indices back into stored values with the same offsets and fallbacks, checks the pair
 * texts, writes both tables into the codeplug and calls Update_Tone.
 */
#include "model/two_tone_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/ref_upkeep.h"

#include <algorithm>

namespace {

// A tone text as the tone boxes take it: digits and "." only, and a number.
bool TwoToneValue(const QString& text, double& value) {
    // The key check first refuses signs, spaces and exponents, so "-5" or "1e3" is no tone,
    // whatever the parser would make of it.
    for (QChar c : text)
        if (!TwoToneEdit::ToneKey(c)) return false;
    return TryParseNumber(text, value);
}

double HoldTwoTone(double hz) { return std::clamp(hz, TwoToneEdit::ToneLow, TwoToneEdit::ToneHigh); }

// The general number format: no trailing zeros, no exponent for the values held here.
QString TwoToneNumber(double v) { return QString::number(v, 'g', 15); }

// Refused characters are dropped rather than the whole text, and the filtered text is cut to 7
// characters before RTrimAtNul.
QString TwoToneName(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (TwoToneEdit::NameKey(c)) kept += c;
    return RTrimAtNul(kept.left(TwoToneEdit::NameChars));
}

int TwoToneInList(const ChoiceState& list, int index, int fallback) {
    return index >= 0 && index < list.entries.size() ? index : fallback;
}

}   // namespace

TwoToneEdit::TwoToneEdit(Codeplug& set) : set_(set) {}

bool TwoToneEdit::ToneKey(QChar typed) {
    const char16_t c = typed.unicode();
    return (c >= u'0' && c <= u'9') || c == u'.';
}

bool TwoToneEdit::NameKey(QChar typed) {
    const char16_t c = typed.unicode();
    return c >= 32 && c <= 126 && c != u'\\' && c != u'~';
}

QString TwoToneEdit::ToneText(double hz) { return hz < 1.0 ? QString() : FormatFixed(hz, 1); }

// The low limit is 280, not 288, so 285 passes here even though PairLeft would raise it to 288.
QString TwoToneEdit::CheckDecodeToneText(const QString& text) {
    double v = 0;
    if (!TwoToneValue(text, v)) return QStringLiteral("2000");
    return TwoToneNumber(std::clamp(v, PairLow, ToneHigh));
}

void TwoToneEdit::Load() {
    tone2_ = set_.SettingsData.Tone2Data;
    decodes_ = set_.Tone2_Decodes;
    FillLists();
    ShowCopies();
}

void TwoToneEdit::FillLists() {
    QStringList durations;
    // Entries run from 0.5 to 10.0, and entry j stands for stored value j + 5, so stored 12 is
    // entry 7, "1.2".
    for (int i = 5; i <= 100; ++i) durations << FormatFixed(i / 10.0, 1);
    for (int k : {TwoToneList::Tone1, TwoToneList::Tone2, TwoToneList::LongTone}) L(k).entries = durations;
    L(TwoToneList::Interval).entries.clear();
    for (int i = 0; i <= 20; ++i) L(TwoToneList::Interval).entries << QString::number(i * 100);
    L(TwoToneList::ResetTime).entries.clear();
    for (int i = 0; i <= 250; ++i) L(TwoToneList::ResetTime).entries << QString::number(i);
    L(TwoToneList::DecodeAck).entries = {GetLangTextDirect(60057, QStringLiteral("OPTION"), 255),
                                         GetLangTextDirect(60058, QStringLiteral("OPTION"), 255),
                                         GetLangTextDirect(60059, QStringLiteral("OPTION"), 255)};
}

// A stored value outside its list takes a fallback: long tone entry 5 ("1.0"), gap entry 10
// ("1000"), and entry 0 otherwise. A Beep above 1 is rewritten to 0 in the copy.
void TwoToneEdit::ShowCopies() {
    L(TwoToneList::Tone1).index = TwoToneInList(List(TwoToneList::Tone1), tone2_.Tone1 - 5, 0);
    L(TwoToneList::Tone2).index = TwoToneInList(List(TwoToneList::Tone2), tone2_.Tone2 - 5, 0);
    L(TwoToneList::LongTone).index = TwoToneInList(List(TwoToneList::LongTone), tone2_.LongTone - 5, 5);
    L(TwoToneList::Interval).index = TwoToneInList(List(TwoToneList::Interval), tone2_.Interval, 10);
    L(TwoToneList::ResetTime).index = TwoToneInList(List(TwoToneList::ResetTime), tone2_.ResetTime, 0);
    L(TwoToneList::DecodeAck).index = TwoToneInList(List(TwoToneList::DecodeAck), tone2_.Decode_ACK, 0);
    if (tone2_.Beep > 1) tone2_.Beep = 0;
    beep_ = tone2_.Beep == 1;
    pair_[0] = FormatFixed(tone2_.Decode_FirstTone, 1);
    pair_[1] = FormatFixed(tone2_.Decode_SecondTone, 1);
}

// Unknown keys and indices outside the entries are ignored, which keeps the current choice.
void TwoToneEdit::Choose(int k, int index) {
    if (k < 0 || k >= TwoToneList::Count) return;
    if (index >= 0 && index < List(k).entries.size()) L(k).index = index;
}

// Only bit 0 of i picks the box, so 2 means box 0. A non-number becomes 0 and is then raised, so
// an emptied box reads "288".
void TwoToneEdit::PairLeft(int i) {
    QString& text = pair_[static_cast<size_t>(i & 1)];
    double v = 0;
    if (!TwoToneValue(text, v)) v = 0;   // empty, or a text such as "1.2." that is no number
    text = TwoToneNumber(HoldTwoTone(v));
}

bool TwoToneEdit::EncodeInUse(int row) const {
    return row >= 1 && row <= EncodeRows && tone2_.Inf[static_cast<size_t>(row - 1)].Valid >= 1;
}

bool TwoToneEdit::DecodeInUse(int row) const {
    return row >= 1 && row <= DecodeRows && decodes_[static_cast<size_t>(row - 1)].Valid >= 1;
}

QString TwoToneEdit::EncodeCellText(int row, int col) const {
    if (!EncodeInUse(row)) return {};
    const tone2inf& e = tone2_.Inf[static_cast<size_t>(row - 1)];
    switch (col) {
    case 1:
        return FormatFixed(e.FirstTone, 1);
    case 2:
        return ToneText(e.SecondTone);
    case 3:
        return e.ToneShow.Text();
    default:
        return {};
    }
}

QString TwoToneEdit::DecodeCellText(int row, int col) const {
    if (!DecodeInUse(row)) return {};
    const Tone2_Decode& e = decodes_[static_cast<size_t>(row - 1)];
    switch (col) {
    case 1:
        return FormatFixed(e.FirstTone, 1);
    case 2:
        return ToneText(e.SecondTone);
    case 3:
        // An acknowledgement index past the list shows the first text; an empty list shows
        // nothing.
        return AckTexts().isEmpty() ? QString() : AckTexts().value(e.Decode_ACK, AckTexts().first());
    case 4:
        return e.ToneShow.Text();
    default:
        return {};
    }
}

// Columns 2 and up of an unused row move to column 1, so entry into that row starts at the first
// tone.
TwoToneCell TwoToneEdit::EncodeOpenCell(TwoToneCell cell) const {
    if (cell.col >= 2 && !EncodeInUse(cell.row)) cell.col = 1;
    return cell;
}

TwoToneCell TwoToneEdit::DecodeOpenCell(TwoToneCell cell) const {
    if (cell.col >= 2 && !DecodeInUse(cell.row)) cell.col = 1;
    return cell;
}

TwoToneCell TwoToneEdit::NextEncodeRow(TwoToneCell cell) { return {cell.row % EncodeRows + 1, 1}; }

TwoToneCell TwoToneEdit::EncodeEnterTarget(TwoToneCell cell, const QString& text) {
    // An empty first tone commits the row out of use, so the rest of the row is skipped.
    if (cell.col == 1 && text.isEmpty()) return NextEncodeRow(cell);
    if (cell.col < EncodeCols) return {cell.row, cell.col + 1};
    return NextEncodeRow(cell);
}

void TwoToneEdit::CommitEncode(TwoToneCell cell, const QString& text) {
    if (cell.row < 1 || cell.row > EncodeRows || cell.col < 1) return;
    tone2inf& e = tone2_.Inf[static_cast<size_t>(cell.row - 1)];
    // The name column takes the filtered text whether or not the row is in use.
    if (cell.col >= 3) {
        e.ToneShow = TwoToneName(text);
        return;
    }
    double f = 0;
    // Only a non-number gives 0. Typing "0" passes the key check and is raised to 288, which keeps
    // the row in use.
    if (TwoToneValue(text, f))
        f = HoldTwoTone(f);
    else
        f = 0;
    if (cell.col == 1) {
        if (f == 0) {
            // The tones stay in the entry; only the in-use flag and the name are cleared.
            e.Valid = 0;
            e.ToneShow = QString();
        } else {
            e.Valid = 1;
            e.FirstTone = f;
        }
    } else {
        e.SecondTone = f;
    }
}

// Column 3 makes no change here; the acknowledgement is set through CommitDecodeAck.
void TwoToneEdit::CommitDecode(TwoToneCell cell, const QString& text) {
    if (cell.row < 1 || cell.row > DecodeRows || cell.col < 1 || cell.col > DecodeCols) return;
    Tone2_Decode& e = decodes_[static_cast<size_t>(cell.row - 1)];
    double f = 0;
    switch (cell.col) {
    case 1:
        if (TwoToneValue(text, f)) {
            e.Valid = 1;
            e.FirstTone = HoldTwoTone(f);
        } else {
            e.Valid = 0;   // tones, acknowledgement and name are kept for a first tone typed again
        }
        break;
    case 2:
        if (!TwoToneValue(text, f)) f = 0;
        // A second tone of "0.5" stays 0.5, while "100" becomes 288.
        e.SecondTone = f >= 1.0 ? HoldTwoTone(f) : f;   // below 1: no second tone, kept as typed
        break;
    case 4:
        e.ToneShow = TwoToneName(text);
        break;
    default:
        break;
    }
}

void TwoToneEdit::CommitDecodeAck(int row, int ackIndex) {
    // The bound is the acknowledgement list, so no row changes before the lists are filled.
    if (row < 1 || row > DecodeRows || ackIndex < 0 || ackIndex >= AckTexts().size()) return;
    decodes_[static_cast<size_t>(row - 1)].Decode_ACK = static_cast<uint8_t>(ackIndex);
}

void TwoToneEdit::Store(GridRefresh& refresh) {
    // Starting from the copy carries the encode entries and any unedited field into the output.
    Tone2Data out = tone2_;
    out.Interval =
        static_cast<uint8_t>(TwoToneInList(List(TwoToneList::Interval), List(TwoToneList::Interval).index, 10));
    out.LongTone =
        static_cast<uint8_t>(TwoToneInList(List(TwoToneList::LongTone), List(TwoToneList::LongTone).index, 5) + 5);
    out.Tone1 = static_cast<uint8_t>(TwoToneInList(List(TwoToneList::Tone1), List(TwoToneList::Tone1).index, 0) + 5);
    out.Tone2 = static_cast<uint8_t>(TwoToneInList(List(TwoToneList::Tone2), List(TwoToneList::Tone2).index, 0) + 5);
    out.ResetTime =
        static_cast<uint8_t>(TwoToneInList(List(TwoToneList::ResetTime), List(TwoToneList::ResetTime).index, 0));
    out.Beep = beep_ ? 1 : 0;
    out.Decode_ACK =
        static_cast<uint8_t>(TwoToneInList(List(TwoToneList::DecodeAck), List(TwoToneList::DecodeAck).index, 0));
    // The pair boxes are first rewritten with their checked texts, so they show what is stored.
    // The 2000 fallbacks apply only if a checked text does not parse.
    for (int i = 0; i < 2; ++i) pair_[static_cast<size_t>(i)] = CheckDecodeToneText(pair_[static_cast<size_t>(i)]);
    double v = 0;
    out.Decode_FirstTone = TryParseNumber(pair_[0], v) ? v : 2000.0;
    out.Decode_SecondTone = TryParseNumber(pair_[1], v) ? v : 2000.0;
    tone2_ = out;
    set_.SettingsData.Tone2Data = tone2_;
    set_.Tone2_Decodes = decodes_;
    // This runs after both tables are written, so it sees the new codeplug.
    Update_Tone(set_, refresh);
}
