#pragma once
// The pinned engine settings of every test (PinEngineSettings) and the fixture that guards
// the whole engine state; both live in engine_state_guard.h.

#include "support/engine_state_guard.h"

namespace testsupport {

// The name the window tests know the guarded fixture by.
class PinnedEngineTest : public EngineTest {};

} // namespace testsupport
