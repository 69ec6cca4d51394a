#pragma once
// Tool > Export: the codeplug as a data file of the older sibling model, in its whole-record count
// layout (files/tz5130_layout.h).
//
// The export reads the working tables through a scratch set of its own and writes nothing into any
// table set: the file image, and so the question whether the codeplug changed, stay as they were.
// The file goes to a temporary file beside the target that replaces it only when complete.
#include "files/tz5130_layout.h"

#include <QString>

#include <memory>
#include <vector>

class Reporter;
struct Codeplug;

// The converters into the sibling's forms. Each starts from a zeroed record and copies what the
// sibling's record has a place for; fixed values stand where the sibling needs them.
std::vector<Tz5130_ChannelData> Get_TZ5130_Channels(const Codeplug& set);
std::vector<Tz5130_Person> Get_TZ5130_Persons(const Codeplug& set);
std::vector<Tz5130_Zone> Get_TZ5130_Zones(const Codeplug& set);
Tz5130_Tone5Data Get_TZ5130_Tone5(const Tone5Data& t);
DTMFData Get_TZ5130_DTMF(const DTMFData& d);
Tone2Data Get_TZ5130_Tone2(const Tone2Data& t);
// The format flags as the record has them; the export sets them afterwards.
Tz5130_Option Get_TZ5130_Option(const Option& o);
Tz5130_Alert Get_TZ5130_Alert(const Alert& a);
OneKey Get_TZ5130_OneKey(const OneKey& k);
Tz5130_APRS_Information Get_TZ5130_APRS(const APRS_Information& a);
Tz5130_Optional_Ex Get_TZ5130_Optional_Ex(const Optional_Ex& e);

// Everything the export file holds, built from the set: the head "TZ5130E " with the band code
// and "V102"; contacts compressed when `compressContacts` (the "Soft_English" edition); the band
// limits of the program's bands. A contact that the compressed form cannot hold throws TzError.
std::unique_ptr<Tz5130File> BuildTz5130File(const Codeplug& set, bool compressContacts);

// The bytes of the export file.
QByteArray Tz5130FileBytes(Tz5130File& file);

// Shows text 302536, writes the working codeplug to the path and says "Export File OK", or text
// 99113 with what went wrong (nothing is written then). The file is packed in `scratch`, which the
// export overwrites; the working codeplug only lends it its contact database.
void ExportOldModelFile(const QString& path, Codeplug& scratch, Reporter& reporter);
