/*
 * Builds one shared environment for the CSV tests. SetUp makes a temporary program folder, resets
 * the program state and sets its SysLcidText, allocates the table sets and creates two working
 * sets, which TestWork, TestOther and TestPath hand out. TearDown frees them in reverse order, the
 * folder last.
 */
#include "csv_env.h"

#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TempAppFolder> g_folder;
std::unique_ptr<Codeplug> g_work;
std::unique_ptr<Codeplug> g_other;

class CsvEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        g_folder = std::make_unique<TempAppFolder>();
        ResetProgramState();
        Program().SysLcidText = QStringLiteral("409");
        AllocateTableSets();
        g_work = Codeplug::Create();
        g_other = Codeplug::Create();
    }
    void TearDown() override {
        g_other.reset();
        g_work.reset();
        g_folder.reset();
    }
};

// Registration runs during static initialisation, so gtest owns the object and calls SetUp before
// the first test.
[[maybe_unused]] const auto* const g_env = ::testing::AddGlobalTestEnvironment(new CsvEnvironment);

}   // namespace

Codeplug& TestWork() { return *g_work; }
Codeplug& TestOther() { return *g_other; }
QString TestPath(const QString& name) { return g_folder->file(name); }
