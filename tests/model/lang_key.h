#pragma once
// The tests compare against language texts by key; L keeps the expected values short.
#include "app/lang_text.h"

#include <QString>

#include <cstdint>

inline QString L(int32_t key) { return GetLangText(key); }
