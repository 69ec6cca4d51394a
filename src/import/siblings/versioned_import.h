#pragma once
// The import every family of versioned data files runs: the file's container, the family's parse
// into its records, its writer into a Standard tree, the conversion into the scratch set, and the
// file's contact database over the first entries of ours. False (and the message shown) when any step
// fails; the scratch set is then the caller's to drop.
#include "files/files_hooks.h"
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_import.h"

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
    // What a scan list's members past our capacity do in the conversion.
    ScanMembers scanMembers = ScanMembers::FailPastCapacity;
    // The file's contact database replaces ours whole: the records it does not hold (Valid 0) are
    // blank. Otherwise its entries replace the first of ours and the rest stay.
    bool databaseWhole = false;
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

// What a family of versioned data files is made of; every family's checks, parse, import and
// registration are the same steps over these (FamilyImport below).
struct FamilyParts {
    const FamilyDescriptor& (*family)();
    std::span<const TableShape> (*tables)();
    std::span<const TableReset> (*resets)();
    std::span<const PayloadStep> (*steps)();
    void (*toStandard)(const Records& records, StandardTree& tree);
    // What the steps cannot say, run after a complete parse (nullptr: nothing).
    void (*afterRead)(Records& records) = nullptr;
    // The version check when the family refuses more than versions outside its range (nullptr:
    // the descriptor's range); as FamilyVersionCheck.
    int16_t (*versionCheck)(const QString& version, QString& refusal) = nullptr;
    int32_t databaseKept = 0;   // as VersionedFamily
    void (*finish)(const Records& records, Codeplug& scratch, Reporter& reporter) = nullptr;
    ScanMembers scanMembers = ScanMembers::FailPastCapacity;   // as VersionedFamily
    bool databaseWhole = false;
};

// The version check of the open command: 0, 1, or 3 after the refusal was shown.
int16_t ShownVersionCheck(const FamilyParts& parts, const QString& version, Reporter& reporter);
// Resets the records and reads the payload into them; false after the parse fault was logged and
// "Get_FileData_Ver_Error" shown (warnings the payload raised are shown either way).
bool ParseFamilyPayload(const FamilyParts& parts, FileCursor& payload, const QString& version, Records& records,
                        Reporter& reporter);
// Adds the importer to the open command's unless its family is there: after the family named
// `after` (asked first when that family is not registered: "" asks it first always), or, with
// nullptr, asked last.
void AddImporter(FilesHooks& hooks, SiblingImporter importer, const char* after = nullptr);

// A family's import, one instance per family: its record variables (made on first use, kept for
// the run) and the steps above bound to its parts.
template <const FamilyParts& Parts>
struct FamilyImport {
    static int16_t IsFileModel(const QString& model, const QString& version) {
        return FamilyModelCheck(Parts.family(), model, version);
    }
    static int16_t IsFileData_Ver(const QString& version, Reporter& reporter) {
        return ShownVersionCheck(Parts, version, reporter);
    }
    static Records& FamilyRecords() {
        static Records records(Parts.tables(), Parts.family().ContactDatabaseSize);
        return records;
    }
    static bool Parse(FileCursor& payload, const QString& version, Records& records, Reporter& reporter) {
        return ParseFamilyPayload(Parts, payload, version, records, reporter);
    }
    static bool Load(const QString& path, Codeplug& scratch, Reporter& reporter) {
        static const VersionedFamily family{Parts.family().Family, FamilyRecords,      Parse,
                                            Parts.toStandard,      Parts.databaseKept, Parts.finish,
                                            Parts.scanMembers,     Parts.databaseWhole};
        return ImportVersionedFile(family, path, scratch, reporter);
    }
    static SiblingImporter Importer() {
        SiblingImporter importer;
        importer.family = QString::fromLatin1(Parts.family().Family);
        importer.IsFileModel = IsFileModel;
        importer.IsFileData_Ver = IsFileData_Ver;
        importer.Import = Load;
        return importer;
    }
};

// A family written wholly as tables: what its parse, its writer, its import and the open command
// ask of it. Each function gives what is built once for the run.
struct TableFamily {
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
Records& RecordsOf(const TableFamily& family);
// The records reset and the payload read into them; false after "Get_FileData_Ver_Error".
bool ParseVersionedPayload(const TableFamily& family, FileCursor& payload, const QString& version, Records& records,
                           Reporter& reporter);
// Empties the tree and writes the records into it.
void WriteVersionedStandard(const TableFamily& family, const Records& records, StandardTree& tree);
// 0: a version the family reads; 1: no version text; 3: refused, `refusal` set to the message
// naming the newest version.
int16_t VersionCheck(const TableFamily& family, const QString& version, QString& refusal);
bool ImportVersionedFile(const TableFamily& family, const QString& path, Codeplug& scratch, Reporter& reporter);
// The open command's importer of the family (once).
void RegisterVersionedFamily(FilesHooks& hooks, const TableFamily& family);

}  // namespace Sibling
