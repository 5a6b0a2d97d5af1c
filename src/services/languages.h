#pragma once
// The languages the game plays in (data/lang/languages.json): each with its own name in its
// own script, its region's money and the direction its texts run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/money_format.h"

namespace services {

struct Language {
  std::string code;    // "en", "pt-BR": the name of its files and of the saved choice
  std::string locale;  // ICU's name of the region the money and numbers follow
  std::string name;    // in its own script, for the picker: "Español", "العربية"
  bool rightToLeft = false;
  std::string currency;  // ISO 4217
  std::string note;      // the bank note the wallet shows; empty: the game's own mix
  engine::MoneyFormat money;
};

class Languages {
 public:
  // False, with `error` saying why, when the table cannot be read; the table then holds
  // English alone, as the game has always written it.
  bool Load(std::string_view json, std::string* error);
  const std::vector<Language>& All() const { return languages_; }
  const Language* Find(std::string_view code) const;
  // The language a system's locale name asks for: "es_MX.UTF-8" and "es" give Spanish,
  // "pt_PT" Brazilian Portuguese (the one Portuguese there is), "C" and unknown ones none.
  const Language* Match(std::string_view preference) const;
  // The saved choice when it is one of ours, else the first system preference we have,
  // else English.
  const Language& Pick(std::string_view saved, const std::vector<std::string>& system) const;

  static Language English();

 private:
  std::vector<Language> languages_{English()};
};

}  // namespace services
