/*
 * Pairs each sibling family name with a function that wraps given compressed contact records into
 * that family's smallest data file. Most families take an ordinary Block in their "database"
 * section. TZ1750 uses its version-sized length field. TZ3910 and TL720 rebuild their whole
 * contacts section, and TZ6240 passes the records to its own contacts builder. SiblingFamilyFiles
 * exposes the table in the order the families are listed.
 */
#include "support/sibling_family_files.h"

#include "support/payload_builder.h"
#include "support/tl720_file_builder.h"
#include "support/tw27_file_builder.h"
#include "support/tz1750_file_builder.h"
#include "support/tz3910_file_builder.h"
#include "support/tz5130_file_builder.h"
#include "support/tz6240_file_builder.h"
#include "support/tz7020_file_builder.h"
#include "support/zf_ln4_file_builder.h"
#include "support/zfln4x_file_builder.h"

namespace {

template <class Builder>
QByteArray BlockFile(const QByteArray& records) {
    Builder f;
    // Block adds the 3-byte length and one ending 0 byte around the records.
    f.Set("database", PayloadBuilder().Block(records));
    return f.File();
}

QByteArray Tz1750File(const QByteArray& records) {
    Tz1750FileBuilder f;
    // The length field follows the builder's own version: 4 bytes for the default 1293, 3 bytes up
    // to 1278.
    f.Set("database", Tz1750Database(f.version, records));
    return f.File();
}

QByteArray Tz7020File(const QByteArray& records) {
    Tz7020FileBuilder f;
    f.Set("dbCount", PayloadBuilder().H(3, 500000));
    f.Set("database", PayloadBuilder().Block(records));
    return f.File();
}

// The TZ3910 line's contacts: no call book, an empty contact list, the database, no friends.
QByteArray LineContacts(int databaseLengthBytes, const QByteArray& records) {
    // The database length counts the records plus this ending 0 byte.
    const QByteArray block = records + QByteArray(1, '\0');
    return PayloadBuilder().B(0).H(3, 0).H(databaseLengthBytes, block.size()).Raw(block).H(2, 0);
}

QByteArray Tz3910DatabaseFile(const QByteArray& records) {
    // TZ3910 1057 is past 1035, so its database length takes 4 bytes.
    return Tz3910File(1057, Tz3910SmallestPayload(1057, "V102", QByteArray(2, '\0'), LineContacts(4, records)));
}

QByteArray Tl720DatabaseFile(const QByteArray& records) {
    // TL720 1028 is below 1035, so its database length takes 3 bytes. It goes in the same
    // container as TZ3910.
    return Tz3910File(1028, Tl720SmallestPayload(1028, 0, "V102", QByteArray(2, '\0'), LineContacts(3, records)));
}

QByteArray Tz6240DatabaseFile(const QByteArray& records) {
    // The records get one ending 0 byte here, before they are handed to the contacts builder.
    return Tz6240FileBuilder().Set("contacts", Tz6240Contacts(1304, {}, records + QByteArray(1, '\0'))).File();
}

// The order of this table is the order SiblingFamilyFiles hands out.
constexpr SiblingFamilyFile Families[] = {
    {"TZ5130", BlockFile<Tz5130FileBuilder>},
    {"ZF_LN4", BlockFile<ZfLn4FileBuilder>},
    {"TZ1750", Tz1750File},
    {"TZ7020", Tz7020File},
    {"TW27", BlockFile<Tw27FileBuilder>},
    {"TZ6240", Tz6240DatabaseFile},
    {"ZFLN4X", BlockFile<Zfln4xFileBuilder>},
    {"TL720", Tl720DatabaseFile},
    {"TZ3910", Tz3910DatabaseFile},
};

}   // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SiblingFamilyFile> SiblingFamilyFiles() { return Families; }
