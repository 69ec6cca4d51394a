/*
 * Converts between the stored 5-tone record and the editor's control state, and runs the editor's
 * handlers on a working copy of that record. The free functions map stored values to list
 * positions and back (period p to p - 30, tens of milliseconds v to v - 1, lock-out v to v - 4).
 * On show they correct values that are out of range, and on store they normalise code texts into
 * transmit form. Tone5Edit keeps the copy edit_, controls_, the grid rows_ and the information
 * frame_; ShowAll fills these from edit_, StoreAll writes them back, and CommitCellEdit writes a
 * single grid cell straight into its entry. The open cell lives in editRow_, editCol_ and editor_,
 * and each handler that moves focus commits it first.
 */
#include "model/tone5_edit.h"

#include "app/code_texts.h"
#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "model/tone5_tables.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <algorithm>

namespace {

// Stored StopTimeCode by position in the stop-code list: position 0 (the first, text entry) stores
// 0, and positions 1 to 4 ("B", "C", "D", "F") store 11, 12, 13 and 15.
constexpr int kTone5StopCodes[] = {0, 11, 12, 13, 15};
const QString kTone5Placeholder = QStringLiteral("SelfID");
// Column-1 mark of a PTT-ID row. DoubleClick lets such a row open columns 3 to 5 even though its
// column 2 stays empty.
const QString kTone5PttMark = QStringLiteral("PTTID");

// A code cut to n characters or filled up with repeat tones to n.
QString Tone5FitCount(const QString& code, int n) {
    // Example: "12E" with n = 2 gives "12", and with n = 5 gives "12EEE". n = 0 gives an empty
    // code.
    if (code.size() >= n) return code.left(n);
    return code + QString(n - code.size(), QChar(u'E'));
}

// A text as a fixed field of 40 characters keeps it and reads it back.
QString Tone5Through40(const QString& text) { return RTrimAtNul(text.left(40)); }

// 1..255 tens of ms as positions of a "10".."2550" list.
int Tone5TensPosition(int value) { return value >= 1 && value <= 255 ? value - 1 : 0; }
// A value in 0..last keeps its position, and any other value gives position 0. Example: 300 with
// last 255 shows the first entry.
int Tone5IndexOrFirst(int value, int last) { return value >= 0 && value <= last ? value : 0; }

// The message of a data call: each hexadecimal pair one byte of the system code page.
QString Tone5DataMessage(const QString& code) {
    QString text;
    // Message pairs start after "E1", the five-digit ID and "E", which is eight characters.
    // Example: a 12-character code reads pairs at 8 and 10. The loop stops when a whole pair no
    // longer fits, so an odd last character is skipped.
    for (qsizetype k = 0; 8 + 2 * k + 2 <= code.size(); ++k) {
        bool ok = false;
        const int byte = code.mid(8 + 2 * k, 2).toInt(&ok, 16);
        // A pair that does not parse as hexadecimal shows "?" and does not end the message.
        text +=
            ok ? CodePage::Decode(QByteArray(1, static_cast<char>(byte)), SystemAnsiCodePage()) : QStringLiteral("?");
    }
    return text;
}

// Text of a refusal key from CheckInfoKillStunWaken. 60351 and any key not listed get the 60351
// text.
QString Tone5InfoCheckText(int key) {
    switch (key) {
    case 60300:
        return GetLangText(60300, QStringLiteral("OPTION"));
    case 60301:
        return GetLangText(60301, QStringLiteral("OPTION"));
    case 60350:
        return GetLangText(60350, QStringLiteral("OPTION"));
    default:
        return GetLangText(60351, QStringLiteral("OPTION"));
    }
}

QString Tone5InfoCodeOf(const Tone5Infomation2& e) {
    // A ToneCount larger than the Tones field is capped at the field's length. Text after a NUL is
    // then dropped, so an entry with an empty field gives an empty code.
    const int n = std::min<int>(e.ToneCount, decltype(e.Tones)::Length);
    QString code = e.Tones.Raw().left(n);
    const qsizetype nul = code.indexOf(QChar(u'\0'));
    if (nul >= 0) code.truncate(nul);
    return code;
}

}   // namespace

// Positions 0 to 2 are the stored UncodeAck values. ChooseInfoFunction keeps only the first two
// for type 1 and forces position 2 for types 3 to 5.
QStringList Tone5AckEntries() {
    return {GetLangText(60057, QStringLiteral("OPTION")), GetLangText(60058, QStringLiteral("OPTION")),
            GetLangText(60059, QStringLiteral("OPTION"))};
}

QStringList Tone5FunctionEntries() {
    return {GetLangText(60098, QStringLiteral("OPTION")), GetLangText(60075, QStringLiteral("OPTION")),
            GetLangText(60074, QStringLiteral("OPTION")), GetLangText(60069, QStringLiteral("OPTION")),
            GetLangText(60093, QStringLiteral("OPTION")), GetLangText(60082, QStringLiteral("OPTION")),
            GetLangText(60099, QStringLiteral("OPTION"))};
}

QStringList Tone5PeriodEntries() { return NumberEntries(30, 100, 1); }

// ShowTone5Controls and StoreTone5Controls use these positions. ToneLong position p is period p +
// 30, and EncodeDelay, EndTM and FirstDelay position p is p + 1 tens of milliseconds. An unknown
// combo gives an empty list.
QStringList Tone5ComboEntries(int combo) {
    switch (combo) {
    case T5Combo::Standard:
        return Tone5StandardList();
    case T5Combo::Ack:
        return Tone5AckEntries();
    case T5Combo::ToneLong:
        return Tone5PeriodEntries();
    case T5Combo::EncodeDelay:
    case T5Combo::EndTM:
    case T5Combo::FirstDelay:
        return NumberEntries(10, 2550, 10);
    case T5Combo::ResetTime:
        return NumberEntries(0, 250, 1);
    case T5Combo::LockOut:
        // First entry is text and stores 0. Position p from 1 stores p + 4, so entry 1 is a
        // lock-out of 5.
        return QStringList{GetLangText(1755)} + NumberEntries(5, 75, 1);
    case T5Combo::StopTime:
        return NumberEntries(0, 2550, 10);
    case T5Combo::StopCode:
        // Positions line up with kTone5StopCodes.
        return {GetLangText(1755), "B", "C", "D", "F"};
    case T5Combo::DecodeTime:
        return NumberEntries(0, 2000, 10);
    case T5Combo::FirstDelayAfterStop:
        return NumberEntries(0, 2500, 10);
    default:
        return {};
    }
}

// ---- Settings <-> controls ----------------------------------------------------------------------

void ShowTone5Controls(Tone5Data& d, Tone5Controls& c) {
    c.selfCode = d.UncodeTones2.Text();
    // A standard beyond the list shows its first entry. The store writes that entry back, so the
    // stored value changes only when the controls are stored.
    c.combo[T5Combo::Standard] = Tone5IndexOrFirst(d.UncodeToneSet, kTone5StandardEntries - 1);
    c.combo[T5Combo::Ack] = Tone5IndexOrFirst(d.UncodeAck, 2);
    // The correction is written into the data itself. Example: 120 becomes 70, shown at position
    // 40.
    if (d.UncodeToneLong < 30 || d.UncodeToneLong > 100) d.UncodeToneLong = 70;
    c.combo[T5Combo::ToneLong] = d.UncodeToneLong - 30;
    // Values 1..255 show at v - 1. A 0 shows position 0, which the store writes back as 1.
    c.combo[T5Combo::EncodeDelay] = Tone5TensPosition(d.EncodeDelay);
    c.combo[T5Combo::ResetTime] = Tone5IndexOrFirst(d.UncodeResetTime, 250);
    c.combo[T5Combo::EndTM] = Tone5TensPosition(d.EndTM);
    if (d.LockOutTM < 5) d.LockOutTM = 0;
    // A lock-out below 5 was set to 0 just above. A value above 75 also shows position 0, which
    // stores 0.
    c.combo[T5Combo::LockOut] = d.LockOutTM >= 5 && d.LockOutTM <= 75 ? d.LockOutTM - 4 : 0;
    c.combo[T5Combo::FirstDelay] = Tone5TensPosition(d.FirstDelay);
    c.combo[T5Combo::StopTime] = Tone5IndexOrFirst(d.StopTime, 255);
    // The search starts at position 1 because position 0 stands for "none". A code not in the
    // table also gives position 0. Example: 13 gives position 3, "D".
    const auto* code = std::find(std::begin(kTone5StopCodes) + 1, std::end(kTone5StopCodes), d.StopTimeCode);
    c.combo[T5Combo::StopCode] =
        code == std::end(kTone5StopCodes) ? 0 : static_cast<int>(code - std::begin(kTone5StopCodes));
    // The stop-time choice is usable only while a stop code is chosen, matching ChooseCombo.
    c.stopTimeEnabled = c.combo[T5Combo::StopCode] != 0;
    c.combo[T5Combo::DecodeTime] = Tone5IndexOrFirst(d.DecodeTime, 200);
    c.combo[T5Combo::FirstDelayAfterStop] = Tone5IndexOrFirst(d.FirstDelayAfterStop, 250);
    // Only the seven digit boxes are kept, bit i for box i.
    c.digitMask = static_cast<uint8_t>(d.R5toneDecUnits & 0x7F);
    c.beep = IntToBool(d.Beep);
    c.anyId = IntToBool(d.R5toneDecAnyId);
    for (int k = 0; k < 2; ++k) {
        Tone5Info& e = k == 0 ? d.InfoStart : d.InfoEnd;
        // A count above 40 becomes 0, so the shown code is empty. A standard above the user
        // standard falls back to 0.
        if (e.ToneCount > 40) e.ToneCount = 0;
        if (e.ToneSet > kTone5UserStandard) e.ToneSet = 0;
        // The trimmed text is cut or filled with "E" to ToneCount. Example: "12" with count 4
        // shows "12EE".
        c.startEndCode[k] = Tone5FitCount(e.Tones.Text().trimmed(), e.ToneCount);
        c.startEndStandard[k] = e.ToneSet;
        // Unlike the self code's period, an out-of-range start or end period is not corrected in
        // the data. It only shows position 40, which is 70.
        c.startEndPeriod[k] = e.ToneLong >= 30 && e.ToneLong <= 100 ? e.ToneLong - 30 : 40;
    }
}

void StoreTone5Controls(const Tone5Controls& c, Tone5Data& d) {
    // A choice left at -1, as the constructor sets it, stores as position 0.
    const auto at = [&c](int combo) { return std::max(0, c.combo[combo]); };
    d.UncodeTones2 = c.selfCode;
    // The self-code count is capped at seven characters, while the text is written as typed.
    d.UncodeToneCount = static_cast<uint8_t>(std::min<qsizetype>(c.selfCode.size(), 7));
    d.UncodeToneSet = static_cast<uint8_t>(at(T5Combo::Standard));
    d.UncodeAck = static_cast<uint8_t>(at(T5Combo::Ack));
    d.UncodeToneLong = static_cast<uint8_t>(at(T5Combo::ToneLong) + 30);
    d.EncodeDelay = static_cast<uint8_t>(at(T5Combo::EncodeDelay) + 1);
    d.UncodeResetTime = static_cast<uint8_t>(at(T5Combo::ResetTime));
    d.EndTM = static_cast<uint8_t>(at(T5Combo::EndTM) + 1);
    // Inverse of the show: position 0 stores 0, and position p stores p + 4.
    d.LockOutTM = static_cast<uint8_t>(at(T5Combo::LockOut) == 0 ? 0 : at(T5Combo::LockOut) + 4);
    d.FirstDelay = static_cast<int16_t>(at(T5Combo::FirstDelay) + 1);
    // Positions above 4 store the last code, 15.
    d.StopTimeCode = static_cast<int16_t>(kTone5StopCodes[std::min(at(T5Combo::StopCode), 4)]);
    d.StopTime = static_cast<int16_t>(at(T5Combo::StopTime));
    d.DecodeTime = static_cast<int16_t>(at(T5Combo::DecodeTime));
    d.FirstDelayAfterStop = static_cast<int16_t>(at(T5Combo::FirstDelayAfterStop));
    d.R5toneDecUnits = static_cast<int16_t>(c.digitMask & 0x7F);
    d.Beep = c.beep ? 1 : 0;
    d.R5toneDecAnyId = c.anyId ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        Tone5Info& e = k == 0 ? d.InfoStart : d.InfoEnd;
        // Transmit form, cut to 40, with the count taken from the result. Example from the header:
        // "12234" becomes "12E34" with count 5.
        const QString code = Tone5Through40(GetToneCodeText(c.startEndCode[k]));
        e.Tones = code;
        e.ToneCount = static_cast<uint8_t>(code.size());
        e.ToneSet = static_cast<uint8_t>(std::max(0, c.startEndStandard[k]));
        // Position back to 30..100. Example: 40 stores 70.
        e.ToneLong = static_cast<uint8_t>(std::max(0, c.startEndPeriod[k]) + 30);
    }
}

// ---- ID list rows --------------------------------------------------------------------------------

void ShowTone5Row(Tone5Info& e, Tone5Row& row) {
    // These three corrections are written into the entry, even when it is invalid.
    if (e.ToneCount > 40) e.ToneCount = 0;
    if (e.ToneSet > kTone5UserStandard) e.ToneSet = 0;
    if (e.ToneLong < 30 || e.ToneLong > 100) e.ToneLong = 70;
    // An invalid entry shows an empty code, standard 0 and period 70 without reading its fields.
    // Columns 1, 2 and 5 are cleared.
    if (e.Valid < 1) {
        row[1].clear();
        row[2].clear();
        row[3] = Tone5StandardName(0);
        row[4] = QStringLiteral("70");
        row[5].clear();
        return;
    }
    const QString code = e.Tones.Text().trimmed();
    // A data call needs at least "E1", the ID and "E", which is eight characters. Column 2 shows
    // the ID, eight blanks, the message label and the decoded message.
    if (code.startsWith(QStringLiteral("E1")) && code.size() >= 8) {
        row[1] = GetLangText(60073, QStringLiteral("OPTION"));
        row[2] = Mid5ToneNoE(code, 3, 5) + QString(8, QChar(u' ')) + GetLangText(60084, QStringLiteral("OPTION")) +
                 Tone5DataMessage(code);
    } else if (code.startsWith(QStringLiteral("E6")) && code.size() >= 6) {
        row[1] = kTone5PttMark;
        row[2].clear();
    } else {
        // An ordinary code shows its untrimmed text fitted to ToneCount. Detection above used the
        // trimmed text.
        row[2] = Tone5FitCount(e.Tones.Text(), e.ToneCount);
    }
    row[3] = Tone5StandardName(e.ToneSet);
    row[4] = QString::number(e.ToneLong);
    row[5] = e.ToneShow.Text();
}

QString NormaliseTone5Code(const QString& code, const QString& selfCode, const QString& storedSelf) {
    // Cut to 40 first, so every later step sees at most 40 characters.
    QString t = Tone5Through40(code);
    // Under three characters the text is returned as is, without the transmit-form conversion.
    // Example: "12" stays "12".
    if (t.size() < 3) return t;
    if (t.startsWith(QStringLiteral("E2")) || t.startsWith(QStringLiteral("E6")))
        t = Tone5Through40(t.left(2) + storedSelf);
    // A data call's ID and message are no own-code ending, whatever they happen to look like.
    if (!t.startsWith(QStringLiteral("E1"))) {
        // The placeholder is preferred. Only when it is absent and CheckSelfID accepts the text
        // against the typed code are the last five characters replaced.
        if (t.endsWith(kTone5Placeholder))
            t = Tone5Through40(t.chopped(kTone5Placeholder.size()) + storedSelf);
        else if (CheckSelfID(t, selfCode))
            t = Tone5Through40(t.chopped(5) + storedSelf);
    }
    // Transmit form last, so that the own code spliced in above is converted too.
    return Tone5Through40(GetToneCodeText(t.trimmed()));
}

void StoreTone5Row(const Tone5Row& row, const QString& selfCode, const QString& storedSelf, Tone5Info& e) {
    // The code is taken from the entry and not from column 2, because column 2 shows special calls
    // in a display form.
    const QString code = NormaliseTone5Code(e.Tones.Text(), selfCode, storedSelf);
    if (code != e.Tones.Text()) e.Tones = code;
    e.ToneCount = static_cast<uint8_t>(e.Tones.Text().size());
    e.ToneSet = static_cast<uint8_t>(Tone5StandardNo(row[3]));
    double period = 70;
    // An empty or unparsable period keeps 70. A parsed one is rounded half to even, so "70.5"
    // gives 70 and "71.5" gives 72. A result outside 30..100 also becomes 70.
    if (!row[4].isEmpty() && TryParseNumber(row[4], period)) period = RoundHalfEven(period);
    e.ToneLong = static_cast<uint8_t>(period >= 30 && period <= 100 ? period : 70);
    e.ToneShow = RTrimAtNul(row[5]).left(8);
}

// ---- Information codes -----------------------------------------------------------------------

void ChooseInfoFunction(Tone5InfoFrame& f, int type) {
    // The response is saved across the refill of the list and restored, unless the type below
    // overrides it.
    const int r = f.ack;
    f.ackEntries = Tone5AckEntries();
    f.ack = r;
    f.type = type;
    switch (type) {
    // Types 2 and 6 allow no response, so it is fixed at the first entry and disabled.
    case 2:
    case 6:
        f.ack = 0;
        f.ackEnabled = false;
        break;
    // Type 1 offers only the first two responses and restarts at the first.
    case 1:
        f.ackEnabled = true;
        f.ackEntries = f.ackEntries.mid(0, 2);
        f.ack = 0;
        break;
    // Types 3 to 5 are fixed to the third response.
    case 3:
    case 4:
    case 5:
        f.ack = 2;
        f.ackEnabled = false;
        break;
    // Type 0 and any other type keep the previous response and leave it changeable.
    default:
        f.ackEnabled = true;
        break;
    }
    // Only types 1 to 5 take a name, and the others lose any name typed.
    f.nameEnabled = type != 0 && type != 6;
    if (!f.nameEnabled) f.name.clear();
}

void ShowInfoCode(const Tone5Infomation2& e, Tone5InfoFrame& f) {
    // A function or response that the lists do not hold shows their first entry.
    ChooseInfoFunction(f, e.CodeType <= 6 ? e.CodeType : 0);
    // A stored response beyond the list just built shows the first. Example: 2 under type 1, whose
    // list has two entries.
    f.ack = e.UncodeAck < f.ackEntries.size() ? e.UncodeAck : 0;
    // Cut to 12, the same limit SetInfoCode keeps.
    f.code = Tone5InfoCodeOf(e).left(12);
    f.name = f.nameEnabled ? e.ToneShow.Text() : QString();
}

void SaveInfoCode(const Tone5InfoFrame& f, Tone5Infomation2& e) {
    e.CodeType = static_cast<uint8_t>(f.type);
    // A response of -1 (none selected) stores 0.
    e.UncodeAck = static_cast<uint8_t>(std::max(0, f.ack));
    e.Tones = f.code;
    // The count is capped at 13, while the frame holds at most 12 characters when set through this
    // editor.
    e.ToneCount = static_cast<uint8_t>(std::min<qsizetype>(f.code.size(), 13));
    e.ToneShow = RTrimAtNul(f.name);
}

std::vector<int> CheckInfoKillStunWaken(const Tone5Data& d) {
    const QString self = d.UncodeTones2.Text();
    bool killStun = false, wake = false, duplicate = false, empty = false;
    // Every entry sets the kill, stun and wake flags. Only types 3 to 5 go on to the code checks.
    for (size_t i = 0; i < d.InfoCode.size(); ++i) {
        const int type = d.InfoCode[i].CodeType;
        if (type == 3 || type == 4) killStun = true;
        if (type == 5) wake = true;
        if (type < 3 || type > 5) continue;
        const QString code = Tone5InfoCodeOf(d.InfoCode[i]);
        // An empty code is reported once however many entries have one, and it is not compared
        // with others.
        if (code.isEmpty()) {
            empty = true;
            continue;
        }
        // A code equal to the self code ends the check with this key alone, dropping any flags
        // gathered so far.
        if (code == self) return {60350};
        // Only entries of another function count as duplicates. Two kill entries sharing a code
        // pass, while a kill and a stun entry sharing one do not.
        for (size_t j = 0; j < d.InfoCode.size(); ++j)
            if (j != i && d.InfoCode[j].CodeType != type && Tone5InfoCodeOf(d.InfoCode[j]) == code) duplicate = true;
    }
    std::vector<int> keys;
    // This order is the order in which Ok shows the messages.
    if (killStun && !wake) keys.push_back(60300);
    if (duplicate) keys.push_back(60301);
    if (empty) keys.push_back(60351);
    return keys;
}

// ---- Special calls -------------------------------------------------------------------------------

int SpecialMessageMax(int target, int idLength) {
    // Three characters are "E1" and "E", and each message character takes two hexadecimal digits.
    // Example: list target with a five-digit ID gives (40 - 8) / 2 = 16, and a start code gives
    // (24 - 8) / 2 = 8. A negative room gives 0.
    const int room = (target == 0 ? 40 : 24) - 3 - idLength;
    return std::clamp(room / 2, 0, 16);
}

QString ComposeSpecialCode(const SpecialCall& call, const QString& selfCode) {
    // The list takes the placeholder, which the store later replaces with the own code. Start and
    // end codes take the own code directly.
    const QString own = call.target == 0 ? kTone5Placeholder : selfCode;
    switch (call.kind) {
    case SpecialKind::Data: {
        QString hex;
        // Each character's low byte becomes two uppercase digits, so characters above 0xFF lose
        // their high bits.
        for (QChar c : call.message) hex += QString::number(c.unicode() & 0xFF, 16).toUpper().rightJustified(2, u'0');
        return QStringLiteral("E1") + call.id + u'E' + hex;
    }
    case SpecialKind::Ani:
        // Separators 1..6 become "A".."F", and any other value adds nothing.
        return call.id +
               (call.separator >= 1 && call.separator <= 6 ? QString(QChar(u'A' + call.separator - 1)) : QString()) +
               own;
    case SpecialKind::PttId:
        return QStringLiteral("E6") + own;
    }
    // Reached only for a kind outside the enum.
    return QString();
}

// ---- The editor --------------------------------------------------------------------------------

Tone5Edit::Tone5Edit(const Tone5Data& stored, Reporter& reporter) : reporter_(reporter), edit_(stored) {
    // The choices start without a selection, so the first show runs their change handlers.
    controls_.combo[T5Combo::Standard] = -1;
    // -1 differs from any value the show sets, so the first ShowAll always sets tableName_.
    controls_.startEndStandard = {-1, -1};
    // Column 0 numbers rows 1..100. rows_[0] is never filled.
    for (int r = 1; r <= 100; ++r) rows_[static_cast<size_t>(r)][0] = QString::number(r);
    ShowAll();
}

QString Tone5Edit::SelfCode() const { return RTrimAtNul(controls_.selfCode); }

QString Tone5Edit::InfoCaption() const { return GetLangText(3005) + QString::number(curInfo_); }

QString Tone5Edit::ToneTable() const { return ToneTableText(tableName_, edit_.CurTone5DefineTS); }

void Tone5Edit::ShowAll() {
    // The copy is compared after the show to see which standard choices changed.
    const Tone5Controls before = controls_;
    ShowTone5Controls(edit_, controls_);
    // Start and end standards are checked after this one, so when several changed the end code's
    // standard names the table.
    if (before.combo[T5Combo::Standard] != controls_.combo[T5Combo::Standard])
        tableName_ = Tone5StandardName(controls_.combo[T5Combo::Standard]);
    // On the first show infoIndex_ is -1, so information code 1 is shown. ChooseInfoCode saves the
    // shown frame before switching when curInfo_ is at least 1.
    if (infoIndex_ != 0) ChooseInfoCode(0);
    for (int r = 1; r <= 100; ++r) ShowTone5Row(edit_.Info[static_cast<size_t>(r - 1)], rows_[static_cast<size_t>(r)]);
    for (int k = 0; k < 2; ++k)
        if (before.startEndStandard[k] != controls_.startEndStandard[k])
            tableName_ = Tone5StandardName(controls_.startEndStandard[k]);
}

void Tone5Edit::StoreAll() {
    StoreTone5Controls(controls_, edit_);
    // The controls must be stored first, so the rows are normalised with the new own code, blanks
    // included.
    const QString stored = edit_.UncodeTones2.Raw();
    for (int r = 1; r <= 100; ++r)
        StoreTone5Row(rows_[static_cast<size_t>(r)], controls_.selfCode, stored,
                      edit_.Info[static_cast<size_t>(r - 1)]);
}

void Tone5Edit::LeaveSelfCode() {
    // The self code is written first, then an open code cell is committed and closed. StoreAll
    // then normalises that cell with the other rows, so PTT IDs take the new code.
    edit_.UncodeTones2 = controls_.selfCode;
    if (editor_.cell == Tone5Cell::Code) {
        CommitCellEdit(editRow_, editCol_);
        editor_.cell = Tone5Cell::None;
        editRow_ = 0;
    }
    StoreAll();
    ShowAll();
}

void Tone5Edit::ChooseCombo(int combo, int index) {
    // Position 0 of the array is unused, and Count is no choice.
    if (combo < 1 || combo >= T5Combo::Count) return;
    controls_.combo[combo] = index;
    if (combo == T5Combo::Standard) {
        tableName_ = Tone5StandardName(index);
        // A new standard replaces the period choice with that standard's default period.
        controls_.combo[T5Combo::ToneLong] = Tone5DefaultPeriod(tableName_) - 30;
    } else if (combo == T5Combo::StopCode) {
        controls_.stopTimeEnabled = index != 0;
    }
}

void Tone5Edit::SetDigit(int bit, bool on) {
    // Only the seven digit bits are accepted, matching the seven bits stored.
    if (bit < 0 || bit > 6) return;
    if (on)
        controls_.digitMask = static_cast<uint8_t>(controls_.digitMask | (1u << bit));
    else
        controls_.digitMask = static_cast<uint8_t>(controls_.digitMask & ~(1u << bit));
}

// k & 1 maps any k to the start (0) or end (1) code.
void Tone5Edit::SetStartEndCode(int k, const QString& text) { controls_.startEndCode[k & 1] = text; }

void Tone5Edit::LeaveStartEndCode(int k) {
    // An open grid cell is committed before the start or end code is put into transmit form.
    CommitCellEdit(editRow_, editCol_);
    controls_.startEndCode[k & 1] = GetToneCodeText(controls_.startEndCode[k & 1]);
}

void Tone5Edit::ChooseStartEndStandard(int k, int index) {
    controls_.startEndStandard[k & 1] = index;
    tableName_ = Tone5StandardName(index);
    // A new standard brings its default period, as for the decoder standard.
    controls_.startEndPeriod[k & 1] = Tone5DefaultPeriod(tableName_) - 30;
}

void Tone5Edit::ChooseStartEndPeriod(int k, int index) { controls_.startEndPeriod[k & 1] = index; }

void Tone5Edit::ChooseInfoCode(int index) {
    if (index < 0 || index > 15) return;
    // The frame shown is written back to its entry before another is shown. curInfo_ is 0 only
    // before the first choice.
    if (curInfo_ >= 1) SaveInfoCode(frame_, edit_.InfoCode[static_cast<size_t>(curInfo_ - 1)]);
    infoIndex_ = index;
    // curInfo_ is one-based, as the caption shows.
    curInfo_ = index + 1;
    ShowInfo();
}

// Requires curInfo_ of at least 1, which ChooseInfoCode sets before calling it.
void Tone5Edit::ShowInfo() { ::ShowInfoCode(edit_.InfoCode[static_cast<size_t>(curInfo_ - 1)], frame_); }

void Tone5Edit::ChooseInfoFunction(int type) { ::ChooseInfoFunction(frame_, std::clamp(type, 0, 6)); }

void Tone5Edit::SetUserToneSet(const std::array<int16_t, 16>& set) {
    edit_.CurTone5DefineTS = set;
    // The table is renamed from the decoder standard, not from the standard chosen last.
    tableName_ = Tone5StandardName(controls_.combo[T5Combo::Standard]);
}

Tone5Cell Tone5Edit::DoubleClick(int row, int col) {
    if (row < 1 || row > 100) return Tone5Cell::None;
    Tone5Row& cells = rows_[static_cast<size_t>(row)];
    Tone5Info& e = edit_.Info[static_cast<size_t>(row - 1)];
    // Double-clicking the code of a special-call row asks whether to reset it. On OK the entry's
    // tones and count and columns 1 and 2 are cleared, while Valid is kept.
    if (!cells[1].isEmpty() && col == 2) {
        if (reporter_.Ask(QStringLiteral("Reset Special Call of this channel,OK or Not?"), MsgButtons::OkCancel) ==
            MsgResult::Ok) {
            e.ToneCount = 0;
            e.Tones = "";
            cells[1].clear();
            cells[2].clear();
        }
    }
    // The cell already open is left as it is.
    if (row == editRow_ && col == editCol_) return Tone5Cell::None;
    // A special-call code that was not reset cannot be edited. After a reset column 1 is empty, so
    // the code editor opens.
    if (!cells[1].isEmpty() && col == 2) return Tone5Cell::None;
    // The previous cell is committed before another opens, while editRow_ and editCol_ still name
    // it.
    CommitCellEdit(editRow_, editCol_);
    // Standard, period and name need a code in column 2, except on PTT-ID rows, whose column 2 is
    // empty.
    if (col > 2 && cells[2].isEmpty() && cells[1] != kTone5PttMark) return Tone5Cell::None;
    editRow_ = row;
    editCol_ = col;
    // Columns 0 and 1 leave the editor at None but still become the edit position.
    editor_ = {};
    switch (col) {
    case 2:
        editor_ = {Tone5Cell::Code, cells[2], 0};
        break;
    case 3:
        editor_ = {
            Tone5Cell::Standard, {}, cells[3].isEmpty() ? 0 : std::max<int>(0, Tone5StandardList().indexOf(cells[3]))};
        break;
    case 4:
        editor_ = {
            Tone5Cell::Period, {}, cells[4].isEmpty() ? 0 : std::max<int>(0, Tone5PeriodEntries().indexOf(cells[4]))};
        break;
    case 5:
        editor_ = {Tone5Cell::Name, cells[5], 0};
        break;
    default:
        break;
    }
    return editor_.cell;
}

void Tone5Edit::ChooseEditorIndex(int index) {
    editor_.index = index;
    // Only the standard editor of an open row brings a period. That period is written into the
    // entry and column 4 at once, while the standard itself waits for the commit.
    if (editor_.cell != Tone5Cell::Standard || editRow_ < 1) return;
    tableName_ = Tone5StandardName(index);
    const int period = Tone5DefaultPeriod(tableName_);
    edit_.Info[static_cast<size_t>(editRow_ - 1)].ToneLong = static_cast<uint8_t>(period);
    rows_[static_cast<size_t>(editRow_)][4] = QString::number(period);
}

void Tone5Edit::CommitCellEdit(int row, int col) {
    // Commits only when the open editor belongs to this column; Tone5Cell values equal column
    // numbers.
    if (row < 1 || row > 100 || col < 2 || col > 5 || editor_.cell != static_cast<Tone5Cell>(col)) return;
    Tone5Info& e = edit_.Info[static_cast<size_t>(row - 1)];
    Tone5Row& cells = rows_[static_cast<size_t>(row)];
    QString v;
    switch (col) {
    case 2:
        // Transmit form cut to 40. An empty code marks the entry invalid.
        v = Tone5Through40(GetToneCodeText(editor_.text));
        e.Tones = v;
        e.ToneCount = static_cast<uint8_t>(v.size());
        e.Valid = v.isEmpty() ? 0 : 1;
        break;
    case 3:
        v = Tone5StandardName(std::clamp(editor_.index, 0, kTone5StandardEntries - 1));
        e.ToneSet = static_cast<uint8_t>(std::clamp(editor_.index, 0, kTone5StandardEntries - 1));
        if (cells[4].isEmpty()) cells[4] = QStringLiteral("70");
        // The shown period is clamped to 30..100. Text that does not parse gives 0 and so 30.
        e.ToneLong = static_cast<uint8_t>(std::clamp(cells[4].toInt(), 30, 100));
        break;
    case 4:
        // Position 0..70 gives 30..100. Example: 40 gives 70.
        v = QString::number(30 + std::clamp(editor_.index, 0, 70));
        e.ToneLong = static_cast<uint8_t>(v.toInt());
        break;
    default:
        // Cut at NUL and to seven characters, shorter than StoreTone5Row's eight.
        v = RTrimAtNul(editor_.text).left(7);
        e.ToneShow = v;
        break;
    }
    // The cell shows exactly what was stored.
    cells[static_cast<size_t>(col)] = v;
}

void Tone5Edit::EditorLeft() {
    CommitCellEdit(editRow_, editCol_);
    editor_.cell = Tone5Cell::None;
}

void Tone5Edit::GridScrolled() {
    CommitCellEdit(editRow_, editCol_);
    // The name editor stays visible after scrolling. Its value was committed just before.
    if (editor_.cell != Tone5Cell::Name) editor_.cell = Tone5Cell::None;
}

void Tone5Edit::PrepareSpecialCall() {
    // Only an open code editor is closed. editRow_ 0 makes later commits do nothing.
    if (editor_.cell != Tone5Cell::Code) return;
    CommitCellEdit(editRow_, editCol_);
    editor_.cell = Tone5Cell::None;
    editRow_ = 0;
}

QString Tone5Edit::ApplySpecialCall(const SpecialCall& call, bool* focusId) {
    if (focusId) *focusId = false;
    const QString self = SelfCode();
    // A PTT ID carries no caller ID, so the ID checks below are skipped for it.
    const bool withId = call.kind != SpecialKind::PttId;
    const QString id = RTrimAtNul(call.id);
    // Example: own code "12345" with ID "1234" is refused here before the five-digit check.
    if (withId && id.size() != self.size()) {
        if (focusId) *focusId = true;
        return QStringLiteral("side id length<>self id length");
    }
    if (withId && id.size() < 5) {
        if (focusId) *focusId = true;
        return GetLangTextNamed(QStringLiteral("900C"), QStringLiteral("MSG"), 512);
    }
    // Example: a list call with a five-digit ID refuses more than 16 message characters.
    if (call.kind == SpecialKind::Data &&
        call.message.size() > SpecialMessageMax(call.target, static_cast<int>(id.size())))
        return GetLangText(60352, QStringLiteral("OPTION"));

    // Separator 1..6 stores 10..15, and any other value stores 0. This is written for every kind
    // of call, before the target is known.
    edit_.ANI_InterChar = static_cast<int16_t>(call.separator >= 1 && call.separator <= 6 ? 9 + call.separator : 0);
    SpecialCall c = call;
    c.id = id;
    const QString code = FormatToneCode(ComposeSpecialCode(c, self));
    // A start or end code only replaces the control's text. The list and its rows are untouched.
    if (call.target == 1 || call.target == 2) {
        controls_.startEndCode[static_cast<size_t>(call.target - 1)] = code;
        return QString();
    }
    const int row = std::clamp(call.row, 1, 100);
    Tone5Info& e = edit_.Info[static_cast<size_t>(row - 1)];
    // The entry takes the code with the placeholder still in it. StoreAll replaces the placeholder
    // later.
    e.Tones = code;
    e.ToneCount = static_cast<uint8_t>(code.size());
    e.Valid = 1;
    Tone5Row& cells = rows_[static_cast<size_t>(row)];
    switch (call.kind) {
    case SpecialKind::Data:
        cells[1] = GetLangText(60073, QStringLiteral("OPTION"));
        // Column 2 shows the readable ID and message rather than the hexadecimal code.
        cells[2] = id + u' ' + TrimAtNul(GetLangText(60084, QStringLiteral("OPTION"))) + call.message;
        break;
    case SpecialKind::Ani:
        cells[1] = QStringLiteral("ANI");
        // Here the target is 0, so the own part is the placeholder, which chopped() removes.
        // Example: ID "12345" with separator 2 shows "12345B".
        cells[2] = ComposeSpecialCode(c, QString()).chopped(kTone5Placeholder.size());
        break;
    case SpecialKind::PttId:
        cells[1] = kTone5PttMark;
        cells[2].clear();
        break;
    }
    return QString();
}

bool Tone5Edit::Ok() {
    // The open cell is committed and closed so that StoreAll normalises its code with the rest.
    CommitCellEdit(editRow_, editCol_);
    editor_.cell = Tone5Cell::None;
    editRow_ = 0;
    StoreAll();
    // The shown frame is saved so that the check sees its latest values.
    if (curInfo_ >= 1) SaveInfoCode(frame_, edit_.InfoCode[static_cast<size_t>(curInfo_ - 1)]);
    const std::vector<int> refusals = CheckInfoKillStunWaken(edit_);
    for (int key : refusals) reporter_.Message(Tone5InfoCheckText(key));
    // The copy stays stored even when refused. Only the return value tells whether the check
    // passed.
    return refusals.empty();
}
