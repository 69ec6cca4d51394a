#include "support/host_state_guard.h"
#include "radio/image/autorep_layout.h"
#include "radio/image/contact_layout.h"
#include "radio/image/fm_layout.h"
#include "radio/image/image_layout.h"
#include "radio/image/key_layout.h"
#include "radio/image/onekey_layout.h"
#include "radio/image/radio_id_layout.h"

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

std::vector<LayoutCase> Cases() {
    Person id;
    id.Code = 1234567;
    id.CC = 3;
    id.Name = "Base 2";
    Fmdata fm;
    fm.RxFre = 98.5;
    const auto radioId = [](auto& io, Person& p) { return WalkRadioId(io, p); };
    const auto fmChannel = [](auto& io, Fmdata& f) { return WalkFmChannel(io, f); };

    ContactRecord contact;
    contact.Call_Type = 1;
    contact.Name = "Ops";
    contact.City = "Town";
    contact.Code = 1234567;
    contact.Ring = 0x13;   // only the low nibble is stored
    contact.CallSign = "DL1AB";
    contact.Prov = "P";
    contact.Country = "C";
    contact.Remarks = "R";
    Bytes contactBytes = CatPadded(CatPadded({0x01}, "Ops", 19), "Town", 35);
    contactBytes.insert(contactBytes.end(), {0x01, 0x23, 0x45, 0x67, 0x03});
    contactBytes = CatPadded(CatPadded(CatPadded(CatPadded(contactBytes, "DL1AB", 49), "P", 66), "C", 83), "R", 100);
    const auto contactRecord = [](auto& io, ContactRecord& c) { return WalkContactRecord(io, c); };
    const auto alarmContact = [](auto& io, ContactRecord& c) { return WalkAlarmContact(io, c); };
    Bytes alarmContactBytes = CatPadded(CatPadded({0x01}, "Ops", 19), "Town", 35);
    alarmContactBytes.insert(alarmContactBytes.end(), {0x01, 0x23, 0x45, 0x67, 0x03});

    struct Pair {
        uint32_t a = 0, b = 0;
    };
    const auto index = [](auto& io, Pair& p) { WalkContactIndex(io, p.a); return true; };
    const auto lookup = [](auto& io, Pair& p) { WalkContactLookup(io, p.a, p.b); return true; };
    const auto header = [](auto& io, Pair& p) { WalkContactHeader(io, p.a, p.b); return true; };
    const Pair pair{0x0246AFCF, 0x05500010};
    const Bytes pairBytes{0xCF, 0xAF, 0x46, 0x02, 0x10, 0x00, 0x50, 0x05};

    struct Arc4 {
        Arc4Key k;
        Arc4KeyBytes key{};
    };
    Arc4 arc4;
    arc4.k.key_id = 3;
    arc4.key = {0x12, 0x34, 0x56, 0x78, 0x9A};
    const auto arc4Walk = [](auto& io, Arc4& a) { WalkArc4Key(io, a.k, a.key); return true; };
    struct Aes {
        AesKey k;
        AesKeyBytes key{};
    };
    Aes aes;
    aes.k.key_id = 7;
    aes.k.aes_key_num = 2;
    aes.key[0] = 0xAB;
    aes.key[31] = 0xCD;
    Bytes aesBytes(64, 0);
    aesBytes[0] = 7;
    aesBytes[1] = 0xAB;
    aesBytes[32] = 0xCD;
    aesBytes[34] = 2;
    const auto aesWalk = [](auto& io, Aes& a) { WalkAesKey(io, a.k, a.key); return true; };
    EMG_Code code{0x1234, 0xABCD};
    const auto codeN = [](auto& io, EMG_Code& c) { WalkEmgCodeN(io, c); return true; };
    const auto codeE = [](auto& io, EMG_Code& c) { WalkEmgCode(io, c); return true; };
    Bytes codeBytes(40, 0);
    codeBytes[16] = 0xAB;
    codeBytes[17] = 0xCD;

    QiuckCall quick{2, 24};
    const auto quickWalk = [](auto& io, QiuckCall& q) { WalkQuickCall(io, q); return true; };
    FixedText<32> state;
    state = "On my way";
    const auto stateWalk = [](auto& io, FixedText<32>& t) { WalkStateText(io, t); return true; };
    OneKeys touch;
    touch.Kind = 1;
    touch.MenuType = 2;
    touch.CallAttr = 2;
    touch.CallKind = 4;
    touch.CallList = 300;
    touch.Content_ID = 5;
    Bytes touchBytes = {1, 2, 1, 3, 0x2B, 0x01, 0x00, 0x00, 4};
    touchBytes.resize(48, 0);
    const auto touchWalk = [](auto& io, OneKeys& k) { WalkOneTouch(io, k); return true; };
    Alert alarm;
    alarm.AnaKind = 1;
    alarm.AnaChan = 300;
    alarm.DigiChan = 0x0102;
    alarm.DigiAlarmRevEn = 1;
    Bytes alarmBytes(22, 0);
    alarmBytes[0] = 1;
    alarmBytes[6] = 0x2C;
    alarmBytes[7] = 0x01;
    alarmBytes[14] = 0x02;
    alarmBytes[15] = 0x01;
    alarmBytes[21] = 1;
    const auto alarmWalk = [](auto& io, Alert& a) { WalkAlarm(io, a); return true; };
    const auto autoRep = [](auto& io, AutoRepFreq& f) { WalkAutoRepFreq(io, f); return true; };

    return {
        Case(RadioIdTable, radioId, id, CatPadded({0x01, 0x23, 0x45, 0x67, 0x03}, "Base 2", 32)),
        Case(FmChannelTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(FmVfoTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(ContactRecordTable, contactRecord, contact, contactBytes),
        Case(ContactIndexTable, index, pair, {0xCF, 0xAF, 0x46, 0x02}),
        Case(ContactListLookupTable, lookup, pair, pairBytes),
        Case(ContactDatabaseLookupTable, lookup, pair, pairBytes),
        Case(ContactHeaderTable, header, pair, pairBytes),
        Case(Arc4KeyTable, arc4Walk, arc4, {3, 0x12, 0x34, 0x56, 0x78, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Case(AesKeyTable, aesWalk, aes, aesBytes),
        Case(EmgCodeNTable, codeN, code, {0x12, 0x34}),
        Case(EmgCodeTable, codeE, code, codeBytes),
        Case(QuickCallTable, quickWalk, quick, {2, 23}),
        Case(StateTextTable, stateWalk, state, CatPadded({}, "On my way", 32)),
        Case(OneTouchTable, touchWalk, touch, touchBytes),
        Case(AlarmTable, alarmWalk, alarm, alarmBytes),
        Case(AlarmContactTable, alarmContact, alarm.AlarmContact = contact, alarmContactBytes),
        Case(AutoRepFreqTable, autoRep, AutoRepFreq{0.6}, {0x60, 0xEA, 0x00, 0x00}),
    };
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
    const auto cases = Cases();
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
    for (const LayoutCase& c : Cases()) {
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
