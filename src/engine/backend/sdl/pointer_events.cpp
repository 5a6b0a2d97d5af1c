#include "engine/backend/sdl/pointer_events.h"

namespace engine::backend::sdl {
namespace {

InputEvent Pointer(InputEvent::Type type, float x, float y) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

// The keys that work the till's keypad on a desktop; 0 for any other.
char KeypadKey(SDL_Keycode code) {
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<char>('0' + (code - SDLK_0));
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<char>('1' + (code - SDLK_KP_1));
  switch (code) {
    case SDLK_KP_0:
      return '0';
    case SDLK_BACKSPACE:
      return '\b';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_SPACE:
      return ' ';
    default:
      return 0;
  }
}

}  // namespace

bool PointerEvents::Translate(const SDL_Event& event, int windowW, int windowH,
                              std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as fingers; a mouse event made from one would count the touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      out.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                            static_cast<float>(event.button.x),
                            static_cast<float>(event.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.push_back(Pointer(Type::PointerMove, static_cast<float>(event.motion.x),
                            static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto& f = event.tfinger;
      if (event.type == SDL_FINGERDOWN) {
        if (finger_) return false;
        finger_ = f.fingerId;
      } else if (!finger_ || *finger_ != f.fingerId) {
        return false;
      }
      const Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                        : event.type == SDL_FINGERUP ? Type::PointerUp
                                                     : Type::PointerMove;
      if (event.type == SDL_FINGERUP) finger_.reset();
      out.push_back(Pointer(type, f.x * windowW, f.y * windowH));
      return true;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat) return false;
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        out.push_back(Pointer(Type::BackKey, 0, 0));
        return true;
      }
      if (const char key = KeypadKey(event.key.keysym.sym)) {
        InputEvent e = Pointer(Type::Key, 0, 0);
        e.key = key;
        out.push_back(e);
        return true;
      }
      return false;
    case SDL_QUIT:
      out.push_back(Pointer(Type::Quit, 0, 0));
      return true;
    // The app's lifecycle on phones and tablets. Android holds the game's loop once
    // did-enter-background has been taken from the queue, so the game acts on it in the
    // frame it arrives in.
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(Pointer(Type::WillEnterBackground, 0, 0));
      return true;
    case SDL_APP_DIDENTERBACKGROUND:
      out.push_back(Pointer(Type::DidEnterBackground, 0, 0));
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
      out.push_back(Pointer(Type::WillEnterForeground, 0, 0));
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(Pointer(Type::DidEnterForeground, 0, 0));
      return true;
    case SDL_APP_TERMINATING:
      out.push_back(Pointer(Type::Terminating, 0, 0));
      return true;
    case SDL_APP_LOWMEMORY:
      out.push_back(Pointer(Type::LowMemory, 0, 0));
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.push_back(Pointer(Type::Resized, static_cast<float>(event.window.data1),
                              static_cast<float>(event.window.data2)));
        return true;
      }
      // A desktop window put away is out of sight as a phone's app in the background is:
      // a level in play pauses, the sound holds; restored, it comes back.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        out.push_back(Pointer(Type::DidEnterBackground, 0, 0));
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.push_back(Pointer(Type::DidEnterForeground, 0, 0));
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine::backend::sdl
