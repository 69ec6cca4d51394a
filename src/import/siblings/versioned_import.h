#pragma once
// The import every family of versioned data files runs: the file's container, the family's parse
// into its records, its writer into a Standard tree, the conversion into the scratch set, and the
// file's contact database over the first entries of ours. False (and the message shown) when any step
// fails; the scratch set is then the caller's to drop.
#include "import/siblings/sibling_engine.h"

#include <QString>

#include <cstdint>
#include <span>

class FileCursor;
class Reporter;
class StandardTree;
struct Codeplug;

namespace Sibling {

struct VersionedFamily {
    const char* name;   // for the log
    Records& (*records)();
    bool (*parse)(FileCursor& payload, const QString& version, Records& records, Reporter& reporter);
    void (*toStandard)(const Records& records, StandardTree& tree);
    // How many entries of the file's contact database come over (0: all it has).
    int32_t databaseKept = 0;
    // After a complete conversion, what the family adds of its own (nullptr: nothing).
    void (*finish)(const Records& records, Codeplug& scratch, Reporter& reporter) = nullptr;
};

// The parse every family runs: its records as at start-up, the payload read as its version says,
// then `after` (the family's own finishing, or nullptr). False, after "Get_FileData_Ver_Error",
// when any of it fails; the reader's own warnings are shown either way.
bool ParseFamilyPayload(const char* name, FileCursor& payload, const QString& version,
                        std::span<const PayloadStep> steps, std::span<const TableReset> resets, Records& records,
                        Reporter& reporter, void (*after)(Records& records) = nullptr);
// The family's version check, its refusal shown.
int16_t ShownVersionCheck(const FamilyDescriptor& family, const QString& version, Reporter& reporter);

bool ImportVersionedFile(const VersionedFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter);

}  // namespace Sibling
