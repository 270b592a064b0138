#pragma once
// One font face: a file, and the face's index in it when the file is a collection, as
// fontconfig found it (FontLibrary finds and owns the faces). HarfBuzz reads its design
// metrics and shapes text with it in design units, unhinted, so a layout in canvas
// units is the same at every screen resolution and with or without a renderer.
// FreeType rasterises its glyphs for the glyph atlas and opens the file only when a
// glyph is first drawn. Main-thread only.

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

class Font {
 public:
  // Null, with a warning naming the file, when HarfBuzz cannot read the face.
  static std::unique_ptr<Font> Open(int id, std::string family, std::string path, int faceIndex, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The face's index in FontLibrary, which glyph keys carry.
  int id() const { return mId; }
  const std::string& family() const { return mFamily; }
  const std::string& path() const { return mPath; }
  int faceIndex() const { return mFaceIndex; }
  bool bold() const { return mBold; }
  int unitsPerEm() const { return mUnitsPerEm; }

  // Per em (a font size of 1): the height above the baseline, the depth below it (a
  // positive number) and the distance between baselines, from the horizontal header.
  float ascent() const { return mAscent; }
  float descent() const { return mDescent; }
  float lineHeight() const { return mLineHeight; }
  // Per em: where the underline and the strike-through run (above the baseline; the
  // underline's is negative) and how thick each is.
  float underlineOffset() const { return mUnderlineOffset; }
  float underlineSize() const { return mUnderlineSize; }
  float strikeoutOffset() const { return mStrikeoutOffset; }
  float strikeoutSize() const { return mStrikeoutSize; }

  // The face's glyph for a code point; 0 when it has none.
  uint32_t GlyphIndex(char32_t c) const;

  // HarfBuzz's font, scaled to design units (one unit per font unit).
  hb_font_t* hbFont() const { return mHbFont; }
  // FreeType's face of the same file, opened on the first call; null, logged once, when
  // FreeType cannot read it.
  FT_FaceRec_* ftFace() const;

 private:
  Font() = default;

  int mId = 0;
  std::string mFamily;
  std::string mPath;
  int mFaceIndex = 0;
  bool mBold = false;
  int mUnitsPerEm = 1000;
  float mAscent = 0.0f;
  float mDescent = 0.0f;
  float mLineHeight = 0.0f;
  float mUnderlineOffset = 0.0f;
  float mUnderlineSize = 0.0f;
  float mStrikeoutOffset = 0.0f;
  float mStrikeoutSize = 0.0f;
  hb_font_t* mHbFont = nullptr;
  mutable std::shared_ptr<FT_LibraryRec_> mFtLibrary;  // kept alive while the face is
  mutable FT_FaceRec_* mFtFace = nullptr;
  mutable bool mFtTried = false;
};
