#include "shopping/spawn_move.h"

namespace shopping {

// UNFINISHED: empty until the shelf item is written; present so the order controller links.
void SpawnMove::Tutorial() {}
void SpawnMove::Reset() {}

}  // namespace shopping
