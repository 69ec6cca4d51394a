#include "exchange/json/table_reader.h"

#include "app/text_helpers.h"
#include "exchange/json/json_parser.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

const char* const kNoObjectText = "An error occurred parsing ";

namespace {

// A member key compared as both sides upper-cased; an ASCII key (every key a table file writes)
// without making an upper-case copy. Over the line's characters, or its bytes when it is split as
// bytes (then the key is always an ASCII word).
template <class Char>
class Key {
public:
    using View = std::basic_string_view<Char>;
    explicit Key(View text, bool ascii)
        : text_(text), ascii_(ascii || std::all_of(text.cbegin(), text.cend(), [](Char c) { return Unit(c) < 0x80; })) {
        if (!ascii_) upper_ = Text().toUpper();
    }
    bool Is(const QString& name) const {
        if (!ascii_) return upper_ == name.toUpper();
        if (static_cast<size_t>(name.size()) != text_.size()) return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t a = Unit(text_[static_cast<size_t>(i)]), b = name[i].unicode();
            if (a == b) continue;
            if (b >= 0x80) return Text().compare(name, Qt::CaseInsensitive) == 0;
            if ((a | 0x20) != (b | 0x20) || (a | 0x20) < u'a' || (a | 0x20) > u'z') return false;
        }
        return true;
    }
    QString Upper() const { return ascii_ ? Text().toUpper() : upper_; }

private:
    static char16_t Unit(Char c) {
        if constexpr (sizeof(Char) == 1)
            return static_cast<unsigned char>(c);
        else
            return c;
    }
    QString Text() const {
        if constexpr (sizeof(Char) == 1)
            return QString::fromLatin1(text_.data(), static_cast<qsizetype>(text_.size()));
        else
            return QString(reinterpret_cast<const QChar*>(text_.data()), static_cast<qsizetype>(text_.size()));
    }

    View text_;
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

std::u16string_view View16(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

constexpr int kUnclassified = -2;

template <class Char>
struct Member {
    std::basic_string_view<Char> key;
    std::basic_string_view<Char> value;
    bool hasText = true;             // false: null, an object or an array
    bool trimmed = false;            // split in place: an ASCII word key, the value already trimmed
    int nameClass = kUnclassified;   // the key's ColumnPlan::nameClass, -1 for no column
};

template <class Char>
bool IsKeyChar(Char c) {
    return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z')) ||
           (c >= Char('0') && c <= Char('9')) || c == Char('_');
}

template <class Char>
bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// A number text that is its own plain decimal within the decimal type's digits: the full parser
// would give it back unchanged.
template <class Char>
bool IsPlainDecimal(std::basic_string_view<Char> n) {
    const size_t start = !n.empty() && n.front() == Char('-') ? 1 : 0;
    size_t i = start;
    while (i < n.size() && IsDigit(n[i])) ++i;
    const size_t whole = i - start;
    if (whole == 0 || whole > 29 || (n[start] == Char('0') && whole > 1)) return false;
    if (i == n.size()) return !(n.size() == 2 && n[0] == Char('-') && n[1] == Char('0'));
    if (n[i] != Char('.') || n.size() - i - 1 > 28 || i + 1 == n.size() || n.back() == Char('0')) return false;
    for (++i; i < n.size(); ++i)
        if (!IsDigit(n[i])) return false;
    return true;
}

// The members of a line written as the export writes it: an object of double-quoted word keys and
// values that are texts without escapes or plain decimal numbers. False for any other line, which
// the full parser then reads (comments, other quotes, escapes, nesting, faults); so does a line
// whose keys repeat (KeysRepeat). `known` gives the length of a key at the start of its text that
// names the column expected next, and its name class; 0 for any other.
template <class Char, class Known>
bool SplitPlainObject(std::basic_string_view<Char> line, std::vector<Member<Char>>& members, Known&& known) {
    members.clear();
    const size_t n = line.size();
    size_t i = 0;
    auto blanks = [&] {
        while (i < n && (line[i] == Char(' ') || line[i] == Char('\t'))) ++i;
    };
    blanks();
    if (i >= n || line[i] != Char('{')) return false;
    ++i;
    blanks();
    if (i < n && line[i] == Char('}')) return true;
    for (;;) {
        if (i >= n || line[i] != Char('"')) return false;
        const size_t keyStart = ++i;
        Member<Char> m;
        if (const size_t length = known(line.substr(keyStart), m.nameClass))
            i += length;
        else
            while (i < n && IsKeyChar(line[i])) ++i;
        if (i + 1 >= n || line[i] != Char('"') || line[i + 1] != Char(':')) return false;
        m.key = line.substr(keyStart, i - keyStart);
        m.trimmed = true;
        i += 2;
        if (i < n && line[i] == Char('"')) {
            // Trimmed as it is scanned: cut before the first NUL, else without trailing blanks.
            const size_t valueStart = ++i;
            size_t end = n, lastKept = valueStart;
            for (; i < n; ++i) {
                const Char c = line[i];
                if (c == Char('"')) break;
                if (c == Char('\\')) return false;
                if (end == n) {
                    if (c == Char(0))
                        end = i;
                    else if (c != Char(' '))
                        lastKept = i + 1;
                }
            }
            if (i >= n) return false;
            m.value = line.substr(valueStart, (end != n ? end : lastKept) - valueStart);
            ++i;
        } else {
            const size_t valueStart = i;
            while (i < n && (IsDigit(line[i]) || line[i] == Char('-') || line[i] == Char('.') || line[i] == Char('+') ||
                             line[i] == Char('e') || line[i] == Char('E')))
                ++i;
            m.value = line.substr(valueStart, i - valueStart);
            if (i >= n || !IsPlainDecimal(m.value)) return false;
        }
        members.push_back(m);
        blanks();
        if (i < n && line[i] == Char('}')) return true;   // what follows the object is not read
        if (i >= n || line[i] != Char(',')) return false;
        ++i;
        blanks();
    }
}

// A value as the setters take it: a text (no copy of the line's characters), or bytes of a
// single-byte code page that numbers and plain columns read as they stand.
struct TextValue {
    QString text;
    int16_t Int16() const { return ToInt16(text); }
    int32_t Int32() const { return ToInt32(text); }
    void Set(const ColumnDesc& c, bool, void* record) const { c.set(record, text); }
};

struct ByteValue {
    std::string_view bytes;
    const CodePage::ByteTable& table;
    int16_t Int16() const { return ToInt16(bytes, table); }
    int32_t Int32() const { return ToInt32(bytes, table); }
    void Set(const ColumnDesc& c, bool bytesOk, void* record) const {
        if (bytesOk) return c.setBytes(record, bytes, table);
        thread_local QString text;
        CodePage::DecodeInto(bytes.data(), static_cast<qsizetype>(bytes.size()), table, text);
        c.set(record, text);
    }
};

TextValue ValueOf(const Member<char16_t>& m, const CodePage::ByteTable*) {
    const QStringView v = m.trimmed ? QStringView(m.value.data(), static_cast<qsizetype>(m.value.size()))
                                    : TrimmedView(QStringView(m.value.data(), static_cast<qsizetype>(m.value.size())));
    // The setters read the text and keep nothing of it: it need not be copied.
    return {QString::fromRawData(v.data(), v.size())};
}

ByteValue ValueOf(const Member<char>& m, const CodePage::ByteTable* table) { return {m.value, *table}; }

// The key of a member as it is compared; a key the full parser gave is trimmed first.
template <class Char>
Key<Char> KeyOf(const Member<Char>& m) {
    if constexpr (sizeof(Char) == 1)
        return Key<Char>(m.key, true);
    else
        return Key<Char>(
            m.trimmed ? m.key : View16(TrimmedView(QStringView(m.key.data(), static_cast<qsizetype>(m.key.size())))),
            m.trimmed);
}

// A split key (an ASCII word) against an ASCII column name: as the export writes it, else case aside.
bool SameWord(std::string_view key, const std::string& name) {
    if (key.size() != name.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto a = static_cast<unsigned char>(key[i]), b = static_cast<unsigned char>(name[i]);
        if (a == b) continue;
        const unsigned lower = a | 0x20u;
        if (lower != (b | 0x20u) || lower < 'a' || lower > 'z') return false;
    }
    return true;
}

// The name class of each member's key not classified yet, the column expected next tried first:
// the export writes the columns in their order.
template <class Char>
void Classify(std::vector<Member<Char>>& members, const TableDesc& t, const ColumnPlan& plan) {
    const size_t n = t.columns.size();
    size_t next = 0;
    for (Member<Char>& m : members) {
        if (m.nameClass != kUnclassified) continue;
        std::optional<Key<Char>> key;   // made only where the plain comparison does not serve
        auto names = [&](size_t ci) {
            if constexpr (sizeof(Char) == 1)
                if (!plan.wordNames[ci].empty()) return SameWord(m.key, plan.wordNames[ci]);
            if (!key) key.emplace(KeyOf(m));
            return key->Is(t.columns[ci].name);
        };
        size_t ci = next;
        if (ci >= n || !names(ci))
            for (ci = 0; ci < n && !names(ci); ++ci) {}
        if (ci < n) next = ci + 1;
        m.nameClass = ci < n ? plan.nameClass[ci] : -1;
    }
}

// Whether two members of a split line have the same key. Keys of ever later name classes all
// differ; any other line is compared key by key.
template <class Char>
bool KeysRepeat(const std::vector<Member<Char>>& members) {
    bool rising = true;
    for (size_t i = 0; i < members.size() && rising; ++i)
        rising = members[i].nameClass >= 0 && (i == 0 || members[i].nameClass > members[i - 1].nameClass);
    if (rising) return false;
    for (size_t i = 1; i < members.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (members[j].key == members[i].key) return true;
    return false;
}

// Finds the record of each member and stores the fields of the listed columns.
template <class Char>
LineOutcome StoreMembers(const TableDesc& t, Codeplug& cp, const std::vector<Member<Char>>& members,
                         int32_t& sharedCounter, const ColumnPlan& plan, int32_t* position,
                         const CodePage::ByteTable* table) {
    const int recordCount = RecordCount(t, cp);
    int32_t localCounter = t.counterStart;
    int32_t& counter = t.counter.isEmpty() ? localCounter : sharedCounter;
    size_t hint = 0;   // the column after the last one found: members come in column order
    // The record stored to last: the fields of a line mostly go to one.
    int64_t recordIndex = -1;
    void* record = nullptr;
    auto recordAt = [&](int64_t index) {
        if (index != recordIndex) {
            record = t.record(cp, static_cast<int>(index));
            recordIndex = index;
        }
        return record;
    };
    size_t at = 0;   // the member being read
    try {
        for (; at < members.size(); ++at) {
            const Member<Char>& m = members[at];
            const int cls = m.nameClass;
            if (!m.hasText) ThrowBadData(QStringLiteral("the value is no text or number"));
            const auto value = ValueOf(m, table);

            const bool locating =
                t.locate != LocateRule::Single &&
                (plan.locateClass >= 0 ? cls == plan.locateClass : cls < 0 && KeyOf(m).Is(t.locateKey));
            if (t.locate == LocateRule::ByIdKey && locating) {
                const int64_t number = t.counter32 ? int64_t(value.Int32()) : int64_t(value.Int16());
                if (number == 0 && t.zeroIdSkipsLine) return {};
                CheckCounter(t, number - t.idSubtract);
                counter = static_cast<int32_t>(number - t.idSubtract);
            } else if (t.locate == LocateRule::Stepping && locating) {
                CheckCounter(t, int64_t(counter) + 1);
                ++counter;
            } else if (t.locate == LocateRule::Entries && locating && position) {
                const int64_t owner = value.Int16();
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
            if (hint < t.columns.size() && cls >= 0 && cls == plan.nameClass[hint]) {
                // The column expected next, or one that is written but not read (a reserved text).
                found = plan.firstOfName[hint];
                if (found < 0) {
                    ++hint;
                    continue;
                }
            } else if (cls >= 0) {
                found = plan.firstOfName[static_cast<size_t>(cls)];
            }
            if (found < 0) continue;
            const size_t ci = static_cast<size_t>(found);
            hint = ci + 1;
            const ColumnDesc& c = t.columns[ci];
            if (ci >= plan.listed.size() || !plan.listed[ci]) continue;
            const bool bytesOk = ci < plan.setsBytes.size() && plan.setsBytes[ci];
            if (t.locate == LocateRule::Entries) {
                const int64_t owner = counter, entry = position ? *position : -1;
                if (owner < 0 || owner >= recordCount || entry < 0 || entry >= t.entriesPerRecord)
                    ThrowBadData(
                        QStringLiteral("entry %1 of list %2 is outside the table").arg(entry + 1).arg(owner + 1));
                value.Set(c, bytesOk, recordAt(owner * t.entriesPerRecord + entry));
                continue;
            }
            const int64_t index = t.locate == LocateRule::Single ? 0 : int64_t(counter) + t.indexBias;
            if (index < 0 || index >= recordCount)
                ThrowBadData(QStringLiteral("record %1 is outside the table").arg(index - t.indexBias + t.idSubtract));
            value.Set(c, bytesOk, recordAt(index));
        }
    } catch (const TzError& e) {
        const QString key = at < members.size() ? QuotedInput(KeyOf(members[at]).Upper()) : QString();
        return {LineOutcome::Kind::Stopped, QStringLiteral("%1: %2").arg(key, e.message())};
    }
    if (t.entryCount && position && counter >= 0 && counter < recordCount && *position >= 0 &&
        *position < t.entriesPerRecord)
        t.entryCount(cp, counter, *position + 1);
    return {};
}

}   // namespace

ColumnPlan ListedColumns(const TableDesc& t, const QString& columnList) {
    ColumnPlan plan;
    for (size_t ci = 0; ci < t.columns.size(); ++ci) {
        const ColumnDesc& c = t.columns[ci];
        plan.listed.push_back(columnList.contains(c.name.toUpper()));
        int first = -1;
        for (size_t e = 0; e < t.columns.size() && first < 0; ++e)
            if (t.columns[e].imported && t.columns[e].set &&
                t.columns[e].name.compare(c.name, Qt::CaseInsensitive) == 0)
                first = static_cast<int>(e);
        plan.firstOfName.push_back(first);
        plan.setsBytes.push_back(c.SetsBytes());
        int cls = static_cast<int>(ci);
        for (size_t e = 0; e < ci; ++e)
            if (t.columns[e].name.compare(c.name, Qt::CaseInsensitive) == 0) {
                cls = static_cast<int>(e);
                break;
            }
        plan.nameClass.push_back(cls);
        const bool word = std::all_of(c.name.cbegin(), c.name.cend(), [](QChar ch) { return IsKeyChar(ch.unicode()); });
        plan.wordNames.push_back(word ? c.name.toLatin1().toStdString() : std::string());
        if (plan.locateClass < 0 && !t.locateKey.isEmpty() && c.name.compare(t.locateKey, Qt::CaseInsensitive) == 0)
            plan.locateClass = cls;
    }
    return plan;
}

LineOutcome ReadTableLine(const TableDesc& t, Codeplug& cp, const QString& line, int32_t& sharedCounter,
                          const ColumnPlan& plan, int32_t* position, LineParse parse) {
    // Members of the line as views: into the line itself when it is written as the export writes it,
    // else into the full parser's result (and the texts it gives).
    thread_local std::vector<Member<char16_t>> members;
    std::optional<JsonParseResult> parsed;
    std::vector<QString> texts;
    bool split = parse != LineParse::Full &&
                 SplitPlainObject(View16(line), members, [](std::u16string_view, int&) { return size_t(0); });
    if (split) {
        Classify(members, t, plan);
        split = !KeysRepeat(members);
    }
    if (!split) {
        parsed = ParseJsonText(line);
        if (!parsed->value) return {LineOutcome::Kind::NoObject, QString::fromLatin1(kNoObjectText)};
        if (!parsed->errors.isEmpty())
            return {LineOutcome::Kind::ParserErrors,
                    parsed->errors.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("; "))};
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
            members.push_back({View16(object.key(i)), View16(texts[static_cast<size_t>(i)]), text.has_value()});
        }
        Classify(members, t, plan);
    }
    return StoreMembers(t, cp, members, sharedCounter, plan, position, nullptr);
}

LineOutcome ReadTableLine(const TableDesc& t, Codeplug& cp, std::string_view line, const CodePage::ByteTable& table,
                          int32_t& counter, const ColumnPlan& plan, int32_t* position) {
    thread_local std::vector<Member<char>> members;
    // Split as bytes where each byte is a character of its own; any other line as its text.
    bool plain = table.complete;
    if (!plain) {
        unsigned char any = 0;
        for (char c : line) any |= static_cast<unsigned char>(c);
        plain = any < 0x80;
    }
    // A key as the export writes it, the column expected next, is taken without a scan of its
    // characters: its name is made of word characters.
    size_t next = 0;
    const auto known = [&](std::string_view text, int& nameClass) -> size_t {
        if (next >= plan.wordNames.size()) return 0;
        const std::string& name = plan.wordNames[next];
        if (name.empty() || text.size() <= name.size() || text[name.size()] != '"' ||
            std::memcmp(text.data(), name.data(), name.size()) != 0)
            return 0;
        nameClass = plan.nameClass[next++];
        return name.size();
    };
    if (plain && SplitPlainObject(line, members, known)) {
        Classify(members, t, plan);
        if (!KeysRepeat(members)) return StoreMembers(t, cp, members, counter, plan, position, &table);
    }
    thread_local QString text;
    text = CodePage::Decode(QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())), table.codePage);
    return ReadTableLine(t, cp, text, counter, plan, position);
}
