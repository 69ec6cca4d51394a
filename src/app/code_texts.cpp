/*
 * Converts numbers to fixed-width upper-case hexadecimal text and translates DTMF and 5-Tone code
 * texts between their stored and shown forms. CheckToneCode undoes the repeat coding of
 * FormatToneCode, and CheckSelfID uses both to match a code against the radio's own ID.
 */
#include "app/code_texts.h"

QString HexPad(int32_t value, int16_t n) {
    if (n <= 0) return QString();
    const QString hex = QString::number(static_cast<uint32_t>(value), 16).toUpper();
    // Longer texts keep their low digits: value 0x12345 with n 4 gives "2345", while value 255
    // with n 4 gives "00FF".
    if (hex.size() > n) return hex.right(n);
    return hex.rightJustified(n, u'0');
}

QString ByteToHex2(uint8_t value) { return HexPad(value, 2); }

QString DTMFToShow(const QString& code) {
    QString s = code;
    for (QChar& c : s) {
        if (c == u'E')
            c = u'*';
        else if (c == u'F')
            c = u'#';
    }
    return s;
}

QString DTMFToStore(const QString& code) {
    QString s = code;
    for (QChar& c : s) {
        if (c == u'*')
            c = u'E';
        else if (c == u'#')
            c = u'F';
    }
    return s;
}

QString FormatToneCode(const QString& code) {
    if (code.isEmpty()) return QString();
    QString result(code[0]);
    const bool keepTail = code.startsWith(QStringLiteral("E1"));
    // Each tone is compared with the last character written, which may already be "E", so "1111"
    // gives "1E1E" and two "E" never follow each other.
    for (qsizetype i = 1; i < code.size(); ++i) {
        // 1-based position i + 1: from position 9 on a code that starts with "E1" is kept as it is.
        if (i + 1 >= 9 && keepTail)
            result += code[i];
        else
            result += code[i] == result.back() ? QChar(u'E') : code[i];
    }
    return result;
}

QString GetToneCodeText(const QString& code) { return FormatToneCode(code); }

QString CheckToneCode(const QString& code, int16_t n) {
    if (code.isEmpty() || n <= 0) return QString();
    QString result(code[0]);
    QChar last = code[0];
    for (qsizetype i = 1; i < code.size(); ++i) {
        if (code[i] == u'E') {
            // An "E" repeats the last real tone, so "1E1E" expands back to "1111".
            result += last;
        } else {
            result += code[i];
            last = code[i];
        }
    }
    return result.right(n);
}

bool CheckSelfID(const QString& code, const QString& selfId) {
    if (selfId.isEmpty()) return false;
    if (code.endsWith(QStringLiteral("SelfID"))) return true;
    if (code.size() == 11) {
        const QString tail = code.right(5);
        // An 11-character code matches on its last five characters in either plain or repeat-coded
        // form; a 10-character code matches only after expansion.
        if (tail == selfId || tail == FormatToneCode(selfId)) return true;
    }
    if (code.size() == 10 && CheckToneCode(code, 5) == selfId) return true;
    return false;
}
