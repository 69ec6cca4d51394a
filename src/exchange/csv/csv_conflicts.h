#pragma once
// The duplicate check of an import run: a row whose name (or, for contacts, radio ID with call
// type) repeats a record already staged in the same run is a conflict. Staged keys and IDs are kept
// in hash tables that follow every stored row, so checking 10000 contacts costs one lookup per row;
// keys are hashed as they are built, and only a row whose hash is listed compares texts.
//
// A repeated radio ID with the same call type refuses the row. A repeated name is asked about once
// per run: refuse, keep the name, or make names unique with a numeric suffix from then on. Every
// conflict is listed (the first 10000) for the report after the run.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CsvKind;
class Reporter;
struct CsvStaging;

constexpr int ConflictLineLimit = 10000;

// The message of a result code: 1 duplicate ID, 2 duplicate name (the first question), 3 the
// renaming question.
QString GetImportErrorText(int code);

// A channel conflicts with a staged one of equal name, receive frequency, contact name, colour code
// and time slot. Its key is those values as texts, joined by unit separators: the name, the
// frequency with five decimals (a text that is no number as it stands), the contact name, the
// colour code rounded (0 for a text that is no number) and "1" for slot 2, else "0".
// The row's texts of those columns (nullptr where the file lacks the column).
struct ChannelRowTexts {
    const QString* frequency = nullptr;
    const QString* contact = nullptr;
    const QString* colourCode = nullptr;
    const QString* slot = nullptr;
    bool noNul = false;   // the texts are known to hold no NUL
};
// The key after the name, appended to `key`: of a row's texts, and of a staged channel's values.
void AppendChannelConflictRest(QString& key, const ChannelRowTexts& row);
void AppendChannelConflictRest(QString& key, double rxFrequency, QStringView contact, int colourCode, bool slot2);
// The same into a kept buffer of characters, as the check builds its keys row after row.
void AppendChannelConflictRest(std::u16string& key, const ChannelRowTexts& row);
void AppendChannelConflictRest(std::u16string& key, double rxFrequency, QStringView contact, int colourCode,
                               bool slot2);

class CsvConflicts {
public:
    // The key tables are kept for the next run when a run ends (a fresh set of tables would be
    // faulted in and missed in the cache on every import).
    CsvConflicts();
    ~CsvConflicts();
    CsvConflicts(const CsvConflicts&) = delete;
    CsvConflicts& operator=(const CsvConflicts&) = delete;

    // The per-run state back to nothing; the staged-name maps too.
    void BeginRun();
    // A kind's staging records were reset.
    void ForgetKind(int kind);

    enum class Verdict { Store, Refuse };
    // Checks one row of `kind` for record `number` (1-based) before it is stored. name/id/callType
    // point at the row's texts of those columns (nullptr when the file lacks the column); a renamed
    // row gets its new name written through `name`.
    // For channels `channel` holds the row's other compared texts: the name conflicts only together
    // with them. `noNul`: the row's texts are known to hold no NUL.
    Verdict CheckRow(const CsvKind& kind, const CsvStaging& staging, int32_t number, QString* name, const QString* id,
                     const QString* callType, bool sameName, Reporter& reporter,
                     const ChannelRowTexts* channel = nullptr, bool noNul = false);
    // The row of record `number` was stored: its staged name and ID are what later rows meet.
    void Stored(const CsvKind& kind, const CsvStaging& staging, int32_t number);

    // A name made unique among the kind's staged records (the digits at its end counted up); for a
    // channel, among those whose other compared values are `rest` (AppendChannelConflictRest).
    QString UniqueName(const CsvKind& kind, const QString& name, QStringView rest = {}) const;

    bool idShown() const { return idShown_; }
    bool nameAsked() const { return nameAsked_; }
    const QStringList& lines() const { return lines_; }

private:
    // Record indices by a 64-bit key, several records to a key: the keys in an open table, each
    // with the first of its records; the records of a key chained in both directions. A slot keeps
    // half of the key's hash, not the key, so that the table stays in few cache lines: keys that
    // share that half share the slot, and the records listed under a key are candidates that the
    // caller compares.
    class RecordsByKey {
    public:
        void Reset(size_t records);
        void Add(uint64_t key, int32_t index);
        void Remove(uint64_t key, int32_t index);
        // Calls f(index) for each record listed under the key.
        template <class F>
        void ForEach(uint64_t key, F&& f) const;

    private:
        static constexpr int32_t kFree = -2;   // no key; -1: a key whose records all left
        struct Slot {
            uint32_t tag = 0;   // the upper half of the key's hash; the lower half places it
            int32_t first = kFree;
        };
        size_t Find(uint64_t hash) const;   // the slot of the hash's key, or the free slot where it would go
        std::vector<Slot> slots_;
        std::vector<int32_t> next_, prev_;
    };
    struct KindIndex {
        RecordsByKey names;   // by the hash of the key text
        RecordsByKey ids;
        std::u16string texts;                                // the listed key texts, one after the other
        std::vector<std::pair<uint32_t, uint32_t>> nameAt;   // each record's key in texts
        std::vector<int64_t> idAt;
        std::vector<bool> listed;
        bool stale = false;   // forgotten: cleared before its next use
        QStringView NameAt(int32_t i) const {
            return QStringView(texts.data() + nameAt[i].first, static_cast<qsizetype>(nameAt[i].second));
        }
    };
    KindIndex& IndexOf(const CsvKind& kind);
    // The smallest record index listed under the key other than `self`; -1 when none.
    static int32_t FirstOther(const KindIndex& ix, QStringView key, int32_t self);
    static int32_t FirstOther(const KindIndex& ix, int64_t id, int32_t self);
    static bool Listed(const KindIndex& ix, QStringView key) { return FirstOther(ix, key, -1) >= 0; }
    void AddLine(int code, int kind, int32_t number, const QString& text, int32_t other);

    using Indexes = std::array<KindIndex, 25>;
    static std::unique_ptr<Indexes>& KeptIndexes();   // those of the last run that ended
    std::unique_ptr<Indexes> kept_;
    Indexes& index_;
    bool idShown_ = false;
    bool nameAsked_ = false;
    int nameMode_ = 0;   // 0 not asked yet, 1 rename, 2 keep
    QStringList lines_;
    std::u16string rowKey_, stagedKey_;   // kept between rows, so that building a key allocates nothing
};
