#pragma once
// Records of an older layout of the data model. No editor, radio codec or current file section uses
// them; they are reset, copied, compared and written to the older sibling's files, so they are kept
// with every byte of their packed forms. What their unnamed values mean is not known.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// An entry of LegacyList6 to LegacyList8. Packed form: 44 bytes.
struct LegacyListRecord {
    int16_t ID = 0;
    int16_t Valid = 0;
    int32_t Value1 = 0;
    std::array<uint8_t, 4> Reserved_Legacy1{};
    std::array<int16_t, 6> Words{};
    int32_t Value2 = 0;
    std::array<uint8_t, 16> Reserved_Legacy2{};

    bool operator==(const LegacyListRecord&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Value1", r.Value1);
        f("Reserved_Legacy1", r.Reserved_Legacy1);
        f("Words", r.Words);
        f("Value2", r.Value2);
        f("Reserved_Legacy2", r.Reserved_Legacy2);
    }
};

// An entry of LegacyList14 and of RecordRefs. The recording playback reads Values[2] of entry n - 1
// for recording n. Packed form: 46 bytes.
struct LegacyRefRecord {
    int32_t ID = 0;
    int16_t Valid = 0;
    std::array<int32_t, 3> Values{};
    std::array<int16_t, 6> Words{};
    std::array<uint8_t, 16> Reserved_Legacy{};

    bool operator==(const LegacyRefRecord&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Values", r.Values);
        f("Words", r.Words);
        f("Reserved_Legacy", r.Reserved_Legacy);
    }
};

// An entry of LegacyArrayList: in use when Count > 0, with a byte array of its own (copied with the
// record, never shared). It has no fixed packed form.
struct LegacyArrayRecord {
    int16_t Count = 0;
    std::vector<uint8_t> Data;

    LegacyArrayRecord() = default;
    LegacyArrayRecord(int16_t count, std::vector<uint8_t> data) : Count(count), Data(std::move(data)) {}
    LegacyArrayRecord(const LegacyArrayRecord&) = default;
    LegacyArrayRecord(LegacyArrayRecord&&) = default;
    LegacyArrayRecord& operator=(LegacyArrayRecord&&) = default;
    // Whole sets are copied often and almost every entry has never held bytes on either side:
    // those copy their count only.
    LegacyArrayRecord& operator=(const LegacyArrayRecord& o) {
        Count = o.Count;
        if (o.Data.capacity() != 0 || Data.capacity() != 0) Data = o.Data;
        return *this;
    }

    bool operator==(const LegacyArrayRecord&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Count", r.Count);
        f("Data", r.Data);
    }
};
