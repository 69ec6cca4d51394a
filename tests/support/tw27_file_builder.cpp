#include "support/tw27_file_builder.h"

#include "support/payload_builder.h"

namespace tw27_builder {

struct Section {
    const char* name;
    int from;
};

constexpr Section Order[] = {
    {"head", 0},  {"store", 1253}, {"tone5", 0}, {"infoCode", 0}, {"infoStart", 0}, {"infoEnd", 0},
    {"info", 0},  {"tone5Late", 1283}, {"encInfo", 0}, {"dtmfCodes", 0}, {"dtmf", 0}, {"tone2", 0},
    {"inf", 0},   {"option", 0},   {"alert", 0}, {"oneKey", 0},   {"channels", 0},
};

void Zeros(PayloadBuilder& b, int n) {
    for (int i = 0; i < n; ++i) b.B(0);
}

}  // namespace tw27_builder

QByteArray Tw27Channel(int index, int version, double rx, const QByteArray& name) {
    const int v = version;
    PayloadBuilder b;
    b.W(index).F(4, 5, rx).B(0).F(4, 5, 0);
    tw27_builder::Zeros(b, 9);
    b.W(0).Bs({0, 0}).W(0).W(0).H(2, 0);
    tw27_builder::Zeros(b, 18);
    b.Z(16, name).B(0);
    struct Added {
        int from, bytes;
    } added[] = {{1237, 1}, {1238, 1}, {1242, 4}, {1245, 2}, {1250, 1}, {1252, 1}, {1258, 1}, {1272, 1},
                 {1273, 1}, {1275, 2}, {1278, 1}, {1280, 1}, {1282, 2}, {1288, 1}, {1289, 1}, {1291, 1},
                 {1292, 1}, {1293, 1}, {1297, 2}, {1299, 1}, {1301, 6}, {1302, 13}};
    for (const Added& a : added)
        if (v >= a.from) tw27_builder::Zeros(b, a.bytes);
    return b;
}

QByteArray Tw27FileBuilder::Section(const QString& name) const {
    if (auto it = sections.find(name); it != sections.end()) return it->second;
    PayloadBuilder b;
    const int v = version;
    if (name == "head") {
        b.T(8, model).W(band).T(4, modelVersion);
    } else if (name == "store") {
        b.B(contactStore);
    } else if (name == "tone5") {
        b.Bs({0, 0, 0, 0}).Z(v <= 1238 ? 6 : 7, "");
        tw27_builder::Zeros(b, 11);
    } else if (name == "tone5Late") {
        tw27_builder::Zeros(b, v >= 1294 ? 2 : 1);
    } else if (name == "dtmfCodes") {
        tw27_builder::Zeros(b, 4);
    } else if (name == "dtmf") {
        b.Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "tone2") {
        tw27_builder::Zeros(b, 6);
    } else if (name == "option") {
        tw27_builder::Zeros(b, 56);   // 16 settings, 10 keys, 30 settings
        b.Z(14, "").Z(8, "");
        tw27_builder::Zeros(b, 11);
        b.Z(14, "");
        tw27_builder::Zeros(b, 7);
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        tw27_builder::Zeros(b, 15);
        if (v >= 1232) tw27_builder::Zeros(b, 4);
        if (v >= 1235) b.B(0);
        if (v >= 1236) tw27_builder::Zeros(b, 5);
        if (v >= 1237) tw27_builder::Zeros(b, 2);
        if (v >= 1238) b.B(0);
    } else if (name == "alert") {
        b.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0);
        tw27_builder::Zeros(b, 10);
        b.H(4, 0);
        if (v >= 1301) tw27_builder::Zeros(b, 6);
        if (v >= 1302) tw27_builder::Zeros(b, 4);
    } else if (name == "oneKey") {
        b.Bs({0, 0, 0, 0}).B(0).B(0);   // four quick calls of kind 0, no texts, no one-key calls
    } else if (name == "channels") {
        b.H(2, 0);
    } else {
        b.B(0);   // a list with a count of 0, a 5-Tone code of tone count 0
    }
    return b;
}

QByteArray Tw27FileBuilder::Payload() const {
    QByteArray p;
    for (const auto& s : tw27_builder::Order)
        if (version >= s.from) p += Section(QString::fromLatin1(s.name));
    return p;
}

QByteArray Tw27FileBuilder::File() const {
    const QByteArray payload = Payload();
    PayloadBuilder b;
    b.Raw(VersionText()).H(4, payload.size()).Raw(payload).Raw(VersionText());
    return b;
}
