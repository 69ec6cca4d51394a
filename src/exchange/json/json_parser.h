#pragma once
// The system's own JSON reader. It is lenient: strings in double or single quotes, keys with or
// without quotes, comments, missing commas, parentheses between tokens. It never throws: a fault
// adds a message to the error text and the parse goes on or returns what it has built so far. The
// result is to be trusted only when the error text is empty. Objects keep their members in text
// order, which the table readers need; a general JSON library would not.
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class JsonValue;

// Members in text order; keys compared exactly; a second insertion of a key fails.
class JsonObject {
public:
    int count() const { return static_cast<int>(keys_.size()); }
    const QString& key(int i) const { return keys_[static_cast<size_t>(i)]; }
    const JsonValue& item(int i) const;
    const JsonValue* find(const QString& key) const;
    bool Exists(const QString& key) const { return find(key) != nullptr; }
    // False (and nothing added) when the key is present already.
    bool Add(const QString& key, JsonValue value);

private:
    // Side by side, values held in place: a table line's members cost no allocation each.
    std::vector<QString> keys_;
    std::vector<JsonValue> values_;
};

class JsonValue {
public:
    enum class Kind { Empty, Null, Bool, Number, Text, Object, Array };

    JsonValue() = default;
    static JsonValue Null();
    static JsonValue Bool(bool b);
    static JsonValue Number(QString plainDecimal);
    static JsonValue Text(QString text);
    static JsonValue Object(std::shared_ptr<JsonObject> object);
    static JsonValue Array(std::shared_ptr<std::vector<JsonValue>> elements);

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool boolean() const { return bool_; }
    // Text of a text, plain decimal of a number ("-150", "0.5"), "" of the empty value.
    const QString& text() const { return text_; }
    const JsonObject& object() const { return *object_; }
    const std::vector<JsonValue>& array() const { return *array_; }
    // The value as a reader takes it as text; nullopt for null, objects and arrays.
    std::optional<QString> AsText() const;

private:
    Kind kind_ = Kind::Empty;
    bool bool_ = false;
    QString text_;
    std::shared_ptr<JsonObject> object_;
    std::shared_ptr<std::vector<JsonValue>> array_;
};

struct JsonParseResult {
    std::optional<JsonValue> value;   // an object or an array; none when the text is no JSON
    QString errors;                   // empty when the text held no fault
};

// Input quoted in a message: up to 40 characters, a longer text cut there and ended by "...". A
// line may be megabytes long; its message stays readable.
QString QuotedInput(const QString& text);

// Parses one text on its own, touching no shared state. The error text holds at most five
// messages, then "...".
JsonParseResult ParseJsonText(const QString& text);

// The module interface: one error text for all callers, emptied by each Json_Parse and read right
// after it with Json_GetParserErrors.
std::optional<JsonValue> Json_Parse(const QString& text);
QString Json_GetParserErrors();
