#pragma once
// The payload of the ".rdt" data file: one stream of sections without headers or lengths, in a
// fixed order; a reader finds a field only by reading every field before it.
//
//    1 head                 2 edition flag         3 5-Tone settings      4 DTMF settings
//    5 2-Tone settings      6 general settings     7 alarm settings       8 quick calls
//    9 state information   10 one-touch keys      11 channels            12 radio IDs
//   13 zones               14 scan lists          15 call book           16 digital contacts
//   17 contact database    18 friend marks        19 prefab messages     20 FM channels
//   21 RX group lists      22 encryption codes    23 auto-repeater offsets
//   24 2-Tone decode list  25 tone tips           26 GPS example text    27 APRS, first block
//   28 roaming channels    29 roaming zones       30 APRS, second block  31 further settings
//   32 talker alias        33 AES keys            34 GPS zone bars       35 ARC4 keys
//   36 master code
//
// The writer always writes the layout of "V1304"; the parser reads every version from "V1231" on,
// and a field group a file's version lacks takes no byte (file_versions.h decides which). The
// payload ends exactly after the master code's last byte: a payload that is longer or shorter than
// its version's layout is damaged.
//
// Both directions run the same walk (WalkPayload) over one table set; the writer serialises the
// file image, the parser fills a set that starts as a copy of the file image, so fields the file
// does not hold keep the values they had.
#include "files/file_cursor.h"
#include "files/payload_io.h"

#include <QString>

struct Codeplug;

// Every section in file order.
template <class IO>
void WalkPayload(IO& io, Codeplug& cp);

// The walk inputs from the program's state: FileEditionFlag 1 for the edition "Soft_English" (else
// 0), and the receive limits of the current bands for the auto-repeater limits of older files.
PayloadWalkContext ProgramWalkContext();

// Writes the payload of the set in the current layout into the cursor (position 0, cut to the
// payload length), with the walk's FileEditionFlag; the walk comes back with what the writer counted.
// A value that cannot be stored throws TzError; nothing has been written to any file then. The
// packers of the counted lists trim texts and member counts of the set as they go.
void Set_FileData(Codeplug& image, FileCursor& cursor, PayloadWalkContext& walk);

// Parses the payload of a file of the given version (e.g. "V1304") into the set. False, after the
// message "Get_FileData_Ver_Error", when the version is not accepted, a value is damaged, the data
// ends early or goes on after the layout's end; the set is then partly overwritten. A warning that
// the parse meets many times (one per damaged entry) is shown once, with the number of entries.
// Messages and the questions of older files go to the reporter; the reason of a failure is logged.
// The walk comes back with FileEditionFlag as the file gave it. Nothing but the set changes.
[[nodiscard]] bool Get_FileData_Ver(FileCursor& payload, const QString& fileDataVersion, Codeplug& into,
                                    PayloadWalkContext& walk, Reporter& reporter);
