#pragma once
// The default (new) codeplug. InitData turns the working set into a new codeplug named "new.rdt"
// without a file and copies it into the file image, so that it counts as unchanged. It starts from a
// blank set, so New builds the same codeplug whatever was open before; the section initialisers then
// write their defaults in a fixed order (later steps read the band limits current at that moment).
// Last, the channels made from the stored template get the reference checks of the upkeep.
#include "model/channel_records.h"
#include "model/legacy_records.h"

#include <array>
#include <cstdint>
#include <memory>

struct Codeplug;

// Legacy reference records outside the table sets, owned here; the recording playback reads them.
// They are made on the first access: a run that never reads them does not write their 2 MB at
// every start.
constexpr int RecordRefCount = 50000;
class RecordRefTable {
public:
    LegacyRefRecord& operator[](int32_t i);
    // Every record numbered (ID = index + 1) and free, from the next access on; other fields stay.
    void Renumber() { renumber_ = true; }

private:
    std::unique_ptr<std::array<LegacyRefRecord, RecordRefCount>> records_;
    bool renumber_ = false;
};
extern RecordRefTable RecordRefs;

class Reporter;

// The working set becomes a new codeplug, and the file image with it; the document's name and
// new-file flag are the document's (src/session).
void InitData(Reporter& reporter);
// The tables of a new codeplug in the given set, its band kept: what InitData makes of the working
// set, without the file image.
void MakeDefaultTables(Codeplug& cp);
// Before the decoders of a radio read: the parts the read replaces (the other data, the contact
// database) start as in a new codeplug, so that no field of the codeplug open before survives in
// a field the radio does not hold, and the same radio reads the same whatever was open. A part
// not chosen for the read is kept.
void ResetForRadioRead(Codeplug& cp, bool otherData, bool database);

// The section initialisers, in the order InitData runs them.
void InitHeadData(Codeplug& cp);
void InitZoneBarsData(Codeplug& cp);
void Init5ToneData(Codeplug& cp);
void InitDTMFData(Codeplug& cp);
void Init2ToneData(Codeplug& cp);
void InitTone2Decodes(Codeplug& cp);   // the 2-Tone decode list only
void InitOptionData(Codeplug& cp);     // Option, tone tips, GPS text, APRS, roaming, Optional_Ex, talker alias
void InitAlertData(Codeplug& cp);
void InitOneKeyData(Codeplug& cp);
void InitEMGCodes(Codeplug& cp);
void InitAesKeys(Codeplug& cp);
void InitArc4Keys(Codeplug& cp);
void InitDefaultChannels(Codeplug& cp);
void InitChannelData(Codeplug& cp);
void InitPersonData(Codeplug& cp);
void InitZoneData(Codeplug& cp);
void InitScanData(Codeplug& cp);
void InitScanSetting(Codeplug& cp, int scanIndex);
// The timings and choices of a new scan list.
ScanSetting DefaultScanSetting();
void InitCBData(Codeplug& cp);
void InitContactData(Codeplug& cp);
void InitLegacyLists(Codeplug& cp);
void InitSMSData(Codeplug& cp);
void InitFMData(Codeplug& cp);
void InitLegacyList14(Codeplug& cp);
void InitRecordRefs();
void InitGCallData(Codeplug& cp);
void InitAutoRepFreqData(Codeplug& cp);

// FM entry number (1..101) in use with that frequency (MHz) and scan flag; outside 1..101 throws
// std::out_of_range.
void SetFmChannel(Codeplug& cp, int number, double frequency, int16_t scan);
