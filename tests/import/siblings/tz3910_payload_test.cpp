// The TZ3910 family: its checks, its head and channel records in every version, and their nodes.
#include "app/text_helpers.h"
#include "files/file_cursor.h"
#include "files/compressed_contacts.h"
#include "import/siblings/sibling_engine.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "platform/tz_error.h"
#include "support/payload_builder.h"
#include "support/tz3910_file_builder.h"

#include <gtest/gtest.h>

#include <QMap>

#include <map>
#include <vector>

namespace tz3910_payload_test {

using Sibling::Records;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

Records Fresh() { return Records(Tz3910::RecordTables(), Tz3910::ContactDatabaseEntries); }

// Runs one slice of the family's steps over `bytes` as `version`, with the family's resets, then
// `AfterRead` on what was read. A slice that runs short, or leaves bytes over, ends in a TzError;
// the tests below rely on that.
void Read(const QByteArray& bytes, int version, std::span<const Sibling::PayloadStep> steps, Records& r) {
    FileCursor cursor(bytes);
    Sibling::ReadPayload(cursor, version, steps, Tz3910::Resets(), r);
    Tz3910::AfterRead(r);
}

// 1000 to 1057 without 1007, so 57 versions; the import test refuses a file of 1007.
std::vector<int> AcceptedVersions() {
    std::vector<int> all;
    for (int v = 1000; v <= 1057; ++v)
        if (v != 1007) all.push_back(v);
    return all;
}

// Codes 0, 10 and 15 have texts. Code 16, just past them, and -1 below them both give an empty
// text rather than failing.
TEST(Tz3910Payload, BandTexts) {
    const Sibling::FamilyDescriptor& f = Tz3910::Family();
    struct BandCase {
        int16_t code;
        const char* text;
    } bands[] = {{0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
                 {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
                 {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
                 {16, ""},
                 {-1, ""}};
    for (const BandCase& c : bands) EXPECT_EQ(Sibling::BandText(f, c.code), QString::fromLatin1(c.text)) << c.code;
}

// Bytes 00 80 are the little-endian word 0x8000, or 32768. The unsigned reader refuses it, since
// it takes 0 to 32767, and the signed reader gives -32768.
TEST(Tz3910Payload, WordReadersKeepTheirSignRules) {
    FileCursor unsignedWord(Hex("0080"));
    EXPECT_THROW(unsignedWord.File_Get_Int(2), TzError);
    FileCursor signedWord(Hex("0080"));
    EXPECT_EQ(signedWord.File_Get_Int_Signed(2), -32768);
}

TEST(Tz3910Payload, HeadReadsTheStorageByte) {
    Records r = Fresh();
    // Model text, band 10, version text and storage byte 1; the three checks below read back what
    // this head holds.
    Read(Tz3910Head("TZ3910", 10, "V110", 1), 1057, Tz3910::HeadSteps(), r);
    EXPECT_EQ(r["Head"].At(0, r["Head"].Field("Band")).I, 10);
    EXPECT_EQ(r["Head"].At(0, r["Head"].Field("ContactStore")).I, 1);
    EXPECT_EQ(RTrimAtNul(r["Head"].At(0, r["Head"].Field("Version")).T), "V110");
}

// The smallest section grows by one byte at 1029 and again at 1045, so 47, 48, then 49 bytes.
TEST(Tz3910Payload, SmallestSignallingSections) {
    struct Case {
        int version, bytes;
    } cases[] = {{1000, 47}, {1028, 47}, {1029, 48}, {1044, 48}, {1045, 49}, {1057, 49}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = Tz3910Signalling(c.version);
        EXPECT_EQ(bytes.size(), c.bytes);
        // One Records serves every case, so it is cleared before each read; without this a case
        // could pass on the previous case's values.
        r.Clear();
        EXPECT_NO_THROW(Read(bytes, c.version, Tz3910::SignallingSteps(), r));
        // Read as the next gate's version, the section runs past its end.
        if (c.version < 1045) {
            EXPECT_THROW(Read(bytes, 1045, Tz3910::SignallingSteps(), r), TzError);
        }
    }
}

// One encode ID and two 2-Tone IDs: only they are in use, every entry still goes out, and the
// tenths read as numbers.
TEST(Tz3910Payload, SignallingListsAndNodes) {
    // One 5-Tone encode record: count 1, entry 5, four setting bytes, a 40-byte tone text and an
    // 8-byte text to show.
    const QByteArray encode = PayloadBuilder().B(1).B(5).Bs({1, 2, 3, 4}).Z(40, "12345").Z(8, "Five");
    // Two 2-Tone records, entries 1 and 24. E8 03 and 39 30 are the words 1000 and 12345, which
    // read in tenths as 100 and 1234.5.
    const QByteArray twoTone =
        PayloadBuilder().B(2).B(1).Raw(Hex("E8033930")).Z(8, "A").B(24).Raw(Hex("00000000")).Z(8, "");
    Records r = Fresh();
    Read(Tz3910Signalling(1057, encode, twoTone), 1057, Tz3910::SignallingSteps(), r);
    StandardTree tree;
    Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::SignallingNodes(), tree);

    std::map<QString, QStringList> items;   // section/item name -> item values, or the section's children
    QMap<QString, QString> fiveTone, firstInf;
    // Walks every root and its direct children. It also keeps the fields of 5-Tone entry 5 and of
    // 2-Tone entry 1 for the checks below.
    for (int32_t root = 0; root >= 0; root = tree.Node(root).Next) {
        for (int32_t c = tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next) {
            items[tree.Name(root).toString() + "/" + tree.Name(c).toString()] << tree.Value(c).toString();
            if (tree.Name(c) == u"Info" && tree.Value(c) == u"5")
                for (int32_t f = tree.Node(c).FirstChild; f >= 0; f = tree.Node(f).Next)
                    fiveTone[tree.Name(f).toString()] = tree.Value(f).toString();
            if (tree.Name(c) == u"Inf" && tree.Value(c) == u"1")
                for (int32_t f = tree.Node(c).FirstChild; f >= 0; f = tree.Node(f).Next)
                    firstInf[tree.Name(f).toString()] = tree.Value(f).toString();
        }
    }
    // Only three entries were in the file, yet every slot goes out: 16 codes, 100 infos, 16 encode
    // infos and 24 2-Tone entries.
    EXPECT_EQ(items["5Tone/InfoCode"].size(), 16);
    EXPECT_EQ(items["5Tone/Info"].size(), 100);
    EXPECT_EQ(items["5Tone/DefineTS"].size(), 1);
    EXPECT_EQ(items["DTMF/EncInfo"].size(), 16);
    EXPECT_EQ(items["2Tone/Inf"].size(), 24);
    EXPECT_EQ(fiveTone["Valid"], "1");
    EXPECT_EQ(fiveTone["ToneLong"], "4");
    EXPECT_EQ(fiveTone["Tones"], "12345");
    EXPECT_EQ(fiveTone["ToneShow"], "Five");
    EXPECT_EQ(firstInf["FirstTone"], "100");
    EXPECT_EQ(firstInf["SecondTone"], "1234.5");
    const Sibling::Table& info = r["Info"];
    // Entry numbers count from 1, so index 3 is entry 4. Never read, it keeps its reset values:
    // Valid 0 and ToneLong 70. Entry 24 lands at index 23.
    EXPECT_EQ(info.At(3, info.Field("Valid")).I, 0);   // entry 4
    EXPECT_EQ(info.At(3, info.Field("ToneLong")).I, 70);
    EXPECT_EQ(r["Inf"].At(23, r["Inf"].Field("Valid")).I, 1);
}

// The main record of the settings: its length, the key row by name, the packed bits and the single
// precision of the scan frequencies.
TEST(Tz3910Payload, OptionRecordAndNodes) {
    Tz3910Options o;
    // 129 sets only the lowest and highest bits of the lock byte, and 255 sets every bit of the
    // call display byte. The named fields read from them should therefore show a mix of 0 and 1.
    o.lockDisplayBits = 129;
    o.callDisplayBits = 255;
    const QByteArray bytes = Tz3910OptionRecord(o);
    EXPECT_EQ(bytes.size(), 121);
    Records r = Fresh();
    Read(bytes, 1000, Tz3910::OptionSteps(), r);
    StandardTree tree;
    Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::OptionNodes(), tree);
    QStringList names;
    QMap<QString, QString> values;
    for (int32_t c = tree.Node(0).FirstChild; c >= 0; c = tree.Node(c).Next) {
        names << tree.Name(c).toString();
        values[tree.Name(c).toString()] = tree.Value(c).toString();
    }
    // 118 fields of the record itself, then 29 more written after KeyVoiceSet, ending with the
    // alias.
    EXPECT_EQ(names.size(), 118 + 29);
    // Names 13 to 32 are the ten keys short, then the same ten long, in that order.
    EXPECT_EQ(names.mid(13, 20).join(' '),
              "PF1_S PF2_S PF3_S PF4_S PF5_S PF6_S PA_S PB_S PC_S PD_S PF1_L PF2_L PF3_L "
              "PF4_L PF5_L PF6_L PA_L PB_L PC_L PD_L");
    // PD_L is the twentieth key, and the builder gives key k the code k + 1, so it holds 20.
    EXPECT_EQ(values["PD_L"], "20");
    // The scan frequency is stored in single precision and shows 446.0063. The same frequency kept
    // as a double in a channel shows 446.00625.
    EXPECT_EQ(values["VfoScanFreq0"], "446.0063");
    EXPECT_EQ(values["VfoScanFreq3"], "0");
    EXPECT_EQ(names[117], "KeyVoiceSet");
    EXPECT_EQ(names.back(), "ExTxTalkAliasName");
    // The alias goes whole: an unread one is its NUL and the blanks of its 27 characters.
    EXPECT_EQ(values["ExTxTalkAliasName"], QString(QChar(0)) + QString(26, QLatin1Char(' ')));
    struct Bit {
        const char* name;
        const char* value;
    } bits[] = {{"ForcedLock", "1"},    {"CallSignRedDis", "0"}, {"SideKey_Lock", "0"}, {"WorkBackPic", "1"},
                {"TxLastCallDis", "1"}, {"SmsFormat", "1"},      {"KeyVoiceSet", "15"}};
    for (const Bit& b : bits) EXPECT_EQ(values[b.name], b.value) << b.name;
    // The packed bytes appear only as their split fields; the packed byte's own name never reaches
    // the tree.
    EXPECT_FALSE(names.contains("LockDisplayBits"));

    // A boot text of the full 14 bytes has no end byte: the record is 13 bytes longer.
    o.startChar = "ABCDEFGHIJKLMN";
    // Cleared so the text check below cannot pass on the boot text of the first read.
    r.Clear();
    EXPECT_NO_THROW(Read(Tz3910OptionRecord(o), 1000, Tz3910::OptionSteps(), r));
    EXPECT_EQ(RTrimAtNul(r["Option"].At(0, r["Option"].Field("Start_Char")).T), "ABCDEFGHIJKLMN");
}

// Items and leaves of a section: name -> the values, in order.
std::map<QString, QStringList> Children(const StandardTree& tree, const char* section) {
    // Several roots with the same name are merged. Each child name collects all its values in tree
    // order, so a list item appears once per entry.
    std::map<QString, QStringList> out;
    for (int32_t root = 0; root >= 0; root = tree.Node(root).Next) {
        if (tree.Name(root) != QLatin1String(section)) continue;
        for (int32_t c = tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next)
            out[tree.Name(c).toString()] << tree.Value(c).toString();
    }
    return out;
}
// The value of field `field` of the item of `section` named `item` with value `value`.
QString ItemField(const StandardTree& tree, const char* section, const char* item, const char* value,
                  const char* field) {
    // Returns "(none)" when the section, the item or the field is missing. A field that was never
    // written is thus told apart from one written empty.
    for (int32_t root = 0; root >= 0; root = tree.Node(root).Next) {
        if (tree.Name(root) != QLatin1String(section)) continue;
        for (int32_t c = tree.Node(root).FirstChild; c >= 0; c = tree.Node(c).Next) {
            if (tree.Name(c) != QLatin1String(item) || tree.Value(c) != QLatin1String(value)) continue;
            for (int32_t f = tree.Node(c).FirstChild; f >= 0; f = tree.Node(f).Next)
                if (tree.Name(f) == QLatin1String(field)) return tree.Value(f).toString();
        }
    }
    return QStringLiteral("(none)");
}

TEST(Tz3910Payload, AlertAndOneKey) {
    struct Case {
        int firstKind, bytes;
        const char* callId;
    } cases[] = {{0, 33, "0"}, {2, 35, "4660"}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstKind);
        const QByteArray bytes = Tz3910AlertAndOneKey(c.firstKind);
        EXPECT_EQ(bytes.size(), c.bytes);
        Read(bytes, 1057, Tz3910::AlertAndOneKeySteps(), r);
        StandardTree tree;
        Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::AlertAndOneKeyNodes(), tree);
        const auto items = Children(tree, "OneKey");
        // The three one-key lists come to 60 items together, whatever the quick-call kind.
        EXPECT_EQ(items.at("Q_Call").size() + items.at("S_Content").size() + items.at("OneKeys").size(), 60u);
        EXPECT_EQ(ItemField(tree, "OneKey", "Q_Call", "0", "Call_ID"), c.callId);
        // The reset gives MenuType as entry mod 13 plus 1: entry 13 gives 0 + 1 = 1, and entry 12
        // gives 12 + 1 = 13.
        EXPECT_EQ(ItemField(tree, "OneKey", "OneKeys", "13", "MenuType"), "1");
        EXPECT_EQ(ItemField(tree, "OneKey", "OneKeys", "12", "MenuType"), "13");
        EXPECT_EQ(Children(tree, "Alert").size(), 22u);
    }
}

TEST(Tz3910Payload, SmallTablesAndMelodiesByVersion) {
    struct Case {
        int version, bytes;
    } cases[] = {{1050, 67}, {1051, 107}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Count 1, entry 4, one byte, then the word 0x277E, which is 10110. In hundredths of a MHz
        // that is 101.1.
        const QByteArray fm = PayloadBuilder().B(1).B(4).B(1).Raw(Hex("7E27"));
        // Count 1, entry 5, then the 3-byte 0x00EA60, which is 60000. In units of 10 Hz that is an
        // offset of 0.6 MHz.
        const QByteArray offsets = PayloadBuilder().B(1).B(5).Raw(Hex("60EA00"));
        const QByteArray bytes = Tz3910SmallTables(c.version, fm, offsets);
        // Counts the fixed bytes and the two count bytes of the lists, leaving out the list
        // records: 1051 adds 40 bytes to 1050's 67.
        EXPECT_EQ(bytes.size() - fm.size() - offsets.size() + 2, c.bytes);
        r.Clear();
        Read(bytes, c.version, Tz3910::SmallTableSteps(), r);
        StandardTree tree;
        Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::SmallTableNodes(), tree);
        EXPECT_EQ(Children(tree, "FMDadas").at("FM"), QStringList{"4"});
        EXPECT_EQ(ItemField(tree, "FMDadas", "FM", "4", "RxFre"), "101.1");
        // All 250 offset slots go out, though the file filled only slot 5.
        EXPECT_EQ(Children(tree, "AutoRepFreqs").size(), 250u);
        EXPECT_EQ(Children(tree, "AutoRepFreqs").at("5"), QStringList{"0.6"});
        // All 32 emergency codes go out; the last reads 65535.
        EXPECT_EQ(Children(tree, "EMG_Codes").at("EMG_Code").size(), 32);
        EXPECT_EQ(ItemField(tree, "EMG_Codes", "EMG_Code", "31", "Code_E"), "65535");
        EXPECT_TRUE(Children(tree, "PreSMSs").empty());
        EXPECT_EQ(Children(tree, "Opt_ToneTip").size(), 3u);   // S, E and O, five steps each
        EXPECT_EQ(Children(tree, "Opt_ToneTip").at("O").size(), 5);
    }
}

// Zones 7 then 2: from 1041 one attribute byte per zone in use, in the table's order; scan lists
// grow by three bytes from 1046.
TEST(Tz3910Payload, ZonesAndScanLists) {
    struct Case {
        int version;
        bool attrs, ext;
    } cases[] = {{1040, false, false}, {1041, true, false}, {1045, true, false}, {1046, true, true}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PayloadBuilder b;
        // One radio ID: count 1, entry 3, a 3-byte code 1234567 and a 26-byte name.
        b.B(1).B(3).H(3, 1234567).Z(26, "Own");
        // Zones 7 and 2 in that file order, each with its name and channel words.
        b.B(2).B(7).B(1).W(12).W(0).W(0).Z(16, "Seven").B(2).B(0).W(0).W(0).Z(16, "Two");
        // The attribute bytes follow the table's order, not the file's. 0x22 belongs to zone 2 and
        // 0x77 to zone 7, although zone 7 was read first.
        if (c.attrs) b.B(0x22).B(0x77);
        b.B(1).B(0).Z(16, "Scan").Bs({1, 2}).W(3).W(4).Bs({5, 6, 7, 8, 9});
        if (c.ext) b.Bs({10, 11, 12});
        // The scan list's first channel index, 4001, checked below.
        b.B(1).B(2).W(4001);
        r.Clear();
        ASSERT_NO_THROW(Read(b, c.version, Tz3910::IdsZonesScansSteps(), r));
        const Sibling::Table& zone = r["Zone"];
        // Before 1041 no attribute bytes are read, and the zones keep 0.
        EXPECT_EQ(zone.At(2, zone.Field("ZoneAttr")).I, c.attrs ? 0x22 : 0);
        EXPECT_EQ(zone.At(7, zone.Field("ZoneAttr")).I, c.attrs ? 0x77 : 0);
        const Sibling::Table& scan = r["Scan"];
        EXPECT_EQ(scan.At(0, scan.Field("Scn_Ext3")).I, c.ext ? 12 : 0);
        EXPECT_EQ(scan.At(0, scan.Field("CH_Index"), 0).I, 4001);
        StandardTree tree;
        Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::IdsZonesScansNodes(), tree);
        EXPECT_EQ(ItemField(tree, "Person", "PC", "3", "Code"), "1234567");
        // The tree lists zones by index, 2 before 7, whatever their file order.
        EXPECT_EQ(Children(tree, "Zones").at("Zone"), QStringList({"2", "7"}));
        EXPECT_EQ(ItemField(tree, "Zones", "Zone", "7", "ZoneName"), "Seven");
        // ZoneAttr is read into the table but never written as a node.
        EXPECT_EQ(ItemField(tree, "Zones", "Zone", "7", "ZoneAttr"), "(none)");
    }
}

// The end tables take their version's bytes and leave nothing behind; a named receive channel
// past its table fails.
TEST(Tz3910Payload, EndTablesByVersion) {
    struct Case {
        int version, bytes;
    } cases[] = {{1004, 0},
                 {1005, 8670},
                 {1010, 8670},
                 {1011, 16830},
                 {1028, 16831},
                 {1041, 16831 + 192},
                 {1045, 16831 + 384},
                 {1053, 16831 + 384 + 2805},
                 {1054, 16831 + 384 + 2805 + 5}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = Tz3910EndTables(c.version);
        EXPECT_EQ(bytes.size(), c.bytes);
        r.Clear();
        EXPECT_NO_THROW(Read(bytes, c.version, Tz3910::EndTableSteps(), r));
    }
    struct Named {
        int version;
        const char* hex;
        bool reads;
    } named[] = {{1031, "01 64 00 7E27", true},
                 {1032, "01 05 01 318DA802 4E414D45000000000000000000000000", true},
                 {1032, "01 65 01 318DA802 4E414D45000000000000000000000000", false}};
    for (const Named& n : named) {
        SCOPED_TRACE(n.hex);
        r.Clear();
        // Spaces are stripped before the hex is turned into bytes.
        const QByteArray bytes = Tz3910EndTables(n.version, QByteArray::fromHex(QByteArray(n.hex).replace(' ', "")));
        if (n.reads) {
            EXPECT_NO_THROW(Read(bytes, n.version, Tz3910::EndTableSteps(), r));
        } else {
            EXPECT_THROW(Read(bytes, n.version, Tz3910::EndTableSteps(), r), TzError);
        }
    }
}

TEST(Tz3910Payload, ContactBlocksAndFriends) {
    // 87 D6 12 is 1234567, the 3-byte code; the next two bytes hold the record number 5.
    const QByteArray record = Hex("87D61205009041210000000000");
    ASSERT_EQ(record, CompressedContact(1234567, 5, 1, 2, {"AB", "", "", "", "", ""}));
    struct Case {
        int version, lengthBytes, blockEnd;
        bool stored;
    } cases[] = {{1034, 3, 1, true}, {1035, 4, 1, true}, {1035, 4, 0, false}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.blockEnd);
        PayloadBuilder b;
        b.B(1).B(5).B(3).Raw("123").Z(15, "Book");   // call book entry 5
        b.H(3, 0);                                   // an empty contact block
        b.H(c.lengthBytes, record.size() + c.blockEnd).Raw(record);
        if (c.blockEnd) b.B(0);
        b.H(2, 1).H(3, 7);   // friend: index 7
        r.Clear();
        // The head is not part of these steps, so the storage flag is set by hand. At 1 the
        // compressed blocks are read; PlainContacts leaves it as Fresh made it and reads a plain
        // list.
        r["Head"].SetNumber(0, r["Head"].Field("ContactStore"), 0, 1);
        ASSERT_NO_THROW(Read(b, c.version, Tz3910::ContactSteps(), r));
        const ContactRecord four = r.Database.At(4);
        // Record 5 lands at index 4. When dropped, it keeps the reset values, Valid 0 with Code 5.
        EXPECT_EQ(four.Valid, c.stored ? 1 : 0);
        EXPECT_EQ(four.Code, c.stored ? 1234567 : 5);
        // Friend index 7 marks database entry 7, whose ID is its index plus 1, or 8.
        EXPECT_EQ(r.Database.At(7).MyFriend, 1);
        EXPECT_EQ(r.Database.At(7).ID, 8);
        StandardTree tree;
        Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::ContactNodes(), tree);
        // Call book entry 5 gets ID 6: the index plus 1.
        EXPECT_EQ(ItemField(tree, "CBs", "CB", "5", "ID"), "6");
        EXPECT_EQ(ItemField(tree, "CBs", "CB", "5", "CallID"), "123");
        // Compressed contacts live in the database, so no Contacts nodes are written.
        EXPECT_TRUE(Children(tree, "Contacts").empty());
    }
}

TEST(Tz3910Payload, PlainContacts) {
    PayloadBuilder b;
    // No call book entries, then a plain list of one contact numbered 9 with the 4-byte code 2345;
    // an empty compressed block and no friends follow.
    b.B(0);
    b.H(2, 1).W(9).B(1).H(4, 2345).B(3).Z(16, "Nine").Z(15, "").Z(8, "").Z(16, "").Z(16, "").Z(16, "");
    b.H(3, 0).H(2, 0);
    Records r = Fresh();
    Read(b, 1034, Tz3910::ContactSteps(), r);
    StandardTree tree;
    Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::ContactNodes(), tree);
    EXPECT_EQ(Children(tree, "Contacts").at("Contact"), QStringList{"9"});
    EXPECT_EQ(ItemField(tree, "Contacts", "Contact", "9", "Code"), "2345");
    EXPECT_EQ(ItemField(tree, "Contacts", "Contact", "9", "MyFriend"), "0");
}

// The tail of the settings: 39 bytes plus the alias text in the oldest version, 131 in the newest,
// bkpic from 1018 and nothing of the passed-over groups in the tree.
TEST(Tz3910Payload, OptionTailByVersion) {
    struct Case {
        int version, bytes;
        const char* bkpic;
    } cases[] = {{1000, 39, "0"}, {1001, 43, "0"}, {1002, 48, "0"}, {1017, 0, "0"}, {1018, 0, "7"}, {1057, 131, "7"}};
    Records r = Fresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = Tz3910OptionTail(c.version, 7);
        if (c.bytes > 0) {
            EXPECT_EQ(bytes.size(), c.bytes + 1);
        }
        r.Clear();
        ASSERT_NO_THROW(Read(bytes, c.version, Tz3910::OptionTailSteps(), r));
        StandardTree tree;
        Sibling::WriteStandard(r, Tz3910::Family(), Tz3910::OptionNodes(), tree);
        QMap<QString, QString> values;
        for (int32_t n = tree.Node(0).FirstChild; n >= 0; n = tree.Node(n).Next)
            values[tree.Name(n).toString()] = tree.Value(n).toString();
        EXPECT_EQ(values["bkpic"], c.bkpic);
        EXPECT_EQ(values["AutoRepFreq1"], "430.0125");
        EXPECT_EQ(values["CurRoamZone"], "18");
        // The groups the reader passes over reach no node.
        EXPECT_FALSE(values.contains("OptTailExtras"));
        EXPECT_FALSE(values.contains("TailFreqList0"));
    }
}

// Every accepted version: the record's length follows its gates, the tail bytes land in file order,
// and a field a version lacks is 0.
TEST(Tz3910Payload, ChannelRecordsInEveryVersion) {
    Records r = Fresh();
    for (int v : AcceptedVersions()) {
        SCOPED_TRACE(v);
        Tz3910Channel seven;
        seven.index = 7;
        seven.digiAprsUpDate = 5;
        seven.response = 9;
        // The same record is built for every version. Fields its version lacks must read 0, which
        // a leftover value from the previous version would hide.
        r.Clear();   // as the importer does before every parse
        ASSERT_NO_THROW(Read(Tz3910ChannelSection(v, {seven}), v, Tz3910::ChannelSteps(), r));
        const Sibling::Table& ch = r["Channel"];
        const auto at = [&ch](const char* field) { return ch.At(7, ch.Field(field)); };
        EXPECT_EQ(at("ID").I, 8);
        EXPECT_EQ(at("Valid").I, 1);
        EXPECT_DOUBLE_EQ(at("RX_Fre").D, 446.00625);
        EXPECT_EQ(at("Call_ID").I, 4660);
        EXPECT_EQ(at("Offset_Fre_Ex").I, -1000);
        // The file's 5 is kept at 1, the most the field takes.
        EXPECT_EQ(at("DigiAprsUpDate").I, 1);
        EXPECT_EQ(at("Response").I, 9);
        EXPECT_EQ(at("roam_forbid").I, v >= 1003 ? 1 : 0);
        // roam_forbid and random_emg come in at 1003, auto_scan at 1013, txcc at 1042 and
        // ext_byte_1056 at 1056.
        EXPECT_EQ(at("random_emg").I, v >= 1003 ? 5 : 0);
        EXPECT_EQ(at("auto_scan").I, v >= 1013 ? 7 : 0);
        EXPECT_EQ(at("txcc").I, v >= 1042 ? 17 : 0);
        EXPECT_EQ(at("ext_byte_1056").I, v >= 1056 ? 22 : 0);
        // The next slot was never read, yet its ID is still its index plus 1.
        EXPECT_EQ(ch.At(8, ch.Field("Valid")).I, 0);
        EXPECT_EQ(ch.At(8, ch.Field("ID")).I, 9);
    }
}

TEST(Tz3910Payload, ChannelIndexBounds) {
    struct Case {
        const char* index;
        bool reads;
    } cases[] = {{"A10F", true}, {"A20F", false}, {"0080", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QByteArray section = Tz3910ChannelSection(1057, {Tz3910Channel{}});
        // Bytes 2 and 3, after the 2-byte count, are the first record's index as a little-endian
        // word. A1 0F is 4001, the last slot that reads; A2 0F is 4002, and 00 80 is beyond the
        // word reader.
        section.replace(2, 2, Hex(c.index));
        Records r = Fresh();
        if (c.reads) {
            Read(section, 1057, Tz3910::ChannelSteps(), r);
            // Index 4001 lands in slot 4001 with ID 4002.
            EXPECT_EQ(r["Channel"].At(4001, r["Channel"].Field("ID")).I, 4002);
            EXPECT_EQ(r["Channel"].At(4001, r["Channel"].Field("Valid")).I, 1);
        } else {
            EXPECT_THROW(Read(section, 1057, Tz3910::ChannelSteps(), r), TzError);
        }
    }
}

TEST(Tz3910Payload, ChannelSectionEndsExactly) {
    Records r = Fresh();
    // A count of 0 and nothing after it is a whole section.
    EXPECT_NO_THROW(Read(Hex("0000"), 1057, Tz3910::ChannelSteps(), r));
    // One byte too many, or one too few, both throw, so the section must end exactly at its last
    // record.
    EXPECT_THROW(Read(Tz3910ChannelSection(1057, {Tz3910Channel{}}) + Hex("00"), 1057, Tz3910::ChannelSteps(), r),
                 TzError);
    EXPECT_THROW(Read(Tz3910ChannelSection(1057, {Tz3910Channel{}}).chopped(1), 1057, Tz3910::ChannelSteps(), r),
                 TzError);
    // A 1002 record read as 1003 runs five bytes past its end.
    EXPECT_THROW(Read(Tz3910ChannelSection(1002, {Tz3910Channel{}}), 1003, Tz3910::ChannelSteps(), r), TzError);
}

TEST(Tz3910Payload, ChannelNodesFollowTheIndex) {
    Tz3910Channel seven;
    seven.index = 7;
    seven.name = "Seven";
    Tz3910Channel two;
    two.index = 2;
    // Stored in units of 10 Hz, so 430.125 MHz.
    two.rx = Hex("94519002");   // 43012500 / 10^5
    Records r = Fresh();
    // Head and channel steps run as one read, so that the band and version reach the tree with the
    // channels.
    std::vector<Sibling::PayloadStep> steps(Tz3910::HeadSteps().begin(), Tz3910::HeadSteps().end());
    steps.insert(steps.end(), Tz3910::ChannelSteps().begin(), Tz3910::ChannelSteps().end());
    // Channel 7 goes first in the file and channel 2 second; the tree below must list them by
    // index.
    Read(Tz3910Head("TZ3910", 3, "V102", 1) + Tz3910ChannelSection(1057, {seven, two}), 1057, steps, r);
    std::vector<Sibling::NodeStep> nodes(Tz3910::HeadNodes().begin(), Tz3910::HeadNodes().end());
    nodes.insert(nodes.end(), Tz3910::ChannelNodes().begin(), Tz3910::ChannelNodes().end());
    StandardTree tree;
    Sibling::WriteStandard(r, Tz3910::Family(), nodes, tree);

    QStringList roots;
    int32_t channel = -1;
    for (int32_t n = 0; n >= 0; n = tree.Node(n).Next) {
        roots << tree.Name(n).toString() + "=" + tree.Value(n).toString();
        if (tree.Name(n) == u"Channel") channel = n;
    }
    // The head's band code 3 gives its band text; the Channel root carries no value of its own.
    EXPECT_EQ(roots,
              QStringList({"Model=TZ3910", "Band=UHF{430 - 440 MHz} VHF{144 - 146 MHz}", "Version=V102", "Channel="}));
    ASSERT_GE(channel, 0);
    const auto field = [&tree](int32_t item, QStringView name) {
        for (int32_t c = tree.Node(item).FirstChild; c >= 0; c = tree.Node(c).Next)
            if (tree.Name(c) == name) return tree.Value(c).toString();
        return QStringLiteral("(none)");
    };
    const int32_t first = tree.Node(channel).FirstChild;
    const int32_t second = tree.Node(first).Next;
    EXPECT_EQ(tree.Value(first).toString(), "2");
    EXPECT_EQ(field(first, u"RX_Fre"), "430.125");
    EXPECT_EQ(tree.Value(second).toString(), "7");
    EXPECT_EQ(field(second, u"RX_Fre"), "446.00625");
    EXPECT_EQ(field(second, u"ID"), "8");
    EXPECT_EQ(field(second, u"Name"), "Seven");
    // The channel's offset keeps its sign, -1000, as the table test above also reads it.
    EXPECT_EQ(field(second, u"Offset_Fre_Ex"), "-1000");
    // Only the two channels in the file get items, although every slot was reset.
    EXPECT_EQ(tree.Node(second).Next, -1);
}

}   // namespace tz3910_payload_test
