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

// A family written wholly as tables: what its parse, its writer, its import and the open command
// ask of it. Each function gives what is built once for the run.
struct FamilyTables {
    const char* name;   // for the log
    const FamilyDescriptor& (*family)();
    std::span<const TableShape> (*tables)();
    std::span<const TableReset> (*resets)();
    std::span<const PayloadStep> (*steps)();
    std::span<const NodeStep> (*nodes)();
    // What the family narrows after reading (nullptr: nothing).
    void (*afterRead)(Records& records) = nullptr;
    // A version inside the family's range that was never issued and is refused (0: none).
    int neverIssued = 0;
    int32_t databaseKept = 0;
    void (*finish)(const Records& records, Codeplug& scratch, Reporter& reporter) = nullptr;
};

// The family's record variables, made at the first use and kept for the run.
Records& RecordsOf(const FamilyTables& family);
// The records reset and the payload read into them; false after "Get_FileData_Ver_Error".
bool ParseVersionedPayload(const FamilyTables& family, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter);
// Empties the tree and writes the records into it.
void WriteVersionedStandard(const FamilyTables& family, const Records& records, StandardTree& tree);
// 0: a version the family reads; 1: no version text; 3: refused, `refusal` set to the message
// naming the newest version.
int16_t VersionCheck(const FamilyTables& family, const QString& version, QString& refusal);
bool ImportVersionedFile(const FamilyTables& family, const QString& path, Codeplug& scratch, Reporter& reporter);
// The open command's importer of the family (once).
void RegisterVersionedFamily(FilesHooks& hooks, const FamilyTables& family);

}  // namespace Sibling
