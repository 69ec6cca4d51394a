/*
 * Registers one gtest environment for the test program. Before the first test it makes a temporary
 * program folder, resets the program state, sets the system locale text and allocates the table
 * sets. After the last test it removes the folder. The free functions read, delete and write the
 * default file inside that folder.
 */
#include "model_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/default_channel.h"
#include "model/table_sets.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ModelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempAppFolder>();
        ResetProgramState();
        Program().SysLcidText = QStringLiteral("409");   // texts of the files in code page 1252
        AllocateTableSets();
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempAppFolder> folder_;
};

// Registering at static initialisation makes gtest run SetUp before any test; gtest owns the
// environment from here.
[[maybe_unused]] const auto* const g_env = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);

}   // namespace

QString TestDefaultFile() { return DefaultFilePath(); }

void RemoveDefaultFile() { QFile::remove(DefaultFilePath()); }

void WriteDefaultFile(const QByteArray& bytes) {
    QFile f(DefaultFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
