/*
 * Tests the data-file container: a version text, a 32-bit little-endian payload length, the
 * payload, then the version text again. Check_Data_File_Head sorts a file into own model, other
 * model, legacy layout or rejected, fills a DataFileHead, and posts one message through the fake
 * sink when it rejects. ReadDataFileContainer and WriteDataFileContainer move a payload between a
 * file and a FileCursor. Each test writes its bytes into a temporary folder through Put, and the
 * language text cache is reset before and after each test.
 */
#include "files/data_file_container.h"

#include "app/lang_text.h"
#include "files/file_versions.h"
#include "support/fake_messages.h"
#include "support/temp_app_folder.h"
#include "container_bytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// A payload that opens with a head, then some section bytes.
QByteArray Payload(const QByteArray& model = "TZ6240II", const QByteArray& headVersion = "V101", int extra = 20) {
    // The model field is always 8 bytes: with truncation on, leftJustified pads the 7-byte
    // "VE62402" with one NUL and cuts anything longer.
    QByteArray p = model.leftJustified(8, '\0', true);
    // The band takes two bytes, 5 then 0, and is read back as FileHeadBand 5.
    p.append('\x05').append('\0');   // band 5
    p.append(headVersion.leftJustified(4, '\0', true));
    // With the default 20 extra bytes the payload is 8 + 2 + 4 + 20 = 34 bytes, the PayloadLength
    // the first test expects.
    for (int i = 0; i < extra; ++i) p.append(static_cast<char>(i));
    return p;
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLangTextCache(); }
    void TearDown() override { ResetLangTextCache(); }

    QString Put(const QByteArray& bytes, const QString& name = QStringLiteral("test.rdt")) {
        const QString path = folder_.file(name);
        QFile f(path);
        // Truncate lets a test reuse a name without leftovers from the earlier, longer contents.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // For tests that only need the route, so the parsed head is dropped.
    int16_t Check(const QByteArray& bytes) {
        DataFileHead head;
        return Check_Data_File_Head(Put(bytes), head, messages_);
    }
    // Text 99113, then the file and what is wrong with it.
    QString Damaged(const QString& why, const QString& name = QStringLiteral("test.rdt")) const {
        // The expected rejection text: text 99113, a blank line, the path in native separators,
        // then the reason.
        return GetLangText(99113) + "\n\n" + QDir::toNativeSeparators(folder_.file(name)) + "\n" + why;
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

}   // namespace

TEST_F(ContainerTest, OwnFileIsAcceptedAndItsHeadKept) {
    DataFileHead head;
    EXPECT_EQ(Check_Data_File_Head(Put(Container("V1304", Payload())), head, messages_), HeadOwnModel);
    EXPECT_EQ(head.FileDataVersion, "V1304");
    EXPECT_EQ(head.PayloadLength, 34);
    EXPECT_EQ(head.FileHeadModel, "TZ6240II");
    EXPECT_EQ(head.FileHeadBand, 5);
    EXPECT_EQ(head.FileHeadVersion, "V101");
    EXPECT_TRUE(messages_.texts().isEmpty());

    // The internal model code and head version "V100" are this model too; trailing bytes are ignored.
    EXPECT_EQ(Check(Container("V1231", Payload("VE62402", "V100")) + "junk"), HeadOwnModel);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ContainerTest, EveryAcceptedVersionPassesAndOthersGetTheVersionMessage) {
    // The bounds are inclusive, so both ends of the accepted range are checked.
    for (int v = FileVersion::First; v <= FileVersion::Current; ++v)
        EXPECT_EQ(Check(Container(QByteArray("V") + QByteArray::number(v), Payload())), HeadOwnModel) << v;
    EXPECT_TRUE(messages_.texts().isEmpty());

    // V1305 is one past the V1304 the message names as current, and V1230 is just below the V1231
    // the first test accepts. "V12.5" starts like a version, so it gets the version message rather
    // than the legacy route.
    for (const char* refused : {"V1305", "V1230", "V1220", "V9999", "V0001", "V12.5"}) {
        messages_.clear();
        EXPECT_EQ(Check(Container(refused, Payload())), HeadRejected) << refused;
        EXPECT_EQ(
            messages_.texts(),
            QStringList{
                QStringLiteral("IsFileData_Ver_Error!\nSoft FileVersion:V1304\nOpen FileVersion:%1").arg(refused)});
    }
    // 0 means accepted; the unknown text gives 1.
    EXPECT_EQ(IsFileData_Ver("V1304", messages_), 0);
    EXPECT_EQ(IsFileData_Ver("XYZ12", messages_), 1);
}

TEST_F(ContainerTest, HeadDecidesTheRoute) {
    struct Case {
        QByteArray bytes;
        int16_t result;
    };
    // Bytes that do not start with "V" and digits take the legacy route, empty input included.
    // Containers for other models, or for this model with another head version, go to
    // HeadOtherModel whatever their version.
    const Case cases[] = {
        {"TZ6240II" + QByteArray(100, '\0'), HeadLegacy},   // older whole-record layout
        {"VE62402" + QByteArray(100, '\0'), HeadLegacy},    // "V" but no number
        {QByteArray(), HeadLegacy},
        {Container("V1304", Payload("TZ6240II", "V102")), HeadOtherModel},   // own model, other head version
        {Container("V1304", Payload("TZ5130E", "V101")), HeadOtherModel},
        {Container("V1244", Payload("ZF-LN4", "V100")), HeadOtherModel},
        {Container("V1305", Payload("TZ7020", "V100")), HeadOtherModel},   // a sibling's version is its own business
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.bytes), c.result);
    // None of these routes posts a message.
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ContainerTest, DamagedContainersGetText99113WithTheFileAndWhatIsWrong) {
    const QByteArray good = Container("V1304", Payload());
    QByteArray shortLength = good;
    // Bytes 5 to 8 hold the length, after the 5-byte version. A length of 10 is below the 14-byte
    // head.
    shortLength.replace(5, 4, Le32(10));   // the head would not fit in the payload
    QByteArray hugeLength = good;
    // 0x7FFFFFF0 is 2147483632, near the int32 maximum; the message prints it in decimal.
    hugeLength.replace(5, 4, Le32(0x7FFFFFF0));
    QByteArray negative = good;
    // The length is read as signed, so the message shows -5.
    negative.replace(5, 4, Le32(-5));
    const QString trailer =
        "The version text at its end differs from the one at its start: the file is cut short or damaged.";
    const struct {
        QByteArray bytes;
        QString why;
    } cases[] = {
        {Container("V1304", Payload(), "V1303"), trailer},
        {good.left(good.size() - 1), "The stored data length 34 does not match the file."},   // trailer cut
        {good.left(20), "The stored data length 34 does not match the file."},
        {good.left(7), "The file is too short."},   // not even a length
        {shortLength, "The stored data length 10 does not match the file."},
        {hugeLength, "The stored data length 2147483632 does not match the file."},
        {negative, "The stored data length -5 does not match the file."},
    };
    for (const auto& c : cases) {
        // Cleared each round so each case must produce exactly its own single message.
        messages_.clear();
        EXPECT_EQ(Check(c.bytes), HeadRejected);
        EXPECT_EQ(messages_.texts(), QStringList{Damaged(c.why)});
    }
    messages_.clear();
    DataFileHead head;
    // A file that cannot be opened is rejected with the same text.
    EXPECT_EQ(Check_Data_File_Head(folder_.file("missing.rdt"), head, messages_), HeadRejected);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(Damaged("", "missing.rdt")));
    // The reason after the path comes from the system, so only its presence is checked.
    EXPECT_GT(messages_.texts()[0].size(), Damaged("", "missing.rdt").size());   // the system's reason
}

TEST_F(ContainerTest, WriteThenReadGivesThePayloadBack) {
    FileCursor payload;
    // 100000 writes give a payload large enough to span many read pieces.
    for (int i = 0; i < 100000; ++i) payload.File_Set_Long(i, 3);
    payload.FinishWrite();
    const QString path = folder_.file("round.rdt");
    QString reason;
    ASSERT_TRUE(WriteDataFileContainer(path, "V1304", payload, &reason)) << reason.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // 14 is the 5-byte version, the 4-byte length and the 5-byte trailer.
    EXPECT_EQ(all.size(), payload.Length() + 14);
    EXPECT_EQ(all.left(9), "V1304" + Le32(payload.Length()));
    EXPECT_EQ(all.right(5), "V1304");

    QString version;
    FileCursor back;
    // A stale position, to show that reading rewinds the cursor to 0.
    back.FileDataPos = 77;
    ASSERT_TRUE(ReadDataFileContainer(path, version, back, &reason));
    EXPECT_EQ(version, "V1304");
    EXPECT_EQ(back.FileDataBuffer, payload.FileDataBuffer);
    EXPECT_EQ(back.FileDataPos, 0);
}

// One cursor reads file after file, as the program's opens do: its buffer grows (read in pieces of
// a quarter MiB), shrinks and grows again within the room it has; each read gives that file's
// payload and nothing of an earlier one.
TEST_F(ContainerTest, OneCursorReadsPayloadsOfEverySizeInTurn) {
    FileCursor c;
    // 262144 is exactly one quarter-MiB piece and 262145 one byte over; 1048579 is four pieces
    // plus 3. The order makes the buffer alternately grow and shrink.
    for (const int n : {1, 700001, 12, 262144, 300000, 1048579, 262145}) {
        QByteArray payload(n, Qt::Uninitialized);
        // The pattern depends on n, so any byte left over from the previous file would break the
        // memcmp.
        for (int i = 0; i < n; ++i) payload[i] = static_cast<char>((i * 7 + n) % 251);
        QString version, reason;
        c.FileDataPos = 5;
        ASSERT_TRUE(ReadDataFileContainer(Put("V1304" + Le32(n) + payload + "V1304"), version, c, &reason)) << n;
        EXPECT_EQ(c.FileDataPos, 0);
        // ASSERT stops the test before memcmp can read past a short buffer.
        ASSERT_EQ(c.Length(), n);
        EXPECT_EQ(std::memcmp(c.FileDataBuffer.data(), payload.constData(), static_cast<size_t>(n)), 0) << n;
    }
}

TEST_F(ContainerTest, ReadingRefusesLengthsThatDoNotFit) {
    QString version, reason;
    FileCursor c;
    for (const QByteArray& bytes :
         {QByteArray("V1304") + Le32(0) + "V1304", QByteArray("V1304") + Le32(50) + "abc", QByteArray("V13")}) {
        EXPECT_FALSE(ReadDataFileContainer(Put(bytes), version, c, &reason));
        EXPECT_TRUE(reason.contains("test.rdt"));
        // A failed read leaves the cursor's buffer empty.
        EXPECT_TRUE(c.FileDataBuffer.empty());
    }
}

TEST_F(ContainerTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    FileCursor payload;
    payload.File_Set_Byte(1);
    payload.FinishWrite();
    QString reason;
    // The parent folders do not exist, so the write cannot create the file.
    const QString nowhere = folder_.file("no/such/folder/x.rdt");
    EXPECT_FALSE(WriteDataFileContainer(nowhere, "V1304", payload, &reason));
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(nowhere))) << reason.toStdString();

    // A target that cannot be replaced: the folder's contents stay as they were.
    const QString dir = folder_.file("taken.rdt");
    // A non-empty folder stands at the target path, so the target cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(dir + "/inner"));
    EXPECT_FALSE(WriteDataFileContainer(dir, "V1304", payload, &reason));
    EXPECT_TRUE(QDir(dir).exists("inner"));
    const QStringList left = QDir(folder_.path()).entryList(QDir::Files);
    // No temporary file named after the target may remain.
    for (const QString& name : left) EXPECT_FALSE(name.startsWith("taken.rdt")) << name.toStdString();

    // Replacing a good file works and leaves no temporary file behind.
    const QString path = Put(Container("V1304", Payload()), "keep.rdt");
    ASSERT_TRUE(WriteDataFileContainer(path, "V1304", payload, &reason));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 5 + 4 + 1 + 5 = 15 bytes: the new one-byte payload has replaced the old contents.
    EXPECT_EQ(f.readAll(), QByteArray("V1304") + Le32(1) + '\x01' + "V1304");
    int keepFiles = 0;
    // Any temporary sibling would also start with "keep.rdt" and raise the count above one.
    for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) keepFiles += name.startsWith("keep.rdt");
    EXPECT_EQ(keepFiles, 1);
}

// Truncated and random files: the head check and the container read give a result or a message,
// never a crash (the suite runs under AddressSanitizer).
TEST_F(ContainerTest, TruncatedAndRandomFilesNeverCrash) {
    // 200 extra bytes make a 214-byte payload and a 228-byte file.
    const QByteArray good = Container("V1304", Payload("TZ6240II", "V101", 200));
    const QString path = folder_.file("fuzz.rdt");
    auto run = [&](const QByteArray& bytes) {
        Put(bytes, "fuzz.rdt");
        messages_.clear();
        DataFileHead head;
        const int16_t r = Check_Data_File_Head(path, head, messages_);
        // Every result must fall within the range from HeadOwnModel to HeadRejected.
        EXPECT_TRUE(r >= HeadOwnModel && r <= HeadRejected);
        if (r == HeadRejected) {
            EXPECT_EQ(messages_.texts().size(), 1);
        }
        if (r == HeadOwnModel) {
            QString version, reason;
            FileCursor c;
            EXPECT_TRUE(ReadDataFileContainer(path, version, c, &reason));
            // For an accepted file, the container read and the head check must agree on the
            // length.
            EXPECT_EQ(c.Length(), head.PayloadLength);
        }
    };
    // Every prefix, from empty to the whole file, including cuts inside the length and the
    // trailer.
    for (qsizetype n = 0; n <= good.size(); ++n) run(good.left(n));

    // The fixed seed makes the random files the same on every run.
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes(static_cast<qsizetype>(rng() % 300), '\0');
        for (char& b : bytes) b = static_cast<char>(rng());
        // Even rounds of at least 9 bytes get a real version and a length from -50 to 349, so they
        // get past the start and test the length checks.
        if (round % 2 == 0 && bytes.size() >= 9) {   // a plausible start with a random length
            bytes.replace(0, 5, "V1304");
            bytes.replace(5, 4, Le32(static_cast<int32_t>(rng() % 400) - 50));
        }
        run(bytes);
    }
}
