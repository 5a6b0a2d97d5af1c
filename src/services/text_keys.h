/*
 * Ties each text key to its catalogue id and English wording in one compile-time table. Entry uses
 * the key's value as an index into kTexts, so nothing is searched, and TextKey and kTexts must
 * keep the same order. LanguageManager sizes its fellBack_ flags by kTexts, so a new row brings
 * its flag along. The views point at string literals, so they stay valid for the whole run.
 */
#pragma once
// Every text the language catalogues translate, by what it means, with the English the game
// has always shown. data/lang/tinytill.pot holds the same entries for translators (a test
// keeps the two alike); "{name}" marks where a value goes.
#include <string_view>

namespace services {

// The values count up from 0 without gaps, so no key may be given a number of its own. A key put
// in the middle needs its row at the same place: otherwise the later keys would show a neighbour's
// text, and the compiler would not complain.
enum class TextKey {
  GateQuestion,
  GateLocked,
  GateBack,
  TillTotalCost,
  TillEnterPrices,
  TillIncorrect,
  AdBreakTitle,
  AdBreakText,
  AdRewardTitle,
  AdCollect,
  AdRewardPaid,
  ConsentAccept,
  ConsentDecline,
  ConsentPrivacy,
  FailedTitle,
  LevelsMissingTitle,
  LevelsMissingText,
  LockShop,
  RepairTitle,
  RepairRepair,
  CommonHome,
  CommonGetCoins,
  CommonFreeCoins,
  UnlockTitle,
  UnlockBuyNow,
  UnlockLater,
  NoticeTitle,
  NoticeBody,
  NoticePrivacyPolicy,
  NoticeAgree,
  CommonOk,
  WithdrawQuestion,
  CommonYes,
  CommonNo,
  QuitQuestion,
  RateQuestion,
  SaveMeTitle,
  ScenarioTitle,
  ScenarioCheckout,
  ScenarioShopping,
  SettingsTitle,
  ShortagePowerups,
  PurchaseDone,
  StoreEarnHint,
  StoreVideoHint,
  StoreOwned,
  // Not interchangeable with TargetLevel: the English is "Level {n}" here and "Level : {n}" there.
  StoreLevel,
  TargetLevel,
  TargetCustomers,
  CornerLanguageNext
};

// In a PO file, context and msgid together identify an entry, so a change to either has to reach
// the catalogues as well.
struct TextEntry {
  TextKey key;
  std::string_view id;       // the PO file's msgctxt
  std::string_view english;  // its msgid
};

// A text has at most one placeholder, which suits the Translated overload that fills a single one.
// Its name, such as {amount} or {n}, is part of the contract with the caller and has to stay
// unchanged in translations.
inline constexpr TextEntry kTexts[] = {
    {TextKey::GateQuestion, "gate.question", "Grown-ups only: please type {number}"},
    {TextKey::GateLocked, "gate.locked", "Two wrong answers: please wait a minute."},
    {TextKey::GateBack, "gate.back", "Back"},
    {TextKey::TillTotalCost, "till.total_cost", "Total Cost: {amount}"},
    {TextKey::TillEnterPrices, "till.enter_prices", "Enter Item Prices"},
    {TextKey::TillIncorrect, "till.incorrect", "Incorrect Price Entered"},
    {TextKey::AdBreakTitle, "ad.break_title", "A little break! ☀️"},
    {TextKey::AdBreakText, "ad.break_text", "Have you tried the shop mode?"},
    {TextKey::AdRewardTitle, "ad.reward_title", "Coin rain! 🪙"},
    {TextKey::AdCollect, "ad.collect", "Collect"},
    {TextKey::AdRewardPaid, "ad.reward_paid", "You got {coins} coins! 🪙"},
    {TextKey::ConsentAccept, "consent.accept", "Accept"},
    {TextKey::ConsentDecline, "consent.decline", "Decline"},
    {TextKey::ConsentPrivacy, "consent.privacy", "Privacy"},
    {TextKey::FailedTitle, "failed.title", "Time's up!"},
    {TextKey::LevelsMissingTitle, "levels.missing_title", "Oh no!"},
    {TextKey::LevelsMissingText, "levels.missing_text",
     "The shop's level list is missing.\nPlease ask a grown-up to reinstall Tiny Till."},
    {TextKey::LockShop, "lock.shop", "Shop"},
    {TextKey::RepairTitle, "repair.title", "The till is broken!"},
    {TextKey::RepairRepair, "repair.repair", "Repair"},
    {TextKey::CommonHome, "common.home", "Home"},
    {TextKey::CommonGetCoins, "common.get_coins", "Get coins"},
    {TextKey::CommonFreeCoins, "common.free_coins", "free coins"},
    {TextKey::UnlockTitle, "unlock.title", "New machine!"},
    {TextKey::UnlockBuyNow, "unlock.buy_now", "Buy now"},
    {TextKey::UnlockLater, "unlock.later", "Later"},
    {TextKey::NoticeTitle, "notice.title", "🔒 For grown-ups"},
    {TextKey::NoticeBody, "notice.body",
     "Please read our privacy policy.\nThen tick the box and press OK."},
    {TextKey::NoticePrivacyPolicy, "notice.privacy_policy", "Privacy policy"},
    {TextKey::NoticeAgree, "notice.agree", "I agree"},
    {TextKey::CommonOk, "common.ok", "OK"},
    {TextKey::WithdrawQuestion, "withdraw.question", "Withdraw your consent?"},
    {TextKey::CommonYes, "common.yes", "Yes"},
    {TextKey::CommonNo, "common.no", "No"},
    {TextKey::QuitQuestion, "quit.question", "Leave the shop?"},
    {TextKey::RateQuestion, "rate.question", "Do you like Tiny Till?"},
    {TextKey::SaveMeTitle, "saveme.title", "More time?"},
    {TextKey::ScenarioTitle, "scenario.title", "What shall we play? 😊"},
    {TextKey::ScenarioCheckout, "scenario.checkout", "Checkout"},
    {TextKey::ScenarioShopping, "scenario.shopping", "Shopping"},
    {TextKey::SettingsTitle, "settings.title", "⚙️ Settings"},
    {TextKey::ShortagePowerups, "shortage.powerups", "No candies or ice creams left"},
    {TextKey::PurchaseDone, "purchase.done", "Purchase successful"},
    {TextKey::StoreEarnHint, "store.earn_hint", "Serve customers to earn coins"},
    {TextKey::StoreVideoHint, "store.video_hint", "Watch a video"},
    {TextKey::StoreOwned, "store.owned", "Owned"},
    {TextKey::StoreLevel, "store.level", "Level {n}"},
    {TextKey::TargetLevel, "target.level", "Level : {n}"},
    {TextKey::TargetCustomers, "target.customers", "Customers : {n}"},
    {TextKey::CornerLanguageNext, "corner.language_next", "At the next start"},
};

// GateBack has the value 2, so its entry is kTexts[2], the row with "gate.back". The index is not
// checked at run time, so the key must be a real enumerator that has a row.
constexpr const TextEntry& Entry(TextKey key) {
  return kTexts[static_cast<int>(key)];
}

}  // namespace services
