#pragma once
// Glyphs rasterised by FreeType (grey anti-aliased, unhinted) at the pixel size they are
// drawn at, packed into Alpha8 texture pages on shelves with a pixel of padding; a full
// page opens the next. A page's generation changes whenever it gains glyphs, so the
// renderer uploads it again. Each page keeps a white block whose centre texel strokes
// (strike-through, underline) sample. Main-thread only.
// Users: platform (the Text component).

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

class Texture2D;

struct GlyphKey {
  int font = 0;        // Font::id()
  uint32_t glyph = 0;  // glyph index in that face
  int pixelSize = 0;   // pixels per em
  friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphEntry {
  int page = -1;     // -1: nothing to draw (a space, an unreadable glyph)
  int x = 0, y = 0;  // lower-left pixel in the page
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap's left edge right of the pen, top edge above the baseline
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Larger sizes are rasterised at this one and drawn scaled up.
  static constexpr int kMaxPixelSize = 256;

  // The glyph's place, rasterising and packing it on first use.
  static const GlyphEntry& Get(const GlyphKey& key);
  static int pageCount();
  // A page; null past the last. Page 0 is made when first asked for, so a text has a
  // texture before its first glyph.
  static const Texture2D* Page(int index);
  // Where strokes sample a page's white texel.
  static glm::vec2 WhiteUv();

  // Counts clears, its own and those that follow a font change: an entry or page taken
  // earlier is valid while the generation is the same.
  static uint64_t generation();
  static void Clear();
};
