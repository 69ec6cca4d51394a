/*
 * Gives the ZFLN4X family a longer section order than ZF-LN4, with sections that start at later
 * versions, and the smallest forms that are its own; any other name falls through to the shared
 * forms. The head carries contactStore from 1253. That is the same version the shared contacts
 * form uses by default to choose between the block and the plain list, so both follow one setting.
 * Zfln4xChannel sizes a channel entry's tail from the version.
 */
#include "support/zfln4x_file_builder.h"

namespace zfln4x_builder {

constexpr SectionFrom Order[] = {
    {"head", 0},          {"tone5", 0},
    {"infoCode", 0},      {"infoStart", 0},
    {"infoEnd", 0},       {"info", 0},
    {"encInfo", 0},       {"dtmfCodes", 0},
    {"dtmf", 0},          {"tone2", 0},
    {"inf", 0},           {"option", 0},
    {"alert", 0},         {"oneKey", 0},
    {"channels", 0},      {"persons", 0},
    {"zones", 0},         {"scans", 0},
    {"callBook", 0},      {"contacts", 0},
    {"database", 0},      {"friends", 1236},
    {"messages", 0},      {"fm", 0},
    {"groups", 0},        {"emgCodes", 0},
    {"offsets", 0},       {"tone2Decodes", 0},
    {"toneTips", 0},      {"gps", 0},
    {"aprs", 0},          {"roaming", 1233},
    {"romaZones", 1248},  {"digitalAprs", 1240},
    {"extensions", 1241}, {"talkAlias", 1254},
    {"trailerText", 0},   {"trailerBytes", 1268},
};

}   // namespace zfln4x_builder

std::span<const SectionFrom> Zfln4xFileBuilder::Order() const { return zfln4x_builder::Order; }

QByteArray Zfln4xFileBuilder::Smallest(const QString& name) const {
    const int v = version;
    // The 5-Tone decode text widens from 6 to 7 bytes at 1239.
    if (name == "tone5") return Tone5(v >= 1239 ? 7 : 6);
    if (name == "option") return Option(0, AddedBytes(v, {{1232, 4}, {1235, 1}, {1236, 5}, {1237, 2}, {1238, 1}}));
    if (name == "aprs") return Aprs();
    if (name == "romaZones") return CommonSection("channels");   // a count of 0
    PayloadBuilder b;
    if (name == "head") {
        b.Raw(CommonSection(name));
        if (v >= 1253) b.B(contactStore);
    } else if (name == "digitalAprs") {
        b.Bs({0, 0, 1, 0}).H(3, 1);
        for (int i = 0; i < 8; ++i) b.W(0);
        // At the default version 1274 every entry applies, giving 1 + 1 + 7 + 1 + 1 = 11 zero
        // bytes after the eight words.
        Zeros(b, AddedBytes(v, {{1244, 1}, {1245, 1}, {1246, 7}, {1251, 1}, {1256, 1}}));
    } else if (name == "extensions") {
        b.B(0);
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        // At 1245 only the first three entries apply, giving 1 + 1 + 6 = 8 zero bytes; at 1274 all
        // apply and the sum is 63.
        Zeros(b, AddedBytes(v, {{1242, 1}, {1243, 1}, {1245, 6},  {1247, 2}, {1248, 2}, {1249, 1}, {1251, 2}, {1255, 5},
                                {1256, 2}, {1257, 1}, {1258, 1},  {1259, 1}, {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1},
                                {1265, 5}, {1266, 4}, {1267, 16}, {1268, 2}, {1271, 2}, {1272, 4}, {1274, 1}}));
    } else if (name == "talkAlias") {
        b.Bs({0, 0, 0, 0}).Z(27, "");
    } else if (name == "trailerText") {
        // There are 255 entries, each a text of 32 bytes before 1269 and of 64 from it, followed
        // by two zero bytes.
        for (int i = 0; i < 255; ++i) b.T(v >= 1269 ? 64 : 32, "").Bs({0, 0});
    } else if (name == "trailerBytes") {
        for (int i = 0; i < 16; ++i) b.Bs({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).H(2, 0);
    } else {
        // Names not handled here, contacts among them, take the shared form, where the default
        // plainFrom of 1253 matches the head's storage byte.
        return VersionedFileBuilder::Smallest(name);
    }
    return b;
}

QByteArray Zfln4xChannel(int index, int version, double rxMHz, const QByteArray& name, int callId) {
    return LineChannel(index, rxMHz, name,
                       AddedBytes(version, {{1237, 1},
                                            {1238, 1},
                                            {1242, 4},
                                            {1245, 2},
                                            {1250, 1},
                                            {1252, 1},
                                            {1258, 1},
                                            {1270, 1},
                                            {1271, 1},
                                            {1273, 1}}),
                       0, callId);
}
