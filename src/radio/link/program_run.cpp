/*
 * Runs one programming transfer over the serial link until it ends. The engine is built in Run's
 * start callback on the link's port; after each give-up, retry's answer resumes or cancels it on
 * the still-open port.
 */
#include "radio/link/program_run.h"

#include "radio/link/serial_link.h"

#include <QSerialPort>

TransferResult RunProgramLink(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                              LinkCallbacks callbacks, Reporter& reporter,
                              const std::function<bool(const TransferResult& gaveUp)>& retry) {
    std::unique_ptr<ProgramLink> engine;
    const bool ran = link.Run(std::move(port), [&](LinkPort& linkPort, int64_t now) -> LinkEngine* {
        engine = std::make_unique<ProgramLink>(linkPort, reporter);
        engine->SetCallbacks(std::move(callbacks));
        return engine->Start(job, now) ? engine.get() : nullptr;
    });
    if (!ran) {
        TransferResult refused;
        refused.Outcome = TransferOutcome::NotStarted;
        refused.Mode = job.Mode;
        return refused;
    }
    // Run and Continue return once the engine stops running, and a give-up counts as stopped, so
    // this loops until some other outcome.
    while (engine->GaveUp()) {
        const bool again = retry && retry(engine->Result());
        const auto go = [&](int64_t now) {
            if (again)
                engine->Resume(now);
            else
                engine->Cancel(now);
        };
        // The port stays open through a give-up; should it be gone, the run ends here.
        if (!link.Continue(*engine, go)) engine->Cancel(0);
    }
    return engine->Result();
}
