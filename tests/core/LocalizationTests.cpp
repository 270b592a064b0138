// Localisation: the text format, first entry wins, hot-fixed texts across loads,
// the language the build offers and the stored preference, the derived codes and
// date patterns, the picture swaps, and the sample texts under data/.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "core/LocalizeImage.h"
#include "core/LocalizeRawImage.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/PackedBundles.h"
#include "support/TempFolder.h"

namespace {

using L = SystemLanguage;

// Fixture for tests that touch the language state. The build switches, the texts and the
// preferences are reached through static calls, so they outlive a test object; clearing them both
// before and after each test keeps a test from inheriting a language or leaving one behind.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  // Puts the process back to its starting point: shipped switches, no language chosen, no texts,
  // and an empty preference store that lives in memory. The table test for the first read also
  // calls it between cases, because a language once chosen stays chosen.
  static void ResetAll() {
    Defines::ResetSwitches();
    Localization::Reset();
    Preferences::OpenInMemory();
  }

  // A build that offers every language.
  static void FullBuild() { Defines::BuildForCompany = Company::Tarnvel; }

  // Copies only messages of error level, in the order they were logged. An empty result therefore
  // says nothing about warnings or plain messages, such as the one logged on a language change.
  static std::vector<std::string> Errors(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) {
      if (e.level == LogLevel::Error) out.push_back(e.message);
    }
    return out;
  }

  // Binary mode keeps the line breaks as written on every platform. The stream is a temporary, so
  // it is flushed and closed at the end of the statement and the file is complete before a load
  // reads it.
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
};

// ---- Text format ---------------------------------------------------------------

TEST_F(LocalizationTest, LinesCutIntoKeyAndText) {
  // A line is cut at '=' or tab. Separators in front of the key are skipped, the key runs to the
  // next separator, and the separators after it are skipped too: "=\t=leading=Text" loses three
  // characters, then gives "leading" and "Text".
  const struct {
    const char* line;
    const char* key;
    const char* text;
  } cases[] = {
      {"plain=Text", "plain", "Text"},
      {"=\t=leading=Text", "leading", "Text"},          // separators before the key
      {"gap=\t==Text", "gap", "Text"},                  // separators after the key
      {"rest=a = b\tc", "rest", "a = b\tc"},            // the text keeps later separators
      {"tab\tText = more", "tab", "Text = more"},       // a tab as the first separator
      {"  Upper_Key  =  Text  ", "upper_key", "Text"},  // trimmed; the key lower-cased
      {"lines=one\\ntwo\\n ", "lines", "one\ntwo\n"},   // trimmed first, then backslash-n
      {"slashes=a\\\\nb", "slashes", "a\\\nb"},         // "\\n": the last two make the break
      {"wide=\xE3\x80\x80\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x80", "wide",
       "\xE4\xBD\xA0\xE5\xA5\xBD"},  // full-width spaces
      {"crlf=Text\r", "crlf", "Text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Load replaces the whole table, so each case is looked up among the entries of its own line
    // alone.
    Localization::Load(c.line);
    EXPECT_EQ(Localization::Get(c.key), c.text);
  }
  // Lookups lower-case the key, as storing does.
  Localization::Load("mixed=Text");
  EXPECT_EQ(Localization::Get("MIXED"), "Text");
}

// Covers lines that must be dropped without an error, and the line ends: "\r\n", "\n", a lone "\r"
// before "last", and a last line with no break at all.
TEST_F(LocalizationTest, LinesWithoutKeyOrTextAreIgnored) {
  LogCapture log;
  // The byte order mark is a literal of its own because a hex escape takes every hex digit that
  // follows it: joined to "first", the last escape would swallow the 'f'.
  Localization::Load(
      "\xEF\xBB\xBF"
      "first=BOM is not part of the key\r\n"
      "\n"
      "noseparator\n"
      "=onlytext\n"
      "notext=\n"
      "blanktext=   \n"
      "   =blankkey\n"
      "\t\t==\n"
      "blanktext=Real\r"
      "last=No final break");
  EXPECT_EQ(Localization::Get("first"), "BOM is not part of the key");
  EXPECT_EQ(Localization::Get("noseparator"), "");
  // The leading '=' is skipped as a separator before the key, so "onlytext" becomes a key
  // candidate with no separator after it, and the line is dropped.
  EXPECT_EQ(Localization::Get("onlytext"), "");
  EXPECT_EQ(Localization::Get("notext"), "");
  // A text of blanks does not take the key's place: the later real entry is kept.
  EXPECT_EQ(Localization::Get("blanktext"), "Real");
  EXPECT_EQ(Localization::Get("last"), "No final break");
  // Spaces are not separators, so "   =blankkey" has a key of three blanks that trims to nothing.
  // Had it been stored under the empty key, this lookup would return "blankkey".
  EXPECT_EQ(Localization::Get(""), "");
  EXPECT_TRUE(Errors(log).empty());
}

// Bad bytes, zero characters, very long lines and a lone backslash must not stop the loader before
// it reaches the good entry on the last line.
TEST_F(LocalizationTest, MalformedTextNeverBreaksLoading) {
  std::string junk = "a=\xFF\xFE\x80\n";
  // The length is given because a plain C string would end at the first zero character; the four
  // characters are zero, '=', zero and the line break.
  junk += std::string("\0=\0\n", 4);
  // One line is made of separators only and one has a huge key without a separator, so neither
  // yields an entry. The last two bytes before the final break are the start of a three-byte
  // full-width space that is cut short, which trimming must not read past.
  junk += std::string(100000, '=') + "\n" + std::string(100000, 'k') + "\n\\=\\\n\xE3\x80\n";
  junk += "good=Kept";
  Localization::Load(junk);
  // Invalid UTF-8 is passed through byte for byte, neither replaced nor trimmed.
  EXPECT_EQ(Localization::Get("a"), "\xFF\xFE\x80");
  // A backslash that ends the text has no 'n' after it and stays as it is.
  EXPECT_EQ(Localization::Get("\\"), "\\");
  EXPECT_EQ(Localization::Get("good"), "Kept");
}

// ---- First entry wins ------------------------------------------------------------

TEST_F(LocalizationTest, FirstEntryOfAKeyWinsAndLaterOnesAreReported) {
  // The messages name the language, so the build has to offer English here; with the shipped
  // switches the table would belong to traditional Chinese.
  FullBuild();
  LogCapture log;
  Localization::Load("quit_confirm=First\nQUIT_CONFIRM=Second\nother=Text\nquit_confirm = Third");
  EXPECT_EQ(Localization::Get("quit_confirm"), "First");
  // Keys are compared after trimming and lower-casing, so "QUIT_CONFIRM" and "quit_confirm " both
  // repeat the first key. Each repeat has its own message, hence the same line twice.
  EXPECT_EQ(Errors(log), (std::vector<std::string>{"Localization: duplicated key 'quit_confirm' in English",
                                                   "Localization: duplicated key 'quit_confirm' in English"}));

  // A further Parse adds new keys only.
  Localization::Parse("other=Changed\nnew=Added");
  // Unlike Load, Parse does not empty the table first, so the rule that the first entry wins also
  // holds across calls.
  EXPECT_EQ(Localization::Get("other"), "Text");
  EXPECT_EQ(Localization::Get("new"), "Added");
}

TEST_F(LocalizationTest, MainFileWinsOverSecondFileFromAFolder) {
  FullBuild();
  TempFolder folder("localization");
  WriteFile(folder / "English.txt", "shared=Main\nmain_only=M");
  // The second file repeats both keys of the main file, "shared" with another text and "main_only"
  // with the same one, to tell a real conflict from a harmless repeat.
  WriteFile(folder / "English2.txt", "shared=Second\nsecond_only=S\nmain_only=M");
  WriteFile(folder / "Chinese.txt", "chinese=C");
  // This entry is there only to be lost: loading from a folder must start from an empty table.
  Localization::Load("stale=Old");

  LogCapture log;
  Localization::LoadFromExternalPath(folder.path(), L::English);
  EXPECT_EQ(Localization::Get("shared"), "Main");
  EXPECT_EQ(Localization::Get("main_only"), "M");
  EXPECT_EQ(Localization::Get("second_only"), "S");
  EXPECT_EQ(Localization::Get("stale"), "");
  EXPECT_EQ(Localization::Get("chinese"), "");
  // A key repeated with the same text is no slip: only "shared" is reported.
  EXPECT_EQ(Errors(log), (std::vector<std::string>{"Localization: duplicated key 'shared' in English"}));

  // Another offered language reads its own files, keeping the current language;
  // a language the build does not offer changes nothing.
  Localization::LoadFromExternalPath(folder.path(), L::ChineseSimplified);
  EXPECT_EQ(Localization::Get("chinese"), "C");
  EXPECT_EQ(Localization::Get("shared"), "");
  // The language argument selects which files are read. It neither switches the current language
  // nor stores a preference for it.
  EXPECT_EQ(Localization::language(), L::English);
  Defines::BuildForCompany = Company::Brasko;
  Localization::LoadFromExternalPath(folder.path(), L::English);
  // The Brasko build offers only traditional Chinese, so the English request is turned down before
  // the table is emptied and the Chinese entry is still there.
  EXPECT_EQ(Localization::Get("chinese"), "C");
  // A folder without the files empties the texts without a message.
  Localization::LoadFromExternalPath(folder / "missing", L::ChineseTraditional);
  EXPECT_EQ(Localization::Get("chinese"), "");
  // The capture has been open since before the first folder load, so the count of one shows that
  // none of the three later calls logged an error.
  EXPECT_EQ(Errors(log).size(), 1u);
}

// ---- Hot-fix lines ----------------------------------------------------------------

TEST_F(LocalizationTest, HotfixedTextsReplaceAtOnceAndSurviveLoads) {
  // Hot-fixing is for the file named "English", so the current language must be English. The
  // language is settled by the first call that needs it, which makes the switch come first.
  FullBuild();
  Localization::Load("quit_confirm=Original\nserver_disconnect=Lost");

  LogCapture log;
  // A hot-fix line is cut by the same rules as a line of a file: the key is trimmed and
  // lower-cased, the text is trimmed, and backslash-n becomes a line break.
  Localization::Hotfix("English", " Quit_Confirm = Fixed\\nnow ");
  EXPECT_EQ(Localization::Get("quit_confirm"), "Fixed\nnow");
  Localization::Hotfix("English", "new_key=Added by hot-fix");
  Localization::Hotfix("English", "new_key\tAdded again");  // a later line replaces an earlier one

  // Loading again keeps the hot-fixed texts over the file's entries, silently,
  // and drops the rest of the old texts.
  Localization::Load("quit_confirm=Original\naction_goto=Go");
  EXPECT_EQ(Localization::Get("quit_confirm"), "Fixed\nnow");
  EXPECT_EQ(Localization::Get("new_key"), "Added again");
  EXPECT_EQ(Localization::Get("action_goto"), "Go");
  // This key came from the first Load and was never hot-fixed, so the second Load drops it. Only
  // hot-fixed entries are carried over.
  EXPECT_EQ(Localization::Get("server_disconnect"), "");
  // The reloaded file says "Original" where the table holds "Fixed", which between two file
  // entries would be reported as a duplicate. A clash with a hot-fixed text is expected and stays
  // silent.
  EXPECT_TRUE(Errors(log).empty());
}

// The file name must equal the main file name of the current language exactly, and the line must
// yield both a key and a text. A call that fails either test is dropped.
TEST_F(LocalizationTest, HotfixAppliesOnlyToTheCurrentMainFile) {
  FullBuild();
  Localization::Load("quit_confirm=Original");
  // The first four rows fail on the file name. The last three name the right file but have no
  // separator, a blank text, or nothing at all.
  const char* ignored[][2] = {
      {"English2", "quit_confirm=From the second file"},
      {"Chinese", "quit_confirm=Another language"},
      {"english", "quit_confirm=Case differs"},
      {" English", "quit_confirm=Not exact"},
      {"English", "quit_confirm"},
      {"English", "quit_confirm=   "},
      {"English", ""},
  };
  for (const auto& line : ignored) Localization::Hotfix(line[0], line[1]);
  EXPECT_EQ(Localization::Get("quit_confirm"), "Original");
  // Looking up at once is not enough: a refused line could still have been remembered for later
  // loads. The reload brings that to light, since a remembered text would win over "Reloaded".
  Localization::Load("quit_confirm=Reloaded");
  EXPECT_EQ(Localization::Get("quit_confirm"), "Reloaded");
}

TEST_F(LocalizationTest, HotfixBeforeTheFirstLookupSurvivesIt) {
  // The hot-fix pass may run before any screen asks for a text: the first lookup
  // loads the texts and keeps the hot-fixed one.
  Localization::Hotfix("ChineseT", "version_check_error=Hot-fixed");
  // The shipped switches are kept here, so the current language is traditional Chinese, and its
  // main file is called "ChineseT", not by the full language name.
  EXPECT_EQ(Localization::Get("version_check_error"), "Hot-fixed");
}

TEST_F(LocalizationTest, LanguageChangeForgetsHotfixedTexts) {
  FullBuild();
  Localization::Hotfix("English", "quit_confirm=Fixed");
  Localization::SetLanguage(L::French);
  EXPECT_EQ(Localization::Get("quit_confirm"), "");
  // Loads the same key again, because an empty lookup alone would not show whether the fixed
  // English text was merely hidden and would come back with the next load.
  Localization::Load("quit_confirm=French text");
  EXPECT_EQ(Localization::Get("quit_confirm"), "French text");
}

// ---- Languages of the build and the preference --------------------------------

TEST_F(LocalizationTest, OfferedSetFollowsTheBuildSwitches) {
  // The order of each list matters as well as its contents: the first language is the default, the
  // one used when neither the preference nor the system language is offered.
  const struct {
    AuthenticationPipline pipeline;
    Company company;
    Localization::InnerLanguageSetting setting;
    std::vector<L> languages;
  } cases[] = {
      {AuthenticationPipline::Debug,
       Company::Tarnvel,
       Localization::InnerLanguageSetting::FullLanguage,
       {L::English, L::ChineseSimplified, L::ChineseTraditional, L::Japanese, L::Korean, L::Vietnamese, L::French,
        L::German}},
      {AuthenticationPipline::Debug,
       Company::Brasko,
       Localization::InnerLanguageSetting::Brasko,
       {L::ChineseTraditional}},
      {AuthenticationPipline::Quicksdk,
       Company::Brasko,
       Localization::InnerLanguageSetting::QuickSDK,
       {L::ChineseSimplified}},
      {AuthenticationPipline::Quicksdk,
       Company::Tarnvel,
       Localization::InnerLanguageSetting::QuickSDK,
       {L::ChineseSimplified}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Localization::InnerLanguageSettingName(c.setting));
    // Both switches are set in every case so that none depends on the case before. The last two
    // rows differ only in the company, which shows that the Quicksdk pipeline decides before the
    // company is looked at.
    Defines::AuthPipeline = c.pipeline;
    Defines::BuildForCompany = c.company;
    EXPECT_EQ(Localization::mInnerLanguageSetting(), c.setting);
    EXPECT_EQ(Localization::supportedLanguages(), c.languages);
    EXPECT_EQ(Localization::defaultLanguage(), c.languages.front());
  }
  // The shipped switches offer traditional Chinese only.
  Defines::ResetSwitches();
  EXPECT_EQ(Localization::mInnerLanguageSetting(), Localization::InnerLanguageSetting::Brasko);
}

TEST_F(LocalizationTest, FirstReadChoosesFromPreferenceThenSystemLanguage) {
  enum Build { Full, BraskoOnly, QuickSdk };
  // An offered stored language comes first, then the system language if it is offered, then the
  // default of the build. For example, a stored 999 with a French system gives French, while no
  // preference with a Russian system gives English.
  const struct {
    Build build;
    std::optional<int32_t> stored;  // the preference "Language"; none when absent
    L system;
    L expected;
  } cases[] = {
      {Full, std::nullopt, L::German, L::German},
      {Full, std::nullopt, L::Vietnamese, L::Vietnamese},
      {Full, std::nullopt, L::Korean, L::Korean},
      {Full, std::nullopt, L::Russian, L::English},
      {Full, std::nullopt, L::Chinese, L::ChineseSimplified},
      {Full, std::nullopt, L::ChineseSimplified, L::ChineseSimplified},
      {Full, std::nullopt, L::ChineseTraditional, L::ChineseTraditional},
      {Full, std::nullopt, L::Unknown, L::English},
      {Full, 15, L::French, L::German},  // a stored offered language wins
      {Full, 42, L::French, L::French},
      {Full, 6, L::Japanese, L::Japanese},  // undivided Chinese is never offered itself
      {BraskoOnly, 10, L::English, L::ChineseTraditional},
      {BraskoOnly, 10, L::ChineseTraditional, L::ChineseTraditional},
      {BraskoOnly, std::nullopt, L::Chinese, L::ChineseTraditional},
      {QuickSdk, 41, L::ChineseTraditional, L::ChineseSimplified},
      {QuickSdk, std::nullopt, L::English, L::ChineseSimplified},
      // Values no build knows fall back like an absent preference.
      {Full, 999, L::French, L::French},
      {Full, -1, L::Unknown, L::English},
      {Full, 2147483647, L::Korean, L::Korean},
  };
  for (const auto& c : cases) {
    // The -999 only labels a case without a preference in the failure message; it is never stored.
    SCOPED_TRACE(::testing::Message() << "build " << c.build << " stored " << c.stored.value_or(-999) << " system "
                                      << SystemLanguageName(c.system));
    // The first read fixes the language for the process, so without this reset every later case
    // would get the answer of the first one.
    ResetAll();
    if (c.build == Full) FullBuild();
    if (c.build == QuickSdk) Defines::AuthPipeline = AuthenticationPipline::Quicksdk;
    if (c.stored) Preferences::SetInt("Language", *c.stored);
    // Switches, preference and system language must all be in place before the next line, since
    // that call makes the choice.
    Localization::SetSystemLanguage(c.system);

    EXPECT_EQ(Localization::language(), c.expected);
    // Choosing stores nothing: the preference is as it was.
    EXPECT_EQ(Preferences::HasKey("Language"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(Preferences::GetInt("Language"), *c.stored);
    }
    // The choice holds for the process, whatever the system language does later.
    Localization::SetSystemLanguage(L::Korean);
    // Korean is offered by the full build, so choosing again at this point would change the result
    // of cases that expect another language.
    EXPECT_EQ(Localization::language(), c.expected);
  }
}

TEST_F(LocalizationTest, PreferenceOfAnotherTypeCountsAsAbsent) {
  FullBuild();
  Preferences::SetString("Language", "English");
  Localization::SetSystemLanguage(L::French);
  // The stored text is not read as a language name: if it were, the result would be English and
  // not the system's French.
  EXPECT_EQ(Localization::language(), L::French);
}

TEST_F(LocalizationTest, ChangingTheLanguageStoresItAndReloads) {
  FullBuild();
  Localization::SetSystemLanguage(L::German);
  Localization::Load("quit_confirm=German text");
  // The steps below compare against German as the current language, so the test stops here if the
  // choice went another way.
  ASSERT_EQ(Localization::language(), L::German);

  // The current language: nothing happens, no reload and no preference.
  Localization::SetLanguage(L::German);
  EXPECT_EQ(Localization::Get("quit_confirm"), "German text");
  EXPECT_FALSE(Preferences::HasKey("Language"));

  LogCapture log;
  Localization::SetLanguage(L::Japanese);
  EXPECT_EQ(Localization::language(), L::Japanese);
  // The preference holds the number of the enum value, 22 for Japanese, which is the form the
  // first read looks for.
  EXPECT_EQ(Preferences::GetInt("Language", 0), 22);
  EXPECT_EQ(Localization::Get("quit_confirm"), "");  // the old language's texts are gone
  // The log writes the message's line break as an escape.
  EXPECT_TRUE(log.Contains("Inner language setting is: FullLanguage\\n Current language is Japanese"));

  // A later process takes the stored language.
  Localization::Reset();
  // Reset forgets the choice but leaves the preferences alone. Japanese can then only come from
  // the stored 22: it is neither the German set as system language nor the English default.
  EXPECT_EQ(Localization::language(), L::Japanese);
}

// Each of these values is worked out from the current language on demand, so changing the language
// is enough to change them all; no texts need to be loaded.
TEST_F(LocalizationTest, DerivedCodesAndDatePatterns) {
  FullBuild();
  const char* kChineseDate = "yyyy/M/d tt h:mm";
  const char* kOtherDate = "MMM d yyyy h:mm tt";
  const char* kChineseChat = "M月d日 HH:mm";
  const char* kOtherChat = "MMM d HH:mm";
  const struct {
    L language;
    const char* strlang;
    L guide;
    bool chineseDates;
  } cases[] = {
      {L::ChineseSimplified, "cn", L::ChineseSimplified, true},
      {L::ChineseTraditional, "tw", L::ChineseTraditional, true},
      {L::Chinese, "en", L::ChineseSimplified, false},
      {L::English, "en", L::English, false},
      {L::French, "fr", L::English, false},
      {L::Japanese, "jp", L::English, false},
      {L::Korean, "kr", L::English, false},
      {L::Vietnamese, "en", L::English, false},
      {L::German, "en", L::English, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SystemLanguageName(c.language));
    // Undivided Chinese is accepted here although no build offers it: a refusal would keep the
    // language of the row before and yield "tw". Its guide pictures are the simplified ones, but
    // its code and date patterns are those of the other languages.
    Localization::SetLanguage(c.language);
    EXPECT_EQ(Localization::strlang(), c.strlang);
    EXPECT_EQ(Localization::guideImageLanguage(), c.guide);
    EXPECT_EQ(Localization::dateFormat(), c.chineseDates ? kChineseDate : kOtherDate);
    EXPECT_EQ(Localization::shortDateFormat(), c.chineseDates ? "yyyy.M.d" : "MMM d yyyy");
    EXPECT_EQ(Localization::chatDateFormat(), c.chineseDates ? kChineseChat : kOtherChat);
  }
}

TEST(SystemLanguageTest, NamesAndNumbers) {
  EXPECT_EQ(SystemLanguageName(L::Chinese), "Chinese");
  EXPECT_EQ(SystemLanguageName(L::English), "English");
  EXPECT_EQ(SystemLanguageName(L::French), "French");
  EXPECT_EQ(SystemLanguageName(L::German), "German");
  EXPECT_EQ(SystemLanguageName(L::Japanese), "Japanese");
  EXPECT_EQ(SystemLanguageName(L::Korean), "Korean");
  EXPECT_EQ(SystemLanguageName(L::Vietnamese), "Vietnamese");
  EXPECT_EQ(SystemLanguageName(L::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(SystemLanguageName(L::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(SystemLanguageName(L::Unknown), "Unknown");
  // A value without a name is given as its number, so a log line still shows which value it was.
  EXPECT_EQ(SystemLanguageName(static_cast<L>(43)), "43");
  EXPECT_EQ(SystemLanguageName(static_cast<L>(-1)), "-1");
}

// ---- Picture swaps -----------------------------------------------------------------

TEST_F(LocalizationTest, PictureOptionsPickLastMatchElseLastDefault) {
  using Option = LocalizeImage::LocalizeOption;
  // English appears twice, at the first and third place, and two options are marked as default.
  // Picking the last of each gives "title_en" for English and "title_default" for Korean. French
  // is matched by language, so its default mark plays no part.
  const std::vector<Option> options{
      {L::English, "title_en_old", false}, {L::French, "title_fr", true},  {L::English, "title_en", false},
      {L::Unknown, "title_default", true}, {L::German, "title_de", false},
  };
  const struct {
    L language;
    const char* sprite;
  } cases[] = {
      {L::English, "title_en"},
      {L::French, "title_fr"},
      {L::Korean, "title_default"},  // no option: the last default one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SystemLanguageName(c.language));
    const Option* chosen = LocalizeImage::Choose(options, c.language);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->sprite, c.sprite);
  }
  // With neither a match nor a default there is no option to return, and the caller gets null.
  EXPECT_EQ(LocalizeImage::Choose({{L::English, "en", false}}, L::Korean), nullptr);

  using RawOption = LocalizeRawImage::LocalizeOption;
  const std::vector<RawOption> raw{
      {L::English, "en", false, {100, 50}},
      {L::French, "fr", false, {120, 60}},
      {L::Unknown, "default", true, {1, 1}},
  };
  // The raw variant also tells whether the language itself matched. A fallback to the default
  // looks the same by texture alone, and the component needs the difference to decide about the
  // size.
  const auto matched = LocalizeRawImage::Choose(raw, L::French);
  ASSERT_NE(matched.option, nullptr);
  EXPECT_EQ(matched.option->texture, "fr");
  EXPECT_TRUE(matched.matched);
  const auto fallback = LocalizeRawImage::Choose(raw, L::Korean);
  ASSERT_NE(fallback.option, nullptr);
  EXPECT_EQ(fallback.option->texture, "default");
  EXPECT_FALSE(fallback.matched);
}

TEST_F(LocalizationTest, PictureComponentsLocalizeOnTheirFirstFrame) {
  FullBuild();
  Localization::SetLanguage(L::Korean);
  Engine engine;
  GameObject* object = GameObject::Create("Title");
  auto* image = object->AddComponent<LocalizeImage>();
  image->options = {{L::English, "en", false}, {L::French, "fr", false}, {L::Unknown, "default", true}};
  auto* raw = object->AddComponent<LocalizeRawImage>();
  raw->usePerfectSize = true;
  raw->options = {{L::Korean, "kr", false, {300, 80}}, {L::Unknown, "default", true, {1, 1}}};
  // The options are filled in after AddComponent has returned, so the choice has to wait for the
  // first frame; made any earlier it would see an empty list.
  EXPECT_EQ(image->sprite(), "");
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(image->sprite(), "default");
  EXPECT_EQ(raw->texture(), "kr");
  ASSERT_TRUE(raw->perfectSize().has_value());
  EXPECT_EQ(raw->perfectSize()->x, 300.0f);
  EXPECT_EQ(raw->perfectSize()->y, 80.0f);

  // A default option leaves the size as it was.
  raw->options = {{L::English, "en", false, {300, 80}}, {L::Unknown, "default", true, {1, 1}}};
  raw->Localize();
  EXPECT_EQ(raw->texture(), "default");
  // The size is emptied, not kept at the 300 by 80 of the call before: it has a value only when
  // the last Localize matched the language.
  EXPECT_FALSE(raw->perfectSize().has_value());
}

// ---- Texts from the bundle ---------------------------------------------------------

// A bundle "localization" packed from source texts and served by the bundle manager.
class LocalizationBundleTest : public LocalizationTest {
 protected:
  // The base goes first, because it restores the shipped switches and would otherwise undo the
  // full build.
  void SetUp() override {
    LocalizationTest::SetUp();
    FullBuild();
  }
  // Packs the texts (file name without ".txt" -> content) and starts the manager on
  // them; a text of the same name in another bundle is never read as localisation.
  void StartBundles(const PackedBundles::Texts& texts) {
    ASSERT_TRUE(mBundles.Start({{"localization", texts}, {"other", {{"English", "elsewhere=Not localisation"}}}}));
  }

  // Members are destroyed in reverse order, so the bundles go while the engine still exists.
  Engine mEngine;
  PackedBundles mBundles{"localization-bundle"};
};

TEST_F(LocalizationBundleTest, FirstLookupLoadsMainThenSecondText) {
  StartBundles({{"English", "quit_confirm=Main\\nline\nshared=Main text"},
                {"English2", "shared=Second text\nsecond_only=Second"},
                {"Chinese", "chinese_only=Chinese"}});
  // The capture has to be open before the first lookup, since the texts are loaded inside that
  // call and the duplicate is reported there.
  LogCapture log;
  EXPECT_EQ(Localization::Get("QUIT_CONFIRM"), "Main\nline");  // first lookup loads
  EXPECT_EQ(Localization::Get("shared"), "Main text");
  EXPECT_EQ(Localization::Get("second_only"), "Second");
  EXPECT_EQ(Localization::Get("chinese_only"), "");
  EXPECT_EQ(Localization::Get("elsewhere"), "");
  // The clash comes from "English2", but the message names the language and not the file.
  EXPECT_EQ(Errors(log), (std::vector<std::string>{"Localization: duplicated key 'shared' in English"}));
}

TEST_F(LocalizationBundleTest, HotfixedTextsSurviveBundleLoadsUntilTheLanguageChanges) {
  StartBundles({{"English", "quit_confirm=Original\naction_goto=Go"}, {"Chinese", "quit_confirm=Chinese text"}});
  // Nothing has been loaded yet, so the fix is set aside first and must win over "Original" when
  // the next lookup reads the bundle.
  Localization::Hotfix("English", "quit_confirm=Fixed");
  LogCapture log;
  EXPECT_EQ(Localization::Get("quit_confirm"), "Fixed");
  EXPECT_EQ(Localization::Get("action_goto"), "Go");
  // Without an argument Load reads the texts from the bundle again, so the fix has to be kept
  // across this path as well as across the lookup.
  Localization::Load();
  EXPECT_EQ(Localization::Get("quit_confirm"), "Fixed");
  EXPECT_TRUE(Errors(log).empty());

  Localization::SetLanguage(L::ChineseSimplified);
  // The change of language reads the text named "Chinese", and the fix made for English is not
  // laid over it even though the key is the same.
  EXPECT_EQ(Localization::Get("quit_confirm"), "Chinese text");
  EXPECT_EQ(Localization::Get("action_goto"), "");
}

TEST_F(LocalizationBundleTest, LanguageWithoutTextsGivesEmptyTexts) {
  StartBundles({{"English", "quit_confirm=Text"}});
  Localization::SetSystemLanguage(L::French);
  LogCapture log;
  EXPECT_EQ(Localization::Get("quit_confirm"), "");
  // French is offered by the full build but has no text in the bundle. That is an ordinary state,
  // so lookups give empty strings and no error is logged.
  EXPECT_TRUE(Errors(log).empty());
}

// ---- Sample data -------------------------------------------------------------------

TEST_F(LocalizationTest, SampleTextsHoldTheKeysInBothLanguages) {
  FullBuild();
  const std::string folder = std::string(GAME_SOURCE_DIR) + "/data/Bundles/localization";
  const char* keys[] = {"quit_confirm", "server_disconnect", "version_check_error", "purchase_not_enough_money",
                        "action_goto"};
  for (L language : {L::English, L::ChineseSimplified}) {
    SCOPED_TRACE(SystemLanguageName(language));
    // A new capture for each language lets a failure point to the language named in the trace.
    LogCapture log;
    Localization::LoadFromExternalPath(folder, language);
    // A missing key reads as an empty string, so a text that is not empty is the proof that the
    // key is there.
    for (const char* key : keys) EXPECT_NE(Localization::Get(key), "") << key;
    EXPECT_TRUE(Errors(log).empty());
  }
}

}  // namespace
