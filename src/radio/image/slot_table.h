#pragma once
// The common shape of the image's record tables: equal records in slots, and a presence bitmap whose
// bit i tells that slot i holds a record in use. A write stores every slot's bit and the records in
// use (Valid above 0); a read takes the bits and reads the records whose bit is set (Valid 1).
#include "radio/image/codec_context.h"
#include "radio/image/image_layout.h"

#include <QString>

#include <cstdint>
#include <type_traits>

struct SlotTable {
    ImageBlock Bitmap;
    ImageTable Records;
    // The loop index a decoder's failure message shows for slot i.
    QString (*SpotIndex)(int32_t slot) = [](int32_t slot) { return QString::number(slot); };
};

// recordAt(i) gives slot i's record as the write takes it (a copy: the walk's range corrections
// never reach the working table); walk(writer, record, i) stores it in its slot. A value that cannot
// be stored names the record (by the table's name and i + 1) and its field.
template <class RecordAt, class Walk>
void WriteSlots(CodecContext& ctx, const SlotTable& t, RecordAt&& recordAt, Walk&& walk) {
    auto bitmap = ctx.Writer(t.Bitmap);
    for (int32_t i = 0; i < t.Records.Count; ++i) {
        auto record = recordAt(i);
        bitmap.Bit(record.Valid, static_cast<uint32_t>(i));
        if (record.Valid <= 0) continue;
        WriteRecord(ctx, t.Records.Name, i + 1, record, [&] {
            auto w = ctx.Writer(t.Records.Block(i));
            walk(w, record, i);
        });
    }
}

// recordAt(i) gives the working record of slot i, and walk(reader, record, i) reads it. A walk that
// returns whether the record holds reads into a copy: a slot whose record does not (erased memory)
// keeps its fields and is not in use.
template <class RecordAt, class Walk>
void ReadSlots(CodecContext& ctx, DecodeSpot& spot, const SlotTable& t, RecordAt&& recordAt, Walk&& walk) {
    ImageReader bitmap(ctx.Image, t.Bitmap);
    for (int32_t i = 0; i < t.Records.Count; ++i) {
        spot.Set(t.SpotIndex(i), {{t.Records.AddressOf(i), t.Records.Size}});
        auto& record = recordAt(i);
        bitmap.Bit(record.Valid, static_cast<uint32_t>(i));
        if (record.Valid != 1) continue;
        ImageReader r(ctx.Image, t.Records.Block(i));
        if constexpr (std::is_void_v<decltype(walk(r, record, i))>) {
            walk(r, record, i);
        } else {
            auto read = record;
            if (walk(r, read, i))
                record = read;
            else
                record.Valid = 0;
        }
    }
}
