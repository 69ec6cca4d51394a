/*
 * Turns the numeric keys held in a control's Tag, caption or tooltip into language texts through
 * GetLangText. TextAsKey needs the whole text to be a number, while LeadingKey needs only its
 * start. SetFormLanguageItem picks, per control kind, which fields are read and which are
 * overwritten.
 */
#include "app/form_language.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"

#include <cmath>
#include <limits>

namespace {

std::optional<int32_t> ToKey(double v) {
    v = RoundHalfEven(v);
    // The value is rounded half to even first, so 2.5 gives 2; NaN and values outside int32_t give
    // no key.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
}

void FromKey(const std::optional<int32_t>& key, QString& target) {
    if (key) target = GetLangText(*key);
}

void FromLeadingKey(const QString& source, QString& target) {
    const int32_t key = LeadingKey(source);
    // LeadingKey returns 0 when there is no leading number, so neither 0 nor a negative key is
    // ever translated.
    if (key > 0) target = GetLangText(key);
}

}   // namespace

std::optional<int32_t> TextAsKey(const QString& text) {
    double v = 0;
    if (!TryParseNumber(text, v)) return std::nullopt;
    return ToKey(v);
}

int32_t LeadingKey(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    // Only an optional sign, ASCII digits and one optional fraction are taken. " 105 File" gives
    // 105, while "Main" gives an empty prefix that fails to parse and so 0.
    if (end < t.size() && (t[end] == u'+' || t[end] == u'-')) ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (!ok) return 0;
    return ToKey(v).value_or(0);
}

void SetFormLanguageItem(CaptionItem& item) {
    switch (item.kind) {
    case CaptionKind::Window:
    case CaptionKind::Label:
        FromKey(TextAsKey(item.tag), item.caption);
        break;
    case CaptionKind::Menu:
        if (const auto key = TextAsKey(item.tag)) {
            item.caption = GetLangText(*key);
        } else if (const auto fromCaption = TextAsKey(item.caption)) {
            // The Tag takes the numeric caption, so a later pass finds the key in the Tag even
            // after the caption has become text.
            item.tag = item.caption;
            item.caption = GetLangText(*fromCaption);
        }
        break;
    case CaptionKind::Tab:
        FromKey(TextAsKey(item.tag), item.caption);
        FromKey(TextAsKey(item.toolTip), item.toolTip);
        break;
    case CaptionKind::ToolbarButton:
        FromKey(TextAsKey(item.toolTip), item.toolTip);
        break;
    case CaptionKind::Other:
        FromLeadingKey(item.tag, item.caption);
        FromLeadingKey(item.toolTip, item.toolTip);
        break;
    }
}
