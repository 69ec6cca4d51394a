/*
 * Supplies the TZ5130 section table and the smallest, version-dependent forms of tone5, option,
 * contacts, ranges, lateOptions, aprs and startChannels. Any other section name goes to
 * VersionedFileBuilder::Smallest.
 */
#include "support/tz5130_file_builder.h"

namespace tz5130_builder {

// Each entry pairs a section with the first version that has it, with 0 for every version. The
// entries are listed in payload order.
constexpr SectionFrom Order[] = {
    {"head", 0},         {"store", 1242},  {"tone5", 0},          {"infoCode", 0},     {"infoStart", 0},
    {"infoEnd", 0},      {"info", 0},      {"encInfo", 0},        {"dtmfCodes", 0},    {"dtmf", 0},
    {"tone2", 0},        {"inf", 0},       {"option", 0},         {"alert", 0},        {"oneKey", 0},
    {"channels", 0},     {"persons", 0},   {"zones", 0},          {"scans", 0},        {"callBook", 0},
    {"contacts", 0},     {"database", 0},  {"friends", 1234},     {"messages", 0},     {"fm", 0},
    {"groups", 0},       {"emgCodes", 0},  {"offsets", 0},        {"tone2Decodes", 0}, {"toneTips", 0},
    {"gps", 0},          {"ranges", 1238}, {"lateOptions", 1232}, {"aprs", 1241},      {"startChannels", 1241},
    {"lastHeard", 1243},
};

}   // namespace tz5130_builder

std::span<const SectionFrom> Tz5130FileBuilder::Order() const { return tz5130_builder::Order; }

QByteArray Tz5130FileBuilder::Smallest(const QString& name) const {
    const int v = version;
    // The 5-Tone code width follows the version: 6 up to 1234 and 7 from 1235.
    if (name == "tone5") return Tone5(v <= 1234 ? 6 : 7);
    // AutoRepeaterB before the four frequencies, BookOwnId at the end
    if (name == "option") return Option(AddedBytes(v, {{1239, 1}}), AddedBytes(v, {{1240, 1}}));
    if (name == "contacts") return CommonSection(name, 1242);
    PayloadBuilder b;
    if (name == "ranges") {
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
    } else if (name == "lateOptions") {
        // The length grows step by step with the version. For example, 1234 reaches the first
        // three steps for 3 bytes, and 1236 reaches all five for 1+1+1+6+2 = 11 bytes.
        Zeros(b, AddedBytes(v, {{1232, 1}, {1233, 1}, {1234, 1}, {1235, 6}, {1236, 2}}));
    } else if (name == "aprs") {
        Zeros(b, 14);
        b.H(3, 0);
        for (int i = 0; i < 8; ++i) b.W(0);
    } else if (name == "startChannels") {
        Zeros(b, 5);
    } else {
        return VersionedFileBuilder::Smallest(name);
    }
    return b;
}

QByteArray Tz5130Channel(int index, int version, double rxMHz, const QByteArray& name) {
    return LineChannel(index, rxMHz, name, AddedBytes(version, {{1235, 1}, {1237, 1}, {1241, 2}, {1244, 1}}));
}
