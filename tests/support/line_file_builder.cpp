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
