#pragma once
// A picture from a whole texture, by name, showing the part inside uvRect: one quad.
// Without a name it is a plain colour rectangle; a name no registered texture has draws
// the placeholder checker (logged once per name). While it shows a render texture, the
// renderer fills the quad with that texture's last picture (white headless).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/Graphic.h"

class RenderTexture;

class RawImage : public Graphic {
 public:
  const std::string& texture() const { return mTexture; }
  // As Image::SetSprite: a name given by reference reuses the held one's room.
  void SetTexture(const std::string& name) {
    mTexture = name;
    mCachedGeneration = 0;
  }
  void SetTexture(std::string&& name) {
    mTexture = std::move(name);
    mCachedGeneration = 0;
  }
  // x, y, width, height in texture fractions.
  const glm::vec4& uvRect() const { return mUvRect; }
  void SetUvRect(const glm::vec4& r) { mUvRect = r; }
  // A render texture shown in place of the named texture; null shows the named one.
  const std::shared_ptr<RenderTexture>& renderTexture() const { return mRenderTexture; }
  void SetRenderTexture(std::shared_ptr<RenderTexture> texture) { mRenderTexture = std::move(texture); }

  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::string mTexture;
  glm::vec4 mUvRect{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> mRenderTexture;
  mutable const Texture2D* mCachedTexture = nullptr;
  mutable uint64_t mCachedGeneration = 0;  // 0: not looked up
};
