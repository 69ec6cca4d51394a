#include "model/codeplug.h"
#include "model/list_checks.h"
#include "radio/image/image_codecs.h"
#include "radio/image/radio_info_codec.h"

// The radio expects its tables in this order; a failed encoder leaves CommEncodeOK false and the
// ones after it still run, so one message names each table that could not be written.
void SetAllCommData(CodecContext& ctx) {
    ctx.CommEncodeOK = true;
    CompactContactList(ctx);
    if (ctx.CommObj[1] > 0) {
        SetCommDataByChannel(ctx);
        CheckZoneChannelValid(ctx);
        SetCommDataByPerson(ctx);
        SetCommDataByZone(ctx);
        SetCommDataByCB(ctx);
        SetCommDataByPreSMS(ctx);
        SetCommDataByFM(ctx);
        SetCommDataByOption(ctx);
        SetCommDataBy5Tone(ctx);
        SetCommDataBy2Tone(ctx);
        SetCommDataByDTMF(ctx);
        SetCommDataByScan(ctx);
        SetCommDataByAlarm(ctx);
        SetCommDataByOneKey(ctx);
        SetCommDataByGCall(ctx);
        SetCommDataByEMG_Code(ctx);
        SetCommDataByAutoRepFreqs(ctx);
        SetCommDataByEMG_Code1(ctx);
        SetCommDataByZoneBars(ctx);
        SetCommDataByARC4(ctx);
    }
    SetCommDataByContact(ctx);
}

// Each decoder does nothing once one before it has failed.
void GetAllFromCommData(CodecContext& ctx) {
    const bool others = ctx.CommObj[1] > 0;
    if (others) {
        GetFreFromCommData(ctx);
        GetPersonFromCommData(ctx);
        GetZoneFromCommData(ctx);
        GetCBFromCommData(ctx);
        GetOneKeyFromCommData(ctx);
        GetGCallFromCommData(ctx);
    }
    GetContactFromCommData(ctx);
    if (!others) return;
    GetPreSMSFromCommData(ctx);
    GetFMFromCommData(ctx);
    GetOptionFromCommData(ctx);
    Get5ToneFromCommData(ctx);
    Get2ToneFromCommData(ctx);
    GetDTMFFromCommData(ctx);
    GetScanFromCommData(ctx);
    GetAlarmFromCommData(ctx);
    GetRadioInfoFromImage(ctx);
    GetEMG_CodeFromCommData(ctx);
    GetAutoRepFreqsFromCommData(ctx);
    GetEMG_Code1FromCommData(ctx);
    if (ctx.CommDecodeOK) {
        // The decoders end a member list at the first entry past its table, so this drops nothing
        // of a sound image; should it, the read says so.
        const MemberDrops drops = Check_List_Member(ctx.Tables);
        if (!drops.empty()) ctx.Report.Message(MemberDropsText(drops, ctx.Tables), MsgIcon::Exclamation);
    }
    GetZoneBarsFromCommData(ctx);
    GetARC4FromCommData(ctx);
}
