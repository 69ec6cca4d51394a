/*
 * Tests for the two-tone settings editor, which loads the codeplug's two-tone record and decode
 * table into working copies, shows them as list texts and grid cells, takes typed commits and
 * writes back only when Store runs. Each test gets a new editor over the fixture's codeplug. Tests
 * then check the cell texts, the values held in range, the Enter and open-cell moves, and what
 * reaches the codeplug after Store.
 */
#include "model/two_tone_edit.h"

#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

class TwoToneEditTest : public ListFixture {
public:
    // The editor is made from cp() after the fixture is set up, and TearDown drops it before the
    // fixture's own teardown runs.
    void SetUp() override {
        ListFixture::SetUp();
        edit = std::make_unique<TwoToneEdit>(cp());
    }
    void TearDown() override {
        edit.reset();
        ListFixture::TearDown();
    }

    // This is the live codeplug record, not the editor's copy, so comparing it before and after
    // Store shows exactly what OK wrote.
    Tone2Data& rec() { return cp().SettingsData.Tone2Data; }
    // A fresh GridRefresh is passed and thrown away; the tests check only the codeplug afterwards.
    void Store() {
        GridRefresh refresh;
        edit->Store(refresh);
    }
    // Rows are 1-based as in the grid, so row 2 fills Inf[1].
    void UseEncode(int row, double first, double second, const char* name) {
        tone2inf& e = rec().Inf[static_cast<size_t>(row - 1)];
        e.Valid = 1;
        e.FirstTone = first;
        e.SecondTone = second;
        e.ToneShow = name;
    }
    void UseDecode(int row, double first, double second, uint8_t ack, const char* name) {
        Tone2_Decode& e = cp().Tone2_Decodes[static_cast<size_t>(row - 1)];
        e.Valid = 1;
        e.FirstTone = first;
        e.SecondTone = second;
        e.Decode_ACK = ack;
        e.ToneShow = name;
    }
    // Encode columns 1 to 3 are first tone, second tone and name; decode rows have a fourth cell
    // because the acknowledge text sits in column 3.
    QStringList EncodeRow(int row) const {
        return {edit->EncodeCellText(row, 1), edit->EncodeCellText(row, 2), edit->EncodeCellText(row, 3)};
    }
    QStringList DecodeRow(int row) const {
        return {edit->DecodeCellText(row, 1), edit->DecodeCellText(row, 2), edit->DecodeCellText(row, 3),
                edit->DecodeCellText(row, 4)};
    }

    std::unique_ptr<TwoToneEdit> edit;
};

TEST_F(TwoToneEditTest, NewCodeplugShowsItsDefaultsAndOkKeepsThem) {
    const Tone2Data before = rec();
    const auto decodesBefore = cp().Tone2_Decodes;
    edit->Load();
    const QStringList shown = {edit->List(TwoToneList::Tone1).Text(), edit->List(TwoToneList::Tone2).Text(),
                               edit->List(TwoToneList::LongTone).Text(), edit->List(TwoToneList::Interval).Text(),
                               edit->List(TwoToneList::ResetTime).Text()};
    EXPECT_EQ(shown, (QStringList{"0.5", "0.5", "1.0", "0", "10"}));
    EXPECT_FALSE(edit->Beep());
    EXPECT_EQ(edit->List(TwoToneList::DecodeAck).index, 0);
    EXPECT_EQ(edit->PairText(0), "321.7");
    EXPECT_EQ(edit->PairText(1), "928.1");
    EXPECT_EQ(EncodeRow(1), (QStringList{"", "", ""}));
    // With nothing edited, OK must leave both the record and the decode table equal to what they
    // were.
    Store();
    EXPECT_EQ(rec(), before);
    EXPECT_EQ(cp().Tone2_Decodes, decodesBefore);
}

TEST_F(TwoToneEditTest, StoredValuesOutsideTheListsAreStoredFromTheirFallback) {
    struct Case {
        const char* what;
        void (*prepare)(Tone2Data&);
        uint8_t Tone2Data::*field;
        uint8_t stored;
    };
    // A stored value outside its list is stored as the list's fallback: Tone1 3 and Tone1 101 both
    // become 5. DecodeType has no list here and is kept at 77.
    const Case cases[] = {
        {"tone1 3", [](Tone2Data& t) { t.Tone1 = 3; }, &Tone2Data::Tone1, 5},
        {"tone1 101", [](Tone2Data& t) { t.Tone1 = 101; }, &Tone2Data::Tone1, 5},
        {"long tone 200", [](Tone2Data& t) { t.LongTone = 200; }, &Tone2Data::LongTone, 10},
        {"interval 30", [](Tone2Data& t) { t.Interval = 30; }, &Tone2Data::Interval, 10},
        {"reset 251", [](Tone2Data& t) { t.ResetTime = 251; }, &Tone2Data::ResetTime, 0},
        {"beep 2", [](Tone2Data& t) { t.Beep = 2; }, &Tone2Data::Beep, 0},
        {"ack 7", [](Tone2Data& t) { t.Decode_ACK = 7; }, &Tone2Data::Decode_ACK, 0},
        {"decode type kept", [](Tone2Data& t) { t.DecodeType = 77; }, &Tone2Data::DecodeType, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case and TearDown after it, so each case starts with a new
        // editor.
        SetUp();
        c.prepare(rec());
        const Tone2Data before = rec();
        edit->Load();
        // Load alone must not touch the codeplug; only Store replaces the out-of-list value.
        EXPECT_EQ(rec(), before) << "showing changes nothing in the codeplug";
        Store();
        EXPECT_EQ(rec().*c.field, c.stored);
        TearDown();
    }
}

TEST_F(TwoToneEditTest, DecodePairIsHeldInRangeWhenLeftAndAtOk) {
    struct Case {
        double stored;
        const char* typed;
        const char* left;
        double saved;
    };
    // With nothing typed, OK holds the stored tone to 280..3106 and rounds to one decimal (1234.56
    // to 1234.6). Leaving the field holds typed text to 288..3106 and reads empty or unreadable
    // text as 0, so 0 becomes 288.
    const Case cases[] = {
        {100.0, nullptr, nullptr, 280.0},   // the OK check holds 280..3106
        {5000.0, nullptr, nullptr, 3106.0}, {1234.56, nullptr, nullptr, 1234.6},
        {321.7, "", "288", 288.0},   // leaving: empty is 0, held in 288..3106
        {321.7, "100", "288", 288.0},       {321.7, "4000", "3106", 3106.0},
        {321.7, "1.2.", "288", 288.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rec().Decode_FirstTone = c.stored;
        edit->Load();
        if (c.typed) {
            edit->SetPairText(0, QString::fromLatin1(c.typed));
            edit->PairLeft(0);
            EXPECT_EQ(edit->PairText(0), QString::fromLatin1(c.left));
        }
        Store();
        EXPECT_DOUBLE_EQ(rec().Decode_FirstTone, c.saved);
    }
    // The static check turns the unreadable "1.2." into "2000", while leaving the field with the
    // same text showed "288".
    EXPECT_EQ(TwoToneEdit::CheckDecodeToneText("1.2."), "2000");
}

TEST_F(TwoToneEditTest, EncodeCommitsHoldTonesInRangeAndClearingTakesTheRowOutOfUse) {
    struct Case {
        int col;
        const char* typed;
        QStringList row;
    };
    // Row 2 starts as 500/600/"Nm". First tone 100 is held to 288.0 and 5000 to 3106.0, second
    // tone 0 to 288.0. An empty second tone stays empty. The name loses "~" and "\". An empty
    // first tone empties the whole row.
    const Case cases[] = {
        {1, "100", {"288.0", "600.0", "Nm"}},         {1, "5000", {"3106.0", "600.0", "Nm"}},
        {2, "0", {"500.0", "288.0", "Nm"}},           {2, "", {"500.0", "", "Nm"}},
        {3, "Name~\\x", {"500.0", "600.0", "Namex"}}, {1, "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case re-fills row 2 and reloads, so the cases do not build on one another.
        UseEncode(2, 500.0, 600.0, "Nm");
        edit->Load();
        edit->CommitEncode({2, c.col}, QString::fromLatin1(c.typed));
        EXPECT_EQ(EncodeRow(2), c.row);
    }
    // The cleared entry keeps its tones but not its name.
    Store();
    // Only the last case's clear reaches the codeplug: Valid becomes 0 while FirstTone stays 500.
    EXPECT_EQ(rec().Inf[1].Valid, 0);
    EXPECT_DOUBLE_EQ(rec().Inf[1].FirstTone, 500.0);
    EXPECT_EQ(rec().Inf[1].ToneShow.Text(), "");
}

TEST_F(TwoToneEditTest, FirstToneComesBeforeTheOtherCells) {
    UseEncode(3, 500.0, 0.0, "");
    UseDecode(4, 500.0, 0.0, 0, "");
    edit->Load();
    struct Case {
        TwoToneCell asked;
        TwoToneCell encode;
        TwoToneCell decode;
    };
    // A row without a first tone opens at column 1 whatever column was asked. Encode row 3 and
    // decode row 4 have one and open where asked. Decode row 3 and encode row 4 are empty and go
    // to column 1.
    const Case cases[] = {
        {{1, 2}, {1, 1}, {1, 1}}, {{1, 3}, {1, 1}, {1, 1}}, {{3, 3}, {3, 3}, {3, 1}},
        {{4, 4}, {4, 1}, {4, 4}}, {{1, 1}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.row * 10 + c.asked.col);
        EXPECT_EQ(edit->EncodeOpenCell(c.asked), c.encode);
        EXPECT_EQ(edit->DecodeOpenCell(c.asked), c.decode);
    }
    // Enter in an encode editor.
    struct Move {
        TwoToneCell from;
        const char* text;
        TwoToneCell to;
    };
    // Enter on an empty first tone goes to the next row's column 1, and row 24 wraps to row 1. A
    // filled first tone moves to column 2. Column 2 moves to column 3 even when empty. Column 3
    // moves on to the next row.
    const Move moves[] = {
        {{5, 1}, "", {6, 1}}, {{24, 1}, "", {1, 1}}, {{5, 1}, "700", {5, 2}},
        {{5, 2}, "", {5, 3}}, {{5, 3}, "x", {6, 1}}, {{24, 3}, "", {1, 1}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from.row * 10 + m.from.col);
        EXPECT_EQ(TwoToneEdit::EncodeEnterTarget(m.from, QString::fromLatin1(m.text)), m.to);
    }
}

TEST_F(TwoToneEditTest, DecodeFirstToneTypedAgainShowsWhatTheEntryKept) {
    UseDecode(1, 500.0, 900.0, 2, "Base");
    edit->Load();
    const QString ack2 = edit->AckTexts().value(2);
    EXPECT_EQ(DecodeRow(1), (QStringList{"500.0", "900.0", ack2, "Base"}));

    // Clearing the first tone blanks the row's cells, but typing a first tone again brings back
    // the second tone, acknowledge and name the entry still held.
    edit->CommitDecode({1, 1}, "");
    EXPECT_EQ(DecodeRow(1), (QStringList{"", "", "", ""}));
    edit->CommitDecode({1, 1}, "600");
    EXPECT_EQ(DecodeRow(1), (QStringList{"600.0", "900.0", ack2, "Base"}));

    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    // Second tones 0 and 0.5 are stored as typed but shown blank. 100 is held to 288.0. Unreadable
    // "x" stores 0.
    const Case cases[] = {{"0", 0.0, ""}, {"0.5", 0.5, ""}, {"100", 288.0, "288.0"}, {"x", 0.0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->CommitDecode({1, 2}, QString::fromLatin1(c.typed));
        // EditTone2Decodes is the editor's working table, not the codeplug.
        EXPECT_DOUBLE_EQ(edit->EditTone2Decodes()[0].SecondTone, c.stored);
        EXPECT_EQ(edit->DecodeCellText(1, 2), c.shown);
    }
    // The acknowledge is set by index, and column 3 then shows that index's text from AckTexts.
    edit->CommitDecodeAck(1, 1);
    EXPECT_EQ(edit->DecodeCellText(1, 3), edit->AckTexts().value(1));
}

TEST_F(TwoToneEditTest, CancelWritesNothingAndOkRepairsChannelReferences) {
    UseDecode(1, 500.0, 0.0, 0, "");
    UseDecode(2, 700.0, 0.0, 0, "");
    Channel(0, "A", 0);
    // Channel 0 refers to decode group 2, the entry cleared below; after OK its reference reads 1.
    cp().ChannelDadas[0].R2ToneDecGroup = 2;
    const auto decodesBefore = cp().Tone2_Decodes;
    edit->Load();
    edit->CommitDecode({2, 1}, "");
    EXPECT_EQ(cp().Tone2_Decodes, decodesBefore) << "only OK writes";

    Store();
    EXPECT_EQ(cp().Tone2_Decodes[1].Valid, 0);
    EXPECT_DOUBLE_EQ(cp().Tone2_Decodes[1].FirstTone, 700.0);
    EXPECT_EQ(cp().ChannelDadas[0].R2ToneDecGroup, 1);
}

}   // namespace
