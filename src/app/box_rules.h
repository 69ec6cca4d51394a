#pragma once
// What an editor's text box takes, whichever way the text arrives: typed, pasted with Ctrl+V or the
// context menu, or dropped. The box asks BoxTakes of every text it would hold and refuses the whole
// change when the answer is no, so nothing reaches a record that its checks were never asked about.
#include <QChar>
#include <QString>

struct BoxRule {
    bool asciiOnly = false;    // characters 32 to 126 only
    bool digitsOnly = false;   // digits, and `extra` where allowed
    QChar extra;               // with digitsOnly: '.' at most once, '-' only in front; any other char anywhere
    QString refused;           // never taken
};

// True when the box may hold `text` (an empty box always may).
bool BoxTakes(const BoxRule& rule, const QString& text);
// What the box takes, in words, for the user whose text it refused.
QString BoxRuleText(const BoxRule& rule);
// Said when a paste or drop was cut at the box's length.
QString BoxLengthText(int maxLength);
