#include "support/line_file_builder.h"

int AddedBytes(int version, std::initializer_list<Added> added) {
    int n = 0;
    for (const Added& a : added)
        if (version >= a.from) n += a.bytes;
    return n;
}

void Zeros(PayloadBuilder& b, int n) {
    for (int i = 0; i < n; ++i) b.B(0);
}

QByteArray JoinSections(int version, std::span<const SectionFrom> order,
                        const std::function<QByteArray(const QString&)>& section) {
    QByteArray p;
    for (const SectionFrom& s : order)
        if (version >= s.from) p += section(QString::fromLatin1(s.name));
    return p;
}

QByteArray Container(const QByteArray& versionText, const QByteArray& payload) {
    PayloadBuilder b;
    b.Raw(versionText).H(4, payload.size()).Raw(payload).Raw(versionText);
    return b;
}

QByteArray LineFile::CommonSection(const QString& name) const {
    PayloadBuilder b;
    const int v = version;
    if (name == "head") {
        b.T(8, model).W(band).T(4, modelVersion);
    } else if (name == "store") {
        b.B(contactStore);
    } else if (name == "tone5") {
        b.Bs({0, 0, 0, 0}).Z(v <= 1238 ? 6 : 7, "");
        Zeros(b, 11);
    } else if (name == "dtmfCodes") {
        Zeros(b, 4);
    } else if (name == "dtmf") {
        b.Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "tone2") {
        Zeros(b, 6);
    } else if (name == "option") {
        Zeros(b, 56);   // 16 settings, 10 keys, 30 settings
        b.Z(14, "").Z(8, "");
        Zeros(b, 11);
        b.Z(14, "");
        Zeros(b, 7);
        for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
        Zeros(b, 15 + AddedBytes(v, {{1232, 4}, {1235, 1}, {1236, 5}, {1237, 2}, {1238, 1}}));
    } else if (name == "alert") {
        b.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0);
        Zeros(b, 10);
        b.H(4, 0);
    } else if (name == "oneKey") {
        b.Bs({0, 0, 0, 0}).B(0).B(0);   // four quick calls of kind 0, no texts, no one-touch keys
    } else if (name == "channels" || name == "friends" || name == "roamChannels" || name == "roamZones") {
        b.H(2, 0);
    } else if (name == "contacts") {
        if (v >= 1253 && contactStore != 1)
            b.H(2, 0);
        else
            b.Block({});
    } else if (name == "aprs") {
        b.B(0).F(4, 5, 0).Bs({0, 0, 0}).W(0);
        Zeros(b, 12);
        b.Z(6, "").B(0).Z(6, "").B(0).Z(20, "").T(1, "").T(1, "").Z(60, "");
        if (v >= 1233) b.Bs({0, 0});
    } else if (name == "talkAlias") {
        Zeros(b, 5);   // four settings and an empty name
    } else if (name == "aesKeys") {
        Zeros(b, 255 * (v >= 1271 ? 66 : 34));
    } else if (name == "arc4Keys") {
        Zeros(b, 255 * 11);
    } else {
        return {};
    }
    return b;
}
