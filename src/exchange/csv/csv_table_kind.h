#pragma once
// The one walker of column tables: a kind whose records are one table of the codeplug, record number
// n being entry n - 1. A kind file fills a CsvTableLayout and hands it to CsvTableKind.
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "model/codeplug.h"
#include "model/list_names.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

// For kinds that keep no references beside their records.
struct CsvNoRef {};

// A text field as Text() gives it (blanks at the end dropped, cut before the first NUL), as a view
// of the record.
template <int N>
QStringView CsvFieldView(const FixedText<N>& field) {
    return TrimmedName(field);
}

template <class Record, class Ref = CsvNoRef>
struct CsvTableLayout {
    int kind;
    CsvHeader numberHeader;                            // the record-number column 0
    std::span<const CsvColumn<Record, Ref>> columns;   // in the order the export writes them
    Record* (*table)(Codeplug& set);
    int32_t count;
    Ref* (*refs)(CsvStaging& staging, int32_t index);   // nullptr: no references
    bool (*inUse)(const Record& record);
    void (*reset)(Record& record, Ref& ref, int32_t number);
    QStringView (*nameOf)(const Record& record);   // for the duplicate check (CsvFieldView)
    int64_t (*idKeyOf)(const Record& record);
    CsvConflictRules conflicts;
    // After the copy: bind the kind's own references (names kept in Ref) to record numbers.
    void (*resolve)(Codeplug& work, const CsvStaging& staging, const CsvOptions& options);
    // Instead of the copy: hands the staged table to the working set (the staging set gets the old
    // one, which the next reset clears). For tables too big to copy.
    void (*exchange)(Codeplug& work, Codeplug& staged) = nullptr;
    // The reset copies the working records instead: for stored settings that a file may carry only
    // in part, so what it leaves out keeps its value.
    bool resetFromWork = false;
    int untrimmedColumn = -1;           // the column whose text keeps its blanks
    bool headerEndsWithComma = false;   // files of this kind have always been written so
    bool dataEndsWithComma = false;
    // The record number of a number-column text other than a number (nullptr: numbers only).
    int32_t (*recordNoOf)(const QString& text) = nullptr;
    // What the duplicate check compares instead of the name alone, built in `key` (nullptr: the name).
    void (*conflictKeyOf)(const Record& record, const Ref& ref, std::u16string& key) = nullptr;
    // The columns whose texts make a record used (0: none); see CsvKind::KeyColumns.
    std::array<int, 2> keyColumns{};
    // Once before the records are reset one by one (nullptr: nothing to prepare).
    void (*beforeReset)(CsvStaging& staging) = nullptr;
};

template <class Record, class Ref = CsvNoRef>
class CsvTableKind final : public CsvKind {
public:
    explicit CsvTableKind(CsvTableLayout<Record, Ref> layout) : s_(std::move(layout)) {
        // Each field of every line finds its column: by its number, once, not by a search per field.
        for (size_t i = 0; i < s_.columns.size(); ++i) {
            const auto number = static_cast<size_t>(std::max(0, s_.columns[i].number));
            if (number >= slots_.size()) slots_.resize(number + 1, -1);
            if (slots_[number] < 0) slots_[number] = static_cast<int>(i);
        }
    }

    int Kind() const override { return s_.kind; }
    int32_t RecordCount() const override { return s_.count; }
    const CsvConflictRules& Conflicts() const override { return s_.conflicts; }

    QString HeaderLine(const CsvOptions& options) const override {
        QString line;
        bool first = true;
        auto add = [&](const QString& text) {
            if (!first) line += u',';
            first = false;
            AppendQuotedField(line, text);
        };
        if (!s_.numberHeader.empty()) add(s_.numberHeader.Text());
        for (const auto& c : s_.columns)
            if (Shown(c.shown, options)) add(c.header.Text());
        if (s_.headerEndsWithComma) line += u',';
        return line;
    }

    QString DataLine(const Codeplug& set, int32_t number, const CsvOptions& options) const override {
        if (number < 1 || number > s_.count) return {};
        const Record& r = s_.table(const_cast<Codeplug&>(set))[number - 1];
        if (!s_.inUse(r)) return {};
        QString line;
        line.reserve(128);
        bool first = true;
        if (!s_.numberHeader.empty()) {
            AppendQuotedField(line, QString::number(number));
            first = false;
        }
        for (const auto& c : s_.columns) {
            if (!Shown(c.shown, options)) continue;
            if (!first) line += u',';
            first = false;
            AppendQuotedField(line, c.write(set, r));
        }
        if (s_.dataEndsWithComma) line += u',';
        return line;
    }

    int32_t RecordNoOf(const QString& text) const override {
        return s_.recordNoOf ? s_.recordNoOf(text) : CsvKind::RecordNoOf(text);
    }

    int ColumnOf(const QString& header) const override {
        // The header texts are built once for the texts in use, not once per header of a file.
        if (headersGeneration_ != CsvTextsGeneration()) {
            headersGeneration_ = CsvTextsGeneration();
            numberText_ = s_.numberHeader.empty() ? QString() : s_.numberHeader.Text();
            headerTexts_.clear();
            aliasTexts_.clear();
            for (const auto& c : s_.columns) {
                headerTexts_.push_back(c.header.Text());
                aliasTexts_.push_back(c.alias.empty() ? QString() : c.alias.Text());
            }
        }
        if (!s_.numberHeader.empty() && header == numberText_) return 0;
        for (size_t i = 0; i < s_.columns.size(); ++i)
            if (header == headerTexts_[i]) return s_.columns[i].number;
        for (size_t i = 0; i < s_.columns.size(); ++i)
            if (!s_.columns[i].alias.empty() && header == aliasTexts_[i]) return s_.columns[i].number;
        return -1;
    }

    CsvRole RoleOf(int column) const override {
        const auto* c = Find(column);
        return c ? c->role : CsvRole::None;
    }

    bool KeepsBlanks(int column) const override { return column > 0 && column == s_.untrimmedColumn; }

    std::span<const int> KeyColumns() const override {
        const auto used = std::find(s_.keyColumns.begin(), s_.keyColumns.end(), 0);
        return {s_.keyColumns.begin(), used};
    }
    QString HeaderOf(int column) const override {
        const auto* c = Find(column);
        return c ? c->header.Text() : QString();
    }

    void SetField(CsvStaging& staging, int32_t number, int column, const QString& text) const override {
        const auto* c = Find(column);
        if (!c) return;
        if (number < 1 || number > s_.count) throw CsvRecordNoError();
        Record& record = s_.table(staging.set)[number - 1];
        // A blank reference only for kinds without them: making one clears a whole reference set.
        if (s_.refs) return c->read(record, *s_.refs(staging, number - 1), text);
        Ref none{};
        c->read(record, none, text);
    }

    // The record and its references found once for the row, not once per field.
    void SetRow(CsvStaging& staging, int32_t number, std::span<const int> columns, std::span<const QString> fields,
                bool noNul, size_t& at, const RangeSink& range) const override {
        Record* record = nullptr;
        Ref none{};
        Ref* ref = &none;
        CsvSetFields(
            columns, fields, noNul, at, range, [&](int column) { return column == s_.untrimmedColumn; },
            [&](int column, const QString& text) {
                const auto* c = Find(column);
                if (!c) return;
                if (!record) {
                    if (number < 1 || number > s_.count) throw CsvRecordNoError();
                    record = &s_.table(staging.set)[number - 1];
                    if (s_.refs) ref = s_.refs(staging, number - 1);
                }
                c->read(*record, *ref, text);
            });
    }

    void Reset(CsvStaging& staging, const Codeplug& work) const override {
        Record* t = s_.table(staging.set);
        if (s_.resetFromWork) {
            const Record* from = s_.table(const_cast<Codeplug&>(work));
            std::copy(from, from + s_.count, t);
            return;
        }
        if (s_.beforeReset) s_.beforeReset(staging);
        Ref none{};
        for (int32_t i = 0; i < s_.count; ++i) s_.reset(t[i], s_.refs ? *s_.refs(staging, i) : none, i + 1);
    }

    bool StagedInUse(const CsvStaging& staging, int32_t index) const override {
        return s_.inUse(s_.table(staging.set)[index]);
    }
    QStringView StagedKey(const CsvStaging& staging, int32_t index, std::u16string& buffer) const override {
        const Record& r = s_.table(staging.set)[index];
        if (s_.conflictKeyOf && s_.refs) {
            buffer.clear();
            s_.conflictKeyOf(r, *s_.refs(const_cast<CsvStaging&>(staging), index), buffer);
            return QStringView(buffer.data(), static_cast<qsizetype>(buffer.size()));
        }
        return s_.nameOf ? s_.nameOf(r) : QStringView();
    }
    int64_t StagedIdKey(const CsvStaging& staging, int32_t index) const override {
        return s_.idKeyOf ? s_.idKeyOf(s_.table(staging.set)[index]) : -1;
    }

    void Copy(Codeplug& work, CsvStaging& staging) const override {
        if (s_.exchange) return s_.exchange(work, staging.set);
        const Record* from = s_.table(staging.set);
        std::copy(from, from + s_.count, s_.table(work));
    }

    void ResolveOwn(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) const override {
        if (s_.resolve) s_.resolve(work, staging, options);
    }

private:
    static bool Shown(CsvShown shown, const CsvOptions& o) {
        switch (shown) {
        case CsvShown::Always:
            return true;
        case CsvShown::SameName:
            return o.sameName;
        case CsvShown::City:
            return o.contactColumns[0];
        case CsvShown::CallSign:
            return o.contactColumns[1];
        case CsvShown::State:
            return o.contactColumns[2];
        case CsvShown::Country:
            return o.contactColumns[3];
        case CsvShown::Remarks:
            return o.contactColumns[4];
        case CsvShown::Never:
            return false;
        }
        return true;
    }
    const CsvColumn<Record, Ref>* Find(int column) const {
        if (column < 0 || static_cast<size_t>(column) >= slots_.size() || slots_[column] < 0) return nullptr;
        return &s_.columns[static_cast<size_t>(slots_[column])];
    }

    CsvTableLayout<Record, Ref> s_;
    std::vector<int> slots_;   // column number -> its entry in s_.columns, -1 for none
    mutable uint64_t headersGeneration_ = ~uint64_t(0);
    mutable QString numberText_;
    mutable std::vector<QString> headerTexts_, aliasTexts_;   // of s_.columns, for ColumnOf
};
