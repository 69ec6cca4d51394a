#pragma once
// Versioned ZFLN4X data files built by hand: every section in its smallest form (empty lists, empty
// texts, codes of 0) for the file's version, any of which a test replaces by its own bytes.
//
// Section names, in payload order: head, tone5, infoCode, infoStart, infoEnd, info, encInfo,
// dtmfCodes (start, end, kill, stun), dtmf, tone2, inf, option, alert, oneKey, channels, persons,
// zones, scans, callBook, contacts, database, friends (1236 on), messages, fm, groups, emgCodes,
// offsets, tone2Decodes, toneTips, gps, aprs, roaming (1233 on: APRS power, preamble, roaming
// channels), romaZones (1248 on), digitalAprs (1240 on), extensions (1241 on), talkAlias (1254 on),
// trailerText, trailerBytes (1268 on). A section absent from the version is left out even when set.
#include "support/versioned_file_builder.h"

// `contactStore` is the head's byte from 1253 on.
struct Zfln4xFileBuilder : VersionedFileBuilder {
    Zfln4xFileBuilder() : VersionedFileBuilder(1274, "ZFLN4X  ") {}

protected:
    std::span<const SectionFrom> Order() const override;
    QByteArray Smallest(const QString& name) const override;
};

// A channel entry of the version's form: its W index, the fields up to the name, the 2-Tone decode
// group and the bytes the version appends, all 0 but those given.
QByteArray Zfln4xChannel(int index, int version, double rxMHz = 438.5, const QByteArray& name = "CH", int callId = 0);
