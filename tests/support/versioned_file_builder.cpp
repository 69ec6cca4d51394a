/*
 * Builds test data files byte by byte for the versioned radio families. A family subclass supplies
 * its section order, each entry tagged with the first version that holds it. JoinSections keeps
 * only the sections the builder's version reaches and takes each one from Section, which gives a
 * test's replacement or else the family's smallest form. Container wraps the joined payload
 * between two copies of the version text, with the payload length after the first. CommonSection
 * holds the smallest forms the families share, and a family's Smallest answers its own names first
 * and falls back here.
 */
#include "support/versioned_file_builder.h"

// Sums the bytes of every entry whose version has been reached; for version 1236 and {{1232, 4},
// {1235, 1}, {1236, 5}, {1237, 2}} that is 4 + 1 + 5 = 10.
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
    // A section whose from is above the version is skipped before section is called, so bytes a
    // test set for it never reach the payload.
    for (const SectionFrom& s : order)
        if (version >= s.from) p += section(QString::fromLatin1(s.name));
    return p;
}

QByteArray Container(const QByteArray& versionText, const QByteArray& payload) {
    PayloadBuilder b;
    b.Raw(versionText).H(4, payload.size()).Raw(payload).Raw(versionText);
    return b;
}

QByteArray VersionedFileBuilder::File() const { return Container(VersionText(), Payload()); }

QByteArray VersionedFileBuilder::Smallest(const QString& name) const {
    const QByteArray common = CommonSection(name);
    // CommonSection returns a null array only for names it does not know, and those names get the
    // empty list.
    return common.isNull() ? EmptyList() : common;
}

QByteArray VersionedFileBuilder::EmptyList() { return PayloadBuilder().B(0).Bytes(); }

QByteArray VersionedFileBuilder::CommonSection(const QString& name, int plainFrom) const {
    PayloadBuilder b;
    if (name == "head") {
        b.T(8, model).W(band).T(4, modelVersion);
    } else if (name == "store") {
        b.B(contactStore);
    } else if (name == "dtmfCodes") {
        Zeros(b, 4);
    } else if (name == "dtmf") {
        b.Bs({0, 0, 0, 0, 0, 0}).T(3, "").Bs({0, 0, 0, 0, 0, 0});
    } else if (name == "tone2") {
        Zeros(b, 6);
    } else if (name == "alert") {
        b.Bs({0, 0, 0, 0, 0, 0}).W(0).Bs({0, 0, 0}).W(0);
        Zeros(b, 10);
        b.H(4, 0);
    } else if (name == "oneKey") {
        b.Bs({0, 0, 0, 0}).B(0).B(0);   // four quick calls of kind 0, no texts, no one-key calls
    } else if (name == "channels" || name == "friends") {
        b.H(2, 0);
    } else if (name == "contacts") {
        // With the default plainFrom of 1253, a version at or past it whose contactStore is not 1
        // gets a plain count of 0. Otherwise, including contactStore 1 at any version, the block
        // form is written.
        if (version >= plainFrom && contactStore != 1)
            b.H(2, 0);
        else
            b.Block({});
    } else if (name == "database") {
        b.Block({});
    } else if (name == "toneTips") {
        for (int i = 0; i < 30; ++i) b.H(2, 0);
    } else if (name == "gps") {
        b.Z(32, "");
    } else if (name == "roaming") {
        b.Bs({0, 0}).H(2, 0);   // APRS power and preamble, no roaming channels
    } else {
        return {};
    }
    return b;
}

QByteArray VersionedFileBuilder::Tone5(int decodeBytes) {
    PayloadBuilder b;
    b.Bs({0, 0, 0, 0}).Z(decodeBytes, "");
    Zeros(b, 11);
    return b;
}

QByteArray VersionedFileBuilder::Option(int middle, int tail) {
    PayloadBuilder b;
    Zeros(b, 56);   // 16 settings, 10 keys, 30 settings
    b.Z(14, "").Z(8, "");
    Zeros(b, 11);
    b.Z(14, "");
    Zeros(b, 7 + middle);
    for (int i = 0; i < 4; ++i) b.F(4, 5, 0);
    Zeros(b, 15 + tail);
    return b;
}

QByteArray VersionedFileBuilder::Aprs(int tail) {
    PayloadBuilder b;
    b.B(0).F(4, 5, 0).Bs({0, 0, 0}).W(0);
    Zeros(b, 12);
    b.Z(6, "").B(0).Z(6, "").B(0).Z(20, "").T(1, "").T(1, "").Z(60, "");
    Zeros(b, tail);
    return b;
}

QByteArray LineChannel(int index, double rxMHz, const QByteArray& name, int tail, double offsetMHz, int callId) {
    PayloadBuilder b;
    b.W(index).F(4, 5, rxMHz).B(0).F(4, 5, offsetMHz);
    Zeros(b, 9);   // Type to Dec_CTCSS
    b.W(0).Bs({0, 0}).W(0).W(0).H(2, callId);
    Zeros(b, 18);   // Own_ID to EMG_Kind
    b.Z(16, name).B(0);
    Zeros(b, tail);
    return b;
}

QByteArray ChannelList(std::initializer_list<QByteArray> entries) {
    PayloadBuilder b;
    b.H(2, static_cast<int64_t>(entries.size()));
    for (const QByteArray& e : entries) b.Raw(e);
    return b;
}
