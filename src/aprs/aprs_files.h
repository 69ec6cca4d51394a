#pragma once
// The files of the received reports: the two raw report files every read leaves in the writable
// program folder, the window's ".dat" file of the decoded tables (layouts in aprs_layout.h), and
// the CSV export of the three grids.
//
// Every write goes to a temporary file that replaces the target only when complete. Every read
// checks the file's length and counts first and changes the tables only when the whole file is
// good. A failure gives false and says why in one line.
#include "aprs/aprs_grid.h"
#include "aprs/aprs_records.h"

#include <QString>

#include <array>

inline constexpr char kAnaReportFile[] = "StrAnaAprsRecIndexs.dat";
inline constexpr char kDigiReportFile[] = "STR_DIGI_APRS_REC_INDEXs.dat";

// The two raw report files in folder (empty: the writable program folder).
QString AnaReportFilePath(const QString& folder = {});
QString DigiReportFilePath(const QString& folder = {});

// All 513 raw entries of each list, whatever the counts; the analog file first.
[[nodiscard]] bool WriteRawReportFiles(const AprsReports& t, QString& why, const QString& folder = {});
// Both files back into the raw tables; a missing or short file changes nothing.
[[nodiscard]] bool ReadRawReportFiles(AprsReports& t, QString& why, const QString& folder = {});

// The decoded tables and their counts.
[[nodiscard]] bool SaveAprsDat(const AprsReports& t, const QString& path, QString& why);
// Refuses a file of another length or with a count outside 0 to 513.
[[nodiscard]] bool LoadAprsDat(AprsReports& t, const QString& path, QString& why);

// The CSV lines: grid 0 with its header, grid 1 without, grid 2 with its header; every cell but
// the last in double quotes followed by a comma, the last bare, CR LF, in the system's ANSI code
// page. Nothing reads it back.
QByteArray AprsCsvBytes(const std::array<AprsGrid, 3>& grids);
[[nodiscard]] bool WriteAprsCsv(const std::array<AprsGrid, 3>& grids, const QString& path, QString& why);
