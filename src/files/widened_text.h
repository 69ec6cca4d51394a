#pragma once
// Up to 16 single-byte characters widened into a text field at once, for the readers that fill
// hundreds of thousands of fields per file.
#include "model/fixed_text.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>

// The first N bytes of `bytes` as the N characters of the field.
template <int N>
inline void StoreWidened(__m128i bytes, FixedText<N>& field) {
    static_assert(N <= 16);
    char16_t* dst = field.chars.data();
    const __m128i low = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
    const __m128i high = _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
    alignas(16) char16_t part[8];
    if constexpr (N >= 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), low);
        if constexpr (N == 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), high);
        } else if constexpr (N > 8) {
            _mm_store_si128(reinterpret_cast<__m128i*>(part), high);
            std::memcpy(dst + 8, part, sizeof(char16_t) * (N - 8));
        }
    } else {
        _mm_store_si128(reinterpret_cast<__m128i*>(part), low);
        std::memcpy(dst, part, sizeof(char16_t) * N);
    }
}

// Byte lanes 0 to 15, for masks by position.
inline __m128i ByteLanes() { return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
#endif
