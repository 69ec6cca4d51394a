// Payload sections 27 and 30: the APRS settings, in two blocks around the roaming sections.
//
// The first block holds the analog beacon settings every version has (the power and pre-wave bytes
// from V1233); the second block holds what V1240 to V1302 added. A group an older file lacks gets
// its fixed value, except the two sets of fixed positions, which keep what the set held. The byte
// the format calls Reserved_Aprs is the record's AprsRadioByte: kept for the radio, edited nowhere.
#include "files/payload_sections.h"
#include "model/codeplug.h"

namespace {

using F = FileField;

// Record name for the field locators of this file's single-record fields; the per-entry groups
// pass their own names with numbers counted from 1.
constexpr const char* Aprs = "APRS";

// Passes each field to io.B in the order given. The comma fold runs left to right, so the argument
// order is the byte order of the file in both directions.
template <class IO, class... Fields>
void Bytes(IO& io, Fields&... fields) {
    (io.B(fields), ...);
}

// Stores the N positions one after another, with the eight fields of a position kept together:
// position 0 from latitude degree to longitude kind, then position 1. Each array is not stored as
// a run of its own.
template <class IO, size_t N>
void FixedPositions(IO& io, std::array<int16_t, N>& latDeg, std::array<int16_t, N>& latMin,
                    std::array<int16_t, N>& latMark, std::array<int16_t, N>& latKind, std::array<int16_t, N>& lonDeg,
                    std::array<int16_t, N>& lonMin, std::array<int16_t, N>& lonMark, std::array<int16_t, N>& lonKind) {
    for (size_t i = 0; i < N; ++i)
        Bytes(io, latDeg[i], latMin[i], latMark[i], latKind[i], lonDeg[i], lonMin[i], lonMark[i], lonKind[i]);
}

}   // namespace

// Reads or writes, by the IO type, the beacon block in one fixed field order. Only the closing
// power and pre-wave pair depends on the file; without it, both become 0.
template <class IO>
void AprsFirstBlockSection(IO& io, Codeplug& cp) {
    APRS_Information& a = cp.APRS_Information;
    io.B(a.AprsUpDate);
    io.F(a.AprsTxFreq, 5, 4, {Aprs, 0, "AprsTxFreq"});
    Bytes(io, a.AprsTxDelay, a.AprsTxCdt, a.AprsCtc);
    io.W(a.AprsDcs);
    Bytes(io, a.AprsTxSpace, a.AprsFixTime, a.AprsBeep, a.FixPoinsion, a.LatiDegree, a.LatiMinInt, a.LatiMinMark,
          a.LatiKind, a.LongtiDegree, a.LongtiMinInt, a.LongtiMinMark, a.LongtiKind);
    io.Z(a.DestAdd, 6);
    io.B(a.DestId);
    io.Z(a.SourceAdd, 6);
    io.B(a.SourceId);
    io.Z(a.GateAdd, 20);
    io.T(a.GpsTable, 1);
    io.T(a.GpsIcon, 1);
    io.Z(a.AprsTxText, 60);
    if (io.Has(F::AprsTxPower)) {
        Bytes(io, a.AprsTxPower, a.AprsPrewave);
    } else {
        io.Older(a.AprsTxPower, 0);
        io.Older(a.AprsPrewave, 0);
    }
}

template <class IO>
void AprsSecondBlockSection(IO& io, Codeplug& cp) {
    APRS_Information& a = cp.APRS_Information;
    // Each later group is stored only if the file has it. Otherwise Older gives the fixed value,
    // which is 1 for DigiUpNum and DigiUpId and 0 or empty elsewhere.
    if (io.Has(F::AprsSecondBlock)) {
        Bytes(io, a.AprsUpKind, a.DigiAprsUpDate, a.DigiUpNum, a.DigiUpAttr);
        io.L(a.DigiUpId, 3, {Aprs, 0, "DigiUpId"});
        for (int16_t& chan : a.DigiUpChan) io.W(chan);
    } else {
        io.Older(a.AprsUpKind, 0);
        io.Older(a.DigiAprsUpDate, 0);
        io.Older(a.DigiUpNum, 1);
        io.Older(a.DigiUpAttr, 0);
        io.Older(a.DigiUpId, 1);
        for (int16_t& chan : a.DigiUpChan) io.Older(chan, 0);
    }
    if (io.Has(F::AprsRoamSet))
        io.B(a.AprsRoamSet);
    else
        io.Older(a.AprsRoamSet, 0);
    // V1245 holds the first slot only, V1246 all eight.
    for (size_t i = 0; i < a.DigiAprsSlot.size(); ++i) {
        // Slot 0 depends on one flag and slots 1 onward on another, so a file may hold the first
        // slot alone.
        const bool stored = io.Has(i == 0 ? F::DigiAprsSlotFirst : F::DigiAprsSlotOthers);
        if (stored)
            io.B(a.DigiAprsSlot[i]);
        else
            io.Older(a.DigiAprsSlot[i], 0);
    }
    if (io.Has(F::AprsBsEnWait))
        io.B(a.AprsBsEnWait);
    else
        io.Older(a.AprsBsEnWait, 0);
    if (io.Has(F::Reserved_Aprs1))
        io.B(a.Reserved_Aprs1);
    else
        io.Older(a.Reserved_Aprs1, 0);
    // Reserved_Aprs2 and Reserved_Aprs3 share one flag and are stored or defaulted together.
    if (io.Has(F::Reserved_Aprs2)) {
        io.L(a.Reserved_Aprs2, 4, {Aprs, 0, "Reserved_Aprs2"});
        io.B(a.Reserved_Aprs3);
    } else {
        io.Older(a.Reserved_Aprs2, 0);
        io.Older(a.Reserved_Aprs3, 0);
    }
    // All DigiUpId1 values come first, then all DigiUpAttr1 bytes; ids and attributes are not
    // stored in pairs.
    if (io.Has(F::DigiUpId1)) {
        for (size_t i = 0; i < a.DigiUpId1.size(); ++i)
            io.L(a.DigiUpId1[i], 4, {"APRS digital report", static_cast<int>(i + 1), "DigiUpId1"});
        for (uint8_t& attr : a.DigiUpAttr1) io.B(attr);
    } else {
        for (int32_t& id : a.DigiUpId1) io.Older(id, 0);
        for (uint8_t& attr : a.DigiUpAttr1) io.Older(attr, 0);
    }
    if (io.Has(F::AnaAprsIdCheck)) {
        io.B(a.AnaAprsIdCheck);
        // Each entry stores its RecAllow byte and then its ID. Its SSID lives in the next group,
        // after all the entries.
        for (ANA_APRS& e : a.ANA_APRS) {
            io.B(e.RecAllow);
            io.T(e.ID, 6);
        }
    } else {
        io.Older(a.AnaAprsIdCheck, 0);
        for (ANA_APRS& e : a.ANA_APRS) {
            io.Older(e.RecAllow, 0);
            io.Older(e.ID, "");
        }
    }
    // The SSIDs follow in entry order, then GateAdd1.
    if (io.Has(F::AnaAprsSsid)) {
        for (ANA_APRS& e : a.ANA_APRS) io.B(e.SSID);
        io.T(a.GateAdd1, 36);
    } else {
        for (ANA_APRS& e : a.ANA_APRS) io.Older(e.SSID, 0);
        io.Older(a.GateAdd1, "");
    }
    if (io.Has(F::AprsDisTime)) {
        io.B(a.AprsDisTime);
        io.L(a.AprsHighData, 4, {Aprs, 0, "AprsHighData"});
    } else {
        io.Older(a.AprsDisTime, 0);
        io.Older(a.AprsHighData, 0);
    }
    // Gathers the nine separately named filter bytes so one loop handles them in order, bit_0 to
    // bit_8. Every bit asks the same flag, so either all nine are stored or none are.
    uint8_t* filter[] = {&a.AprsRecFilter_bit_0, &a.AprsRecFilter_bit_1, &a.AprsRecFilter_bit_2,
                         &a.AprsRecFilter_bit_3, &a.AprsRecFilter_bit_4, &a.AprsRecFilter_bit_5,
                         &a.AprsRecFilter_bit_6, &a.AprsRecFilter_bit_7, &a.AprsRecFilter_bit_8};
    for (uint8_t* bit : filter) {
        if (io.Has(F::AprsRecFilter))
            io.B(*bit);
        else
            io.Older(*bit, 0);
    }
    if (io.Has(F::AnaAprsTxWn))
        io.B(a.AnaAprsTxWn);
    else
        io.Older(a.AnaAprsTxWn, 0);
    if (io.Has(F::Highunit))
        io.B(a.highunit);
    else
        io.Older(a.highunit, 0);
    // Each AprsTxFreq1 entry asks the same flag; an older file sets every one to 0.0.
    for (size_t i = 0; i < a.AprsTxFreq1.size(); ++i) {
        if (io.Has(F::AprsTxFreq1))
            io.F(a.AprsTxFreq1[i], 5, 4, {"APRS frequency", static_cast<int>(i + 1), "AprsTxFreq1"});
        else
            io.Older(a.AprsTxFreq1[i], 0.0);
    }
    if (io.Has(F::AprsPassAll))
        io.B(a.AprsPassAll);
    else
        io.Older(a.AprsPassAll, 0);
    // The file's Reserved_Aprs byte is read into and written from AprsRadioByte.
    if (io.Has(F::Reserved_Aprs))
        io.B(a.AprsRadioByte);
    else
        io.Older(a.AprsRadioByte, 0);
    // The fixed positions have no older value: an older file leaves them as they were.
    if (io.Has(F::FixedPositions1))
        FixedPositions(io, a.LatiDegree_1, a.LatiMinInt_1, a.LatiMinMark_1, a.LatiKind_1, a.LongtiDegree_1,
                       a.LongtiMinInt_1, a.LongtiMinMark_1, a.LongtiKind_1);
    // The second set follows the first with the same layout, under its own flag.
    if (io.Has(F::FixedPositions2))
        FixedPositions(io, a.LatiDegree_2, a.LatiMinInt_2, a.LatiMinMark_2, a.LatiKind_2, a.LongtiDegree_2,
                       a.LongtiMinInt_2, a.LongtiMinMark_2, a.LongtiKind_2);
}

// Explicit instantiations for the writer and the reader, so the templates defined here can be
// called from other files.
template void AprsFirstBlockSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void AprsFirstBlockSection<PayloadReader>(PayloadReader&, Codeplug&);
template void AprsSecondBlockSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void AprsSecondBlockSection<PayloadReader>(PayloadReader&, Codeplug&);
