#include "tools/satellites/element_sets.h"

#include "app/text_helpers.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace {

// One known satellite: the lower-case key word a name must contain, the receive and transmit
// frequency texts, and the tone settings copied into a row; keepDeDcs leaves the row's DeDcs as it
// was instead of clearing it.
struct Defaults {
    const char* key;
    const char* rx;
    const char* tx;
    int16_t txCdt, rxCdt, enCtc, deCtc, enDcs;
    bool keepDeDcs;
};

// Known satellites, top to bottom; when several hit one name the lowest wins.
constexpr Defaults kDefaults[] = {
    {"ao-27", "43679500", "14585000", 0, 0, 0, 0, 0, false},
    {"ao-91", "14596000", "43525000", 1, 0, 1, 0, 0, false},
    {"so-50", "43679500", "14585000", 1, 0, 1, 0, 0, false},
    {"po-101", "14590000", "43750000", 1, 0, 23, 0, 0, false},
    {"tevel2-2", "43640000", "14597000", 0, 0, 0, 0, 0, false},
    {"tevel2-3", "43640000", "14597000", 0, 0, 0, 0, 0, false},
    {"tevel2-4", "43640000", "14597000", 0, 0, 0, 0, 0, false},
    {"tevel2-7", "43640000", "14597000", 0, 0, 0, 0, 0, false},
    {"tevel2-8", "43640000", "14597000", 0, 0, 0, 0, 0, false},
    {"lilacsat", "43720000", "14435000", 0, 0, 0, 0, 0, false},
    {"iss", "43780000", "14599000", 1, 0, 1, 0, 0, true},
    {"io-86", "43588000", "14588000", 1, 0, 9, 0, 0, false},
};

// Letters and digits continue a word; anything else, such as a space or a bracket, ends one.
bool IsWordChar(QChar c) { return c.isLetterOrNumber(); }

// The checksum digit a line's first 68 characters call for: digits count their value, a minus 1.
int ChecksumOf(const QString& line) {
    // Column 69 holds the digit itself, so only the first 68 characters count; ElementLineProblem
    // has checked the length is 69 before calling. E.g. digits adding up to 143 plus two minus
    // signs give 145, which calls for 5.
    int sum = 0;
    for (int i = 0; i < 68; ++i) {
        const QChar c = line[i];
        if (c.isDigit())
            sum += c.digitValue();
        else if (c == QLatin1Char('-'))
            sum += 1;
    }
    return sum % 10;
}

bool StartsAsElementLine(const QString& line, int number) {
    return line.size() >= 2 && line[0] == QChar(u'0' + number) && line[1] == QLatin1Char(' ');
}

QString LineProblem(qsizetype number, const QString& why) { return QStringLiteral("Line %1: %2").arg(number).arg(why); }

// The row that holds the set's satellite: the last row sharing a key word, else the last row of
// the same name; -1 for none.
int MatchRow(const SatelliteTable& table, const QString& name) {
    // Every row is tested against every key and a later hit overwrites an earlier one; a row
    // counts when it and the set's name both contain the same key, whatever else either name
    // holds.
    int hit = -1;
    for (int r = 0; r < kSatelliteRows; ++r) {
        const QString rowName = RTrimAtNul(table[r].TLE_Name);
        if (rowName.isEmpty()) continue;
        for (const Defaults& d : kDefaults) {
            const QString key = QLatin1String(d.key);
            if (ContainsKeyWord(rowName, key) && ContainsKeyWord(name, key)) hit = r;
        }
    }
    if (hit >= 0) return hit;
    // The fallback compares whole names exactly; an empty set name matches no row.
    for (int r = 0; r < kSatelliteRows; ++r)
        if (!name.isEmpty() && RTrimAtNul(table[r].TLE_Name) == name) hit = r;
    return hit;
}

}   // namespace

QStringList SplitSourceLines(const QString& text) {
    // Splitting on line feeds and dropping one trailing carriage return per line gives the same
    // lines for LF and CRLF texts.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) l = RTrimAtNul(l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l);
    return lines;
}

QString ElementLineProblem(const QString& line, int number) {
    // The checks run in order and the first failure is returned, so the length is known to be 69
    // before the loops below index up to column 69.
    if (!StartsAsElementLine(line, number)) return QStringLiteral("it does not begin with \"%1 \".").arg(number);
    if (line.size() != 69) return QStringLiteral("it has %1 characters; an element line has 69.").arg(line.size());
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return QStringLiteral("it holds characters that are not plain text.");
    // Each of columns 3 to 7 must be a digit or a capital letter; a space passes in columns 4 to 7
    // but not in column 3.
    for (int i = 2; i < 7; ++i)
        if (!line[i].isDigit() && !(line[i] == QLatin1Char(' ') && i > 2) && !line[i].isUpper())
            return QStringLiteral("its satellite number (columns 3 to 7) is not valid.");
    if (!line[68].isDigit()) return QStringLiteral("its last character is no checksum digit.");
    const int sum = ChecksumOf(line);
    if (line[68].digitValue() != sum)
        return QStringLiteral("its checksum digit is %1, but the line adds up to %2.").arg(line[68]).arg(sum);
    return {};
}

bool IsElementLine(const QString& line, int number) { return ElementLineProblem(line, number).isEmpty(); }

ElementSetParse ParseElementSets(const QStringList& lines, const std::vector<qsizetype>& numbers) {
    ElementSetParse out;
    // Grouping works on the indices of the non-blank lines, so blank lines between or inside sets
    // are ignored, while reported numbers still refer to the original positions.
    std::vector<qsizetype> at;   // the lines that are not blank
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) at.push_back(i);
    const auto number = [&](qsizetype i) { return size_t(i) < numbers.size() ? numbers[size_t(i)] : i + 1; };
    const auto line = [&](size_t k) -> const QString& { return lines[at[k]]; };
    size_t k = 0;
    while (k < at.size()) {
        const QString& name = line(k);
        if (StartsAsElementLine(name, 1) || StartsAsElementLine(name, 2)) {
            out.problems << LineProblem(number(at[k]),
                                        QStringLiteral("an element line without a name line before it."));
            ++k;
            continue;
        }
        if (k + 2 >= at.size() || !StartsAsElementLine(line(k + 1), 1) || !StartsAsElementLine(line(k + 2), 2)) {
            out.problems << LineProblem(number(at[k]), QStringLiteral("no line 1 and line 2 follow this name line."));
            ++k;
            continue;
        }
        ElementSet set{name.trimmed(), line(k + 1), line(k + 2)};
        QStringList problems;
        if (set.name.size() > 80)
            problems << LineProblem(number(at[k]), QStringLiteral("the name is longer than 80 characters."));
        else if (std::any_of(set.name.begin(), set.name.end(), [](QChar c) { return c.unicode() < 0x20; }))
            problems << LineProblem(number(at[k]), QStringLiteral("the name holds control characters."));
        for (int n = 1; n <= 2; ++n) {
            const QString why = ElementLineProblem(line(k + size_t(n)), n);
            if (!why.isEmpty()) problems << LineProblem(number(at[k + size_t(n)]), why);
        }
        // The satellite numbers are compared only when the name and both lines passed on their
        // own.
        if (problems.isEmpty() && set.line1.mid(2, 5) != set.line2.mid(2, 5))
            problems << LineProblem(number(at[k + 2]),
                                    QStringLiteral("its satellite number differs from that of line 1."));
        if (problems.isEmpty())
            out.sets.push_back(std::move(set));
        else
            out.problems << problems;
        // A complete group of three is consumed even when it fails, so its element lines are not
        // retried as names.
        k += 3;
    }
    return out;
}

QString Line1Part(const QString& line1) { return line1.mid(18, 25); }
QString Line2Part(const QString& line2) { return line2.mid(8, 60); }

bool ContainsKeyWord(const QString& name, const QString& key) {
    const QString lower = name.toLower();
    // The name is lowered but the key is not, so keys must be lower case to match. Each occurrence
    // is tried: in "xao-27 (ao-27)" the first hit follows a letter and is rejected, the second is
    // bracketed and accepted.
    for (qsizetype at = lower.indexOf(key); at >= 0; at = lower.indexOf(key, at + 1)) {
        const qsizetype end = at + key.size();
        if ((at == 0 || !IsWordChar(lower[at - 1])) && (end >= lower.size() || !IsWordChar(lower[end]))) return true;
    }
    return false;
}

void ApplySatelliteDefaults(SatelliteRecord& row) {
    const QString name = RTrimAtNul(row.TLE_Name);
    if (name.isEmpty()) return;
    // A row whose name matches no key is left untouched, isOk included; each match overwrites the
    // frequencies and tones whatever the row held.
    for (const Defaults& d : kDefaults) {
        if (!ContainsKeyWord(name, QLatin1String(d.key))) continue;
        row.rxFreq1 = FixedField(QLatin1String(d.rx), kSatFreqLen);
        row.txFreq1 = FixedField(QLatin1String(d.tx), kSatFreqLen);
        row.TxCdt = d.txCdt;
        row.RxCdt = d.rxCdt;
        row.EnCtc = d.enCtc;
        row.DeCtc = d.deCtc;
        row.EnDcs = d.enDcs;
        if (!d.keepDeDcs) row.DeDcs = 0;
        row.isOk = 1;
    }
}

MergeResult MergeElementSets(SatelliteTable& table, const std::vector<ElementSet>& sets, MergeKind kind) {
    MergeResult result;
    // All changes go to a copy and reach the caller's table only at the end, so a refused
    // positional merge leaves it unchanged.
    auto work = std::make_unique<SatelliteTable>(table);
    SatelliteTable& t = *work;
    // Set k goes to row k from the top; rows past the last set keep their contents, and more sets
    // than rows refuse the whole merge.
    if (kind == MergeKind::Positional) {
        if (sets.size() > size_t(kSatelliteRows)) {
            result.ok = false;
            return result;
        }
        for (size_t k = 0; k < sets.size(); ++k) {
            t[k].TLE_Name = FixedField(sets[k].name, kSatNameLen);
            t[k].TLE_Line1 = FixedField(Line1Part(sets[k].line1), kSatLine1Len);
            t[k].TLE_Line2 = FixedField(Line2Part(sets[k].line2), kSatLine2Len);
            ++result.updated;
        }
        // Defaults then apply to every row, including rows no set touched.
        for (SatelliteRecord& row : t) ApplySatelliteDefaults(row);
        table = t;
        return result;
    }
    std::vector<int> appended;
    for (const ElementSet& s : sets) {
        int row = MatchRow(t, s.name);
        if (row < 0) {
            // TleOnly never adds rows: unmatched sets are dropped without being counted.
            if (kind == MergeKind::TleOnly) continue;
            // Appended sets take the free rows in order; a full table takes no more.
            for (int r = 0; r < kSatelliteRows && row < 0; ++r)
                if (!IsSatelliteRowInUse(t[r])) row = r;
            if (row < 0) {
                // Sets of satellites already listed further on still update their rows.
                result.tableFull = true;
                continue;
            }
            // The name is written before later sets are matched, so a second set with the same
            // name updates this row instead of appending again.
            t[row].TLE_Name = FixedField(s.name, kSatNameLen);
            appended.push_back(row);
            ++result.appended;
        } else {
            ++result.updated;
        }
        t[row].TLE_Line1 = FixedField(Line1Part(s.line1), kSatLine1Len);
        t[row].TLE_Line2 = FixedField(Line2Part(s.line2), kSatLine2Len);
    }
    // Rows in use before keep the frequencies and tones their user gave them.
    for (int r : appended) ApplySatelliteDefaults(t[r]);
    table = t;
    return result;
}

// Built once on first call and shared afterwards; one name appears twice, and nothing here removes
// duplicates.
const QStringList& GpNames() {
    static const QStringList names{"OSCAR 7 (AO-7)",
                                   "PHASE 3B (AO-10)",
                                   "UOSAT 2 (UO-11)",
                                   "LUSAT (LO-19)",
                                   "EYESAT A (AO-27)",
                                   "ITAMSAT (IO-26)",
                                   "RADIO ROSTO (RS-15)",
                                   "JAS-2 (FO-29)",
                                   "TECHSAT 1B (GO-32)",
                                   "ISS (ZARYA)",
                                   "PCSAT (NO-44)",
                                   "SAUDISAT 1C (SO-50)",
                                   "CUTE-1 (CO-55)",
                                   "CUBESAT XI-IV (CO-57)",
                                   "MOZHAYETS 4 (RS-22)",
                                   "CUBESAT XI-V",
                                   "CUTE-1.7+APD II (CO-65)",
                                   "SEEDS II (CO-66)",
                                   "YUBILEINY (RS-30)",
                                   "KKS-1 (KISEKI)",
                                   "SWISSCUBE",
                                   "BEESAT-1",
                                   "ITUPSAT1",
                                   "XIWANG-1 (HOPE-1)",
                                   "O/OREOS (USA 219)",
                                   "JUGNU",
                                   "SRMSAT",
                                   "STRAND-1",
                                   "ZACUBE-1 (TSHEPISOSAT)",
                                   "GOMX-1",
                                   "CUBEBUG-2 (LO-74)",
                                   "FUNCUBE-1 (AO-73)",
                                   "UWE-3",
                                   "UNISAT-6",
                                   "DUCHIFAT-1",
                                   "QB50P1",
                                   "LILACSAT-2",
                                   "FOX-1A (AO-85)",
                                   "CAS-2T & KS-1Q",
                                   "ZHUHAI-1 02 (CAS-4B)",
                                   "ZHUHAI-1 01 (CAS-4A)",
                                   "RADFXSAT (FOX-1B)",
                                   "DIWATA-2B",
                                   "ES'HAIL 2",
                                   "FOX-1CLIFF (AO-95)",
                                   "ITASAT",
                                   "JY1SAT (JO-97)",
                                   "UWE-4",
                                   "DUCHIFAT-3",
                                   "TIANYAN 01",
                                   "RS-44 & BREEZE-KM R/B",
                                   "SALSAT",
                                   "LEDSAT",
                                   "XW-3 (CAS-9)",
                                   "GREENCUBE (IO-117)",
                                   "STRATOSAT-TK 1 (RS52S)",
                                   "UMKA 1 (RS40S)",
                                   "CUBESX-HSE 3 (RS42S)",
                                   "MONITOR-3 (RS58S)",
                                   "MONITOR-4 (RS57S)",
                                   "MONITOR-2 (RS39S)",
                                   "SVYATOBOR 1 (RS60S)",
                                   "VIZARD-METEO (RS38S)",
                                   "NANOZOND 1 (RS49S)",
                                   "POLYTECH-UNIVERSE 3 (R*)",
                                   "UTMN 2 (RS27S)",
                                   "ARCCUBE 1 (RS25S)",
                                   "KUZGTU 1 (RS47S)",
                                   "SONATE-2",
                                   "MESAT1",
                                   "OOV-CUBE (TUBSAT-30)",
                                   "COLIBRI-S (RS67S)",
                                   "HORS 3 (RS81S)",
                                   "HORS 4 (RS82S)",
                                   "HORIZON (RS59S)",
                                   "SIT-2086",
                                   "MORDOVIA-IOT (RS50S)",
                                   "RUZAEVKA 390 (RS44S)",
                                   "HYPERVIEW 1G (RS66S)",
                                   "ALTAIR (RS65S)",
                                   "ASRTU-1 (AO-123)",
                                   "TUSUR GO (RS78S)",
                                   "SAMSAT-IONOSPHERE (RS7*)",
                                   "RTU MIREA 1 (RS51S)",
                                   "HADES-R",
                                   "TEVEL2-4",
                                   "TEVEL2-5",
                                   "TEVEL2-6",
                                   "TEVEL2-1",
                                   "TEVEL2-3",
                                   "TEVEL2-2",
                                   "TEVEL2-9",
                                   "TEVEL2-7",
                                   "TEVEL2-8",
                                   "HADES-ICM",
                                   "EYESAT A (AO-27)",
                                   "ao-91",
                                   "po-101"};
    return names;
}

QString LeftOutLinesText(const QStringList& problems) {
    // At most ten problems are listed; e.g. 14 problems show the first ten followed by "(and 4
    // more)".
    constexpr qsizetype kShown = 10;
    QString text = problems.mid(0, kShown).join(QLatin1Char('\n'));
    if (problems.size() > kShown) text += QStringLiteral("\n(and %1 more)").arg(problems.size() - kShown);
    return text;
}

bool MergeSourceTexts(SatelliteTable& table, const QStringList& texts, MergeKind kind, QString& error,
                      MergeResult* result) {
    // Clearing first keeps a failing call from leaving an earlier run's counts behind.
    if (result) *result = {};
    QStringList lines;
    std::vector<qsizetype> numbers;   // each kept line's number in the texts, counted from 1
    qsizetype counted = 0;
    for (const QString& text : texts) {
        // A leading byte-order mark is dropped per text, so it does not become part of the first
        // name line.
        const QStringList part = SplitSourceLines(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
        // A text that ends with a line break has no further line.
        const qsizetype n = !part.isEmpty() && part.back().isEmpty() ? part.size() - 1 : part.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Numbering runs on across all texts, so a line of the second text is counted from the
            // start of the first; "No GP data found" lines take a number though they are dropped.
            ++counted;
            if (part[i] == QLatin1String("No GP data found")) continue;
            lines << part[i];
            numbers.push_back(counted);
        }
    }
    const ElementSetParse parse = ParseElementSets(lines, numbers);
    // The call fails only when no set survived; with some sets kept, the problems of the others go
    // into leftOut.
    if (parse.sets.empty()) {
        error = QStringLiteral("The text holds no element sets.");
        if (!parse.problems.isEmpty()) error += QLatin1Char('\n') + LeftOutLinesText(parse.problems);
        return false;
    }
    MergeResult r = MergeElementSets(table, parse.sets, kind);
    // Only a positional merge with more sets than rows is refused.
    if (!r.ok) {
        error = QStringLiteral("GPS Data Down Error");
        return false;
    }
    r.leftOut = parse.problems;
    if (result) *result = r;
    return true;
}

bool LoadElementSetFile(SatelliteTable& table, const QString& path, QString& error, MergeResult* result) {
    QFile file(path);
    // An empty path, a file that cannot be opened or one over 4 MiB (4 << 20 bytes) fails before
    // reading, with the same error text as a refused merge.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > (4 << 20)) {
        error = QStringLiteral("GPS Data Down Error");
        return false;
    }
    // The file is read as UTF-8 and merged positionally, so its sets replace the table's rows from
    // the top.
    return MergeSourceTexts(table, {QString::fromUtf8(file.readAll())}, MergeKind::Positional, error, result);
}
