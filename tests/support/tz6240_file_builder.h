#pragma once
// Data files with the model code "TZ6240" built by hand from the file format: the TZ3910 builder
// (tz3910_file_builder.h) where the layouts agree, the TZ6240 sections where they differ.
#include "support/tz3910_file_builder.h"

#include <QByteArray>

#include <initializer_list>

// The head: the storage byte only from version 1253.
QByteArray Tz6240Head(int version, int band = 0, const QByteArray& modelVersion = "V102", int contactStore = 1);
// 5-Tone, DTMF and 2-Tone in their smallest form; `decode` the decode code (6 bytes at most up to
// version 1238, 7 from 1239).
QByteArray Tz6240Signalling(int version, const QByteArray& decode = QByteArray());
// The main record of the settings: key k holds k + 1, MeasurePeriod `measure`, every other byte 0.
QByteArray Tz6240OptionRecord(int version, int measure = 7);
// Alarms and quick calls as for TZ3910, then the one-key entries given by their indexes (kind 2).
QByteArray Tz6240AlertAndOneKey(std::initializer_list<int> oneKeys = {});
// One channel record: the TZ3910 record up to R2ToneDecGroup, then the gated fields; the fields
// from roam_forbid on hold 1, 2, 3... in file order.
QByteArray Tz6240ChannelRecord(int version, const Tz3910Channel& c);
QByteArray Tz6240ChannelSection(int version, std::initializer_list<Tz3910Channel> records);
// One radio ID (count 1) with its name, then no zones and no scan lists.
QByteArray Tz6240IdsZonesScans(int version, const QByteArray& name);
// The contacts with a compressed contact list: `contactBlock` and `databaseBlock` are the records
// of the two blocks (each ended by one 0 byte), then the friend count 0 where the version has it.
QByteArray Tz6240Contacts(int version, const QByteArray& contactBlock = QByteArray(),
                          const QByteArray& databaseBlock = QByteArray());
// A roaming-channel record of the version: index, 145.5 and 146.1 MHz, CC 3 and Slot 1, a name.
QByteArray Tz6240RoamingChannel(int version, int index);
// APRS with the roaming lists (count and records; empty: none) where the version has them.
QByteArray Tz6240Aprs(int version, const QByteArray& channels = QByteArray(2, '\0'),
                      const QByteArray& zones = QByteArray(2, '\0'));
// The tail of the settings: repeater frequencies 145.1, 145.2, 435.1 and 435.2 MHz, every other byte 0.
QByteArray Tz6240OptionTail(int version);
QByteArray Tz6240EndTables(int version);

// Every section in the TZ6240 form but the channels and the radio IDs, zones and scan lists,
// which are the TZ3910 ones.
struct Tz6240FileBuilder : Tz3910FileBuilder {
    explicit Tz6240FileBuilder(int version = 1304) : Tz3910FileBuilder(version, "TZ6240") {}

protected:
    QByteArray Smallest(const QString& name) const override;
};
