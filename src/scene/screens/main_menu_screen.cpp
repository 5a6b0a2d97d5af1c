// The home screen: a shop front with its striped awning and sign, one huge Play button in the
// middle, the store and the machines on either side, and the grown-up controls along the
// counter at the bottom.
#include "motion/tween.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/main_menu.h"
#include "services/game_config.h"
#include "services/gdrp_popup_callbacks.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::MainMenu;
namespace palette = ui::palette;

// Stops a purely drawn shape from catching touches. The Image is used without a check, so pass
// only objects that carry one, such as panels.
void Decoration(GameObject& o) {
  o.GetComponent<engine::Image>()->raycastTarget = false;
}

// A button showing one big emoji.
GameObject& IconButton(GameObject& parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color, const std::string& icon,
                       float iconSize) {
  // The button is made with an empty caption, then its glyph is resized to the size asked for. The
  // glyph is found by the name Icon; if there is none, the button is returned as it is.
  GameObject& b = ui::ButtonObj(parent, name, pos, size, color, "", icon);
  if (GameObject* glyph = b.Find("Icon")) glyph->size = {iconSize, iconSize};
  return b;
}

// Called first by BuildMainMenu, so that the buttons added to the root afterwards are drawn over
// the shop front.
void BuildShopFront(GameObject& root) {
  // Awning: red and white stripes with a scalloped edge.
  GameObject& awning = ui::Node(root, "Awning", {0, 320}, {1280, 80});
  // Ten stripes of 128 fill the 1280 width exactly: stripe 0 is centred at -576 and spans -640 to
  // -512, and stripe 9 ends at 640. Even stripes are red and odd ones paper. A change in count or
  // width needs a new starting x as well.
  for (int i = 0; i < 10; ++i) {
    engine::Color c = i % 2 == 0 ? palette::kRed : palette::kPaper;
    float x = -576 + 128.0f * i;
    Decoration(ui::Panel(awning, "Stripe" + std::to_string(i), {x, 10}, {128, 60}, c, 0));
    // The corner radius is half the height of 44, which rounds the ends fully. The scallop hangs
    // 22 units below its stripe and shares its colour, so the two read as one strip.
    Decoration(ui::Panel(awning, "Scallop" + std::to_string(i), {x, -20}, {128, 44}, c, 22));
  }
  // The shop counter along the bottom, where the grown-up controls sit.
  Decoration(ui::Panel(root, "Counter", {0, -300}, {1280, 120}, palette::kWood, 0));
  // The counter's upper edge is at -240 and this strip spans -244 to -228, so it overlaps the edge
  // and leaves no gap.
  Decoration(ui::Panel(root, "CounterTop", {0, -236}, {1280, 16}, {160, 105, 62, 255}, 0));

  GameObject& sign = ui::Panel(root, "TitleSign", {0, 178}, {700, 140}, palette::kCream, 40);
  Decoration(sign);
  auto& signImage = *sign.GetComponent<engine::Image>();
  signImage.borderColor = palette::kOrange;
  signImage.borderWidth = 8;
  ui::Label(sign, "Title", "🏪 Tiny Till 😊", {0, 0}, {660, 120}, 70);
}

void BuildNotice(GameObject& root, MainMenu& menu) {
  GameObject& notice = ui::Node(root, "GDPRPopup", {0, 0}, {1280, 720});
  // The component sits on the notice itself, and the notice's buttons call it rather than the
  // menu.
  auto& callbacks = notice.AddComponent<services::GDRPPopupCallbacks>();
  callbacks.privacyLink = services::Config().privacyLink;
  ui::Backdrop(notice);
  ui::Panel(notice, "Card", {0, 0}, {880, 560}, palette::kCream, 40);
  ui::Label(notice, "Title", services::Translated(services::TextKey::NoticeTitle), {0, 210},
            {800, 70}, 48);
  ui::Label(notice, "Body", services::Translated(services::TextKey::NoticeBody), {0, 110},
            {800, 110}, 32, palette::kInk, false);

  GameObject& privacy =
      ui::ButtonObj(notice, "PrivacyButton", {0, -10}, {460, 100}, palette::kBlue,
                    services::Translated(services::TextKey::NoticePrivacyPolicy), "📄", 34);
  ui::OnClick(privacy, &callbacks,
              [](services::GDRPPopupCallbacks& c) { c.OnPrivacyButtonClicked(); });

  // The unticked box. It has the same place and size as the ticked panel built next, so swapping
  // which of the two is active looks like a tick appearing.
  GameObject& accept =
      ui::ButtonObj(notice, "AccetptButton", {-200, -170}, {340, 110}, palette::kOrange,
                    services::Translated(services::TextKey::NoticeAgree), "⬜", 38);
  ui::OnClick(accept, &callbacks,
              [](services::GDRPPopupCallbacks& c) { c.AcceptedButtonClicked(); });
  GameObject& accepted =
      ui::Panel(notice, "AfterAccetpt", {-200, -170}, {340, 110}, palette::kGreen, 33);
  ui::Glyph(accepted, "Icon", "✅", {-107, 0}, {77, 77});
  ui::Label(accepted, "Label", services::Translated(services::TextKey::NoticeAgree), {45, 0},
            {220, 110}, 38, ui::InkOn(palette::kGreen));
  // The ticked state is a plain panel with no click handler, so a touch on it does not untick the
  // box.
  accepted.SetActive(false);

  // OK stays greyed until the box is ticked; the live OK then takes its place.
  GameObject& ok = ui::ButtonObj(notice, "OkButton", {220, -170}, {280, 110}, palette::kGreen,
                                 services::Translated(services::TextKey::CommonOk), "👍", 40);
  // This greyed button is given no handler at all; the action belongs to its twin below. Making
  // this one interactable would therefore not be enough to let the player confirm.
  ok.GetComponent<engine::Button>()->interactable = false;
  GameObject& afterOk = ui::ButtonObj(notice, "AfterOk", {220, -170}, {280, 110}, palette::kGreen,
                                      services::Translated(services::TextKey::CommonOk), "👍", 40);
  ui::OnClick(afterOk, &callbacks, [](services::GDRPPopupCallbacks& c) { c.OnOkButtonClicked(); });
  afterOk.SetActive(false);

  // The callbacks component and the menu each get pointers to the same four objects, so either can
  // switch between the two states. An object replaced here must be replaced in both sets.
  callbacks.AccetptButton = &accept;
  callbacks.AfterAccetpt = &accepted;
  callbacks.OkButton = &ok;
  callbacks.AfterOk = &afterOk;
  menu.GDPRPopup = &notice;
  // Hidden until the menu's first frame decides: a player who has confirmed it must never see
  // it flash up for a frame.
  notice.SetActive(false);
  menu.AccetptButton = &accept;
  menu.AfterAccetpt = &accepted;
  menu.OkButton = &ok;
  menu.AfterOk = &afterOk;
}

// Yes and No both go to the menu itself, unlike the notice, which has its own callbacks component.
// The popup starts hidden, and the menu holds the pointer needed to show it.
void BuildWithdrawQuestion(GameObject& root, MainMenu& menu) {
  GameObject& popup = ui::Node(root, "SettingsPopup", {0, 0}, {1280, 720});
  ui::Backdrop(popup);
  ui::Panel(popup, "Card", {0, 0}, {780, 400}, palette::kCream, 40);
  ui::Glyph(popup, "Icon", "🛡️", {0, 120}, {90, 90});
  ui::Label(popup, "Question", services::Translated(services::TextKey::WithdrawQuestion), {0, 30},
            {720, 70}, 42);
  GameObject& yes = ui::ButtonObj(popup, "YesButton", {-170, -100}, {280, 110}, palette::kGreen,
                                  services::Translated(services::TextKey::CommonYes), "✅", 40);
  ui::OnClick(yes, &menu, [](MainMenu& m) { m.OnSettingsYesClicked(); });
  GameObject& no = ui::ButtonObj(popup, "NoButton", {170, -100}, {280, 110}, palette::kRed,
                                 services::Translated(services::TextKey::CommonNo), "❌", 40);
  ui::OnClick(no, &menu, [](MainMenu& m) { m.OnSettingsNoClicked(); });
  popup.SetActive(false);
  menu.SettingsPopup = &popup;
}

}  // namespace

core::BaseMenu& BuildMainMenu(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "MainMenu");
  auto& menu = root.AddComponent<MainMenu>();
  menu.state = core::GameState::MainMenu;
  // The home screen is a full screen of its own, so unlike the card screens it is not marked as a
  // popup and has no backdrop over its root.
  menu.isPopup = false;

  BuildShopFront(root);

  // The coin balance, top left.
  GameObject& coins = ui::Panel(root, "CoinBox", {-500, 200}, {240, 100}, palette::kPaper, 50);
  Decoration(coins);
  auto& coinsImage = *coins.GetComponent<engine::Image>();
  coinsImage.borderColor = palette::kYellow;
  coinsImage.borderWidth = 6;
  ui::Glyph(coins, "CoinIcon", "🪙", {-72, 0}, {72, 72});
  GameObject& coinsText = ui::Label(coins, "coinsText", "0", {32, 0}, {150, 80}, 46);
  menu.coinsText = &ui::TextOf(coinsText);

  GameObject& quit = IconButton(root, "QuitButton", {540, 200}, {110, 110}, palette::kRed, "❌", 70);
  ui::OnClick(quit, &menu, [](MainMenu& m) { m.QuitButtonCallBack(); });

  // Play: the one thing a child looks for, big and gently pulsing.
  GameObject& play =
      IconButton(root, "PlayButton", {0, -50}, {340, 230}, palette::kGreen, "▶️", 160);
  // At its largest the button is 340 * 1.06, about 360 wide, and reaches x 180. The store and
  // upgrades buttons begin 280 from the middle, so the pulse never touches them.
  auto& pulse = play.AddComponent<motion::ScaleTween>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.06f, 1.06f, 1};
  pulse.duration = 0.8f;
  pulse.ease = motion::Ease::QuadOut;
  pulse.repeat = motion::Repeat::PingPong;
  // A few beats to catch the eye, then still: a menu left open must not keep the tablet busy.
  pulse.repeatLimit = 8;
  pulse.playOnStart = true;
  ui::OnClick(play, &menu, [](MainMenu& m) { m.PlayBtnCallBack(); });

  GameObject& store =
      IconButton(root, "StoreButton", {-380, -50}, {200, 200}, palette::kOrange, "🏪", 120);
  ui::OnClick(store, &menu, [](MainMenu& m) { m.StoreButtonCallBack(); });
  GameObject& upgrades =
      IconButton(root, "UpgradesButton", {380, -50}, {200, 200}, palette::kPurple, "🔧", 120);
  ui::OnClick(upgrades, &menu, [](MainMenu& m) { m.UpgradesButtonCallBack(); });

  // Along the counter: the switches on the left, rate-us, more games and consent on the right.
  GameObject& sound =
      ui::ButtonObj(root, "SoundButton", {-540, -296}, {110, 110}, palette::kBlue, "");
  // Both pictures lie on the same spot and exactly one is active at a time at the start, the one
  // for sound on. The menu gets both pointers so that it can swap them to match the real setting.
  GameObject& soundOn = ui::Glyph(sound, "soundOn", "🔊", {0, 0}, {74, 74});
  GameObject& soundOff = ui::Glyph(sound, "soundOff", "🔇", {0, 0}, {74, 74});
  soundOff.SetActive(false);
  ui::OnClick(sound, &menu, [](MainMenu& m) { m.ToggleSoundButtonCallBack(); });
  menu.soundOn = &soundOn;
  menu.soundOff = &soundOff;

  GameObject& music =
      ui::ButtonObj(root, "MusicButton", {-405, -296}, {110, 110}, palette::kPink, "");
  GameObject& musicOn = ui::Glyph(music, "musicOn", "🎵", {0, 0}, {74, 74});
  GameObject& musicOff = ui::Glyph(music, "musicOff", "🎵", {0, 0}, {74, 74});
  // The crossing sign is a child of musicOff, so it appears and disappears together with the note
  // beneath it and the menu has only one object to switch.
  ui::Glyph(musicOff, "Crossed", "🚫", {0, 0}, {80, 80});
  musicOff.SetActive(false);
  ui::OnClick(music, &menu, [](MainMenu& m) { m.ToggleMusicButtonCallBack(); });
  menu.musicOn = &musicOn;
  menu.musicOff = &musicOff;

  // The three buttons on this side are centred 135 apart, at 290, 425 and 560, the same step as
  // between the sound and music buttons on the left.
  GameObject& rate =
      IconButton(root, "RateUsButton", {290, -296}, {110, 110}, palette::kYellow, "⭐", 74);
  ui::OnClick(rate, &menu, [](MainMenu& m) { m.RateUsButtonCallBack(); });

  GameObject& more =
      ui::ButtonObj(root, "MoreGamesButton", {425, -296}, {110, 110}, palette::kPaper, "");
  more.GetComponent<engine::Image>()->borderColor = palette::kSky;
  // Filled before the glyph below is made, because that glyph takes its first picture from
  // front(), which needs at least one entry.
  menu.moreGamesImages = {"🧸", "🚂", "🎨", "🦖"};
  GameObject& picture =
      ui::Glyph(more, "moreGames", menu.moreGamesImages.front(), {0, 0}, {78, 78});
  // The menu keeps the Image rather than the object, since it is the picture shown that may
  // change.
  menu.moreGames = picture.GetComponent<engine::Image>();
  ui::OnClick(more, &menu, [](MainMenu& m) { m.MoreGamesButtonCallBack(); });

  GameObject& withdraw =
      IconButton(root, "WithdrawButton", {560, -296}, {100, 100}, palette::kGrey, "🛡️", 64);
  ui::OnClick(withdraw, &menu, [](MainMenu& m) { m.OnWithdrawButtonClicked(); });

  // Last, so that they lie over everything else when shown.
  BuildWithdrawQuestion(root, menu);
  // Built after the withdraw question, so the notice would lie on top if both were ever active.
  BuildNotice(root, menu);
  return menu;
}

}  // namespace scene::screens
