#include "motion/tween.h"

namespace motion {

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return -t * (t - 2);
  }
  return t;
}

}  // namespace motion
