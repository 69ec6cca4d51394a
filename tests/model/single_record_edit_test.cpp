/*
 * Tests the load and commit helpers for the talk alias and the master ID. Load returns a checked
 * copy for the dialog and leaves the codeplug alone, while Commit writes a copy back. Out-of-list
 * choices fall to the first entry, and names are cut at an embedded NUL and to a length limit. A
 * typed master ID is normalised and range-checked before commit.
 */
#include "model/single_record_edit.h"

#include "lang_key.h"
#include "list_fixture.h"
#include "support/host_state_guard.h"

#include <algorithm>

namespace {

class SingleRecordEditTest : public ListFixture {};

TEST_F(SingleRecordEditTest, TalkAliasChoicesOutsideTheirListsBecomeTheFirstEntry) {
    Talk_Alias& r = cp().Talk_Alias;
    struct Case {
        uint8_t en, kind, dis, form;
        uint8_t wantEn, wantKind, wantDis, wantForm;
    };
    // The first case lies inside every list and is kept; in the second every field is outside its
    // list and becomes 0.
    const Case cases[] = {{1, 1, 2, 2, 1, 1, 2, 2}, {9, 2, 5, 3, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        r.SctTxTalkAliasEn = c.en;
        r.SctTxTalkAliasKind = c.kind;
        r.SctRxTalkAliasDis = c.dis;
        r.SctTalkAliasForm = c.form;
        const Talk_Alias shown = LoadTalkAlias(cp());
        CommitTalkAlias(cp(), shown);
        EXPECT_EQ(r.SctTxTalkAliasEn, c.wantEn);
        EXPECT_EQ(r.SctTxTalkAliasKind, c.wantKind);
        EXPECT_EQ(r.SctRxTalkAliasDis, c.wantDis);
        EXPECT_EQ(r.SctTalkAliasForm, c.wantForm);
    }
    // Lists 2 and 3 hold three choices each, so 5 and 3 are out of range.
    const auto lists = TalkAliasChoiceLists();
    EXPECT_EQ(lists[2].size(), 3);
    EXPECT_EQ(lists[3].size(), 3);
}

TEST_F(SingleRecordEditTest, TalkAliasNameIsNormalisedOnTheCopyOnly) {
    Talk_Alias& r = cp().Talk_Alias;
    r.ExTxTalkAliasName = QStringLiteral("Alias") + QChar(u'\0') + QStringLiteral("junk");
    const Talk_Alias before = r;
    const Talk_Alias shown = LoadTalkAlias(cp());
    EXPECT_EQ(shown.ExTxTalkAliasName.Text(), "Alias");
    EXPECT_EQ(r, before);   // Cancel: nothing changed

    HostStateGuard host;
    HostStateGuard::SetHost("804", 10);                                           // two bytes a Han character
    const QString fourteen = QString::fromUtf8("中文名字测试一二三四五六七八");   // 28 bytes
    r.ExTxTalkAliasName = fourteen;
    // With two bytes per Han character, fourteen characters need 28 bytes and load as 13 (26
    // bytes), while 27 single-byte characters pass a commit whole.
    EXPECT_EQ(LoadTalkAlias(cp()).ExTxTalkAliasName.Text(), fourteen.left(13));
    const QString whole(27, u'x');
    r.ExTxTalkAliasName = whole;
    CommitTalkAlias(cp(), LoadTalkAlias(cp()));
    EXPECT_EQ(r.ExTxTalkAliasName.Text(), whole);
}

TEST_F(SingleRecordEditTest, MasterIdOutOfRangeIsRefusedAsTyped) {
    struct Case {
        const char* typed;
        const char* shown;
        bool taken;
    };
    // 0 and values above 16776415 are refused with message 99468, which names the text and the
    // range 1 to 16776415; leading zeros are stripped and an empty box passes.
    const Case cases[] = {{"0", "0", false},     {"99999999", "99999999", false}, {"16776416", "16776416", false},
                          {"00042", "42", true}, {"16776415", "16776415", true},  {"", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString shown = NormaliseMasterId(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        MasterIdValue value = LoadMasterId(cp());
        value.idText = shown;
        EXPECT_EQ(CheckMasterId(value), c.taken ? QString() : L(99468).arg(c.shown, "1", "16776415"));
    }
}

TEST_F(SingleRecordEditTest, MasterIdStoresOnOkOnlyAndKeepsTheCodeOfAnEmptyBox) {
    MasterCodeData& r = cp().MasterCodeData;
    r.Valid = 1;
    r.Code = 1234;
    r.Name = QStringLiteral("Boss") + QChar(u'\0') + QStringLiteral("x");
    const MasterCodeData before = r;
    MasterIdValue v = LoadMasterId(cp());
    EXPECT_EQ(v, (MasterIdValue{1, "1234", "Boss"}));
    EXPECT_EQ(r, before);

    // An empty ID box keeps the stored code, and the 30-character name is cut to 26 on commit.
    v.idText.clear();
    v.valid = 0;
    v.name = QString(30, u'n');
    CommitMasterId(cp(), v);
    EXPECT_EQ(r.Code, 1234);
    EXPECT_EQ(r.Valid, 0);
    EXPECT_EQ(r.Name.Text(), QString(26, u'n'));

    v.idText = "77";
    CommitMasterId(cp(), v);
    EXPECT_EQ(r.Code, 77);

    // Load clamps a stored Valid into 0 to 2.
    for (int16_t stored : {int16_t(-3), int16_t(2), int16_t(9)}) {
        r.Valid = stored;
        EXPECT_EQ(LoadMasterId(cp()).valid, std::clamp<int16_t>(stored, 0, 2)) << stored;
    }
}

}   // namespace
