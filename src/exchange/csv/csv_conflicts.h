#pragma once
// The duplicate check of an import run: a row whose name (or, for contacts, radio ID with call
// type) repeats a record already staged in the same run is a conflict. Staged names and IDs are kept
// in hash maps that follow every stored row, so checking 10000 contacts costs one lookup per row.
//
// A repeated radio ID with the same call type refuses the row. A repeated name is asked about once
// per run: refuse, keep the name, or make names unique with a numeric suffix from then on. Every
// conflict is listed (the first 10000) for the report after the run.
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class CsvKind;
class Reporter;
struct CsvStaging;

constexpr int ConflictLineLimit = 10000;

// The message of a result code: 1 duplicate ID, 2 duplicate name (the first question), 3 the
// renaming question.
QString GetImportErrorText(int code);

// A channel conflicts with a staged one of equal name, receive frequency, contact name, colour code
// and time slot: the key of those values after the name, as the row's texts give them.
QString ChannelConflictRest(const QString& frequency, const QString& contact, const QString& colourCode,
                            const QString& slot);
QString ChannelConflictKey(const QString& name, const QString& rest);

class CsvConflicts {
public:
    // The per-run state back to nothing; the staged-name maps too.
    void BeginRun();
    // A kind's staging records were reset.
    void ForgetKind(int kind);

    enum class Verdict { Store, Refuse };
    // Checks one row of `kind` for record `number` (1-based) before it is stored. name/id/callType
    // point at the row's texts of those columns (nullptr when the file lacks the column); a renamed
    // row gets its new name written through `name`.
    // For channels `rest` holds the row's other compared values (ChannelConflictRest): the name
    // conflicts only together with them.
    Verdict CheckRow(const CsvKind& kind, const CsvStaging& staging, int32_t number, QString* name,
                     const QString* id, const QString* callType, bool sameName, Reporter& reporter,
                     const QString* rest = nullptr);
    // The row of record `number` was stored: its staged name and ID are what later rows meet.
    void Stored(const CsvKind& kind, const CsvStaging& staging, int32_t number);

    // A name made unique among the kind's staged records (the digits at its end counted up).
    QString UniqueName(const CsvKind& kind, const QString& name, const QString* rest = nullptr) const;

    bool idShown() const { return idShown_; }
    bool nameAsked() const { return nameAsked_; }
    const QStringList& lines() const { return lines_; }

private:
    struct KindIndex {
        QHash<QString, std::vector<int32_t>> names;
        QHash<int64_t, std::vector<int32_t>> ids;
        std::vector<QString> nameAt;   // what each record is listed under (empty: not listed)
        std::vector<int64_t> idAt;
        std::vector<bool> listed;
    };
    KindIndex& IndexOf(const CsvKind& kind);
    // The smallest listed record index under the key other than `self`; -1 when none.
    template <class Map, class Key>
    static int32_t FirstOther(const Map& map, const Key& key, int32_t self);
    void AddLine(int code, int kind, int32_t number, const QString& text, int32_t other);

    std::array<KindIndex, 25> index_;
    bool idShown_ = false;
    bool nameAsked_ = false;
    int nameMode_ = 0;   // 0 not asked yet, 1 rename, 2 keep
    QStringList lines_;
};
