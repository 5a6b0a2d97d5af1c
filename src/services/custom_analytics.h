#pragma once
// Analytics events. Nothing is tracked: every event is dropped here, and no screen sends
// one. The names stay so that a tracker could be wired in one place if ever wanted.
#include <string>

namespace services {

class CustomAnalytics {
 public:
  static void logLevelStarted(const std::string& level);
  static void logLevelFailed(const std::string& level);
  static void logLevelCompleted(const std::string& level);
  static void logDesignEvent(const std::string& eventName);
  static void spent_virtual_currency(const std::string& currency, int amount);
  static void earn_virtual_currency(const std::string& currency, int amount);
  static void upgrade_item(const std::string& item, const std::string& details);
};

}  // namespace services
