/*
 * Maps the satellite grid's 15 columns onto record fields. The columns are 0 for the ID, 1 for the
 * write mark and 2 for the name. Columns 3, 4 and 11 hold frequencies. Columns 5, 8 and 12 hold
 * kinds, each followed by its CTCSS and DCS column. KindField, ToneField and FreqField return a
 * pointer to the field behind a column, or nullptr, and are templates so the same switch serves
 * const and writable rows. The text, editor, list and index functions all go through them. A tone
 * column shows and offers its list only while its kind column holds the matching kind (1 CTCSS, 2
 * DCS).
 */
#include "tools/satellites/satellite_grid.h"

#include "app/text_helpers.h"

namespace {

// The fields behind the columns: kinds at 5, 8 and 12, their CTCSS one and DCS two columns on.
template <class R>
auto KindField(R& r, int column) -> decltype(&r.RxCdt) {
    // A kind column and the two tone columns after it share one kind field; for example, column 9
    // (TX CTCSS) gives TxCdt.
    switch (column) {
    case 5:
    case 6:
    case 7:
        return &r.RxCdt;
    case 8:
    case 9:
    case 10:
        return &r.TxCdt;
    case 12:
    case 13:
    case 14:
        return &r.ArmTxCdt;
    default:
        return nullptr;
    }
}

template <class R>
auto ToneField(R& r, int column) -> decltype(&r.DeCtc) {
    switch (column) {
    case 6:
        return &r.DeCtc;
    case 7:
        return &r.DeDcs;
    case 9:
        return &r.EnCtc;
    case 10:
        return &r.EnDcs;
    case 13:
        return &r.ArmCtc;
    case 14:
        return &r.ArmDcs;
    default:
        return nullptr;
    }
}

template <class R>
auto FreqField(R& r, int column) -> decltype(&r.rxFreq1) {
    switch (column) {
    case 3:
        return &r.rxFreq1;
    case 4:
        return &r.txFreq1;
    case 11:
        return &r.AprsTxFreq;
    default:
        return nullptr;
    }
}

// Only called for columns that have a tone field; any other column gives 0.
bool IsKindColumn(int column) { return column == 5 || column == 8 || column == 12; }
// 1 for a CTCSS column, 2 for a DCS column, 0 otherwise.
int ToneKindOf(int column) {
    if (column == 6 || column == 9 || column == 13) return 1;
    if (column == 7 || column == 10 || column == 14) return 2;
    return 0;
}

}   // namespace

const QStringList& SatelliteGridCaptions() {
    static const QStringList captions{"ID",         "Write",           "Name",       "RX Freq(Hz)", "TX Freq(Hz)",
                                      "CTC/DCS RX", "CTCSS",           "DCS",        "CTC/DCS TX",  "CTCSS",
                                      "DCS",        "Aprs TxFreq(Hz)", "Arm Tx Cdt", "Arm Ctc",     "Arm Dcs"};
    return captions;
}

int SatelliteGridWidth(int column) {
    static constexpr int widths[kSatGridColumns] = {300, 1000, 2000, 1000, 1000, 800, 800, 800,
                                                    800, 800,  800,  1000, 800,  800, 800};
    // Columns outside 0..14 get 800.
    return column >= 0 && column < kSatGridColumns ? widths[column] : 800;
}

QString SatelliteCellText(const SatelliteRecord& row, int rowIndex, int column) {
    const SatelliteRecord& r = row;
    switch (column) {
    case 0:
        return QString::number(rowIndex + 1);
    case 1:
        return ListEntryText(WriteMarkTexts(), row.isOk);
    case 2:
        return RTrimAtNul(row.TLE_Name);
    default:
        break;
    }
    // Frequency columns show the stored text as it is, blanks at the end removed.
    if (const QString* f = FreqField(r, column)) return RTrimAtNul(*f);
    if (IsKindColumn(column)) return ListEntryText(ToneKindTexts(), *KindField(r, column));
    const int tone = ToneKindOf(column);
    // For example, column 10 (TX DCS) is empty while TxCdt is 1 and shows the DCS list entry at
    // EnDcs while TxCdt is 2.
    if (tone == 0 || *KindField(r, column) != tone) return {};
    return ListEntryText(SatelliteCellList(column), *ToneField(r, column));
}

SatCellEditor SatelliteCellEditorKind(const SatelliteRecord& row, int column) {
    const SatelliteRecord& r = row;
    // The write mark and the kind columns always offer a list; ID and name fall through to None.
    if (column == 1 || IsKindColumn(column)) return SatCellEditor::List;
    if (FreqField(r, column)) return SatCellEditor::Frequency;
    const int tone = ToneKindOf(column);
    return tone != 0 && *KindField(r, column) == tone ? SatCellEditor::List : SatCellEditor::None;
}

const QStringList& SatelliteCellList(int column) {
    // A static empty list, so a reference can be returned for columns without a list.
    static const QStringList none;
    if (column == 1) return WriteMarkTexts();
    if (IsKindColumn(column)) return ToneKindTexts();
    if (ToneKindOf(column) == 1) return SatCtcssTexts();
    if (ToneKindOf(column) == 2) return SatDcsTexts();
    return none;
}

// For a column without a list n is 0, so the result is 0.
int SatelliteCellIndex(const SatelliteRecord& row, int column) {
    const SatelliteRecord& r = row;
    const qsizetype n = SatelliteCellList(column).size();
    int v = -1;
    if (column == 1)
        v = row.isOk;
    else if (IsKindColumn(column))
        v = *KindField(r, column);
    else if (const int16_t* t = ToneField(r, column))
        v = *t;
    // A value outside the list shows as the list's first entry.
    return v >= 0 && v < n ? v : 0;
}

void SetSatelliteCellIndex(SatelliteRecord& row, int column, int index) {
    // Out-of-range indexes are ignored, which also makes this a no-op for columns without a list.
    if (index < 0 || index >= SatelliteCellList(column).size()) return;
    if (column == 1)
        row.isOk = int16_t(index);
    else if (IsKindColumn(column))
        *KindField(row, column) = int16_t(index);
    else if (int16_t* t = ToneField(row, column))
        *t = int16_t(index);
}

// Keeps only digits, then the first kSatFreqLen of them: "145.800 MHz" gives "145800", and
// "437,800,000" gives "43780000".
QString FrequencyEditText(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits.left(kSatFreqLen);
}

void SetSatelliteCellText(SatelliteRecord& row, int column, const QString& text) {
    // Only frequency columns take text; any other column ignores it.
    if (QString* f = FreqField(row, column)) *f = FrequencyEditText(text);
}

// Marks every row, empty rows included.
void SetAllWriteMarks(SatelliteTable& table, bool marked) {
    for (SatelliteRecord& r : table) r.isOk = marked ? 1 : 0;
}
