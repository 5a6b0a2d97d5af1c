#pragma once
// The language the game plays in, and what it brings: its texts, its numbers in words and
// its money. English is the default and what every missing piece falls back to, so a
// damaged catalogue or numbers table costs a line in the log, never a blank label.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/services/catalogue.h"
#include "engine/services/number_words.h"
#include "services/languages.h"
#include "services/text_keys.h"

namespace services {

class LanguageManager : public engine::Behaviour<LanguageManager> {
 public:
  static constexpr const char* kTypeName = "LanguageManager";
  static LanguageManager* Instance();

  static constexpr const char* kSavedKey = "Language";
  // Reads the table and switches to `requested` (a run's --lang), else the saved choice, else
  // the system's first language we have, else English.
  void Choose(const std::string& requested, const std::vector<std::string>& system);
  // The player's choice from Settings: switched to and saved.
  void Save(const std::string& code);
  // The grown-ups' choice: saved, chosen for the rest of the run (over a --lang), and put on at
  // once by making the game again (`remakeGame`, which whoever built the game sets: the
  // screens are made in the language on). Without it only texts made from now on follow.
  void SwitchTo(const std::string& code);
  std::function<void()> remakeGame;
  const Language& Current() const { return current_; }
  const Languages& Table() const { return table_; }

  std::string Text(TextKey key) const;
  // 0-999 in words; other numbers, or a language whose table is missing, in digits.
  std::string Words(int n) const;
  std::string Money(long long amount, bool cents = true) const;

  void Awake() override;

 private:
  void LoadTable();
  void LoadLanguage();
  void ReadNumbers() const;

  Languages table_;
  Language current_ = Languages::English();
  bool tableRead_ = false;
  engine::Catalogue texts_;
  // Read when the language is chosen, or at the first number when the file was not there.
  mutable engine::NumberWords numbers_;
  mutable bool numbersRead_ = false;
  mutable bool numbersMissingLogged_ = false;
  engine::NumberWords englishNumbers_;
  mutable std::vector<bool> fellBack_ = std::vector<bool>(std::size(kTexts), false);
};

// The text in the language the game plays in (English while no language manager is up).
std::string Translated(TextKey key);
// The same with its one placeholder "{name}" filled with `value`.
std::string Translated(TextKey key, std::string_view name, std::string_view value);

}  // namespace services
