#pragma once
// The consent screen: a card over the whole game at start that asks a grown-up to accept or
// decline tracking and personalised ads. The answer is kept under "ConsentValue"; once it is
// accepted the card no longer shows, a declined answer is asked again at every start. The body
// is fetched as plain text from the web when the device is online, else built in.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "services/grown_up_gate.h"
#include "services/text_keys.h"

namespace services {

inline constexpr const char* kConsentValueKey = "ConsentValue";
// The values kept under "ConsentValue"; missing reads as no answer.
inline constexpr int kConsentNoAnswer = 0;
inline constexpr int kConsentDeclined = 1;
inline constexpr int kConsentAccepted = 2;

// The body shown when no text could be fetched, in English; kept word for word as it has always
// read. It is the catalogue's entry, which the other languages translate.
inline constexpr const char* kBuiltInPolicyText = Entry(TextKey::ConsentBuiltIn).english.data();

// A fetched text longer than this (in characters) is cut, so it always fits the card; a line
// break counts as a whole line of characters.
inline constexpr int kMaxPolicyChars = 400;
inline constexpr int kPolicyLineChars = 50;
// How long the card waits for a fetched text before it shows the built-in one (real seconds).
inline constexpr float kPolicyWaitSeconds = 3;

class Consent : public engine::Behaviour<Consent> {
 public:
  static constexpr const char* kTypeName = "Consent";

  std::string privacyLink;      // the privacy-policy page
  std::string privacyTextLink;  // the plain-text body
  // True when the program starts; false once the card has begun showing its text; true again
  // when the application quits.
  static bool firstRunOnly;
  engine::ObjectRef AcceptButton;
  engine::ObjectRef DeclineButton;
  engine::ObjectRef PrivacyPolicyButton;
  engine::Handle<engine::Text> mText;
  engine::Handle<engine::Text> Heading;
  // The grown-ups' gate that Accept must pass; none when the configuration switches it off.
  engine::Handle<GrownUpGate> gate;

  ~Consent() override;

  void ConsentAccepted();
  void ConsentDeclined();
  void PrivacyPolicy();
  void getTextFromWeb();

  // The run is over: the next run asks again as a first run.
  static void OnApplicationQuit() { firstRunOnly = true; }
  // Back to the state at program start, for tests that run several games in one process.
  static void ResetFirstRun() { firstRunOnly = true; }

  const std::string& policyText() const { return PolicyText; }

  void Start() override;

 private:
  engine::Routine GetTextFromWWW();
  void ShowButtons();
  void Hide();
  void RecordAccepted();

  // Set once the card has run its first frame; a copy starts without it.
  struct RunFlag {
    bool value = false;
    RunFlag() = default;
    RunFlag(const RunFlag&) {}
    RunFlag& operator=(const RunFlag&) { return *this; }
  };

  std::string PolicyText = kBuiltInPolicyText;
  RunFlag ran_;
};

// The text's link in a language: "privacy.txt" is the English text, "privacy.fr.txt" the
// French one beside it. A link that does not end in ".txt" is asked for as it is.
std::string PolicyTextLinkIn(const std::string& link, const std::string& language);

// A fetched text made fit to show: only printable characters of valid UTF-8, line breaks
// kept, trimmed, and cut with an ellipsis where it would no longer fit the card. Empty when
// nothing printable is left.
std::string PlainPolicyText(const std::string& fetched);
// A web page rather than plain text, told by its markup: a tag at its start, or a page's tag
// (<html, <body, <div ...) further in; words such as "ahead" do not count.
bool LooksLikeWebPage(const std::string& fetched);
// Why a fetched answer cannot be shown as it came, or "" when it can: compressed, not valid
// UTF-8, control characters (but line breaks and tabs), or marks that turn the text's
// direction round.
std::string PolicyTextProblem(const std::string& fetched);

}  // namespace services
