#pragma once
// Start-up's locale steps; what they note is kept in the program state (app/program_state.h).
// Start-up's decimal-separator step. Our number helpers always write and read ".", so the host's
// locale is never changed: the step only notes the locale and "." as the separator to give back.
void ForceDecimalSeparator();
// Shut-down's counterpart: nothing to give back, since nothing was changed.
void RestoreDecimalSeparator();
