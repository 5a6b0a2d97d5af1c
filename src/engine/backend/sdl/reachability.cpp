#include "engine/backend/sdl/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::backend::sdl {

bool AnyNetworkInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    if (it->ifa_addr == nullptr) continue;
    int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = it->ifa_flags;
    if (flags & IFF_LOOPBACK) continue;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING)) found = true;
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine::backend::sdl
