/*
 * Resolves the texture by name and emits one quad. The lookup is cached against the atlas
 * generation, so a name is searched again only after SetTexture zeroes the cached value or the
 * atlas generation changes.
 */
#include "platform/RawImage.h"

#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/VertexHelper.h"

const Texture2D* RawImage::mainTexture() const {
  if (mRenderTexture) return nullptr;
  const uint64_t generation = SpriteAtlas::generation();
  if (mCachedGeneration != generation) {
    mCachedTexture = nullptr;
    if (!mTexture.empty()) {
      mCachedTexture = SpriteAtlas::FindTextureOrLogMissing(mTexture);
      if (!mCachedTexture) mCachedTexture = SpriteAtlas::Placeholder().texture.get();
    }
    // Stored even for an empty name or a placeholder, so a miss is not searched again on each
    // call.
    mCachedGeneration = generation;
  }
  return mCachedTexture;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const UIRect r = rt->rect();
  vh.AddQuad(r.min(), r.max(), {mUvRect.x, mUvRect.y}, {mUvRect.x + mUvRect.z, mUvRect.y + mUvRect.w},
             Color32::From(color()));
}
