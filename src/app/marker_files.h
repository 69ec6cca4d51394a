#pragma once
// Marker files beside the program: "CountryData.ini" names the edition (Edition, app/edition.h) and
// "TestData.ini" switches on the factory test mode when it holds the factory marker. The marker is
// compared and nothing else: it is never logged or shown.
#include <cstdint>

inline constexpr char kCountryDataFile[] = "\\CountryData.ini";
inline constexpr char kTestDataFile[] = "\\TestData.ini";

// True when "CountryData.ini" is missing, cannot be read or names "Soft_China".

// Edition := the first field of the first line (up to a comma or the line end, surrounding quotes
// removed), trailing blanks removed and cut at the first NUL; EditionFlag as above.
void LoadCountryDataIni();
// TestMode := the first 128 bytes, trailing blanks removed and cut at the first NUL, equal the marker,
// which the settings file holds as "TestMarker" (section "language"); no marker, no test mode.
void LoadTestDataIni();
