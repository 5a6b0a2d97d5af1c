// What SDL says of the app's lifecycle reaches the engine as its own events, one for one, and
// a desktop window put away and brought back counts as the background and the foreground.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/pointer_events.h"

namespace {

using Type = engine::backend::InputEvent::Type;

struct LifecycleCase {
  Uint32 sdlType;
  Uint8 windowEvent;  // for SDL_WINDOWEVENT
  Type expected;
};

TEST(SdlPointerEvents, TheAppsLifecycleBecomesTheEnginesEvents) {
  const std::vector<LifecycleCase> cases = {
      {SDL_APP_WILLENTERBACKGROUND, 0, Type::WillEnterBackground},
      {SDL_APP_DIDENTERBACKGROUND, 0, Type::DidEnterBackground},
      {SDL_APP_WILLENTERFOREGROUND, 0, Type::WillEnterForeground},
      {SDL_APP_DIDENTERFOREGROUND, 0, Type::DidEnterForeground},
      {SDL_APP_TERMINATING, 0, Type::Terminating},
      {SDL_APP_LOWMEMORY, 0, Type::LowMemory},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Type::DidEnterBackground},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Type::DidEnterForeground},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(c.sdlType);
    SDL_Event event{};
    event.type = c.sdlType;
    if (c.sdlType == SDL_WINDOWEVENT) event.window.event = c.windowEvent;
    engine::backend::sdl::PointerEvents pointer;
    std::vector<engine::backend::InputEvent> out;
    EXPECT_TRUE(pointer.Translate(event, 1280, 720, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, c.expected);
  }
  // A window that only loses the focus stays in the foreground: the game plays on.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  engine::backend::sdl::PointerEvents pointer;
  std::vector<engine::backend::InputEvent> out;
  EXPECT_FALSE(pointer.Translate(focus, 1280, 720, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
