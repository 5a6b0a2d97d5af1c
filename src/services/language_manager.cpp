#include "services/language_manager.h"

#include "engine/instance.h"
#include "engine/scene.h"
#include "services/grown_up_gate.h"

namespace services {

namespace {
engine::Handle<LanguageManager> gInstance;
}

LanguageManager* LanguageManager::Instance() {
  return engine::FindInstance(gInstance);
}

void LanguageManager::Awake() {
  // Found from now on, though its object stays switched off while the screens are built: the
  // main menu is made before anything is switched on, and must be made in this language too.
  gInstance = this;
  Choose(scene().platform.RequestedLanguage(), scene().platform.SystemLanguages());
}

void LanguageManager::LoadTable() {
  tableRead_ = true;
  auto text = scene().resources.LoadFile("lang/languages.json");
  std::string error;
  if (!text) {
    scene().log.Error("languages: data/lang/languages.json is missing; the game plays in English");
  } else if (!table_.Load(*text, &error)) {
    scene().log.Error(error + "; the game plays in English");
  }
}

void LanguageManager::Choose(const std::string& requested, const std::vector<std::string>& system) {
  if (!tableRead_) LoadTable();
  std::string saved = requested;
  if (saved.empty() && scene().settings) saved = scene().settings->GetString(kSavedKey);
  if (!saved.empty() && !table_.Find(saved)) {
    scene().log.Error("languages: no language \"" + saved + "\"; the system's is used");
  }
  current_ = table_.Pick(saved, system);
  LoadLanguage();
}

void LanguageManager::Save(const std::string& code) {
  if (!table_.Find(code)) return;
  if (scene().settings) scene().settings->SetString(kSavedKey, code);
  Choose(code, {});
}

void LanguageManager::SwitchTo(const std::string& code) {
  if (!table_.Find(code)) return;
  Save(code);
  scene().log.Info("languages: " + code + " chosen in the grown-ups' corner");
  scene().platform.SetLanguages(code, scene().platform.SystemLanguages());
  // A copy: making the game again destroys this component with the rest.
  if (std::function<void()> remake = remakeGame) remake();
}

void LanguageManager::LoadLanguage() {
  texts_ = {};
  numbers_ = {};
  fellBack_.assign(std::size(kTexts), false);
  numbersRead_ = false;
  numbersMissingLogged_ = false;
  ReadNumbers();
  const std::string& code = current_.code;
  if (code == "en") return;  // English texts are the game's own
  auto catalogue = scene().resources.LoadFile("lang/" + code + ".cat");
  if (!catalogue) {
    scene().log.Error("languages: no catalogue for " + code + "; its texts are in English");
    // That line says it for every text: none of them gets a line of its own.
    fellBack_.assign(std::size(kTexts), true);
    return;
  }
  std::vector<std::string> problems;
  texts_.Load(*catalogue, &problems);
  for (const auto& p : problems) scene().log.Error("languages: " + code + " catalogue " + p);
}

std::string LanguageManager::Text(TextKey key) const {
  const TextEntry& entry = Entry(key);
  if (current_.code == "en") return std::string(entry.english);
  if (const std::string* text = texts_.Find(entry.id)) return *text;
  auto at = static_cast<std::size_t>(key);
  if (!fellBack_[at]) {
    fellBack_[at] = true;
    scene().log.Error("languages: " + current_.code + " has no text for " + std::string(entry.id) +
                      "; shown in English");
  }
  return std::string(entry.english);
}

void LanguageManager::ReadNumbers() const {
  // A file that is not there yet is looked for again at the next number: the page fetches
  // it once its first picture is up, and no number is asked for before a child taps.
  const std::string& code = current_.code;
  auto numbers = scene().resources.LoadFile("lang/" + code + ".numbers");
  if (!numbers) return;
  numbersRead_ = true;
  std::string error;
  if (!numbers_.Load(*numbers, &error)) {
    scene().log.Error("languages: " + code + " " + error + "; numbers in English");
  }
}

std::string LanguageManager::Words(int n) const {
  if (!numbersRead_) ReadNumbers();
  if (!numbersRead_ && current_.code != "en" && !numbersMissingLogged_) {
    numbersMissingLogged_ = true;
    scene().log.Error("languages: no numbers in words for " + current_.code +
                      "; numbers in English");
  }
  if (auto words = numbers_.Words(n)) return *words;
  return NumberInWords(n);
}

std::string LanguageManager::Money(long long amount, bool cents) const {
  return engine::FormatMoney(amount, current_.money, cents);
}

std::string Translated(TextKey key) {
  if (const auto* language = LanguageManager::Instance()) return language->Text(key);
  return std::string(Entry(key).english);
}

std::string Translated(TextKey key, std::string_view name, std::string_view value) {
  return engine::FillPlaceholder(Translated(key), name, value);
}

}  // namespace services
