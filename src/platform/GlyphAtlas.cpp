/*
 * Caches glyph bitmaps by face, glyph and size in one static state, reached through GlyphState(),
 * which first empties it if the fonts changed. A miss in Get rasterises the glyph, packs it on the
 * newest page and copies its pixels there; the result is remembered even when there is nothing to
 * draw. Emptying the state raises the generation, so a holder of an entry or page pointer can tell
 * it is stale.
 */
#include "platform/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/MainThread.h"
#include "platform/Texture2D.h"

namespace {

constexpr int kGlyphPadding = 1;
constexpr int kGlyphWhiteSide = 3;  // the white block; its centre texel is sampled

struct GlyphKeyHash {
  // Signed fields pass through uint32_t so that a negative value does not spread its sign over the
  // upper bits.
  size_t operator()(const GlyphKey& k) const {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(k.font));
    h = h * 0x9E3779B97F4A7C15ull ^ k.glyph;
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.pixelSize);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct GlyphShelf {
  int y = 0, height = 0, x = 0;
};

struct GlyphPage {
  std::shared_ptr<Texture2D> texture;
  std::vector<GlyphShelf> shelves;
  int nextY = 0;  // where the next shelf opens
};

struct GlyphAtlasState {
  std::vector<GlyphPage> pages;
  std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> entries;
  uint64_t fontGeneration = 0;
  uint64_t generation = 1;
};

GlyphAtlasState& GlyphState() {
  static GlyphAtlasState state;
  // Entries name faces by their index in the font library: a font change drops them.
  if (state.fontGeneration != FontLibrary::generation()) {
    // Carried over the reset: a fresh state starts at 1 again and could match a number a caller
    // still holds.
    const uint64_t generation = state.generation + 1;
    state = GlyphAtlasState();
    state.generation = generation;
    state.fontGeneration = FontLibrary::generation();
  }
  return state;
}

// A free w x h place on the page (padding included): the lowest shelf it fits, else a
// new shelf; false when the page is full.
bool GlyphPackOnPage(GlyphPage& page, int w, int h, int& x, int& y) {
  // Padding goes to the right and above only: a 10 x 12 glyph takes 11 x 13, so its neighbour
  // starts 11 texels on.
  const int needW = w + kGlyphPadding, needH = h + kGlyphPadding;
  GlyphShelf* best = nullptr;
  for (GlyphShelf& shelf : page.shelves)
    if (shelf.height >= needH && shelf.x + needW <= GlyphAtlas::kPageSize && (!best || shelf.height < best->height))
      best = &shelf;
  if (!best) {
    if (page.nextY + needH > GlyphAtlas::kPageSize || needW > GlyphAtlas::kPageSize) return false;
    // The glyph that opens a shelf fixes its height; later ones must be no taller. Picking the
    // shortest fitting shelf wastes least.
    page.shelves.push_back(GlyphShelf{page.nextY, needH, 0});
    page.nextY += needH;
    best = &page.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += needW;
  return true;
}

GlyphPage& GlyphAddPage(GlyphAtlasState& s) {
  GlyphPage page;
  page.texture = std::make_shared<Texture2D>("GlyphAtlas " + std::to_string(s.pages.size()), GlyphAtlas::kPageSize,
                                             GlyphAtlas::kPageSize, Texture2D::Format::Alpha8);
  int x = 0, y = 0;
  // Packed before anything else, so the block lands at (0, 0) on every page; WhiteUv() relies on
  // that.
  GlyphPackOnPage(page, kGlyphWhiteSide, kGlyphWhiteSide, x, y);
  std::vector<uint8_t>& pixels = page.texture->mutablePixels();
  for (int row = 0; row < kGlyphWhiteSide; ++row)
    std::fill_n(pixels.begin() + (y + row) * GlyphAtlas::kPageSize + x, kGlyphWhiteSide, uint8_t{255});
  page.texture->MarkChanged();
  s.pages.push_back(std::move(page));
  return s.pages.back();
}

GlyphEntry GlyphRasterise(GlyphAtlasState& s, const GlyphKey& key) {
  GlyphEntry entry;
  const Font* font = FontLibrary::Find(key.font);
  FT_Face face = font ? font->ftFace() : nullptr;
  if (!face || key.pixelSize <= 0) return entry;
  // The entry's measurements are those of the clamped size: a key of 512 yields a bitmap and
  // offsets at 256.
  const int pixelSize = std::min(key.pixelSize, GlyphAtlas::kMaxPixelSize);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Glyph(face, key.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return entry;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  // The copy below takes one byte per texel, so other pixel modes are refused. A space leaves here
  // with page -1.
  if (w <= 0 || h <= 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return entry;

  if (s.pages.empty()) GlyphAddPage(s);
  int x = 0, y = 0;
  // Only the newest page is tried before another opens; on success the glyph is on pages.back()
  // either way.
  if (!GlyphPackOnPage(s.pages.back(), w, h, x, y) && !GlyphPackOnPage(GlyphAddPage(s), w, h, x, y)) return entry;
  GlyphPage& page = s.pages.back();
  std::vector<uint8_t>& pixels = page.texture->mutablePixels();
  // FreeType's rows run top-down, the page's bottom-up.
  for (int row = 0; row < h; ++row) {
    // Stepped by pitch, as a FreeType row can be wider than w. With h = 12 and y = 0, source row 0
    // goes to page row 11.
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(src, w, pixels.begin() + (y + h - 1 - row) * GlyphAtlas::kPageSize + x);
  }
  page.texture->MarkChanged();
  entry.page = static_cast<int>(s.pages.size()) - 1;
  entry.x = x;
  entry.y = y;
  entry.width = w;
  entry.height = h;
  entry.left = face->glyph->bitmap_left;
  entry.top = face->glyph->bitmap_top;
  return entry;
}

}  // namespace

const GlyphEntry& GlyphAtlas::Get(const GlyphKey& key) {
  AssertMainThread("GlyphAtlas::Get");
  GlyphAtlasState& s = GlyphState();
  if (auto it = s.entries.find(key); it != s.entries.end()) return it->second;
  const GlyphEntry entry = GlyphRasterise(s, key);
  // References into an unordered_map survive later inserts, so the result holds until the state is
  // emptied.
  return s.entries.emplace(key, entry).first->second;
}

int GlyphAtlas::pageCount() { return static_cast<int>(GlyphState().pages.size()); }

const Texture2D* GlyphAtlas::Page(int index) {
  GlyphAtlasState& s = GlyphState();
  if (index == 0 && s.pages.empty()) GlyphAddPage(s);
  return index >= 0 && index < static_cast<int>(s.pages.size()) ? s.pages[static_cast<size_t>(index)].texture.get()
                                                                : nullptr;
}

glm::vec2 GlyphAtlas::WhiteUv() {
  // 3 / 2 is 1 in integers, so the centre is 1.5 / 1024 on both axes, the same for every page.
  const float centre = (static_cast<float>(kGlyphWhiteSide / 2) + 0.5f) / static_cast<float>(kPageSize);
  return {centre, centre};
}

uint64_t GlyphAtlas::generation() { return GlyphState().generation; }

void GlyphAtlas::Clear() {
  GlyphAtlasState& s = GlyphState();
  const uint64_t generation = s.generation + 1;
  s = GlyphAtlasState();
  s.generation = generation;
  // Without this the next GlyphState() could see a font mismatch and reset again, raising the
  // generation twice.
  s.fontGeneration = FontLibrary::generation();
}
