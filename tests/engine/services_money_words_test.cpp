// Money as a region writes it, numbers in words and the text catalogue: the readers of what
// the language tools make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/catalogue.h"
#include "engine/services/money_format.h"
#include "engine/services/number_words.h"

namespace {

// Amounts are whole units, so 12 prints as 12.00 and the flag only decides whether the zero cents
// are written.
TEST(MoneyFormat, GroupsDigitsAsTheRegionDoes) {
  engine::MoneyFormat dollars;
  engine::MoneyFormat euros{"", "\u00a0€", ",", ".", 3, 3};
  // The last two numbers are the size of the group nearest the decimal mark and of the groups
  // beyond it: with 3 and 2, 12345678 splits into 1, 23, 45 and 678.
  engine::MoneyFormat rupees{"₹", "", ".", ",", 3, 2};
  struct Case {
    const engine::MoneyFormat& format;
    long long amount;
    bool cents;
    std::string text;
  };
  const Case cases[] = {
      {dollars, 0, true, "$0.00"},
      {dollars, 12, true, "$12.00"},
      {dollars, 12, false, "$12"},
      {dollars, 999, true, "$999.00"},
      {dollars, 1000, true, "$1,000.00"},
      {dollars, 1234567, false, "$1,234,567"},
      {dollars, -5, true, "-$5.00"},
      {euros, 12, true, "12,00\u00a0€"},
      {euros, 123456, false, "123.456\u00a0€"},
      {rupees, 123456, true, "₹1,23,456.00"},
      {rupees, 12345678, false, "₹1,23,45,678"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::FormatMoney(c.amount, c.format, c.cents), c.text) << c.amount;
  }
  // The most negative amount has no positive twin in its own type.
  EXPECT_EQ(engine::FormatMoney(-9223372036854775807LL - 1, dollars, false),
            "-$9,223,372,036,854,775,808");
}

// Builds a complete table, one tab-separated line for each number from 0 to 999. The default -1
// matches no number, so nothing is left out or repeated.
std::string AllNumbers(int skip = -1, int twice = -1) {
  std::string text = "# made by a test\n";
  for (int n = 0; n <= 999; ++n) {
    if (n == skip) continue;
    text += std::to_string(n) + "\tw" + std::to_string(n) + "\n";
    if (n == twice) text += std::to_string(n) + "\tagain\n";
  }
  return text;
}

TEST(NumberWords, TakesAWholeTableAndRefusesAnyOtherWhole) {
  engine::NumberWords words;
  std::string error;
  ASSERT_TRUE(words.Load(AllNumbers(), &error)) << error;
  EXPECT_EQ(words.Words(0), "w0");
  EXPECT_EQ(words.Words(999), "w999");
  EXPECT_EQ(words.Words(1000), std::nullopt);
  EXPECT_EQ(words.Words(-1), std::nullopt);
  EXPECT_EQ(words.Number("w712"), 712);
  // Unknown words give -1, which lies outside 0 to 999 and so cannot be mistaken for an entry.
  EXPECT_EQ(words.Number("nothing"), -1);

  const std::string bad[] = {AllNumbers(500),
                             AllNumbers(-1, 42),
                             AllNumbers() + "1000\tx\n",
                             AllNumbers() + "7\n",
                             AllNumbers() + "x7\tseven\n",
                             AllNumbers() + "8\t\n",
                             ""};
  for (const std::string& text : bad) {
    engine::NumberWords table;
    // Cleared on each pass, so a message left by the previous text cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(table.Load(text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(table.Empty()) << "a refused table is not half used";
  }
}

TEST(Catalogue, KeepsEveryLineThatReadsAndNamesTheOthers) {
  engine::Catalogue catalogue;
  std::vector<std::string> problems;
  catalogue.Load(
      "# made by a test\n"
      "menu.play\tJugar\n"
      "two.lines\tuno\\ndos\\t\\\\fin\r\n"
      "no tab here\n"
      "\tno key\n"
      "bad.escape\tuno\\x\n"
      "ends.badly\tuno\\\n"
      "empty\t\n"
      "menu.play\tOtra vez\n",
      &problems);
  ASSERT_NE(catalogue.Find("menu.play"), nullptr);
  EXPECT_EQ(*catalogue.Find("menu.play"), "Jugar") << "the first of a key twice stands";
  ASSERT_NE(catalogue.Find("two.lines"), nullptr);
  // The file holds a backslash and a letter, which loading turns into a line break or a tab; a
  // doubled backslash becomes one, and the carriage return at the line's end is dropped.
  EXPECT_EQ(*catalogue.Find("two.lines"), "uno\ndos\t\\fin");
  for (const char* key : {"bad.escape", "ends.badly", "empty", "no tab here"}) {
    EXPECT_EQ(catalogue.Find(key), nullptr) << key;
  }
  EXPECT_EQ(catalogue.Count(), 2u);
  // Of the nine lines one is a comment and two are kept. The six problems are the missing tab, the
  // empty key, the unknown escape, the lone backslash at the end, the empty text and the repeated
  // key.
  EXPECT_EQ(problems.size(), 6u);
}

TEST(Catalogue, FillsEveryPlaceOfAPlaceholder) {
  EXPECT_EQ(engine::FillPlaceholder("Total: {amount}", "amount", "$5.00"), "Total: $5.00");
  // The search has to go on after the inserted value; starting over on the result would find {n}
  // again each time.
  EXPECT_EQ(engine::FillPlaceholder("{n} and {n}", "n", "x{n}"), "x{n} and x{n}")
      << "a value that looks like the placeholder is not filled again";
  EXPECT_EQ(engine::FillPlaceholder("{other}", "n", "7"), "{other}");
}

}  // namespace
