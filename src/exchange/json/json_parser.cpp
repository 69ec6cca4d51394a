/*
 * Reads a text into a JsonValue tree by recursive descent. Run accepts an object or an array at
 * the start. ParseObject and ParseArray loop with NextMember, and ParseValue picks a routine by
 * the first character. Messages gather in one error text through Add. ParseJsonText builds a fresh
 * Parser per call, and Json_Parse also copies its errors into one string shared by all its
 * callers, which Json_GetParserErrors returns until the next Json_Parse.
 */
#include "exchange/json/json_parser.h"
#include "platform/tz_error.h"

#include <QRegularExpression>

// Layout of the reader: one class per parse holding the text and a position. Positions in
// messages count from 1, as the users of the texts expect. A value that fails (a number text that
// does not convert, a key already present) is carried out of the value routines as a ValueFailure
// and ends the enclosing object or array with a message; every other fault is a message only.
namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMaxDepth = 512;    // deeper nesting ends the level with a message, never the stack
constexpr int kMaxMessages = 5;   // a line nested deep gives a message per level it leaves
constexpr qsizetype kQuotedLength = 40;

struct ValueFailure : TzError {
    explicit ValueFailure(const QString& description) : TzError(ErrorKind::BadData, description) {}
};

// The plain decimal text of a number text, or nullopt when it is no number. Up to 28 significant
// digits are kept, as in the decimal type the texts are made for.
std::optional<QString> ToPlainDecimal(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const bool negative = m.captured(1) == u"-";
    QString intPart = m.captured(2);
    QString fracPart = m.captured(3);
    // A lone sign or point matches the form but is no number, and so does the empty text.
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
    bool ok = true;
    const qlonglong exp = m.captured(4).isEmpty() ? 0 : m.captured(4).toLongLong(&ok);
    // The ±60 limit bounds the zero padding below; an exponent too long to convert fails too.
    if (!ok || exp > 60 || exp < -60) return std::nullopt;
    QString digits = intPart + fracPart;
    // Example: "-0.5e-2" has digits "05" and point 1 - 2 = -1. One zero is prefixed, giving "005"
    // with point 0, so the text becomes "0.005" and then "-0.005".
    qlonglong point = intPart.size() + exp;   // digits before the decimal point
    if (point < 0) {
        digits = QString(-point, u'0') + digits;
        point = 0;
    }
    if (point > digits.size()) digits += QString(point - digits.size(), u'0');
    intPart = digits.left(point);
    fracPart = digits.mid(point);
    while (intPart.size() > 1 && intPart.front() == u'0') intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    // A longer integer part fails; the fraction is cut to 28 digits, not rounded.
    if (intPart.size() > 29) return std::nullopt;   // beyond the decimal type's range
    fracPart.truncate(28);
    while (!fracPart.isEmpty() && fracPart.back() == u'0') fracPart.chop(1);
    QString out = intPart;
    if (!fracPart.isEmpty()) out += u'.' + fracPart;
    // A value that comes to zero, such as "-0.0", loses its sign.
    if (negative && out != u"0") out.prepend(u'-');
    return out;
}

class Parser {
public:
    explicit Parser(const QString& text) : s_(text), n_(text.size()) {}

    JsonParseResult Run() {
        JsonParseResult result;
        // Anything after the top-level closing bracket is not read.
        SkipBlanks();
        if (At() == u'{')
            result.value = ParseObject(0);
        else if (At() == u'[')
            result.value = ParseArray(0);
        else
            errors_ = QStringLiteral("Invalid JSON");
        result.errors = errors_;
        return result;
    }

private:
    QChar At(qsizetype at) const { return at < n_ ? s_[at] : QChar(); }
    QChar At() const { return At(pos_); }
    QString Pos() const { return QString::number(pos_ + 1); }
    QString Last20() const { return s_.right(20); }
    // The first five messages go in and the sixth becomes "...". Later ones are only counted.
    void Add(const QString& message) {
        if (messages_ < kMaxMessages)
            errors_ += message + kCrLf;
        else if (messages_ == kMaxMessages)
            errors_ += QStringLiteral("...") + kCrLf;
        ++messages_;
    }
    // The rest of the text from the position, as a message quotes it.
    QString Rest() const { return QuotedInput(s_.mid(pos_, kQuotedLength + 1)); }

    void SkipBlanks() {
        bool started = false, comment = false, block = false;
        for (; pos_ < n_; ++pos_) {
            const QChar c = s_[pos_];
            if (c == u'\r' || c == u'\n') {
                if (!block) started = comment = false;
            } else if (c == u'\t' || c == u' ' || c == u'(' || c == u')') {
            } else if (c == u'/') {
                if (!block) {
                    if (started) {
                        started = false;
                        comment = true;
                    } else {
                        started = true;
                        comment = block = false;
                    }
                } else if (started) {
                    block = started = comment = false;
                }
            } else if (c == u'*') {
                if (started) {
                    started = false;
                    comment = block = true;
                } else {
                    started = true;
                }
            } else if (!comment) {
                return;
            }
        }
    }

    // Only the object and array routines get the raised depth. Any other first character is read
    // as a number, so a stray letter ends the enclosing level with "Type mismatch".
    JsonValue ParseValue(int depth) {
        SkipBlanks();
        const QChar c = At();
        if (c == u'{') return ParseObject(depth + 1);
        if (c == u'[') return ParseArray(depth + 1);
        if (c == u'"' || c == u'\'') return ParseString();
        if (c == u't' || c == u'f') return ParseBoolean();
        if (c == u'n') return ParseNull();
        return ParseNumber();
    }

    // Depth 0 is the outermost bracket, so 513 levels can be read. Jumping to the end abandons the
    // rest of the text, and the enclosing levels then report missing brackets through NextMember.
    bool TooDeep(int depth, QChar closing) {
        if (depth <= kMaxDepth) return false;
        Add(QStringLiteral("Nesting too deep at position ") + Pos() + QStringLiteral(" : missing '") + closing + u'\'');
        pos_ = n_;
        return true;
    }

    // Steps over blanks and a separating comma. False at the closing bracket (taken) or at the end of
    // the text (reported as a missing bracket).
    bool NextMember(QChar closing) {
        SkipBlanks();
        if (At() == closing) {
            ++pos_;
            return false;
        }
        // Anything but a comma is taken as the next member, so missing commas pass.
        if (At() == u',') {
            ++pos_;
            SkipBlanks();
        } else if (pos_ >= n_) {
            Add(QStringLiteral("Missing '") + closing + QStringLiteral("': ") + Last20());
            return false;
        }
        return true;
    }

    JsonValue ParseObject(int depth) {
        auto object = std::make_shared<JsonObject>();
        ++pos_;
        if (TooDeep(depth, u'}')) return JsonValue::Object(object);
        while (NextMember(u'}')) {
            const QString key = ParseKey();
            try {
                JsonValue value = ParseValue(depth);
                // On a duplicate key the first value stays, and the object ends with "Key already
                // present".
                if (!object->Add(key, std::move(value))) throw ValueFailure(QStringLiteral("Key already present"));
            } catch (const ValueFailure& failure) {
                Add(failure.message() + QStringLiteral(": ") + QuotedInput(key));
                // The break leaves the position at the failing text, short of the closing brace,
                // and the enclosing level reads on from there.
                break;
            }
        }
        return JsonValue::Object(object);
    }

    JsonValue ParseArray(int depth) {
        auto elements = std::make_shared<std::vector<JsonValue>>();
        ++pos_;
        if (TooDeep(depth, u']')) return JsonValue::Array(elements);
        while (NextMember(u']')) {
            const qsizetype before = pos_;
            try {
                JsonValue value = ParseValue(depth);
                // A misspelt literal leaves the position where it was and has said so: the array
                // ends there, as it could not move on.
                if (pos_ == before && pos_ < n_) break;
                elements->push_back(std::move(value));
            } catch (const ValueFailure& failure) {
                // Elements have no key, so the message quotes the next 20 characters instead.
                Add(failure.message() + QStringLiteral(": ") + s_.mid(pos_, 20));
                break;
            }
        }
        return JsonValue::Array(elements);
    }

    // A key may be double-quoted, single-quoted or bare. Quote characters are never kept, but a
    // ':' inside quotes is. CR, LF, tab and space are dropped everywhere, so "a b" reads as "ab".
    // A bare key runs to the first ':', which is taken.
    QString ParseKey() {
        SkipBlanks();
        bool inDouble = false, inSingle = false;
        QString key;
        key.reserve(32);
        while (pos_ < n_) {
            const QChar c = s_[pos_];
            if (c == u'"' || c == u'\'') {
                bool& flag = c == u'"' ? inDouble : inSingle;
                flag = !flag;
                ++pos_;
                // After a closing quote only blanks may come before ':'. Otherwise the key is
                // reported and returned with the position on the offending character.
                if (!flag) {
                    SkipBlanks();
                    if (At() != u':') {
                        Add(QStringLiteral("Invalid Key at position ") + Pos() + QStringLiteral(" : ") +
                            QuotedInput(key));
                        return key;
                    }
                }
            } else if (c == u':') {
                ++pos_;
                if (!inDouble && !inSingle) return key;
                key += c;
            } else {
                ++pos_;
                if (c != u'\r' && c != u'\n' && c != u'\t' && c != u' ') key += c;
            }
        }
        return key;
    }

    // Only the quote that opened the string closes it, so 'say "hi"' keeps its double quotes. An
    // unclosed string runs to the end of the text without a message.
    JsonValue ParseString() {
        SkipBlanks();
        const QChar quote = At();
        ++pos_;
        QString text;
        while (pos_ < n_) {
            // The plain run up to the next quote or backslash goes in at once.
            qsizetype end = pos_;
            while (end < n_ && s_[end] != quote && s_[end] != u'\\') ++end;
            text.append(s_.constData() + pos_, end - pos_);
            pos_ = end;
            if (pos_ >= n_) break;
            if (s_[pos_] == quote) {
                ++pos_;
                break;
            }
            ++pos_;
            const QChar e = At();
            switch (e.unicode()) {
            case u'"':
            case u'\\':
            case u'/':
            case u'\'':
                text += e;
                ++pos_;
                break;
            case u'b':
                text += QChar(8);
                ++pos_;
                break;
            case u'f':
                text += QChar(12);
                ++pos_;
                break;
            case u'n':
                text += QChar(10);
                ++pos_;
                break;
            case u'r':
                text += QChar(13);
                ++pos_;
                break;
            case u't':
                text += QChar(9);
                ++pos_;
                break;
            case u'u': {
                char16_t code = 0;
                for (qsizetype i = 1; i <= 4; ++i) {
                    const int digit = QStringLiteral("0123456789abcdef").indexOf(At(pos_ + i).toLower());
                    if (digit < 0 || At(pos_ + i).isNull()) break;
                    code = static_cast<char16_t>(code * 16 + digit);
                }
                text += QChar(code);
                pos_ += 5;
                break;
            }
            default:
                break;   // the backslash is dropped; the character is read as ordinary text
            }
        }
        return JsonValue::Text(text);
    }

    JsonValue ParseNumber() {
        SkipBlanks();
        QString gathered;
        static const QString kNumberChars = QStringLiteral("+-0123456789.eE");
        while (pos_ < n_ && kNumberChars.contains(s_[pos_])) gathered += s_[pos_++];
        // A number running into the end of the text gives the empty value without a message, and
        // NextMember then reports the missing bracket.
        if (pos_ >= n_) return {};
        const auto plain = ToPlainDecimal(gathered);
        // Characters are gathered in any order, so "1-2" or "1e" fails here.
        if (!plain) throw ValueFailure(QStringLiteral("Type mismatch"));
        return JsonValue::Number(*plain);
    }

    JsonValue ParseBoolean() {
        SkipBlanks();
        if (s_.mid(pos_, 4) == u"true") {
            pos_ += 4;
            return JsonValue::Bool(true);
        }
        if (s_.mid(pos_, 5) == u"false") {
            pos_ += 5;
            return JsonValue::Bool(false);
        }
        // The position stays where it is. An array stops its element loop there, while an object
        // reads on from it as the next key.
        Add(QStringLiteral("Invalid Boolean at position ") + Pos() + QStringLiteral(" : ") + Rest());
        return JsonValue::Bool(false);
    }

    JsonValue ParseNull() {
        SkipBlanks();
        if (s_.mid(pos_, 4) == u"null") {
            pos_ += 4;
            return JsonValue::Null();
        }
        Add(QStringLiteral("Invalid null value at position ") + Pos() + QStringLiteral(" : ") + Rest());
        return {};
    }

    // Holds the caller's text by reference, so a Parser must not outlive it.
    const QString& s_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    QString errors_;
    int messages_ = 0;
};

}   // namespace

QString QuotedInput(const QString& text) {
    return text.size() <= kQuotedLength ? text : text.left(kQuotedLength) + QStringLiteral("...");
}

namespace {

// A function-local static: one text for the whole program, replaced by each Json_Parse.
QString& ModuleErrors() {
    static QString errors;
    return errors;
}

}   // namespace

const JsonValue& JsonObject::item(int i) const { return values_[static_cast<size_t>(i)]; }

// Linear scan. Add checks every key through Exists, so an object of n members costs about n²/2
// comparisons.
const JsonValue* JsonObject::find(const QString& key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &values_[i];
    return nullptr;
}

bool JsonObject::Add(const QString& key, JsonValue value) {
    if (Exists(key)) return false;
    if (keys_.empty()) {
        keys_.reserve(24);
        values_.reserve(24);
    }
    keys_.push_back(key);
    values_.push_back(std::move(value));
    return true;
}

// Each factory sets only its own kind's fields and the rest keep their defaults, so text() of a
// boolean is empty.
JsonValue JsonValue::Null() {
    JsonValue v;
    v.kind_ = Kind::Null;
    return v;
}
JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}
JsonValue JsonValue::Number(QString plainDecimal) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.text_ = std::move(plainDecimal);
    return v;
}
JsonValue JsonValue::Text(QString text) {
    JsonValue v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(text);
    return v;
}
JsonValue JsonValue::Object(std::shared_ptr<JsonObject> object) {
    JsonValue v;
    v.kind_ = Kind::Object;
    v.object_ = std::move(object);
    return v;
}
JsonValue JsonValue::Array(std::shared_ptr<std::vector<JsonValue>> elements) {
    JsonValue v;
    v.kind_ = Kind::Array;
    v.array_ = std::move(elements);
    return v;
}

// The empty value gives "" from its unset text; booleans give "True" and "False", capitalized.
std::optional<QString> JsonValue::AsText() const {
    switch (kind_) {
    case Kind::Empty:
    case Kind::Number:
    case Kind::Text:
        return text_;
    case Kind::Bool:
        return bool_ ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return std::nullopt;
    }
}

JsonParseResult ParseJsonText(const QString& text) { return Parser(text).Run(); }

// Replaces the shared error text with this parse's and returns the value even when faults were
// found.
std::optional<JsonValue> Json_Parse(const QString& text) {
    JsonParseResult result = ParseJsonText(text);
    ModuleErrors() = result.errors;
    return std::move(result.value);
}

QString Json_GetParserErrors() { return ModuleErrors(); }
