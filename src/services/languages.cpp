/*
 * Parses the JSON language table into Language rows and chooses one of them for a saved code or a
 * list of system locale names. Load either takes the whole table or, on a bad row, leaves English
 * alone, so languages_ holds at least one row and its first is English. Pick relies on that: it
 * tries the saved code through Find, then each system name through Match, and ends at the front
 * row. Pointers and references handed out point into languages_, so the next Load invalidates
 * them.
 */
#include "services/languages.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace services {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt_BR.UTF-8@euro" -> language "pt", region "br".
void Split(std::string_view name, std::string& language, std::string& region) {
  // Encoding and modifier are cut off first, so they cannot end up in the region. "es" has no
  // separator and gives an empty region; "zh-Hant-TW" gives "hant-tw", since only the first
  // separator splits.
  auto end = name.find_first_of(".@");
  name = name.substr(0, end);
  auto sep = name.find_first_of("_-");
  language = Lower(name.substr(0, sep));
  region = sep == std::string_view::npos ? "" : Lower(name.substr(sep + 1));
}

}  // namespace

Language Languages::English() {
  Language en;
  en.code = "en";
  en.locale = "en_US";
  en.name = "English";
  en.currency = "USD";
  return en;
}

bool Languages::Load(std::string_view text, std::string* error) {
  languages_ = {English()};
  // Exceptions are off for this parse, so broken JSON comes back as a discarded value, which the
  // check below catches.
  auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  auto fail = [&](const std::string& why) {
    if (error) *error = "languages: " + why;
    languages_ = {English()};
    return false;
  };
  if (json.is_discarded() || !json.is_object() || !json.contains("languages") ||
      !json["languages"].is_array()) {
    return fail("not a table of languages");
  }
  std::vector<Language> read;
  for (const auto& row : json["languages"]) {
    if (!row.is_object()) return fail("a row that is not an object");
    Language l;
    // The key must be there and hold a string, but an empty string passes, which a note for the
    // game's own mix needs.
    auto text = [&](const char* key, std::string& out) {
      if (!row.contains(key) || !row[key].is_string()) return false;
      out = row[key].get<std::string>();
      return true;
    };
    std::string direction;
    if (!text("code", l.code) || !text("locale", l.locale) || !text("name", l.name) ||
        !text("currency", l.currency) || !text("note", l.note) || !text("direction", direction)) {
      return fail("a row without code, locale, name, currency, note or direction");
    }
    l.rightToLeft = direction == "rtl";
    // A row without money gets an empty object and so the defaults below: "." for decimals, ","
    // between groups, group sizes 3 and 3.
    const auto& money = row.value("money", nlohmann::json::object());
    if (!money.is_object()) return fail(l.code + ": no money format");
    try {
      l.money.prefix = money.value("prefix", "");
      l.money.suffix = money.value("suffix", "");
      l.money.decimal = money.value("decimal", ".");
      l.money.group = money.value("group", ",");
      auto grouping = money.value("grouping", std::vector<int>{3, 3});
      if (grouping.size() != 2 || grouping[0] < 1 || grouping[1] < 1) {
        return fail(l.code + ": grouping is two sizes");
      }
      l.money.primaryGroup = grouping[0];
      l.money.secondaryGroup = grouping[1];
    } catch (const nlohmann::json::exception&) {
      return fail(l.code + ": a money field of the wrong kind");
    }
    if (std::any_of(read.begin(), read.end(),
                    [&](const Language& o) { return o.code == l.code; })) {
      return fail(l.code + " twice");
    }
    read.push_back(std::move(l));
  }
  if (read.empty() || read.front().code != "en") return fail("English must come first");
  languages_ = std::move(read);
  return true;
}

const Language* Languages::Find(std::string_view code) const {
  for (const auto& l : languages_)
    if (l.code == code) return &l;
  return nullptr;
}

const Language* Languages::Match(std::string_view preference) const {
  std::string language, region;
  Split(preference, language, region);
  if (language.empty() || language == "c" || language == "posix") return nullptr;
  // The same language and region first ("pt-BR"), then the language alone.
  const Language* sameLanguage = nullptr;
  for (const auto& l : languages_) {
    std::string ours, ourRegion;
    Split(l.code, ours, ourRegion);
    if (ours != language) continue;
    // "pt_BR" matches a row "pt-BR" here. "es_MX" meets "es" with its empty region, which is kept
    // and returned if no later row fits exactly.
    if (ourRegion == region) return &l;
    if (!sameLanguage) sameLanguage = &l;
  }
  return sameLanguage;
}

const Language& Languages::Pick(std::string_view saved,
                                const std::vector<std::string>& system) const {
  if (const auto* l = Find(saved)) return *l;
  for (const auto& preference : system)
    if (const auto* l = Match(preference)) return *l;
  return languages_.front();
}

}  // namespace services
