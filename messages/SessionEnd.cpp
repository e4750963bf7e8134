#include "SessionEnd.h"

namespace {
bool g_ending = false;
} // namespace

void SetSessionEnding() { g_ending = true; }

bool SessionEnding() { return g_ending; }
