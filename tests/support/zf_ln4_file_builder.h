#pragma once
// Versioned ZF-LN4 data files built by hand: every section in its smallest form (empty lists, empty
// texts, codes of 0) for the file's version, any of which a test replaces by its own bytes.
//
// Section names, in payload order: head, tone5, infoCode, infoStart, infoEnd, info, encInfo,
// dtmfCodes, dtmf, tone2, inf, option, alert, oneKey, channels, persons, zones, scans, callBook,
// contacts, database, friends (1236 on), messages, fm, groups, emgCodes, offsets, tone2Decodes,
// toneTips, gps, aprs, roaming (1233 on: APRS power, preamble, roaming channels), tail. A section
// absent from the version is left out even when replaced.
#include "support/versioned_file_builder.h"

struct ZfLn4FileBuilder : VersionedFileBuilder {
    ZfLn4FileBuilder() : VersionedFileBuilder(1243, "ZF-LN4  ") {}

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// A channel entry of the version's form: its W index, then the fields up to the name and the tails.
QByteArray ZfLn4Channel(int index, int version, double rxMHz = 438.5, double offsetMHz = 0, int callId = 0,
                        const QByteArray& name = "CH");
