/*
 * Owns the three codeplug sets behind Cur, FileImage and Staging as file-local unique pointers and
 * copies data between the working set and the file image. Every accessor goes through Checked, so
 * use before AllocateTableSets throws a bug error instead of reaching a null pointer. The
 * GetCurAllData overloads copy the working set to the image and turn any exception into a log
 * entry and a message; SetCurAllData copies back and refreshes the band model name and the APRS
 * unit setting.
 */
#include "model/table_sets.h"

#include "app/bands.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "model/model_log.h"
#include "platform/reporter.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <algorithm>
#include <exception>
#include <memory>

// Zero-initialised: no list starts with a record on the clipboard.
std::array<bool, GridListCount> ClipFlag{};

namespace {

std::unique_ptr<Codeplug> g_cur;
std::unique_ptr<Codeplug> g_image;
std::unique_ptr<Codeplug> g_staging;

Codeplug& Checked(const std::unique_ptr<Codeplug>& set) {
    if (!set) throw TzError(ErrorKind::Bug, QStringLiteral("table sets used before AllocateTableSets"));
    return *set;
}

}   // namespace

void AllocateTableSets() {
    // Each set is created only while its pointer is empty, so repeated calls keep the existing
    // data.
    if (!g_cur) g_cur = Codeplug::Create();
    if (!g_image) g_image = Codeplug::Create();
}

Codeplug& Cur() { return Checked(g_cur); }
Codeplug& FileImage() { return Checked(g_image); }

Codeplug& Staging() {
    // Made on its first use: only the CSV import needs it, and start-up need not pay for it.
    Checked(g_cur);
    if (!g_staging) g_staging = Codeplug::Create();
    return *g_staging;
}

void ReleaseStaging() { g_staging.reset(); }

void ExchangeFileImage(std::unique_ptr<Codeplug>& set) {
    if (!set) throw TzError(ErrorKind::Bug, QStringLiteral("no set to exchange with the file image"));
    Checked(g_image);
    // Both pointers are tested before the swap, so a bug error leaves both sets where they were;
    // afterwards the caller's pointer owns the former image.
    g_image.swap(set);
}

void GetCurAllData(Reporter& reporter) {
    try {
        Codeplug& cur = Cur();
        cur.SettingsData.Model = GetModelShowName(QStringLiteral("VE62402"));
        cur.SettingsData.Version = "V101";
        // Copies the whole working set, contact database included, after the stamp, so both sets
        // hold the same head.
        FileImage() = cur;
    } catch (const std::exception& e) {
        qCWarning(tzModel) << "GetCurAllData:" << FailureText(e);
        reporter.Message(QStringLiteral("GetCurAllData_Error"), MsgIcon::Exclamation);
    }
}

void GetCurAllData(Reporter& reporter, int32_t first, int32_t end) {
    try {
        Codeplug& cur = Cur();
        Codeplug& image = FileImage();
        // A negative start, an end past the database or databases of unequal size throw before
        // anything is written, so a bad range leaves the image untouched; end <= first copies no
        // contact entries.
        if (first < 0 || end > cur.RX_Contacts.size() || image.RX_Contacts.size() != cur.RX_Contacts.size())
            throw TzError(ErrorKind::Bug, QStringLiteral("database entries %1 to %2 to copy").arg(first).arg(end));
        cur.SettingsData.Model = GetModelShowName(QStringLiteral("VE62402"));
        cur.SettingsData.Version = "V101";
        // Everything but the contact database is assigned first; then only entries first..end-1
        // are copied, so first 10 and end 12 copy entries 10 and 11.
        image.AssignExceptContactDatabase(cur);
        const ContactDatabase& from = cur.RX_Contacts;   // read only: it stays as it is
        if (end > first) std::copy(from.begin() + first, from.begin() + end, image.RX_Contacts.begin() + first);
    } catch (const std::exception& e) {
        qCWarning(tzModel) << "GetCurAllData:" << FailureText(e);
        reporter.Message(QStringLiteral("GetCurAllData_Error"), MsgIcon::Exclamation);
    }
}

void SetCurAllData() {
    Codeplug& cur = Cur();
    cur.AssignInParts(FileImage());
    Bands().ModelName = RTrimAtNul(cur.SettingsData.Model.Raw());
    Settings().highunit = cur.APRS_Information.highunit;
}

void SetBandCode(int16_t code) { Cur().SettingsData.Band = code; }

const BandLimits& CurrentBand() { return BandLimitsOf(Cur().SettingsData.Band); }
