#include "support/zfln4x_file_builder.h"

#include "support/payload_builder.h"

#include <initializer_list>
#include <utility>

namespace zfln4x_builder {

struct Section {
    const char* name;
    int from;
};

constexpr Section Order[] = {
    {"head", 0},      {"tone5", 0},       {"infoCode", 0},    {"infoStart", 0},   {"infoEnd", 0},
    {"info", 0},      {"encInfo", 0},     {"dtmfCodes", 0},   {"dtmf", 0},        {"tone2", 0},
    {"inf", 0},       {"option", 0},      {"alert", 0},       {"oneKey", 0},      {"channels", 0},
    {"persons", 0},   {"zones", 0},       {"scans", 0},       {"callBook", 0},    {"contacts", 0},
    {"database", 0},  {"friends", 1236},  {"messages", 0},    {"fm", 0},          {"groups", 0},
    {"emgCodes", 0},  {"offsets", 0},     {"tone2Decodes", 0}, {"toneTips", 0},   {"gps", 0},
    {"aprs", 0},      {"roaming", 1233},  {"romaZones", 1248}, {"digitalAprs", 1240}, {"extensions", 1241},
    {"talkAlias", 1254}, {"trailerText", 0}, {"trailerBytes", 1268},
};

// Zero bytes that versions add: (from version, bytes).
using Growth = std::initializer_list<std::pair<int, int>>;

void Zeros(PayloadBuilder& b, int version, Growth growth) {
    for (const auto& [from, bytes] : growth)
        if (version >= from)
            for (int i = 0; i < bytes; ++i) b.B(0);
}

}  // namespace zfln4x_builder

QByteArray Zfln4xFileBuilder::Section(const QString& name) const {
    if (const QByteArray* bytes = Replaced(name)) return *bytes;
    PayloadBuilder b;
    const int v = version;
    if (name == "head") {
        b.T(8, model).W(band).T(4, modelVersion);
        if (v >= 1253) b.B(contactStore);
    } else if (name == "tone5") {
        b.Bs({0, 0, 0, 0}).Z(v >= 1239 ? 7 : 6, "");
        zfln4x_builder::Zeros(b, v, {{0, 11}});
    } else if (name == "dtmfCodes") {
        b.Bs({0, 0, 0, 0});
    } else if (name == "dtmf") {
        b.Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "tone2") {
        zfln4x_builder::Zeros(b, v, {{0, 6}});
    } else if (name == "option") {
        zfln4x_builder::Zeros(b, v, {{0, 56}});   // 16 settings, 10 keys, 30 settings
        b.Z(14, "").Z(8, "");
        zfln4x_builder::Zeros(b, v, {{0, 11}});
        b.Z(14, "");
        zfln4x_builder::Zeros(b, v, {{0, 7}});
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        zfln4x_builder::Zeros(b, v, {{0, 15}, {1232, 4}, {1235, 1}, {1236, 5}, {1237, 2}, {1238, 1}});
    } else if (name == "alert") {
        b.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0);
        zfln4x_builder::Zeros(b, v, {{0, 10}});
        b.H(4, 0);
    } else if (name == "oneKey") {
        b.Bs({0, 0, 0, 0}).B(0).B(0);   // four quick calls of kind 0, no state texts, no one-key calls
    } else if (name == "channels" || name == "friends" || name == "romaZones") {
        b.H(2, 0);
    } else if (name == "contacts") {
        if (v >= 1253 && contactStore != 1)
            b.H(2, 0);
        else
            b.Block({});
    } else if (name == "database") {
        b.Block({});
    } else if (name == "toneTips") {
        for (int i = 0; i < 30; ++i) b.H(2, 0);
    } else if (name == "gps") {
        b.Z(32, "");
    } else if (name == "aprs") {
        b.B(0).F(4, 5, 0).Bs({0, 0, 0}).W(0);
        zfln4x_builder::Zeros(b, v, {{0, 12}});
        b.Z(6, "").B(0).Z(6, "").B(0).Z(20, "").T(1, "").T(1, "").Z(60, "");
    } else if (name == "roaming") {
        b.Bs({0, 0}).H(2, 0);
    } else if (name == "digitalAprs") {
        b.Bs({0, 0, 1, 0}).H(3, 1);
        for (int i = 0; i < 8; ++i) b.W(0);
        zfln4x_builder::Zeros(b, v, {{1244, 1}, {1245, 1}, {1246, 7}, {1251, 1}, {1256, 1}});
    } else if (name == "extensions") {
        b.B(0);
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        zfln4x_builder::Zeros(b, v, {{1242, 1}, {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2}, {1249, 1}, {1251, 2}, {1255, 5},
                     {1256, 2}, {1257, 1}, {1258, 1}, {1259, 1}, {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1},
                     {1265, 5}, {1266, 4}, {1267, 16}, {1268, 2}, {1271, 2}, {1272, 4}, {1274, 1}});
    } else if (name == "talkAlias") {
        b.Bs({0, 0, 0, 0}).Z(27, "");
    } else if (name == "trailerText") {
        for (int i = 0; i < 255; ++i) b.T(v >= 1269 ? 64 : 32, "").Bs({0, 0});
    } else if (name == "trailerBytes") {
        for (int i = 0; i < 16; ++i) b.Bs({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).H(2, 0);
    } else {
        b.B(0);   // a list with a count of 0, a 5-Tone code of tone count 0
    }
    return b;
}

QByteArray Zfln4xFileBuilder::Payload() const {
    QByteArray p;
    for (const auto& s : zfln4x_builder::Order)
        if (version >= s.from) p += Section(QString::fromLatin1(s.name));
    return p;
}

QByteArray Zfln4xChannel(int index, int version, double rxMHz, const QByteArray& name, int callId) {
    PayloadBuilder b;
    b.W(index).F(4, 5, rxMHz).B(0).F(4, 5, 0);
    for (int i = 0; i < 9; ++i) b.B(0);
    b.W(0).Bs({0, 0}).W(0).W(0).H(2, callId);
    for (int i = 0; i < 18; ++i) b.B(0);
    b.Z(16, name).B(0);
    zfln4x_builder::Zeros(b, version, {{1237, 1}, {1238, 1}, {1242, 4}, {1245, 2}, {1250, 1}, {1252, 1}, {1258, 1}, {1270, 1},
                       {1271, 1}, {1273, 1}});
    return b;
}
