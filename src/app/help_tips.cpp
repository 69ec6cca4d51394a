/*
 * Parses a comma-delimited help tip file into TipNode records linked by FirstChild and Next
 * indexes, then looks up entries and shows them in the help tip pane. Any bad item, or any chain
 * that reaches a node twice, rejects the whole file. Read_HelpTip_File stores the table in
 * Program().TipNodes. Set_HelpTip_Form then selects a root as CurrentFormNode, and the ByName, Tab
 * and Path calls search only below that node. Every show call does nothing while HelpTipLoaded is
 * false, and all output goes through the HelpTipPane callbacks.
 */
#include "app/help_tips.h"

#include "app/app_log.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/startup_state.h"
#include "app/text_helpers.h"
#include "platform/app_paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Reads the items of the delimited text one by one.
class ItemReader {
public:
    // The reader holds a reference, so the text must outlive it, as it does within ParseHelpTips.
    explicit ItemReader(const QString& text) : s_(text) {}

    // Leading blanks and line breaks are skipped first, so empty lines yield no item, but ",,"
    // still yields an empty one.
    std::optional<QString> Text() {
        while (pos_ < s_.size() && IsBlankOrBreak(s_[pos_])) ++pos_;
        if (pos_ >= s_.size()) return std::nullopt;
        QString item;
        if (s_[pos_] == u'"') {
            const qsizetype close = s_.indexOf(u'"', pos_ + 1);
            if (close < 0) return std::nullopt;   // an open quote runs to the end: the file is cut
            // Quoted items keep commas and line breaks and have no escape for a quote: in  "a,b" x
            // ,7  the items are "a,b" and "7".
            item = s_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            while (pos_ < s_.size() && (s_[pos_] == u' ' || s_[pos_] == u'\t')) ++pos_;
            // What follows a closing quote up to the delimiter belongs to no item.
            while (pos_ < s_.size() && !IsDelimiter(s_[pos_])) ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && !IsDelimiter(s_[pos_])) ++pos_;
            item = s_.mid(start, pos_ - start).trimmed();
        }
        if (pos_ < s_.size()) {
            // One delimiter ends the item; a CR LF pair counts as one.
            if (s_[pos_] == u'\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\n') ++pos_;
            ++pos_;
        }
        return item;
    }

    std::optional<int32_t> Number() {
        const std::optional<QString> item = Text();
        if (!item) return std::nullopt;
        bool ok = false;
        // A non-numeric item fails here, and that fails the whole parse.
        const int32_t v = item->toInt(&ok, 10);
        if (!ok) return std::nullopt;
        return v;
    }

private:
    static bool IsBlankOrBreak(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
    static bool IsDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    const QString& s_;
    qsizetype pos_ = 0;
};

// A link is a slot of the table or below 0 (none).
bool LinkInRange(int32_t link, int32_t count) { return link < count; }

// Every chain from node 0 (the roots, and below each node its children) ends: no node is reached
// twice, so a walk over it cannot come round again.
bool ChainsEnd(const std::vector<TipNode>& nodes) {
    std::vector<bool> seen(nodes.size(), false);
    // The walk goes depth-first over child and next links. A node shared by two chains is refused
    // as well as a loop, and nodes that no chain reaches are not checked.
    std::vector<int32_t> chains{0};   // heads of the chains still to walk
    while (!chains.empty()) {
        int32_t n = chains.back();
        chains.pop_back();
        while (n >= 0) {
            if (seen[static_cast<size_t>(n)]) return false;
            seen[static_cast<size_t>(n)] = true;
            const TipNode& node = nodes[static_cast<size_t>(n)];
            if (node.FirstChild >= 0) chains.push_back(node.FirstChild);
            n = node.Next;
        }
    }
    return true;
}

bool NameIs(const TipNode& node, const QString& name) { return RTrimAtNul(node.Name) == RTrimAtNul(name); }

void ShowText(const QString& text) {
    if (auto& set = GetHelpTipPane().SetText) set(text);
}

}   // namespace

std::optional<std::vector<TipNode>> ParseHelpTips(const QString& text) {
    ItemReader in(text);
    const std::optional<int32_t> count = in.Number();
    const std::optional<int32_t> records = in.Number();
    // The count must lie between 1 and MaxTipNodes, so node 0, where the root chain starts, always
    // exists.
    if (!count || !records || *count < 1 || *count > MaxTipNodes || *records < 0) return std::nullopt;
    std::vector<TipNode> nodes(static_cast<size_t>(*count));
    for (int32_t r = 0; r < *records; ++r) {
        const std::optional<int32_t> slot = in.Number();
        if (!slot || *slot < 0 || *slot >= *count) return std::nullopt;
        // A slot given twice keeps its last record; a slot never given keeps a default TipNode.
        TipNode& node = nodes[static_cast<size_t>(*slot)];
        const std::optional<QString> name = in.Text();
        const std::optional<QString> value = in.Text();
        if (!name || !value) return std::nullopt;
        int32_t links[5];
        for (int32_t& link : links) {
            const std::optional<int32_t> v = in.Number();
            if (!v || !LinkInRange(*v, *count)) return std::nullopt;
            link = *v;
        }
        // The node's own index is taken from its slot, and the five links follow in file order.
        node = {*name, *value, *slot, links[0], links[1], links[2], links[3], links[4]};
    }
    if (!ChainsEnd(nodes)) return std::nullopt;
    return nodes;
}

int32_t FindTipChild(const std::vector<TipNode>& nodes, int32_t node, const QString& name) {
    if (node < 0 || node >= static_cast<int32_t>(nodes.size())) return -1;
    // A table that did not come from the parser may loop: a chain is never longer than the table.
    size_t steps = 0;
    for (int32_t c = nodes[static_cast<size_t>(node)].FirstChild;
         c >= 0 && c < static_cast<int32_t>(nodes.size()) && steps <= nodes.size();
         c = nodes[static_cast<size_t>(c)].Next, ++steps)
        if (NameIs(nodes[static_cast<size_t>(c)], name)) return c;
    return -1;
}

int32_t FindTipRoot(const std::vector<TipNode>& nodes, const QString& tag) {
    size_t steps = 0;
    // Roots form the Next chain from node 0; an empty table has no root.
    for (int32_t n = nodes.empty() ? -1 : 0; n >= 0 && n < static_cast<int32_t>(nodes.size()) && steps <= nodes.size();
         n = nodes[static_cast<size_t>(n)].Next, ++steps)
        if (NameIs(nodes[static_cast<size_t>(n)], tag)) return n;
    return -1;
}

int32_t FindTipPath(const std::vector<TipNode>& nodes, int32_t node, const QStringList& tagsInnermostFirst) {
    // Tags run innermost first, so the walk starts from the end. For example, {"Text1", "Frame2"}
    // finds Frame2 below the node and then Text1 below that; any miss ends the walk with -1.
    for (qsizetype i = tagsInnermostFirst.size() - 1; i >= 0 && node >= 0; --i)
        node = FindTipChild(nodes, node, tagsInnermostFirst[i]);
    return node;
}

HelpTipPane& GetHelpTipPane() {
    // A single pane is created on the first call and shared by every show call.
    static HelpTipPane pane;
    return pane;
}

QString HelpTipFilePath() {
    // The path is the language file name with its last three characters replaced by "HPT", in the
    // Help folder: "English.LNG" gives "English.HPT".
    return AppPaths::ProgramFile(QStringLiteral("\\Help\\") +
                                 Program().LangFileName.left(Program().LangFileName.size() - 3) +
                                 QStringLiteral("HPT"));
}

void Read_HelpTip_File(const QString& path) {
    // The flag is cleared first, so any failure below leaves it false while the previous TipNodes
    // stay in place.
    Program().TipFileLoaded = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(tzApp) << "help tips: cannot open" << path;
        return;
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (f.size() > MaxTipFileBytes) {
        qCWarning(tzApp) << "help tips: file too large" << path;
        return;
    }
    std::optional<std::vector<TipNode>> nodes = ParseHelpTips(QString::fromUtf8(f.readAll()));
    if (!nodes) {
        qCWarning(tzApp) << "help tips: malformed file" << path;
        return;
    }
    Program().TipNodes = std::move(*nodes);
    Program().TipFileLoaded = true;
}

bool Load_HelpTip() {
    const QString path = HelpTipFilePath();
    // A missing file returns false without a log line; the reader logs every other failure.
    if (!QFileInfo(path).isFile()) return false;
    Read_HelpTip_File(path);
    return Program().TipFileLoaded;
}

void Set_HelpTip_Form(const QString& tag) {
    if (!Program().HelpTipLoaded) return;
    // The node is set even to -1 when no root matches, which makes the ByName, Tab and Path calls
    // do nothing until another form is set.
    Program().CurrentFormNode = FindTipRoot(Program().TipNodes, tag);
    if (Program().CurrentFormNode >= 0) Show_HelpTip_Node(Program().CurrentFormNode, QString());
}

void Show_HelpTip_Node(int32_t node, const QString& title) {
    if (!Program().HelpTipLoaded || node < 0) return;
    // An empty title leaves the pane's title as it was.
    if (!title.isEmpty())
        if (auto& set = GetHelpTipPane().SetTitle) set(title);
    // An index past the table shows no text, although the title may already have been set.
    if (node < static_cast<int32_t>(Program().TipNodes.size()))
        ShowText(Program().TipNodes[static_cast<size_t>(node)].Value);
}

void Show_HelpTip_ByName(const QString& name) {
    if (!Program().HelpTipLoaded || Program().CurrentFormNode < 0) return;
    const int32_t node = FindTipChild(Program().TipNodes, Program().CurrentFormNode, name);
    if (node >= 0) Show_HelpTip_Node(node, QString());
}

// For example, tab 3 looks for the child named "3TAB".
void Show_HelpTip_Tab(int16_t tab) { Show_HelpTip_ByName(QString::number(tab) + QStringLiteral("TAB")); }

void Show_HelpTip_Path(const QStringList& tagsInnermostFirst) {
    if (!Program().HelpTipLoaded || Program().CurrentFormNode < 0) return;
    const int32_t node = FindTipPath(Program().TipNodes, Program().CurrentFormNode, tagsInnermostFirst);
    if (node >= 0) Show_HelpTip_Node(node, QString());
}
