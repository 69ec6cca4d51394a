#pragma once
// Versioned TZ5130 data files built by hand: every section in its smallest form (empty lists, empty
// texts, codes of 0) for the file's version, any of which a test replaces by its own bytes.
//
// Section names, in payload order: head, store (1242 on), tone5, infoCode, infoStart, infoEnd, info,
// encInfo, dtmfCodes, dtmf, tone2, inf, option, alert, oneKey, channels, persons, zones, scans,
// callBook, contacts, database, friends (1234 on), messages, fm, groups, emgCodes, offsets,
// tone2Decodes, toneTips, gps, ranges (1238 on), lateOptions (1232 on), aprs (1241 on),
// startChannels (1241 on), lastHeard (1243 on). A section absent from the version is left out even
// when replaced.
#include "support/versioned_file_builder.h"

struct Tz5130FileBuilder : VersionedFileBuilder {
    Tz5130FileBuilder() : VersionedFileBuilder(1244, "TZ5130E ") {}

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// A channel entry of the version's length: index, then 49 to 54 bytes, all 0 but those given.
QByteArray Tz5130Channel(int index, int version, double rxMHz = 438.5, const QByteArray& name = "CH");
