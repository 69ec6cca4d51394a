/*
 * Checks a box's text against its BoxRule one character at a time and puts the rule into words for
 * the user; the messages are taken from GetLangText by number.
 */
#include "app/box_rules.h"

#include "app/lang_text.h"

namespace {

bool Printable(char16_t c) { return c >= 32 && c < 127; }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

}   // namespace

bool BoxTakes(const BoxRule& rule, const QString& text) {
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Refused characters are checked first, so a refused character fails even when it is also
        // the extra one.
        if (rule.refused.contains(c)) return false;
        if (rule.asciiOnly && !Printable(c.unicode())) return false;
        // Past this point only a non-digit in a digits-only box remains, and it must be the extra
        // character.
        if (!rule.digitsOnly || Digit(c.unicode())) continue;
        if (rule.extra.isNull() || c != rule.extra) return false;
        if (c == u'.' && ++points > 1) return false;
        if (c == u'-' && i > 0) return false;
    }
    return true;
}

QString BoxRuleText(const BoxRule& rule) {
    // A digits-only rule is worded by its extra alone; refused and asciiOnly do not show in the
    // message.
    if (rule.digitsOnly) {
        if (rule.extra.isNull()) return GetLangText(99460);
        if (rule.extra == u'.') return GetLangText(99461);
        if (rule.extra == u'-') return GetLangText(99466);
        return GetLangText(99467).arg(rule.extra);
    }
    QString refused;
    // Refused characters are joined with single spaces, so "<>" gives "< >".
    for (QChar c : rule.refused) refused += (refused.isEmpty() ? QString() : QStringLiteral(" ")) + c;
    if (rule.asciiOnly) return refused.isEmpty() ? GetLangText(99464) : GetLangText(99465).arg(refused);
    return GetLangText(99462).arg(refused);
}

QString BoxLengthText(int maxLength) { return GetLangText(99463).arg(maxLength); }
