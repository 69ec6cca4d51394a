/*
 * A function-local static, built on the first call and shared by every later call.
 */
#include "app/program_state.h"

ProgramState& Program() {
    static ProgramState state;
    return state;
}
