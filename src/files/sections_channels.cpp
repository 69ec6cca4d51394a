// Payload sections 10 and 11: the one-touch keys and the channels.
//
// The one-touch keys store only the keys that differ from their defaults; a parse first gives all
// 18 keys their defaults. The channel records grew by 20 rows from V1237 to V1303; a row an older
// file lacks is 0 after the parse, except TXCC: for files before V1303 the user decides once per
// parse whether every channel read takes its CC as TXCC.
#include "files/payload_sections.h"

#include "app/lang_text.h"
#include "files/section_counts.h"
#include "model/codeplug.h"

#include <array>

namespace {

using F = FileField;

// A row of one-byte fields that came with a later version: read when the file holds it, else 0.
template <class IO, class... Fields>
void ByteRow(IO& io, FileField since, Fields&... fields) {
    if (io.Has(since))
        (io.B(fields), ...);
    else
        (io.Older(fields, 0), ...);
}

template <class IO>
void ChannelFields(IO& io, ChannelData& ch, int number, bool txccFromCc) {
    io.F(ch.RX_Fre, 5, 4, {"Channel", number, "RX_Fre"});
    io.B(ch.Dup);
    io.F(ch.Offset_Fre, 5, 4, {"Channel", number, "Offset_Fre"});
    io.B(ch.Type);
    io.B(ch.Power);
    io.B(ch.WN);
    io.B(ch.Invert);
    io.B(ch.OVIE);
    io.B(ch.OacsuSet);
    io.B(ch.TalkAround);
    io.B(ch.Dec_Type);
    io.B(ch.Dec_CTCSS);
    io.W(ch.Dec_DCS);
    io.B(ch.Enc_Type);
    io.B(ch.Enc_CTCSS);
    io.W(ch.Enc_DCS);
    io.W(ch.Define_CTCSS);
    io.L(ch.Call_ID, 2, {"Channel", number, "Call_ID"});
    io.B(ch.Own_ID);
    io.B(ch.Ptt_ID);
    io.B(ch.RepLock);
    io.B(ch.SQLCON);
    io.B(ch.ScanList);
    io.B(ch.GroupID);
    io.B(ch.RPGA);
    io.B(ch.RPGRCODE_2T);
    io.B(ch.RPGRCODE_5T);
    io.B(ch.DTMFCode);
    io.B(ch.CC);
    io.B(ch.Slot);
    io.B(ch.TDMA);
    io.B(ch.TRUNK);
    io.B(ch.BS_Mode);
    io.B(ch.EMG_Key);
    io.B(ch.Alone);
    io.B(ch.EMG_Kind);
    io.Z(ch.Name, 16);
    io.B(ch.R2ToneDecGroup);

    ByteRow(io, F::link_measure, ch.link_measure);
    ByteRow(io, F::simplex, ch.simplex);
    ByteRow(io, F::ChanAprsUpDate, ch.AprsUpDate, ch.DigiAprsUpDate, ch.AprsUpKind, ch.DigiAprsUpNum);
    if constexpr (IO::Reading)
        if (ch.DigiAprsUpDate > 1) ch.DigiAprsUpDate = 1;
    if (io.Has(F::Offset_Fre_Ex))
        io.S(ch.Offset_Fre_Ex);
    else
        io.Older(ch.Offset_Fre_Ex, 0);
    ByteRow(io, F::ChanCurRoamZone, ch.CurRoamZone);
    ByteRow(io, F::Response, ch.Response);
    ByteRow(io, F::roam_forbid, ch.roam_forbid);
    ByteRow(io, F::set_tdma_item_en, ch.set_tdma_item_en);
    ByteRow(io, F::NormalEmgCode, ch.NormalEmgCode);
    ByteRow(io, F::mul_emg, ch.mul_emg, ch.random_emg);
    ByteRow(io, F::sms_rec, ch.sms_rec);
    ByteRow(io, F::rec_only, ch.rec_only);
    ByteRow(io, F::R5toneBot, ch.R5toneBot, ch.R5ToneEot);
    ByteRow(io, F::auto_scan, ch.auto_scan);
    ByteRow(io, F::ana_aprs_mute, ch.ana_aprs_mute);
    ByteRow(io, F::ChanTalkAliasEn, ch.SctTxTalkAliasEn);
    ByteRow(io, F::dif_slot, ch.dif_slot);
    ByteRow(io, F::AnaAprsTxPath, ch.AnaAprsTxPath);
    ByteRow(io, F::Arc4EmgCode, ch.Arc4EmgCode, ch.ex_emg_kind);
    if (io.Has(F::TXCC))
        io.B(ch.TXCC);
    else
        io.Older(ch.TXCC, static_cast<uint8_t>(txccFromCc ? Var_To_Byte(ch.CC) : 0));
}

}   // namespace

template <class IO>
void OneTouchKeySection(IO& io, Codeplug& cp) {
    auto& keys = cp.SettingsData.OneKey.OneKeys;
    std::array<bool, 18> changed{};
    if constexpr (IO::Reading)
        Default_Q_Call(cp);
    else
        for (const PackedOneKey& k : Pack_OneKeys(cp)) changed[k.Number] = true;
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(keys.size()) - 1, [&](int e) { return changed[static_cast<size_t>(e)]; },
        [&](int e) {
            OneKeys& k = keys[static_cast<size_t>(e)];
            io.B(k.Kind);
            io.B(k.MenuType);
            io.B(k.CallAttr);
            io.L(k.CallList, 2, {"One-touch key", e + 1, "CallList"});
            io.B(k.CallKind);
            io.B(k.Content_ID);
        });
}

template <class IO>
void ChannelSection(IO& io, Codeplug& cp) {
    bool txccFromCc = false;
    if constexpr (IO::Reading) {
        // Asked before any byte of the section is read, once per parse.
        if (!io.Has(F::TXCC)) txccFromCc = io.Ask(GetLangText(99131), MsgButtons::YesNo) == MsgResult::Yes;
        for (int i = 0; i < Codeplug::ChannelCount; ++i) {
            ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
            ch.ID = static_cast<int16_t>(i + 1);
            ch.Valid = 0;
            ch.Call_ID_Index = -1;
            ch.GroupID_Index = -1;
        }
    }
    io.CountedList(
        ListWidth::Word, 0, Codeplug::ChannelCount - 1,
        [&](int i) { return cp.ChannelDadas[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
            if constexpr (IO::Reading) ch.Valid = 1;
            ChannelFields(io, ch, i + 1, txccFromCc);
        });
}

template void OneTouchKeySection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void OneTouchKeySection<PayloadReader>(PayloadReader&, Codeplug&);
template void ChannelSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void ChannelSection<PayloadReader>(PayloadReader&, Codeplug&);
