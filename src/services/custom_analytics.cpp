#include "services/custom_analytics.h"

namespace services {

void CustomAnalytics::logLevelStarted(const std::string&) {}
void CustomAnalytics::logLevelFailed(const std::string&) {}
void CustomAnalytics::logLevelCompleted(const std::string&) {}
void CustomAnalytics::logDesignEvent(const std::string&) {}
void CustomAnalytics::spent_virtual_currency(const std::string&, int) {}
void CustomAnalytics::earn_virtual_currency(const std::string&, int) {}
void CustomAnalytics::upgrade_item(const std::string&, const std::string&) {}

}  // namespace services
