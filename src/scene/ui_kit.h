#pragma once
// Building blocks for the screens, so every screen shares one look: bright calm colours, big
// rounded shapes, big text, every control at least 88x88 canvas units.
// Positions are local to the parent's centre, canvas units, y up.
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace scene::ui {

namespace palette {
inline constexpr engine::Color kSky{126, 200, 240, 255};
inline constexpr engine::Color kCream{255, 248, 230, 255};
inline constexpr engine::Color kPaper{255, 255, 255, 255};
inline constexpr engine::Color kInk{45, 52, 80, 255};
inline constexpr engine::Color kGreen{92, 196, 110, 255};
inline constexpr engine::Color kOrange{255, 160, 60, 255};
inline constexpr engine::Color kRed{240, 96, 96, 255};
inline constexpr engine::Color kYellow{255, 214, 80, 255};
inline constexpr engine::Color kBlue{80, 150, 235, 255};
inline constexpr engine::Color kPurple{170, 120, 220, 255};
inline constexpr engine::Color kPink{255, 150, 190, 255};
inline constexpr engine::Color kGrey{200, 204, 214, 255};
inline constexpr engine::Color kShade{20, 24, 40, 150};  // behind pop-ups
inline constexpr engine::Color kWood{196, 140, 90, 255};
}  // namespace palette

inline constexpr float kMinControl = 88;

// The colour of words on a coloured shape: white paper where it reads well (4.5:1), else
// whichever of paper and ink stands out more. The bright greens, oranges and pinks of the
// buttons take ink.
engine::Color InkOn(engine::Color background);

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size);
// A rounded shape of one colour.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color, float radius = 24);
engine::GameObject& Label(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Vec2 pos, engine::Vec2 size,
                          float fontSize = 36, engine::Color color = palette::kInk,
                          bool bold = true);
// An emoji picture.
engine::GameObject& Glyph(engine::GameObject& parent, const std::string& name,
                          const std::string& emoji, engine::Vec2 pos, engine::Vec2 size);
// A big rounded button with a caption and/or an emoji icon. Its Action list is empty.
engine::GameObject& ButtonObj(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, const std::string& caption,
                              const std::string& icon = "", float fontSize = 40);
// The full-screen shade behind a pop-up; it also stops taps reaching the screen beneath. Over
// another pop-up, or with `hideBeneath`, it hides what lies beneath.
engine::GameObject& Backdrop(engine::GameObject& parent, bool hideBeneath = false);
// A screen root: a 1280x720 object tagged "Screen", inactive (a template).
engine::GameObject& ScreenRoot(engine::GameObject& templates, const std::string& name);

template <class T, class F>
void OnClick(engine::GameObject& buttonObject, T* target, F fn) {
  buttonObject.GetComponent<engine::Button>()->onClick.push_back(engine::Action::To(target, fn));
}

engine::Text& TextOf(engine::GameObject& object);

}  // namespace scene::ui
