/*
 * Helpers shared by the CSV column tables. Strict number parsing and rounding throw CsvRangeError
 * or CsvValueError. Soft parsing instead leaves one waiting note that the caller collects. Also
 * here: cached header texts by language key, decimal formatting of whole numbers and five-decimal
 * values, and the lookup of a kind's column table. CsvSectionText caches texts in a map plus a
 * recent array indexed by the slot's low 8 bits; CsvTextsReset clears both together.
 */
#include "exchange/csv/csv_columns.h"
#include "model/text_keys.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_values.h"
#include "model/codeplug.h"
#include "model/list_names.h"
#include "model/lookups.h"
#include "platform/plain_number.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

// A snapshot of the current settings: the same-name option and five contact-column flags taken
// from ExtendedFlags.
CsvOptions CsvOptions::Current() {
    CsvOptions o;
    o.sameName = Settings().SameName > 0;
    for (int i = 0; i < 5; ++i) o.contactColumns[i] = Program().ExtendedFlags[i] != 0;
    return o;
}

// A fixed Latin-1 header wins. Otherwise the text is key's section text, then key2 joined by the
// join character ("A/B" for '/') or wrapped in parentheses when join is '(' ("A(B)"), then the
// suffix.
QString CsvHeader::Text() const {
    if (fixed) return QString::fromLatin1(fixed);
    QString text = CsvSectionText(key, optionSection);
    if (key2) {
        const QString& second = CsvSectionText(key2, optionSection);
        text += join == '(' ? u'(' + second + u')' : QChar::fromLatin1(join) + second;
    }
    if (suffix) text += QLatin1String(suffix);
    return text;
}

namespace {
thread_local QString gNote;
}   // namespace

// Only the first note is kept until CsvTakeWaitingNote resets the flag; later notes are dropped.
void CsvNote(const QString& takes) {
    if (csvNoted) return;
    gNote = takes;
    csvNoted = true;
}

// Clears the flag so the next CsvNote is kept, and copies the stored note into takes whether or
// not one was recorded since.
bool CsvTakeWaitingNote(QString& takes) {
    csvNoted = false;
    takes = gNote;
    return true;
}

bool CsvNumberNoted(const QString& text, double& value) {
    if (CsvNumber(text, value)) return true;
    // Empty text fails quietly; any other non-number leaves a note.
    if (!text.isEmpty()) CsvNote(QStringLiteral("not a number; the column takes numbers"));
    return false;
}

// Each choice is quoted and duplicates are skipped, so keys whose texts are A, B, A give "A", "B".
void CsvNoteChoices(std::span<const int32_t> keys, std::span<const QString> more) {
    QStringList texts;
    for (int32_t key : keys) {
        const QString quoted = u'"' + CsvText(key) + u'"';
        if (!texts.contains(quoted)) texts << quoted;
    }
    for (const QString& text : more)
        if (!texts.contains(u'"' + text + u'"')) texts << u'"' + text + u'"';
    CsvNote(QStringLiteral("not one of its choices: ") + texts.join(QStringLiteral(", ")));
}

int16_t CsvInt16Or(const QString& text, int16_t otherwise) {
    double v = 0;
    if (!CsvNumberNoted(text, v)) return otherwise;
    return CsvInt16Of(v);
}

// Rounding goes through CsvRoundInt32 first, so a value beyond 32 bits throws that range error
// before the 16-bit check.
int16_t CsvInt16Of(double v) {
    const int32_t r = CsvRoundInt32(v);
    if (r < INT16_MIN || r > INT16_MAX) throw CsvRangeError("number outside the 16-bit range");
    return static_cast<int16_t>(r);
}

int16_t CsvStrictInt16(const QString& text) {
    double v = 0;
    if (!CsvNumber(text, v)) throw CsvValueError("not a number");
    return CsvInt16Of(v);
}

uint8_t CsvStrictByte(const QString& text) {
    double v = 0;
    if (!CsvNumber(text, v)) throw CsvValueError("not a number");
    return CsvRoundByte(v);
}

void CsvKind::SetRow(CsvStaging& staging, int32_t number, std::span<const int> columns, std::span<const QString> fields,
                     bool noNul, size_t& at, const RangeSink& range) const {
    CsvSetFields(
        columns, fields, noNul, at, range, [&](int column) { return KeepsBlanks(column); },
        [&](int column, const QString& text) { SetField(staging, number, column, text); });
}

// Gives -1 for a non-number or a value above RecordCount(). Smaller values are rounded, with
// anything below the int32 range pinned to INT32_MIN.
int32_t CsvKind::RecordNoOf(const QString& text) const {
    double v = 0;
    if (!CsvNumber(text, v) || v > RecordCount()) return -1;
    const double r = CsvRound(v);
    return r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
}

// Indexes a table of accessor functions by kind. An out-of-range kind or a null entry gives
// nullptr, otherwise the accessor's column table.
const CsvKind* FindCsvKind(int kind) {
    using Table = const CsvKind& (*)();
    static constexpr std::array<Table, CsvKindCount> kTables = {
        ChannelColumns,
        RadioIdColumns,
        ZoneColumns,
        ScanListColumns,
        CallBookColumns,
        ContactColumns,
        MessageColumns,
        FmColumns,
        GroupListColumns,
        Tone5IdColumns,
        Tone2IdColumns,
        DtmfIdColumns,
        QuickCallColumns,
        StateTextColumns,
        OneTouchColumns,
        ContactDatabaseColumns,
        AutoRepeaterOffsetColumns,
        RoamingChannelColumns,
        RoamingZoneColumns,
        AprsSettingsColumns,
        ZoneBarColumns,
        OptionalSettingsColumns,
        ToneTipColumns,
        AesKeyColumns,
        Arc4KeyColumns,
    };
    if (kind < 0 || kind >= CsvKindCount || !kTables[kind]) return nullptr;
    return &kTables[kind]();
}

// Four characters at a time (a lane is zero exactly when its bit of (w - 1) & ~w & 0x8000 is set,
// or a lane below it is zero too).
bool CsvHasNul(const char16_t* chars, qsizetype n) {
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t w;
        // memcpy avoids an unaligned read of four UTF-16 units; a tail of fewer than four is
        // checked one by one below.
        std::memcpy(&w, chars + i, sizeof w);
        if ((w - 0x0001000100010001ULL) & ~w & 0x8000800080008000ULL) return true;
    }
    for (; i < n; ++i)
        if (chars[i] == u'\0') return true;
    return false;
}

// The result is stored in the caller's string and returned as a reference to it, so it lives as
// long as trimmed does.
const QString& CsvTrimmed(const QString& text, QString& trimmed) {
    trimmed = TrimAtNul(text);
    return trimmed;
}

namespace {
// The texts by key and section. The map's nodes stay where they are, so the recent slots may
// point at them.
std::unordered_map<int64_t, QString>& Texts() {
    static std::unordered_map<int64_t, QString> texts;
    return texts;
}
}   // namespace

// The recent slot is tried first. On a miss the map is searched and, if needed, filled from
// GetLangText in section OPTION or OTHER. The recent slot is then pointed at the map node, which
// unordered_map keeps in place across later inserts.
const QString& CsvSectionText(int32_t key, bool optionSection) {
    const int64_t slot = CsvTextSlot(key, optionSection);
    CsvRecentText& recent = csvRecentTexts[static_cast<size_t>(slot) & 255];
    if (recent.slot == slot) return *recent.text;
    auto& texts = Texts();
    auto it = texts.find(slot);
    if (it == texts.end())
        it = texts.emplace(slot, GetLangText(key, optionSection ? QStringLiteral("OPTION") : QStringLiteral("OTHER")))
                 .first;
    recent = {slot, &it->second};
    return it->second;
}

// Trims at the first NUL and compares with the three call-type texts. A non-empty text that
// matches none notes the choices, and -1 means no match.
int16_t CsvCallTypeOf(const QString& text) {
    const QString t = TrimAtNul(text);
    for (int16_t k = 0; k <= 2; ++k)
        if (t == CsvText(ModelText::CallType.Key(k))) return k;
    if (!t.isEmpty()) {
        const int32_t keys[] = {ModelText::CallType.Key(0), ModelText::CallType.Key(1), ModelText::CallType.Key(2)};
        CsvNoteChoices(keys);
    }
    return -1;
}

namespace {
uint64_t gTextsGeneration = 0;
}   // namespace

// The recent slots are cleared before the map so that none points at a freed node; the generation
// is bumped for CsvTextsGeneration.
void CsvTextsReset() {
    csvRecentTexts.fill({});
    Texts().clear();
    ++gTextsGeneration;
}

uint64_t CsvTextsGeneration() { return gTextsGeneration; }

bool CsvNumber(QStringView text, double& value) {
    // Text with leading or trailing white space is never a number.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    // Whole numbers of up to nine digits, the common case, without the general parser.
    const bool negative = text.front() == u'-';
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    // Nine digits always fit int32 (999999999 is below 2^31), so "-42" parses here as -42. Text
    // like "12a" or "+5" stops the loop early and falls through to the slower parsers.
    if (digits >= 1 && digits <= 9) {
        int32_t v = 0;
        qsizetype i = negative ? 1 : 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) v = v * 10 + (text[i].unicode() - u'0');
        if (i == text.size()) {
            value = negative ? -v : v;
            return true;
        }
    }
    if (ReadPlainDecimal(text.utf16(), text.size(), value)) return true;
    // The general parser takes nothing that starts otherwise (choice texts come here often).
    const char16_t first = text.front().unicode();
    if (!(first == u'+' || first == u'-' || first == u'.' || (first >= u'0' && first <= u'9'))) return false;
    // Infinite or NaN results are refused.
    return TryParseNumber(text.toString(), value) && std::isfinite(value);
}

QStringView CsvTrimmedView(QStringView text, bool noNul) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    if (noNul) {
        qsizetype end = text.size();
        while (end > start && text[end - 1] == u' ') --end;
        return text.sliced(start, end - start);
    }
    return TrimmedName(text.utf16() + start, static_cast<int>(text.size() - start));
}

namespace {

// The decimal digits of a whole number, "-" first when it is negative, into `digits` (24 at most);
// their count.
int NumberChars(int64_t value, char16_t* digits) {
    int n = 0;
    // Working on the magnitude as uint64 lets INT64_MIN negate without overflow, and at most 19
    // digits plus a sign fit the buffer. Digits come out lowest first and are reversed, so -305 is
    // built as "503-" and becomes "-305".
    uint64_t u = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0) digits[n++] = u'-';
    std::reverse(digits, digits + n);
    return n;
}

void Append(std::u16string& out, const char16_t* chars, int n) {
    // Pieces of a key are a few characters: a loop, not a library call.
    for (int i = 0; i < n; ++i) out.push_back(chars[i]);
}
void Append(QString& out, const char16_t* chars, int n) { out.append(QStringView(chars, n)); }

}   // namespace

void CsvAppendNumber(QString& out, int64_t value) {
    char16_t digits[24];
    out.append(QStringView(digits, NumberChars(value, digits)));
}
void CsvAppendNumber(std::u16string& out, int64_t value) {
    char16_t digits[24];
    Append(out, digits, NumberChars(value, digits));
}

namespace {

// value * 100000 rounded as FormatFixed(value, 5) rounds it, when the product (exact to 1e-7 below
// 1e9) is far enough from a half that its rounding cannot differ from that of the exact value;
// false for the rest (ties, negative values, large ones), which need the general formatter.
bool Fixed5Units(double value, int64_t& units) {
    constexpr double kScale = 100000;
    // NaN fails the first test and -0 the signbit test. As an example, 1.234565 scales to about
    // 123456.5 and is refused as too near a tie, while 145.525 scales to about 14552500 with a
    // part near 0 and becomes 14552500 units.
    if (!(value >= 0) || std::signbit(value) || !(value < 1e4)) return false;
    const double x = value * kScale;
    const double whole = std::floor(x);
    const double part = x - whole;
    if (std::fabs(part - 0.5) <= 1e-4) return false;
    units = static_cast<int64_t>(whole) + (part > 0.5 ? 1 : 0);
    return true;
}

}   // namespace

namespace {

template <class Out>
void AppendFixed5(Out& out, double value) {
    int64_t n = 0;
    if (!Fixed5Units(value, n)) {
        const QString text = FormatFixed(value, 5);
        Append(out, reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
        return;
    }
    char16_t chars[32];
    // The whole part comes from NumberChars, then exactly five fraction digits are written right
    // to left with leading zeros. So 14552500 units give "145.52500" and 7 units give "0.00007".
    int k = NumberChars(n / 100000, chars);
    chars[k++] = u'.';
    int64_t f = n % 100000;
    for (int i = 4; i >= 0; --i, f /= 10) chars[k + i] = static_cast<char16_t>(u'0' + f % 10);
    Append(out, chars, k + 5);
}

}   // namespace

void CsvAppendFixed5(QString& out, double value) { AppendFixed5(out, value); }
void CsvAppendFixed5(std::u16string& out, double value) { AppendFixed5(out, value); }

double CsvTxFrequency(const Codeplug& set, int32_t index) {
    // An index outside the channel table goes straight to Get_CH_TxFre, as do an invalid channel
    // and a value that Fixed5Units refuses (below).
    if (index < 0 || index >= Codeplug::Channels) return Get_CH_TxFre(set, index);
    const ChannelData& ch = set.ChannelDadas[static_cast<size_t>(index)];
    // Dup 1 adds the offset, Dup 2 subtracts it, and any other value uses the receive frequency.
    const double tx = ch.Dup == 1 ? ch.RX_Fre + ch.Offset_Fre : ch.Dup == 2 ? ch.RX_Fre - ch.Offset_Fre : ch.RX_Fre;
    int64_t n = 0;
    // Units of 10 Hz below 1e9 are exact doubles, and their quotient by 100000 is the double
    // nearest the decimal text, as a parser reads it.
    if (ch.Valid <= 0 || !Fixed5Units(tx, n)) return Get_CH_TxFre(set, index);
    return static_cast<double>(n) / 100000.0;
}

int32_t CsvRoundInt32(double value) {
    const double r = CsvRound(value);
    // Written as a negated in-range test so NaN also throws.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw CsvRangeError("number outside the 32-bit range");
    return static_cast<int32_t>(r);
}

uint8_t CsvRoundByte(double value) {
    const double r = CsvRound(value);
    // The negated test also makes NaN throw.
    if (!(r >= 0 && r <= 255)) throw CsvRangeError("number outside 0 to 255");
    return static_cast<uint8_t>(r);
}

double CsvInRange(double value, double lo, double hi, const char* range) {
    // NaN fails the test and throws with the caller's range text.
    if (!(value >= lo && value <= hi)) throw CsvRangeError(range);
    return value;
}
