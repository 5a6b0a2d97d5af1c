#pragma once
// For the tests that kill the game mid-session (tests/robustness/kill_test.cpp): with
// TINYTILL_SAVE_JOURNAL=FILE, every save that landed appends its values to FILE as one JSON
// line, in a single write(2), which a killed process either made or did not. A save is what
// the game writes in one batch (GameManager::SetStats); the values are read back from the store
// after the commit, so a save that did not land (the store still holds the old values, or plays
// from memory) appends nothing.
#include <memory>

#include "engine/services/settings_store.h"

namespace app {

// The store itself when TINYTILL_SAVE_JOURNAL is not set; else the store, journaled.
std::unique_ptr<engine::SettingsStore> JournalSaves(std::unique_ptr<engine::SettingsStore> store);

}  // namespace app
