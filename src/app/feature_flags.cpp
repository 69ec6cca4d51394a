/*
 * Keeps the feature flag bytes in Program().ExtendedFlags. Load_Extended_File fills them from the
 * file. The two dialogs read and write their slices, flags 0-4 and 5-11, and save the whole block.
 * The menu and key-function queries read single flags.
 */
#include "app/feature_flags.h"

#include "app/app_log.h"
#include "app/program_state.h"
#include "platform/app_paths.h"
#include "platform/file_head.h"

#include <QFile>

namespace {
QString FlagsPath() { return AppPaths::WritableFile(QString::fromLatin1(kFeatureFlagsFile)); }
}   // namespace

void Load_Extended_File() {
    // Cleared first, so a missing, short or unreadable file leaves every unread flag at 0.
    Program().ExtendedFlags.fill(0);
    QFile f(FlagsPath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.read(kFeatureFlagCount);
    // On a read error no byte is copied, so every flag stays 0.
    if (f.error() != QFileDevice::NoError) return;
    for (qsizetype i = 0; i < bytes.size(); ++i) Program().ExtendedFlags[i] = static_cast<uint8_t>(bytes[i]);
}

bool Save_Extended_File() {
    // Bytes after the 100 flags are not ours; keep them.
    return WriteFileHead(FlagsPath(),
                         QByteArray(reinterpret_cast<const char*>(Program().ExtendedFlags.data()), kFeatureFlagCount));
}

std::array<bool, 5> ExtendedDialogLoad() {
    std::array<bool, 5> boxes{};
    // Any nonzero byte ticks the box, and OK writes back only 1 or 0, so other on-values in flags
    // 0-4 become 1.
    for (int i = 0; i < 5; ++i) boxes[i] = Program().ExtendedFlags[i] >= 1;
    return boxes;
}

void ExtendedDialogOk(const std::array<bool, 5>& boxes) {
    for (int i = 0; i < 5; ++i) Program().ExtendedFlags[i] = boxes[i] ? 1 : 0;
    // The new values stay in memory for this run even when the save fails.
    if (!Save_Extended_File()) qCWarning(tzApp) << "cannot write the feature flags";
}

std::array<bool, 7> AnnexDialogLoad() {
    // Cleared on every load and set only by AnnexDialogOk, so a dialog closed without OK leaves
    // AnnexApplied false.
    Program().AnnexApplied = false;
    std::array<bool, 7> boxes{};
    for (int i = 0; i < 7; ++i) boxes[i] = Program().ExtendedFlags[i + 5] != 0;
    return boxes;
}

void AnnexDialogOk(const std::array<bool, 7>& boxes) {
    for (int i = 0; i < 7; ++i) Program().ExtendedFlags[i + 5] = boxes[i] ? 1 : 0;
    if (!Save_Extended_File()) qCWarning(tzApp) << "cannot write the feature flags";
    Program().AnnexApplied = true;
}

bool SatelliteMenuVisible() { return Program().ExtendedFlags[FlagGpsSatellite] != 0; }

bool KeyFunctionOffered(int32_t code) {
    switch (code) {
    case 17:
    case 35:
    case 37:
        return Program().ExtendedFlags[FlagGps] != 0;
    case 40:
    case 43:
        return Program().ExtendedFlags[FlagAprs] != 0;
    default:
        return true;
    }
}
