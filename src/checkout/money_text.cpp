#include "checkout/money_text.h"

#include "engine/services/catalogue.h"
#include "services/language_manager.h"

namespace checkout {

namespace {

const services::LanguageManager* Language() {
  return services::LanguageManager::Instance();
}

}  // namespace

std::string Money(long long amount) {
  if (const auto* language = Language()) return language->Money(amount, true);
  return engine::FormatMoney(amount, services::Languages::English().money, true);
}

std::string PriceTagText(long long price) {
  if (const auto* language = Language()) return language->Money(price, false);
  return engine::FormatMoney(price, services::Languages::English().money, false);
}

std::string RollLine(const std::string& keyed, long long amount) {
  const auto* language = Language();
  if (language == nullptr || language->Current().code == "en") return "+ $" + keyed;
  return "+ " + language->Money(amount, true);
}

std::string ReturnText(const std::string& printed, long long amount) {
  const auto* language = Language();
  if (language == nullptr || language->Current().code == "en") return "Return: $" + printed;
  return engine::FillPlaceholder(language->Text(services::TextKey::TillReturn), "amount",
                                 language->Money(amount, true));
}

std::string TotalCostText(const std::string& money) {
  const auto* language = Language();
  std::string line = language
                         ? language->Text(services::TextKey::TillTotalCost)
                         : std::string(services::Entry(services::TextKey::TillTotalCost).english);
  return engine::FillPlaceholder(std::move(line), "amount", money);
}

}  // namespace checkout
