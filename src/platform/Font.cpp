/*
 * Opens a face through HarfBuzz at once and through FreeType on demand. Open checks the file,
 * keeps the HarfBuzz font and stores the metrics as fractions of the em, so reading them later
 * calls no library. ftFace fills its mutable members on the first call, and the destructor gives
 * back the handles that were made.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "platform/Log.h"

namespace {

// One FreeType library for every face; each face that opened through it holds it, so it
// outlives them whatever order statics end in.
std::shared_ptr<FT_LibraryRec_> FontFreeTypeLibrary() {
  // Weak, so the library closes with the last face holding it, and a later call starts a new one.
  static std::weak_ptr<FT_LibraryRec_> shared;
  std::shared_ptr<FT_LibraryRec_> library = shared.lock();
  if (library) return library;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  library.reset(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = library;
  return library;
}

}  // namespace

std::unique_ptr<Font> Font::Open(int id, std::string family, std::string path, int faceIndex, bool bold) {
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  hb_blob_destroy(blob);
  const unsigned upem = hb_face_get_upem(face);
  // HarfBuzz returns an empty face rather than null for a file it cannot load, so the glyph count
  // reveals the failure.
  if (hb_face_get_glyph_count(face) == 0 || upem == 0) {
    hb_face_destroy(face);
    Log::Warning("Font {0}: {1} (face {2}) is not readable", family, path, faceIndex);
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->mId = id;
  font->mFamily = std::move(family);
  font->mPath = std::move(path);
  font->mFaceIndex = faceIndex;
  font->mBold = bold;
  font->mUnitsPerEm = static_cast<int>(upem);
  font->mHbFont = hb_font_create(face);
  // The font holds its own reference to the face, as the face does to the blob above, so only the
  // local one is dropped.
  hb_face_destroy(face);
  hb_font_set_scale(font->mHbFont, static_cast<int>(upem), static_cast<int>(upem));

  const float em = static_cast<float>(upem);
  // With the scale equal to the em, values arrive in font units: an ascender of 1900 in a
  // 2048-unit em gives about 0.93. The fallbacks are already per em.
  const auto metric = [&](hb_ot_metrics_tag_t tag, float fallbackPerEm) {
    hb_position_t value = 0;
    return hb_ot_metrics_get_position(font->mHbFont, tag, &value) ? static_cast<float>(value) / em : fallbackPerEm;
  };
  font->mAscent = metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, 0.8f);
  // The font's descender is negative below the baseline, hence the sign change; the fallback gives
  // 0.2.
  font->mDescent = -metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, -0.2f);
  font->mLineHeight = font->mAscent + font->mDescent + metric(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, 0.0f);
  font->mUnderlineOffset = metric(HB_OT_METRICS_TAG_UNDERLINE_OFFSET, -0.1f);
  font->mUnderlineSize = metric(HB_OT_METRICS_TAG_UNDERLINE_SIZE, 0.05f);
  font->mStrikeoutOffset = metric(HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, 0.3f);
  font->mStrikeoutSize = metric(HB_OT_METRICS_TAG_STRIKEOUT_SIZE, 0.05f);
  return font;
}

Font::~Font() {
  // Must come before the library is released, which happens when the members are destroyed after
  // this body.
  if (mFtFace) FT_Done_Face(mFtFace);
  if (mHbFont) hb_font_destroy(mHbFont);
}

uint32_t Font::GlyphIndex(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(mHbFont, static_cast<hb_codepoint_t>(c), &glyph) ? glyph : 0;
}

FT_FaceRec_* Font::ftFace() const {
  if (mFtTried) return mFtFace;
  // Set before the attempt, so a failure is remembered and not retried for every glyph.
  mFtTried = true;
  mFtLibrary = FontFreeTypeLibrary();
  FT_Face face = nullptr;
  if (!mFtLibrary || FT_New_Face(mFtLibrary.get(), mPath.c_str(), mFaceIndex, &face) != 0) {
    Log::Error("Font {0}: FreeType cannot read {1} (face {2})", mFamily, mPath, mFaceIndex);
    mFtLibrary.reset();
    return nullptr;
  }
  mFtFace = face;
  return mFtFace;
}
