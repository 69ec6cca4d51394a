/*
 * Checks the lookups that read a Codeplug: names and frequencies by list index, indexes found by
 * name, contact searches by name, ID and call type, parsing and formatting of ID texts, and key
 * names. The fixture hands each test the codeplug from ClearedSmallSet() and offers helpers that
 * mark a channel or contact in use. Each test writes a few entries and then queries them,
 * including indexes that are unused, negative or past the end. ContactFinder is checked against
 * Find_Contact_Index, case by case, so the two must return the same index for every input.
 */
#include "model/lookups.h"

#include "model/codeplug.h"
#include "model/list_names.h"
#include "model_env.h"
#include "small_set.h"
#include "lang_key.h"

#include <gtest/gtest.h>

namespace {

// set_ binds to the codeplug that ClearedSmallSet returns, so every write made through set() or
// the helpers lands in that one object.
class Lookups : public ::testing::Test {
protected:
    Codeplug& set() { return set_; }

    // Sets Valid along with the fields, because the lookups below skip entries whose Valid is 0.
    // The defaults give a simplex channel with equal RX and TX.
    ChannelData& UseChannel(int i, const QString& name, double rx = 430.0, int16_t dup = 0, double offset = 0) {
        ChannelData& ch = set().ChannelDadas[i];
        ch.Valid = 1;
        ch.Name = name;
        ch.RX_Fre = rx;
        ch.Dup = dup;
        ch.Offset_Fre = offset;
        return ch;
    }
    // Marks the contact in use and sets the three fields that the contact searches filter on.
    ContactRecord& UseContact(int i, const QString& name, int32_t code, int16_t callType) {
        ContactRecord& c = set().Contacts[i];
        c.Valid = 1;
        c.Name = name;
        c.Code = code;
        c.Call_Type = callType;
        return c;
    }

    Codeplug& set_ = ClearedSmallSet();
};

// For each raw field, the view from TrimmedName must hold the same characters as
// FixedText::Text(). This covers all-NUL, all-blank, trailing blanks, blanks before NULs, an inner
// NUL and a field filled to all 16 characters.
TEST_F(Lookups, StoredNamesReadAsRTrimAtNulReadsThem) {
    const QString raws[] = {
        QString(16, QChar(0)),
        QString(16, u' '),
        QStringLiteral("Name            "),
        QStringLiteral("Name  ") + QString(10, QChar(0)),   // blanks before a NUL stay
        QStringLiteral("Na") + QChar(0) + QStringLiteral("me         "),
        QStringLiteral(" Lead"),
        QStringLiteral("ABCDEFGHIJKLMNOP"),
    };
    for (const QString& raw : raws) {
        FixedText<16> field;
        field = raw;
        // TrimmedName is called twice, so data() and size() must describe the same trimmed view on
        // both calls.
        EXPECT_EQ(QString::fromUtf16(TrimmedName(field).data(), TrimmedName(field).size()), field.Text())
            << raw.toStdString();
    }
}

TEST_F(Lookups, ChannelsByIndex) {
    UseChannel(0, "Home  ", 430.1);
    UseChannel(1, "Up", 145.6, 2, 0.6);
    UseChannel(2, "Down", 438.5, 1, 7.6);
    set().ChannelDadas[3].Name = "Free";   // not in use
    UseChannel(Codeplug::VfoB, "VFO B", 145.5);

    // Dup picks how TX follows from RX and the offset. Dup 2 subtracts it (145.6 - 0.6 = 145.0)
    // and Dup 1 adds it (438.5 + 7.6 = 446.1).
    struct Case {
        int32_t index;
        QString name;
        double rx, tx;
        QString rxText, txText;
    };
    // An unused slot, ChannelCount (one past the last index) and -1 all give the default name,
    // -1.0 for both frequencies and empty texts. Frequency texts carry five decimals.
    const Case cases[] = {
        {0, "Home", 430.1, 430.1, "430.10000", "430.10000"},
        {1, "Up", 145.6, 145.0, "145.60000", "145.00000"},
        {2, "Down", 438.5, 446.1, "438.50000", "446.10000"},
        {3, "dflt", -1.0, -1.0, "", ""},
        {Codeplug::VfoB, "VFO B", 145.5, 145.5, "145.50000", "145.50000"},
        {Codeplug::ChannelCount, "dflt", -1.0, -1.0, "", ""},
        {-1, "dflt", -1.0, -1.0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get_CH_Name(set(), c.index, "dflt"), c.name) << c.index;
        EXPECT_DOUBLE_EQ(Get_CH_RxFre(set(), c.index), c.rx) << c.index;
        EXPECT_NEAR(Get_CH_TxFre(set(), c.index), c.tx, 1e-9) << c.index;
        EXPECT_EQ(Get_CH_RxFre_Text(set(), c.index), c.rxText) << c.index;
        EXPECT_EQ(Get_CH_TxFre_Text(set(), c.index), c.txText) << c.index;
    }

    EXPECT_EQ(Get_RevertCH_Text(set(), 2, "dflt"), "Home");   // channel 1, index 0
    // Values 0 and 1 give fixed language texts rather than channels. From 2 up, the value minus
    // two is the channel index, so 5 reaches the unused index 3.
    EXPECT_EQ(Get_RevertCH_Text(set(), 1, "dflt"), L(10320));
    EXPECT_EQ(Get_RevertCH_Text(set(), 0, "dflt"), L(2430));
    EXPECT_EQ(Get_RevertCH_Text(set(), 5, "dflt"), "dflt");   // channel 4 not in use
    EXPECT_EQ(Get_RevertCH_Text(set(), -1, "dflt"), "dflt");
}

TEST_F(Lookups, OtherListsByIndex) {
    set().Persons[0].Valid = 1;
    set().Persons[0].Name = "Me";
    set().Zones[1].Valid = 1;
    set().Zones[1].ZoneName = "Town";
    set().Scans[2].Valid = 1;
    set().Scans[2].Name = "Scan A";
    set().GCall_List[0].Valid = 1;
    set().GCall_List[0].G_Name = "Group A";
    set().GCall_List[1].G_Name = "Free group";
    set().Wander_CHs[4].Valid = 1;
    set().Wander_CHs[4].WCName = "Roam 5";
    set().RomaZones[0].Valid = 1;
    set().RomaZones[0].Name = "RZ 0";
    set().RomaZones[1].Valid = 1;
    set().RomaZones[1].Name = "RZ 1";
    UseContact(0, "Alice", 1001, 0);
    UseContact(1, "Club", 91, 1);
    UseContact(2, "Odd", 5, 7);   // a call type without a text
    set().Contacts[3].Name = "Free";

    // Person, zone and roaming-channel lookups give an empty string for a slot not in use and for
    // an out-of-range index such as 250.
    EXPECT_EQ(Get_Person_Name(set(), 0), "Me");
    EXPECT_EQ(Get_Person_Name(set(), 1), "");
    EXPECT_EQ(Get_Person_Name(set(), 250), "");
    EXPECT_EQ(Get_Zone_Name(set(), 1), "Town");
    EXPECT_EQ(Get_Zone_Name(set(), 0), "");
    EXPECT_EQ(Get_ScanList_Name(set(), 2), "Scan A");
    // The scan list at 255 and the group-call lookups for 0 and 2 give the same language text.
    // This shows that group calls are numbered from 1: 1 reads GCall_List[0], and 2 reads List[1],
    // which is not in use.
    EXPECT_EQ(Get_ScanList_Name(set(), 255), L(20089));   // a channel's "none"
    EXPECT_EQ(Get_GCall_Name(set(), 1), "Group A");
    EXPECT_EQ(Get_GCall_Name(set(), 0), L(20089));
    EXPECT_EQ(Get_GCall_Name(set(), 2), L(20089));
    EXPECT_EQ(Get_WanderCH_Name(set(), 4), "Roam 5");
    EXPECT_EQ(Get_WanderCH_Name(set(), 250), "");
    EXPECT_EQ(Get_RomaZone_Name(set(), 1, "none"), "RZ 0");   // 1-based with a default text
    EXPECT_EQ(Get_RomaZone_Name(set(), 1, ""), "RZ 1");       // 0-based without
    EXPECT_EQ(Get_RomaZone_Name(set(), 0, "none"), "none");
    EXPECT_EQ(Get_RomaZone_Name(set(), 255, "none"), "none");

    struct Case {
        int32_t index;
        QString name;
        int32_t id;
        int16_t callType;
        QString callTypeText;
    };
    // Unused or out-of-range contacts give "", -1, -1, "". Call type 7 on a valid contact gives an
    // empty call-type text, and only types 0 to 2 have texts.
    const Case cases[] = {
        {0, "Alice", 1001, 0, L(20550)}, {1, "Club", 91, 1, L(20551)}, {2, "Odd", 5, 7, ""}, {3, "", -1, -1, ""},
        {10000, "", -1, -1, ""},         {-1, "", -1, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get_Contact_Name(set(), c.index), c.name) << c.index;
        EXPECT_EQ(Get_Contact_ID(set(), c.index), c.id) << c.index;
        EXPECT_EQ(Get_Contact_CallType(set(), c.index), c.callType) << c.index;
        EXPECT_EQ(Get_Contact_CallType_Text(set(), c.index), c.callTypeText) << c.index;
    }
    EXPECT_EQ(Get_CallType_Text(2), L(20552));
    EXPECT_EQ(Get_CallType_Text(3), "");
}

TEST_F(Lookups, IndexesByName) {
    set().Zones[3].Valid = 1;
    set().Zones[3].ZoneName = "Town";
    set().Scans[4].Valid = 1;
    set().Scans[4].Name = "Scan";
    set().GCall_List[5].Valid = 1;
    set().GCall_List[5].G_Name = "Group";
    // Zone and scan indexes come back 0-based and matching is case-sensitive, so "town" falls to
    // the default 99.
    EXPECT_EQ(Get_Zone_Index(set(), "Town", 99), 3);
    EXPECT_EQ(Get_Zone_Index(set(), "town", 99), 99);
    EXPECT_EQ(Get_ScanList_Index(set(), "Scan", 99), 4);
    EXPECT_EQ(Get_ScanList_Index(set(), "Other", 99), 99);
    // A group call comes back as its 1-based number: GCall_List[5] gives 6. A miss gives the
    // default 0.
    EXPECT_EQ(Get_GCall_Index(set(), "Group", 0), 6);   // its number
    EXPECT_EQ(Get_GCall_Index(set(), "Other", 0), 0);

    // Radio IDs: a name not found gives the first radio ID in use; the default only when none is.
    EXPECT_EQ(Get_Person_Index(set(), "Me", 77), 77);
    set().Persons[4].Valid = 1;
    set().Persons[4].Name = "First";
    set().Persons[8].Valid = 1;
    set().Persons[8].Name = "Me";
    EXPECT_EQ(Get_Person_Index(set(), "Me", 77), 8);
    EXPECT_EQ(Get_Person_Index(set(), "Nobody", 77), 4);

    // Roaming zones: the last one in use with the name wins; "" and no match give 0.
    for (int i : {2, 5}) {
        set().RomaZones[i].Valid = 1;
        set().RomaZones[i].Name = "RZ";
    }
    set().RomaZones[9].Name = "RZ";   // not in use
    // Zones 2 and 5 carry the name and are in use, so 5 wins, and unused zone 9 is ignored.
    EXPECT_EQ(Get_RomaZone_Index(set(), "RZ", 0), 5);
    // The second argument shifts the result to 1-based, matching Get_RomaZone_Name's 1-based mode
    // when a default text is given.
    EXPECT_EQ(Get_RomaZone_Index(set(), "RZ", 1), 6);
    EXPECT_EQ(Get_RomaZone_Index(set(), "Other", 1), 0);
    set().RomaZones[0].Valid = 1;   // a zone with an empty name
    // An empty query never matches, even though zone 0 is in use with an empty name.
    EXPECT_EQ(Get_RomaZone_Index(set(), "", 1), 0);
}

TEST_F(Lookups, ContactsByNameAndId) {
    UseContact(2, "Alice", 1001, 0);
    UseContact(4, "Club", 91, 1);
    UseContact(6, "Club", 92, 1);
    UseContact(8, "Club", 91, 0);
    struct Case {
        QString name;
        int32_t dflt;
        int16_t fallBack;
        int32_t id;
        int16_t callType;
        int32_t expected;
    };
    // id 0 and callType -1 mean "any". "Club" with no filter gives 4, the first match. id 92 picks
    // 6. Type 0 alone or with id 91 picks 8. Matching is case-sensitive, so "club" only reaches 2
    // through the fall-back.
    const Case cases[] = {
        {"Club", -5, 0, 0, -1, 4},   // any ID, any call type
        {"Club", -5, 0, 92, -1, 6}, {"Club", -5, 0, 91, 0, 8},
        {"Club", -5, 0, 0, 0, 8},   {"Club", -5, 0, 93, -1, -5},   // no match, no fall-back
        {"Club", -5, 1, 93, -1, 2},                                // fall-back: the first contact in use
        {"club", -5, 1, 0, -1, 2},  {"Alice", -5, 0, 1001, 1, -5},
    };
    // The finder is built once from the filled codeplug, and each case is asked of both it and
    // Find_Contact_Index.
    const ContactFinder finder(set());
    for (const Case& c : cases) {
        EXPECT_EQ(Find_Contact_Index(set(), c.name, c.dflt, c.fallBack, c.id, c.callType), c.expected)
            << c.name.toStdString() << " id " << c.id << " type " << c.callType;
        EXPECT_EQ(finder.Find(c.name, c.dflt, c.fallBack, c.id, c.callType), c.expected)
            << "finder: " << c.name.toStdString() << " id " << c.id << " type " << c.callType;
    }

    // Both 4 and 8 have ID 91, but only call-type-1 contacts count. ID 1001 belongs to the type-0
    // contact at 2, so it gives -1.
    EXPECT_EQ(Get_Contact_Index_ByGroupID(set(), 91), 4);
    EXPECT_EQ(Get_Contact_Index_ByGroupID(set(), 1001), -1);   // a private call

    set().Contacts.fill(ContactRecord{});   // no contact in use: the fall-back has nothing to give
    EXPECT_EQ(Find_Contact_Index(set(), "Club", -5, 1, 0, -1), -5);
    EXPECT_EQ(ContactFinder(set()).Find("Club", -5, 1, 0, -1), -5);
}

// The finder's flat name index must answer as the one-at-a-time lookup: names that repeat (the
// first in list order wins, after call type and ID), that are empty, that differ only in case or in
// blanks and NULs the stored text drops, and enough of them that slots are probed past each other.
TEST_F(Lookups, FinderAnswersAsTheLookupDoes) {
    // Contacts are laid out from index 1 in steps of 3: 9 names times 3 rounds fill indices 1 to
    // 79 with IDs 90 to 92 and call type i % 3. This leaves i at 82 for the numbered names that
    // follow.
    const QString nul = QString(QChar(0));
    const QString names[] = {"Club", "Club  ", "club", "", "  ", "Club" + nul + "x", " Club", "Alice", "Bob"};
    int32_t i = 1;
    for (int round = 0; round < 3; ++round)
        for (const QString& name : names) {
            UseContact(i, name, 90 + round, static_cast<int16_t>(i % 3));
            i += 3;
        }
    // Many short names: the table probes and wraps; some of them repeat.
    for (int k = 0; k < 600; ++k) UseContact(i + k, QString::number(k % 450), 1000 + k, static_cast<int16_t>(k % 2));
    set().Contacts[i + 601].Name = "Free";   // not in use

    // The queries mix names that are stored, names stored only in another form ("Club " and " "
    // against their trimmed stored texts), names never stored ("Carol") and the unused "Free".
    // "450" lies past the k % 450 names, and "17" + NUL tests NUL handling.
    const QString queries[] = {"Club",  "club",  "Club ", "",        " ",    "Club" + nul + "y",
                               " Club", "Alice", "Bob",   "Carol",   "Free", "0",
                               "17",    "449",   "450",   "17" + nul};
    // Filters cover any ID, ID -1, one round's ID, ID with a type, and 1017 with type 1, which
    // matches the contact named "17" (k = 17, type 17 % 2 = 1). ID 5 matches nothing.
    const std::pair<int32_t, int16_t> filters[] = {{0, -1}, {-1, -1}, {91, -1}, {92, 2}, {90, 0}, {1017, 1}, {5, -1}};
    auto check = [&](const char* when) {
        // A fresh finder is built on each call to check, so the second pass indexes the validity
        // changes made just before it.
        const ContactFinder finder(set());
        for (const QString& q : queries)
            for (const auto& [id, type] : filters)
                for (int16_t fallBack : {0, 1})
                    EXPECT_EQ(finder.Find(q, -7, fallBack, id, type),
                              Find_Contact_Index(set(), q, -7, fallBack, id, type))
                        << when << ": \"" << q.toStdString() << "\" id " << id << " type " << type;
    };
    check("mixed");
    set().Contacts[1].Valid = 0;   // the first contact in use moves
    set().Contacts[4].Valid = 0;
    // With contacts 1 and 4 out of use, the first contact in use becomes 7, so every fall-back
    // answer changes.
    check("first ones out of use");
}

TEST_F(Lookups, IdTexts) {
    struct Split {
        QString text;
        int32_t id;
        QString rest;
    };
    // A leading integer becomes the ID and the trimmed remainder the rest. Without one the ID is
    // -1: "Name" and "12a" keep the whole text, while "abc def" drops its first word.
    const Split splits[] = {
        {"1234 Two Words", 1234, "Two Words"},
        {"  1234  ", 1234, ""},
        {"Name", -1, "Name"},
        {"12a", -1, "12a"},
        {"abc def", -1, "def"},   // a first part that is no number
        {"", -1, ""},
    };
    for (const Split& s : splits) {
        int32_t id = 0;
        QString rest;
        Split_ID_Name(s.text, id, rest);
        EXPECT_EQ(id, s.id) << s.text.toStdString();
        EXPECT_EQ(rest, s.rest) << s.text.toStdString();
    }

    int32_t id = 0;
    int16_t callType = 0;
    Parse_ID_CallType("91 " + L(20551), id, callType);
    EXPECT_EQ(id, 91);
    EXPECT_EQ(callType, 1);
    Parse_ID_CallType("91 Group", id, callType);
    // The expected value depends on the loaded language: it is 1 only if L(20551) happens to read
    // "Group".
    EXPECT_EQ(callType, L(20551) == "Group" ? 1 : -1);
    // Blanks around a call-type text are ignored. The upper-cased form gives -1, so the match is
    // case-sensitive.
    EXPECT_EQ(Get_CallType_FromText(" " + L(20552) + " "), 2);
    EXPECT_EQ(Get_CallType_FromText(L(20550).toUpper()), -1);

    struct Format {
        QString text;
        int16_t digits;
        QString expected;
    };
    // The text is trimmed and zero-padded to the given digits, with the sign kept in front ("-5",
    // 3 gives "-005"). Longer numbers are left whole, digits of 0 or -1 pad nothing, and
    // non-numbers give "" except that "2.5" passes unchanged.
    const Format formats[] = {
        {" 42", 4, "0042"},           {"4a", 4, ""},     {"7", 0, "7"},
        {"123456", 4, "123456"},      {"", 3, ""},       {"-5", 3, "-005"},
        {"16777215", -1, "16777215"}, {"2.5", 0, "2.5"},
    };
    for (const Format& f : formats)
        EXPECT_EQ(Format_ID_Text(f.text, f.digits), f.expected) << f.text.toStdString() << " " << f.digits;

    // After the leading blanks are dropped, the first n characters are taken ("  12345  ", 3 gives
    // "123"). Trailing NULs are dropped as well, and n of 0 gives "".
    EXPECT_EQ(Get_LeftTrim("  12345  ", 3), "123");
    EXPECT_EQ(Get_LeftTrim(QStringLiteral("123") + QString(11, QChar(0)), 14), "123");
    EXPECT_EQ(Get_LeftTrim("12345", 0), "");
    EXPECT_EQ(Get_Str_Long(-16777215), "-16777215");
}

TEST_F(Lookups, KeyNames) {
    struct Case {
        int32_t code;
        QString expected;
    };
    // Codes 7 to 16 give the key prefix plus digit code - 7 (10 gives "3"), and 17 and 18 give "*"
    // and "#". Codes 1 and 6 give their own texts, while 19, 0 and -1 give "".
    const Case cases[] = {
        {1, L(30069)},
        {6, L(30074)},
        {7, L(30304) + "0"},
        {10, L(30304) + "3"},
        {16, L(30304) + "9"},
        {17, L(30304) + "*"},
        {18, L(30304) + "#"},
        {19, ""},
        {0, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Get_KeyName(c.code), c.expected) << c.code;
    // Guards the digit cases: with an empty prefix they would pass on the bare digit alone.
    EXPECT_FALSE(L(30304).isEmpty());
}

}   // namespace
