/*
 * Reads atlas JSON into sprites and keeps the process-wide registry in which sprites and textures
 * are looked up. Load parses and checks a whole atlas into an entry of its own, and only then puts
 * it into the registry, rebuilds the name index and raises the generation. The finders hand out
 * plain pointers into the registry, so a pointer may be kept only while the generation stays the
 * same. The registry has no lock: the public calls that look up or change its entries assert the
 * main thread.
 */
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Sprite.h"
#include "platform/TemplateBuilder.h"
#include "platform/Texture2D.h"

namespace {

using json = nlohmann::ordered_json;

// One loaded atlas, the owner of its sprites. Lookups return addresses inside `sprites`, which
// hold because a std::map never moves its nodes and the entry itself stays put behind a unique_ptr
// while the registry's vector grows.
struct SpriteAtlasEntry {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  std::map<std::string, Sprite, std::less<>> sprites;
};

// Main thread only. Maps compare with std::less<> so that a string_view finds a name
// without building a string.
struct SpriteAtlasRegistry {
  std::vector<std::unique_ptr<SpriteAtlasEntry>> atlases;  // load order: later ones win
  // Points into the entries of `atlases` and owns nothing, so it has to be rebuilt or cleared
  // whenever an entry goes.
  std::map<std::string, const Sprite*, std::less<>> byName;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
  std::set<std::string, std::less<>> loggedSprites;
  std::set<std::string, std::less<>> loggedTextures;
  std::set<std::string, std::less<>> loggedRichText;
  // Starts at 1 and only goes up, so a cache that begins with 0 sees its first lookup as out of
  // date.
  uint64_t generation = 1;

  // Walks the atlases in load order and lets a later one overwrite: when the first and the third
  // both hold "x", byName["x"] ends on the third's sprite, while FindInAtlas still reaches the
  // first's.
  void RebuildNames() {
    byName.clear();
    for (auto& atlas : atlases)
      for (auto& [name, sprite] : atlas->sprites) byName[name] = &sprite;
  }
};

SpriteAtlasRegistry& Registry() {
  static SpriteAtlasRegistry registry;
  return registry;
}

// Reads an array of exactly `count` finite numbers.
bool SpriteAtlasNumbers(const json& value, size_t count, double* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<double>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// A sprite's entry; false when malformed (logged), true with `skip` set when the
// sprite is well formed but does not fit the texture (logged, left out).
bool ReadAtlasSprite(const TemplateParser& parser, const json& j, const std::string& at, const Texture2D& texture,
                     Sprite& sprite, bool& skip) {
  skip = false;
  if (!j.is_object()) {
    parser.Error(at, "expects a sprite object");
    return false;
  }
  // Shape errors come before the fit checks, as they fail the whole atlas while a misfit drops one
  // sprite: a negative border is an error even when the rect also leaves the texture.
  double rect[4];
  auto r = j.find("rect");
  if (r == j.end() || !SpriteAtlasNumbers(*r, 4, rect)) {
    parser.Error(TemplateParser::Child(at, "rect"), "expects [x, y, width, height]");
    return false;
  }
  double border[4] = {0, 0, 0, 0};
  if (auto b = j.find("border"); b != j.end()) {
    if (!SpriteAtlasNumbers(*b, 4, border) || border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0) {
      parser.Error(TemplateParser::Child(at, "border"), "expects [left, bottom, right, top], none negative");
      return false;
    }
  }
  double pivot[2] = {0.5, 0.5};
  if (auto p = j.find("pivot"); p != j.end() && !SpriteAtlasNumbers(*p, 2, pivot)) {
    parser.Error(TemplateParser::Child(at, "pivot"), "expects [x, y]");
    return false;
  }
  const double w = texture.width(), h = texture.height();
  // A rect may touch the edge: in a texture 1024 wide, x 1000 with width 24 fits and width 25 is
  // skipped.
  if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > w || rect[1] + rect[3] > h) {
    parser.Error(TemplateParser::Child(at, "rect"),
                 fmt::format("[{}, {}, {}, {}] is empty or leaves the {}x{} texture; sprite skipped", rect[0], rect[1],
                             rect[2], rect[3], texture.width(), texture.height()));
    skip = true;
    return true;
  }
  if (border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3]) {
    parser.Error(TemplateParser::Child(at, "border"), "is wider or taller than the sprite; sprite skipped");
    skip = true;
    return true;
  }
  sprite.texture = nullptr;  // set by the caller
  sprite.rect = {static_cast<float>(rect[0]), static_cast<float>(rect[1]), static_cast<float>(rect[2]),
                 static_cast<float>(rect[3])};
  sprite.border = {static_cast<float>(border[0]), static_cast<float>(border[1]), static_cast<float>(border[2]),
                   static_cast<float>(border[3])};
  sprite.pivot = {static_cast<float>(pivot[0]), static_cast<float>(pivot[1])};
  // Pixels become fractions of the texture, divided in double before narrowing: [256, 128, 64, 32]
  // in 1024 x 512 gives 0.25, 0.25, 0.3125, 0.3125. The sizes are above zero here, as Load turns
  // other textures away.
  sprite.uv = {static_cast<float>(rect[0] / w), static_cast<float>(rect[1] / h),
               static_cast<float>((rect[0] + rect[2]) / w), static_cast<float>((rect[1] + rect[3]) / h)};
  return true;
}

// Fills `atlas` as it goes and returns false at the first malformed part, leaving it half filled;
// Load then throws the entry away. A sprite that merely does not fit is left out and the reading
// goes on.
bool ReadAtlas(const TemplateParser& parser, const json& j, const std::shared_ptr<Texture2D>& texture,
               SpriteAtlasEntry& atlas) {
  if (!j.is_object()) {
    parser.Error("/", "expects an atlas object");
    return false;
  }
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    parser.Error("/name", "expects the atlas's name");
    return false;
  }
  atlas.name = name->get<std::string>();
  if (auto t = j.find("texture"); t != j.end() && !t->is_string()) {
    parser.Error("/texture", "expects the texture's file name");
    return false;
  }
  // Only an integer literal passes: 1024.0 is refused even for a texture 1024 wide. A missing key
  // is fine.
  for (const char* key : {"width", "height"}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    const int actual = key[0] == 'w' ? texture->width() : texture->height();
    if (!it->is_number_integer() || it->get<int64_t>() != actual) {
      parser.Error(TemplateParser::Child("", key), fmt::format("expects the texture's {}, {}", key, actual));
      return false;
    }
  }
  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) {
    parser.Error("/sprites", "expects an object of sprites by name");
    return false;
  }
  for (auto& [key, value] : sprites->items()) {
    const std::string at = TemplateParser::Child("/sprites", key);
    if (key.empty()) {
      parser.Error(at, "expects a sprite name");
      return false;
    }
    Sprite sprite;
    bool skip = false;
    if (!ReadAtlasSprite(parser, value, at, *texture, sprite, skip)) return false;
    if (skip) continue;
    sprite.name = key;
    sprite.atlas = atlas.name;
    sprite.texture = texture;
    atlas.sprites.insert_or_assign(key, std::move(sprite));
  }
  return true;
}

// Returns `found`; a miss is logged the first time its name misses.
template <class T>
const T* LogFirstMiss(const T* found, std::string_view name, std::set<std::string, std::less<>>& logged,
                      std::string_view format) {
  // The name stays remembered even if it is found later, so a caller that asks on every frame logs
  // its miss once until Clear.
  if (!found && !logged.contains(name)) {
    logged.emplace(name);
    Log::Warning(format, name);
  }
  return found;
}

}  // namespace

bool SpriteAtlas::Load(std::string_view atlasJson, std::shared_ptr<Texture2D> texture, std::string_view source) {
  AssertMainThread("SpriteAtlas::Load");
  const TemplateParser parser{std::string(source)};
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    parser.Error("/", "the atlas has no texture");
    return false;
  }
  std::optional<json> j = parser.ParseJson(atlasJson);
  if (!j) return false;
  auto atlas = std::make_unique<SpriteAtlasEntry>();
  atlas->texture = texture;
  // Everything that can refuse the atlas happens before the registry is touched, so a failed load
  // leaves an older atlas of that name in use and the generation as it was.
  if (!ReadAtlas(parser, *j, texture, *atlas)) return false;

  // A second load of an atlas name replaces the first one whole, as the latest atlas.
  SpriteAtlasRegistry& r = Registry();
  // Runs before the push: the new entry has the same name and would be removed too, and `atlas` is
  // null once moved from.
  std::erase_if(r.atlases, [&](const std::unique_ptr<SpriteAtlasEntry>& a) { return a->name == atlas->name; });
  r.atlases.push_back(std::move(atlas));
  // The erase may have destroyed sprites that byName still points at, so the index is rebuilt
  // before anything can look a name up.
  r.RebuildNames();
  ++r.generation;
  return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) {
  AssertMainThread("SpriteAtlas::Find");
  const SpriteAtlasRegistry& r = Registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const Sprite* SpriteAtlas::FindInAtlas(std::string_view atlas, std::string_view name) {
  AssertMainThread("SpriteAtlas::FindInAtlas");
  for (auto& a : Registry().atlases) {
    if (a->name != atlas) continue;
    auto it = a->sprites.find(name);
    return it == a->sprites.end() ? nullptr : &it->second;
  }
  return nullptr;
}

const Sprite* SpriteAtlas::FindOrLogMissing(std::string_view name) {
  return LogFirstMiss(Find(name), name, Registry().loggedSprites, "Sprite {0} is missing");
}

const Sprite* SpriteAtlas::FindRichTextOrLogMissing(std::string_view name) {
  return LogFirstMiss(FindInAtlas(kRichTextAtlas, name), name, Registry().loggedRichText,
                      "Rich-text sprite {0} is missing");
}

void SpriteAtlas::RegisterTexture(std::shared_ptr<Texture2D> texture) {
  AssertMainThread("SpriteAtlas::RegisterTexture");
  if (!texture || texture->name().empty()) {
    Log::Warning("SpriteAtlas::RegisterTexture: a texture without a name is not registered");
    return;
  }
  SpriteAtlasRegistry& r = Registry();
  const std::string name = texture->name();
  r.textures.insert_or_assign(name, std::move(texture));
  ++r.generation;
}

const Texture2D* SpriteAtlas::FindTexture(std::string_view name) {
  AssertMainThread("SpriteAtlas::FindTexture");
  const SpriteAtlasRegistry& r = Registry();
  auto it = r.textures.find(name);
  return it == r.textures.end() ? nullptr : it->second.get();
}

const Texture2D* SpriteAtlas::FindTextureOrLogMissing(std::string_view name) {
  return LogFirstMiss(FindTexture(name), name, Registry().loggedTextures, "Texture {0} is missing");
}

bool SpriteAtlas::SetTextureRepeats(std::string_view name, bool repeats) {
  AssertMainThread("SpriteAtlas::SetTextureRepeats");
  const SpriteAtlasRegistry& r = Registry();
  auto it = r.textures.find(name);
  if (it == r.textures.end()) return false;
  // Changes the texture object in place, so pointers to it stay valid and the generation is left
  // alone.
  it->second->SetWrapMode(repeats ? Texture2D::WrapMode::Repeat : Texture2D::WrapMode::Clamp);
  return true;
}

void SpriteAtlas::Clear() {
  AssertMainThread("SpriteAtlas::Clear");
  SpriteAtlasRegistry& r = Registry();
  // The index goes before the entries it points into. The generation is raised below, not reset:
  // going back to 1 could match a number that a cache still holds.
  r.byName.clear();
  r.atlases.clear();
  r.textures.clear();
  r.loggedSprites.clear();
  r.loggedTextures.clear();
  r.loggedRichText.clear();
  ++r.generation;
}

uint64_t SpriteAtlas::generation() { return Registry().generation; }

const Sprite& SpriteAtlas::Placeholder() {
  // 8 x 8 pixels in 2 x 2 cells: magenta where the cell's row and column differ in
  // parity, black elsewhere, opaque.
  static const Sprite placeholder = [] {
    constexpr int kSide = 8, kCell = 2;
    auto texture = std::make_shared<Texture2D>("Placeholder", kSide, kSide, Texture2D::Format::RGBA32);
    std::vector<uint8_t>& px = texture->mutablePixels();
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Pixel (2, 0) is in cell (1, 0), sum 1: magenta. Pixel (2, 2) is in cell (1, 1), sum 2:
        // black.
        const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 1;
        uint8_t* p = &px[static_cast<size_t>((y * kSide + x) * 4)];
        p[0] = magenta ? 255 : 0;
        p[1] = 0;
        p[2] = magenta ? 255 : 0;
        p[3] = 255;
      }
    }
    texture->MarkChanged();
    Sprite s;
    s.name = "Placeholder";
    s.texture = std::move(texture);
    s.rect = {0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide)};
    return s;
  }();
  return placeholder;
}
