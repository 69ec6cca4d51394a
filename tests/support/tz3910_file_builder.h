#pragma once
// TZ3910 data files built by hand from the file format: the head and channel records in the
// layout of a given file version, so a test can say exactly which bytes a file holds, and the
// family's builder on the frame of versioned_file_builder.h.
//
// Section names, in payload order (every version holds each): head, signalling (5-Tone, DTMF and
// 2-Tone), option (the main record of the settings), alertAndOneKey, channels, idsZonesScans,
// contacts (call book to friend marks), smallTables (messages to the GPS text), aprs (APRS and the
// roaming lists), optionTail, endTables. The families that grew out of TZ3910 (TL720, TZ6240) extend
// the builder with the sections that are their own.
#include "support/versioned_file_builder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>

struct Tz3910Channel {
    int index = 0;
    QByteArray rx = QByteArray::fromHex("318DA802");   // 446.00625 MHz in 10 Hz steps
    int dup = 0;
    QByteArray callId = QByteArray::fromHex("3412");
    QByteArray name = "CH";
    int digiAprsUpDate = 0;
    QByteArray offsetEx = QByteArray::fromHex("18FC");
    int response = 0;
};

// Bytes a file of version `from` or later has.
struct Tz3910Gate {
    int from;
    int bytes;
};
// The bytes the channel record has after Response from `version` on: 0 before 1003, 22 from 1056
// (`gates` in place of the TZ3910 groups).
int Tz3910ChannelTail(int version, std::span<const Tz3910Gate> gates = {});

// One channel record: index, the fields, then the tail bytes numbered 1, 2, 3... in file order
// (`tail` of them; -1: as many as the TZ3910 record of the version has).
QByteArray Tz3910ChannelRecord(int version, const Tz3910Channel& c, int tail = -1);
// The channel section: H2 count, then the records.
QByteArray Tz3910ChannelSection(int version, std::initializer_list<Tz3910Channel> records, int tail = -1);
// The 5-Tone, DTMF and 2-Tone sections in their smallest form: empty texts, counts and lengths 0;
// `encodeIds` and `twoToneIds` replace the encode-ID and 2-Tone ID lists (count and entries);
// R5toneDecUnits and R5toneDecAnyId are there from `unitsFrom` and `anyIdFrom` on.
QByteArray Tz3910Signalling(int version, const QByteArray& encodeIds = QByteArray(1, '\0'),
                            const QByteArray& twoToneIds = QByteArray(1, '\0'), int unitsFrom = 1029,
                            int anyIdFrom = 1045);
// The main record of the settings: every byte 0 but the ones given, key k holding the code k + 1.
struct Tz3910Options {
    QByteArray startChar;
    QByteArray vfoScan0 = QByteArray::fromHex("318DA802");   // 446.00625 MHz
    int lockDisplayBits = 0;
    int callDisplayBits = 0;
};
QByteArray Tz3910OptionRecord(const Tz3910Options& o);
// Alarms (27 bytes of 0), the four quick calls (kind 0 but the first, `firstKind`, with its call
// number 0x1234 when above 0) and empty state-text and one-key lists.
QByteArray Tz3910AlertAndOneKey(int firstKind = 0);
// Messages to the GPS text with every list empty but the FM channels and the repeater offsets,
// which `fm` and `offsets` replace (count and entries); melodies A and B from `melodiesFrom` on.
QByteArray Tz3910SmallTables(int version, const QByteArray& fm = QByteArray(1, '\0'),
                             const QByteArray& offsets = QByteArray(1, '\0'), int melodiesFrom = 1051);
// The end tables of a version with blank keys, no named receive channels and zero bars; `named`
// replaces the named receive-channel table (count, records, names) where the version has it.
QByteArray Tz3910EndTables(int version, const QByteArray& named = QByteArray(1, '\0'));
// The tail of the settings for a version: AutoRepFreq1 430.0125 MHz, the 18 bytes after the
// frequencies numbered 1 to 18, `bkpic` where the version has it, every other byte 0, an empty alias.
// `groups` replaces the TZ3910 gated groups between them and the alias (bkpic the one of 1018).
QByteArray Tz3910OptionTail(int version, int bkpic, std::span<const Tz3910Gate> groups = {});
// APRS, empty roaming lists and the APRS tail of the version, every byte 0 and every text empty.
QByteArray Tz3910AprsAndRoaming(int version);
struct Tz3910FileBuilder : VersionedFileBuilder {
    explicit Tz3910FileBuilder(int version = 1057) : VersionedFileBuilder(version, "TZ3910") {}

protected:
    Tz3910FileBuilder(int version, const QByteArray& model) : VersionedFileBuilder(version, model) {}
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// The builder's payload for the version with `modelVersion`; `channels` replaces the channel
// section, a non-empty `contacts` the call book to the friend marks.
QByteArray Tz3910SmallestPayload(int version, const QByteArray& modelVersion = "V102",
                                 const QByteArray& channels = QByteArray(2, '\0'),
                                 const QByteArray& contacts = QByteArray());
// The container: version text, payload length, payload, version text.
QByteArray Tz3910File(int version, const QByteArray& payload);
QByteArray Tz3910Head(const QByteArray& model, int band, const QByteArray& modelVersion, int contactStore);
