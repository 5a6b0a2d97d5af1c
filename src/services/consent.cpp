#include "services/consent.h"

#include <cctype>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/object_switch.h"
#include "engine/scene.h"
#include "engine/services/web.h"
#include "services/game_config.h"
#include "services/language_manager.h"

namespace services {

bool Consent::firstRunOnly = true;

namespace {

// Length of the UTF-8 sequence at `i`, or 0 when the bytes there are not valid UTF-8.
std::size_t SequenceLength(const std::string& s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

bool IsSpace(const std::string& ch) {
  return ch == " " || ch == "\n";
}

}  // namespace

std::string PlainPolicyText(const std::string& fetched) {
  // One entry per character, so that trimming and cutting never split one.
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < fetched.size();) {
    std::size_t n = SequenceLength(fetched, i);
    if (n == 0) {
      ++i;  // a stray byte: dropped
      continue;
    }
    std::string ch = fetched.substr(i, n);
    i += n;
    unsigned char b = static_cast<unsigned char>(ch[0]);
    if (n == 1 && (b < 0x20 || b == 0x7F)) {
      if (ch == "\n")
        chars.push_back(ch);
      else if (ch == "\t")
        chars.push_back(" ");
      continue;  // other control characters, "\r" among them, are dropped
    }
    if (n == 2 && b == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0) continue;  // C1 controls
    chars.push_back(std::move(ch));
  }
  std::size_t begin = 0, end = chars.size();
  while (begin < end && IsSpace(chars[begin])) ++begin;
  while (end > begin && IsSpace(chars[end - 1])) --end;
  // A line break takes the room of a whole line on the card.
  std::size_t fits = begin;
  for (int room = kMaxPolicyChars; fits < end; ++fits) {
    room -= chars[fits] == "\n" ? kPolicyLineChars : 1;
    if (room < 0) break;
  }
  bool cut = fits < end;
  if (cut) {
    end = fits;
    // A cut inside a word moves back to the word's start when that is near; then the space
    // before the ellipsis goes.
    if (!IsSpace(chars[end])) {
      std::size_t space = end;
      while (space > begin && end - space < 40 && !IsSpace(chars[space - 1])) --space;
      if (space > begin && end - space < 40) end = space;
    }
    while (end > begin && IsSpace(chars[end - 1])) --end;
  }
  std::string out;
  for (std::size_t k = begin; k < end; ++k) out += chars[k];
  if (cut && !out.empty()) out += "…";
  return out;
}

bool LooksLikeWebPage(const std::string& fetched) {
  auto lower = [&](std::size_t k) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(fetched[k])));
  };
  std::size_t start = fetched.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte-order mark
  while (start < fetched.size() && std::isspace(static_cast<unsigned char>(fetched[start])))
    ++start;
  // Markup from its first character: "<!DOCTYPE", "<?xml", "<html>", "<p>"...
  if (start + 1 < fetched.size() && fetched[start] == '<') {
    char next = lower(start + 1);
    if (next == '!' || next == '?' || next == '/' || (next >= 'a' && next <= 'z')) return true;
  }
  // Or a tag of a page further in. Words alone ("go ahead", "a < b") are no markup.
  static const std::set<std::string> kTags = {
      "html", "head",  "body",   "div", "script", "style", "meta", "link", "title", "p", "br",
      "span", "table", "iframe", "img", "form",   "a",     "h1",   "h2",   "ul",    "li"};
  for (std::size_t i = fetched.find('<'); i != std::string::npos; i = fetched.find('<', i + 1)) {
    std::size_t k = i + 1;
    if (k < fetched.size() && fetched[k] == '/') ++k;
    std::string name;
    while (k < fetched.size() && std::isalnum(static_cast<unsigned char>(fetched[k])) &&
           name.size() < 8)
      name += lower(k++);
    if (name.empty() || !kTags.count(name)) continue;
    if (k == fetched.size() || fetched[k] == '>' || fetched[k] == '/' ||
        std::isspace(static_cast<unsigned char>(fetched[k])))
      return true;
  }
  return false;
}

std::string PolicyTextProblem(const std::string& fetched) {
  auto starts = [&](std::string_view magic) {
    return fetched.compare(0, magic.size(), magic) == 0;
  };
  using namespace std::string_view_literals;
  for (std::string_view magic : {"\x1F\x8B"sv, "PK\x03\x04"sv, "\x28\xB5\x2F\xFD"sv,
                                 "\xFD"
                                 "7zXZ"sv,
                                 "\x78\x9C"sv, "\x78\xDA"sv, "\x78\x01"sv})
    if (starts(magic)) return "it is compressed";
  // bzip2: "BZh", the block size digit, then the block magic.
  if (fetched.size() >= 10 && starts("BZh") && fetched.compare(4, 6, "1AY&SY") == 0)
    return "it is compressed";
  for (std::size_t i = 0; i < fetched.size();) {
    std::size_t n = SequenceLength(fetched, i);
    if (n == 0) return "it is not valid UTF-8";
    unsigned char b = static_cast<unsigned char>(fetched[i]);
    if (n == 1 && (b < 0x20 || b == 0x7F) && b != '\n' && b != '\r' && b != '\t')
      return "it holds control characters";
    if (n == 2 && b == 0xC2 && static_cast<unsigned char>(fetched[i + 1]) < 0xA0)
      return "it holds control characters";
    // Marks that turn the direction of the text round (U+061C, U+200E, U+200F, U+202A to
    // U+202E, U+2066 to U+2069) can make the card say something else than it reads.
    std::string_view ch(fetched.data() + i, n);
    if (ch == "\u061C"sv || ch == "\u200E"sv || ch == "\u200F"sv ||
        (n == 3 && b == 0xE2 && static_cast<unsigned char>(fetched[i + 1]) == 0x80 &&
         static_cast<unsigned char>(fetched[i + 2]) >= 0xAA &&
         static_cast<unsigned char>(fetched[i + 2]) <= 0xAE) ||
        (n == 3 && b == 0xE2 && static_cast<unsigned char>(fetched[i + 1]) == 0x81 &&
         static_cast<unsigned char>(fetched[i + 2]) >= 0xA6 &&
         static_cast<unsigned char>(fetched[i + 2]) <= 0xA9))
      return "it holds direction overrides";
    i += n;
  }
  return "";
}

Consent::~Consent() {
  // The engine tears the scene down without calling hooks when a run ends. The card lives as
  // long as the run, so its end is the application quitting.
  if (ran_.value) OnApplicationQuit();
}

std::string PolicyTextLinkIn(const std::string& link, const std::string& language) {
  constexpr std::string_view kText = ".txt";
  if (language.empty() || language == "en" || link.size() < kText.size() ||
      link.compare(link.size() - kText.size(), kText.size(), kText) != 0)
    return link;
  return link.substr(0, link.size() - kText.size()) + "." + language + std::string(kText);
}

void Consent::Start() {
  ran_.value = true;
  if (Heading) Heading->text = Translated(TextKey::ConsentHeading);
  // Until a text is fetched the card reads in the language the game plays in.
  PolicyText = Translated(TextKey::ConsentBuiltIn);
  // The fetched text in that language too, from beside the English one; without it the card
  // keeps the built-in text of its language.
  if (const auto* language = LanguageManager::Instance())
    privacyTextLink = PolicyTextLinkIn(privacyTextLink, language->Current().code);
  int answer = scene().settings->GetInt(kConsentValueKey, kConsentNoAnswer);
  // Whenever the answer is not "accepted" the card must ask: left up without its text and
  // buttons it would block the game for good.
  if (firstRunOnly || answer != kConsentAccepted) {
    firstRunOnly = false;
    std::string linkProblem = LinkProblem(privacyTextLink);
    if (!linkProblem.empty() && scene().platform.InternetReachable())
      scene().log.Error("Consent text not fetched: privacyTextLink refused (" + linkProblem + ")");
    if (linkProblem.empty() && scene().platform.InternetReachable()) {
      getTextFromWeb();
    } else {
      if (mText) mText->text = PolicyText;
      ShowButtons();
    }
  }
  if (answer == kConsentAccepted) Hide();
}

void Consent::getTextFromWeb() {
  StartRoutine("GetTextFromWWW", GetTextFromWWW());
}

engine::Routine Consent::GetTextFromWWW() {
  std::shared_ptr<engine::WebResult> result;
  if (scene().web) {
    result = scene().web->Get(privacyTextLink);
    // A slow network must not keep the grown-up waiting: after a few seconds of real time the
    // built-in text and the buttons show, and a text that comes later takes its place. Real
    // time, so that a headless run, whose clock stands while a request is out, shows the
    // built-in text only when the request really took that long.
    if (!co_await engine::WaitWeb{result, kPolicyWaitSeconds}) {
      scene().log.Info("Consent text from " + privacyTextLink +
                       " is slow to come; showing the built-in text meanwhile");
      if (mText) mText->text = PolicyText;
      ShowButtons();
      co_await engine::WaitWeb{result};
    }
  }
  std::string fetched;
  std::string problem;
  if (!result || !result->ok) {
    scene().log.Error("Consent text could not be fetched from " + privacyTextLink + " (" +
                      (result ? result->error : std::string("no web client")) +
                      "); showing the built-in text");
  } else if (LooksLikeWebPage(result->text)) {
    scene().log.Info("Consent text from " + privacyTextLink +
                     " is a web page; showing the built-in text");
  } else if (!(problem = PolicyTextProblem(result->text)).empty()) {
    scene().log.Error("Consent text from " + privacyTextLink + " is not plain text (" + problem +
                      "); showing the built-in text");
  } else {
    fetched = PlainPolicyText(result->text);
    if (fetched.empty())
      scene().log.Info("Consent text from " + privacyTextLink +
                       " is empty; showing the built-in text");
  }
  if (!fetched.empty()) PolicyText = fetched;
  if (mText) mText->text = PolicyText;
  ShowButtons();
}

void Consent::ShowButtons() {
  engine::SetActive(AcceptButton, true);
  engine::SetActive(DeclineButton, true);
  engine::SetActive(PrivacyPolicyButton, true);
}

void Consent::Hide() {
  gameObject().SetActive(false);
}

void Consent::ConsentAccepted() {
  // The card asks a grown-up: a child's tap on Accept only brings up the gate, and the answer
  // is kept once the gate has been passed.
  if (GrownUpGate* g = gate.get()) {
    engine::Handle<Consent> self(this);
    g->Ask("consent", [self] {
      if (Consent* c = self.get()) c->RecordAccepted();
    });
    return;
  }
  RecordAccepted();
}

void Consent::RecordAccepted() {
  scene().settings->SetInt(kConsentValueKey, kConsentAccepted);
  Hide();
}

void Consent::ConsentDeclined() {
  scene().settings->SetInt(kConsentValueKey, kConsentDeclined);
  Hide();
}

void Consent::PrivacyPolicy() {
  OpenConfiguredLink(scene(), "privacyLink", privacyLink);
}

}  // namespace services
