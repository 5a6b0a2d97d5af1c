#pragma once
// One check for a promise the scene makes to the code: a reference it should have set, a manager
// it should have built. A broken promise is a mistake in building the game, not something a
// player did, so nothing is shown to the player: the step is skipped, and the first time each
// place finds it broken an error line says what and where.
namespace core {

// True when `held`; otherwise false, with an error line the first time this place fails.
// Called through TT_CHECK, which names the place.
bool Check(bool held, const char* what, const char* file, int line, const char* function);

}  // namespace core

// (std::source_location would do, but the browser build's library does not have it yet.)
#define TT_CHECK(condition) \
  ::core::Check(static_cast<bool>(condition), #condition, __FILE__, __LINE__, __PRETTY_FUNCTION__)
