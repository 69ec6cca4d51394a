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
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

struct Tz5130FileBuilder {
    int version = 1244;
    QByteArray model = "TZ5130E ";
    int16_t band = 0;
    QByteArray modelVersion = "V102";
    int contactStore = 1;
    std::map<QString, QByteArray> sections;

    Tz5130FileBuilder& Set(const QString& name, const QByteArray& bytes) {
        sections[name] = bytes;
        return *this;
    }
    QByteArray Section(const QString& name) const;
    QByteArray Payload() const;
    // The container: version text, payload length, payload, version text.
    QByteArray File() const;
    QByteArray VersionText() const { return "V" + QByteArray::number(version); }
};
