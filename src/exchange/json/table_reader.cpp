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
    explicit Key(QStringView text, bool ascii)
        : text_(text), ascii_(ascii || std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (!ascii_) upper_ = text.toString().toUpper();
    }
    bool Is(const QString& name) const {
        if (!ascii_) return upper_ == name.toUpper();
        if (name.size() != text_.size()) return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t a = text_[i].unicode(), b = name[i].unicode();
            if (a == b) continue;
            if (b >= 0x80) return text_.compare(name, Qt::CaseInsensitive) == 0;
            if ((a | 0x20) != (b | 0x20) || (a | 0x20) < u'a' || (a | 0x20) > u'z') return false;
        }
        return true;
    }
    QString Upper() const { return ascii_ ? text_.toString().toUpper() : upper_; }

private:
    QStringView text_;
    bool ascii_;
    QString upper_;
};

void CheckCounter(const TableDesc& t, int64_t value) {
    const int64_t low = t.counter32 ? INT32_MIN : INT16_MIN;
    const int64_t high = t.counter32 ? INT32_MAX : INT16_MAX;
    if (value < low || value > high) ThrowBadData(QStringLiteral("record counter overflow"));
}

// A text without its trailing blanks and cut before its first NUL (RTrimAtNul without a copy).
QStringView TrimmedView(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    // Texts of a line are short: a plain loop beats the call of a vectorised search.
    for (qsizetype i = 0; i < end; ++i)
        if (text[i].isNull()) return text.left(i);
    return text.left(end);
}

struct Member {
    QStringView key;
    QStringView value;
    bool hasText = true;   // false: null, an object or an array
    bool trimmed = false;  // split in place: an ASCII word key, the value already trimmed
};

bool IsKeyChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number text that is its own plain decimal within the decimal type's digits: the full parser
// would give it back unchanged.
bool IsPlainDecimal(QStringView n) {
    const qsizetype start = n.startsWith(u'-') ? 1 : 0;
    qsizetype i = start;
    while (i < n.size() && IsDigit(n[i])) ++i;
    const qsizetype whole = i - start;
    if (whole == 0 || whole > 29 || (n[start] == u'0' && whole > 1)) return false;
    if (i == n.size()) return n != u"-0";
    if (n[i] != u'.' || n.size() - i - 1 > 28 || i + 1 == n.size() || n.back() == u'0') return false;
    for (++i; i < n.size(); ++i)
        if (!IsDigit(n[i])) return false;
    return true;
}

// The members of a line written as the export writes it: an object of double-quoted word keys and
// values that are texts without escapes or plain decimal numbers. False for any other line, which
// the full parser then reads (comments, other quotes, escapes, nesting, repeated keys, faults).
bool SplitPlainObject(QStringView line, std::vector<Member>& members) {
    members.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    auto blanks = [&] {
        while (i < n && (line[i] == u' ' || line[i] == u'\t')) ++i;
    };
    blanks();
    if (i >= n || line[i] != u'{') return false;
    ++i;
    blanks();
    if (i < n && line[i] == u'}') return true;
    for (;;) {
        if (i >= n || line[i] != u'"') return false;
        const qsizetype keyStart = ++i;
        while (i < n && IsKeyChar(line[i].unicode())) ++i;
        if (i + 1 >= n || line[i] != u'"' || line[i + 1] != u':') return false;
        Member m;
        m.key = line.mid(keyStart, i - keyStart);
        m.trimmed = true;
        i += 2;
        if (i < n && line[i] == u'"') {
            // Trimmed as it is scanned: cut before the first NUL, else without trailing blanks.
            const qsizetype valueStart = ++i;
            qsizetype end = -1, lastKept = valueStart;
            for (; i < n; ++i) {
                const char16_t c = line[i].unicode();
                if (c == u'"') break;
                if (c == u'\\') return false;
                if (end < 0) {
                    if (c == 0) end = i;
                    else if (c != u' ') lastKept = i + 1;
                }
            }
            if (i >= n) return false;
            m.value = line.mid(valueStart, (end >= 0 ? end : lastKept) - valueStart);
            ++i;
        } else {
            const qsizetype valueStart = i;
            while (i < n && (IsDigit(line[i]) || line[i] == u'-' || line[i] == u'.' || line[i] == u'+' ||
                             line[i] == u'e' || line[i] == u'E'))
                ++i;
            m.value = line.mid(valueStart, i - valueStart);
            if (i >= n || !IsPlainDecimal(m.value)) return false;
        }
        for (const Member& earlier : members)
            if (earlier.key == m.key) return false;
        members.push_back(m);
        blanks();
        if (i < n && line[i] == u'}') return true;   // what follows the object is not read
        if (i >= n || line[i] != u',') return false;
        ++i;
        blanks();
    }
}

}  // namespace

ColumnPlan ListedColumns(const TableDesc& t, const QString& columnList) {
    ColumnPlan plan;
    for (size_t ci = 0; ci < t.columns.size(); ++ci) {
        const ColumnDesc& c = t.columns[ci];
        plan.listed.push_back(columnList.contains(c.name.toUpper()));
        int first = -1;
        for (size_t e = 0; e <= ci && first < 0; ++e)
            if (t.columns[e].imported && t.columns[e].set && t.columns[e].name.compare(c.name, Qt::CaseInsensitive) == 0)
                first = static_cast<int>(e);
        plan.firstOfName.push_back(first);
    }
    return plan;
}

LineOutcome ReadTableLine(const TableDesc& t, Codeplug& cp, const QString& line, int32_t& sharedCounter,
                          const ColumnPlan& plan, int32_t* position, LineParse parse) {
    // Members of the line as views: into the line itself when it is written as the export writes it,
    // else into the full parser's result (and the texts it gives).
    thread_local std::vector<Member> members;
    std::optional<JsonParseResult> parsed;
    std::vector<QString> texts;
    if (parse == LineParse::Full || !SplitPlainObject(line, members)) {
        parsed = ParseJsonText(line);
        if (!parsed->value) return {LineOutcome::Kind::NoObject, QString::fromLatin1(kNoObjectText)};
        if (!parsed->errors.isEmpty())
            return {LineOutcome::Kind::ParserErrors, parsed->errors.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("; "))};
        if (!parsed->value->isObject()) {
            if (parsed->value->array().empty()) return {};
            return {LineOutcome::Kind::Stopped, QStringLiteral("the line holds no record object")};
        }
        const JsonObject& object = parsed->value->object();
        members.clear();
        texts.resize(static_cast<size_t>(object.count()));
        for (int i = 0; i < object.count(); ++i) {
            const std::optional<QString> text = object.item(i).AsText();
            if (text) texts[static_cast<size_t>(i)] = *text;
            members.push_back({object.key(i), texts[static_cast<size_t>(i)], text.has_value()});
        }
    }

    const int recordCount = RecordCount(t, cp);
    int32_t localCounter = t.counterStart;
    int32_t& counter = t.counter.isEmpty() ? localCounter : sharedCounter;
    std::optional<Key> key;
    size_t hint = 0;   // the column after the last one found: members come in column order
    try {
        for (const Member& m : members) {
            key.emplace(m.trimmed ? m.key : TrimmedView(m.key), m.trimmed);
            if (!m.hasText) ThrowBadData(QStringLiteral("the value is no text or number"));
            const QStringView trimmed = m.trimmed ? m.value : TrimmedView(m.value);
            // The setters read the text and keep nothing of it: it need not be copied.
            const QString value = QString::fromRawData(trimmed.data(), trimmed.size());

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

            // The first imported column of the key's name.
            int found = -1;
            if (hint < t.columns.size() && plan.firstOfName[hint] >= 0 && key->Is(t.columns[hint].name)) {
                found = plan.firstOfName[hint];
            } else {
                for (size_t ci = 0; ci < t.columns.size() && found < 0; ++ci) {
                    const ColumnDesc& c = t.columns[ci];
                    if (c.imported && c.set && key->Is(c.name)) found = static_cast<int>(ci);
                }
            }
            if (found < 0) continue;
            const size_t ci = static_cast<size_t>(found);
            hint = ci + 1;
            const ColumnDesc& c = t.columns[ci];
            if (ci >= plan.listed.size() || !plan.listed[ci]) continue;
            if (t.locate == LocateRule::Entries) {
                const int64_t owner = counter, at = position ? *position : -1;
                if (owner < 0 || owner >= recordCount || at < 0 || at >= t.entriesPerRecord)
                    ThrowBadData(QStringLiteral("entry %1 of list %2 is outside the table").arg(at + 1).arg(owner + 1));
                c.set(t.record(cp, static_cast<int>(owner * t.entriesPerRecord + at)), value);
                continue;
            }
            const int64_t index = t.locate == LocateRule::Single ? 0 : int64_t(counter) + t.indexBias;
            if (index < 0 || index >= recordCount)
                ThrowBadData(QStringLiteral("record %1 is outside the table").arg(index - t.indexBias + t.idSubtract));
            c.set(t.record(cp, static_cast<int>(index)), value);
        }
    } catch (const TzError& e) {
        return {LineOutcome::Kind::Stopped, QStringLiteral("%1: %2").arg(key ? QuotedInput(key->Upper()) : QString(), e.message())};
    }
    if (t.entryCount && position && counter >= 0 && counter < recordCount && *position >= 0 &&
        *position < t.entriesPerRecord)
        t.entryCount(cp, counter, *position + 1);
    return {};
}
