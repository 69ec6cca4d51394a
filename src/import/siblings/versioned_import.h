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
struct FilesHooks;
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

bool ImportVersionedFile(const VersionedFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter);

// A family's payload as its tables say: the records reset, the payload read, then what the family
// narrows after reading (nullptr: nothing). False after "Get_FileData_Ver_Error".
struct PayloadRules {
    const char* name;   // for the log
    std::span<const PayloadStep> steps;
    std::span<const TableReset> resets;
    void (*afterRead)(Records& records) = nullptr;
};
bool ParseVersionedPayload(const PayloadRules& rules, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter);

// The version check of a family whose range leaves out a version never issued (0: none): 0, 1, or
// 3 with `refusal` set to the message naming the newest version.
int16_t VersionCheckWithout(const FamilyDescriptor& family, int neverIssued, const QString& version, QString& refusal);

// The open command's importer of a family (once): its model check, its version check (the message
// shown), its import.
void RegisterVersionedFamily(FilesHooks& hooks, const FamilyDescriptor& family,
                             int16_t (*versionCheck)(const QString& version, QString& refusal),
                             bool (*import)(const QString& path, Codeplug& scratch, Reporter& reporter));

}  // namespace Sibling
