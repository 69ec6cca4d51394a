#include "support/tz7020_file_builder.h"

#include "support/line_file_builder.h"
#include "support/tw27_file_builder.h"

#include <vector>

namespace tz7020_builder {

constexpr SectionFrom Order[] = {
    {"head", 0},         {"store", 1253},
    {"tone5", 0},        {"infoCode", 0},
    {"infoStart", 0},    {"infoEnd", 0},
    {"info", 0},         {"tone5Late", 1283},
    {"encInfo", 0},      {"dtmfCodes", 0},
    {"dtmf", 0},         {"tone2", 0},
    {"inf", 0},          {"option", 0},
    {"alert", 0},        {"oneKeyHead", 1302},
    {"oneKey", 0},       {"channels", 0},
    {"persons", 0},      {"zones", 0},
    {"scans", 0},        {"callBook", 0},
    {"contacts", 0},     {"dbCount", 1323},
    {"database", 0},     {"friends", 1236},
    {"messages", 0},     {"fm", 0},
    {"groups", 0},       {"emgCodes", 0},
    {"offsets", 0},      {"tone2Decodes", 0},
    {"toneTips", 0},     {"gps", 0},
    {"aprs", 0},         {"roamChannels", 1233},
    {"roamZones", 1248}, {"aprs2", 0},
    {"optionEx", 0},     {"talkAlias", 1254},
    {"aesKeys", 1261},   {"zoneBars", 1291},
    {"arc4Keys", 1297},  {"mdc", 1299},
    {"amData", 0},       {"mdcContacts", 1302},
    {"nxdn", 1302},      {"privates", 1303},
    {"privates2", 0},    {"masterCode", 1308},
    {"amZones", 1311},   {"privatesRx", 1312},
    {"relays", 1313},
};

// Sections whose smallest form is zero bytes: their length by version.
struct ZeroSection {
    const char* name;
    std::vector<Added> bytes;
};

const ZeroSection ZeroSections[] = {
    {"tone5Late", {{1283, 1}, {1294, 1}}},
    {"oneKeyHead", {{1302, 6}, {1310, 4}}},
    {"dbCount", {{1323, 3}}},
    {"toneTips", {{0, 60}, {1295, 40}}},   // melodies S, E, O; A and B from V1295
    {"aprs2",
     {{1240, 23},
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
      {1302, 66}}},
    {"optionEx",
     {{1241, 17}, {1242, 1}, {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2}, {1249, 1}, {1251, 2}, {1255, 5}, {1256, 2},
      {1257, 1},  {1258, 1}, {1259, 1}, {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1}, {1265, 5}, {1266, 4}, {1267, 16},
      {1270, 2},  {1273, 2}, {1274, 1}, {1276, 1}, {1277, 2}, {1279, 3}, {1281, 1}, {1288, 4}, {1291, 1}, {1298, 1},
      {1299, 10}, {1300, 1}, {1302, 5}, {1303, 7}, {1311, 2}, {1313, 2}, {1317, 2}, {1318, 1}, {1319, 2}, {1320, 1}}},
    {"zoneBars", {{1291, 16 * 12}, {1294, 16 * 12}}},
    {"mdc", {{1299, 16 + 100 * 15}}},   // the settings, 100 entries with empty names
    {"amData", {{0, 1}, {1311, 1}}},    // the count: a byte, a word from V1311
    // settings (an empty alias text), 32 codes after their kind, 50 status texts, a group count
    {"nxdn", {{1302, 37 + 129 + 300 + 1}, {1304, 1}, {1309, 3}, {1315, 1}, {1316, 1}, {1322, 1}}},
    {"privates", {{1303, 1}, {1312, 1}}},
    {"privates2", {{0, 6}, {1311, -6}}},   // one block of empty texts up to V1310, then one per contact
    {"masterCode", {{1308, 5}}},
    {"privatesRx", {{1312, 2}}},
    {"relays", {{1313, 4}}},
};

}   // namespace tz7020_builder

namespace {

// The channel's fields after its name, in file order, by the version that brings them.
constexpr Added ChannelAdded[] = {{1237, 1}, {1238, 1}, {1242, 4}, {1245, 2}, {1250, 1},  {1252, 1},
                                  {1258, 1}, {1272, 1}, {1273, 1}, {1275, 2}, {1278, 1},  {1280, 1},
                                  {1282, 2}, {1288, 1}, {1289, 1}, {1291, 1}, {1292, 1},  {1293, 1},
                                  {1297, 2}, {1299, 1}, {1301, 4}, {1302, 5}, {1303, 12}, {1307, 1}};

}   // namespace

QByteArray Tz7020Channel(int slot, int version, double rx, const QByteArray& name) {
    PayloadBuilder b;
    b.Raw(Tw27Channel(slot, 1236, rx, name));   // the record every version of the line holds
    for (const Added& a : ChannelAdded)
        if (version >= a.from) Zeros(b, a.bytes);
    return b;
}

std::span<const SectionFrom> Tz7020FileBuilder::Order() const { return tz7020_builder::Order; }

QByteArray Tz7020FileBuilder::Smallest(const QString& name) const {
    const int v = version;
    PayloadBuilder b;
    if (name == "contacts" && v >= 1321 && contactStore == 1) return b.H(2, 0).Block({});
    if (name == "database") return b.Block({});
    if (const QByteArray common = CommonSection(name); !common.isNull()) return common;
    for (const auto& z : tz7020_builder::ZeroSections) {
        if (name != QLatin1String(z.name)) continue;
        int n = 0;
        for (const Added& a : z.bytes)
            if (v >= a.from) n += a.bytes;
        Zeros(b, n);
        return b;
    }
    return b.B(0);   // a list with a count of 0, a 5-Tone code of tone count 0, an empty text
}
