/*
 * Keeps the session-ending flag in one process-wide variable, false at start.
 */
#include "SessionEnd.h"

namespace {
bool g_ending = false;
} // namespace

void SetSessionEnding(bool ending) { g_ending = ending; }

bool SessionEnding() { return g_ending; }
