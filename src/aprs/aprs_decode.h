#pragma once
// Received reports, from the radio's bytes to the records the window shows.
//
// A report comes in two pieces: a 32-byte header (its list's index reply) and 256 bytes of content
// (eight data replies of 32). Header of an analog report (list 1), numbers low byte first:
//   0-1 head word, 2-7 call sign (ends at the first 00 or FF), 8 SSID, 12-13 year,
//   14..18 month, day, hour, minute, second, 19 kind (0 position, 1 telemetry, 2 message,
//   3 third party, 4 status, 5 weather, 6 NMEA data, 7 undefined)
// Header of a digital report (list 2):
//   0-1 head word, 2-5 radio ID, 6-7 year, 8..12 month .. second, 16-19 distance in metres
//   (FF FF FF FF: none), 20-21 direction in degrees
// Analog content is already decoded by the radio into fixed places: 0 a byte kept unshown,
// 1 symbol code, 2-3 direction, 4-7 distance, 8-9 humidity, 10 symbol table, 11-13 temperature,
// 14-49 four path pieces of 9, then for a position report 50 course, 55 speed, 60 altitude,
// 66 latitude, 74 longitude, 83 comment; other kinds their text from 50. A weather report holds
// its 8-character head and then the weather letters of the APRS protocol, each followed by its
// value. Digital content holds from byte 5 an NMEA RMC sentence, split at its commas.
#include "aprs/aprs_records.h"
#include "radio/link/tool_list.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

// Text received from the radio: bytes from start, at most length, ending before the first 00 or
// FF byte, decoded as radio texts are, trailing blanks removed and one NUL appended.
QString GetStrByLanguage(std::span<const uint8_t> bytes, int start, int length);

// The header date and time as the grids show it: 2023-5-7 9:3:0.
QString AprsDateTimeText(int year, int month, int day, int hour, int minute, int second);

// Headers of the current read into raw entries 0 to count - 1 of each list, content cleared; the
// entries beyond keep what they held. At most 513 headers of a list are taken.
void Get_AprsRec_FromCommData(AprsReports& t, std::span<const ListIndexEntry> analog,
                              std::span<const ListIndexEntry> digital);

// The decoded tables from raw entries 0 to AnaRecCount - 1 and 0 to DigiRecCount - 1: analog
// reports of every kind but weather, then the digital ones, into AprsShowRecs; analog weather
// reports into AprsWxRecs. Entries past 513 in all are dropped.
void Set_AprsRecShow(AprsReports& t);
// The same after the raw tables were loaded from their files: the counts are first taken as the
// raw entries 0 to 511 whose Day is not 0.
void Set_AprsRecShow_File(AprsReports& t);
