#include "scene/ad_overlay_builder.h"

#include "engine/ui/canvas.h"
#include "progress/level_rules.h"
#include "scene/ui_kit.h"
#include "services/game_config.h"
#include "services/house_ad_player.h"
#include "services/language_manager.h"

namespace scene {

using namespace ui;

void BuildAdOverlay(engine::Scene& scene) {
  if (!services::Config().adsEnabled) {
    services::AdService::Install(services::MakeNoAdService());
    return;
  }
  engine::GameObject& canvas = scene.CreateObject("AdCanvas");
  canvas.SetActive(false);
  canvas.localPosition = {640, 360, 0};
  canvas.size = {1280, 720};
  canvas.AddComponent<engine::Canvas>().sortOrder = 20;
  auto& player = canvas.AddComponent<services::HouseAdPlayer>();
  player.rewardCoins = progress::rules::kRewardCoins;

  // A short break that shows the game's own other mode: nothing to buy, nowhere to go.
  engine::GameObject& inter = Node(canvas, "HouseInterstitial", {0, 0}, {1280, 720});
  Panel(inter, "Shade", {0, 0}, {1280, 720}, {250, 236, 200, 255}, 0);
  Label(inter, "Title", services::Translated(services::TextKey::AdBreakTitle), {0, 230}, {1000, 90},
        60);
  Glyph(inter, "Picture", "🛒", {-160, 20}, {220, 220});
  Glyph(inter, "Picture2", "🍎", {120, 40}, {160, 160});
  Label(inter, "Text", services::Translated(services::TextKey::AdBreakText), {0, -150}, {1000, 70},
        44);
  engine::GameObject& count = Label(inter, "Countdown", "3", {540, 270}, {100, 100}, 56);
  engine::GameObject& close =
      ButtonObj(inter, "CloseButton", {540, 270}, {110, 110}, palette::kRed, "", "❌");
  OnClick(close, &player, [](services::HouseAdPlayer& p) { p.CloseInterstitial(); });

  // The rewarded ad: watch a little coin rain to its end, then collect.
  engine::GameObject& rew = Node(canvas, "HouseRewarded", {0, 0}, {1280, 720});
  Panel(rew, "Shade", {0, 0}, {1280, 720}, {210, 236, 255, 255}, 0);
  Label(rew, "Title", services::Translated(services::TextKey::AdRewardTitle), {0, 230}, {1000, 90},
        60);
  for (int i = 0; i < 5; ++i)
    Glyph(rew, "Coin" + std::to_string(i), "🪙", {-320.0f + 160 * i, 40.0f + (i % 2) * 50},
          {120, 120});
  engine::GameObject& rcount = Label(rew, "Countdown", "5", {0, -150}, {900, 90}, 56);
  engine::GameObject& rclose =
      ButtonObj(rew, "CloseButton", {540, 270}, {110, 110}, palette::kRed, "", "❌");
  OnClick(rclose, &player, [](services::HouseAdPlayer& p) { p.CloseRewarded(); });
  engine::GameObject& collect =
      ButtonObj(rew, "CollectButton", {0, -270}, {320, 110}, palette::kGreen,
                services::Translated(services::TextKey::AdCollect), "✅");
  OnClick(collect, &player, [](services::HouseAdPlayer& p) { p.CollectReward(); });

  player.interstitial = &inter;
  player.rewarded = &rew;
  player.interstitialClose = &close;
  player.rewardedClose = &rclose;
  player.rewardedCollect = &collect;
  player.interstitialCountdown = &TextOf(count);
  player.rewardedCountdown = &TextOf(rcount);
  inter.SetActive(false);
  rew.SetActive(false);
  canvas.SetActive(true);
  services::AdService::Install(services::MakeHouseAdService(player));
}

}  // namespace scene
