/*
 * Specialises the TZ3910 builder for TL720 with two tables of its own, passed in place of the
 * TZ3910 ones. One table gives the channel-record tail and the other gives the gated groups of the
 * settings tail. Only the optionTail and endTables sections differ; every other section comes from
 * Tz3910FileBuilder::Smallest.
 */
#include "support/tl720_file_builder.h"

namespace {

// These gates sum to 12 bytes from 1025 on, and to 5 at 1003.
constexpr Tz3910Gate ChannelGates[] = {{1003, 5}, {1004, 1}, {1013, 1}, {1016, 3}, {1021, 1}, {1025, 1}};

// The gated groups of the settings tail in file order; bkpic is the one of 1018.
constexpr Tz3910Gate TailGroups[] = {{1001, 4}, {1006, 1}, {1007, 1}, {1008, 2}, {1009, 4}, {1010, 1}, {1011, 2},
                                     {1011, 2}, {1018, 1}, {1015, 2}, {1016, 1}, {1017, 1}, {1019, 1}, {1020, 1},
                                     {1022, 1}, {1023, 1}, {1024, 3}, {1026, 1}, {1027, 4}, {1028, 1}};

}   // namespace

// The TZ3910 helper falls back to its own gates only when given an empty span, and this table is
// never empty.
int Tl720ChannelTail(int version) { return Tz3910ChannelTail(version, ChannelGates); }

QByteArray Tl720ChannelSection(int version, std::initializer_list<Tz3910Channel> records) {
    return Tz3910ChannelSection(version, records, Tl720ChannelTail(version));
}

QByteArray Tl720OptionTail(int version, int bkpic) { return Tz3910OptionTail(version, bkpic, TailGroups); }

QByteArray Tl720FileBuilder::Smallest(const QString& name) const {
    if (name == "optionTail") return Tl720OptionTail(version);
    // An empty `named` adds no named receive-channel bytes. For 1028 this leaves only the 255 × 66
    // bytes of AES keys.
    if (name == "endTables") return Tz3910EndTables(version, QByteArray());
    return Tz3910FileBuilder::Smallest(name);
}

QByteArray Tl720SmallestPayload(int version, int band, const QByteArray& modelVersion, const QByteArray& channels,
                                const QByteArray& contacts) {
    // The TL720 constructor passes the "TL720" model through to the head section.
    Tl720FileBuilder f(version);
    f.band = static_cast<int16_t>(band);
    f.modelVersion = modelVersion;
    f.Set("channels", channels);
    // An empty `contacts` keeps the smallest TZ3910 contacts section.
    if (!contacts.isEmpty()) f.Set("contacts", contacts);
    return f.Payload();
}
