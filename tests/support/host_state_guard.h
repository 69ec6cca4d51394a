#pragma once
// Keeps the host-dependent globals (locale id, system version, edition, band limits) as they were
// before a test and puts them back afterwards, so tests may change them freely.
#include "app/bands.h"
#include "app/edition.h"
#include "app/system_probes.h"
#include "platform/reporter.h"
#include "platform/system_info.h"

#include <array>

class HostStateGuard {
public:
    HostStateGuard()
        : lcid_(SysLcidText), version_(SysVersion), major_(SysMajorVersion), edition_(Edition),
          bandCode_(Bands().BandCode), bandText_(Bands().BandText) {
        for (int i = 0; i < BandSlots; ++i) {
            rxText_[i] = Bands().BandRxText[i];
            txText_[i] = Bands().BandTxText[i];
            const ModelBands& b = Bands();
            limits_[i] = {b.BandRxMin[i], b.BandRxMax[i], b.BandTxMin[i], b.BandTxMax[i]};
        }
    }
    ~HostStateGuard() {
        SystemInfo::OverrideLocaleIdText({});
        SystemInfo::OverrideMajorVersion(-1);
        SysLcidText = lcid_;
        SysVersion = version_;
        SysMajorVersion = major_;
        Edition = edition_;
        Bands().BandCode = bandCode_;
        Bands().BandText = bandText_;
        for (int i = 0; i < BandSlots; ++i) {
            Bands().BandRxText[i] = rxText_[i];
            Bands().BandTxText[i] = txText_[i];
            Bands().BandRxMin[i] = limits_[i][0];
            Bands().BandRxMax[i] = limits_[i][1];
            Bands().BandTxMin[i] = limits_[i][2];
            Bands().BandTxMax[i] = limits_[i][3];
        }
    }
    HostStateGuard(const HostStateGuard&) = delete;
    HostStateGuard& operator=(const HostStateGuard&) = delete;

    // Locale id and major version as the host would report them, taken in as start-up does.
    static void SetHost(const QString& lcid, int major, Reporter& reporter) {
        SystemInfo::OverrideLocaleIdText(lcid);
        SystemInfo::OverrideMajorVersion(major);
        InitSysLcidText();
        ProbeSystemVersion(reporter);
    }
    static void SetHost(const QString& lcid, int major) {
        StderrReporter reporter;
        SetHost(lcid, major, reporter);
    }

private:
    QString lcid_;
    int16_t version_, major_;
    QString edition_;
    int16_t bandCode_;
    QString bandText_;
    std::array<QString, BandSlots> rxText_, txText_;
    std::array<std::array<double, 4>, BandSlots> limits_;
};
