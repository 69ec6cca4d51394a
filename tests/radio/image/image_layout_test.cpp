#include "support/host_state_guard.h"
#include "radio/image/fm_layout.h"
#include "radio/image/image_layout.h"
#include "radio/image/radio_id_layout.h"
#include "radio/image/settings_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A table's record walk, run on a filled sample record whose stored bytes are known.
struct LayoutCase {
    const ImageTable* table;
    std::function<void(ImageLayoutProbe&)> probe;
    std::function<void(ImageWriter&)> write;
    std::function<bool(ImageReader&, ImageWriter&)> readAndWriteAgain;
    Bytes bytes;   // the sample's record
};

template <class Record, class Walk>
LayoutCase Case(const ImageTable& table, Walk walk, const Record& sample, Bytes bytes) {
    return {&table,
            [=](ImageLayoutProbe& p) { Record r = sample; walk(p, r); },
            [=](ImageWriter& w) { Record r = sample; walk(w, r); },
            [=](ImageReader& r, ImageWriter& w) {
                Record back{};
                const bool ok = walk(r, back);
                walk(w, back);
                return ok;
            },
            std::move(bytes)};
}

Bytes CatPadded(Bytes a, const char* s, size_t padTo) {
    a.insert(a.end(), s, s + std::strlen(s));
    a.resize(padTo, 0x00);
    return a;
}

// n zero bytes with the given runs of bytes at their offsets.
Bytes ZerosWith(size_t n, std::initializer_list<std::pair<size_t, Bytes>> runs) {
    Bytes b(n, 0x00);
    for (const auto& [at, run] : runs) std::copy(run.begin(), run.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}
Bytes LayoutText(const char* s) { return Bytes(s, s + std::strlen(s)); }

// The records of the settings regions that the walks take apart.
struct MainSettingsRecords {
    Option o;
    Optional_Ex x;
    Opt_ToneTip tips;
    int16_t dtmfSpeed = 0;
};
struct ExtSettingsRecords {
    Talk_Alias t;
    Optional_Ex x;
    Opt_ToneTip tips;
};

std::vector<LayoutCase> SettingsCases() {
    MainSettingsRecords main;
    main.o.Beep = 1;
    main.o.PF[Option::P2_L] = 9;
    main.o.VfoScanFreq0 = 145.5f;
    main.tips.O[4].Time = 50;
    main.o.Ext_Opt1 = 0x3D;
    main.x.BhtHoldDelay = 7;
    main.dtmfSpeed = 2;
    ExtSettingsRecords ext;
    ext.t.SctTxTalkAliasEn = 1;
    ext.t.ExTxTalkAliasName = "ALIAS";
    ext.x.AutoRepMaxFreqV2 = 150.0;
    ext.x.SteTime = 5;
    ext.x.VcallRpheader = 3;
    ext.x.SateAosLimit = 9;
    Option boot;
    boot.Start_Char = "HELLO";
    boot.Start_Char2 = "WORLD";
    boot.Password_Char = QStringLiteral("1234") + QChar(0);
    FixedText<32> gps;
    gps = "GPS TEXT";
    MasterCodeData master;
    master.Code = 1234567;
    master.Valid = 1;
    master.Name = "Master";
    APRS_Information aprs;
    aprs.AprsTxFreq = 439.925;
    aprs.DestAdd = "APX";
    aprs.GateAdd = "WIDE1-1";
    aprs.GpsIcon = ">";
    aprs.DigiUpChan[7] = 3;
    aprs.AprsRecFilter_bit_2 = 1;
    aprs.LongtiKind_2[2] = 1;
    ANA_APRS entry;
    entry.RecAllow = 1;
    entry.ID = "N0CALL";
    entry.SSID = 7;
    FixedText<60> comment;
    comment = "Comment";
    std::array<uint8_t, 250> channelsUsed{};
    channelsUsed[0] = channelsUsed[9] = 1;
    std::array<uint8_t, 64> zonesUsed{};
    zonesUsed[63] = 1;
    Wander_CH roam;
    roam.RX_Freq = 439.925;
    roam.TX_Freq = 434.925;
    roam.CC = 1;
    roam.Slot = 2;
    roam.WCName = "Roam 1";
    RomaZone zone;
    zone.RomaCH_Count = 2;
    zone.RomaCH_Index[1] = 9;
    zone.Name = "Zone A";

    Bytes aprsBytes = ZerosWith(512, {{1, {0x43, 0x99, 0x25, 0x00}},
                                      {22, LayoutText("APX   ")},
                                      {29, LayoutText("      ")},
                                      {36, LayoutText("WIDE1-1")},
                                      {58, LayoutText(">")},
                                      {63, {0xFF}},
                                      {168, {0x04}},
                                      {205 + 7 * 7 + 6, {0x01}}});
    for (size_t i = 0; i < 7; ++i) aprsBytes[64 + 2 * i] = 0xA2, aprsBytes[65 + 2 * i] = 0x0F;   // no channel
    aprsBytes[78] = 0x02;

    const auto walkMain = [](auto& io, MainSettingsRecords& r) {
        WalkMainSettings(io, r.o, r.x, r.tips, r.dtmfSpeed);
        return true;
    };
    const auto walkExt = [](auto& io, ExtSettingsRecords& r) {
        WalkExtSettings(io, r.t, r.x, r.tips);
        return true;
    };
    return {
        Case(MainSettingsTable, walkMain, main,
             ZerosWith(240, {{0x00, {0x01}}, {0x23, {0x02}}, {0x45, {0x09}}, {0x58, {0xF0, 0x03, 0xDE, 0x00}},
                             {0x68, {0xFF, 0xFF}}, {0xAC, {0x05, 0x00}}, {0xBD, {0x01, 0x1B}},
                             {0xDA, {0xFF, 0xFF}}, {0xEE, {0x07}}})),
        Case(ExtSettingsTable, walkExt, ext,
             ZerosWith(512, {{0x00, {0x01}}, {0x02, LayoutText("ALIAS")}, {0x22, {0xFF, 0xFF}},
                             {0x28, {0xC0, 0xE1, 0xE4, 0x00}}, {0x36, {0x05}}, {0x6E, {0x05}}, {0x73, {0x09}}})),
        Case(BootTextTable, [](auto& io, Option& o) { WalkBootTexts(io, o); return true; }, boot,
             ZerosWith(48, {{0x00, LayoutText("HELLO")}, {0x10, LayoutText("WORLD")}, {0x20, LayoutText("1234")}})),
        Case(GpsTextTable, [](auto& io, FixedText<32>& t) { WalkGpsText(io, t); return true; }, gps,
             ZerosWith(48, {{0, LayoutText("GPS TEXT")}})),
        Case(MasterCodeTable, [](auto& io, MasterCodeData& m) { return WalkMasterCode(io, m); }, master,
             ZerosWith(32, {{0, {0x01, 0x23, 0x45, 0x67, 0x01}}, {5, LayoutText("Master")}})),
        Case(AprsMainTable, [](auto& io, APRS_Information& a) { WalkAprsMain(io, a, true); return true; }, aprs,
             aprsBytes),
        Case(AprsReceiveTable, [](auto& io, ANA_APRS& e) { WalkAprsReceiveEntry(io, e); return true; }, entry,
             ZerosWith(8, {{0, {0x01}}, {1, LayoutText("N0CALL")}, {7, {0x07}}})),
        Case(AprsCommentTable, [](auto& io, FixedText<60>& t) { WalkAprsComment(io, t); return true; }, comment,
             ZerosWith(64, {{0, LayoutText("Comment")}})),
        Case(RoamChannelBitmapTable, [](auto& io, std::array<uint8_t, 250>& u) { WalkPresence(io, u); return true; },
             channelsUsed, ZerosWith(32, {{0, {0x01, 0x02}}})),
        Case(RoamZoneBitmapTable, [](auto& io, std::array<uint8_t, 64>& u) { WalkPresence(io, u); return true; },
             zonesUsed, ZerosWith(8, {{7, {0x80}}})),
        Case(RoamChannelTable, [](auto& io, Wander_CH& c) { WalkRoamChannel(io, c); return true; }, roam,
             ZerosWith(32, {{0, {0x43, 0x99, 0x25, 0x00, 0x43, 0x49, 0x25, 0x00, 0x01, 0x02}}, {10, LayoutText("Roam 1")}})),
        Case(RoamZoneTable, [](auto& io, RomaZone& z) { WalkRoamZone(io, z); return true; }, zone,
             [] {
                 Bytes b = ZerosWith(128, {{1, {0x09}}, {64, LayoutText("Zone A")}});
                 std::fill(b.begin() + 2, b.begin() + 64, 0xFF);
                 return b;
             }()),
    };
}

std::vector<LayoutCase> Cases() {
    Person id;
    id.Code = 1234567;
    id.CC = 3;
    id.Name = "Base 2";
    Fmdata fm;
    fm.RxFre = 98.5;
    const auto radioId = [](auto& io, Person& p) { return WalkRadioId(io, p); };
    const auto fmChannel = [](auto& io, Fmdata& f) { return WalkFmChannel(io, f); };
    return {
        Case(RadioIdTable, radioId, id, CatPadded({0x01, 0x23, 0x45, 0x67, 0x03}, "Base 2", 32)),
        Case(FmChannelTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(FmVfoTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
    };
}

std::vector<LayoutCase> AllCases() {
    std::vector<LayoutCase> cases = Cases();
    for (LayoutCase& c : SettingsCases()) cases.push_back(std::move(c));
    return cases;
}

const LayoutCase* CaseOf(const std::vector<LayoutCase>& cases, const ImageTable& table) {
    for (const LayoutCase& c : cases)
        if (std::strcmp(c.table->Name, table.Name) == 0) return &c;
    return nullptr;
}

QString Joined(const std::vector<QString>& problems) { return QStringList(problems.begin(), problems.end()).join('\n'); }

class ImageLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { HostStateGuard::SetHost("409", 10); }
    HostStateGuard guard;
};

TEST_F(ImageLayoutTest, EveryRecordKeepsItsFieldsApartAndInside) {
    const auto cases = AllCases();
    for (const ImageTable& table : ImageTables()) {
        const LayoutCase* c = CaseOf(cases, table);
        ASSERT_NE(c, nullptr) << table.Name << " has no walk in this test";
        for (int32_t i = 0; i < table.Count; ++i) {
            ImageLayoutProbe probe(table.Block(i));
            c->probe(probe);
            const auto problems = CheckFields(probe.Block(), probe.Fields());
            ASSERT_TRUE(problems.empty()) << Joined(problems).toStdString();
            // Every bit is named or a stored zero.
            uint64_t bits = 0;
            for (const ImageField& f : probe.Fields()) bits += f.Width;
            ASSERT_EQ(bits, uint64_t{table.Size} * 8) << table.Name << " " << i;
        }
    }
}

TEST_F(ImageLayoutTest, RecordsOfTheImageNeverShareAByte) {
    const auto problems = CheckTables(ImageTables());
    EXPECT_TRUE(problems.empty()) << Joined(problems).toStdString();
}

TEST_F(ImageLayoutTest, WalksStoreTheirBytesAndRoundTrip) {
    for (const LayoutCase& c : AllCases()) {
        for (int32_t i : {0, c.table->Count - 1}) {
            SCOPED_TRACE(std::string(c.table->Name) + " " + std::to_string(i));
            const ImageBlock block = c.table->Block(i);
            CommImage first, second;
            ImageWriter w(first, block);
            c.write(w);
            EXPECT_EQ(w.Pos(), block.End());
            Bytes stored(block.Size);
            first.Read(block.Address, stored.data(), block.Size);
            EXPECT_EQ(stored, c.bytes);

            // Read into an empty record and write that again: a field the reader drops or misplaces
            // changes the bytes.
            ImageReader r(first, block);
            ImageWriter again(second, block);
            EXPECT_TRUE(c.readAndWriteAgain(r, again));
            Bytes restored(block.Size);
            second.Read(block.Address, restored.data(), block.Size);
            EXPECT_EQ(restored, stored);
        }
    }
}

TEST_F(ImageLayoutTest, ChecksFindOverlapsAndStrays) {
    // A walk with two faults: a word that runs into the next field, and a bit field past its byte.
    const ImageBlock block{"faulty", 0x01000000, 4};
    ImageLayoutProbe probe(block);
    int16_t v = 0;
    probe.W(v);
    probe.At(block.Address + 1);
    probe.B(v);
    probe.Packed(1, [&](auto& p) { p.Bits(v, 6, 4); });
    probe.Bit(v, 40);   // bitmap bit 40 is in byte 5 of a 4-byte block
    const auto problems = CheckFields(block, probe.Fields());
    EXPECT_EQ(problems.size(), 3u) << Joined(problems).toStdString();

    const ImageTable tables[] = {
        {"A", 4, 16, [](int32_t i) { return 0x100u + 16u * static_cast<uint32_t>(i); }},
        {"B", 1, 8, [](int32_t) { return 0x138u; }},                        // inside A 3
        {"C", 2, 0x10, [](int32_t i) { return CommImage::Size - 0x10u * static_cast<uint32_t>(i); }},   // C 0 past the end
    };
    const auto overlaps = CheckTables(tables);
    ASSERT_EQ(overlaps.size(), 2u) << Joined(overlaps).toStdString();
    EXPECT_TRUE(overlaps[0].contains("C 0")) << overlaps[0].toStdString();
    EXPECT_TRUE(overlaps[1].contains("A 3") && overlaps[1].contains("B 0")) << overlaps[1].toStdString();
}

}  // namespace
