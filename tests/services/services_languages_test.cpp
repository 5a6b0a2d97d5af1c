// The game in the child's language: which language a system asks for, money as its region
// writes it (held against ICU), numbers in words, and what a damaged catalogue costs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "checkout/calculator.h"
#include "checkout_fixture_play.h"
#include "engine/services/money_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/grown_up_gate.h"
#include "services/language_manager.h"

namespace {

services::Languages Shipped() {
  std::ifstream in(engine::Resources::FindDataDir() + "/lang/languages.json");
  std::stringstream text;
  text << in.rdbuf();
  services::Languages table;
  std::string error;
  EXPECT_TRUE(table.Load(text.str(), &error)) << error;
  return table;
}

TEST(Languages, ASystemLocaleFindsItsLanguageOrNone) {
  const services::Languages table = Shipped();
  ASSERT_EQ(table.All().size(), 7u);
  EXPECT_EQ(table.All().front().code, "en");
  struct Case {
    const char* system;
    const char* code;  // "" for none
  };
  const Case cases[] = {
      {"es_MX.UTF-8", "es"},
      {"es", "es"},
      {"pt_BR.UTF-8", "pt-BR"},
      {"pt_PT", "pt-BR"},
      {"fr_CA@euro", "fr"},
      {"hi_IN", "hi"},
      {"ar_EG.UTF-8", "ar"},
      {"zh_CN.GB2312", "zh-CN"},
      {"zh-TW", "zh-CN"},
      {"en_GB.UTF-8", "en"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"de_DE", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const services::Language* found = table.Match(c.system);
    EXPECT_EQ(found ? found->code : "", c.code) << c.system;
  }
  EXPECT_EQ(table.Pick("fr", {"es_ES"}).code, "fr") << "the saved choice comes first";
  EXPECT_EQ(table.Pick("klingon", {"C", "es_ES"}).code, "es") << "then the system's";
  EXPECT_EQ(table.Pick("", {"de_DE"}).code, "en") << "then English";
}

TEST(Languages, ABrokenTableLeavesEnglishAlone) {
  const char* bad[] = {"", "[]", R"({"languages": 3})", R"({"languages": [{"code": "fr"}]})",
                       R"({"languages": [{"code": "fr", "locale": "fr_FR", "name": "F",
                           "currency": "EUR", "note": "n", "direction": "ltr"}]})"};
  for (const char* text : bad) {
    services::Languages table;
    std::string error;
    EXPECT_FALSE(table.Load(text, &error)) << text;
    ASSERT_EQ(table.All().size(), 1u);
    EXPECT_EQ(table.All().front().code, "en");
  }
}

// What ICU makes of 20 amounts in each language's money, written at build time.
TEST(Languages, MoneyIsWrittenAsICUWritesIt) {
#ifndef TINYTILL_MONEY_CASES
  GTEST_SKIP() << "python3-icu was missing at build time: no ICU cases to hold money against";
#else
  std::ifstream in(TINYTILL_MONEY_CASES);
  if (!in) GTEST_SKIP() << "no ICU cases at " << TINYTILL_MONEY_CASES;
  const services::Languages table = Shipped();
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string code, amount, cents, whole;
    std::getline(fields, code, '\t');
    std::getline(fields, amount, '\t');
    std::getline(fields, cents, '\t');
    std::getline(fields, whole, '\t');
    const services::Language* language = table.Find(code);
    ASSERT_NE(language, nullptr) << code;
    EXPECT_EQ(engine::FormatMoney(std::stoll(amount), language->money, true), cents) << code;
    EXPECT_EQ(engine::FormatMoney(std::stoll(amount), language->money, false), whole) << code;
    ++checked;
  }
  EXPECT_EQ(checked, 7 * 20);
#endif
}

// The translators' template and the game's table of texts are the same list.
TEST(Languages, TheTemplateHoldsEveryTextOfTheGameAndNoOther) {
  std::ifstream in(engine::Resources::FindDataDir() + "/lang/tinytill.pot");
  ASSERT_TRUE(in);
  std::map<std::string, std::string> pot;
  std::string line, context;
  // The one-line entries of the template, their escapes undone.
  auto quoted = [](const std::string& l) {
    std::string inside = l.substr(l.find('"') + 1, l.rfind('"') - l.find('"') - 1), out;
    for (std::size_t c = 0; c < inside.size(); ++c) {
      if (inside[c] == '\\' && c + 1 < inside.size()) {
        ++c;
        out += inside[c] == 'n' ? '\n' : inside[c];
      } else {
        out += inside[c];
      }
    }
    return out;
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgctxt ", 0) == 0) context = quoted(line);
    if (line.rfind("msgid ", 0) == 0 && !context.empty()) pot[context] = quoted(line);
  }
  std::map<std::string, std::string> game;
  for (const services::TextEntry& e : services::kTexts) game[std::string(e.id)] = e.english;
  EXPECT_EQ(pot, game);
  for (std::size_t i = 0; i < std::size(services::kTexts); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(services::kTexts[i].key), i) << services::kTexts[i].id;
  }
}

class LanguageGame : public testing_game::GameFixture {
 protected:
  services::LanguageManager& Language() { return *services::LanguageManager::Instance(); }
  std::string GateQuestion() {
    services::GrownUpGate& gate = *scene.FindObjectOfType<services::GrownUpGate>();
    scene.platform.OpenLink("https://tinytill.example/privacy");
    Step();
    EXPECT_TRUE(gate.Asking());
    return Get("GateCanvas/GrownUpGate/Keypad/Question").GetComponent<engine::Text>()->text;
  }
  void WithGate() {
    services::GameConfig config = services::Config();
    config.grownUpGate = true;
    services::SetConfig(config);
  }
};

TEST_F(LanguageGame, EnglishIsTheDefaultAndWritesAsItAlwaysHas) {
  WithGate();
  Boot();
  EXPECT_EQ(Language().Current().code, "en");
  const std::string question = GateQuestion();
  const int asked = scene.FindObjectOfType<services::GrownUpGate>()->Answer();
  EXPECT_EQ(question, "Grown-ups only: please type " + services::NumberInWords(asked));
  EXPECT_EQ(Language().Money(12), "$12.00");
  EXPECT_EQ(Language().Money(12, false), "$12");
}

TEST_F(LanguageGame, AChosenLanguageAsksTheGateInItsOwnWords) {
  WithGate();
  Boot();
  Language().Choose("fr", {});
  const std::string question = GateQuestion();
  const int asked = scene.FindObjectOfType<services::GrownUpGate>()->Answer();
  EXPECT_EQ(question.rfind("Réservé aux adultes : tapez ", 0), 0u) << question;
  EXPECT_NE(question.find(Language().Words(asked)), std::string::npos) << question;
  EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << question;
  EXPECT_EQ(Language().Words(105), "cent cinq");
  EXPECT_EQ(Language().Money(12), "12,00\u00a0€");
}

TEST_F(LanguageGame, TheSavedChoiceStandsAndAnUnknownOneFallsBack) {
  scene.settings->SetString("Language", "zh-CN");
  Boot();
  Language().Choose("", {"es_ES.UTF-8"});
  EXPECT_EQ(Language().Current().code, "zh-CN");
  Language().Save("ar");
  EXPECT_EQ(scene.settings->GetString("Language"), "ar");
  EXPECT_TRUE(Language().Current().rightToLeft);

  scene.settings->SetString("Language", "xx");
  Language().Choose("", {"es_ES.UTF-8"});
  EXPECT_EQ(Language().Current().code, "es");
  EXPECT_TRUE(scene.log.ContainsError("no language \"xx\""));
}

TEST_F(LanguageGame, AMissingOrDamagedEntryFallsBackToEnglishWithOneLine) {
  scene.resources.Override("lang/es.cat", "gate.question\tbroken\\q\ngate.back\tAtrás\n");
  Boot();
  Language().Choose("es", {});
  EXPECT_EQ(Language().Text(services::TextKey::GateBack), "Atrás");
  EXPECT_TRUE(scene.log.ContainsError("es catalogue line 1"));
  scene.log.Clear();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Language().Text(services::TextKey::GateQuestion),
              "Grown-ups only: please type {number}");
  }
  int lines = 0;
  for (const auto& line : scene.log.Lines())
    lines += line.text.find("gate.question") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line for the entry, not one for every showing";
}

TEST_F(LanguageGame, MissingNumbersAreSaidInEnglishRatherThanLeftBlank) {
  scene.resources.Override("lang/hi.numbers", "0\tशून्य\n");
  Boot();
  Language().Choose("hi", {});
  EXPECT_TRUE(scene.log.ContainsError("hi numbers"));
  EXPECT_EQ(Language().Words(712), "seven hundred and twelve");
}

TEST_F(LanguageGame, AMissingCatalogueIsOneLineNotOneForEveryText) {
  scene.resources.OverrideFile("lang/fr.cat", "/nonexistent/fr.cat");
  Boot();
  scene.log.Clear();
  Language().Choose("fr", {});
  EXPECT_EQ(Language().Text(services::TextKey::GateBack), "Back");
  EXPECT_EQ(Language().Text(services::TextKey::GateQuestion),
            "Grown-ups only: please type {number}");
  int lines = 0;
  for (const auto& line : scene.log.Lines()) lines += line.text.find("languages:") == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(scene.log.ContainsError("no catalogue for fr"));
}

TEST_F(LanguageGame, NumbersThatComeAfterTheStartAreSaidFromTheNextNumberOn) {
  // The page fetches a language's numbers once its first picture is up.
  scene.resources.OverrideFile("lang/hi.numbers", "/nonexistent/hi.numbers");
  Boot();
  Language().Choose("hi", {});
  EXPECT_FALSE(scene.log.ContainsError("numbers")) << "nothing is wrong before a number is asked";
  EXPECT_EQ(Language().Words(12), "twelve");
  EXPECT_EQ(Language().Words(13), "thirteen");
  int lines = 0;
  for (const auto& line : scene.log.Lines())
    lines += line.text.find("no numbers in words for hi") != std::string::npos;
  EXPECT_EQ(lines, 1);
  std::string table;
  for (int n = 0; n <= 999; ++n)
    table += std::to_string(n) + "\t" + (n == 12 ? "बारह" : "x") + "\n";
  scene.resources.Override("lang/hi.numbers", table);
  EXPECT_EQ(Language().Words(12), "बारह");
}

}  // namespace

namespace testing_game {
namespace {

struct MoneyCase {
  const char* code;
  const char* tagStart;  // how a price tag begins: the currency sign, or "" for one after
  const char* tagEnd;
  const char* note;  // the big note in a wallet
};

class TillInALanguage : public TillFixture, public ::testing::WithParamInterface<MoneyCase> {
 protected:
  engine::GameObject* Below(engine::GameObject& from, const std::string& name) {
    for (int i = 0; i < from.ChildCount(); ++i) {
      engine::GameObject* child = from.Child(i);
      if (child->name == name) return child;
      if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
  }
};

// The till counts in the language's money: the tag, the display and the notes handed over.
TEST_P(TillInALanguage, TheTillCountsInTheLanguagesMoney) {
  const MoneyCase& c = GetParam();
  scene.platform.SetLanguages(c.code, {});
  StartLevel(6);
  play().Play();
  for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
  ASSERT_NE(ItemOnBelt(), nullptr);
  auto& calculator = *play().calculator->GetComponent<checkout::Calculator>();
  const std::string price = std::to_string(calculator.CurrentItemCost());
  EXPECT_EQ(PriceTag(*ItemOnBelt()), c.tagStart + price + c.tagEnd);
  engine::GameObject* note = Below(play().gameObject(), "BigNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetComponent<engine::Image>()->glyph, c.note);
  // The card that chooses the till shows the same note.
  engine::GameObject* card = Find("Templates/ScenarioSelection/CheckoutButton/Helper1");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<engine::Image>()->glyph, c.note);
}

INSTANTIATE_TEST_SUITE_P(Languages, TillInALanguage,
                         ::testing::Values(MoneyCase{"en", "$", "", "💵"},
                                           MoneyCase{"es", "", "\u00a0€", "💶"},
                                           MoneyCase{"zh-CN", "¥", "", "💴"}),
                         [](const auto& info) {
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace testing_game
