/*
 * Writes and reads the satellite CSV. Export builds the text with SatCsvText (quoted header, then
 * SatCsvLine for each row marked 1), encodes it in the code page and commits it through QSaveFile.
 * Loading reads at most 4 MiB, decodes it as UTF-8 when the mark is present or else by the code
 * page, and hands it to ReadSatCsvText. That clears the staging rows, maps header columns to field
 * numbers with FindItemIndex and sends each data line through ReadLineStr and SetListData. Because
 * SetListData keeps a field's value on bad input and the stage starts cleared, an invalid field
 * ends up as the empty record's default.
 */
#include "tools/satellites/satellite_csv.h"

#include "app/text_helpers.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <QFile>
#include <QSaveFile>

#include <limits>
#include <memory>

namespace {

// 4 << 20 = 4194304 bytes.
constexpr qint64 kMaxCsvBytes = 4 << 20;

// Doubles inner quotes: a"b becomes "a""b".
QString Quoted(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// An empty, unquoted field unless the row's kind equals the wanted one (1 CTCSS, 2 DCS); for
// example kind 1 asked for the DCS field gives "".
QString ToneField(int kind, int wanted, const QStringList& list, int index) {
    return kind == wanted ? Quoted(ListEntryText(list, index)) : QString();
}

// Rounds half to even (2.5 → 2, 3.5 → 4); the negated range test also rejects NaN. On false, out
// is untouched.
bool ToInt16(const QString& t, int16_t& out) {
    double v = 0;
    if (!TryParseNumber(t, v)) return false;
    v = RoundHalfEven(v);
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())) return false;
    out = int16_t(v);
    return true;
}

}   // namespace

// A name's position in this list is the field number SetListData switches on.
const QStringList& SatCsvHeaderNames() {
    static const QStringList names{
        QStringLiteral("isOk"),       QStringLiteral("TLE_Name"), QStringLiteral("TLE_Line1"),
        QStringLiteral("TLE_Line2"),  QStringLiteral("rxFreq1"),  QStringLiteral("txFreq1"),
        QStringLiteral("TxCdt"),      QStringLiteral("RxCdt"),    QStringLiteral("EnCtc"),
        QStringLiteral("DeCtc"),      QStringLiteral("EnDcs"),    QStringLiteral("DeDcs"),
        QStringLiteral("AprsTxFreq"), QStringLiteral("ArmTxCdt"), QStringLiteral("ArmCtc"),
        QStringLiteral("ArmDcs")};
    return names;
}

// The quote count restarts at each separating comma. The first quote of a field opens it and is
// dropped, each even one closes it, and an odd one after the first is kept. So "a""b" gives a"b,
// and a comma counts as a separator only while the count is even.
QStringList ReadLineStr(const QString& line, Reporter& reporter) {
    QStringList fields;
    QString current;
    int quotes = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            ++quotes;
            if (quotes % 2 == 1 && quotes != 1) current += c;
        } else if (c == QLatin1Char(',') && quotes % 2 == 1) {
            current += c;
        } else if (c == QLatin1Char(',')) {
            quotes = 0;
            // Checked before appending, so at most kCsvMaxFields fields are returned and the rest
            // of the line is dropped.
            if (fields.size() >= kCsvMaxFields) {
                reporter.Message(QStringLiteral("Data Error,") + line);
                return fields;
            }
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (fields.size() >= kCsvMaxFields) {
        reporter.Message(QStringLiteral("Data Error,") + line);
        return fields;
    }
    // Only the last field is trimmed here; SetListData trims each value itself.
    fields << RTrimAtNul(current);
    return fields;
}

int FindItemIndex(const QString& name) { return int(SatCsvHeaderNames().indexOf(TrimAtNul(name))); }

// t is the value cut at a NUL and trimmed; a value that does not suit the field leaves the row's
// field as it was.
void SetListData(SatelliteRecord& row, int field, const QString& value) {
    const QString t = TrimAtNul(value);
    auto number = [&](int16_t& f) {
        int16_t v = 0;
        if (ToInt16(t, v)) f = v;
    };
    // Only numeric text is stored, fitted to kSatFreqLen.
    auto freq = [&](QString& f) {
        if (IsNumericText(t)) f = FixedField(t, kSatFreqLen);
    };
    // The tone's position in its list text becomes the stored code; a text not in the list keeps
    // the field.
    auto tone = [&](int16_t& f, const QStringList& list) {
        const qsizetype i = list.indexOf(value);
        if (i >= 0) f = int16_t(i);
    };
    switch (field) {
    case 0:
        number(row.isOk);
        break;
    case 1:
        // Name and element lines are stored without checks, only fitted to their field lengths.
        row.TLE_Name = FixedField(t, kSatNameLen);
        break;
    case 2:
        row.TLE_Line1 = FixedField(t, kSatLine1Len);
        break;
    case 3:
        row.TLE_Line2 = FixedField(t, kSatLine2Len);
        break;
    case 4:
        freq(row.rxFreq1);
        break;
    case 5:
        freq(row.txFreq1);
        break;
    case 6:
        number(row.TxCdt);
        break;
    case 7:
        number(row.RxCdt);
        break;
    case 8:
        tone(row.EnCtc, SatCtcssTexts());
        break;
    case 9:
        tone(row.DeCtc, SatCtcssTexts());
        break;
    case 10:
        tone(row.EnDcs, SatDcsTexts());
        break;
    case 11:
        tone(row.DeDcs, SatDcsTexts());
        break;
    case 12:
        freq(row.AprsTxFreq);
        break;
    case 13:
        number(row.ArmTxCdt);
        break;
    case 14:
        tone(row.ArmCtc, SatCtcssTexts());
        break;
    case 15:
        tone(row.ArmDcs, SatDcsTexts());
        break;
    default:
        break;
    }
}

// Frequencies lose their trailing NUL/blanks and any inner spaces; the fields follow the order of
// SatCsvHeaderNames.
QString SatCsvLine(const SatelliteRecord& r) {
    const QStringList& ctc = SatCtcssTexts();
    const QStringList& dcs = SatDcsTexts();
    const QString freqNoBlanks[3] = {RTrimAtNul(r.rxFreq1).remove(QLatin1Char(' ')),
                                     RTrimAtNul(r.txFreq1).remove(QLatin1Char(' ')),
                                     RTrimAtNul(r.AprsTxFreq).remove(QLatin1Char(' '))};
    const QStringList f{Quoted(QString::number(r.isOk)),
                        Quoted(TrimAtNul(r.TLE_Name)),
                        Quoted(TrimAtNul(r.TLE_Line1)),
                        Quoted(TrimAtNul(r.TLE_Line2)),
                        Quoted(freqNoBlanks[0]),
                        Quoted(freqNoBlanks[1]),
                        Quoted(QString::number(r.TxCdt)),
                        Quoted(QString::number(r.RxCdt)),
                        ToneField(r.TxCdt, 1, ctc, r.EnCtc),
                        ToneField(r.RxCdt, 1, ctc, r.DeCtc),
                        ToneField(r.TxCdt, 2, dcs, r.EnDcs),
                        ToneField(r.RxCdt, 2, dcs, r.DeDcs),
                        Quoted(freqNoBlanks[2]),
                        Quoted(QString::number(r.ArmTxCdt)),
                        ToneField(r.ArmTxCdt, 1, ctc, r.ArmCtc),
                        ToneField(r.ArmTxCdt, 2, dcs, r.ArmDcs)};
    return f.join(QLatin1Char(','));
}

// Rows whose mark is not exactly 1 are left out; every line, the last included, ends in CR LF.
QString SatCsvText(const SatelliteTable& table) {
    QStringList header;
    for (const QString& n : SatCsvHeaderNames()) header << Quoted(n);
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const SatelliteRecord& r : table)
        if (r.isOk == 1) text += SatCsvLine(r) + QStringLiteral("\r\n");
    return text;
}

// QSaveFile writes to a temporary file; cancelWriting after a short write and a failed commit both
// leave any old file as it was.
bool ExportSatCsv(const SatelliteTable& table, const QString& path, int codePage) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = CodePage::Encode(SatCsvText(table), codePage);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ReadSatCsvText(const QString& text, SatCsvLoad& load, Reporter& reporter) {
    // Each load starts from empty rows: nothing of an earlier file shows through.
    for (SatelliteRecord& r : load.stage) r = SatelliteRecord{};
    load.map.fill(-1);
    load.rowsRead = 0;
    // A leading U+FEFF is dropped, and each line loses a CR before its LF, so both LF and CR LF
    // files split the same.
    QStringList lines = (text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (lines.isEmpty()) return;
    const QStringList header = ReadLineStr(lines[0], reporter);
    // Header columns past the 16th are ignored; an unknown name maps to -1 and its column is
    // skipped.
    for (int k = 0; k < header.size() && k < kSatCsvColumns; ++k) load.map[k] = FindItemIndex(header[k]);
    // Data line r fills staging row r - 1, at most kSatCsvDataLines lines; later lines are
    // ignored.
    for (int r = 1; r <= kSatCsvDataLines && r < lines.size(); ++r) {
        // A file ending in CR LF has an empty piece after its last line: not a data line.
        if (r == lines.size() - 1 && lines[r].isEmpty()) break;
        // Set before the empty-line skip, so rowsRead counts empty inner lines; such a line leaves
        // its row cleared.
        load.rowsRead = r;
        if (lines[r].isEmpty()) continue;
        const QStringList fields = ReadLineStr(lines[r], reporter);
        for (int k = 0; k < fields.size() && k < kSatCsvColumns; ++k)
            if (load.map[k] >= 0) SetListData(load.stage[r - 1], load.map[k], fields[k]);
    }
}

// Every false return comes before the table is touched: empty path, open failure, a file over 4
// MiB, or a read error.
bool LoadSatCsv(const QString& path, int codePage, SatelliteTable& table, Reporter& reporter) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    if (file.size() > kMaxCsvBytes) return false;
    const bool utf8 = CodePage::SkipUtf8Mark(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    const QString text = utf8 ? QString::fromUtf8(bytes) : CodePage::Decode(bytes, codePage);
    auto load = std::make_unique<SatCsvLoad>();
    ReadSatCsvText(text, *load, reporter);
    // The whole table is replaced; rows the file did not reach stay as cleared records.
    table = load->stage;
    return true;
}
