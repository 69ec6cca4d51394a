/*
 * Defines the TW27 section order, with the version at which each section appears, and the smallest
 * bytes of the sections that differ from the shared line-family form. Section sizes are worked out
 * per version from (from version, bytes) pairs through AddedBytes. Any section not handled here is
 * taken from LineFile::Smallest.
 */
#include "support/tw27_file_builder.h"

#include "support/line_file_builder.h"

namespace tw27_builder {

// The second value of each pair is the first file version that holds the section; 0 means every
// version holds it.
constexpr SectionFrom Order[] = {
    {"head", 0},
    {"store", 1253},
    {"tone5", 0},
    {"infoCode", 0},
    {"infoStart", 0},
    {"infoEnd", 0},
    {"info", 0},
    {"tone5Late", 1283},
    {"encInfo", 0},
    {"dtmfCodes", 0},
    {"dtmf", 0},
    {"tone2", 0},
    {"inf", 0},
    {"option", 0},
    {"alert", 0},
    {"oneKey", 0},
    {"channels", 0},
    {"persons", 0},
    {"zones", 0},
    {"scans", 0},
    {"callBook", 0},
    {"contacts", 0},
    {"database", 0},
    {"friends", 1236},
    {"messages", 0},
    {"fm", 0},
    {"groups", 0},
    {"emgCodes", 0},
    {"offsets", 0},
    {"tone2Decodes", 0},
    {"toneTips", 0},
    {"gps", 0},
    {"aprs", 0},
    {"roamChannels", 1233},
    {"roamZones", 1248},
    {"aprsExt", 0},
    {"options2", 0},
    {"talkAlias", 1254},
    {"aesKeys", 1261},
    {"zoneBars", 1291},
    {"arc4Keys", 1297},
    {"mdc", 1299},
    {"nxdn", 1302},
    {"privates", 1302},
    {"mdcContacts", 1305},
    {"masterCode", 1305},
    {"privatesRx", 1305},
};

}   // namespace tw27_builder

QByteArray Tw27Channel(int index, int version, double rx, const QByteArray& name) {
    // The added fields are given as (from version, bytes) pairs in the same form as the section
    // sizes below.
    return LineChannel(
        index, rx, name,
        AddedBytes(version, {{1237, 1}, {1238, 1}, {1242, 4}, {1245, 2}, {1250, 1}, {1252, 1}, {1258, 1}, {1272, 1},
                             {1273, 1}, {1275, 2}, {1278, 1}, {1280, 1}, {1282, 2}, {1288, 1}, {1289, 1}, {1291, 1},
                             {1292, 1}, {1293, 1}, {1297, 2}, {1299, 1}, {1301, 6}, {1302, 13}}));
}

// Returns the static table, so the span stays valid.
std::span<const SectionFrom> Tw27FileBuilder::Order() const { return tw27_builder::Order; }

QByteArray Tw27FileBuilder::Smallest(const QString& name) const {
    if (name == "alert") {
        PayloadBuilder b;
        // The alert section starts from its shared form and adds the TW27 bytes of 1301 and 1302.
        Zeros(b.Raw(CommonSection(name)), AddedBytes(version, {{1301, 6}, {1302, 4}}));
        return b;
    }
    PayloadBuilder b;
    const int v = version;
    if (name == "tone5Late") {
        // 2 bytes from 1294 on, 1 before.
        Zeros(b, v >= 1294 ? 2 : 1);
    } else if (name == "database") {
        // Block({}) gives a 3-byte length of 1 followed by the one ending 0 byte.
        b.Block({});
    } else if (name == "toneTips") {
        // 100 bytes match five melodies of five steps of two 2-byte values each; 60 bytes match
        // three.
        Zeros(b, v >= 1295 ? 100 : 60);
    } else if (name == "aprsExt") {
        // Only the pairs whose version the file reaches add zero bytes.
        Zeros(b, AddedBytes(v, {{1240, 23},
                                {1244, 1},
                                {1245, 1},
                                {1246, 7},
                                {1251, 1},
                                {1256, 1},
                                {1268, 5},
                                {1269, 40},
                                {1284, 225},
                                {1285, 68},
                                {1286, 5},
                                {1287, 9},
                                {1288, 1},
                                {1290, 1},
                                {1293, 32},
                                {1296, 1},
                                {1303, 56}}));
    } else if (name == "options2") {
        // The sizes are added up per version like the list above.
        Zeros(b, AddedBytes(v, {{1241, 17}, {1242, 1},  {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2},  {1249, 1},
                                {1251, 2},  {1255, 5},  {1256, 2}, {1257, 1}, {1258, 1}, {1259, 1},  {1260, 1},
                                {1262, 1},  {1263, 1},  {1264, 1}, {1265, 5}, {1266, 4}, {1267, 16}, {1270, 2},
                                {1273, 2},  {1274, 1},  {1276, 1}, {1277, 2}, {1279, 3}, {1281, 1},  {1291, 1},
                                {1298, 1},  {1299, 10}, {1300, 1}, {1302, 1}, {1288, 4}}));
    } else if (name == "zoneBars") {
        // 384 bytes from 1294 on, 192 before.
        Zeros(b, v >= 1294 ? 384 : 192);
    } else if (name == "mdc") {
        // 16 + 1500 = 1516 bytes for every version.
        Zeros(b, 16 + 100 * 15);   // the settings, 100 encode entries with empty names
    } else if (name == "nxdn") {
        // settings, emergency codes, 50 status texts, a group count of 0
        Zeros(b, 41 + (v >= 1304 ? 4 : 0) + (v >= 1305 ? 2 : 0) + 129 + 300 + 1);
    } else if (name == "privates" || name == "privatesRx") {
        // 2 bytes from 1305 on, 1 before.
        Zeros(b, v >= 1305 ? 2 : 1);
    } else if (name == "masterCode") {
        Zeros(b, 5);
    } else {
        // Every section not named above comes from the line-family default, and this path skips
        // the shared `b`.
        return LineFile::Smallest(name);
    }
    return b;
}
