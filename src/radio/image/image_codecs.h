#pragma once
// The table codecs of the radio memory image. Each encoder writes its tables from ctx.Tables into
// ctx.Image and marks the blocks it wrote; each decoder reads them back into ctx.Tables. Every one
// traps its own failures (RunEncoder / RunDecoder, codec_context.h): a failure is shown with the
// codec's label, clears the OK flag of the run and never crosses into the master procedures, which
// call them in the radio's fixed order.
#include "radio/image/codec_context.h"

// Channels, VFOs and the channel bitmap.
void SetCommDataByChannel(CodecContext& ctx);
void GetFreFromCommData(CodecContext& ctx);
// Radio IDs, zones (members, names, A/B positions, hide bitmap) and GPS zone bars.
void SetCommDataByPerson(CodecContext& ctx);
void GetPersonFromCommData(CodecContext& ctx);
void SetCommDataByZone(CodecContext& ctx);
void GetZoneFromCommData(CodecContext& ctx);
void SetCommDataByZoneBars(CodecContext& ctx);
void GetZoneBarsFromCommData(CodecContext& ctx);
// Call book, prefab messages, FM broadcast channels.
void SetCommDataByCB(CodecContext& ctx);
void GetCBFromCommData(CodecContext& ctx);
void SetCommDataByPreSMS(CodecContext& ctx);
void GetPreSMSFromCommData(CodecContext& ctx);
void SetCommDataByFM(CodecContext& ctx);
void GetFMFromCommData(CodecContext& ctx);
// Scan lists and RX group lists.
void SetCommDataByScan(CodecContext& ctx);
void GetScanFromCommData(CodecContext& ctx);
void SetCommDataByGCall(CodecContext& ctx);
void GetGCallFromCommData(CodecContext& ctx);
// 5-Tone, 2-Tone, DTMF.
void SetCommDataBy5Tone(CodecContext& ctx);
void Get5ToneFromCommData(CodecContext& ctx);
void SetCommDataBy2Tone(CodecContext& ctx);
void Get2ToneFromCommData(CodecContext& ctx);
void SetCommDataByDTMF(CodecContext& ctx);
void GetDTMFFromCommData(CodecContext& ctx);

// Digital contacts and the contact database, and their compaction before a write.
void CompactContactList(CodecContext& ctx);
void SetCommDataByContact(CodecContext& ctx);
void GetContactFromCommData(CodecContext& ctx);
// Privacy keys: emergency code table, AES keys, ARC4 keys.
void SetCommDataByEMG_Code(CodecContext& ctx);
void GetEMG_CodeFromCommData(CodecContext& ctx);
void SetCommDataByEMG_Code1(CodecContext& ctx);
void GetEMG_Code1FromCommData(CodecContext& ctx);
void SetCommDataByARC4(CodecContext& ctx);
void GetARC4FromCommData(CodecContext& ctx);
// One-key calls and alarms.
void SetCommDataByOneKey(CodecContext& ctx);
void GetOneKeyFromCommData(CodecContext& ctx);
void SetCommDataByAlarm(CodecContext& ctx);
void GetAlarmFromCommData(CodecContext& ctx);
// Auto-repeater offsets, and the zone fix-up that runs before the zones are written.
void SetCommDataByAutoRepFreqs(CodecContext& ctx);
void GetAutoRepFreqsFromCommData(CodecContext& ctx);
void CheckZoneChannelValid(CodecContext& ctx);

// Optional settings with their stretches: main settings block, boot texts and power-on password,
// talker alias and extended settings, APRS, master code and GPS example text, roaming.
void SetCommDataByOption(CodecContext& ctx);
void GetOptionFromCommData(CodecContext& ctx);

// The master procedures: every codec above in the radio's order, as far as ctx.CommObj asks.
void SetAllCommData(CodecContext& ctx);
void GetAllFromCommData(CodecContext& ctx);
