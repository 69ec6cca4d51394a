#pragma once
// The pieces of the hand-built versioned files of the TZ1750 line (TZ1750, TW27): the frame of
// versioned_file_builder.h with the line's own smallest forms.
#include "support/versioned_file_builder.h"

#include <QByteArray>
#include <QString>

// What a hand-built file of the line holds: its version, the head's texts and band, the contact
// storage flag (from V1253) and the sections a test replaced by its own bytes.
struct LineFile : VersionedFileBuilder {
    LineFile() : VersionedFileBuilder(0, {}) {}
    // The sections every family of the line holds alike, in their smallest form (empty lists,
    // empty texts, codes of 0); a null array for any other name.
    QByteArray CommonSection(const QString& name) const;

protected:
    QByteArray Smallest(const QString& name) const override;
};
