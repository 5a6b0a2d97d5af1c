#pragma once
// One check for a promise the scene makes to the code: a reference it should have set, a manager
// it should have built. A broken promise is a mistake in building the game, not something a
// player did, so nothing is shown to the player: the step is skipped, and the first time each
// place finds it broken an error line says what and where.
#include "engine/source_location.h"

namespace core {

// True when `held`; otherwise false, with an error line the first time this place fails.
bool Check(bool held, const char* what,
           engine::SourceLocation where = engine::SourceLocation::current());

}  // namespace core

#define TT_CHECK(condition) ::core::Check(static_cast<bool>(condition), #condition)
