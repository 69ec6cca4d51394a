/*
 * Builds the codeplug sets that the payload-section tests work on, and runs sections 10 to 36 of a
 * set through the writer and the reader. SmallSet and SharedFullSet hand out sets with every field
 * at its program-start value. FillSections then puts non-default values into each table, pushes
 * chosen fields to the top of what their stored width holds, and marks entries in use by a fixed
 * index pattern. WriteSections and ReadSections pass the PayloadSections10To36 section to WriteOne
 * and ReadOne, so a test usually fills one set, writes it, and reads the bytes into a second set.
 */
#include "section_sets.h"

#include "model/record_fields.h"
#include "support/model/record_filler.h"

#include <type_traits>

namespace {

// An entry counts as in use when its index is a multiple of 3 or is the last index. For 10 entries
// that gives 0, 3, 6 and 9; for 8 entries it gives 0, 3, 6 and 7.
bool InUse(size_t i, size_t size) { return i % 3 == 0 || i + 1 == size; }

template <class Table>
void MarkInUse(Table& table) {
    for (size_t i = 0; i < table.size(); ++i) table[i].Valid = InUse(i, table.size()) ? 1 : 0;
}

// Takes a pointer and a count so that both contact tables can share it. The filler runs first, and
// the lines after it overwrite the identifying fields so that these come from the index and not
// from the filler.
void FillContacts(ContactRecord* table, size_t size, RecordFiller& fill) {
    for (size_t i = 0; i < size; ++i) {
        ContactRecord& c = table[i];
        fill(c);
        c.ID = static_cast<int32_t>(i + 1);
        c.Valid = InUse(i, size) ? 1 : 0;
        c.Call_Type = static_cast<int16_t>(i % 4);
        c.Ring = static_cast<int16_t>((i / 4) % 4);
        // Counts down from 0xFFFFFF, the largest 24-bit value, so entry 0 sits at the top of the
        // range.
        c.Code = static_cast<int32_t>(0xFFFFFF - i);
        c.MyFriend = static_cast<uint8_t>(i % 5 == 0 ? 1 : 0);
    }
}

}   // namespace

std::unique_ptr<Codeplug> SmallSet() {
    std::unique_ptr<Codeplug> set = Codeplug::Create();
    set->RX_Contacts.Resize(64);
    return set;
}

Codeplug& SharedFullSet() {
    // Created on the first call and kept for the rest of the executable, so the 500000-entry
    // database is built only once.
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}

void FillSections(Codeplug& cp) {
    RecordFiller fill;
    auto& keys = cp.SettingsData.OneKey.OneKeys;
    fill(keys);
    keys[3] = {1, 4, 1, 0, 0, 0, 0, 0};   // the defaults of keys 3 and 13: not stored
    keys[13] = {1, 1, 1, 0, 0, 0, 0, 0};
    // The largest 16-bit unsigned value, to test the top of the field's range.
    keys[17].CallList = 65535;

    fill(cp.ChannelDadas);
    MarkInUse(cp.ChannelDadas);
    for (size_t i = 0; i < cp.ChannelDadas.size(); ++i) {
        ChannelData& ch = cp.ChannelDadas[i];
        // Frequencies step by 0.3125 from 136.00125. Taking i % 1000 keeps them under about 448.
        ch.RX_Fre = 136.00125 + static_cast<double>(i % 1000) * 0.3125;
        ch.Offset_Fre = static_cast<double>(i % 10) * 0.6;
        ch.DigiAprsUpDate = static_cast<uint8_t>(i % 2);
        // Every seventh channel gets a negative offset: i = 7 gives -1 - 7 = -8, while i = 3 gives
        // 3.
        ch.Offset_Fre_Ex = static_cast<int16_t>(i % 7 == 0 ? -1 - static_cast<int>(i % 250) : i % 250);
        ch.Call_ID = static_cast<int32_t>(i % 2 == 0 ? 9999 : 65535 - i);
    }
    // The accented letter lies outside ASCII, so this name tests the code-page 1252 conversion.
    cp.ChannelDadas[3].Name = QStringLiteral("Caf\u00e9 4");   // a code-page character in a plain text

    fill(cp.Persons);
    MarkInUse(cp.Persons);
    cp.Persons[0].Code = 16777215;

    fill(cp.Zones);
    MarkInUse(cp.Zones);
    for (size_t i = 0; i < cp.Zones.size(); ++i) {
        cp.Zones[i].CH_Count = static_cast<int16_t>((i * 7) % 251);
        cp.Zones[i].hide = static_cast<uint8_t>(i % 2);
    }
    cp.Zones[0].CH_Count = 250;

    fill(cp.Scans);
    MarkInUse(cp.Scans);
    for (size_t i = 0; i < cp.Scans.size(); ++i) cp.Scans[i].ChannelList2.CH_Count = static_cast<int16_t>(i % 51);

    fill(cp.CBs);
    MarkInUse(cp.CBs);
    for (CB& b : cp.CBs) b.Num = static_cast<int16_t>(b.CallID.Text().size());

    FillContacts(cp.Contacts.data(), cp.Contacts.size(), fill);
    FillContacts(cp.RX_Contacts.begin(), static_cast<size_t>(cp.RX_Contacts.size()), fill);

    fill(cp.PreSMSs);
    MarkInUse(cp.PreSMSs);
    fill(cp.FMDadas);
    MarkInUse(cp.FMDadas);
    cp.FMDadas[0].RxFre = 655.35;
    fill(cp.GCall_List);
    MarkInUse(cp.GCall_List);
    for (size_t i = 0; i < cp.GCall_List.size(); ++i) cp.GCall_List[i].G_Count = static_cast<int16_t>(1 + i % 64);
    cp.GCall_List[0].G_Call[0] = 65535;

    fill(cp.EMG_Codes);
    cp.EMG_Codes[1] = {65535, 65535};
    cp.EMG_Codes[2] = {65535, 0};
    fill(cp.AutoRepFreqs);
    cp.AutoRepFreqs[1] = 0;
    // Values on either side of 0.001. In the count tests, 0.0009 is not packed and 0.001 is.
    cp.AutoRepFreqs[2] = 0.0009;
    cp.AutoRepFreqs[3] = 0.001;
    cp.AutoRepFreqs[4] = 167.77215;

    fill(cp.Tone2_Decodes);
    MarkInUse(cp.Tone2_Decodes);
    cp.Tone2_Decodes[0].FirstTone = 6553.5;
    fill(cp.Opt_ToneTip);
    cp.Opt_ToneTip.B[4].Freq = 65535;
    fill(cp.GpsExampleText);
    fill(cp.APRS_Information);
    cp.APRS_Information.DigiUpId = 16777215;
    fill(cp.Wander_CHs);
    MarkInUse(cp.Wander_CHs);
    fill(cp.RomaZones);
    MarkInUse(cp.RomaZones);
    for (size_t i = 0; i < cp.RomaZones.size(); ++i) cp.RomaZones[i].RomaCH_Count = static_cast<int16_t>(i % 65);
    fill(cp.Optional_Ex);
    fill(cp.Talk_Alias);
    fill(cp.AesKeys);
    fill(cp.ZONE_BARS);
    cp.ZONE_BARS[31].Radius = 65535;
    fill(cp.Arc4Keys);
    fill(cp.MasterCodeData);
    cp.MasterCodeData.Code = 16777215;
}

std::vector<uint8_t> WriteSections(Codeplug& cp, int version, PayloadWalkContext* walk) {
    return WriteOne(SECTION_FN(PayloadSections10To36), cp, version, walk);
}

void ReadSections(const std::vector<uint8_t>& bytes, int version, Codeplug& cp, PayloadWalkContext walk,
                  Reporter& reporter) {
    ReadOne(SECTION_FN(PayloadSections10To36), bytes, cp, version, walk, reporter);
}
