#include "engine/services/platform.h"

#include <chrono>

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

bool Platform::InternetReachable() const {
  switch (reach_) {
    case Reach::Online:
      return true;
    case Reach::Offline:
      return false;
    case Reach::Auto:
      break;
  }
  return probe_ && probe_();
}

std::int64_t Platform::WallClockSeconds() const {
  if (wallClock_) return wallClock_();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace engine
