// The consent card: over everything on its own canvas, a shade and one big card with the
// heading, the body and, once a text is shown, accept, decline and the privacy policy.
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "services/consent.h"
#include "services/game_config.h"
#include "services/language_manager.h"

namespace scene::screens {

void BuildConsent(engine::GameObject& consentCanvas) {
  namespace palette = ui::palette;
  using services::Consent;
  engine::GameObject& root = ui::Node(consentCanvas, "Consent", {0, 0}, {1280, 720});
  auto& consent = root.AddComponent<Consent>();
  consent.privacyLink = services::Config().privacyLink;
  consent.privacyTextLink = services::Config().privacyTextLink;

  // Opaque enough that the game beneath reads as "later", and it catches every tap.
  ui::Panel(root, "Shade", {0, 0}, {1280, 720}, {20, 24, 40, 200}, 0);
  ui::Panel(root, "Card", {0, 0}, {1000, 620}, palette::kCream, 44);
  engine::GameObject& heading = ui::Label(root, "Heading", "", {0, 250}, {900, 80}, 50);
  // Until the text arrives the card shows an hourglass.
  engine::GameObject& body =
      ui::Label(root, "mText", "⏳", {0, 30}, {880, 310}, 30, palette::kInk, false);
  consent.Heading = &ui::TextOf(heading);
  consent.mText = &ui::TextOf(body);
  // The body comes from the web: however it runs, it stays inside the card.
  consent.mText->shrinkToFit = true;

  engine::GameObject& accept =
      ui::ButtonObj(root, "AcceptButton", {-310, -210}, {280, 110}, palette::kGreen,
                    services::Translated(services::TextKey::ConsentAccept), "✅", 36);
  ui::OnClick(accept, &consent, [](Consent& c) { c.ConsentAccepted(); });
  engine::GameObject& decline =
      ui::ButtonObj(root, "DeclineButton", {0, -210}, {280, 110}, palette::kRed,
                    services::Translated(services::TextKey::ConsentDecline), "❌", 36);
  ui::OnClick(decline, &consent, [](Consent& c) { c.ConsentDeclined(); });
  engine::GameObject& privacy =
      ui::ButtonObj(root, "PrivacyPolicyButton", {310, -210}, {280, 110}, palette::kBlue,
                    services::Translated(services::TextKey::ConsentPrivacy), "📄", 36);
  ui::OnClick(privacy, &consent, [](Consent& c) { c.PrivacyPolicy(); });
  for (engine::GameObject* b : {&accept, &decline, &privacy}) b->SetActive(false);
  consent.AcceptButton = &accept;
  consent.DeclineButton = &decline;
  consent.PrivacyPolicyButton = &privacy;
}

}  // namespace scene::screens
