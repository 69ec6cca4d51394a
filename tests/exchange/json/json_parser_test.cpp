/*
 * Tests Json_Parse's lenient reading of JSON-like text. Each case pairs an input with the shape of
 * the value returned and the exact text Json_GetParserErrors gives afterwards. Shape flattens a
 * result into one comparable string, so a single EXPECT covers a whole parse. The error text
 * belongs to the most recent parse only, as the last test shows, so it must be read straight after
 * the parse it describes.
 */
#include "exchange/json/json_parser.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include "qstring_print.h"

namespace {

// Every per-message error in the expected texts ends with this pair; the nesting test also splits
// on it to count messages.
const QString CrLf = QStringLiteral("\r\n");

// The members of an object as "key=value|..." (values as text), or "[n]" for an array of n elements.
QString Shape(const std::optional<JsonValue>& v) {
    // A parse that returns no value, such as each "Invalid JSON" case, shows as "none".
    if (!v) return QStringLiteral("none");
    if (v->isArray()) return QStringLiteral("[%1]").arg(v->array().size());
    QStringList parts;
    const JsonObject& o = v->object();
    for (int i = 0; i < o.count(); ++i) {
        const auto text = o.item(i).AsText();
        // A member without a text form, such as a nested object or null, shows as its kind number
        // in angle brackets rather than as text.
        parts << o.key(i) + u'=' + (text ? *text : QStringLiteral("<%1>").arg(int(o.item(i).kind())));
    }
    return parts.join(u'|');
}

// An empty shape together with non-empty errors means the returned value is not checked at all.
struct ParseCase {
    const char* name;
    QString text;
    QString shape;
    QString errors;
};

TEST(JsonParser, LenientFormsAndTheirErrorTexts) {
    const QList<ParseCase> cases = {
        {"writer line", R"({"Freq":"1000","Time":"100"})", "Freq=1000|Time=100", ""},
        {"single quotes", R"({'Freq':'1000'})", "Freq=1000", ""},
        {"unquoted key, blanks", " {  Freq :  \"1000\"  } ", "Freq=1000", ""},
        {"blank inside quoted key", R"({"my key":"v"})", "mykey=v", ""},
        {"no comma between members", R"({"a":"1" "b":"2"})", "a=1|b=2", ""},
        {"comma before brace", R"({"a":"1",})", "a=1|}=", "Missing '}': " + QString(R"({"a":"1",})") + CrLf},
        {"key twice", R"({"a":"1","a":"2","b":"3"})", "a=1", "Key already present: a" + CrLf},
        {"escapes", R"({"p":"C:\new","q":"\q","u":"\u0041","d":"\""})", "p=C:\new|q=q|u=A|d=\"", ""},
        {"unclosed string", R"({"a":"abc)", "a=abc", "Missing '}': " + QString(R"({"a":"abc)") + CrLf},
        {"number", R"({"n":-1.5e2})", "n=-150", ""},
        {"bad number", R"({"n":1-2})", "", "Type mismatch: n" + CrLf},
        {"unquoted text value", R"({"n":x})", "", "Type mismatch: n" + CrLf},
        {"literals", R"({"t":true,"f":false})", "t=True|f=False", ""},
        {"empty text", "", "none", "Invalid JSON"},
        {"blanks only", "   ", "none", "Invalid JSON"},
        {"closing bracket", "]", "none", "Invalid JSON"},
        {"letter", "x", "none", "Invalid JSON"},
        {"open bracket", "[", "[0]", "Missing ']': [" + CrLf},
        {"misspelt literal in array", "[tru]", "[0]", "Invalid Boolean at position 2 : tru]" + CrLf},
        {"misspelt null in array", "[nul]", "[0]", "Invalid null value at position 2 : nul]" + CrLf},
        {"comment before, text after", "// note\n{\"a\":\"1\"} trailing", "a=1", ""},
        {"block comment", "/* ab */{\"a\":\"1\"}", "a=1", ""},
        {"parentheses around value", R"({"a":("1")})", "a=1", ""},
        {"key quote without colon", R"({"a" "1"})", "a=1", "Invalid Key at position 6 : a" + CrLf},
        {"array of values", R"(["a",1,null,{"k":"v"}])", "[4]", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = Json_Parse(c.text);
        EXPECT_EQ(Json_GetParserErrors(), c.errors);
        // Cases like "bad number" expect errors and give no shape, so whatever partial value comes
        // back is left unchecked; "open bracket" gives both, so its empty array is still compared.
        if (c.errors.isEmpty() || !c.shape.isEmpty()) {
            EXPECT_EQ(Shape(value), c.shape);
        }
    }
}

// "Z" before "A" shows that members keep their input order rather than being sorted.
TEST(JsonParser, KeepsMemberOrderAndTextKinds) {
    const auto value = Json_Parse(R"({"Z":"1","A":"2","m":"3"})");
    ASSERT_TRUE(value && value->isObject());
    const JsonObject& o = value->object();
    ASSERT_EQ(o.count(), 3);
    EXPECT_EQ(o.key(0), u"Z");
    EXPECT_EQ(o.key(2), u"m");
    EXPECT_EQ(o.item(0).kind(), JsonValue::Kind::Text);
}

TEST(JsonParser, NestingTooDeepEndsWithAMessageNotACrash) {
    // Only two things are pinned: the parse still returns a value, and the error text is capped.
    // The depth at which nesting stops is not checked.
    const QString deep = QString(100000, u'[');
    const auto value = Json_Parse(deep);
    EXPECT_TRUE(value.has_value());
    EXPECT_FALSE(Json_GetParserErrors().isEmpty());
    EXPECT_LE(Json_GetParserErrors().split(CrLf, Qt::SkipEmptyParts).size(), 6);   // five and "..."
}

TEST(JsonParser, EachParseStartsWithAnEmptyErrorText) {
    // Unlike the per-position messages, "Invalid JSON" carries no trailing CrLf.
    Json_Parse(QStringLiteral("x"));
    EXPECT_EQ(Json_GetParserErrors(), u"Invalid JSON");
    Json_Parse(QStringLiteral("{}"));
    EXPECT_TRUE(Json_GetParserErrors().isEmpty());
}

}   // namespace
