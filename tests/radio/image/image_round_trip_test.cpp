// A codeplug with every table of the channel side and the signalling filled, written into the image
// and read back into fresh tables: every field the radio holds comes back as it was.
#include "carried_fields.h"
#include "codec_fixture.h"
#include "full_codeplug.h"

namespace {

using ImageRoundTripTest = CodecTest;

void EncodeAll(CodecContext& ctx) {
    SetCommDataByChannel(ctx);
    SetCommDataByPerson(ctx);
    SetCommDataByZone(ctx);
    SetCommDataByCB(ctx);
    SetCommDataByPreSMS(ctx);
    SetCommDataByFM(ctx);
    SetCommDataBy5Tone(ctx);
    SetCommDataBy2Tone(ctx);
    SetCommDataByDTMF(ctx);
    SetCommDataByScan(ctx);
    SetCommDataByGCall(ctx);
    SetCommDataByZoneBars(ctx);
}

void DecodeAll(CodecContext& ctx) {
    GetFreFromCommData(ctx);
    GetPersonFromCommData(ctx);
    GetZoneFromCommData(ctx);
    GetCBFromCommData(ctx);
    GetGCallFromCommData(ctx);
    GetPreSMSFromCommData(ctx);
    GetFMFromCommData(ctx);
    Get5ToneFromCommData(ctx);
    Get2ToneFromCommData(ctx);
    GetDTMFFromCommData(ctx);
    GetScanFromCommData(ctx);
    GetZoneBarsFromCommData(ctx);
}

TEST_F(ImageRoundTripTest, FilledTablesComeBackAsTheyWere) {
    CodeplugFill(cp).ChannelSide();
    EncodeAll(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    auto fresh = Codeplug::Create();
    Codeplug& back = *fresh;
    CodecContext read{image, back, messages, nullptr};
    DecodeAll(read);
    ASSERT_TRUE(read.CommDecodeOK) << messages.texts().join('|').toStdString();

    ExpectChannelSideCarried(cp, back);
}

}   // namespace
