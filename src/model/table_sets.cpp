#include "model/table_sets.h"

#include "app/bands.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "platform/messages.h"
#include "platform/tz_error.h"

#include <memory>

QString CurrentFileName;
bool NewFileFlag = false;
std::array<bool, GridListCount> ClipFlag{};

namespace {

std::unique_ptr<Codeplug> g_cur;
std::unique_ptr<Codeplug> g_image;
std::unique_ptr<Codeplug> g_staging;

Codeplug& Checked(const std::unique_ptr<Codeplug>& set) {
    if (!set) throw TzError(ErrorKind::Bug, QStringLiteral("table sets used before AllocateTableSets"));
    return *set;
}

}  // namespace

void AllocateTableSets() {
    if (!g_cur) g_cur = Codeplug::Create();
    if (!g_image) g_image = Codeplug::Create();
    if (!g_staging) g_staging = Codeplug::Create();
}

Codeplug& Cur() { return Checked(g_cur); }
Codeplug& FileImage() { return Checked(g_image); }
Codeplug& Staging() { return Checked(g_staging); }

void GetCurAllData() {
    try {
        Codeplug& cur = Cur();
        cur.SettingsData.Model = GetModelShowName(QStringLiteral("VE62402"));
        cur.SettingsData.Version = "V101";
        cur.SettingsData.Band = BandCode;
        FileImage() = cur;
    } catch (...) {
        MsgBox(QStringLiteral("GetCurAllData_Error"));
    }
}

void SetCurAllData() {
    Codeplug& cur = Cur();
    cur = FileImage();
    ModelName = RTrimAtNul(cur.SettingsData.Model.Raw());
    SetBandCode(cur.SettingsData.Band);
    highunit = cur.APRS_Information.highunit;
}
