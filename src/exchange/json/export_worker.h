#pragma once
// The export: the working records go into the staging database through one insert engine that
// walks the table descriptors, then each staging table is selected back and written as one table
// file beside the index file. All files are written to temporary files first and put in place only
// when the whole set is written, so a failed export leaves an earlier set in that folder as it was.
// The worker opens no message box: it reports progress through its hooks and its end in the result.
#include "exchange/json/table_desc.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ExportOptions {
    bool arc4Keys = false;     // "ARC4 Encryption"
    bool aesKeys = false;      // "Aes Encryption"
    bool commonKeys = false;   // "Common Encryption"
};

struct ExportHooks {
    std::function<void(int value, int maximum)> progress;
};

struct ExportResult {
    bool ok = false;
    QString error;       // why the export stopped
    QStringList files;   // the table files written, in index order
    // Texts written with "?" for characters that the code page cannot hold (each value of a row
    // counts once), and where the first was: "<table file>, record <n>".
    int lostTexts = 0;
    QString firstLost;
};

// The message about texts that lost characters; empty when none did.
QString LostCharactersText(const ExportResult& result);

bool IsWritten(const TableDesc& table, const ExportOptions& options);

ExportResult ExportJson(const Codeplug& cp, int16_t bandCode, const QString& indexPath,
                        const ExportOptions& options = {}, const ExportHooks& hooks = {});
