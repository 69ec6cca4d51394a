#pragma once
// A list kind as a table of columns that the import and export drivers walk.
//
// A column names its header (a language text, a fixed text, or a language text joined to a second
// one by a blank), an optional second header that the import accepts as well, when the export writes
// it (always, only while duplicate names are allowed, or only while a contact-column feature switch is
// on), how a record's field becomes text, and how a text is stored back into a staging record and
// the references kept beside it. A kind adds its record table, its record-number column, what makes
// a record used, the staging reset, and which columns the duplicate check looks at. Drivers know no
// kind by number; a new kind is one more table in FindCsvKind's registry.
//
// Import setters throw CsvValueError for a text they cannot read (not a number where one is needed,
// too many members): the driver then ends the file with its failure report. A number that the data
// file or the radio cannot hold is a CsvRangeError instead: the driver lists it and goes on.
#include "exchange/csv/csv_staging.h"
#include "platform/tz_error.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct Codeplug;

// Bad data of the file; the texts are fixed and never quote the value (it may be a key).
struct CsvValueError : TzError {
    explicit CsvValueError(const char* what) : TzError(ErrorKind::BadData, QString::fromLatin1(what)) {}
};

// A value that the data file or the radio image cannot hold (a colour code of 300, a frequency of
// 9999 MHz): the driver lists it with its file, line and column and does not store it; the rest of
// the line and of the file is read. Setters throw it before they change the record; its text gives
// the range.
struct CsvRangeError : CsvValueError {
    using CsvValueError::CsvValueError;
};

// A record number outside the list (0 among them): the file fails at its record-number column.
struct CsvRecordNoError : CsvValueError {
    CsvRecordNoError() : CsvValueError("record number outside the list") {}
};

// A field whose text its column does not take (no number where numbers belong, a choice the column
// does not know): the setter stores what its rule stores for such a text and notes what the column
// takes; the driver lists the field with its file, line and column. The first note of a field counts.
void CsvNote(const QString& takes);
// The note of the field just set, taken away; false when there is none.
// Checked inline: a row asks once per field, and a note is rare.
inline thread_local bool csvNoted = false;
bool CsvTakeWaitingNote(QString& takes);
inline bool CsvTakeNote(QString& takes) { return csvNoted && CsvTakeWaitingNote(takes); }

// Whether the characters hold a NUL.
bool CsvHasNul(const char16_t* chars, qsizetype n);
// Blanks removed at both ends and cut before the first NUL: the text itself when there is nothing
// to remove (not even a shared copy, whose count every field would pay for), else `trimmed` holding
// the rest. `noNul`: the text is known to hold no NUL.
const QString& CsvTrimmed(const QString& text, QString& trimmed);
inline const QString& CsvTrim(const QString& text, QString& trimmed, bool noNul = false) {
    if (text.isEmpty()) return text;
    if (text.front() != u' ' && text.back() != u' ' &&
        (noNul || !CsvHasNul(reinterpret_cast<const char16_t*>(text.constData()), text.size())))
        return text;
    return CsvTrimmed(text, trimmed);
}

// What the drivers read of the tool options.
struct CsvOptions {
    bool sameName = false;                  // duplicate names allowed: the frequency and ID columns
    std::array<bool, 5> contactColumns{};   // feature switches 0..4: city, call sign, state, country, remarks
    // The options of the running program (SameName setting, ExtendedFlags).
    static CsvOptions Current();
};

struct CsvHeader {
    int32_t key = 0;                // language text of section "OTHER"
    int32_t key2 = 0;               // joined to the first by one blank, or in parentheses
    const char* fixed = nullptr;    // a text that is the same in every language (without a key)
    const char* suffix = nullptr;   // follows the language texts
    char join = ' ';                // between the two texts; '(' puts the second in parentheses
    bool optionSection = false;     // the language texts are of section "OPTION"
    bool empty() const { return key == 0 && fixed == nullptr; }
    QString Text() const;
};

enum class CsvShown : uint8_t { Always, SameName, City, CallSign, State, Country, Remarks, Never };

// What the duplicate check reads of a column.
enum class CsvRole : uint8_t { None, Name, Id, CallType, Frequency, Contact, ColourCode, Slot };

template <class Record, class Ref>
struct CsvColumn {
    int number;
    CsvHeader header;
    CsvHeader alias;
    CsvShown shown;
    CsvRole role;
    QString (*write)(const Codeplug& set, const Record& record);
    void (*read)(Record& record, Ref& ref, const QString& text);
};

// The duplicate check of a kind: names (and for contacts radio ID with call type) must not repeat
// among the records staged in one run.
struct CsvConflictRules {
    bool names = false;
    bool namesFreeWithSameName = false;   // duplicate names allowed switches the name check off
    bool ids = false;                     // radio ID and call type together
    bool channels = false;                // name, frequency, contact, colour code and slot together
    int nameBytes = 0;                    // byte limit of a name made unique
};

// One kind as the drivers see it.
class CsvKind {
public:
    virtual ~CsvKind() = default;
    virtual int Kind() const = 0;
    virtual int32_t RecordCount() const = 0;
    virtual const CsvConflictRules& Conflicts() const = 0;

    // Export.
    virtual QString HeaderLine(const CsvOptions& options) const = 0;
    // The empty text for a record that is not used.
    virtual QString DataLine(const Codeplug& set, int32_t number, const CsvOptions& options) const = 0;

    // Import. The column of a header text (0 the record-number column, -1 unknown).
    virtual int ColumnOf(const QString& header) const = 0;
    virtual CsvRole RoleOf(int column) const = 0;
    // The record number a line's number column names; -1 leaves the line numbered by its position.
    virtual int32_t RecordNoOf(const QString& text) const;
    // A column whose text is stored as the file holds it, blanks at both ends included.
    virtual bool KeepsBlanks(int column) const {
        (void)column;
        return false;
    }
    // The columns that make a record used: a file must hold one of them, or its import would leave
    // the list empty. None for kinds whose records are always used.
    virtual std::span<const int> KeyColumns() const { return {}; }
    // A column's header as the export writes it, for messages.
    virtual QString HeaderOf(int column) const {
        (void)column;
        return {};
    }
    // Stores one trimmed text into staging record `number` (1-based); throws CsvValueError.
    virtual void SetField(CsvStaging& staging, int32_t number, int column, const QString& text) const = 0;
    // Stores a row into staging record `number`: fields[p] into column columns[p] (none for a column
    // of 0 or less), trimmed unless the column keeps its blanks; `noNul`: no field holds a NUL. A
    // CsvRangeError of a field, or a note of a text the column does not take, goes to `range` with the
    // field's position and the reason, and the row goes on; any other CsvValueError ends the row, `at`
    // holding its field's position.
    using RangeSink = std::function<void(size_t at, const QString& reason)>;
    virtual void SetRow(CsvStaging& staging, int32_t number, std::span<const int> columns,
                        std::span<const QString> fields, bool noNul, size_t& at, const RangeSink& range) const;
    virtual void Reset(CsvStaging& staging, const Codeplug& work) const = 0;

    // The staged record's name (or what the kind compares instead, built in `buffer` when it is no
    // part of the record) and (radio ID, call type) key as the duplicate check compares them, and
    // whether it is used.
    virtual bool StagedInUse(const CsvStaging& staging, int32_t index) const = 0;
    virtual QStringView StagedKey(const CsvStaging& staging, int32_t index, std::u16string& buffer) const {
        (void)staging, (void)index, (void)buffer;
        return {};
    }
    virtual int64_t StagedIdKey(const CsvStaging& staging, int32_t index) const {
        (void)staging, (void)index;
        return -1;
    }

    // Completion: the imported staging table over the working table (the staging table may be left
    // holding the former working records), then the kind's own references.
    virtual void Copy(Codeplug& work, CsvStaging& staging) const = 0;
    virtual void ResolveOwn(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) const {
        (void)work, (void)staging, (void)options;
    }
};

// The walk of SetRow: set(column, text) for each field with a column, `keepsBlanks(column)` telling
// which texts stay untrimmed.
template <class KeepsBlanks, class Set>
void CsvSetFields(std::span<const int> columns, std::span<const QString> fields, bool noNul, size_t& at,
                  const CsvKind::RangeSink& range, KeepsBlanks&& keepsBlanks, Set&& set) {
    QString trimmed, note;
    for (at = 0; at < columns.size(); ++at) {
        const int column = columns[at];
        if (column <= 0) continue;
        try {
            const QString& field = fields[at];
            set(column, keepsBlanks(column) ? field : CsvTrim(field, trimmed, noNul));
            if (CsvTakeNote(note)) range(at, note);
        } catch (const CsvRangeError& e) {
            CsvTakeNote(note);
            range(at, e.message());
        } catch (...) {
            CsvTakeNote(note);
            throw;
        }
    }
}

// The kind's table; nullptr for a number without one (yet).
const CsvKind* FindCsvKind(int kind);

// The (radio ID, call type) key of the duplicate check.
inline int64_t ContactIdKey(int32_t id, int16_t callType) {
    return (static_cast<int64_t>(id) << 2) ^ static_cast<int64_t>(callType & 3);
}

// The column tables of the kinds built so far (FindCsvKind's registry).
const CsvKind& RadioIdColumns();
const CsvKind& ZoneColumns();
const CsvKind& ScanListColumns();
const CsvKind& ContactColumns();
const CsvKind& ContactDatabaseColumns();
const CsvKind& CallBookColumns();
const CsvKind& MessageColumns();
const CsvKind& FmColumns();
const CsvKind& AutoRepeaterOffsetColumns();
const CsvKind& AesKeyColumns();
const CsvKind& Arc4KeyColumns();
const CsvKind& RoamingChannelColumns();
const CsvKind& RoamingZoneColumns();
const CsvKind& GroupListColumns();
// RX group list files whose header line holds the member marker (language text 11515): a column per
// member. Import only.
const CsvKind& GroupListMemberColumns();
const CsvKind& AprsSettingsColumns();
const CsvKind& OptionalSettingsColumns();
const CsvKind& ToneTipColumns();
const CsvKind& ZoneBarColumns();
const CsvKind& ChannelColumns();
const CsvKind& Tone5IdColumns();
const CsvKind& Tone2IdColumns();
const CsvKind& DtmfIdColumns();
const CsvKind& QuickCallColumns();
const CsvKind& StateTextColumns();
const CsvKind& OneTouchColumns();
