#pragma once
// The caption pass of the main window, without widgets: each control is described by its kind, its
// Tag, its caption and its tooltip, and comes back with the texts of its keys (section "OTHER").
// The window walks its controls and menus and applies the result.
#include <QString>
#include <optional>

enum class CaptionKind { Window, Label, Menu, Tab, ToolbarButton, Other };

struct CaptionItem {
    CaptionKind kind = CaptionKind::Other;
    QString tag;
    QString caption;
    QString toolTip;
};

// A text taken as a number: a numeric text rounded to a whole number; nothing for any other text.
std::optional<int32_t> TextAsKey(const QString& text);
// The leading number of a text rounded to a whole number, 0 when it does not begin with one.
int32_t LeadingKey(const QString& text);

// Applies the rules of one control:
// - Window, Label: the caption becomes the text of the Tag taken as a number ("Main" leaves it).
// - Menu: with a numeric Tag the caption becomes its text; else with a numeric caption the Tag takes
//   the caption and the caption becomes its text, so every later pass translates the menu again.
// - Tab: the caption becomes the text of the Tag and the tooltip that of the tooltip, each taken as a
//   number; ToolbarButton: the tooltip only. A tooltip once translated is no number any more.
// - Other: caption and tooltip by the leading numbers of Tag and tooltip when greater than 0.
void SetFormLanguageItem(CaptionItem& item);
