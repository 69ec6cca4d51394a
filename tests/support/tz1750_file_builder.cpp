/*
 * Defines the TZ1750 section order with the version from which each section appears, and builds
 * its channel records and contact database. The builder's Smallest gives the family's own smallest
 * sections, and any section it does not handle falls back to LineFile::Smallest. Tz1750Database is
 * shared with the "database" section and with sibling_family_files, so both write the same
 * version-sized length field.
 */
#include "support/tz1750_file_builder.h"

#include "support/line_file_builder.h"

namespace tz1750_builder {

// Each pair names a section and the first version that holds it; 0 means every version. Sections
// before oneKeyHead keep the TZ1750 payload order.
constexpr SectionFrom Order[] = {
    {"head", 0},          {"store", 1253},    {"tone5", 0},       {"infoCode", 0},       {"infoStart", 0},
    {"infoEnd", 0},       {"info", 0},        {"tone5Late", 0},   {"encInfo", 0},        {"dtmfCodes", 0},
    {"dtmf", 0},          {"tone2", 0},       {"inf", 0},         {"option", 0},         {"alert", 0},
    {"oneKeyHead", 1280}, {"oneKey", 0},      {"channels", 0},    {"persons", 0},        {"zones", 0},
    {"scans", 0},         {"callBook", 0},    {"contacts", 0},    {"database", 0},       {"friends", 1236},
    {"messages", 0},      {"fm", 0},          {"groups", 0},      {"emgCodes", 0},       {"offsets", 0},
    {"tone2Decodes", 0},  {"toneTips", 0},    {"gps", 0},         {"aprs", 0},           {"roamChannels", 1233},
    {"roamZones", 1248},  {"aprs2", 0},       {"optionEx", 0},    {"talkAlias", 1254},   {"aesKeys", 1261},
    {"mdc", 1280},        {"arc4Keys", 1280}, {"zoneBars", 1284}, {"mdcContacts", 1285}, {"masterCode", 1290},
};

}   // namespace tz1750_builder

QByteArray Tz1750Channel(int slot, int version, double rx, const QByteArray& name) {
    // 2 + 4 + 2 + 3 + 4 + 17 = 32 bytes for every version, plus 2 more from 1291.
    return LineChannel(slot, rx, name, 2 + 4 + 2 + 3 + 4 + 17 + AddedBytes(version, {{1291, 2}}));
}

QByteArray Tz1750Database(int version, const QByteArray& records, int endBytes) {
    PayloadBuilder b;
    // At 1293, with no records and endBytes 1, the length field is 01 00 00 00 and one 0 byte
    // follows; at 1278 the field is 01 00 00.
    b.H(version <= 1278 ? 3 : 4, records.size() + endBytes).Raw(records);
    Zeros(b, endBytes);
    return b;
}

std::span<const SectionFrom> Tz1750FileBuilder::Order() const { return tz1750_builder::Order; }

QByteArray Tz1750FileBuilder::Smallest(const QString& name) const {
    PayloadBuilder b;
    const int v = version;
    if (name == "tone5Late") {
        Zeros(b, 2);
    } else if (name == "oneKeyHead") {
        // Six zero bytes: a byte, two 2-byte values, then a byte.
        b.B(0).H(2, 0).H(2, 0).B(0);
    } else if (name == "database") {
        // An empty database still carries its length and one ending 0 byte.
        b.Raw(Tz1750Database(v, {}));
    } else if (name == "toneTips") {
        Zeros(b, 100);   // five melodies of five steps
    } else if (name == "aprs2") {
        // 421 bytes, plus 32 from 1289 and 24 more from 1290.
        Zeros(b, 421 + AddedBytes(v, {{1289, 32}, {1290, 24}}));
    } else if (name == "optionEx") {
        Zeros(b, 95 + AddedBytes(v, {{1287, 3}, {1290, 2}, {1291, 1}, {1292, 12}, {1293, 1}}));
    } else if (name == "mdc") {
        // 12 setting bytes, one more each from 1286 and 1288, then 100 entries of 32 bytes.
        Zeros(b, 12 + AddedBytes(v, {{1286, 1}, {1288, 1}}) + 100 * 32);
    } else if (name == "zoneBars") {
        // 384 bytes for every version that holds the section.
        Zeros(b, 32 * 12);
    } else if (name == "masterCode") {
        // 3 + 1 + 1 = 5 bytes: Z(26, "") writes only its ending 0.
        b.H(3, 0).Z(26, "").B(0);
    } else {
        return LineFile::Smallest(name);
    }
    return b;
}
