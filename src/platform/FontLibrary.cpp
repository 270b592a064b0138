#include "platform/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TextParse.h"

namespace {

struct FontLibraryState {
  std::vector<std::string> defaultFamilies{std::string(FontLibrary::kLatinFamily),
                                           std::string(FontLibrary::kCjkFamily)};
  std::vector<std::unique_ptr<Font>> fonts;
  // Per family and weight: the face, or null when the family is not installed.
  std::map<std::pair<std::string, bool>, const Font*, std::less<>> faces;
  std::map<std::pair<std::string, bool>, std::vector<const Font*>, std::less<>> chains;
  std::set<std::string, std::less<>> reportedMissing;
  bool reportedNoFont = false;
  bool reportedScripts = false;
  uint64_t generation = 1;
};

// fontconfig, started on the first look-up and finished at exit (it keeps its
// configuration until then).
class FontconfigSession {
 public:
  static bool Ready() {
    static FontconfigSession session;
    return session.mReady;
  }
  ~FontconfigSession() {
    if (mReady) FcFini();
  }

 private:
  FontconfigSession() : mReady(FcInit() == FcTrue) {}
  bool mReady;
};

FontLibraryState& FontState() {
  static FontLibraryState state;
  return state;
}

struct FontFileFace {
  std::string path;
  int index = 0;
};

// Whether any of the pattern's family names is `family`, ignoring ASCII case:
// fontconfig always answers with its best match, which may be another family.
bool FontPatternHasFamily(FcPattern* pattern, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (TextParse::EqualsIgnoreAsciiCase(reinterpret_cast<const char*>(name), family)) return true;
  return false;
}

// The installed file of a family at a weight; none when the family is not installed,
// or, for bold, when it has no bold face.
std::optional<FontFileFace> FontLookUp(std::string_view family, bool bold) {
  if (!FontconfigSession::Ready()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFileFace> found;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  if (FontPatternHasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      (!bold || weight >= FC_WEIGHT_DEMIBOLD)) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    found = FontFileFace{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  return found;
}

// A family's face at a weight, bold falling back to regular; null when not installed.
const Font* FontFace(const std::string& family, bool bold) {
  FontLibraryState& s = FontState();
  const auto key = std::make_pair(family, bold);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  const Font* face = nullptr;
  if (std::optional<FontFileFace> file = FontLookUp(family, bold)) {
    const int id = static_cast<int>(s.fonts.size());
    if (std::unique_ptr<Font> font = Font::Open(id, family, file->path, file->index, bold)) {
      face = font.get();
      s.fonts.push_back(std::move(font));
    }
  } else if (bold) {
    face = FontFace(family, false);
  }
  s.faces.emplace(key, face);
  return face;
}

void FontAppendUnique(std::vector<const Font*>& chain, const Font* face) {
  if (!face) return;
  for (const Font* f : chain)
    if (f == face) return;
  chain.push_back(face);
}

}  // namespace

const std::vector<const Font*>& FontLibrary::Chain(std::string_view family, bool bold) {
  AssertMainThread("FontLibrary::Chain");
  FontLibraryState& s = FontState();
  if (auto it = s.chains.find(std::make_pair(std::string(family), bold)); it != s.chains.end()) return it->second;

  std::vector<const Font*> chain;
  const Font* own = family.empty() ? nullptr : FontFace(std::string(family), bold);
  FontAppendUnique(chain, own);
  for (const std::string& fallback : s.defaultFamilies) FontAppendUnique(chain, FontFace(fallback, bold));

  if (chain.empty()) {
    if (!s.reportedNoFont)
      Log::Error(
          "No font is installed (looked for {0}): text lays out with zero-size glyphs",
          family.empty() ? s.defaultFamilies.empty() ? std::string() : s.defaultFamilies.front() : std::string(family));
    s.reportedNoFont = true;
  } else if (!family.empty() && !own && s.reportedMissing.insert(std::string(family)).second) {
    Log::Warning("Font {0} is not installed, using {1}", family, chain.front()->family());
  }
  return s.chains.emplace(std::make_pair(std::string(family), bold), std::move(chain)).first->second;
}

std::vector<std::string_view> FontLibrary::ReportMissingScripts() {
  std::vector<std::string_view> missing;
  const std::vector<const Font*>& chain = Chain("", false);
  for (const Script& script : kScripts) {
    const bool drawn =
        std::any_of(chain.begin(), chain.end(), [&](const Font* f) { return f->GlyphIndex(script.sample) != 0; });
    if (!drawn) missing.push_back(script.name);
  }
  FontLibraryState& s = FontState();
  if (s.reportedScripts) return missing;
  s.reportedScripts = true;
  for (const Script& script : kScripts)
    if (std::find(missing.begin(), missing.end(), script.name) != missing.end())
      Log::Warning(
          "No font for {0} text is installed: its characters show as boxes (install the Debian package {1}, "
          "which provides {2})",
          script.name, script.package, script.family);
  return missing;
}

const Font* FontLibrary::Find(int id) {
  const FontLibraryState& s = FontState();
  return id >= 0 && id < static_cast<int>(s.fonts.size()) ? s.fonts[static_cast<size_t>(id)].get() : nullptr;
}

uint64_t FontLibrary::generation() { return FontState().generation; }

void FontLibrary::SetDefaultFamilies(std::vector<std::string> families) {
  Clear();
  FontState().defaultFamilies = std::move(families);
}

void FontLibrary::UseTraditionalCjk(bool traditional) {
  // One CJK face in the chain: both are faces of one large file, and every face of a
  // chain is opened when text first needs it.
  const bool swap = traditional && FontLookUp(kCjkTraditionalFamily, false).has_value();
  std::vector<std::string> families;
  for (const std::string& family : FontState().defaultFamilies) {
    if (family == kCjkTraditionalFamily) families.emplace_back(kCjkFamily);
    else if (family == kCjkFamily && swap) families.emplace_back(kCjkTraditionalFamily);
    else families.push_back(family);
  }
  if (families == FontState().defaultFamilies) return;
  SetDefaultFamilies(std::move(families));
  // Opened now, as the start-up check opens the first chain, not in the frame of the
  // first text that needs them.
  (void)Chain("", false);
}

void FontLibrary::Clear() {
  FontLibraryState& s = FontState();
  const uint64_t generation = s.generation + 1;
  s = FontLibraryState();
  s.generation = generation;
}
