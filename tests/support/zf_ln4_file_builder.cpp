#include "support/zf_ln4_file_builder.h"

#include "support/payload_builder.h"

namespace {

struct PartnerSection {
    const char* name;
    int from;
};

constexpr PartnerSection PartnerOrder[] = {
    {"head", 0},     {"tone5", 0},      {"infoCode", 0}, {"infoStart", 0},    {"infoEnd", 0},   {"info", 0},
    {"encInfo", 0},  {"dtmfCodes", 0},  {"dtmf", 0},     {"tone2", 0},        {"inf", 0},       {"option", 0},
    {"alert", 0},    {"oneKey", 0},     {"channels", 0}, {"persons", 0},      {"zones", 0},     {"scans", 0},
    {"callBook", 0}, {"contacts", 0},   {"database", 0}, {"friends", 1236},   {"messages", 0},  {"fm", 0},
    {"groups", 0},   {"emgCodes", 0},   {"offsets", 0},  {"tone2Decodes", 0}, {"toneTips", 0},  {"gps", 0},
    {"aprs", 0},     {"roaming", 1233}, {"tail", 0},
};

}  // namespace

QByteArray ZfLn4FileBuilder::Section(const QString& name) const {
    if (auto it = sections.find(name); it != sections.end()) return it->second;
    PayloadBuilder b;
    const int v = version;
    if (name == "head") {
        b.T(8, model).W(band).T(4, modelVersion);
    } else if (name == "tone5") {
        b.Bs({0, 0, 0, 0}).Z(6, "").Bs({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    } else if (name == "dtmfCodes") {
        b.Bs({0, 0, 0, 0});
    } else if (name == "dtmf") {
        b.Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "tone2") {
        b.Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "option") {
        for (int i = 0; i < 56; ++i) b.B(0);   // 16 settings, 10 keys, 30 settings
        b.Z(14, "").Z(8, "");
        for (int i = 0; i < 11; ++i) b.B(0);
        b.Z(14, "");
        for (int i = 0; i < 7; ++i) b.B(0);
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        for (int i = 0; i < 15; ++i) b.B(0);
        if (v > 1231) b.Bs({0, 0, 0, 0});      // Bluetooth
        if (v > 1234) b.B(0);                  // measuring period
        if (v > 1235) b.Bs({0, 0, 0, 0, 0});
        if (v > 1236) b.Bs({0, 0});            // the two flag bytes
    } else if (name == "alert") {
        b.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0);
        for (int i = 0; i < 10; ++i) b.B(0);
        b.H(4, 0);
    } else if (name == "oneKey") {
        b.Bs({0, 0, 0, 0}).B(0).B(0);   // four quick calls of kind 0, no texts, no one-key calls
    } else if (name == "channels" || name == "friends") {
        b.H(2, 0);
    } else if (name == "contacts" || name == "database") {
        b.Block({});
    } else if (name == "toneTips") {
        for (int i = 0; i < 30; ++i) b.H(2, 0);
    } else if (name == "gps") {
        b.Z(32, "");
    } else if (name == "aprs") {
        b.B(0).F(4, 5, 0).Bs({0, 0, 0}).W(0);
        for (int i = 0; i < 12; ++i) b.B(0);
        b.Z(6, "").B(0).Z(6, "").B(0).Z(20, "").T(1, "").T(1, "").Z(60, "");
    } else if (name == "roaming") {
        b.Bs({0, 0}).H(2, 0);
    } else if (name == "tail") {
        if (v > 1236)
            for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        if (v > 1237) b.B(0);
        if (v > 1238) b.B(0);
        if (v > 1239) b.B(0);
        if (v > 1241) b.Bs({0, 0});
        if (v > 1242) b.B(0);
        if (v > 1240) {   // extension block: 13 bytes, H3, eight words
            for (int i = 0; i < 14; ++i) b.B(0);
            b.H(3, 0);
            for (int i = 0; i < 8; ++i) b.W(0);
        }
    } else {
        b.B(0);   // a list with a count of 0, a 5-Tone code of tone count 0
    }
    return b;
}

QByteArray ZfLn4FileBuilder::Payload() const {
    QByteArray p;
    for (const auto& s : PartnerOrder)
        if (version >= s.from) p += Section(QString::fromLatin1(s.name));
    return p;
}

QByteArray ZfLn4FileBuilder::File() const {
    const QByteArray payload = Payload();
    PayloadBuilder b;
    b.Raw(VersionText()).H(4, payload.size()).Raw(payload).Raw(VersionText());
    return b;
}

QByteArray ZfLn4Channel(int index, int version, double rxMHz, double offsetMHz, int callId, const QByteArray& name) {
    PayloadBuilder b;
    b.W(index).F(4, 5, rxMHz).B(0).F(4, 5, offsetMHz);
    for (int i = 0; i < 9; ++i) b.B(0);
    b.W(0).Bs({0, 0}).W(0).W(0).H(2, callId);
    for (int i = 0; i < 18; ++i) b.B(0);
    b.Z(16, name).B(0);
    if (version > 1236) b.Bs({0, 0});
    if (version > 1240) b.Bs({0, 0});
    return b;
}
