#pragma once
// A family of versioned sibling data files, and the import every family runs over it: the file's
// container; the family's parse into records made for this import alone (released when it returns);
// the records into a Standard tree; the warning when the file's contact database holds more than
// the family's limit; the conversion into the scratch set; and the file's contact database as the
// scratch set's whole database, every entry it does not store left free. False (and the message
// shown) when any step fails. The working codeplug is only read: the caller makes the scratch set
// the codeplug, or drops it.
#include "files/files_hooks.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_import.h"

#include <QString>

#include <cstdint>
#include <span>

class FileCursor;
class Reporter;
class StandardTree;
struct Codeplug;

namespace Sibling {

// What a family is: its descriptor, its record tables, its payload steps, how its records become
// Standard nodes, and the few things in which its import differs. Every family is one of these.
struct TableFamily {
    const FamilyDescriptor& (*family)();
    std::span<const TableShape> (*tables)();
    std::span<const TableReset> (*resets)();
    std::span<const PayloadStep> (*steps)();
    // The records into the Standard tree: the family's node steps, or with none its own writer.
    std::span<const NodeStep> (*nodes)() = nullptr;
    void (*toStandard)(const Records& records, StandardTree& tree) = nullptr;
    // What the steps cannot say, run after a complete parse (nullptr: nothing).
    void (*afterRead)(Records& records) = nullptr;
    // The version check when the family refuses more than the versions outside its range
    // (nullptr: the descriptor's range); as FamilyVersionCheck.
    int16_t (*versionCheck)(const QString& version, QString& refusal) = nullptr;
    // Language text 302536 once the records are in the tree, before the conversion, when the
    // highest database record stored lies above this index (-1: never).
    int32_t warnAboveIndex = -1;
    // How many entries of the file's contact database come over (0: as many as ours holds).
    int32_t databaseKept = 0;
    // What a scan list's members past our capacity do in the conversion.
    ScanMembers scanMembers = ScanMembers::FailPastCapacity;
    // After a complete conversion, what the family adds of its own (nullptr: nothing).
    void (*finish)(const Records& records, Codeplug& scratch, Reporter& reporter) = nullptr;
};

// 0, 1 or 2 as FamilyModelCheck.
int16_t ModelCheck(const TableFamily& family, const QString& model, const QString& version);
// 0: a version the family reads; 1: no version text; 3: refused, `refusal` set to the message.
int16_t VersionCheck(const TableFamily& family, const QString& version, QString& refusal);
// The same, the refusal shown.
int16_t ShownVersionCheck(const TableFamily& family, const QString& version, Reporter& reporter);
// The records reset and the payload read into them; false after "Get_FileData_Ver_Error" (the
// reader's own warnings are shown either way).
bool ParseVersionedPayload(const TableFamily& family, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter);
// Empties the tree and writes the records into it.
void WriteVersionedStandard(const TableFamily& family, const Records& records, StandardTree& tree);
// The family's import of a container the open has read (its version text and payload, which the
// import releases once parsed) into the scratch set; `path` names the file in messages. False after
// a message; the scratch set is then nobody's.
bool ImportVersionedFile(const TableFamily& family, const QString& path, const QString& version, FileCursor& payload,
                         Codeplug& scratch, Reporter& reporter);
// The family as the open command asks it.
SiblingImporter ImporterOf(const TableFamily& family);

// A family's finishing step: the band code of the file's head becomes the codeplug's when it names
// a band of ours; any other code leaves the open codeplug's band.
void TakeKnownBand(const Records& records, Codeplug& scratch, Reporter& reporter);

}   // namespace Sibling
