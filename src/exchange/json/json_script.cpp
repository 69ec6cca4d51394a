/*
 * Runs a script written in lenient JSON and returns its output text. Eval parses with
 * ParseJsonText, leaving the module's shared error text alone; on any fault the errors go to
 * host_.message and nothing runs. ExecCommand turns a value into text, and Object runs each member
 * as a command named by its key. Arg evaluates one named argument through ExecCommand, so
 * arguments may themselves be commands. Values stored by set stay in variables_ for later steps.
 */
#include "exchange/json/json_script.h"

#include "exchange/json/string_builder.h"

namespace {
constexpr int kMaxNesting = 40;
}

QString cJSONScript::Eval(const QString& script) {
    const JsonParseResult parsed = ParseJsonText(script);
    if (!parsed.errors.isEmpty() || !parsed.value) {
        if (host_.message) host_.message(parsed.errors, 48, QStringLiteral("Parser Error"));
        return {};
    }
    cStringBuilder out;
    if (parsed.value->isArray()) {
        for (const JsonValue& step : parsed.value->array()) {
            if (step.kind() == JsonValue::Kind::Null)
                out.Append(QStringLiteral("null"));
            else if (step.kind() == JsonValue::Kind::Text)
                out.Append(step.text());
            else
                out.Append(ExecCommand(step));
        }
    } else {
        out.Append(ExecCommand(*parsed.value));   // a lone object is taken as one step
    }
    return out.toString();
}

QString cJSONScript::ExecCommand(const JsonValue& value) {
    // nesting_ counts the ExecCommand calls in progress; past 40 the error text stands in for the
    // value. Skipping the increment on that return keeps the count balanced.
    if (nesting_ > kMaxNesting) return QStringLiteral("ERROR: Nesting level exceeded.");
    ++nesting_;
    QString out;
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        out = QStringLiteral("null");
        break;
    case JsonValue::Kind::Bool:
        out = value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case JsonValue::Kind::Text:
        out = value.text();
        break;
    case JsonValue::Kind::Number:
    case JsonValue::Kind::Empty:
        out = QString(value.text()).replace(u',', u'.');
        break;
    case JsonValue::Kind::Object:
        out = Object(value.object());
        break;
    case JsonValue::Kind::Array: {
        cStringBuilder b;
        for (const JsonValue& e : value.array()) b.Append(ExecCommand(e));
        out = b.toString();
        break;
    }
    }
    --nesting_;
    return out;
}

QString cJSONScript::Arg(const JsonObject* args, const char* name) {
    if (!args) return {};
    const JsonValue* v = args->find(QString::fromLatin1(name));
    return v ? ExecCommand(*v) : QString();
}

QString cJSONScript::Object(const JsonObject& object) {
    cStringBuilder out;
    // Outputs join in member order. Keys are lowercased, so "Alert" and "alert" run the same
    // command.
    for (int i = 0; i < object.count(); ++i) out.Append(Command(object.key(i).toLower(), object.item(i)));
    return out.toString();
}

QString cJSONScript::Command(const QString& key, const JsonValue& value) {
    const JsonObject* args = value.isObject() ? &value.object() : nullptr;
    if (key == u"alert") {
        const QString message = Arg(args, "message");
        const QString title = Arg(args, "title");
        if (host_.message) host_.message(message, 64, title);
        return {};
    }
    if (key == u"input") {
        const QString prompt = Arg(args, "prompt");
        const QString title = Arg(args, "title");
        const QString def = Arg(args, "default");
        return host_.input ? host_.input(prompt, title, def) : QString();
    }
    if (key == u"switch") {
        // default is evaluated before the items, so a command in it runs even when a case matches.
        QString result = Arg(args, "default");
        const QString c = Arg(args, "case").toLower();
        const JsonValue* items = args ? args->find(QStringLiteral("items")) : nullptr;
        if (items && items->isArray()) {
            for (const JsonValue& item : items->array()) {
                if (!item.isObject()) continue;
                if (Arg(&item.object(), "case").toLower() == c) {
                    result = Arg(&item.object(), "return");
                    break;
                }
            }
        }
        return result;
    }
    if (key == u"set") {
        const QString name = Arg(args, "name");
        // The value is evaluated once, here, and get returns that text.
        variables_.insert(name, Arg(args, "value"));
        return {};
    }
    if (key == u"get") {
        QString r = variables_.value(Arg(args, "name"));
        // An empty stored value falls back to default, just as a missing name does.
        if (r.isEmpty()) r = Arg(args, "default");
        return r;
    }
    if (key == u"if") {
        const QString first = Arg(args, "value1");
        const QString second = Arg(args, "value2");
        const QString type = Arg(args, "type").toLower();
        bool truth = false;
        // eq ignores case. The others compare by UTF-16 code unit, so "10" gt "9" is false since
        // '1' < '9'. An unknown type counts as false.
        if (type == u"eq")
            truth = first.toLower() == second.toLower();
        else if (type == u"gt")
            truth = first > second;
        else if (type == u"lt")
            truth = first < second;
        else if (type == u"gte")
            truth = first >= second;
        else if (type == u"lte")
            truth = first <= second;
        // Only the chosen branch is evaluated.
        return Arg(args, truth ? "true" : "false");
    }
    if (key == u"return") return value.kind() == JsonValue::Kind::Text ? value.text() : ExecCommand(value);
    // Other keys become a placeholder of the arguments' AsText texts joined by commas, with
    // objects, arrays and nulls giving empty parts: {"beep":{"a":"1","b":true}} gives
    // "<%BEEP(1,True)%>".
    QString arguments;
    if (args) {
        QStringList parts;
        for (int i = 0; i < args->count(); ++i) parts << args->item(i).AsText().value_or(QString());
        arguments = parts.join(u',');
    } else {
        arguments = value.AsText().value_or(QString());
    }
    return QStringLiteral("<%") + key.toUpper() + u'(' + arguments + QStringLiteral(")%>");
}
