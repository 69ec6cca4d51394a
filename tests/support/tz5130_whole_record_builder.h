#pragma once
// Whole-record files of the older sibling model built by hand from their byte images: a head record
// (12,642 bytes, or the oldest form of 13,042 with 400 unused bytes after the head) with the five
// format flags at the end of its option record, then the count layout or the full layout. Every
// record is zero bytes unless a test gives its own; the helpers below write the few fields tests
// look at, at their offsets in the record.
//
// Count-layout sections, in file order: channels, persons, zones, scans, callBook, contacts,
// database, legacy44 (the three 44-byte lists), messages (the three further message tables),
// preset, fm, legacy46 (the 46-byte records and the byte-array records), groups, emg, offsets,
// tone2Decodes, toneTips, gps, friends, ranges, aprs, startChannels. A section not set is empty
// for a counted list and zero bytes of its size for the others (friends: a count of 0).
#include "support/versioned_file_builder.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

struct Tz5130WholeRecordBuilder : SectionFileBuilder {
    // Format flags, each 0 or 1.
    struct Flags {
        uint8_t priority = 1, groupList = 1, contactsCompressed = 0, databaseCompressed = 0, countLayout = 1;
    };

    bool oldestHead = false;
    QByteArray model = "TZ5130E ";
    int16_t band = 0;
    QByteArray version = "V102";
    Flags flags;
    std::array<int32_t, 100> counts{};
    // Bytes written over the head record at their offsets (after the flags).
    std::map<int, QByteArray> headBytes;

    Tz5130WholeRecordBuilder& Set(const QString& name, const QByteArray& bytes) {
        sections[name] = bytes;
        return *this;
    }
    // The head record with the flags.
    QByteArray Head() const;
    // Offset of the option record's byte `at` in the head record.
    int OptionByte(int at) const { return (oldestHead ? 10098 : 9698) + at; }
    // Offset of the 5-Tone record's byte `at` in the head record.
    int Tone5Byte(int at) const { return (oldestHead ? 414 : 14) + at; }
    // Head and count layout.
    QByteArray File() const override;
    // Head and full layout: every table whole, zero records but the ones in `full`, keyed by
    // section name and position (channels, database, groups).
    QByteArray FullFile(const std::map<std::pair<std::string, int>, QByteArray>& full = {}) const;

    // Record images with the fields tests look at.
    static QByteArray Channel(int16_t id, int16_t valid, const QByteArray& name = {}, double rx = 0);
    static QByteArray Scan(int16_t id, int16_t valid, int16_t priority1, int16_t priority2);
    static QByteArray Contact(int32_t id, int16_t valid, int32_t code, const QByteArray& name = {},
                              uint8_t friendMark = 0);
    static QByteArray OldGroup(int16_t id, int16_t valid, const QByteArray& name, int16_t count,
                               std::initializer_list<int32_t> members);
    // A compressed block: the 32-bit length (the data plus 1), the data and the end byte.
    static QByteArray Block(const QByteArray& data);
    static QByteArray Friends(std::initializer_list<int32_t> positions);

protected:
    // A counted list: empty; any other section: zero bytes of its size (friends: a count of 0).
    QByteArray Smallest(const QString& name) const override;
};
