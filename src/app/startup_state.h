#pragma once
// Run state that start-up sets and the rest of the program reads: the user locale and its decimal
// separator, and whether help tips were loaded for the current language.
#include <QString>
#include <cstdint>

extern uint32_t UserLcid;               // the user locale id
extern QString SavedDecimalSeparator;   // the user locale's decimal separator found at start-up
extern bool HelpTipLoaded;

// Start-up's decimal-separator step. Our number helpers always write and read ".", so the host's
// locale is never changed: the step only notes the locale and "." as the separator to give back.
void ForceDecimalSeparator();
// Shut-down's counterpart: nothing to give back, since nothing was changed.
void RestoreDecimalSeparator();
