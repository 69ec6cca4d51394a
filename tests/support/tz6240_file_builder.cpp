/*
 * Builds TZ6240 sections by trimming or extending the TZ3910 images and appending fields gated on
 * the file version. Groups() is the shared step: it walks (from, bytes) pairs in list order and
 * emits bytes only for the groups the version has. These bytes are zeros, or a running number 1,
 * 2, 3… when first is set. Tz6240FileBuilder::Smallest maps section names to these builders and
 * passes every other name to Tz3910FileBuilder.
 */
#include "support/tz6240_file_builder.h"

#include "support/payload_builder.h"

namespace {

// Groups of single bytes a file of version `from` or later has, in file order.
void Groups(PayloadBuilder& b, int version, std::initializer_list<Tz3910Gate> groups, int first = 0) {
    // n advances only when first > 0, and skipped groups take no numbers. For example, a
    // version-1272 channel gets 1 for the 1258 byte and 2 for the 1272 byte.
    int n = first;
    for (const Tz3910Gate& g : groups)
        if (version >= g.from)
            for (int i = 0; i < g.bytes; ++i) b.B(first > 0 ? n++ : 0);
}

}   // namespace

QByteArray Tz6240Head(int version, int band, const QByteArray& modelVersion, int contactStore) {
    QByteArray head = Tz3910Head("TZ6240", band, modelVersion, contactStore);
    // Up to 1252 the TZ3910 head's last byte, the storage byte, is dropped.
    if (version <= 1252) head.chop(1);
    return head;
}

QByteArray Tz6240Signalling(int version, const QByteArray& decode) {
    QByteArray s = Tz3910Signalling(version, QByteArray(1, '\0'), QByteArray(1, '\0'), 1283, 1294);
    // The empty decode code after the first four bytes.
    s.replace(4, 1, PayloadBuilder().Z(version >= 1239 ? 7 : 6, decode).Bytes());
    return s;
}

QByteArray Tz6240OptionRecord(int version, int measure) {
    PayloadBuilder b;
    for (int i = 0; i < 16; ++i) b.B(0);
    for (int k = 0; k < 10; ++k) b.B(k + 1);
    for (int i = 0; i < 30; ++i) b.B(0);
    b.Z(14, "").Z(8, "");
    for (int i = 0; i < 7 + 4; ++i) b.B(0);
    b.Z(14, "");
    for (int i = 0; i < 7; ++i) b.B(0);
    b.F(4, 5, 446.00625).H(4, 0).H(4, 0).H(4, 0);
    for (int i = 0; i < 15; ++i) b.B(0);
    Groups(b, version, {{1232, 4}});
    // MeasurePeriod exists only from 1235, between the 1232 group and the 1236 groups.
    if (version >= 1235) b.B(measure);
    Groups(b, version, {{1236, 5}, {1237, 2}, {1238, 1}});
    return b;
}

QByteArray Tz6240AlertAndOneKey(std::initializer_list<int> oneKeys) {
    QByteArray a = Tz3910AlertAndOneKey();
    a.chop(1);   // the one-key count
    PayloadBuilder b;
    b.Raw(a).B(static_cast<int>(oneKeys.size()));
    // Each one-key entry holds the index, kind 2, the bytes 3 and 1, and then zero fields.
    for (int index : oneKeys) b.B(index).Bs({2, 3, 1}).H(2, 0).Bs({0, 0});
    return b;
}

QByteArray Tz6240ChannelRecord(int version, const Tz3910Channel& c) {
    QByteArray base = Tz3910ChannelRecord(version, c, 0);
    base.chop(10);   // the TZ3910 fields after R2ToneDecGroup
    PayloadBuilder b;
    b.Raw(base);
    Groups(b, version, {{1237, 1}, {1238, 1}});
    // These four bytes exist from 1242, with DigiAprsUpDate second.
    if (version >= 1242) b.Bs({0, c.digiAprsUpDate, 0, 0});
    if (version >= 1245) b.Raw(c.offsetEx);
    if (version >= 1250) b.B(0);
    if (version >= 1252) b.B(c.response);
    // Unlike the groups above, these bytes are numbered from 1 in file order.
    Groups(b, version,
           {{1258, 1},
            {1272, 1},
            {1273, 1},
            {1275, 2},
            {1278, 1},
            {1280, 1},
            {1282, 2},
            {1288, 1},
            {1289, 1},
            {1291, 1},
            {1292, 1},
            {1293, 1},
            {1297, 2},
            {1302, 1}},
           1);
    return b;
}

QByteArray Tz6240ChannelSection(int version, std::initializer_list<Tz3910Channel> records) {
    PayloadBuilder b;
    b.H(2, static_cast<int64_t>(records.size()));
    for (const Tz3910Channel& c : records) b.Raw(Tz6240ChannelRecord(version, c));
    return b;
}

QByteArray Tz6240IdsZonesScans(int version, const QByteArray& name) {
    return PayloadBuilder().B(1).B(0).H(3, 1234567).Z(version >= 1255 ? 26 : 16, name).B(0).B(0);
}

QByteArray Tz6240Contacts(int version, const QByteArray& contactBlock, const QByteArray& databaseBlock) {
    PayloadBuilder b;
    b.B(0);   // the call book
    // A 3-byte length comes first, followed by the block as given.
    b.H(3, contactBlock.isEmpty() ? 0 : contactBlock.size()).Raw(contactBlock);
    b.H(3, databaseBlock.isEmpty() ? 0 : databaseBlock.size()).Raw(databaseBlock);
    if (version >= 1236) b.H(2, 0);
    return b;
}

QByteArray Tz6240RoamingChannel(int version, int index) {
    PayloadBuilder b;
    b.W(index).F(4, 5, 145.5).F(4, 5, 146.1);
    if (version >= 1234) b.Bs({3, 1});
    if (version >= 1236) b.Z(16, "Roam");
    return b;
}

QByteArray Tz6240Aprs(int version, const QByteArray& channels, const QByteArray& zones) {
    PayloadBuilder b;
    b.Raw(Tz3910AprsAndRoaming(1000).left(30));   // the first part, AprsUpDate to AprsTxText
    if (version >= 1233) b.Bs({0, 0}).Raw(channels);
    if (version >= 1248) b.Raw(zones);
    if (version >= 1240) {
        b.Bs({0, 0, 0, 0}).H(3, 0);
        for (int i = 0; i < 8; ++i) b.W(0);
    }
    Groups(b, version, {{1244, 1}});
    // Only version 1245 gets this byte; later versions have the 8-byte 1246 group instead.
    if (version == 1245) b.B(0);   // the first slot alone
    Groups(b, version,
           {{1246, 8},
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
            {1299, 1},
            {1300, 32},
            {1301, 24}});
    return b;
}

QByteArray Tz6240OptionTail(int version) {
    PayloadBuilder b;
    if (version >= 1241) b.B(0).F(4, 5, 145.1).F(4, 5, 145.2).F(4, 5, 435.1).F(4, 5, 435.2);
    // The 1288 group is listed last, so its 4 bytes follow the 1303 byte. Groups keeps list order,
    // not version order.
    Groups(b, version,
           {{1242, 1},  {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2}, {1249, 1}, {1251, 2}, {1255, 5}, {1256, 2},
            {1257, 1},  {1258, 1}, {1259, 1}, {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1}, {1265, 5}, {1266, 4},
            {1267, 16}, {1270, 2}, {1273, 2}, {1274, 1}, {1276, 1}, {1277, 2}, {1279, 3}, {1281, 1}, {1291, 1},
            {1298, 1},  {1299, 1}, {1301, 2}, {1302, 1}, {1303, 1}, {1288, 4}});
    if (version >= 1254) b.Bs({0, 0, 0, 0}).Z(27, "");
    return b;
}

QByteArray Tz6240EndTables(int version) {
    QByteArray b;
    // The AES keys are 255 entries of 34 bytes, or 66 from 1271 (255 × 66 = 16830).
    if (version >= 1261) b += QByteArray(255 * (version >= 1271 ? 66 : 34), '\0');   // AES keys
    // The zone bars take 16 × 12 = 192 bytes, or 384 from 1294.
    if (version >= 1291) b += QByteArray((version >= 1294 ? 32 : 16) * 12, '\0');    // zone bars
    if (version >= 1297) b += QByteArray(255 * 11, '\0');                            // ARC4 keys
    if (version >= 1301) b += PayloadBuilder().H(3, 1).Z(26, "").B(0).Bytes();       // master code
    return b;
}

// The head uses the builder's band, model version and contact store. smallTables reuses the TZ3910
// form with 1295 as its cutoff. Every other name, channels included, falls back to
// Tz3910FileBuilder.
QByteArray Tz6240FileBuilder::Smallest(const QString& name) const {
    const int v = version;
    if (name == "head") return Tz6240Head(v, band, modelVersion, contactStore);
    if (name == "signalling") return Tz6240Signalling(v);
    if (name == "option") return Tz6240OptionRecord(v);
    if (name == "alertAndOneKey") return Tz6240AlertAndOneKey();
    if (name == "contacts") return Tz6240Contacts(v);
    if (name == "smallTables") return Tz3910SmallTables(v, QByteArray(1, '\0'), QByteArray(1, '\0'), 1295);
    if (name == "aprs") return Tz6240Aprs(v);
    if (name == "optionTail") return Tz6240OptionTail(v);
    if (name == "endTables") return Tz6240EndTables(v);
    return Tz3910FileBuilder::Smallest(name);
}
