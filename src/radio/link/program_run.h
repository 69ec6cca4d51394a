#pragma once
// The programming transfer over the port driver: the engine is built on the link's port for the
// run and gone when it ends.
#include "radio/link/program_link.h"

#include <functional>
#include <memory>

class QSerialPort;
class SerialLink;

// Runs the job on the open port to its end (the port closed). Each time the run gives up, `retry`
// decides: true starts it again at the link, false (or none) ends it as failed. A job the engine
// refuses, or a port that is not open, sends nothing and ends NotStarted.
TransferResult RunProgramLink(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                              LinkCallbacks callbacks, Reporter& reporter,
                              const std::function<bool(const TransferResult& gaveUp)>& retry = {});
