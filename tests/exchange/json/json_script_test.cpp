/*
 * Tests cJSONScript::Eval, which runs a JSON array of commands and joins their outputs into one
 * text. Plain texts pass through unchanged, while set and get keep named values between commands.
 * The if command compares as text, switch chooses an item by its case, and unknown commands come
 * back as upper-case placeholders listing their arguments. Messages and input go through the
 * ScriptHost callbacks passed to the constructor.
 */
#include "exchange/json/json_script.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records one call to the host's message callback, so the test can check the text, style and title
// it received.
struct Box {
    QString text;
    int style;
    QString title;
};

struct ScriptCase {
    const char* name;
    QString script;
    QString output;
};

TEST(JsonScript, CommandsAndTheirOutput) {
    // "switch hit" matches "B" to item "b", so case matching ignores letter case. "10" gt "9"
    // gives F because the values are compared as texts.
    const QList<ScriptCase> cases = {
        {"set, text, get, if", R"([{"set":{"name":"x","value":"5"}},"a",{"get":{"name":"x"}},
            {"if":{"value1":"b","value2":"a","type":"gt","true":"T","false":"F"}}])",
         "a5T"},
        {"get default", R"([{"get":{"name":"y","default":"none"}}])", "none"},
        {"switch hit",
         R"([{"switch":{"case":"B","default":"none","items":[{"case":"a","return":"first"},{"case":"b","return":"second"}]}}])",
         "second"},
        {"switch miss", R"([{"switch":{"case":"Z","default":"none","items":[{"case":"a","return":"first"}]}}])",
         "none"},
        {"unknown command", R"([{"beep":{"n":3,"m":"x"}}])", "<%BEEP(3,x)%>"},
        {"unknown command, text", R"([{"Beep":"7"}])", "<%BEEP(7)%>"},
        {"null and text", R"([null,"x"])", "nullx"},
        {"texts compared, not numbers", R"([{"if":{"value1":"10","value2":"9","type":"gt","true":"T","false":"F"}}])",
         "F"},
        {"number argument", R"([{"return":"r"},{"x":{"v":1.5}}])", "r<%X(1.5)%>"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps values set in one case out of the next.
        cJSONScript script;
        EXPECT_EQ(script.Eval(c.script), c.output);
    }
}

TEST(JsonScript, TalksThroughItsHost) {
    QList<Box> boxes;
    ScriptHost host;
    // The styles checked below are 64 for an alert and 48 for a parse error.
    host.message = [&](const QString& t, int s, const QString& title) { boxes.append({t, s, title}); };
    // Returning prompt plus default makes "pd" prove that both arguments reached the callback.
    host.input = [](const QString& prompt, const QString&, const QString& def) { return prompt + def; };
    cJSONScript script(host);
    EXPECT_EQ(script.Eval(R"([{"ALERT":{"message":"hi","title":"t"}},{"input":{"prompt":"p","default":"d"}}])"), u"pd");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u"hi");
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_EQ(boxes[0].title, u"t");

    // Text that is not JSON gives empty output and reports "Invalid JSON" through the host's
    // message callback instead.
    EXPECT_EQ(script.Eval(QStringLiteral("not json")), QString());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, u"Invalid JSON");
    EXPECT_EQ(boxes[1].style, 48);
    EXPECT_EQ(boxes[1].title, u"Parser Error");
}

TEST(JsonScript, DeepNestingIsCutOff) {
    QString script = QStringLiteral("[");
    // One outer bracket plus 60 more makes 61 levels, and the output is the error text rather than
    // "x".
    for (int i = 0; i < 60; ++i) script += QStringLiteral("[");
    script += QStringLiteral("\"x\"");
    for (int i = 0; i < 61; ++i) script += QStringLiteral("]");
    cJSONScript eval;
    EXPECT_EQ(eval.Eval(script), u"ERROR: Nesting level exceeded.");
}

}   // namespace
