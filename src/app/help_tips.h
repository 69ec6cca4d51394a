#pragma once
// Help tips: the short texts of the main window's help pane, one file per language in the folder
// "Help" beside the program ("english.ini" reads "Help/english.HPT").
//
// The file is UTF-8 text, items separated by commas or line breaks; a text item may be quoted (a
// comma or line break inside quotes belongs to the text). In order: the number of node slots, the
// number R of records, then R records of eight items: slot, name, tip, prev, next, parent, first
// child, last child. Links are slot numbers, -1 for none; only next and first child are followed.
// Node 0 is the first root; roots are chained by next and each stands for a window, named by its
// help tag. Below a root hang the window's controls (nested as their tagged containers are), tabs
// ("3TAB") and menu commands ("FileNew").
//
// A file that is not what it says (a count below 1, a slot outside the table, a link outside it, a
// chain that comes back to a node already passed, a missing or non-numeric item) loads nothing:
// tips stay off, no message, and no lookup can run for ever on it.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TipNode {
    QString Name;
    QString Value;
    int32_t Index = -1;   // the slot's own number; -1 for a slot no record named
    int32_t Prev = -1;
    int32_t Next = -1;
    int32_t Parent = -1;
    int32_t FirstChild = -1;
    int32_t LastChild = -1;
};

// A file larger than this, or with more slots, is not a tip file.
constexpr qint64 MaxTipFileBytes = qint64{8} << 20;
constexpr int32_t MaxTipNodes = 200000;

// Parses the text of a tip file; nothing when it is malformed.
std::optional<std::vector<TipNode>> ParseHelpTips(const QString& text);
// The first child of `node` named `name` (compared after RTrimAtNul), -1 when none.
int32_t FindTipChild(const std::vector<TipNode>& nodes, int32_t node, const QString& name);
// The root named `tag`, -1 when none.
int32_t FindTipRoot(const std::vector<TipNode>& nodes, const QString& tag);
// The node reached from `node` down the path of tags (innermost first, so walked from the back);
// `node` itself for an empty path, -1 when a step is not found.
int32_t FindTipPath(const std::vector<TipNode>& nodes, int32_t node, const QStringList& tagsInnermostFirst);

// Where the tips are shown: the main window connects its pane; without it nothing is shown.
struct HelpTipPane {
    std::function<void(const QString&)> SetTitle;
    std::function<void(const QString&)> SetText;
};
HelpTipPane& GetHelpTipPane();

// The tip file of the current language.
QString HelpTipFilePath();
// Reads the file into TipNodes; TipFileLoaded tells whether it was whole.
void Read_HelpTip_File(const QString& path);
// Reads the current language's file; false (table unchanged) when there is none. Callers keep the
// result in HelpTipLoaded.
bool Load_HelpTip();

// The display operations; each does nothing while HelpTipLoaded is false.
void Set_HelpTip_Form(const QString& tag);
void Show_HelpTip_Node(int32_t node, const QString& title);
void Show_HelpTip_ByName(const QString& name);
void Show_HelpTip_Tab(int16_t tab);
// The tip of a control given by the help tags of the control and its tagged containers, the control
// first; an empty path shows the window's own tip, a name not found changes nothing.
void Show_HelpTip_Path(const QStringList& tagsInnermostFirst);
