#include "radio/link/program_run.h"

#include "radio/link/serial_link.h"

#include <QSerialPort>

TransferResult RunProgramLink(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                              LinkCallbacks callbacks, Reporter& reporter) {
    std::unique_ptr<ProgramLink> engine;
    const bool ran = link.Run(std::move(port), [&](LinkPort& linkPort, int64_t now) -> LinkEngine* {
        engine = std::make_unique<ProgramLink>(linkPort, reporter);
        engine->SetCallbacks(std::move(callbacks));
        return engine->Start(job, now) ? engine.get() : nullptr;
    });
    if (ran) return engine->Result();
    TransferResult refused;
    refused.Outcome = TransferOutcome::Failed;
    refused.Mode = job.Mode;
    return refused;
}
