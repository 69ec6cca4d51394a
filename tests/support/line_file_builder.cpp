/*
 * Gives the TZ1750 line's smallest section forms by file version and falls back to the shared
 * builder's forms for the rest; Smallest turns a null section into an empty list.
 */
#include "support/line_file_builder.h"

QByteArray LineFile::CommonSection(const QString& name) const {
    const int v = version;
    // Files up to V1238 hold 6 tone5 entries, later ones 7; version 1240 gives Tone5(7).
    if (name == "tone5") return Tone5(v <= 1238 ? 6 : 7);
    if (name == "option") return Option(0, AddedBytes(v, {{1232, 4}, {1235, 1}, {1236, 5}, {1237, 2}, {1238, 1}}));
    if (name == "aprs") return Aprs(v >= 1233 ? 2 : 0);
    if (name == "roamChannels" || name == "roamZones") return VersionedFileBuilder::CommonSection("channels");
    // Each family of the line has its own forms of these.
    if (name == "database" || name == "toneTips" || name == "gps" || name == "roaming") return {};
    PayloadBuilder b;
    if (name == "talkAlias") {
        Zeros(b, 5);   // four settings and an empty name
    } else if (name == "aesKeys") {
        // From V1271 each of the 255 AES keys takes 66 bytes instead of 34: 16830 zero bytes
        // rather than 8670.
        Zeros(b, 255 * (v >= 1271 ? 66 : 34));
    } else if (name == "arc4Keys") {
        Zeros(b, 255 * 11);
    } else {
        return VersionedFileBuilder::CommonSection(name);
    }
    return b;
}

QByteArray LineFile::Smallest(const QString& name) const {
    const QByteArray common = CommonSection(name);
    // A null array from CommonSection means the line has no common form, so the name gets an empty
    // list.
    return common.isNull() ? EmptyList() : common;
}
