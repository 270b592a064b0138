// The censorship list: which lines give a phrase, the language gate, the exact test,
// and the masking (exact trigger, case-blind replacement, literal phrases, phrases
// taken in file order over the text masked so far, asterisks per character, broken
// UTF-8 a character per byte), checked against the filter's definition run directly. The
// masking is checked through the ungated forms, since a build may not offer
// Simplified Chinese at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Localization.h"
#include "platform/Preferences.h"
#include "platform/TextEncoding.h"
#include "support/TableFixture.h"
#include "tables/CensorshipTable.h"

namespace {

// The filter as defined, one phrase at a time over the result so far, on characters:
// a valid UTF-8 sequence is one character, any other byte is one character of its own.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const size_t take =
        length > 1 && i + length <= text.size() && TextEncoding::IsValidUtf8(text.substr(i, length)) ? length : 1;
    out.emplace_back(text.substr(i, take));
    i += take;
  }
  return out;
}

std::string FoldAscii(std::string s) {
  for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

size_t Find(const std::vector<std::string>& text, const std::vector<std::string>& phrase, size_t from, bool fold) {
  for (size_t i = from; i + phrase.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < phrase.size() && (fold ? FoldAscii(text[i + k]) == FoldAscii(phrase[k]) : text[i + k] == phrase[k])) ++k;
    if (k == phrase.size()) return i;
  }
  return std::string::npos;
}

std::string ReferenceMask(const std::vector<std::string>& phrases, std::string_view input) {
  std::vector<std::string> text = Characters(input);
  for (const auto& phraseText : phrases) {
    const std::vector<std::string> phrase = Characters(phraseText);
    if (Find(text, phrase, 0, false) == std::string::npos) continue;
    std::vector<std::string> next;
    size_t at = 0;
    for (size_t hit; (hit = Find(text, phrase, at, true)) != std::string::npos; at = hit + phrase.size()) {
      next.insert(next.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                  text.begin() + static_cast<std::ptrdiff_t>(hit));
      next.insert(next.end(), phrase.size(), "*");
    }
    next.insert(next.end(), text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    text = std::move(next);
  }
  std::string out;
  for (const auto& c : text) out += c;
  return out;
}

std::string ListText(const std::vector<std::string>& phrases) {
  std::string text;
  for (const auto& phrase : phrases) text += "row\t" + phrase + "\n";
  return text;
}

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

  struct MaskCase {
    std::vector<std::string> phrases;
    const char* text;
    const char* filtered;
  };
  // Loads each case's list; the filter and the definition must both give the expected text.
  static void ExpectMasked(const std::vector<MaskCase>& cases) {
    for (const auto& c : cases) {
      Phrases(ListText(c.phrases));
      EXPECT_EQ(CensorshipTable::Mask(c.text), c.filtered) << c.text;
      EXPECT_EQ(ReferenceMask(c.phrases, c.text), c.filtered) << c.text;
    }
  }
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

TEST_F(CensorshipTableTest, MaskingEqualsTheSequentialDefinition) {
  ExpectMasked({
      {{"ab", "*c"}, "abc", "***"},  // the second phrase matches the first one's mask
      {{"ab", "**"}, "ab ab", "** **"},
      {{"**", "ab"}, "ab ab", "** **"},  // before the masking "**" has nothing to match
      {{"**", "ab"}, "** ab", "** **"},
      {{"a*", "b"}, "a*b A*B", "*** ***"},  // case-blind after the exact trigger
      {{"b", "a*"}, "ab", "**"},
      {{"b", "A*"}, "ab", "a*"},  // no exact "A*" in "a*"
      {{"b", "a*", "**"}, "abab", "****"},
      {{"x", "*y*", "z"}, "xyx zz", "*** **"},
      {{"中", "*文"}, "中文 中国", "** *国"},
      {{"aa", "*a"}, "aaaaa", "*****"},  // leftmost, no overlaps, then the masked result
      {{"abc", "bcd", "*d"}, "abcd", "****"},
      {{"bcd", "abc", "a*"}, "abcd", "****"},
      {{"*"}, "a*b", "a*b"},
      {{"GM", "*m"}, "gm GM", "** **"},
  });

  // Short random lists and texts over a few characters, asterisks and the bytes of
  // broken or cut sequences among them.
  const char* const alphabet[] = {"a", "A", "b", "*", "中", "😀", "\xE4", "\xB8", "\xAD", "\x80"};
  uint32_t state = 7;
  auto below = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  auto word = [&](uint32_t minimum, uint32_t maximum) {
    std::string s;
    for (uint32_t n = minimum + below(maximum - minimum + 1); n > 0; --n) s += alphabet[below(std::size(alphabet))];
    return s;
  };
  for (int round = 0; round < 5000; ++round) {
    std::vector<std::string> phrases;
    for (uint32_t n = 1 + below(4); n > 0; --n) phrases.push_back(word(1, 3));
    const std::string text = word(0, 12);
    Phrases(ListText(phrases));
    ASSERT_EQ(CensorshipTable::Mask(text), ReferenceMask(phrases, text)) << ListText(phrases) << text;
  }
}

TEST_F(CensorshipTableTest, LongListsOverManyBytesMatchTheDefinition) {
  // Phrases over most byte values make wide rows, so most nodes of this list go without
  // a full row and take the path through their children and fail links.
  uint32_t state = 99;
  auto below = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  auto byte = [&] {
    const auto b = static_cast<char>(0x20 + below(0xE0));
    return b == '*' && below(4) != 0 ? 'x' : b;  // a few phrases hold the mask character
  };
  std::vector<std::string> phrases;
  for (int i = 0; i < 3000; ++i) {
    std::string phrase;
    for (uint32_t n = 1 + below(6); n > 0; --n) phrase.push_back(byte());
    phrases.push_back(phrase);
  }
  Phrases(ListText(phrases));
  ASSERT_EQ(CensorshipTable::phrases(), phrases);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    for (uint32_t piece = below(10); piece > 0; --piece) {
      if (below(2) == 0) {
        std::string phrase = phrases[below(3000)];
        for (char& c : phrase) c = below(2) == 0 && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        text += phrase;
      } else {
        for (uint32_t n = below(5); n > 0; --n) text.push_back(byte());
      }
    }
    ASSERT_EQ(CensorshipTable::Mask(text), ReferenceMask(phrases, text)) << text;
    const std::vector<std::string> characters = Characters(text);
    bool holds = false;
    for (size_t p = 0; p < phrases.size() && !holds; ++p) {
      holds = Find(characters, Characters(phrases[p]), 0, false) != std::string::npos;
    }
    ASSERT_EQ(CensorshipTable::ContainsPhrase(text), holds) << text;
  }
}

TEST_F(CensorshipTableTest, MasksCountCharactersNotBytes) {
  Phrases("1\t坏词\n2\tQ😀\n");
  EXPECT_EQ(CensorshipTable::MaskString(), "**");
  EXPECT_EQ(CensorshipTable::Mask("这是坏词吗"), "这是**吗");
  EXPECT_EQ(CensorshipTable::Mask("q😀 Q😀"), "** **");
  EXPECT_TRUE(CensorshipTable::ContainsPhrase("有坏词"));
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("坏"));
}

TEST_F(CensorshipTableTest, BrokenUtf8CountsOneCharacterPerByte) {
  ExpectMasked({
      {{"\x80"}, "a\x80\x80-", "a**-"},          // lone continuation bytes
      {{"\xB8"}, "中", "中"},                    // not a character of this text
      {{"\xE4\xB8"}, "中 \xE4\xB8!", "中 **!"},  // a cut sequence is two characters
      {{"\xE4"}, "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
      {{"中"}, "\xE4\xB8\xAD\xAD中", "*\xAD*"},
      {{"\xC0\xAF"}, "x\xC0\xAF", "x**"},         // an overlong form
      {{"\xED\xA0\x80"}, "\xED\xA0\x80", "***"},  // a surrogate
      {{"\xFF", "*\x80"}, "\xFF\x80", "**"},
  });
  Phrases("1\t\xB8\xAD\n");
  EXPECT_EQ(CensorshipTable::MaskString(), "**");
  EXPECT_FALSE(CensorshipTable::ContainsPhrase("中"));
  EXPECT_TRUE(CensorshipTable::ContainsPhrase("中\xB8\xAD"));
}

}  // namespace
