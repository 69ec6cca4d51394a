#pragma once
// What the update window and its block-delete dialog show and change, without widgets.
#include "tools/maintenance/update/update_pages.h"
#include "tools/maintenance/update/update_project.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Reporter;

// The tool's own captions: Chinese in the Chinese languages, English otherwise.
QString UpdateCaption(const char* zh, const char* en);

// The tool's project; it outlives the window, as the window's working copy.
UpdateProjectState& UpdateTool();

// Upper-case hexadecimal padded with "0" to width digits, or its last width digits.
QString Hex_Pad(int64_t value, int width);
// The first 32 bytes (fewer for a shorter block) as " XX", CR LF after the 16th and the 32nd.
QString BlockBytesText(const UpdateProject& project, const UpdateBlock& block);
// Tree texts: "<project file>--<base as 6 digits>" and "<block file>--<address as 8 digits>".
QString ProjectNodeText(const UpdateProjectState& state);
QString BlockNodeText(const UpdateBlock& block);
// Start-address box: the hexadecimal digits typed (a-f upper-cased), others refused.
QString FilterHexText(const QString& typed);
// A non-empty box sets the block's start address; an empty one changes nothing.
void ApplyStartAddress(UpdateProject& project, int block, const QString& boxText);

// Before a write: a project with data, the address box applied and the pages built.
bool PrepareUpdateWrite(UpdateProject& project, int block, const QString& boxText, UpdatePages& pages,
                        Reporter& reporter);

// The block-delete dialog: one group per distinct file name, in the order the names first occur.
struct BlockFileGroup {
    QByteArray Name;           // the name's bytes
    std::vector<int> Blocks;   // block indices, in block order
};
std::vector<BlockFileGroup> GroupBlocksByFile(const UpdateProject& project);
// Removes the last block of that file at that address text (8 hex digits); false when none.
bool DeleteBlockOfFile(UpdateProject& project, const QByteArray& name, const QString& addressText);
// Removes every block of that file, last first; the number removed.
int DeleteFileBlocks(UpdateProject& project, const QByteArray& name);
