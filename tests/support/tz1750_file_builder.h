#pragma once
// Versioned TZ1750 data files built by hand from the file format: every section in its smallest
// form (empty lists, empty texts, codes of 0) for the file's version, any of which a test replaces
// by its own bytes.
//
// Section names, in payload order: head, store (1253 on), tone5, infoCode, infoStart, infoEnd,
// info, tone5Late, encInfo, dtmfCodes, dtmf, tone2, inf, option, alert, oneKeyHead (1280 on),
// oneKey, channels, persons, zones, scans, callBook, contacts, database, friends (1236 on),
// messages, fm, groups, emgCodes, offsets, tone2Decodes, toneTips, gps, aprs, roamChannels (1233
// on), roamZones (1248 on), aprs2, optionEx, talkAlias (1254 on), aesKeys (1261 on), mdc (1280
// on), arc4Keys (1280 on), zoneBars (1284 on), mdcContacts (1285 on), masterCode (1290 on).
// A section absent from the version is left out even when replaced.
#include "support/line_file_builder.h"

#include <QByteArray>
#include <QString>

struct Tz1750FileBuilder : LineFile {
    Tz1750FileBuilder() {
        version = 1293;
        model = "TZ1750  ";
    }

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// One channel record of the version's length: slot, the fields before the name, the name, the 33
// bytes after it (35 from V1291), all 0 but the receive frequency.
QByteArray Tz1750Channel(int slot, int version, double rx = 438.5, const QByteArray& name = "CH");
// The contact database of the version: its length (3 bytes up to V1278, 4 after), the records and
// `endBytes` more.
QByteArray Tz1750Database(int version, const QByteArray& records, int endBytes = 1);
