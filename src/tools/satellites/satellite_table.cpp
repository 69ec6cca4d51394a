/*
 * Builds the blank satellite rows and the value lists the window's combo boxes show. Fixed fields
 * are stored already padded to their full length, so a reset row has the same lengths as a loaded
 * one.
 */
#include "tools/satellites/satellite_table.h"

#include "model/value_texts.h"

QString FixedField(const QString& text, int len) { return text.left(len).leftJustified(len, QLatin1Char(' ')); }

SatelliteRecord ResetSatelliteRecord() {
    SatelliteRecord r;
    r.TLE_Name = FixedField({}, kSatNameLen);
    r.TLE_Line1 = FixedField({}, kSatLine1Len);
    r.TLE_Line2 = FixedField({}, kSatLine2Len);
    // A reset frequency is "0" followed by seven blanks, not a blank field; the transmit and APRS
    // frequencies copy it.
    r.rxFreq1 = FixedField(QStringLiteral("0"), kSatFreqLen);
    r.txFreq1 = r.rxFreq1;
    r.AprsTxFreq = r.rxFreq1;
    return r;
}

void ResetSatellites(SatelliteTable& table) { table.fill(ResetSatelliteRecord()); }

bool IsSatelliteRowInUse(const SatelliteRecord& row) { return !row.TLE_Name.trimmed().isEmpty(); }

const QStringList& WriteMarkTexts() {
    static const QStringList list{QStringLiteral("No"), QStringLiteral("Yes")};
    return list;
}

const QStringList& ToneKindTexts() {
    static const QStringList list{QStringLiteral("Off"), QStringLiteral("CTCSS"), QStringLiteral("Dcs")};
    return list;
}

const QStringList& SatCtcssTexts() {
    static const QStringList list = ComboCTCSS().mid(0, CtcssToneCount);
    return list;
}

const QStringList& SatDcsTexts() {
    static const QStringList list = [] {
        QStringList l;
        // Index n gives "D", n in three octal digits, then "N"; the second loop repeats the codes
        // with "I", so indexes 512..1023 are D000I..D777I and the list holds kDcsCodeCount
        // entries.
        for (int n = 0; n < 512; ++n) l << QStringLiteral("D") + GetOctText(n, 3) + QStringLiteral("N");
        for (int n = 0; n < 512; ++n) l << QStringLiteral("D") + GetOctText(n, 3) + QStringLiteral("I");
        return l;
    }();
    return list;
}

QString ListEntryText(const QStringList& list, int index) {
    if (list.isEmpty()) return {};
    // Any out-of-range index, negative or too large, falls back to the first entry, e.g. index 5
    // of {"No", "Yes"} gives "No".
    return index >= 0 && index < list.size() ? list[index] : list.front();
}
