#include "engine/services/platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

void Platform::OpenLink(const std::string& url) {
  requested_.push_back(url);
  if (gate_) {
    gate_(url, [this, url] { OpenNow(url); });
    return;
  }
  OpenNow(url);
}

void Platform::OpenNow(const std::string& url) {
  links_.push_back(url);
  if (opener_) opener_(url);
}

namespace {

// True when some interface other than loopback is up, running and has an IP address.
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

}  // namespace

bool Platform::InternetReachable() const {
  switch (reach_) {
    case Reach::Online:
      return true;
    case Reach::Offline:
      return false;
    case Reach::Auto:
      break;
  }
  return AnyNetworkInterfaceUp();
}

}  // namespace engine
