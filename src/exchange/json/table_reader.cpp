#include "exchange/json/table_reader.h"

#include "app/text_helpers.h"
#include "exchange/json/json_parser.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <optional>

const char* const kNoObjectText = "An error occurred parsing ";

namespace {

// A member key compared as both sides upper-cased; an ASCII key (every key a table file writes)
// without making an upper-case copy.
class Key {
public:
    explicit Key(const QString& text)
        : text_(text), ascii_(std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (!ascii_) upper_ = text.toUpper();
    }
    bool Is(const QString& name) const {
        return ascii_ ? text_.compare(name, Qt::CaseInsensitive) == 0 : upper_ == name.toUpper();
    }
    QString Upper() const { return ascii_ ? text_.toUpper() : upper_; }

private:
    QString text_;
    bool ascii_;
    QString upper_;
};

void CheckCounter(const TableDesc& t, int64_t value) {
    const int64_t low = t.counter32 ? INT32_MIN : INT16_MIN;
    const int64_t high = t.counter32 ? INT32_MAX : INT16_MAX;
    if (value < low || value > high) ThrowBadData(QStringLiteral("record counter overflow"));
}

}  // namespace

std::vector<bool> ListedColumns(const TableDesc& t, const QString& columnList) {
    std::vector<bool> listed;
    for (const ColumnDesc& c : t.columns) listed.push_back(columnList.contains(c.name.toUpper()));
    return listed;
}

LineOutcome ReadTableLine(const TableDesc& t, Codeplug& cp, const QString& line, int32_t& sharedCounter,
                          const std::vector<bool>& listed, int32_t* position) {
    const JsonParseResult parsed = ParseJsonText(line);
    if (!parsed.value) return {LineOutcome::Kind::NoObject, QString::fromLatin1(kNoObjectText)};
    if (!parsed.errors.isEmpty())
        return {LineOutcome::Kind::ParserErrors, parsed.errors.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("; "))};
    if (!parsed.value->isObject()) {
        if (parsed.value->array().empty()) return {};
        return {LineOutcome::Kind::Stopped, QStringLiteral("the line holds no record object")};
    }

    const int recordCount = RecordCount(t, cp);
    int32_t localCounter = t.counterStart;
    int32_t& counter = t.counter.isEmpty() ? localCounter : sharedCounter;
    const JsonObject& object = parsed.value->object();
    std::optional<Key> key;
    try {
        for (int i = 0; i < object.count(); ++i) {
            key.emplace(RTrimAtNul(object.key(i)));
            const std::optional<QString> text = object.item(i).AsText();
            if (!text) ThrowBadData(QStringLiteral("the value is no text or number"));
            const QString value = RTrimAtNul(*text);

            if (t.locate == LocateRule::ByIdKey && key->Is(t.locateKey)) {
                const int64_t number = t.counter32 ? int64_t(ToInt32(value)) : int64_t(ToInt16(value));
                if (number == 0 && t.zeroIdSkipsLine) return {};
                CheckCounter(t, number - t.idSubtract);
                counter = static_cast<int32_t>(number - t.idSubtract);
            } else if (t.locate == LocateRule::Stepping && key->Is(t.locateKey)) {
                CheckCounter(t, int64_t(counter) + 1);
                ++counter;
            } else if (t.locate == LocateRule::Entries && key->Is(t.locateKey) && position) {
                const int64_t owner = ToInt16(value);
                if (owner != int64_t(counter) + 1) {
                    CheckCounter(t, owner - 1);
                    counter = static_cast<int32_t>(owner - 1);
                    *position = 0;
                } else {
                    ++*position;
                }
            }

            for (size_t ci = 0; ci < t.columns.size(); ++ci) {
                const ColumnDesc& c = t.columns[ci];
                if (!c.imported || !c.set || !key->Is(c.name)) continue;
                if (ci >= listed.size() || !listed[ci]) break;
                if (t.locate == LocateRule::Entries) {
                    const int64_t owner = counter, at = position ? *position : -1;
                    if (owner < 0 || owner >= recordCount || at < 0 || at >= t.entriesPerRecord)
                        ThrowBadData(QStringLiteral("entry %1 of list %2 is outside the table").arg(at + 1).arg(owner + 1));
                    c.set(t.record(cp, static_cast<int>(owner * t.entriesPerRecord + at)), value);
                    break;
                }
                const int64_t index = t.locate == LocateRule::Single ? 0 : int64_t(counter) + t.indexBias;
                if (index < 0 || index >= recordCount)
                    ThrowBadData(QStringLiteral("record %1 is outside the table").arg(index - t.indexBias + t.idSubtract));
                c.set(t.record(cp, static_cast<int>(index)), value);
                break;
            }
        }
    } catch (const TzError& e) {
        return {LineOutcome::Kind::Stopped, QStringLiteral("%1: %2").arg(key ? QuotedInput(key->Upper()) : QString(), e.message())};
    }
    if (t.entryCount && position && counter >= 0 && counter < recordCount && *position >= 0 &&
        *position < t.entriesPerRecord)
        t.entryCount(cp, counter, *position + 1);
    return {};
}
