#pragma once
// A tutorial hand that shows a drag: it appears on the thing to move, slides it over to where
// it goes, lifts and fades, and starts again, for as long as it is shown. Points are local to
// `space` (the hand's parent when unset); an object given for an end is followed wherever it
// moves.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace scene {

class SlidingHand : public engine::Behaviour<SlidingHand> {
 public:
  static constexpr const char* kTypeName = "SlidingHand";
  engine::ObjectRef space;
  engine::Vec2 from;
  engine::Vec2 to;
  engine::ObjectRef fromObject;  // when set, the slide starts at its centre
  engine::ObjectRef toObject;    // when set, the slide ends at its centre
  // From the point to the hand's centre: the fingertip of "👆" sits at the top of its glyph.
  engine::Vec2 fingertip{0, -36};
  float opacity = 215;

  // Where the fingertip is after `seconds` into a round, and how much it shows (0..1).
  struct Pose {
    engine::Vec2 at;
    float alpha = 0;
    float scale = 1;
  };
  static Pose PoseAt(double seconds, engine::Vec2 start, engine::Vec2 end);
  // The same round with less motion: a fade on the thing, then a fade where it goes.
  static Pose StillPoseAt(double seconds, engine::Vec2 start, engine::Vec2 end);
  static constexpr double kRoundSeconds = 2.2;

  // Every showing starts a round on the thing, drawn there from its first frame.
  void OnEnable() override {
    elapsed_ = 0;
    Place();
  }
  void Update() override;

 private:
  void Place();
  engine::Vec2 End(const engine::ObjectRef& object, engine::Vec2 point) const;
  double elapsed_ = 0;
};

}  // namespace scene
