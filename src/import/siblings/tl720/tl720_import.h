#pragma once
// Opening a versioned data file of the TL720 model (tl720_payload.h) through the open command, all
// or nothing as for every sibling family. The file's contact database (up to 300000 records) comes
// over whole; our band stays.
#include <QString>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tl720 {

[[nodiscard]] bool Load_TL720_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTl720(FilesHooks& hooks);

}  // namespace Tl720
