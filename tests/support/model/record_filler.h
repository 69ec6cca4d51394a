#pragma once
// Gives every field of a record a value of its own, so that a field out of place changes the bytes:
// integers 1 to 200 (they fit a byte field, and the codeplug's byte fields hold what the file
// stores), doubles 100.0 to 159.9 with one decimal (they fit every scaled field), texts of letters at
// or near their full length.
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
        } else if constexpr (std::is_same_v<T, QString>) {
            v = QStringLiteral("kept %1").arg(n++);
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
