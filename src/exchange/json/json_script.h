#pragma once
// A small script written as JSON: an array of steps, each a text (copied to the output) or an
// object of commands (alert, input, switch, set, get, if, return). An unknown command is written
// out as "<%NAME(arguments)%>" for the caller to fill in. The host gives a message box and an input
// box; nothing else is needed.
#include "exchange/json/json_parser.h"

#include <QHash>
#include <QString>

#include <functional>

struct ScriptHost {
    // text, style (48 exclamation, 64 information), title
    std::function<void(const QString&, int, const QString&)> message;
    // prompt, title, default; the text typed, empty when cancelled
    std::function<QString(const QString&, const QString&, const QString&)> input;
};

class cJSONScript {
public:
    explicit cJSONScript(ScriptHost host = {}) : host_(std::move(host)) {}

    QString Eval(const QString& script);
    QString ExecCommand(const JsonValue& value);

private:
    QString Arg(const JsonObject* args, const char* name);
    QString Object(const JsonObject& object);
    QString Command(const QString& key, const JsonValue& value);

    ScriptHost host_;
    QHash<QString, QString> variables_;
    int nesting_ = 0;
};
