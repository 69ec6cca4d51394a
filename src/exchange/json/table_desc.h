#pragma once
// What the JSON exchange knows of one staging table: its columns (name, declared type, the record
// field behind each), how the working records reach it on export and how a line of its table file
// finds its record on import. One insert engine (export_worker) and one reader engine
// (table_reader) walk these descriptors; a table adds no code of its own beyond a small hook where
// it has a quirk.
#include "model/codeplug.h"
#include "model/fixed_text.h"
#include "model/record_fields.h"
#include "platform/code_page.h"

#include <QString>
#include <QVariant>

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

enum class FieldKind { Int16, Int32, Byte, Double, Single, Text };

struct ColumnDesc {
    QString name;       // as the table is created; also the key in the table file
    QString declType;   // as the create statement declares it
    FieldKind kind = FieldKind::Int16;
    int textLength = 0;     // characters of a text field
    bool imported = true;   // false: written on export, skipped on import (reserved texts)
    // The field's value for the staging row; a text already cut at its first NUL and right-trimmed.
    std::function<QVariant(const void* record)> get;
    // Stores an imported value text; throws TzError (bad data) when it does not convert or fit.
    std::function<void(void* record, const QString& text)> set;
    // As `set`, from the value's bytes in a code page whose every byte is a character of its own
    // (the table), without a text in between. Only while `set` is still the one Col made it
    // (plainSet): a table that replaces `set` reads through it.
    std::function<void(void* record, std::string_view bytes, const CodePage::ByteTable& table)> setBytes;
    const std::type_info* plainSet = nullptr;
    bool SetsBytes() const { return setBytes && plainSet && set.target_type() == *plainSet; }
    // Appends the value as a table file holds it, for an integer, or a text of printable ASCII only
    // (the same bytes in every code page of the files, nothing to escape); false, with nothing
    // appended, for any other value, which is written from `get`. Only for the tables written
    // straight from their records, which keep `get` as Col made it.
    std::function<bool(const void* record, std::string& out)> putBytes;
};

// Table files that an export writes only when the user asks for them.
enum class ExportChoice { Always, Arc4Keys, AesKeys, CommonKeys };

// How a line of a table file finds its record.
enum class LocateRule {
    Single,     // the table is one record
    ByIdKey,    // the identity key sets the counter: value - idSubtract
    Stepping,   // the record-start key steps the counter by one
    // Entry lists: the owner key jumps to owner value - 1 and restarts the position at 0 when it
    // names another owner than the one after the counter, else the position steps by one. The
    // record index is owner * entriesPerRecord + position.
    Entries,
};

struct TableDesc {
    QString table;                     // staging table
    QString file;                      // table file name, listed in the index file
    QString selectTail;                // what follows "select * from <table>" for the table file's rows
    std::vector<ColumnDesc> columns;   // in creation order

    int recordCount = 1;
    // The record count of a table whose bounds belong to the set (the contact database); else
    // recordCount holds.
    std::function<int(const Codeplug&)> countIn;
    std::function<void*(Codeplug&, int index)> record;
    // Read-only access for the export, where `record` would take the entries for writing (the
    // contact database: entries shared with another set would be copied first); else `record`.
    std::function<const void*(const Codeplug&, int index)> recordToRead;
    // Which records the export inserts (all when empty).
    std::function<bool(const Codeplug&, int index)> exported;
    // False for a table whose single row comes from the staging database itself (machine).
    bool insertsRecords = true;
    // The file is written straight from the records that `exported` picks, in record order, and
    // the staging table stays empty (it only names the columns for the import). For a large table
    // of integer and text columns whose query adds nothing to that filter: the rows are the same.
    bool direct = false;
    // The rows of record `index`, each a value per column, for a table whose rows are no plain view
    // of one record (an owner number beside its fields, one row per list entry); else one row of
    // the columns' values.
    std::function<QList<QVariantList>(const TableDesc&, const Codeplug&, int index)> rows;
    int entriesPerRecord = 1;   // Entries: positions per owner
    // Entries: after a line read whole, the owner's entry count is the position reached + 1.
    std::function<void(Codeplug&, int owner, int count)> entryCount;

    LocateRule locate = LocateRule::Single;
    QString locateKey;              // identity or record-start key, upper case
    int idSubtract = 0;             // ByIdKey: counter := value - idSubtract
    bool zeroIdSkipsLine = false;   // ByIdKey: identity 0 marks a free entry; its line is passed over
    int indexBias = 0;              // record index := counter + indexBias
    QString counter;                // the worker's counter this reader uses; empty: a new one per line
    int32_t counterStart = -1;
    bool counter32 = false;   // a 32-bit counter (the contact database); else 16-bit

    ExportChoice writtenWhen = ExportChoice::Always;
    bool failureEndsImport = false;   // a failing line ends the whole import, not only the line
    int progressAfterLine = -1;       // progress value set after each line (-1: none)
    // A large table (the contacts): progress counts its rows, on export while writing them, on
    // import per line against a line count estimated from the file size.
    bool rowProgress = false;
};

// How many records the table has in this set.
inline int RecordCount(const TableDesc& t, const Codeplug& cp) { return t.countIn ? t.countIn(cp) : t.recordCount; }

// --- Building columns from record members --------------------------------------------------------

int16_t ToInt16(const QString& text);
int32_t ToInt32(const QString& text);
uint8_t ToByte(const QString& text);
double ToDouble(const QString& text);
float ToSingle(const QString& text);
// The same from bytes of a single-byte code page: the value, or the failure, of the decoded text.
int16_t ToInt16(std::string_view bytes, const CodePage::ByteTable& table);
int32_t ToInt32(std::string_view bytes, const CodePage::ByteTable& table);
uint8_t ToByte(std::string_view bytes, const CodePage::ByteTable& table);
double ToDouble(std::string_view bytes, const CodePage::ByteTable& table);
float ToSingle(std::string_view bytes, const CodePage::ByteTable& table);

// A column over a member of the record type R, with the kind the member's type gives.
template <class R, class M>
ColumnDesc Col(const char* name, const char* declType, M R::*member, bool imported = true) {
    ColumnDesc c;
    c.name = QString::fromLatin1(name);
    c.declType = QString::fromLatin1(declType);
    c.imported = imported;
    c.get = [member](const void* rec) -> QVariant {
        const M& v = static_cast<const R*>(rec)->*member;
        if constexpr (IsFixedText<M>::value)
            return v.Text();
        else if constexpr (std::is_same_v<M, float>)
            return QString::number(v, 'g', 7).toDouble();   // a single as its 7 digits say
        else if constexpr (std::is_floating_point_v<M>)
            return v;
        else
            return static_cast<qlonglong>(v);
    };
    c.set = [member](void* rec, const QString& text) {
        M& v = static_cast<R*>(rec)->*member;
        if constexpr (IsFixedText<M>::value)
            v = text;
        else if constexpr (std::is_same_v<M, int16_t>)
            v = ToInt16(text);
        else if constexpr (std::is_same_v<M, int32_t>)
            v = ToInt32(text);
        else if constexpr (std::is_same_v<M, uint8_t>)
            v = ToByte(text);
        else if constexpr (std::is_same_v<M, double>)
            v = ToDouble(text);
        else if constexpr (std::is_same_v<M, float>)
            v = ToSingle(text);
        else
            static_assert(sizeof(M) == 0, "no conversion for this field type");
    };
    c.setBytes = [member](void* rec, std::string_view bytes, const CodePage::ByteTable& table) {
        M& v = static_cast<R*>(rec)->*member;
        if constexpr (IsFixedText<M>::value) {
            // A byte is a character: the first N of them, the rest blanks, as assigning the text does.
            const size_t n = std::min<size_t>(M::Length, bytes.size());
            for (size_t i = 0; i < n; ++i) v.chars[i] = table.chars[static_cast<unsigned char>(bytes[i])];
            std::fill(v.chars.begin() + static_cast<std::ptrdiff_t>(n), v.chars.end(), u' ');
        } else if constexpr (std::is_same_v<M, int16_t>) {
            v = ToInt16(bytes, table);
        } else if constexpr (std::is_same_v<M, int32_t>) {
            v = ToInt32(bytes, table);
        } else if constexpr (std::is_same_v<M, uint8_t>) {
            v = ToByte(bytes, table);
        } else if constexpr (std::is_same_v<M, double>) {
            v = ToDouble(bytes, table);
        } else {
            v = ToSingle(bytes, table);
        }
    };
    c.plainSet = &c.set.target_type();
    if constexpr (IsFixedText<M>::value) {
        c.putBytes = [member](const void* rec, std::string& out) {
            const auto& chars = (static_cast<const R*>(rec)->*member).chars;
            // As Text(): trailing blanks dropped, then cut before the first NUL.
            size_t end = chars.size();
            while (end > 0 && chars[end - 1] == u' ') --end;
            for (size_t i = 0; i < end; ++i) {
                const char16_t ch = chars[i];
                if (ch == 0) {
                    end = i;
                    break;
                }
                if (ch < 0x20 || ch > 0x7E || ch == u'"' || ch == u'\\') return false;
            }
            const size_t at = out.size();
            out.resize(at + end);
            for (size_t i = 0; i < end; ++i) out[at + i] = static_cast<char>(chars[i]);
            return true;
        };
    } else if constexpr (std::is_integral_v<M>) {
        c.putBytes = [member](const void* rec, std::string& out) {
            char digits[16];
            const auto r = std::to_chars(digits, digits + sizeof digits,
                                         static_cast<long long>(static_cast<const R*>(rec)->*member));
            out.append(digits, r.ptr);
            return true;
        };
    }
    if constexpr (IsFixedText<M>::value) {
        c.kind = FieldKind::Text;
        c.textLength = M::Length;
    } else if constexpr (std::is_same_v<M, int16_t>) {
        c.kind = FieldKind::Int16;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        c.kind = FieldKind::Int32;
    } else if constexpr (std::is_same_v<M, uint8_t>) {
        c.kind = FieldKind::Byte;
    } else if constexpr (std::is_same_v<M, double>) {
        c.kind = FieldKind::Double;
    } else {
        c.kind = FieldKind::Single;
    }
    return c;
}

// Accessor of entry `index` of an array table of the codeplug.
template <auto Table>
std::function<void*(Codeplug&, int)> TableRecord() {
    return [](Codeplug& cp, int index) -> void* { return &(cp.*Table)[static_cast<size_t>(index)]; };
}

// --- The tables ---------------------------------------------------------------------------------

// Every exchanged table, in the order the export writes them and the index lists them.
const std::vector<TableDesc>& JsonTables();
// The table whose file is `file` (exact, case-sensitive), or nullptr.
const TableDesc* FindJsonTableByFile(const QString& file);

// The tables of each group, in their order; JsonTables() joins them.
std::vector<TableDesc> ChannelTables();
std::vector<TableDesc> ZoneTables();
std::vector<TableDesc> SettingsTables();
std::vector<TableDesc> GroupListAndRoamingTables();
std::vector<TableDesc> ListTables();
std::vector<TableDesc> ToneTipTables();
std::vector<TableDesc> AprsTables();
std::vector<TableDesc> ScanListTables();
std::vector<TableDesc> SignallingTables();
std::vector<TableDesc> PrivacyKeyAndOneKeyTables();
std::vector<TableDesc> AlertTables();
std::vector<TableDesc> MachineTables();
std::vector<TableDesc> ContactTables();
// The alarm contact of the alarm record, in the contact tables' layout.
TableDesc AlarmContactTable();

// Staging tables that are created but that no table file carries.
const QStringList& UnusedStagingTables();
