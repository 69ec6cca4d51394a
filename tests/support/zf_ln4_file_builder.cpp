/*
 * Gives the ZF-LN4 family its section order and the smallest forms that differ from the shared
 * ones: option and tail grow with the version, and contacts and aprs take forms of their own.
 * ZfLn4Channel sizes a channel entry's tail from the version in the same way.
 */
#include "support/zf_ln4_file_builder.h"

namespace zf_ln4_builder {

constexpr SectionFrom Order[] = {
    {"head", 0},     {"tone5", 0},      {"infoCode", 0}, {"infoStart", 0},    {"infoEnd", 0},  {"info", 0},
    {"encInfo", 0},  {"dtmfCodes", 0},  {"dtmf", 0},     {"tone2", 0},        {"inf", 0},      {"option", 0},
    {"alert", 0},    {"oneKey", 0},     {"channels", 0}, {"persons", 0},      {"zones", 0},    {"scans", 0},
    {"callBook", 0}, {"contacts", 0},   {"database", 0}, {"friends", 1236},   {"messages", 0}, {"fm", 0},
    {"groups", 0},   {"emgCodes", 0},   {"offsets", 0},  {"tone2Decodes", 0}, {"toneTips", 0}, {"gps", 0},
    {"aprs", 0},     {"roaming", 1233}, {"tail", 0},
};

}   // namespace zf_ln4_builder

std::span<const SectionFrom> ZfLn4FileBuilder::Order() const { return zf_ln4_builder::Order; }

QByteArray ZfLn4FileBuilder::Smallest(const QString& name) const {
    const int v = version;
    if (name == "tone5") return Tone5(6);
    // Bluetooth, the measuring period, five settings, the two flag bytes
    if (name == "option") return Option(0, AddedBytes(v, {{1232, 4}, {1235, 1}, {1236, 5}, {1237, 2}}));
    if (name == "contacts") return CommonSection("database");   // no storage byte: always a block
    if (name == "aprs") return Aprs();
    if (name != "tail") return VersionedFileBuilder::Smallest(name);
    PayloadBuilder b;
    // The test is strict, so the four frequencies appear from 1237 on. At 1243 the zeros after
    // them add up to 1 + 1 + 1 + 2 + 1 = 6.
    if (v > 1236)
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
    Zeros(b, AddedBytes(v, {{1238, 1}, {1239, 1}, {1240, 1}, {1242, 2}, {1243, 1}}));
    if (v > 1240) {   // extension block: 13 bytes, H3, eight words
        Zeros(b, 14);
        b.H(3, 0);
        for (int i = 0; i < 8; ++i) b.W(0);
    }
    return b;
}

QByteArray ZfLn4Channel(int index, int version, double rxMHz, double offsetMHz, int callId, const QByteArray& name) {
    // At 1243 both entries apply, so the entry ends in 4 zero bytes; at 1236 it ends with none.
    return LineChannel(index, rxMHz, name, AddedBytes(version, {{1237, 2}, {1241, 2}}), offsetMHz, callId);
}
