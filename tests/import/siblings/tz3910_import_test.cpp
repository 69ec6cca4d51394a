// Opening TZ3910 files through the open command: every accepted version end to end, the refusals,
// the contact database's limit and damaged files.
#include "import/siblings/tz3910/tz3910_import.h"

#include "app/lang_text.h"
#include "import/siblings/tz3910/tz3910_payload.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "siblings_env.h"
#include "support/payload_builder.h"
#include "support/tz3910_file_builder.h"
#include "versioned_file_test.h"

#include <gtest/gtest.h>

#include <array>

namespace tz3910_import_test {

class Tz3910ImportTest : public VersionedFileTest {
protected:
    Tz3910ImportTest() : VersionedFileTest({Tz3910::Tables}) {}
};

TEST_F(Tz3910ImportTest, VersionsAndModelsRefused) {
    struct Case {
        int version;
        QByteArray modelVersion;
        bool opens;
    } cases[] = {{1057, "V110", true}, {1007, "V102", false}, {1058, "V102", false}, {1057, "V103", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        messages_.clear();
        EXPECT_EQ(
            Open(Tz3910File(c.version, Tz3910SmallestPayload(c.version == 1007 ? 1006 : c.version, c.modelVersion))),
            c.opens);
    }
}

TEST_F(Tz3910ImportTest, ADatabaseRecordPastTheLimitWarns) {
    struct Case {
        int32_t id;
        bool warns;
    } cases[] = {{200000, false}, {200001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QByteArray low = CompressedContact(77, 1, 0, 0, {"First", "", "", "", "", ""});
        const QByteArray high = CompressedContact(99, c.id, 0, 0, {"", "", "", "", "", ""});
        // The higher record first: the warning follows the highest index, not the last one read.
        const QByteArray block = high + low + QByteArray(1, '\0');
        const QByteArray contacts = PayloadBuilder().B(0).H(3, 0).H(4, block.size()).Raw(block).H(2, 0);
        messages_.clear();
        EXPECT_TRUE(Open(Tz3910File(1057, Tz3910SmallestPayload(1057, "V102", QByteArray(2, '\0'), contacts))));
        EXPECT_EQ(messages_.texts().contains(GetLangText(302536)), c.warns);
        EXPECT_EQ(Cur().RX_Contacts[0].Code, 77);
    }
}

// Of the file's keys the conversion knows PF1 to PF3, short and long; our keys P1 and P2 (short 3
// and 4, long 8 and 9) get nothing from the file and keep the working codeplug's codes.
TEST_F(Tz3910ImportTest, KeysTheFileDoesNotNameKeepTheirCodes) {
    Option& o = Cur().SettingsData.Option;
    for (int k = 0; k < Option::PfKeyCount; ++k) o.PF[k] = static_cast<int16_t>(40 + k);
    ASSERT_TRUE(Open(Tz3910File(1057, Tz3910SmallestPayload(1057))));
    // File key k holds the code k + 1; PF1_L to PF3_L are the file's keys 10 to 12.
    const std::array<int16_t, Option::PfKeyCount> expected{1, 2, 3, 43, 44, 11, 12, 13, 48, 49};
    EXPECT_EQ(Cur().SettingsData.Option.PF, expected);
}

}   // namespace tz3910_import_test
