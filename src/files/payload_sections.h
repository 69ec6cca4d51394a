#pragma once
// Sections 10 to 36 of the data-file payload, in file order. The frame (payload_frame.h) calls them
// right after the state information (section 9), in this order, then ends the payload; the master
// code's last byte is the payload's last byte. PayloadSections10To36 runs them all.
//
//   10 OneTouchKeySection         one-touch keys: a counted list (B) of the keys that differ from
//                                 their defaults: number 0..17, Kind, MenuType, CallAttr B, CallList
//                                 L 2, CallKind, Content_ID B
//   11 ChannelSection             channels in use: count L 2, per channel index W (0..4001) and the
//                                 fields of 32 rows, rows 13 to 32 from V1237 to V1303; before V1303
//                                 the user is asked once whether TXCC takes each channel's CC
//   12 RadioIdSection             radio IDs: count B, index B, Code L 3, Name Z 26 (Z 16 up to V1254)
//   13 ZoneSection                zones: count B, index B, CH_Count B, members W, CurWorkCH W,
//                                 CurWorkCH_Sub W, ZoneName Z 16; then from V1292 one hide B per zone
//   14 ScanListSection            scan lists: count B, index B, Name Z 16, the scan settings, members
//   15 CallBookSection            call book: count B, index B, Num B, CallID T Num, CBName Z 15
//   16 DigitalContactSection      contact list, compressed (N L 3 and N bytes) when FileEditionFlag
//                                 is 1, else plain (count L 2, index, Call_Type, Code L 4, Ring, texts)
//   17 ContactDatabaseSection     contact database, compressed: N L 4 (L 3 up to V1285), N bytes
//   18 FriendSection              from V1236: count L 2, database indexes L 3
//   19 MessageSection             prefab messages: count B, index B, Context Z 200
//   20 FmChannelSection           FM channels: count B, index B (0..100), Scan B, RxFre F 2 2
//   21 RxGroupListSection         RX group lists (trimmed first): count B, index B, G_Name Z 35,
//                                 G_Count B, members L 2
//   22 EncryptionCodeSection      encryption codes that are set: count B, index B, Code_N, Code_E L 2
//   23 AutoRepeaterOffsetSection  offsets of 0.001 MHz or more: count B, index B, offset F 5 3
//   24 Tone2DecodeSection         2-Tone decodes: count B, index B (0..15), F 1 2, F 1 2, B, Z 16
//   25 ToneTipSection             melodies S, E, O (A and B from V1297): five steps of Freq, Time L 2
//   26 GpsExampleTextSection      Z 32
//   27 AprsFirstBlockSection      APRS beacon settings (AprsTxPower, AprsPrewave from V1233)
//   28 RoamingChannelSection      from V1233: count L 2, index W, RX_Freq, TX_Freq F 5 4, CC, Slot B
//                                 (V1234), WCName Z 16 (V1236)
//   29 RoamingZoneSection         from V1248: count L 2, index W, Name Z 16, member count B, members B
//   30 AprsSecondBlockSection     APRS fields added from V1240 to V1302
//   31 FurtherSettingsSection     Optional_Ex, from V1241, grown by 34 groups up to V1304
//   32 TalkerAliasSection         from V1254: four B, ExTxTalkAliasName Z 27
//   33 AesKeySection              from V1261: 255 keys of EMG_Key T 64 (T 32 up to V1270), two B
//   34 GpsZoneBarSection          from V1292: bars 0..15 (16..31 from V1295) of ten B and Radius L 2;
//                                 files of V1261 to V1291 reset the bars, older ones leave them
//   35 Arc4KeySection             from V1299: 255 keys of key_id B, emg_key T 10
//   36 MasterCodeSection          from V1302: Code L 3, Name Z 26, Valid B
//
// Each section walks one part of a set in both directions (payload_io.h): the writer stores the
// newest layout from the set, the reader fills the set from a file of any accepted version, resets
// what its section resets and gives the fields an older file lacks their fixed values (or leaves
// them). Every count, index and length a reader takes from the file is checked before it is used;
// a bad one throws TzError (BadData). A value that its stored field cannot hold (a frequency, an ID
// above 16777215, a tone-tip step above 65535, more than 65535 friends...) stops the writer with a
// TzError naming the record and the field, e.g. "Channel 12: RX_Fre"; one-byte fields keep the
// low byte of the value, as the format always did.
//
// Explicitly instantiated for PayloadWriter and PayloadReader.
#include "files/payload_io.h"

struct Codeplug;

template <class IO>
void OneTouchKeySection(IO& io, Codeplug& cp);   // 10
template <class IO>
void ChannelSection(IO& io, Codeplug& cp);   // 11
template <class IO>
void RadioIdSection(IO& io, Codeplug& cp);   // 12
template <class IO>
void ZoneSection(IO& io, Codeplug& cp);   // 13
template <class IO>
void ScanListSection(IO& io, Codeplug& cp);   // 14
template <class IO>
void CallBookSection(IO& io, Codeplug& cp);   // 15
template <class IO>
void DigitalContactSection(IO& io, Codeplug& cp);   // 16
template <class IO>
void ContactDatabaseSection(IO& io, Codeplug& cp);   // 17
template <class IO>
void FriendSection(IO& io, Codeplug& cp);   // 18
template <class IO>
void MessageSection(IO& io, Codeplug& cp);   // 19
template <class IO>
void FmChannelSection(IO& io, Codeplug& cp);   // 20
template <class IO>
void RxGroupListSection(IO& io, Codeplug& cp);   // 21
template <class IO>
void EncryptionCodeSection(IO& io, Codeplug& cp);   // 22
template <class IO>
void AutoRepeaterOffsetSection(IO& io, Codeplug& cp);   // 23
template <class IO>
void Tone2DecodeSection(IO& io, Codeplug& cp);   // 24
template <class IO>
void ToneTipSection(IO& io, Codeplug& cp);   // 25
template <class IO>
void GpsExampleTextSection(IO& io, Codeplug& cp);   // 26
template <class IO>
void AprsFirstBlockSection(IO& io, Codeplug& cp);   // 27
template <class IO>
void RoamingChannelSection(IO& io, Codeplug& cp);   // 28
template <class IO>
void RoamingZoneSection(IO& io, Codeplug& cp);   // 29
template <class IO>
void AprsSecondBlockSection(IO& io, Codeplug& cp);   // 30
template <class IO>
void FurtherSettingsSection(IO& io, Codeplug& cp);   // 31
template <class IO>
void TalkerAliasSection(IO& io, Codeplug& cp);   // 32
template <class IO>
void AesKeySection(IO& io, Codeplug& cp);   // 33
template <class IO>
void GpsZoneBarSection(IO& io, Codeplug& cp);   // 34
template <class IO>
void Arc4KeySection(IO& io, Codeplug& cp);   // 35
template <class IO>
void MasterCodeSection(IO& io, Codeplug& cp);   // 36

// Sections 10 to 36 in file order.
template <class IO>
void PayloadSections10To36(IO& io, Codeplug& cp) {
    OneTouchKeySection(io, cp);
    ChannelSection(io, cp);
    RadioIdSection(io, cp);
    ZoneSection(io, cp);
    ScanListSection(io, cp);
    CallBookSection(io, cp);
    DigitalContactSection(io, cp);
    ContactDatabaseSection(io, cp);
    FriendSection(io, cp);
    MessageSection(io, cp);
    FmChannelSection(io, cp);
    RxGroupListSection(io, cp);
    EncryptionCodeSection(io, cp);
    AutoRepeaterOffsetSection(io, cp);
    Tone2DecodeSection(io, cp);
    ToneTipSection(io, cp);
    GpsExampleTextSection(io, cp);
    AprsFirstBlockSection(io, cp);
    RoamingChannelSection(io, cp);
    RoamingZoneSection(io, cp);
    AprsSecondBlockSection(io, cp);
    FurtherSettingsSection(io, cp);
    TalkerAliasSection(io, cp);
    AesKeySection(io, cp);
    GpsZoneBarSection(io, cp);
    Arc4KeySection(io, cp);
    MasterCodeSection(io, cp);
}
