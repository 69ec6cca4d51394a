// A codeplug with every table of the channel side and the signalling filled, written into the image
// and read back into fresh tables: every field the radio holds comes back as it was.
#include "codec_fixture.h"

#include <random>

namespace {

class ImageRoundTripTest : public CodecTest {
protected:
    std::mt19937 rng{20261213};
    int Any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    QString Digits(int n, int base = 10) {
        QString s;
        for (int k = 0; k < n; ++k) s += QString::number(Any(0, base - 1), base).toUpper();
        return s;
    }
    QString Name(const char* stem, int i, int limit) { return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i).left(limit); }

    void FillChannels() {
        for (int i = 0; i < Codeplug::ChannelCount; ++i) {
            ChannelData& c = cp.ChannelDadas[static_cast<size_t>(i)];
            c.ID = static_cast<int16_t>(i + 1);
            c.Valid = i >= Codeplug::Channels || i % 3 != 0 ? 1 : 0;
            c.RX_Fre = (13600000 + i * 125) / 100000.0;
            c.Offset_Fre = Any(0, 999999) / 100000.0;
            c.Type = Any(0, 3); c.Power = Any(0, 3); c.WN = Any(0, 3); c.Dup = Any(0, 3);
            c.Dec_Type = Any(0, 3); c.Enc_Type = Any(0, 3); c.Invert = Any(0, 1); c.OVIE = Any(0, 1);
            c.OacsuSet = Any(0, 1); c.TalkAround = Any(0, 1);
            c.Enc_CTCSS = Any(0, 255); c.Dec_CTCSS = Any(0, 255);
            c.Enc_DCS = Any(0, 0x7FFF); c.Dec_DCS = Any(0, 0x7FFF); c.Define_CTCSS = Any(0, 0x7FFF);
            c.R2ToneDecGroup = Any(1, 16);   // 0 and 1 are both stored as 0, which reads as 1
            c.Call_ID = Any(0, 0x7EFFFFFF);
            c.Own_ID = Any(0, 255); c.Ptt_ID = Any(0, 15); c.SQLCON = Any(0, 15); c.RepLock = Any(0, 15); c.RPGA = Any(0, 15);
            c.ScanList = Any(0, 255); c.GroupID = Any(0, 250);
            c.RPGRCODE_2T = Any(0, 255); c.RPGRCODE_5T = Any(0, 255); c.DTMFCode = Any(0, 255); c.CC = Any(0, 255);
            c.Slot = Any(0, 1); c.Response = Any(0, 1); c.TDMA = Any(0, 3); c.TRUNK = Any(0, 1); c.BS_Mode = Any(0, 1);
            c.EMG_Kind = Any(0, 1); c.Alone = Any(0, 1); c.EMG_Key = Any(0, 255);
            c.Name = Name("Channel", i, 16);
            c.link_measure = Any(0, 1); c.simplex = Any(0, 1); c.roam_forbid = Any(0, 1); c.rec_only = Any(0, 1);
            c.auto_scan = Any(0, 1); c.dif_slot = Any(0, 1);
            c.AprsUpKind = Any(0, 3); c.AprsUpDate = Any(0, 3); c.DigiAprsUpDate = Any(0, 1); c.DigiAprsUpNum = Any(0, 7);
            c.Offset_Fre_Ex = Any(-128, 127); c.NormalEmgCode = Any(0, 255);
            c.mul_emg = Any(0, 1); c.random_emg = Any(0, 1); c.sms_rec = Any(0, 1); c.ana_aprs_mute = Any(0, 1);
            c.SctTxTalkAliasEn = Any(0, 1); c.ex_emg_kind = Any(0, 1);
            c.AnaAprsTxPath = Any(0, 255); c.Arc4EmgCode = Any(0, 255);
            c.R5toneBot = Any(0, 255); c.R5ToneEot = Any(0, 255); c.TXCC = Any(0, 255);
            c.GroupID_Index = 77;   // not held by the radio
        }
    }

    void FillZonesAndIds() {
        for (int z = 0; z < 250; ++z) {
            Zone& zone = cp.Zones[static_cast<size_t>(z)];
            zone.Valid = z % 2 == 0 ? 1 : 0;
            zone.hide = static_cast<uint8_t>(Any(0, 1));
            zone.CH_Count = static_cast<int16_t>(z == 0 ? 250 : Any(1, 250));
            for (int k = 0; k < zone.CH_Count; ++k) zone.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>(Any(0, 3999));
            zone.CurWorkCH = zone.CH_Index[static_cast<size_t>(Any(0, zone.CH_Count - 1))];
            zone.CurWorkCH_Sub = zone.CH_Index[static_cast<size_t>(Any(0, zone.CH_Count - 1))];
            zone.ZoneName = Name("Zone", z, 16);
        }
        for (int i = 0; i < 250; ++i) {
            Person& p = cp.Persons[static_cast<size_t>(i)];
            p.Valid = i % 4 != 1 ? 1 : 0;
            p.Code = Any(0, 99999999);
            p.CC = Any(0, 255);
            p.Name = Name("Radio ID with a long name", i, 26);
        }
        for (STR_ZONE_BARS& b : cp.ZONE_BARS) {
            b.OnOff = static_cast<uint8_t>(Any(0, 1)); b.Zone = static_cast<uint8_t>(Any(0, 255));
            b.LatiDegree = Any(0, 90); b.LatiMinInt = Any(0, 59); b.LatiMinMark = Any(0, 99); b.LatiKind = Any(0, 1);
            b.LongtiDegree = Any(0, 180); b.LongtiMinInt = Any(0, 59); b.LongtiMinMark = Any(0, 99); b.LongtiKind = Any(0, 1);
            b.Radius = Any(0, 0x7FFFFFFF);
        }
    }

    void FillBooksAndLists() {
        for (int i = 0; i < 60; ++i) {   // in use at the front already: the write keeps the order
            CB& c = cp.CBs[static_cast<size_t>(i)];
            c.Valid = 1;
            c.Num = static_cast<int16_t>(Any(1, 14));
            c.CallID = Digits(c.Num);
            c.CBName = Name("Book", i, 15);
        }
        for (int i = 0; i < 100; ++i) {
            SMSData& m = cp.PreSMSs[static_cast<size_t>(i)];
            m.Valid = i % 3 == 1 ? 1 : 0;
            m.Attr = Any(0, 255);
            m.Code = Any(0, 99999999);
            m.Context = QStringLiteral("Message %1 ").arg(i).repeated(1 + i % 20).left(200);
        }
        for (int i = 0; i < Codeplug::FmCount; ++i) {
            Fmdata& f = cp.FMDadas[static_cast<size_t>(i)];
            f.Valid = i == Codeplug::FmVfo || i % 2 == 0 ? 1 : 0;
            f.Scan = i < Codeplug::FmVfo && f.Valid ? Any(0, 1) : 0;
            f.RxFre = (8750 + 5 * Any(0, 410)) / 100.0;
        }
        for (int s = 0; s < 250; ++s) {
            ScanList& l = cp.Scans[static_cast<size_t>(s)];
            l.Valid = s % 5 != 2 ? 1 : 0;
            l.Name = Name("Scan", s, 16);
            ScanSetting& set = l.ScanSetting;
            set.Scn_Mode = static_cast<uint8_t>(Any(0, 255)); set.Scn_PriorityCh = static_cast<uint8_t>(Any(0, 255));
            set.Scn_PriorityCH1 = Any(0, 4000); set.Scn_PriorityCH2 = Any(0, 4000);
            set.Scn_RevertCh = static_cast<uint8_t>(Any(0, 255)); set.Scn_LookBackTimeA = static_cast<uint8_t>(Any(0, 255));
            set.Scn_LookBackTimeB = static_cast<uint8_t>(Any(0, 255)); set.Scn_DropoutDelay = static_cast<uint8_t>(Any(0, 255));
            set.Scn_DwellTime = static_cast<uint8_t>(Any(0, 255));
            l.ChannelList2.CH_Count = static_cast<int16_t>(Any(1, 50));
            for (int k = 0; k < l.ChannelList2.CH_Count; ++k)
                l.ChannelList2.CH_Index[static_cast<size_t>(k)] = static_cast<int16_t>(Any(0, 3999));
        }
        for (int g = 0; g < 250; ++g) {
            GCall& l = cp.GCall_List[static_cast<size_t>(g)];
            l.Valid = g % 7 != 3 ? 1 : 0;
            l.G_Name = Name("Group", g, 16);
            l.G_Count = static_cast<int16_t>(Any(1, 64));
            for (int k = 0; k < l.G_Count; ++k) l.G_Call[static_cast<size_t>(k)] = Any(0, 9999);
        }
    }

    void FillTone(Tone5Info& t, bool valid) {
        t.Valid = valid ? 1 : 0;
        t.ToneSet = static_cast<uint8_t>(Any(0, 255));
        t.ToneCount = static_cast<uint8_t>(Any(1, 40));
        t.ToneLong = static_cast<uint8_t>(Any(30, 100));
        t.Tones = Digits(t.ToneCount, 16);
        t.ToneShow = Digits(Any(0, 7));
    }

    void FillSignalling() {
        Tone5Data& t5 = cp.SettingsData.Tone5Data;
        for (int i = 0; i < 100; ++i) FillTone(t5.Info[static_cast<size_t>(i)], i % 2 == 0);
        FillTone(t5.InfoStart, true);
        FillTone(t5.InfoEnd, true);
        for (Tone5Infomation2& c : t5.InfoCode) {
            c.CodeType = static_cast<uint8_t>(Any(0, 254)); c.UncodeAck = static_cast<uint8_t>(Any(0, 254));
            c.ToneCount = static_cast<uint8_t>(Any(1, 13));
            c.Tones = Digits(c.ToneCount, 16);
            c.ToneShow = Digits(Any(0, 7));
        }
        for (int16_t& v : t5.CurTone5DefineTS) v = Any(0, 0x7FFF);
        t5.Ptt_ID = 1; t5.UncodeAck = 2; t5.UncodeToneSet = 3; t5.UncodeToneCount = 7; t5.UncodeToneLong = 4;
        t5.UncodeTones2 = Digits(7);
        t5.EncodeDelay = 5; t5.EndTM = 6; t5.LockOutTM = 7; t5.UncodeResetTime = 8; t5.FirstDelay = 9; t5.Beep = 10;
        t5.ANI_InterChar = 11; t5.StopTimeCode = 12; t5.StopTime = 13; t5.DecodeTime = 14; t5.FirstDelayAfterStop = 15;
        t5.R5toneDecUnits = 16; t5.R5toneDecAnyId = 17;

        Tone2Data& t2 = cp.SettingsData.Tone2Data;
        t2.Tone1 = 1; t2.Tone2 = 2; t2.LongTone = 3; t2.Interval = 4; t2.ResetTime = 5; t2.Beep = 6; t2.DecodeType = 7;
        for (int k = 0; k < 24; ++k) {
            tone2inf& inf = t2.Inf[static_cast<size_t>(k)];
            inf.ID = static_cast<int16_t>(k + 1);
            inf.Valid = k % 3 != 0 ? 1 : 0;
            inf.FirstTone = Any(0, 65535) / 10.0;
            inf.SecondTone = Any(0, 65535) / 10.0;
            inf.ToneShow = Name("T", k, 8);
        }
        for (int k = 0; k < 16; ++k) {
            Tone2_Decode& d = cp.Tone2_Decodes[static_cast<size_t>(k)];
            d.ID = static_cast<int16_t>(k);
            d.Valid = k % 2;
            d.FirstTone = Any(0, 65535) / 10.0;
            d.SecondTone = Any(0, 65535) / 10.0;
            d.Decode_ACK = static_cast<uint8_t>(Any(0, 255));
            d.ToneShow = Name("Decode tone", k, 16);
        }

        DTMFData& d = cp.SettingsData.DTMFData;
        d.InterCode = 11; d.GroupCode = 15; d.UncodeAck = 2; d.DTMF_TM = 3; d.EncodeDelay = 250; d.DTMF_DECTM = 4;
        d.DTMFID = Digits(3);
        d.DTMF_Beep = 1; d.DTMF_ENDTM = 5; d.DTMF_LOCKOUTTM = 6; d.PTTID = 2; d.D_Code = 7;
        for (DTMFEncInfo* code : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
            code->Length = static_cast<int16_t>(Any(0, 16));
            code->Code = Digits(code->Length, 16);
        }
        for (DTMFEncInfo& code : d.EncInfo) {
            code.Length = static_cast<int16_t>(Any(0, 16));
            code.Code = Digits(code.Length, 16);
        }
    }
};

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

// The names of the fields in which two records differ, for the failure message.
template <class R>
std::string Diff(const R& a, const R& b) {
    std::string names;
    R::Fields(a, [&](const char* name, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a);
        if (!(field == *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&b) + offset))) names += std::string(name) + " ";
    });
    return names;
}

// Texts compare by what they say: a text read from the image carries its terminator.
template <int N>
void SameText(FixedText<N>& expected, const FixedText<N>& actual) {
    EXPECT_EQ(expected.Text(), actual.Text());
    expected = actual;
}

TEST_F(ImageRoundTripTest, FilledTablesComeBackAsTheyWere) {
    FillChannels();
    FillZonesAndIds();
    FillBooksAndLists();
    FillSignalling();
    EncodeAll(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    auto fresh = Codeplug::Create();
    Codeplug& back = *fresh;
    CodecContext read{image, back, messages, nullptr};
    DecodeAll(read);
    ASSERT_TRUE(read.CommDecodeOK) << messages.texts().join('|').toStdString();

    for (int i = 0; i < Codeplug::ChannelCount; ++i) {
        SCOPED_TRACE("channel " + std::to_string(i));
        ChannelData want = cp.ChannelDadas[static_cast<size_t>(i)];
        const ChannelData& got = back.ChannelDadas[static_cast<size_t>(i)];
        if (want.Valid == 0) {
            EXPECT_EQ(got.Valid, 0);
            continue;
        }
        want.Call_ID_Index = want.Call_ID;
        want.GroupID_Index = got.GroupID_Index;
        const uint8_t derived[] = {static_cast<uint8_t>(want.simplex == 1 ? 0 : 1), 2, 3, got.set_tdma_item_en};
        want.set_tdma_item_en = derived[want.TDMA];
        if (i >= Codeplug::Channels) want.Name = got.Name;   // the VFO names are the program's
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << Diff(want, got);
    }
    for (int z = 0; z < 250; ++z) {
        SCOPED_TRACE("zone " + std::to_string(z));
        Zone want = cp.Zones[static_cast<size_t>(z)];
        const Zone& got = back.Zones[static_cast<size_t>(z)];
        EXPECT_EQ(got.Valid, want.Valid);
        EXPECT_EQ(got.hide, want.hide);
        if (want.Valid == 0) continue;
        SameText(want.ZoneName, got.ZoneName);
        EXPECT_TRUE(want == got) << Diff(want, got);
    }
    for (int i = 0; i < 250; ++i) {
        Person want = cp.Persons[static_cast<size_t>(i)];
        const Person& got = back.Persons[static_cast<size_t>(i)];
        want.ID = got.ID;
        if (want.Valid == 0) want = got;
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << "radio ID " << i << " " << Diff(want, got);
    }
    for (size_t i = 0; i < cp.ZONE_BARS.size(); ++i) EXPECT_TRUE(cp.ZONE_BARS[i] == back.ZONE_BARS[i]) << "zone bar " << i;
    for (size_t i = 0; i < cp.CBs.size(); ++i) {
        CB want = cp.CBs[i];
        const CB& got = back.CBs[i];
        EXPECT_EQ(got.Valid, want.Valid) << "call book " << i;
        if (want.Valid == 0) continue;
        SameText(want.CallID, got.CallID);
        SameText(want.CBName, got.CBName);
        EXPECT_TRUE(want == got) << "call book " << i << " " << Diff(want, got);
    }
    size_t m = 0;
    for (const SMSData& want : cp.PreSMSs) {
        if (want.Valid == 0) continue;
        const SMSData& got = back.PreSMSs[m++];
        EXPECT_EQ(got.Valid, 1);
        EXPECT_EQ(got.Attr, want.Attr);
        EXPECT_EQ(got.Code, want.Code);
        EXPECT_EQ(got.Context.Text(), want.Context.Text());
    }
    EXPECT_EQ(back.PreSMSs[m].Valid, 0);
    for (size_t i = 0; i < cp.FMDadas.size(); ++i) {
        const Fmdata& want = cp.FMDadas[i];
        const Fmdata& got = back.FMDadas[i];
        EXPECT_EQ(got.Valid, want.Valid) << "FM " << i;
        if (want.Valid == 0) continue;
        EXPECT_EQ(got.Scan, want.Scan) << "FM " << i;
        EXPECT_EQ(got.RxFre, want.RxFre) << "FM " << i;
    }
    for (size_t s = 0; s < cp.Scans.size(); ++s) {
        ScanList want = cp.Scans[s];
        const ScanList& got = back.Scans[s];
        EXPECT_EQ(got.Valid, want.Valid) << "scan list " << s;
        if (want.Valid == 0) continue;
        SameText(want.Name, got.Name);
        EXPECT_TRUE(want == got) << "scan list " << s << " " << Diff(want, got);
    }
    for (size_t g = 0; g < cp.GCall_List.size(); ++g) {
        GCall want = cp.GCall_List[g];
        const GCall& got = back.GCall_List[g];
        EXPECT_EQ(got.Valid, want.Valid) << "group list " << g;
        if (want.Valid == 0) continue;
        SameText(want.G_Name, got.G_Name);
        EXPECT_TRUE(want == got) << "group list " << g << " " << Diff(want, got);
    }

    Tone5Data want5 = cp.SettingsData.Tone5Data;
    const Tone5Data& got5 = back.SettingsData.Tone5Data;
    SameText(want5.UncodeTones2, got5.UncodeTones2);
    for (size_t i = 0; i < want5.Info.size(); ++i) {
        Tone5Info& w = want5.Info[i];
        if (w.Valid == 0) w = got5.Info[i];
        SameText(w.Tones, got5.Info[i].Tones);
        SameText(w.ToneShow, got5.Info[i].ToneShow);
    }
    for (Tone5Info* w : {&want5.InfoStart, &want5.InfoEnd}) w->Valid = 0;
    SameText(want5.InfoStart.Tones, got5.InfoStart.Tones);
    SameText(want5.InfoEnd.Tones, got5.InfoEnd.Tones);
    want5.InfoStart.ToneShow = got5.InfoStart.ToneShow;
    want5.InfoEnd.ToneShow = got5.InfoEnd.ToneShow;
    for (size_t n = 0; n < want5.InfoCode.size(); ++n) {
        SameText(want5.InfoCode[n].Tones, got5.InfoCode[n].Tones);
        SameText(want5.InfoCode[n].ToneShow, got5.InfoCode[n].ToneShow);
    }
    EXPECT_TRUE(want5 == got5) << Diff(want5, got5);

    Tone2Data want2 = cp.SettingsData.Tone2Data;
    const Tone2Data& got2 = back.SettingsData.Tone2Data;
    want2.Decode_ACK = 0;   // the radio does not hold these
    for (size_t k = 0; k < want2.Inf.size(); ++k) {
        if (want2.Inf[k].Valid == 0) want2.Inf[k] = got2.Inf[k];
        SameText(want2.Inf[k].ToneShow, got2.Inf[k].ToneShow);
    }
    EXPECT_TRUE(want2 == got2) << Diff(want2, got2);
    for (size_t k = 0; k < cp.Tone2_Decodes.size(); ++k) {
        Tone2_Decode want = cp.Tone2_Decodes[k];
        const Tone2_Decode& got = back.Tone2_Decodes[k];
        if (want.Valid == 0) {
            EXPECT_EQ(got.Valid, 0);
            continue;
        }
        SameText(want.ToneShow, got.ToneShow);
        EXPECT_TRUE(want == got) << "2-Tone decode " << k << " " << Diff(want, got);
    }

    DTMFData wantD = cp.SettingsData.DTMFData;
    const DTMFData& gotD = back.SettingsData.DTMFData;
    wantD.DTMFSpeed = gotD.DTMFSpeed;
    SameText(wantD.DTMFID, gotD.DTMFID);
    for (DTMFEncInfo* code : {&wantD.EncStart, &wantD.EncEnd, &wantD.Kill, &wantD.Stun}) code->Code = code->Code.Text();
    for (DTMFEncInfo& code : wantD.EncInfo) code.Code = code.Code.Text();
    EXPECT_EQ(wantD.Kill.Code.Text(), gotD.Kill.Code.Text());
    EXPECT_TRUE(wantD == gotD) << Diff(wantD, gotD);
}

}  // namespace
