#pragma once
// Opening a versioned data file with the model code "TZ6240" (tz6240_payload.h) through the open
// command, all or nothing as for every sibling family. The file's band becomes ours only with a
// complete import; its contact database replaces entries 0 to 199999 of ours.
#include <QString>

class Reporter;
struct Codeplug;
struct FilesHooks;

namespace Tz6240 {

[[nodiscard]] bool Load_TZ6240_File(const QString& path, Codeplug& scratch, Reporter& reporter);

// Adds the family to the open command's sibling importers (once).
void RegisterTz6240(FilesHooks& hooks);

}  // namespace Tz6240
