/*
 * Builds every TZ3910 section from its fields in file order, with versioned parts switched on by
 * (from version, bytes) gates. Unnamed bytes are 0, apart from counted filler bytes (1, 2, 3…)
 * that show where fields land. Tz3910FileBuilder maps each section name to one of these helpers.
 * TL720 and TZ6240 reuse them and can pass their own gate tables in place of the TZ3910 defaults.
 * Tz3910SmallestPayload and Tz3910File chain builder, payload and container.
 */
#include "support/tz3910_file_builder.h"

#include "support/payload_builder.h"

namespace {

// These gates sum to 22 bytes at 1057, 5 at 1003 and 0 before 1003.
constexpr Tz3910Gate TailGates[] = {{1003, 5}, {1004, 1}, {1013, 1}, {1016, 3}, {1021, 1}, {1025, 1}, {1027, 2},
                                    {1037, 1}, {1041, 1}, {1042, 1}, {1043, 2}, {1053, 2}, {1056, 1}};

}   // namespace

int Tz3910ChannelTail(int version, std::span<const Tz3910Gate> gates) {
    int n = 0;
    // An empty span selects the TZ3910 gates, so a caller's own table must have at least one gate
    // to take effect.
    for (const Tz3910Gate& g : gates.empty() ? std::span<const Tz3910Gate>(TailGates) : gates)
        if (version >= g.from) n += g.bytes;
    return n;
}

QByteArray Tz3910ChannelRecord(int version, const Tz3910Channel& c, int tail) {
    PayloadBuilder b;
    // `rx` and `callId` are written as given, so their length sets the record's length.
    b.W(c.index).Raw(c.rx).B(c.dup).H(4, 0);
    b.Bs({0, 0, 0, 0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0}).W(0).W(0).Raw(c.callId);
    for (int i = 0; i < 18; ++i) b.B(0);
    b.Z(16, c.name);
    b.Bs({0, 0, 0, 0, c.digiAprsUpDate, 0, 0}).Raw(c.offsetEx).Bs({0, c.response});
    // The tail bytes count up from 1, so a test can tell which tail byte a reader lands on.
    for (int i = 1; i <= (tail < 0 ? Tz3910ChannelTail(version) : tail); ++i) b.B(i);
    return b;
}

QByteArray Tz3910ChannelSection(int version, std::initializer_list<Tz3910Channel> records, int tail) {
    PayloadBuilder b;
    // The count comes from the list, so it always matches the records that follow.
    b.H(2, static_cast<int64_t>(records.size()));
    for (const Tz3910Channel& c : records) b.Raw(Tz3910ChannelRecord(version, c, tail));
    return b;
}

QByteArray Tz3910Signalling(int version, const QByteArray& encodeIds, const QByteArray& twoToneIds, int unitsFrom,
                            int anyIdFrom) {
    PayloadBuilder b;
    // 4 + 1 + 4 + 7 = 16 bytes; Z(7, "") writes a single 0.
    b.Bs({0, 0, 0, 0}).Z(7, "").Bs({0, 0, 0, 0}).Bs({0, 0, 0, 0, 0, 0, 0});   // 5-Tone settings
    b.B(0).B(0).B(0).Raw(encodeIds);   // decode codes, start and end tone counts, encode IDs
    // Each flag byte comes at its own version, so between 1029 and 1044 only the units byte is
    // present.
    if (version >= unitsFrom) b.B(0);
    if (version >= anyIdFrom) b.B(0);
    // T(3, "") writes three 0 bytes, unlike Z.
    b.B(0).Bs({0, 0, 0, 0}).Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});   // DTMF
    b.Bs({0, 0, 0, 0, 0, 0}).Raw(twoToneIds);                                         // 2-Tone
    return b;
}

QByteArray Tz3910OptionRecord(const Tz3910Options& o) {
    PayloadBuilder b;
    for (int i = 0; i < 13; ++i) b.B(0);
    // Key k holds k + 1, so every key's code is distinct and shows its place.
    for (int k = 0; k < 20; ++k) b.B(k + 1);
    for (int i = 0; i < 28; ++i) b.B(0);
    b.Z(14, o.startChar).Z(8, "");
    for (int i = 0; i < 9; ++i) b.B(0);
    b.Z(14, "");
    for (int i = 0; i < 6; ++i) b.B(0);
    b.Raw(o.vfoScan0).H(4, 0).H(4, 0).H(4, 0);
    for (int i = 0; i < 23; ++i) b.B(0);
    // The two display bytes are the last two bytes of the record, with a 0 between them.
    b.B(o.lockDisplayBits).B(0).B(o.callDisplayBits);
    return b;
}

QByteArray Tz3910AlertAndOneKey(int firstKind) {
    PayloadBuilder b;
    for (int i = 0; i < 6; ++i) b.B(0);
    b.W(0).Bs({0, 0, 0}).W(0);
    for (int i = 0; i < 10; ++i) b.B(0);
    b.H(4, 0);
    b.B(firstKind);
    // Only a kind above 0 adds the call number, written as 34 12.
    if (firstKind > 0) b.W(0x1234);
    b.Bs({0, 0, 0}).B(0).B(0);
    return b;
}

QByteArray Tz3910SmallTables(int version, const QByteArray& fm, const QByteArray& offsets, int melodiesFrom) {
    PayloadBuilder b;
    // `fm` and `offsets` each bring their own count, and the zero bytes between them are the empty
    // lists.
    b.B(0).Raw(fm).B(0).B(0).Raw(offsets).B(0);
    const int melodies = version >= melodiesFrom ? 5 : 3;
    // Each melody has five steps of two 2-byte values: 100 bytes from melodiesFrom on, 60 before.
    for (int i = 0; i < melodies * 5; ++i) b.H(2, 0).H(2, 0);
    b.Z(32, "");
    return b;
}

QByteArray Tz3910EndTables(int version, const QByteArray& named) {
    QByteArray b;
    // 255 × 66 = 16830 bytes from 1011, and 255 × 34 = 8670 for 1005 to 1010.
    if (version >= 1005) b += QByteArray(255 * (version >= 1011 ? 66 : 34), '\0');   // AES keys
    if (version >= 1028) b += named;
    // 384 bytes from 1045, 192 for 1041 to 1044.
    if (version >= 1041) b += QByteArray((version >= 1045 ? 32 : 16) * 12, '\0');   // zone bars
    if (version >= 1053) b += QByteArray(255 * 11, '\0');                           // ARC4 keys
    // 5 bytes: a count of 1, an empty 0-ended text and one 0 byte.
    if (version >= 1054) b += PayloadBuilder().H(3, 1).Z(26, "").B(0).Bytes();      // master code
    return b;
}

QByteArray Tz3910OptionTail(int version, int bkpic, std::span<const Tz3910Gate> groups) {
    PayloadBuilder b;
    // The second frequency is written as 43001250; the other three are 0.
    b.B(0).F(4, 5, 0).F(4, 5, 430.0125).F(4, 5, 0).F(4, 5, 0);
    for (int i = 1; i <= 18; ++i) b.B(i);
    // The gated groups in file order: (from, bytes); bkpic is the one of 1018.
    constexpr Tz3910Gate Groups[] = {{1001, 4},  {1005, 1}, {1007, 1}, {1008, 2}, {1009, 4}, {1010, 1}, {1011, 2},
                                     {1011, 2},  {1018, 1}, {1015, 2}, {1016, 1}, {1017, 1}, {1019, 1}, {1020, 1},
                                     {1022, 1},  {1023, 1}, {1024, 3}, {1026, 1}, {1028, 2}, {1034, 1}, {1037, 5},
                                     {1040, 10}, {1041, 1}, {1043, 2}, {1044, 2}, {1046, 5}, {1047, 1}, {1049, 2},
                                     {1050, 2},  {1052, 1}, {1055, 4}, {1056, 1}, {1057, 18}};
    for (const Tz3910Gate& g : groups.empty() ? std::span<const Tz3910Gate>(Groups) : groups) {
        if (version < g.from) continue;
        // Every byte of the 1018 group takes `bkpic`, wherever that group stands in the list.
        for (int i = 0; i < g.bytes; ++i) b.B(g.from == 1018 ? bkpic : 0);
    }
    b.Bs({0, 0, 0, 0}).Z(27, "");
    // 27 + 5 bytes from 1002 on; before that only the 0-ended alias.
    if (version >= 1002) b.Bs({0, 0, 0, 0, 0});
    return b;
}

QByteArray Tz3910AprsAndRoaming(int version) {
    PayloadBuilder b;
    // Every zero byte up to the roaming counts belongs to the APRS settings.
    b.B(0).H(4, 0).Bs({0, 0, 0}).W(0);
    for (int i = 0; i < 12; ++i) b.B(0);
    b.Z(6, "").B(0).Z(6, "").B(0).Z(20, "").T(1, "").T(1, "").Z(60, "").Bs({0, 0});
    b.H(2, 0).H(2, 0);   // roaming channels and zones
    b.Bs({0, 0, 0, 0}).H(3, 0);
    for (int i = 0; i < 8; ++i) b.W(0);
    b.B(0);
    for (int i = 0; i < 8; ++i) b.B(0);
    b.B(0);
    constexpr Tz3910Gate Tail[] = {{1014, 40}, {1030, 225}, {1031, 68}, {1033, 5}, {1036, 9},
                                   {1038, 1},  {1039, 1},   {1043, 32}, {1048, 1}, {1055, 56}};
    for (const Tz3910Gate& g : Tail)
        if (version >= g.from) b.Raw(QByteArray(g.bytes, '\0'));
    return b;
}

std::span<const SectionFrom> Tz3910FileBuilder::Order() const {
    // Every TZ3910 version holds each section, so every from-version is 0.
    static constexpr SectionFrom order[] = {{"head", 0},           {"signalling", 0},  {"option", 0},
                                            {"alertAndOneKey", 0}, {"channels", 0},    {"idsZonesScans", 0},
                                            {"contacts", 0},       {"smallTables", 0}, {"aprs", 0},
                                            {"optionTail", 0},     {"endTables", 0}};
    return order;
}

QByteArray Tz3910FileBuilder::Smallest(const QString& name) const {
    const int v = version;
    // The head is built from the builder's fields, so setting model, band, modelVersion or
    // contactStore changes it.
    if (name == "head") return Tz3910Head(model, band, modelVersion, contactStore);
    if (name == "signalling") return Tz3910Signalling(v);
    if (name == "option") return Tz3910OptionRecord({});
    if (name == "alertAndOneKey") return Tz3910AlertAndOneKey();
    // Three count bytes of 0.
    if (name == "idsZonesScans") return QByteArray(3, '\0');   // no radio IDs, zones or scan lists
    // The database length grows from 3 to 4 bytes at 1035.
    if (name == "contacts") return PayloadBuilder().B(0).H(3, 0).H(v >= 1035 ? 4 : 3, 0).H(2, 0);
    if (name == "smallTables") return Tz3910SmallTables(v);
    if (name == "aprs") return Tz3910AprsAndRoaming(v);
    if (name == "optionTail") return Tz3910OptionTail(v, 0);
    if (name == "endTables") return Tz3910EndTables(v);
    // The channels section falls through to the versioned default.
    return VersionedFileBuilder::Smallest(name);   // channels: a count of 0
}

QByteArray Tz3910SmallestPayload(int version, const QByteArray& modelVersion, const QByteArray& channels,
                                 const QByteArray& contacts) {
    Tz3910FileBuilder f(version);
    f.modelVersion = modelVersion;
    f.Set("channels", channels);
    // An empty `contacts` keeps the smallest contacts section rather than an empty one.
    if (!contacts.isEmpty()) f.Set("contacts", contacts);
    return f.Payload();
}

QByteArray Tz3910File(int version, const QByteArray& payload) {
    // The version text is "V" plus the number, so 1057 gives "V1057".
    return Container("V" + QByteArray::number(version), payload);
}

QByteArray Tz3910Head(const QByteArray& model, int band, const QByteArray& modelVersion, int contactStore) {
    // 8 + 2 + 4 + 1 = 15 bytes; the model and model version are cut or padded to their fields.
    return PayloadBuilder().T(8, model).W(band).T(4, modelVersion).B(contactStore);
}
