/*
 * Turns a label's string and settings into a cached layout, then into textured quads, then into
 * vertices. Setters that affect layout bump a version, and the const getters compare it, together
 * with the font and sprite generations and a size, against a saved stamp to decide whether to
 * rebuild. OnPopulateMesh pulls the chain: UpdateQuads asks layout() for the current layout and
 * refreshes the quads in rectangle-local units. Colour, gradient and outline are applied only
 * while vertices are emitted, so changing them leaves both caches valid.
 */
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/FontLibrary.h"
#include "platform/GlyphAtlas.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"

namespace {

// Italics lean by this much of their height above the baseline (about 12 degrees).
constexpr float kTextItalicSkew = 0.21f;

}  // namespace

void Text::SetText(std::string text) {
  // Setting the same text again keeps the version, and so every cached layout and size. The other
  // setters bump it even for an unchanged value.
  if (text == mText) return;
  mText = std::move(text);
  Changed();
}

void Text::SetRichText(bool rich) {
  mRichText = rich;
  Changed();
}

void Text::SetFont(std::string family) {
  mFont = std::move(family);
  Changed();
}

void Text::SetFontSize(int size) {
  mFontSize = std::max(0, size);
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  mFontStyle = style;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  mAlignment = alignment;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  mHorizontalOverflow = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  mVerticalOverflow = mode;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  // NaN and infinity fall back to 1; zero and negative spacing pass through as given.
  mLineSpacing = std::isfinite(spacing) ? spacing : 1.0f;
  Changed();
}

TextSettings Text::Settings(glm::vec2 rectSize) const {
  TextSettings s;
  s.font = mFont;
  s.fontSize = static_cast<float>(mFontSize);
  s.fontStyle = mFontStyle;
  s.richText = mRichText;
  s.alignment = mAlignment;
  s.horizontalOverflow = mHorizontalOverflow;
  s.verticalOverflow = mVerticalOverflow;
  s.lineSpacing = mLineSpacing;
  s.rectSize = rectSize;
  return s;
}

// Versions start at 1 and a default stamp holds 0, so the first comparison fails and forces a
// build.
Text::LayoutStamp Text::Stamp(glm::vec2 size) const {
  return LayoutStamp{mVersion, FontLibrary::generation(), SpriteAtlas::generation(), size};
}

const TextLayout& Text::layout() const {
  const RectTransform* rt = rectTransform();
  const glm::vec2 size = rt ? rt->rect().size() : glm::vec2(0.0f);
  const LayoutStamp stamp = Stamp(size);
  if (!(stamp == mLayoutStamp)) {
    mLayout.Build(mText, Settings(size));
    mLayoutStamp = stamp;
    // UpdateQuads compares this count to learn that the layout was rebuilt.
    ++mLayoutBuilds;
  }
  return mLayout;
}

float Text::preferredWidth() const {
  // The stamp uses a zero size because nothing wraps here, so resizing the rectangle doesn't
  // discard the cached width.
  const LayoutStamp stamp = Stamp(glm::vec2(0.0f));
  if (!(stamp == mPreferredWidthStamp)) {
    TextSettings s = Settings(glm::vec2(0.0f));
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout unwrapped;
    unwrapped.Build(mText, s);
    mPreferredWidth = unwrapped.size().x;
    mPreferredWidthStamp = stamp;
  }
  return mPreferredWidth;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  return GetPreferredHeight(rt ? rt->rect().width : 0.0f);
}

// Holds one result, for the last width asked; alternating between two widths lays the text out
// each time. A local layout is used so that the one returned by layout() stays untouched.
float Text::GetPreferredHeight(float width) const {
  const LayoutStamp stamp = Stamp(glm::vec2(width, 0.0f));
  if (!(stamp == mPreferredHeightStamp)) {
    TextSettings s = Settings(glm::vec2(width, 0.0f));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout wrapped;
    wrapped.Build(mText, s);
    mPreferredHeight = wrapped.size().y;
    mPreferredHeightStamp = stamp;
  }
  return mPreferredHeight;
}

const Texture2D* Text::mainTexture() const { return GlyphAtlas::Page(0); }

void Text::UpdateQuads() const {
  // Must run before the check below, since it may raise mLayoutBuilds.
  const TextLayout& l = layout();
  const Canvas* c = canvas();
  const Canvas* root = c ? c->rootCanvas() : nullptr;
  const float scale = root ? root->scaleFactor() : 1.0f;
  if (mQuadsLayout == mLayoutBuilds && mQuadsScale == scale && mQuadsAtlas == GlyphAtlas::generation()) return;

  // Sections are emptied rather than removed, which keeps their storage and order; the ones left
  // empty are skipped when drawing.
  for (MeshSection& section : mSections) section.quads.clear();
  // The returned reference lasts only until a call with a new texture, which may grow mSections
  // and move its elements.
  const auto sectionFor = [this](const Texture2D* texture) -> std::vector<MeshQuad>& {
    for (MeshSection& section : mSections)
      if (section.texture == texture) return section.quads;
    mSections.push_back(MeshSection{texture, {}});
    return mSections.back().quads;
  };
  // The first page's section comes first, as mainTexture says.
  (void)sectionFor(GlyphAtlas::Page(0));

  const float page = static_cast<float>(GlyphAtlas::kPageSize);
  for (const TextLayout::Glyph& g : l.glyphs()) {
    const int pixelSize = std::clamp(static_cast<int>(std::lround(g.fontSize * scale)), 0, GlyphAtlas::kMaxPixelSize);
    if (pixelSize == 0) continue;
    const GlyphEntry& e = GlyphAtlas::Get(GlyphKey{g.font, g.glyph, pixelSize});
    if (e.page < 0) continue;
    // Brings the bitmap's pixels back to canvas units: size 28 at scale 1.5 is rasterised at 42
    // pixels, so a pixel spans 28/42, about 0.67 units. When the pixel size was clamped to the
    // maximum, the same ratio stretches the glyph to its full size.
    const float unit = g.fontSize / static_cast<float>(pixelSize);  // canvas units per pixel
    MeshQuad q;
    // The bottom edge is top minus height from the baseline: top 20 and height 25 start the quad 5
    // pixels below it.
    q.rect =
        UIRect{g.origin.x + static_cast<float>(e.left) * unit, g.origin.y + static_cast<float>(e.top - e.height) * unit,
               static_cast<float>(e.width) * unit, static_cast<float>(e.height) * unit};
    q.uv = glm::vec4(static_cast<float>(e.x) / page, static_cast<float>(e.y) / page,
                     static_cast<float>(e.x + e.width) / page, static_cast<float>(e.y + e.height) / page);
    q.paint = g.paint;
    q.italic = g.italic;
    q.baseline = g.origin.y;
    sectionFor(GlyphAtlas::Page(e.page)).push_back(q);
  }
  const glm::vec2 white = GlyphAtlas::WhiteUv();
  // Used up before the sprite loop, whose sectionFor calls could invalidate it.
  std::vector<MeshQuad>& first = sectionFor(GlyphAtlas::Page(0));
  for (const TextLayout::Rule& r : l.rules()) first.push_back(MeshQuad{r.rect, glm::vec4(white, white), r.paint});
  for (const TextLayout::InlineSprite& s : l.sprites()) {
    const glm::vec4& uv = s.sprite->uv;
    sectionFor(s.sprite->texture.get()).push_back(MeshQuad{s.rect, uv, s.paint, false, 0.0f, false});
  }

  // These are the keys tested at the top; anything new that shapes the quads has to be added in
  // both places.
  mQuadsLayout = mLayoutBuilds;
  mQuadsScale = scale;
  mQuadsAtlas = GlyphAtlas::generation();
}

void Text::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  UpdateQuads();
  const UIRect r = rt->rect();
  const Color32 own = Color32::From(color());
  const VertexHelper::Area* visible = vh.visibleArea();
  // The outline is the glyphs drawn first at eight offsets in the outline colour, faded
  // with the label.
  Color32 rim = Color32::From(mOutlineColor);
  // The product is computed as int, so it can't wrap: alpha 200 under a label alpha of 128 gives
  // 100.
  rim.a = static_cast<uint8_t>(rim.a * own.a / 255);
  const bool outlined = rim.a > 0 && mOutlineWidth > 0.0f;
  static constexpr std::array<glm::vec2, 8> kRimOffsets{glm::vec2{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},
                                                        {-1, 1},           {0, 1},  {1, 1}};
  for (const MeshSection& section : mSections) {
    if (section.quads.empty()) continue;
    vh.SetTexture(section.texture);
    // A non-null fixed colour replaces both tag colour and gradient, which keeps the rim uniform.
    const auto emit = [&](const MeshQuad& q, glm::vec2 offset, const Color32* fixed) {
      // A tagged colour keeps the graphic's alpha on top of its own, so fading the label
      // fades every run.
      Color32 c = own;
      if (fixed) {
        c = *fixed;
      } else if (q.paint.tagged) {
        c = q.paint.color;
        c.a = static_cast<uint8_t>(c.a * own.a / 255);
      }
      const float x0 = r.x + q.rect.x + offset.x, y0 = r.y + q.rect.y + offset.y;
      const float x1 = x0 + q.rect.width, y1 = y0 + q.rect.height;
      // The lean is signed: an edge 20 units above the baseline moves 4.2 right, one 5 below moves
      // 1.05 left. The visibility test widens the quad by both leans.
      const float lean0 = q.italic ? (q.rect.y - q.baseline) * kTextItalicSkew : 0.0f;
      const float lean1 = q.italic ? (q.rect.y + q.rect.height - q.baseline) * kTextItalicSkew : 0.0f;
      // A glyph wholly outside what the drawer shows is left out.
      if (visible && !visible->Overlaps({x0 + std::min(lean0, lean1), y0}, {x1 + std::max(lean0, lean1), y1})) return;
      UIVertex ll, ul, ur, lr;
      ll.position = {x0 + lean0, y0, 0.0f};
      ul.position = {x0 + lean1, y1, 0.0f};
      ur.position = {x1 + lean1, y1, 0.0f};
      lr.position = {x1 + lean0, y0, 0.0f};
      ll.uv0 = {q.uv.x, q.uv.y};
      ul.uv0 = {q.uv.x, q.uv.w};
      ur.uv0 = {q.uv.z, q.uv.w};
      lr.uv0 = {q.uv.z, q.uv.y};
      ll.color = ul.color = ur.color = lr.color = c;
      // The four corners belong to each quad, so the gradient restarts at every glyph instead of
      // spanning the label.
      if (!fixed && mEnableVertexGradient && !q.paint.tagged) {
        const auto corner = [&](const glm::vec4& g) { return Color32::From(color() * g); };
        ll.color = corner(mColorGradient.bottomLeft);
        ul.color = corner(mColorGradient.topLeft);
        ur.color = corner(mColorGradient.topRight);
        lr.color = corner(mColorGradient.bottomRight);
      }
      vh.AddQuad(ll, ul, ur, lr);
    };
    // All rims of a section go in before its faces, so no rim covers a neighbouring glyph's face.
    if (outlined)
      for (const MeshQuad& q : section.quads)
        if (q.glyph)
          for (const glm::vec2& o : kRimOffsets) emit(q, o * mOutlineWidth, &rim);
    for (const MeshQuad& q : section.quads) emit(q, {0.0f, 0.0f}, nullptr);
  }
}

std::string Text::StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Only the runs between tags are appended; the empty second callback drops the tags.
  RichText::Scan(
      text, [&](std::string_view run, size_t) { out.append(run); }, [](const RichTextTag&, size_t) {});
  return out;
}

std::string Text::ReadableText() const { return mRichText ? StripTags(mText) : mText; }
