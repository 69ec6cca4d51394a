#pragma once
// Versioned TZ7020 data files built by hand from the file format: every section in its smallest
// form (empty lists, empty texts, codes of 0) for the file's version, any of which a test replaces
// by its own bytes.
//
// Section names, in payload order: head, store (1253 on), tone5, infoCode, infoStart, infoEnd,
// info, tone5Late (1283 on), encInfo, dtmfCodes, dtmf, tone2, inf, option, alert, oneKeyHead (1302
// on), oneKey, channels, persons, zones (with their hide and second-list blocks), scans, callBook,
// contacts, dbCount (1323 on), database, friends (1236 on), messages, fm, groups, emgCodes, offsets,
// tone2Decodes, toneTips, gps, aprs, roamChannels (1233 on), roamZones (1248 on), aprs2, optionEx,
// talkAlias (1254 on), aesKeys (1261 on), zoneBars (1291 on), arc4Keys (1297 on), mdc (1299 on),
// amData, mdcContacts (1302 on), nxdn (settings to group lists, 1302 on), privates (first parts,
// 1303 on), privates2 (second parts), masterCode (1308 on), amZones (1311 on), privatesRx (1312
// on), relays (1313 on). A section absent from the version is left out even when replaced.
#include "support/line_file_builder.h"

#include <QByteArray>
#include <QString>

struct Tz7020FileBuilder : LineFile {
    Tz7020FileBuilder() {
        version = 1323;
        model = "TZ7020  ";
    }

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// One channel record of the version's length: slot, the 49 bytes around the name, and the fields
// the version adds (all 0 but the receive frequency).
QByteArray Tz7020Channel(int slot, int version, double rx = 438.5, const QByteArray& name = "CH");
