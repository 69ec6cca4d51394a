/*
 * Converts table file values into record fields and assembles the list of exchanged tables. The
 * text conversions throw bad data for blanks, non-numbers, non-finite values and values outside
 * the field's range. The byte overloads first try cheap parses of the raw bytes. Otherwise they
 * decode the bytes and call the text overload, so that path gives the same value or the same
 * error. JsonTables builds the full descriptor list once, and FindJsonTableByFile searches it.
 */
#include "exchange/json/table_desc.h"

#include "app/text_helpers.h"
#include "exchange/json/json_parser.h"
#include "platform/plain_number.h"
#include "platform/tz_error.h"

#include <cmath>
#include <limits>

namespace {

double Number(const QString& text) {
    // Plain decimals, nearly every value of a table file, skip the general parse.
    double value = 0;
    if (ReadPlainDecimal(reinterpret_cast<const char16_t*>(text.constData()), text.size(), value)) return value;
    // Once the fast path fails, blank text, text that TryParseNumber rejects, and infinities or
    // NaN all become bad data naming the input.
    if (text.trimmed().isEmpty() || !TryParseNumber(text, value) || !std::isfinite(value))
        ThrowBadData(QStringLiteral("\"%1\" is not a number").arg(QuotedInput(text)));
    return value;
}

template <class T>
T Whole(const QString& text, double lowest, double highest) {
    // The range is checked on the rounded value, so the bounds apply to what will be stored, not
    // to the text as written.
    const double value = RoundHalfEven(Number(text));
    if (value < lowest || value > highest) ThrowBadData(QStringLiteral("%1 is out of range").arg(QuotedInput(text)));
    return static_cast<T>(value);
}

}   // namespace

int16_t ToInt16(const QString& text) { return Whole<int16_t>(text, -32768, 32767); }
int32_t ToInt32(const QString& text) { return Whole<int32_t>(text, -2147483648.0, 2147483647.0); }
uint8_t ToByte(const QString& text) {
    // Going through ToInt16 first means a value beyond 16 bits fails there. A value inside 16 bits
    // but outside 0 to 255, such as "300" or "-1", fails here, and both give the same out-of-range
    // message.
    const int16_t value = ToInt16(text);
    if (value < 0 || value > 255) ThrowBadData(QStringLiteral("%1 is out of range").arg(QuotedInput(text)));
    return static_cast<uint8_t>(value);
}
double ToDouble(const QString& text) { return Number(text); }
float ToSingle(const QString& text) {
    const double value = Number(text);
    // A value above the float maximum, such as 1e39, cannot be held by a float, so it is refused
    // rather than cast.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        ThrowBadData(QStringLiteral("%1 is out of range").arg(QuotedInput(text)));
    return static_cast<float>(value);
}

namespace {

// A value's bytes as the text the setters of texts take.
QString Decoded(std::string_view bytes, const CodePage::ByteTable& table) {
    QString text;
    CodePage::DecodeInto(bytes.data(), static_cast<qsizetype>(bytes.size()), table, text);
    return text;
}

// Up to 15 decimal digits after an optional "-": a whole number that a double holds exactly, so it
// is the value the general reading and rounding give.
bool ReadWhole(std::string_view bytes, int64_t& value) {
    // Only a leading minus is accepted. A plus sign or any other non-digit fails the digit test
    // below, and a lone "-" or empty input fails because its digit count is 0.
    const bool negative = !bytes.empty() && bytes.front() == '-';
    const size_t digits = bytes.size() - (negative ? 1 : 0);
    // Fifteen digits stay below 2^53, so the result equals what the double-based parse would give;
    // "-00042" reads as -42.
    if (digits == 0 || digits > 15) return false;
    int64_t whole = 0;
    for (size_t i = negative ? 1 : 0; i < bytes.size(); ++i) {
        // A character below '0' wraps around in the unsigned subtraction, so it too compares
        // greater than 9.
        const unsigned digit = static_cast<unsigned char>(bytes[i]) - unsigned('0');
        if (digit > 9) return false;
        whole = whole * 10 + digit;
    }
    value = negative ? -whole : whole;
    return true;
}

// A plain decimal whole number within its range; anything else (and every failure) as its text.
template <class T, T (*FromText)(const QString&)>
T WholeOf(std::string_view bytes, const CodePage::ByteTable& table, double lowest, double highest) {
    int64_t whole = 0;
    // A whole number in range is the fast path. "40000" for an int16_t fails this test and the
    // next one, and the text overload then reports it.
    if (ReadWhole(bytes, whole) && whole >= lowest && whole <= highest) return static_cast<T>(whole);
    double value = 0;
    // A decimal such as "12.6" takes this path and is rounded as the text overload rounds it,
    // before the same range test.
    if (ReadPlainDecimal(bytes.data(), static_cast<qsizetype>(bytes.size()), value)) {
        const double r = RoundHalfEven(value);
        if (r >= lowest && r <= highest) return static_cast<T>(r);
    }
    // Everything else goes through FromText. Its parameter type selects the QString overload of
    // ToInt16, ToInt32 or ToByte, so odd input fails with the text path's message.
    return FromText(Decoded(bytes, table));
}

}   // namespace

int16_t ToInt16(std::string_view bytes, const CodePage::ByteTable& table) {
    return WholeOf<int16_t, ToInt16>(bytes, table, -32768, 32767);
}
int32_t ToInt32(std::string_view bytes, const CodePage::ByteTable& table) {
    return WholeOf<int32_t, ToInt32>(bytes, table, -2147483648.0, 2147483647.0);
}
uint8_t ToByte(std::string_view bytes, const CodePage::ByteTable& table) {
    return WholeOf<uint8_t, ToByte>(bytes, table, 0, 255);
}
double ToDouble(std::string_view bytes, const CodePage::ByteTable& table) {
    double value = 0;
    if (ReadPlainDecimal(bytes.data(), static_cast<qsizetype>(bytes.size()), value)) return value;
    return ToDouble(Decoded(bytes, table));
}
float ToSingle(std::string_view bytes, const CodePage::ByteTable& table) {
    double value = 0;
    // The fast path applies only within float range; a larger value goes to the text overload,
    // which raises the bad-data error.
    if (ReadPlainDecimal(bytes.data(), static_cast<qsizetype>(bytes.size()), value) &&
        std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    return ToSingle(Decoded(bytes, table));
}

const std::vector<TableDesc>& JsonTables() {
    // Built on the first call only. C++ runs this static initialisation once even with concurrent
    // callers, and the returned reference stays valid for the program's life.
    static const std::vector<TableDesc> tables = [] {
        std::vector<TableDesc> all;
        // The groups are listed in export and index order; each group function is called once
        // here, and its descriptors are moved into the list.
        for (auto group : {ChannelTables, ZoneTables, SettingsTables, ToneTipTables, AprsTables, ScanListTables,
                           ListTables, SignallingTables, AlertTables, MachineTables, ContactTables})
            for (TableDesc& t : group()) {
                // Tested before the move, since t is moved from on the next line.
                const bool fm = t.file == u"Fmdata.json";
                all.push_back(std::move(t));
                // The group lists, the roaming lists, the privacy keys and the one-key tables follow the FM
                // channels.
                if (fm) {
                    for (TableDesc& r : GroupListAndRoamingTables()) all.push_back(std::move(r));
                    for (TableDesc& k : PrivacyKeyAndOneKeyTables()) all.push_back(std::move(k));
                }
            }
        return all;
    }();
    return tables;
}

// A linear scan that returns the first exact match; the pointer refers into the static list, so it
// stays valid.
const TableDesc* FindJsonTableByFile(const QString& file) {
    for (const TableDesc& t : JsonTables())
        if (t.file == file) return &t;
    return nullptr;
}

const QStringList& UnusedStagingTables() {
    // StagingDatabase::Create gives each name here a table with one id column.
    static const QStringList names = {"Order_Code",
                                      "GroupCallS_64",
                                      "GroupCallS_64_list",
                                      "AMData",
                                      "AutoRepFreqs",
                                      "android_metadata",
                                      "Relay_Black_contact",
                                      "Relay_Black_Rxcontact",
                                      "AMZoneDatas",
                                      "AmChannelList_CH_Index",
                                      "AmChannelList_CH_Scan",
                                      "mdc",
                                      "mdc_list",
                                      "Mdc_Contacts",
                                      "NXDN_EMG_Codes",
                                      "NXDN_EMG_Code_List",
                                      "nxdnStatus",
                                      "NxdnGCall_List",
                                      "NxdnGCall_List_G_Call",
                                      "PrivateRxContacts",
                                      "PrivateContacts",
                                      "nxdxSetting"};
    return names;
}
