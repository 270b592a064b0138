#pragma once
// Localization: the player-visible texts of the current language, keyed by text
// keys ("quit_confirm"), one copy per process, main thread only.
//
// The language is chosen on first use from the stored preference "Language" or,
// failing that, from the system language, and is always one the build offers. The
// texts come from the bundle "localization": a main text per language ("English")
// and an optional second one ("English2"), read on the first lookup. Hot-fix lines
// for the current language's main text replace texts at once and survive later
// loads, until the language changes.
//
// Text format, one entry per line: separators ("=" or tab) before the key are
// skipped, the key ends at the next separator, separators right after it are
// skipped, and the rest of the line is the text (which may hold "=" and tabs).
// Key and text are trimmed; the key is lower-cased; "\n" written as backslash-n in
// the text becomes a line break. The first entry of a key wins; a later entry with
// another text is logged as a duplicate (the same text again is not). Lines without a key
// or a text are ignored.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TextAsset;

// The platform's language numbers, as the system reports them and the preference
// "Language" stores them.
enum class SystemLanguage : int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,  // the system's undivided Chinese
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,  // no language chosen yet
};

// The value's name ("ChineseTraditional"); a number outside the enumeration gives
// its decimal digits.
std::string SystemLanguageName(SystemLanguage language);

class Localization {
 public:
  // Which set of languages the build offers.
  enum class InnerLanguageSetting : int32_t {
    FullLanguage = 0,
    QuickSDK = 1,  // the aggregator SDK's channel: simplified Chinese only
    Brasko = 2,    // builds for Brasko: traditional Chinese only
  };
  static std::string InnerLanguageSettingName(InnerLanguageSetting setting);

  // The text of a key in the current language; loads the texts on first use. An
  // empty or unknown key gives the empty text. A text holding server-time tags
  // ("[time=20:30]") comes back with them replaced by the installed filter.
  static std::string Get(std::string_view key);

  // Replaces the server-time tags of a text. The network library, which owns the
  // server clock, installs it at start-up; without one, texts come back as stored.
  using ServerTimeTagFilter = std::string (*)(std::string_view text);
  static void SetServerTimeTagFilter(ServerTimeTagFilter filter);

  // The current language, chosen on the first read. Choosing stores and loads nothing.
  static SystemLanguage language();
  // Changes the language: forgets the hot-fixed keys, loads the new language's
  // texts and stores it under "Language". Setting the current language does nothing.
  static void SetLanguage(SystemLanguage value);

  // The option a localized picture shows for a language, from options that each have
  // a language and an isDefault flag: the last one for that language, else the last
  // default one; null when neither exists. The flag is set when the option is the
  // language's own.
  template <class Option>
  static std::pair<const Option*, bool> ChooseOption(const std::vector<Option>& options, SystemLanguage language) {
    const Option* matched = nullptr;
    const Option* fallback = nullptr;
    for (const Option& option : options) {
      if (option.language == language) matched = &option;
      if (option.isDefault) fallback = &option;
    }
    return matched ? std::pair{matched, true} : std::pair{fallback, false};
  }

  // The languages the build offers, in offering order; the first is the default.
  static const std::vector<SystemLanguage>& supportedLanguages();
  static SystemLanguage defaultLanguage();
  // The offered set, from the build switches of Defines.
  static InnerLanguageSetting mInnerLanguageSetting();

  // One hot-fix line for the text file `fileName`: applied only when it names the
  // current language's main file. Called by the hot-fix pass.
  static void Hotfix(std::string_view fileName, std::string_view line);

  // Replaces the texts (hot-fixed ones stay) by the current language's bundle texts.
  static void Load();
  // Replaces the texts (hot-fixed ones stay) by those of one text; designer tools.
  static void Load(std::string_view text);
  // Replaces the texts (hot-fixed ones stay) by folder/<file>.txt and
  // folder/<file>2.txt of an offered language, without changing the current
  // language; the offline test client. An unoffered language does nothing.
  static void LoadFromExternalPath(const std::string& folder, SystemLanguage language);
  // Adds the entries of one text; keys already present are kept.
  static void Parse(std::string_view content);

  // Short code ("en", "cn", "tw", "jp", "kr", "fr"), the language of guide
  // pictures, and the date patterns of the current language.
  static std::string strlang();
  static SystemLanguage guideImageLanguage();
  static std::string dateFormat();
  static std::string shortDateFormat();
  static std::string chatDateFormat();

  // The phone's system language. Stands in for the device facts service until the
  // platform reports it; Unknown until set, which maps to the default language.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);

  // Puts every static back as a fresh process has it (language unchosen, no texts,
  // no hot-fixed keys, system language unknown); for tests.
  static void Reset();

  // The key/text separators of a text line.
  static constexpr std::string_view separator = "=\t";

 private:
  // The one read from the bundle "localization"; null when the asset is missing.
  static std::shared_ptr<TextAsset> LoadAsset(const std::string& assetName);
  // The text file name of a language, or empty when it has none.
  static std::string FileName(SystemLanguage language);
  // Drops every text whose key is not hot-fixed, and marks the texts loaded.
  static void BeginLoad();

  static const std::unordered_map<SystemLanguage, std::string> mLocalizeFiles;
  static const std::array<std::vector<SystemLanguage>, 3> mLanguages;
  static std::set<std::string> mHotfixKeys;
  static std::unordered_map<std::string, std::string> mDictionary;
  static bool mLoaded;
  static SystemLanguage mLanguage;
  static SystemLanguage mSystemLanguage;
  static ServerTimeTagFilter mServerTimeTagFilter;
};
