// One environment for the exchange tests: a temporary program folder and the table sets with the
// default codeplug in the working set.
#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ExchangeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempAppFolder>();
        ResetProgramState();
        Program().SysLcidText = QStringLiteral("409");   // files in code page 1252
        AllocateTableSets();
        StderrReporter reporter;
        InitData(reporter);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempAppFolder> folder_;
};

[[maybe_unused]] const auto* const g_env = ::testing::AddGlobalTestEnvironment(new ExchangeEnvironment);

}   // namespace
