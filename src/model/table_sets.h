#pragma once
// The program's three table sets and the state kept beside them.
//
//   Cur()        the working set: what the user edits, what the radio image, the exchanges and
//                the editors read and write;
//   FileImage()  the state last loaded, saved, read from the radio or made by New; the data-file
//                reader and writer work on it and the change detection compares it with Cur();
//   Staging()    the CSV import's copies, checked before they replace working tables.
//
// Each set has its own 500000-entry contact database. Start-up calls AllocateTableSets() before
// anything else touches a set; code that works on a set takes it as a parameter, and Cur() is the
// one accessor the windows use.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Reporter;
struct BandLimits;
struct Codeplug;

// Creates the working set and the file image (once; later calls change nothing). The staging set
// is made on its first use.
void AllocateTableSets();
Codeplug& Cur();
Codeplug& FileImage();
Codeplug& Staging();
// Gives the staging set's memory back (megabytes of tables); the next Staging() makes it anew. A save
// does, with the other memory kept for the next job.
void ReleaseStaging();
// Makes `set` the file image and hands the former file image back in its place: a file image
// parsed aside becomes the image without a copy. References to the former image now name `set`.
void ExchangeFileImage(std::unique_ptr<Codeplug>& set);

// One flag per grid list 0..20: true while the list clipboard holds a record of that list.
constexpr int GridListCount = 21;
extern std::array<bool, GridListCount> ClipFlag;

// Working set -> file image. Stamps the working head first (Model "TZ6240II" as 8 characters,
// Version "V101"), so that the copy counts as unchanged. A failure shows
// "GetCurAllData_Error".
void GetCurAllData(Reporter& reporter);
// The same when only the contact-database entries from `first` to `end` - 1 can differ between the
// two sets (a save has compared them): only those are copied.
void GetCurAllData(Reporter& reporter, int32_t first, int32_t end);
// File image -> working set. The current model name follows the copied head (the band comes with it),
// and the APRS unit choice follows the copied APRS record.
void SetCurAllData();

// The band variant is the working codeplug's (SettingsData.Band); the limits derive from it.
void SetBandCode(int16_t code);
const BandLimits& CurrentBand();
