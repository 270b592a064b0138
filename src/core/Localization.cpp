/*
 * Turns text lines into a dictionary of lower-cased keys and serves lookups from it in the current
 * language. The first Get runs Load, which picks the language, clears the dictionary down to its
 * hot-fixed entries in BeginLoad, and hands the main file and then the second one to Parse. Hotfix
 * and Parse both cut their lines with CutLine, so their keys compare equal. mHotfixKeys ties the
 * two together: BeginLoad spares the keys in it and Parse skips them, so a hot-fix may arrive
 * before or after a load. The state is static and has no locking.
 */
#include "core/Localization.h"

#include <optional>
#include <utility>

#include "core/ABM.h"
#include "core/Defines.h"
#include "platform/Asset.h"
#include "platform/Files.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/TextParse.h"

namespace {

constexpr const char* kBundle = "localization";
constexpr const char* kPreferenceKey = "Language";
constexpr const char* kSecondFileSuffix = "2";

// Indexed by the numeric value of SystemLanguage, so the order must follow the enumeration:
// Japanese is 22 there and the entry at index 22 here. A new language needs its name at the same
// position.
constexpr std::array<std::string_view, 43> kLanguageNames{
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// Length of the white-space character at the start of `text` (0 when there is
// none): ASCII white space and the Unicode space, line and paragraph separators,
// so that a full-width space around a Chinese text is trimmed like a blank.
size_t LeadingSpaceLength(std::string_view t) {
  if (t.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(t[i]); };
  // The range from tab to carriage return takes in line feed, vertical tab and form feed as well.
  if (b(0) == ' ' || (b(0) >= '\t' && b(0) <= '\r')) return 1;
  // The two-byte UTF-8 forms of U+0085 (next line) and U+00A0 (no-break space).
  if (t.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (t.size() < 3) return 0;
  const unsigned c0 = b(0), c1 = b(1), c2 = b(2);
  if (c0 == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
  if (c0 == 0xE2 && c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
    return 3;                                            // U+2000-200A, 2028, 2029, 202F
  if (c0 == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
  if (c0 == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the white-space character at the end of `text` (0 when there is none).
size_t TrailingSpaceLength(std::string_view t) {
  // Tries the last one, two and three bytes as a white-space character. The length must equal n,
  // so that the character fills the whole suffix: for " a" the two-byte suffix starts with a blank
  // but gives 1, not 2, and nothing is trimmed. U+3000 (E3 80 80) matches only at n = 3.
  for (size_t n = 1; n <= 3 && n <= t.size(); ++n) {
    if (LeadingSpaceLength(t.substr(t.size() - n)) == n) return n;
  }
  return 0;
}

// Removes one white-space character per turn until the length found is 0; a text of blanks alone
// ends up empty. The result is a view into the caller's buffer and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (size_t n = LeadingSpaceLength(text)) text.remove_prefix(n);
  while (size_t n = TrailingSpaceLength(text)) text.remove_suffix(n);
  return text;
}

// A line cut into its trimmed, lower-cased key and its text with backslash-n
// turned into line breaks; nullopt unless both are there.
struct Entry {
  std::string key;
  std::string text;
};

// Example: "==Quit = Leave" has its key from index 2 up to the separator at 7, which gives "Quit "
// and then "quit"; the text after it is trimmed to "Leave".
std::optional<Entry> CutLine(std::string_view line) {
  const size_t keyBegin = line.find_first_not_of(Localization::separator);
  if (keyBegin == std::string_view::npos) return std::nullopt;
  const size_t keyEnd = line.find_first_of(Localization::separator, keyBegin);
  if (keyEnd == std::string_view::npos) return std::nullopt;
  // Only separators directly after the key are skipped, and a blank is not one. In "a = = b" the
  // search stops at the blank behind the first "=", so the text is "= b".
  const size_t textBegin = line.find_first_not_of(Localization::separator, keyEnd);
  if (textBegin == std::string_view::npos) return std::nullopt;

  // A key or text of blanks alone counts as missing: it would otherwise take the
  // key's first-entry place with nothing to show.
  const std::string_view key = Trim(line.substr(keyBegin, keyEnd - keyBegin));
  const std::string_view text = Trim(line.substr(textBegin));
  if (key.empty() || text.empty()) return std::nullopt;

  Entry entry{TextParse::AsciiLower(key), {}};
  entry.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the pair backslash and n is converted. Another backslash, or one at the very end, is
    // kept as it stands; the size test keeps the look-ahead inside the text.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      entry.text += '\n';
      ++i;
    } else {
      entry.text += text[i];
    }
  }
  return entry;
}

bool Contains(const std::vector<SystemLanguage>& languages, SystemLanguage language) {
  for (SystemLanguage l : languages) {
    if (l == language) return true;
  }
  return false;
}

bool IsSimplifiedOrTraditional(SystemLanguage language) {
  return language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional;
}

}  // namespace

// These names serve both as asset names in the bundle and as the file names Hotfix compares with.
// Each language offered in mLanguages needs an entry, since without one Load reads no texts and
// Hotfix ignores its lines.
const std::unordered_map<SystemLanguage, std::string> Localization::mLocalizeFiles{
    {SystemLanguage::English, "English"},
    {SystemLanguage::ChineseSimplified, "Chinese"},
    {SystemLanguage::ChineseTraditional, "ChineseT"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
};

// Indexed by the value of InnerLanguageSetting, so the three lists must keep that order. None may
// be empty, because defaultLanguage takes the first element.
const std::array<std::vector<SystemLanguage>, 3> Localization::mLanguages{{
    {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional,
     SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Vietnamese, SystemLanguage::French,
     SystemLanguage::German},
    {SystemLanguage::ChineseSimplified},
    {SystemLanguage::ChineseTraditional},
}};

// Holds keys in the same lower-cased form as mDictionary.
std::set<std::string> Localization::mHotfixKeys;
std::unordered_map<std::string, std::string> Localization::mDictionary;
bool Localization::mLoaded = false;
// Unknown means not chosen yet and makes language() choose on its next call.
SystemLanguage Localization::mLanguage = SystemLanguage::Unknown;
SystemLanguage Localization::mSystemLanguage = SystemLanguage::Unknown;
Localization::ServerTimeTagFilter Localization::mServerTimeTagFilter = nullptr;

std::string SystemLanguageName(SystemLanguage language) {
  const auto value = static_cast<int32_t>(language);
  if (value >= 0 && static_cast<size_t>(value) < kLanguageNames.size()) return std::string(kLanguageNames[value]);
  return std::to_string(value);
}

std::string Localization::InnerLanguageSettingName(InnerLanguageSetting setting) {
  switch (setting) {
    case InnerLanguageSetting::FullLanguage:
      return "FullLanguage";
    case InnerLanguageSetting::QuickSDK:
      return "QuickSDK";
    case InnerLanguageSetting::Brasko:
      return "Brasko";
  }
  return std::to_string(static_cast<int32_t>(setting));
}

std::string Localization::Get(std::string_view key) {
  // Hotfix leaves mLoaded alone, so a dictionary that holds only hot-fixed texts still gets its
  // files here.
  if (!mLoaded) Load();
  if (key.empty()) return {};
  const auto it = mDictionary.find(TextParse::AsciiLower(key));
  if (it == mDictionary.end()) return {};
  // The tag search spares texts without a time tag the call to the filter. The stored text keeps
  // its tags, so each lookup is filtered afresh.
  if (mServerTimeTagFilter && it->second.find("[time=") != std::string::npos) return mServerTimeTagFilter(it->second);
  return it->second;
}

void Localization::SetServerTimeTagFilter(ServerTimeTagFilter filter) { mServerTimeTagFilter = filter; }

SystemLanguage Localization::language() {
  // The choice is kept once made, so a system language set afterwards has no effect on it until
  // Reset.
  if (mLanguage != SystemLanguage::Unknown) return mLanguage;
  const auto& offered = supportedLanguages();
  // The preference may hold anything (another build's language, a number outside
  // the enumeration): only an offered language is taken from it.
  mLanguage =
      static_cast<SystemLanguage>(Preferences::GetInt(kPreferenceKey, static_cast<int32_t>(SystemLanguage::Unknown)));
  if (mLanguage == SystemLanguage::Unknown || !Contains(offered, mLanguage)) {
    // The undivided Chinese has no text file of its own and maps to the simplified one. System
    // languages not listed here, English among them, take the build's default.
    switch (mSystemLanguage) {
      case SystemLanguage::Vietnamese:
      case SystemLanguage::French:
      case SystemLanguage::German:
      case SystemLanguage::Japanese:
      case SystemLanguage::Korean:
      case SystemLanguage::ChineseTraditional:
        mLanguage = mSystemLanguage;
        break;
      case SystemLanguage::Chinese:
      case SystemLanguage::ChineseSimplified:
        mLanguage = SystemLanguage::ChineseSimplified;
        break;
      default:
        mLanguage = defaultLanguage();
        break;
    }
    // The system language may not be offered either: with only simplified Chinese offered, a
    // Japanese phone first gives Japanese here and then falls back to ChineseSimplified.
    if (!Contains(offered, mLanguage)) mLanguage = defaultLanguage();
  }
  return mLanguage;
}

void Localization::SetLanguage(SystemLanguage value) {
  // Compares with the stored choice and not with language(), so a call made before any choice goes
  // through even for the language that would have been picked.
  if (value == mLanguage) return;
  mLanguage = value;
  // Must come before Load: BeginLoad keeps the texts whose keys are in this set and Parse would
  // skip the new language's entries for them, leaving the old language's texts in place. mLanguage
  // must be set by then too, as Load reads it for the file name.
  mHotfixKeys.clear();
  Load();
  Preferences::SetInt(kPreferenceKey, static_cast<int32_t>(value));
  Log::Info("Inner language setting is: {0}\n Current language is {1}",
            InnerLanguageSettingName(mInnerLanguageSetting()), SystemLanguageName(value));
}

const std::vector<SystemLanguage>& Localization::supportedLanguages() {
  return mLanguages[static_cast<size_t>(mInnerLanguageSetting())];
}

SystemLanguage Localization::defaultLanguage() { return supportedLanguages().front(); }

Localization::InnerLanguageSetting Localization::mInnerLanguageSetting() {
  // The pipeline is tested first, so it decides when both switches are set.
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk) return InnerLanguageSetting::QuickSDK;
  if (Defines::BuildForCompany == Company::Brasko) return InnerLanguageSetting::Brasko;
  return InnerLanguageSetting::FullLanguage;
}

void Localization::Hotfix(std::string_view fileName, std::string_view line) {
  const std::string mainFile = FileName(language());
  if (mainFile.empty() || fileName != mainFile) return;
  auto entry = CutLine(line);
  if (!entry) return;
  // The key is copied into the set before the next statement moves it into the dictionary; the
  // other way round an empty or unspecified key would be recorded.
  mHotfixKeys.insert(entry->key);
  mDictionary.insert_or_assign(std::move(entry->key), std::move(entry->text));
}

void Localization::Load() {
  // Runs before the files are looked up, so a missing file leaves the hot-fixed texts alone and
  // not the previous texts.
  BeginLoad();
  const std::string mainFile = FileName(language());
  if (mainFile.empty()) return;
  if (const auto asset = LoadAsset(mainFile)) Parse(asset->text());
  // The second file is optional: most languages have none, which is not worth a warning.
  if (const auto asset = ABM::TryLoad<TextAsset>(kBundle, mainFile + kSecondFileSuffix)) Parse(asset->text());
}

void Localization::Load(std::string_view text) {
  BeginLoad();
  Parse(text);
}

void Localization::LoadFromExternalPath(const std::string& folder, SystemLanguage language) {
  // Tested before BeginLoad, so that a refused language leaves the present texts untouched.
  if (!Contains(supportedLanguages(), language)) return;
  BeginLoad();
  const std::string mainFile = FileName(language);
  // The main file goes first because the first entry of a key wins in Parse. A file that is
  // missing or can't be read is passed over.
  for (const std::string& name : {mainFile, mainFile + kSecondFileSuffix}) {
    const std::string path = Files::Join(folder, name + ".txt");
    std::string content;
    if (Files::Exists(path) && Files::ReadText(path, content)) Parse(content);
  }
}

void Localization::Parse(std::string_view content) {
  // A byte-order mark would otherwise become part of the first key.
  const std::string_view text = TextParse::WithoutByteOrderMark(content);
  TextParse::ForEachLine(text, TextParse::LineEnds::Any, [](std::string_view line) {
    auto entry = CutLine(line);
    if (!entry) return;
    // A hot-fixed text replaces the file's entry without a word; only a key the
    // texts themselves give twice is a duplicate.
    if (mHotfixKeys.contains(entry->key)) return;
    // The dictionary also holds entries of texts parsed earlier, so a clash between the main and
    // the second file is found here as well as one within a single file.
    if (const auto found = mDictionary.find(entry->key); found != mDictionary.end()) {
      // The same text again (a second file repeating the main one, as the designers'
      // folder does for its gear texts) loses nothing; only a different text is a slip.
      if (found->second == entry->text) return;
      Log::Error("Localization: duplicated key '" + entry->key + "' in " + SystemLanguageName(language()));
      return;
    }
    mDictionary.emplace(std::move(entry->key), std::move(entry->text));
  });
}

std::string Localization::strlang() {
  // Offered languages without a case of their own, German and Vietnamese, share "en".
  switch (language()) {
    case SystemLanguage::ChineseSimplified:
      return "cn";
    case SystemLanguage::ChineseTraditional:
      return "tw";
    case SystemLanguage::French:
      return "fr";
    case SystemLanguage::Japanese:
      return "jp";
    case SystemLanguage::Korean:
      return "kr";
    default:
      return "en";
  }
}

SystemLanguage Localization::guideImageLanguage() {
  switch (language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return SystemLanguage::ChineseSimplified;
    case SystemLanguage::ChineseTraditional:
      return SystemLanguage::ChineseTraditional;
    default:
      return SystemLanguage::English;
  }
}

std::string Localization::dateFormat() {
  // The Chinese cultures write the AM/PM designator before the time.
  return IsSimplifiedOrTraditional(language()) ? "yyyy/M/d tt h:mm" : "MMM d yyyy h:mm tt";
}

std::string Localization::shortDateFormat() {
  return IsSimplifiedOrTraditional(language()) ? "yyyy.M.d" : "MMM d yyyy";
}

std::string Localization::chatDateFormat() {
  return IsSimplifiedOrTraditional(language()) ? "M月d日 HH:mm" : "MMM d HH:mm";
}

SystemLanguage Localization::systemLanguage() { return mSystemLanguage; }

void Localization::SetSystemLanguage(SystemLanguage language) { mSystemLanguage = language; }

void Localization::Reset() {
  mHotfixKeys.clear();
  mDictionary.clear();
  mLoaded = false;
  mLanguage = SystemLanguage::Unknown;
  mSystemLanguage = SystemLanguage::Unknown;
}

std::shared_ptr<TextAsset> Localization::LoadAsset(const std::string& assetName) {
  return ABM::Load<TextAsset>(kBundle, assetName);
}

std::string Localization::FileName(SystemLanguage language) {
  const auto it = mLocalizeFiles.find(language);
  return it == mLocalizeFiles.end() ? std::string() : it->second;
}

void Localization::BeginLoad() {
  // Set before anything is read, so a load that finds no file is not tried again on each Get.
  mLoaded = true;
  // Traditional texts draw with the traditional glyph forms.
  FontLibrary::UseTraditionalCjk(language() == SystemLanguage::ChineseTraditional);
  // With no hot-fixed keys this empties the dictionary.
  std::erase_if(mDictionary, [](const auto& item) { return !mHotfixKeys.contains(item.first); });
}
