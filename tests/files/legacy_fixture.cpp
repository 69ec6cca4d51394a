/*
 * Builds test records: this model's settings head with a given version, and a byte-array record as
 * count, dimension count, then size, 0 and data.
 */
#include "legacy_fixture.h"

SettingsData OwnSettings(const char* version) {
    SettingsData s;
    s.Model = "TZ6240II";
    s.Version = version;
    return s;
}

QByteArray ArrayRecordBytes(int16_t count, const QByteArray& data) {
    LegacyFixture f;
    f.Rec(count);
    if (data.isEmpty()) {
        f.Rec(int16_t{0});
    } else {
        f.Rec(int16_t{1}).I32(static_cast<int32_t>(data.size())).I32(0);
        f.bytes += data;
    }
    return f.bytes;
}
