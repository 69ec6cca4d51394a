#pragma once
// The search conditions kept in the settings file (section "language" of "\language\mysetup.ini"),
// beside the port of the radio link. Times are written as "yyyy-MM-dd hh:mm:ss", which reads back to
// the same time on every machine.
#include "tools/recordings/recording_records.h"

#include <cstdint>

// Reads the stored conditions over `s`; a key that is missing or does not convert keeps the value
// `s` had, so a fresh install opens with the defaults. `comPort` likewise.
void Load_RecSearchSet(RecSearchSet& s, int16_t& comPort);
// Writes the port and the conditions; false when the settings file refused a key.
[[nodiscard]] bool Save_RecSearchSet(const RecSearchSet& s, int16_t comPort);

QString RecSearchTimeText(const QDateTime& t);
// Invalid when the text is no such time.
QDateTime RecSearchTimeFromText(const QString& text);
