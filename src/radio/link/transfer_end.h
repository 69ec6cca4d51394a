#pragma once
// What the driver of a programming transfer says when the run stops, worded in one place: the
// Retry question after a give-up, and the closing messages by the run's mode and how it ended.
// The engine says nothing of its own end (program_link.h); the transfer session calls these, and
// the tool session asks its Retry question here too.
#include "platform/reporter.h"
#include "radio/link/program_link.h"

#include <QList>

// The closing messages of a run that ended, in their order (none for a run that never started).
QList<MsgRequest> TransferEndMessages(const TransferResult& result);
void ReportTransferEnd(const TransferResult& result, Reporter& reporter);

// The question after a give-up, with Retry and Cancel: true for Retry. Cancel is the default, so
// that Enter does not start the whole transfer again.
bool AskRetry(const TransferResult& result, Reporter& reporter);
// The same question for a tool transfer that holds after its last transmission.
bool AskRetry(Reporter& reporter, int textKey = 2003);
