#pragma once
// The edition name of this installation, read at start-up from "CountryData.ini" (empty when the
// file is missing). It chooses the language and, as "Soft_German", single-byte radio texts.
#include <QString>

extern QString Edition;
