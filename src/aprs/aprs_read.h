#pragma once
// What a read of the radio's reports does with what it fetches: the headers become raw reports,
// the content chunks land in their records, and at the end both dump files are written and the
// reports decoded for the window. A dump file that cannot be written is reported and the read
// goes on: the grids are still filled and "END" still sent.
#include "aprs/aprs_records.h"
#include "radio/link/aprs_list_read.h"

#include <functional>

class Reporter;

// Before a read: the decoded tables emptied and the counts 0; the raw tables keep their reports.
void PrepareAprsRead(AprsReports& t);

// The read's callbacks on tables t; folder empty means the writable program folder.
AprsReadCallbacks AprsReadCallbacksFor(AprsReports& t, Reporter& reporter, const QString& folder,
                                       std::function<void()> showGrids,
                                       std::function<void(int value, int maximum)> progress);
