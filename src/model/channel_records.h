#pragma once
// Record types of the channel side of the codeplug: channels (and the two VFO records and the
// default channel), zones, scan lists, RX group lists, roaming channels and zones, auto-repeater
// offsets, GPS zone bars and FM broadcast channels.
//
// Widths are those of the codeplug: 16-bit and 32-bit fields signed, bytes unsigned. References are
// 0-based indexes of the target unless a field says otherwise. Fields named Reserved_* hold bytes
// that no editor shows; they travel unchanged with the record so that its packed form keeps its size.
#include "model/fixed_text.h"

#include <QString>

#include <array>
#include <cstdint>

// One channel; also VFO A, VFO B and the default channel. Packed form: 143 bytes.
struct ChannelData {
    int16_t ID = 0;          // record number (index + 1)
    int16_t Valid = 0;       // 1 = in use
    double RX_Fre = 0;       // receive frequency, MHz
    int16_t Dup = 0;         // 1 = transmit at RX_Fre + Offset_Fre, 2 = RX_Fre - Offset_Fre, else RX_Fre
    double Offset_Fre = 0;   // repeater offset, MHz
    int16_t Type = 0;        // channel type 0..3
    int16_t Power = 0;
    int16_t WN = 0;   // bandwidth 0..3
    int16_t Invert = 0;
    int16_t OVIE = 0;
    int16_t OacsuSet = 0;
    int16_t TalkAround = 0;
    int16_t Dec_Type = 0;    // receive tone kind 0..3
    int16_t Dec_CTCSS = 0;   // index into the CTCSS table
    int16_t Dec_DCS = 0;     // index into the DCS code list
    int16_t Enc_Type = 0;
    int16_t Enc_CTCSS = 0;
    int16_t Enc_DCS = 0;
    int16_t Define_CTCSS = 0;   // user-defined CTCSS, 0.1 Hz
    int32_t Call_ID = 0;        // index into Contacts
    int16_t Own_ID = 0;         // index into Persons
    int16_t Ptt_ID = 0;
    int16_t RepLock = 0;
    int16_t SQLCON = 0;
    int16_t ScanList = 0;   // index into Scans, 255 = none
    int16_t GroupID = 0;    // number (index + 1) in GCall_List, 0 = none
    int16_t RPGA = 0;
    int16_t RPGRCODE_2T = 0;
    int16_t RPGRCODE_5T = 0;
    int16_t DTMFCode = 0;
    int16_t CC = 0;   // colour code
    int16_t Slot = 0;
    int16_t TDMA = 0;
    int16_t TRUNK = 0;
    int16_t BS_Mode = 0;
    int16_t EMG_Key = 0;
    int16_t Alone = 0;
    int16_t Reserved_EMG_Code = 0;
    int16_t EMG_Kind = 0;
    FixedText<16> Name;
    int32_t Call_ID_Index = 0;   // contact reference pending after a radio read, -1 = none
    int16_t GroupID_Index = 0;
    int16_t R2ToneDecGroup = 0;
    uint8_t link_measure = 0;
    uint8_t simplex = 0;
    uint8_t AprsUpKind = 0;
    uint8_t AprsUpDate = 0;
    uint8_t DigiAprsUpDate = 0;
    uint8_t DigiAprsUpNum = 0;
    int16_t Offset_Fre_Ex = 0;   // number 1..250 in AutoRepFreqs, 0 = none
    uint8_t CurRoamZone = 0;
    uint8_t Response = 0;
    uint8_t roam_forbid = 0;
    uint8_t set_tdma_item_en = 0;
    uint8_t NormalEmgCode = 0;
    uint8_t mul_emg = 0;
    uint8_t random_emg = 0;
    uint8_t sms_rec = 0;
    uint8_t rec_only = 0;
    uint8_t R5toneBot = 0;
    uint8_t R5ToneEot = 0;
    uint8_t auto_scan = 0;
    uint8_t ana_aprs_mute = 0;
    uint8_t SctTxTalkAliasEn = 0;
    uint8_t dif_slot = 0;
    uint8_t AnaAprsTxPath = 0;
    uint8_t Arc4EmgCode = 0;
    uint8_t ex_emg_kind = 0;
    uint8_t TXCC = 0;   // transmit colour code

    bool operator==(const ChannelData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("RX_Fre", r.RX_Fre);
        f("Dup", r.Dup);
        f("Offset_Fre", r.Offset_Fre);
        f("Type", r.Type);
        f("Power", r.Power);
        f("WN", r.WN);
        f("Invert", r.Invert);
        f("OVIE", r.OVIE);
        f("OacsuSet", r.OacsuSet);
        f("TalkAround", r.TalkAround);
        f("Dec_Type", r.Dec_Type);
        f("Dec_CTCSS", r.Dec_CTCSS);
        f("Dec_DCS", r.Dec_DCS);
        f("Enc_Type", r.Enc_Type);
        f("Enc_CTCSS", r.Enc_CTCSS);
        f("Enc_DCS", r.Enc_DCS);
        f("Define_CTCSS", r.Define_CTCSS);
        f("Call_ID", r.Call_ID);
        f("Own_ID", r.Own_ID);
        f("Ptt_ID", r.Ptt_ID);
        f("RepLock", r.RepLock);
        f("SQLCON", r.SQLCON);
        f("ScanList", r.ScanList);
        f("GroupID", r.GroupID);
        f("RPGA", r.RPGA);
        f("RPGRCODE_2T", r.RPGRCODE_2T);
        f("RPGRCODE_5T", r.RPGRCODE_5T);
        f("DTMFCode", r.DTMFCode);
        f("CC", r.CC);
        f("Slot", r.Slot);
        f("TDMA", r.TDMA);
        f("TRUNK", r.TRUNK);
        f("BS_Mode", r.BS_Mode);
        f("EMG_Key", r.EMG_Key);
        f("Alone", r.Alone);
        f("Reserved_EMG_Code", r.Reserved_EMG_Code);
        f("EMG_Kind", r.EMG_Kind);
        f("Name", r.Name);
        f("Call_ID_Index", r.Call_ID_Index);
        f("GroupID_Index", r.GroupID_Index);
        f("R2ToneDecGroup", r.R2ToneDecGroup);
        f("link_measure", r.link_measure);
        f("simplex", r.simplex);
        f("AprsUpKind", r.AprsUpKind);
        f("AprsUpDate", r.AprsUpDate);
        f("DigiAprsUpDate", r.DigiAprsUpDate);
        f("DigiAprsUpNum", r.DigiAprsUpNum);
        f("Offset_Fre_Ex", r.Offset_Fre_Ex);
        f("CurRoamZone", r.CurRoamZone);
        f("Response", r.Response);
        f("roam_forbid", r.roam_forbid);
        f("set_tdma_item_en", r.set_tdma_item_en);
        f("NormalEmgCode", r.NormalEmgCode);
        f("mul_emg", r.mul_emg);
        f("random_emg", r.random_emg);
        f("sms_rec", r.sms_rec);
        f("rec_only", r.rec_only);
        f("R5toneBot", r.R5toneBot);
        f("R5ToneEot", r.R5ToneEot);
        f("auto_scan", r.auto_scan);
        f("ana_aprs_mute", r.ana_aprs_mute);
        f("SctTxTalkAliasEn", r.SctTxTalkAliasEn);
        f("dif_slot", r.dif_slot);
        f("AnaAprsTxPath", r.AnaAprsTxPath);
        f("Arc4EmgCode", r.Arc4EmgCode);
        f("ex_emg_kind", r.ex_emg_kind);
        f("TXCC", r.TXCC);
    }
};

// A zone. Packed form: 612 bytes; the sibling model's 611-byte zone shows ten bytes between
// CurWorkCH_Sub and ZoneName, and the rest lies around hide.
struct Zone {
    int16_t ID = 0;
    int16_t Valid = 0;
    int16_t CH_Count = 0;                  // members, 0..250
    std::array<int16_t, 250> CH_Index{};   // channel indexes 0..3999 in order, -1 (65535) = empty slot
    int16_t CurWorkCH = 0;                 // current channel A: a channel index
    int16_t CurWorkCH_Sub = 0;             // current channel B: a channel index
    std::array<uint8_t, 10> Reserved_Zone1{};
    FixedText<16> ZoneName;
    std::array<uint8_t, 1> Reserved_Zone2{};
    uint8_t hide = 0;   // 1 = hidden on the radio
    std::array<uint8_t, 74> Reserved_Zone3{};

    bool operator==(const Zone&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("CH_Count", r.CH_Count);
        f("CH_Index", r.CH_Index);
        f("CurWorkCH", r.CurWorkCH);
        f("CurWorkCH_Sub", r.CurWorkCH_Sub);
        f("Reserved_Zone1", r.Reserved_Zone1);
        f("ZoneName", r.ZoneName);
        f("Reserved_Zone2", r.Reserved_Zone2);
        f("hide", r.hide);
        f("Reserved_Zone3", r.Reserved_Zone3);
    }
};

// Scan behaviour of a scan list. Scn_PriorityCH1/2: 0 = off, 1 = the selected channel, n >= 2 = the
// channel with index n - 2.
struct ScanSetting {
    uint8_t Scn_Mode = 0;
    uint8_t Scn_PriorityCh = 0;
    int16_t Scn_PriorityCH1 = 0;
    int16_t Scn_PriorityCH2 = 0;
    uint8_t Scn_RevertCh = 0;
    uint8_t Scn_LookBackTimeA = 0;
    uint8_t Scn_LookBackTimeB = 0;
    uint8_t Scn_DropoutDelay = 0;
    uint8_t Scn_DwellTime = 0;

    bool operator==(const ScanSetting&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Scn_Mode", r.Scn_Mode);
        f("Scn_PriorityCh", r.Scn_PriorityCh);
        f("Scn_PriorityCH1", r.Scn_PriorityCH1);
        f("Scn_PriorityCH2", r.Scn_PriorityCH2);
        f("Scn_RevertCh", r.Scn_RevertCh);
        f("Scn_LookBackTimeA", r.Scn_LookBackTimeA);
        f("Scn_LookBackTimeB", r.Scn_LookBackTimeB);
        f("Scn_DropoutDelay", r.Scn_DropoutDelay);
        f("Scn_DwellTime", r.Scn_DwellTime);
    }
};

// Members of a scan list.
struct ChannelList2 {
    int16_t CH_Count = 0;   // members, 0..50
    std::array<int16_t, 50> Zone_Index{};
    std::array<int16_t, 50> CH_Index{};   // channel indexes 0..3999 in order, -1 = empty slot

    bool operator==(const ChannelList2&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("CH_Count", r.CH_Count);
        f("Zone_Index", r.Zone_Index);
        f("CH_Index", r.CH_Index);
    }
};

// A scan list. Packed form: 298 bytes; 64 bytes follow the member list.
struct ScanList {
    int16_t ID = 0;
    int16_t Valid = 0;
    FixedText<16> Name;
    FixedText<1> Reserved_Name;
    ::ScanSetting ScanSetting;
    ::ChannelList2 ChannelList2;
    std::array<uint8_t, 64> Reserved_Scan{};

    bool operator==(const ScanList&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Name", r.Name);
        f("Reserved_Name", r.Reserved_Name);
        f("ScanSetting", r.ScanSetting);
        f("ChannelList2", r.ChannelList2);
        f("Reserved_Scan", r.Reserved_Scan);
    }
};

// An RX group list. Packed form: 297 bytes.
struct GCall {
    int16_t ID = 0;
    int16_t Valid = 0;
    FixedText<35> G_Name;
    int16_t G_Count = 0;                // members, 0..64
    std::array<int32_t, 64> G_Call{};   // indexes into Contacts in order, -1 = empty slot

    bool operator==(const GCall&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("G_Name", r.G_Name);
        f("G_Count", r.G_Count);
        f("G_Call", r.G_Call);
    }
};

// A roaming channel; its number is its index + 1 (no ID field).
struct Wander_CH {
    int16_t Valid = 0;
    double RX_Freq = 0;   // MHz
    double TX_Freq = 0;   // MHz
    uint8_t CC = 0;
    uint8_t Slot = 0;
    FixedText<16> WCName;

    bool operator==(const Wander_CH&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Valid", r.Valid);
        f("RX_Freq", r.RX_Freq);
        f("TX_Freq", r.TX_Freq);
        f("CC", r.CC);
        f("Slot", r.Slot);
        f("WCName", r.WCName);
    }
};

// A roaming zone.
struct RomaZone {
    int16_t ID = 0;
    int16_t Valid = 0;
    FixedText<16> Name;
    int16_t RomaCH_Count = 0;                 // members, 0..64
    std::array<int16_t, 64> RomaCH_Index{};   // indexes into Wander_CHs in order

    bool operator==(const RomaZone&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Name", r.Name);
        f("RomaCH_Count", r.RomaCH_Count);
        f("RomaCH_Index", r.RomaCH_Index);
    }
};

// An auto-repeater offset in MHz; 0 = the entry holds none. Channels refer to entry n (1..250).
using AutoRepFreq = double;

// A GPS zone-switch entry (OnOff in place of Valid). Besides the position it carries a text of
// variable length and a 16-character text that no editor shows; it has no packed form.
struct STR_ZONE_BARS {
    uint8_t OnOff = 0;   // 1 = active
    uint8_t Zone = 0;    // zone index 0..249, 255 = none
    int16_t LatiDegree = 0;
    int16_t LatiMinInt = 0;
    int16_t LatiMinMark = 0;
    int16_t LatiKind = 0;
    int16_t LongtiDegree = 0;
    int16_t LongtiMinInt = 0;
    int16_t LongtiMinMark = 0;
    int16_t LongtiKind = 0;
    QString Reserved_Text;
    int32_t Radius = 0;
    FixedText<16> Reserved_Name;

    bool operator==(const STR_ZONE_BARS&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("OnOff", r.OnOff);
        f("Zone", r.Zone);
        f("LatiDegree", r.LatiDegree);
        f("LatiMinInt", r.LatiMinInt);
        f("LatiMinMark", r.LatiMinMark);
        f("LatiKind", r.LatiKind);
        f("LongtiDegree", r.LongtiDegree);
        f("LongtiMinInt", r.LongtiMinInt);
        f("LongtiMinMark", r.LongtiMinMark);
        f("LongtiKind", r.LongtiKind);
        f("Reserved_Text", r.Reserved_Text);
        f("Radius", r.Radius);
        f("Reserved_Name", r.Reserved_Name);
    }
};

// An FM broadcast channel; entry 101 of FMDadas is the FM VFO. Packed form: 30 bytes.
struct Fmdata {
    int16_t ID = 0;
    int16_t Valid = 0;
    int16_t Scan = 0;   // 1 = in the FM scan
    double RxFre = 0;   // MHz
    std::array<uint8_t, 16> Reserved_Fm{};

    bool operator==(const Fmdata&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Scan", r.Scan);
        f("RxFre", r.RxFre);
        f("Reserved_Fm", r.Reserved_Fm);
    }
};
