#pragma once
// The installed fonts, found by family name through fontconfig and opened on first use:
// nothing loads until the first text is measured. A text draws with a chain of faces: a
// code point its own family lacks is taken from the next face of the chain, which ends
// with a Latin and a CJK face. Main-thread only.
// Users: platform (text layout, glyph atlas, the Text component).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Font;

class FontLibrary {
 public:
  // The families every chain ends with, in lookup order.
  static constexpr std::string_view kLatinFamily = "DejaVu Sans";
  static constexpr std::string_view kCjkFamily = "Noto Sans CJK SC";
  // The CJK family with traditional glyph forms and centred full-width punctuation.
  static constexpr std::string_view kCjkTraditionalFamily = "Noto Sans CJK TC";

  // The faces a text of `family` ("" for the default families only) draws with, in
  // lookup order: the family's own face, then the default families' faces. Bold takes
  // each family's bold face where one is installed, else its regular one. A family that
  // is not installed logs once ("Font {0} is not installed, using {1}"); with no font
  // installed at all the chain is empty, logged once as an error, and text lays out
  // with zero-size glyphs.
  static const std::vector<const Font*>& Chain(std::string_view family, bool bold);
  // The face of an id (Font::id()); null when none.
  static const Font* Find(int id);

  // A script the sample languages write in, the family the default chain takes it from
  // and the Debian package that installs that family.
  struct Script {
    std::string_view name;
    char32_t sample;  // a character every font for the script has
    std::string_view family;
    std::string_view package;
  };
  static constexpr Script kScripts[] = {
      {"Latin", U'A', kLatinFamily, "fonts-dejavu-core"},
      {"CJK", U'\u4E2D', kCjkFamily, "fonts-noto-cjk"},
  };
  // At start-up: for each script that no face of the default chain draws, a warning
  // naming the package that provides its font, so text that shows as boxes says why;
  // once until Clear. Returns the scripts missing.
  static std::vector<std::string_view> ReportMissingScripts();

  // Changes counted by generation(): a layout or glyph made before a change is stale.
  static uint64_t generation();
  // Replaces the default families (tests use missing ones to see a machine without
  // fonts); drops everything loaded, as Clear does.
  static void SetDefaultFamilies(std::vector<std::string> families);
  // Traditional Chinese text draws its CJK characters from kCjkTraditionalFamily in place
  // of kCjkFamily (kept where it is not installed); other text from kCjkFamily. Drops
  // what was loaded only when the chain changes.
  static void UseTraditionalCjk(bool traditional);
  // Drops every face, chain and logged miss and restores the default families.
  static void Clear();
};
