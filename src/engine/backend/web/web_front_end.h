#pragma once
// The browser front end: the page's canvas, pointer and back button, WebAudio (with the
// voice), fetch() and the browser's storage. Built only by emscripten; JavaScript halves in js/.
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/services/settings_store.h"
#include "engine/services/web.h"

namespace engine {
class Log;
}

namespace engine::backend::web {

// The canvas with id "game" (made when the page has none), letterboxed and painted at the
// device pixel ratio; one finger's pointer events; back button and Escape as the back key.
std::unique_ptr<Video> MakeCanvasVideo();
// The page's fonts changed: the canvas measures its text again and paints its next picture
// whether or not it changed.
void ForgetTextMeasures();

// WebAudio, unlocked by the first touch and quiet while the page is hidden; silent where the
// browser has none. The voice's clips are decoded by the browser when first said.
std::unique_ptr<Audio> MakeWebAudio();

// fetch() with the same time limit and size cap as the desktop's client; only http(s) on the
// page's own origin, following no redirect (a page cannot count them as the desktop does).
std::unique_ptr<WebClient> MakeFetchWebClient(WebLimits limits = {});

// The settings under one key of the page's IndexedDB (each save on disk when its transaction
// completes), copied into localStorage, which is used alone where IndexedDB cannot be
// (js/browser_storage.js). A storage that takes no writes (private mode, a full quota, storage
// switched off): an error line and a store that plays on in memory from what was stored, with
// ProgressKept() false; so does a write the browser drops after taking it, until a later one
// lands. A stored text that is not ours is moved aside to "<key>.corrupt-<unix time>" with an
// error line, and a fresh store starts.
std::unique_ptr<SettingsStore> OpenBrowserSettings(const std::string& storageKey, Log& log);
// How the log lines name the store ("browser storage \"tinytill.settings\"").
std::string BrowserStorageName(const std::string& storageKey);

// navigator.onLine: false only when the browser knows it has no network.
bool BrowserOnline();
// A new browser tab with the page at url, which keeps no link back to the game.
bool OpenBrowserLink(const std::string& url);

}  // namespace engine::backend::web
