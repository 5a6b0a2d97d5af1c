#include "shopping/shopping.h"

#include "core/instance.h"

namespace shopping {

namespace {
engine::Handle<Shopping> gInstance;
}

// UNFINISHED: the accessor only; the screen's behaviour is still to be written.
Shopping* Shopping::Instance() {
  return core::FindInstance(gInstance);
}

}  // namespace shopping
