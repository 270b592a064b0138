#pragma once
// A text label: the string it shows, with rich-text tags kept as written (screens and
// tests read it back through text(), or as a reader sees it through ReadableText()),
// and how it is set: font family, size, style, alignment, overflow and line spacing.
// Its layout (TextLayout) is made from the installed fonts whether or not a renderer
// runs, and kept until the text, a setting, the rectangle's size, the fonts or the
// sprite atlases change; its mesh puts each glyph, inline sprite and stroke in the
// rectangle. Glyphs are rasterised at the size they are drawn: font size times the
// root canvas's scale factor.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Graphic.h"
#include "platform/TextAnchor.h"
#include "platform/TextLayout.h"

class Text : public Graphic {
 public:
  const std::string& text() const { return mText; }
  void SetText(std::string text);
  bool richText() const { return mRichText; }
  void SetRichText(bool rich);
  // Font family; "" draws with the default families.
  const std::string& font() const { return mFont; }
  void SetFont(std::string family);
  // Canvas units per em.
  int fontSize() const { return mFontSize; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return mFontStyle; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  float lineSpacing() const { return mLineSpacing; }
  void SetLineSpacing(float spacing);

  // A four-corner colour gradient laid over every glyph, multiplied with the graphic's
  // colour; runs in a colour tag keep their tag's colour. Off by default.
  struct VertexGradient {
    glm::vec4 topLeft{1.0f}, topRight{1.0f}, bottomLeft{1.0f}, bottomRight{1.0f};
    bool operator==(const VertexGradient&) const = default;
  };
  bool enableVertexGradient() const { return mEnableVertexGradient; }
  void SetEnableVertexGradient(bool enable) { mEnableVertexGradient = enable; }
  const VertexGradient& colorGradient() const { return mColorGradient; }
  void SetColorGradient(const VertexGradient& gradient) { mColorGradient = gradient; }

  // A dark rim drawn around every glyph (not around inline sprites), so that a label stays
  // readable over a bright or changing backdrop such as a progress bar's fill. The rim is
  // outlineWidth canvas units wide; an outline colour with alpha 0 (the default) draws none.
  const glm::vec4& outlineColor() const { return mOutlineColor; }
  void SetOutlineColor(const glm::vec4& c) { mOutlineColor = c; }
  float outlineWidth() const { return mOutlineWidth; }
  void SetOutlineWidth(float width) { mOutlineWidth = width; }

  // The width of the text unwrapped (lines break only at "\n").
  float preferredWidth() const;
  // The height of the text as it wraps in the rectangle's width (unwrapped when the
  // horizontal overflow is Overflow), nothing truncated.
  float preferredHeight() const;
  float GetPreferredHeight(float width) const;

  // The layout in the current rectangle, rebuilt only when something it depends on
  // changed.
  const TextLayout& layout() const;

  // The first glyph page.
  const Texture2D* mainTexture() const override;
  // Glyph quads, one section per glyph page; strokes on the first page's white texel;
  // inline sprites in sections of their atlas textures; none outside the helper's visible
  // area (a long text in a scroll view). Rebuilding an unchanged text allocates nothing.
  void OnPopulateMesh(VertexHelper& vh) const override;

  // The text without its rich-text tags when richText is set; as written otherwise.
  std::string ReadableText() const;
  // Removes the known rich-text tags (RichText.h); anything else between '<' and '>'
  // is left, since it is text the label shows.
  static std::string StripTags(std::string_view text);

 private:
  bool mEnableVertexGradient = false;
  VertexGradient mColorGradient;
  glm::vec4 mOutlineColor{0.0f};
  float mOutlineWidth = 1.5f;
  // A textured quad of the mesh, from the rectangle's lower-left corner.
  struct MeshQuad {
    UIRect rect;
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1
    TextLayout::Paint paint;
    bool italic = false;
    float baseline = 0.0f;  // the skew of italics pivots here
    bool glyph = true;      // false for inline sprites, which get no outline
  };
  struct MeshSection {
    const Texture2D* texture = nullptr;
    std::vector<MeshQuad> quads;
  };

  TextSettings Settings(glm::vec2 rectSize) const;
  void Changed() { ++mVersion; }
  // The mesh's quads in the current layout at the current scale factor.
  void UpdateQuads() const;

  std::string mText;
  bool mRichText = true;
  std::string mFont;
  int mFontSize = 28;
  FontStyle mFontStyle = FontStyle::Normal;
  TextAnchor mAlignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Overflow;
  float mLineSpacing = 1.0f;
  uint64_t mVersion = 1;  // counts changes of the text and settings

  // What a cached result was made from.
  struct LayoutStamp {
    uint64_t version = 0, fonts = 0, sprites = 0;
    glm::vec2 size{-1.0f};
    friend bool operator==(const LayoutStamp&, const LayoutStamp&) = default;
  };
  LayoutStamp Stamp(glm::vec2 size) const;

  mutable TextLayout mLayout;
  mutable LayoutStamp mLayoutStamp;
  mutable uint64_t mLayoutBuilds = 0;
  mutable std::vector<MeshSection> mSections;
  mutable uint64_t mQuadsLayout = 0, mQuadsAtlas = 0;
  mutable float mQuadsScale = -1.0f;
  mutable LayoutStamp mPreferredWidthStamp, mPreferredHeightStamp;
  mutable float mPreferredWidth = 0.0f, mPreferredHeight = 0.0f;
};
