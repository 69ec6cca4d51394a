/*
 * Builds the texts the update window and its block-delete dialog show, and applies their edits to
 * an UpdateProject, without any widgets. Labels and the byte preview are read from a project's
 * blocks and data. The start-address box is filtered as it is typed, then applied to one block
 * before a write, which goes on to build the page table. The delete dialog groups blocks by their
 * name bytes and removes them through DeleteBlock, which also moves the data and the later
 * offsets.
 */
#include "tools/maintenance/update/update_edit.h"

#include "app/program_state.h"
#include "platform/reporter.h"

#include <algorithm>

// Language indices 2 and 3 take the first text; every other index takes the second.
QString UpdateCaption(const char* zh, const char* en) {
    const int16_t lang = Program().LanguageIndex;
    return lang == 2 || lang == 3 ? QString::fromUtf8(zh) : QString::fromUtf8(en);
}

UpdateProjectState& UpdateTool() {
    // A function-local static, so the one project outlives each window that edits it.
    static UpdateProjectState state;
    return state;
}

// The value is cut to 32 bits first. Example: 0x1A at width 4 gives "001A"; 0x12345 at width 4
// gives "2345".
QString Hex_Pad(int64_t value, int width) {
    const QString hex = QString::number(uint32_t(value), 16).toUpper();
    return hex.size() >= width ? hex.right(width) : hex.rightJustified(width, QLatin1Char('0'));
}

QString BlockBytesText(const UpdateProject& project, const UpdateBlock& block) {
    QString text;
    // A negative length shows nothing. The loop also stops at the end of the data, so a block
    // whose bytes run past it shows only the bytes that exist.
    const int n = std::min<int64_t>(32, std::max(0, block.Length));
    for (int i = 0; i < n && int64_t(block.DataOffset) + i < project.Data.size(); ++i) {
        text += QLatin1Char(' ') + Hex_Pad(uint8_t(project.Data[block.DataOffset + i]), 2);
        if (i == 15 || i == 31) text += QStringLiteral("\r\n");
    }
    return text;
}

QString ProjectNodeText(const UpdateProjectState& state) {
    return Get_File_Name(state.Path) + QStringLiteral("--") + Hex_Pad(state.Work.Head.AddressBase, 6);
}

QString BlockNodeText(const UpdateBlock& block) {
    return FieldText(block.FileName) + QStringLiteral("--") + Hex_Pad(block.StartAddress, 8);
}

QString FilterHexText(const QString& typed) {
    QString out;
    for (QChar c : typed) {
        const QChar u = c.toUpper();
        if ((u >= QLatin1Char('0') && u <= QLatin1Char('9')) || (u >= QLatin1Char('A') && u <= QLatin1Char('F')))
            out += u;
    }
    return out;
}

void ApplyStartAddress(UpdateProject& project, int block, const QString& boxText) {
    bool ok = false;
    // Only the first 8 characters count. Empty or non-hexadecimal text fails to parse and changes
    // nothing, and so does an index outside the list. The value keeps its 32-bit pattern, so
    // "FFFFFFFF" is stored as -1.
    const uint32_t value = boxText.left(8).toUInt(&ok, 16);
    if (!ok || block < 0 || size_t(block) >= project.Blocks.size()) return;
    project.Blocks[size_t(block)].StartAddress = int32_t(value);
}

bool PrepareUpdateWrite(UpdateProject& project, int block, const QString& boxText, UpdatePages& pages,
                        Reporter& reporter) {
    if (project.Data.isEmpty()) {
        reporter.Message(QStringLiteral("Please Open Program Update File!"));
        return false;
    }
    // The box is applied before the pages are built, so the alignment and overlap checks see the
    // address just typed.
    ApplyStartAddress(project, block, boxText);
    return Update_Build_Pages(project, pages, reporter);
}

std::vector<BlockFileGroup> GroupBlocksByFile(const UpdateProject& project) {
    std::vector<BlockFileGroup> groups;
    for (size_t i = 0; i < project.Blocks.size(); ++i) {
        const QByteArray name = FieldBytes(project.Blocks[i].FileName);
        // Names compare as FieldBytes, cut at the first NUL with trailing blanks removed, so
        // fields that differ only in their padding share a group.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const BlockFileGroup& g) { return g.Name == name; });
        if (it == groups.end()) it = groups.insert(groups.end(), BlockFileGroup{name, {}});
        it->Blocks.push_back(int(i));
    }
    return groups;
}

bool DeleteBlockOfFile(UpdateProject& project, const QByteArray& name, const QString& addressText) {
    // The search runs from the end and stops at the first match, so among duplicates the last one
    // goes. The address must match the exact upper-case 8-digit text that BlockNodeText shows.
    for (int i = int(project.Blocks.size()) - 1; i >= 0; --i) {
        const UpdateBlock& k = project.Blocks[size_t(i)];
        if (FieldBytes(k.FileName) == name && Hex_Pad(k.StartAddress, 8) == addressText) {
            DeleteBlock(project, i);
            return true;
        }
    }
    return false;
}

int DeleteFileBlocks(UpdateProject& project, const QByteArray& name) {
    int removed = 0;
    // Going backwards means each erase shifts only indices that were already visited.
    for (int i = int(project.Blocks.size()) - 1; i >= 0; --i) {
        if (FieldBytes(project.Blocks[size_t(i)].FileName) != name) continue;
        DeleteBlock(project, i);
        ++removed;
    }
    return removed;
}
