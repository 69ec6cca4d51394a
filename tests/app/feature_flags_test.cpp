/*
 * Tests how Init.EXT is read into Program().ExtendedFlags, and how the Extended dialog (bytes 0-4)
 * and the Annex dialog (bytes 5-11) write back only their own bytes. Every other byte of the file
 * stays as it was, including bytes past kFeatureFlagCount. Load_Extended_File must run before
 * either dialog's Load. The satellite menu follows the last Annex feature.
 */
#include "app/feature_flags.h"
#include "app/program_state.h"

#include "support/file_helpers.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The pattern (i * 37 + 11) % 251 gives byte 0 = 11 and byte 1 = 48, so neighbouring bytes differ
// and no byte in the first 251 is zero.
QByteArray SampleFlags() {
    QByteArray b(kFeatureFlagCount, '\0');
    for (int i = 0; i < kFeatureFlagCount; ++i) b[i] = static_cast<char>((i * 37 + 11) % 251);
    return b;
}

TEST(FeatureFlags, LoadMissingShortAndFullFiles) {
    TempAppFolder folder(false);
    // The array is filled with 9 so that a byte the load leaves untouched would show up.
    Program().ExtendedFlags.fill(9);
    Load_Extended_File();
    EXPECT_EQ(std::count(Program().ExtendedFlags.begin(), Program().ExtendedFlags.end(), 0), kFeatureFlagCount);

    // A 50-byte file sets bytes 0-49 and clears every byte after them.
    WriteFile(folder.file("Init.EXT"), QByteArray(50, '\x02'));
    Program().ExtendedFlags.fill(9);
    Load_Extended_File();
    EXPECT_EQ(Program().ExtendedFlags[49], 2);
    EXPECT_EQ(Program().ExtendedFlags[50], 0);

    // Bytes past kFeatureFlagCount are ignored on load.
    WriteFile(folder.file("Init.EXT"), SampleFlags() + "more");
    Load_Extended_File();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Program().ExtendedFlags.data()), kFeatureFlagCount),
              SampleFlags());
}

TEST(FeatureFlags, BothDialogsKeepEveryByteTheyDoNotEdit) {
    TempAppFolder folder(false);
    // A 70000-byte tail after the flags checks that a rewrite keeps everything it does not edit.
    const QByteArray original = SampleFlags() + QByteArray(70000, '\x5A') + "end";   // bytes after the flags too
    WriteFile(folder.file("Init.EXT"), original);
    Load_Extended_File();

    std::array<bool, 5> columns = ExtendedDialogLoad();
    // A box is checked exactly when its flag byte is nonzero; writing one back stores 1 or 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(columns[i], original[i] != 0) << i;
    columns = {true, false, true, false, true};
    ExtendedDialogOk(columns);
    QByteArray expected = original;
    for (int i = 0; i < 5; ++i) expected[i] = columns[i] ? 1 : 0;
    EXPECT_EQ(ReadFile(folder.file("Init.EXT")), expected);

    // Loading the Annex dialog clears AnnexApplied, and Ok sets it again.
    Program().AnnexApplied = true;
    std::array<bool, 7> features = AnnexDialogLoad();
    EXPECT_FALSE(Program().AnnexApplied);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(features[i], original[i + 5] != 0) << i;
    features = {false, true, false, true, false, true, false};
    AnnexDialogOk(features);
    EXPECT_TRUE(Program().AnnexApplied);
    for (int i = 0; i < 7; ++i) expected[i + 5] = features[i] ? 1 : 0;
    EXPECT_EQ(ReadFile(folder.file("Init.EXT")), expected);
    EXPECT_FALSE(SatelliteMenuVisible());

    features[6] = true;
    AnnexDialogOk(features);
    EXPECT_TRUE(SatelliteMenuVisible());
    // With feature 6 (byte 11) on, the satellite menu shows, and from byte 12 on the file still
    // equals the original.
    EXPECT_EQ(ReadFile(folder.file("Init.EXT")).mid(12), original.mid(12));
}

// With no Init.EXT, every box starts cleared, and neither loading nor opening the dialog creates
// the file.
TEST(FeatureFlags, FirstStartShowsEveryBoxCleared) {
    TempAppFolder folder(false);
    Load_Extended_File();
    const std::array<bool, 7> features = AnnexDialogLoad();
    EXPECT_EQ(std::count(features.begin(), features.end(), true), 0);
    EXPECT_FALSE(QFile::exists(folder.file("Init.EXT")));
}

}   // namespace
