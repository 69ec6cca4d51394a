#pragma once
// The one reset of the program-wide state for tests, and a guard that keeps that state (with the model
// constants) as it was before a test and puts it back afterwards, so tests may change it freely.
#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "platform/reporter.h"
#include "platform/system_info.h"

// The state a fresh process has before start-up: English, no edition, no feature flags, no help
// tips, the model constants, and no language texts cached from an earlier test's files.
inline void ResetProgramState() {
    Program().Reset();
    ResetLangTextCache();
    InitModelConstants();
}

class HostStateGuard {
public:
    HostStateGuard() : program_(Program()), bands_(Bands()) {}
    ~HostStateGuard() {
        SystemInfo::OverrideLocaleIdText({});
        SystemInfo::OverrideMajorVersion(-1);
        Program() = program_;
        Bands() = bands_;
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
    ProgramState program_;
    ModelBands bands_;
};
