#pragma once
// The programming transfer over the port driver: the engine is built on the link's port for the
// run and gone when it ends.
#include "radio/link/program_link.h"

#include <memory>

class QSerialPort;
class SerialLink;

// Runs the job on the open port to its end (the port closed). A job the engine refuses sends
// nothing and ends Failed.
TransferResult RunProgramLink(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                              LinkCallbacks callbacks, Reporter& reporter);
