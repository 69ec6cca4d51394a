#include "support/versioned_file_builder.h"

#include "support/payload_builder.h"

QByteArray VersionedFileBuilder::File() const {
    const QByteArray payload = Payload();
    PayloadBuilder b;
    b.Raw(VersionText()).H(4, payload.size()).Raw(payload).Raw(VersionText());
    return b;
}
