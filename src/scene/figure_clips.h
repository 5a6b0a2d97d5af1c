#pragma once
// The clips that bring the customers to life, at the till and in the shop alike: a step while
// they walk and a breath while they stand. Each screen tunes them to its figures.
#include "engine/animation.h"

namespace scene {

// One step every half second: the figure bobs up by `bob` from its rest height and its lean
// swings from leanFrom - lean to leanFrom + lean degrees and back.
engine::Animation::Clip StepClip(float restY, float bob, float leanFrom, float lean);

// Standing still the figure breathes, a little taller and back every 2.4 s, at its rest
// height; with `upright` it also stands straight again, whatever lean its last step left.
engine::Animation::Clip BreathClip(float restY, bool upright);

}  // namespace scene
