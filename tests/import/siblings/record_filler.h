#pragma once
// Gives every field of a record a value of its own (integers 1 to 200, doubles with one decimal,
// texts of letters near their full length), so that a field out of place changes the bytes.
#include "model/codeplug.h"
#include "model/record_fields.h"

#include <QString>

#include <algorithm>
#include <type_traits>

struct RecordFiller {
    int n = 0;

    template <class T>
    void operator()(T& v) {
        if constexpr (std::is_integral_v<T>) {
            v = static_cast<T>(1 + (n++ * 37) % 200);
        } else if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(100.0 + (n++ * 7) % 600 / 10.0);
        } else if constexpr (IsFixedText<T>::value) {
            const int k = n++;
            QString text;
            for (int i = 0; i < std::max(1, T::Length - k % 3); ++i) text.append(QChar(u'A' + (k + i) % 26));
            v = text;
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& e : v) (*this)(e);
        } else {
            T::Fields(v, [this](const char*, auto& field) { (*this)(field); });
        }
    }
    // The first entries of a table, in use; `numbered`: their IDs 1, 2, 3... as well.
    template <class Table>
    void First(Table& table, int count, bool numbered = false) {
        for (int i = 0; i < count; ++i) {
            (*this)(table[i]);
            if (numbered) table[i].ID = static_cast<std::remove_reference_t<decltype(table[i].ID)>>(i + 1);
            table[i].Valid = 1;
        }
    }
    // The tables after the group lists, whole, and the GPS example text.
    void SmallTables(Codeplug& cp) {
        (*this)(cp.EMG_Codes);
        (*this)(cp.AutoRepFreqs);
        (*this)(cp.Tone2_Decodes);
        (*this)(cp.Opt_ToneTip);
        cp.GpsExampleText = QStringLiteral("Example text");
        (*this)(cp.APRS_Information);
        (*this)(cp.Optional_Ex);
    }
};
