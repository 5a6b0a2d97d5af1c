#include "shopping/click.h"

namespace shopping {

void click::bloop() {}

}  // namespace shopping
