#pragma once
// Versioned TW27 data files built by hand: every section in its smallest form (empty lists, empty
// texts, codes of 0) for the file's version, any of which a test replaces by its own bytes.
//
// Section names, in payload order: head, store (1253 on), tone5, infoCode, infoStart, infoEnd,
// info, tone5Late (1283 on), encInfo, dtmfCodes, dtmf, tone2, inf, option, alert, oneKey, channels,
// persons, zones, scans, callBook, contacts, database, friends (1236 on), messages, fm, groups,
// emgCodes, offsets, tone2Decodes, toneTips, gps, aprs, roamChannels (1233 on), roamZones (1248 on),
// aprsExt, options2, talkAlias (1254 on), aesKeys (1261 on), zoneBars (1291 on), arc4Keys (1297 on),
// mdc (1299 on), nxdn (settings to group lists, 1302 on), privates (1302 on), mdcContacts,
// masterCode and privatesRx (1305 on).
// A section absent from the version is left out even when replaced.
#include "support/line_file_builder.h"

#include <QByteArray>
#include <QString>

struct Tw27FileBuilder : LineFile {
    Tw27FileBuilder() {
        version = 1306;
        model = "TW27M   ";
    }

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// One channel record of the version's length: index, the fixed 49 bytes around the name, and the
// fields the version adds (all 0 but the receive frequency).
QByteArray Tw27Channel(int index, int version, double rx = 438.5, const QByteArray& name = "CH");
