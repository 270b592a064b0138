// The censorship list: which lines give a phrase, the language gate, the exact test,
// and the masking (exact trigger, case-blind replacement, literal phrases, phrases
// taken in file order over the text masked so far, asterisks per character). The
// masking is checked through the ungated forms, since a build may not offer
// Simplified Chinese at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Preferences.h"
#include "support/TableFixture.h"
#include "tables/CensorshipTable.h"

namespace {

class CensorshipTableTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Preferences::OpenInMemory();
  }
  void TearDown() override {
    Localization::Reset();
    TableFixture::TearDown();
  }
  void ResetTables() override { CensorshipTable::Clear(); }

  // Chooses the language from the system language; false when the build does not
  // offer it.
  static bool ChooseLanguage(SystemLanguage language) {
    Localization::Reset();
    Localization::SetSystemLanguage(language);
    return Localization::language() == language;
  }
  static void Phrases(const std::string& text) { CensorshipTable().Load(text, false); }
};

TEST_F(CensorshipTableTest, OnlyLinesOfExactlyTwoTabFieldsGiveAPhrase) {
  Phrases("a\tab\r\nb\tabcdef\nlabel\ttwo words\nx\ty\tz\nonly\n\t\tlead\t\t\nspaced out\n");
  EXPECT_EQ(CensorshipTable::phrases(), (std::vector<std::string>{"ab", "abcdef", "two words"}));
  EXPECT_EQ(CensorshipTable::MaskString(), "*********");  // as long as the longest phrase
  EXPECT_EQ(CensorshipTable::Mask("xab two words"), "x** *********");
  EXPECT_TRUE(CensorshipTable::ContainsPhrase("say two words now"));
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("say two  words"));

  Phrases("a\tab\nb\tabcdef\n");
  EXPECT_EQ(CensorshipTable::MaskString(), "******");
  EXPECT_EQ(CensorshipTable::Mask("xab"), "x**");

  Phrases("");
  EXPECT_TRUE(CensorshipTable::MaskString().empty());
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("ab"));
  EXPECT_EQ(CensorshipTable::Mask("ab"), "ab");
}

TEST_F(CensorshipTableTest, AnExactOccurrenceMasksEveryOccurrenceWhateverItsCase) {
  Phrases("1\tabc\n2\tb.d\n");
  const struct {
    const char* text;
    const char* filtered;
  } cases[] = {
      {"ABC and abc", "*** and ***"},  // the exact one triggers the case-blind replacement
      {"ABC alone", "ABC alone"},      // no exact occurrence
      {"b.d", "***"},
      {"bxd", "bxd"},  // the dot is literal
      {"abcabc", "******"},
      {"aBc b.D b.d", "aBc *** ***"},  // abc has no exact occurrence here
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CensorshipTable::Mask(c.text), c.filtered) << c.text;
  EXPECT_TRUE(CensorshipTable::ContainsPhrase("words b.d words"));
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("words B.D words"));
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("a.c"));
}

TEST_F(CensorshipTableTest, OnlySimplifiedChineseIsFiltered) {
  Phrases("1\tabc\n");
  for (const auto language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
    if (!ChooseLanguage(language)) continue;
    EXPECT_FALSE(CensorshipTable::HasCensoredPhrase("abc"));
    EXPECT_EQ(CensorshipTable::Filter("abc"), "abc");
    EXPECT_EQ(CensorshipTable::Filter(""), "");
  }
  // Whatever the build offers, the gate follows the current language.
  Localization::Reset();
  const bool simplified = Localization::language() == SystemLanguage::ChineseSimplified;
  EXPECT_EQ(CensorshipTable::HasCensoredPhrase("xabcx"), simplified);
  EXPECT_EQ(CensorshipTable::Filter("xabcx"), simplified ? "x***x" : "xabcx");
  if (ChooseLanguage(SystemLanguage::ChineseSimplified)) {
    EXPECT_TRUE(CensorshipTable::HasCensoredPhrase("xabcx"));
    EXPECT_EQ(CensorshipTable::Filter("xabcx"), "x***x");
    EXPECT_EQ(CensorshipTable::Filter(""), "");
  }
}

TEST_F(CensorshipTableTest, PhrasesApplyInFileOrderOnTheTextMaskedSoFar) {
  // "abc" masks first, so "bcd" no longer occurs; in the other order "bcd" wins.
  Phrases("1\tabc\n2\tbcd\n");
  EXPECT_EQ(CensorshipTable::Mask("abcd"), "***d");
  Phrases("1\tbcd\n2\tabc\n");
  EXPECT_EQ(CensorshipTable::Mask("abcd"), "a***");
  // Overlapping occurrences of one phrase are replaced leftmost first.
  Phrases("1\taa\n");
  EXPECT_EQ(CensorshipTable::Mask("aaa"), "**a");
  // A phrase inside another, and the same phrase twice in the list.
  Phrases("1\tb\n2\tabc\n3\tb\n");
  EXPECT_EQ(CensorshipTable::Mask("abc b"), "a*c *");
  // Only an exact occurrence that earlier phrases left untouched triggers a phrase.
  Phrases("1\taB\n2\tBc\n");
  EXPECT_EQ(CensorshipTable::Mask("aBc bc"), "**c bc");
  EXPECT_EQ(CensorshipTable::Mask("aBc Bc"), "**c **");
}

TEST_F(CensorshipTableTest, MasksCountCharactersNotBytes) {
  Phrases("1\t坏词\n2\tQ😀\n");
  EXPECT_EQ(CensorshipTable::MaskString(), "***");  // the emoji counts two units
  EXPECT_EQ(CensorshipTable::Mask("这是坏词吗"), "这是**吗");
  EXPECT_EQ(CensorshipTable::Mask("q😀 Q😀"), "*** ***");
  EXPECT_TRUE(CensorshipTable::ContainsPhrase("有坏词"));
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("坏"));
}

}  // namespace
