#pragma once
// Sprites: named rectangles of an atlas texture, with the border that slicing keeps and
// the pivot. Atlases are read from their JSON (below) beside their PNG; every sprite of
// every loaded atlas is found by its name. The rich-text tag <sprite name="x"> draws
// the sprite "x" of the atlas named kRichTextAtlas.
//
// Atlas JSON:
//   { "name": "Common", "texture": "Common.png", "width": 1024, "height": 512,
//     "sprites": { "UI/Common/Button": { "rect": [x, y, w, h], "border": [l, b, r, t],
//                                        "pivot": [0.5, 0.5] }, ... } }
// rect and border in pixels, x and y from the texture's lower-left corner; border and
// pivot are optional (0 and the centre); "width" and "height", when given, must be the
// texture's size. Other keys are ignored.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/RectTransform.h"

class Texture2D;

struct Sprite {
  std::string name;
  std::string atlas;
  std::shared_ptr<Texture2D> texture;
  UIRect rect;             // pixels in the texture, lower-left origin
  glm::vec4 border{0.0f};  // left, bottom, right, top, pixels
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (lower-left), u1, v1 (upper-right)
  glm::vec2 size() const { return rect.size(); }
};

class SpriteAtlas {
 public:
  static constexpr std::string_view kRichTextAtlas = "RichText";

  // Registers an atlas's sprites on its texture. False, logged as "<source>: <JSON
  // path>: <what>", when the JSON is malformed (nothing is registered then); a sprite
  // whose rect leaves the texture, or whose border is wider than it, is skipped and
  // logged. A later atlas's sprite of an existing name replaces it for Find; loading an
  // atlas name again replaces that atlas whole.
  static bool Load(std::string_view atlasJson, std::shared_ptr<Texture2D> texture, std::string_view source);
  // The sprite of that name in any loaded atlas; null when none.
  static const Sprite* Find(std::string_view name);
  static const Sprite* FindInAtlas(std::string_view atlas, std::string_view name);
  // Find, logging the first miss of each name once ("Sprite {0} is missing").
  static const Sprite* FindOrLogMissing(std::string_view name);
  // The sprite of the rich-text atlas, logging the first miss of each name once
  // ("Rich-text sprite {0} is missing").
  static const Sprite* FindRichTextOrLogMissing(std::string_view name);
  // Standalone textures (raw images' pictures), found by the texture's name; null when
  // none. A later one of an existing name replaces it.
  static void RegisterTexture(std::shared_ptr<Texture2D> texture);
  static const Texture2D* FindTexture(std::string_view name);
  // FindTexture, logging the first miss of each name once ("Texture {0} is missing").
  static const Texture2D* FindTextureOrLogMissing(std::string_view name);
  // Sets whether that standalone texture repeats past its edges (Texture2D::WrapMode) for
  // every drawing of it; false when there is no texture of that name.
  static bool SetTextureRepeats(std::string_view name, bool repeats);
  // Forgets every atlas, texture and logged miss.
  static void Clear();

  // Counts every change of the registry (a load, a registered texture, a clear): a
  // Sprite* or Texture2D* found earlier is still valid while the generation is the same,
  // so widgets cache their lookups on it.
  static uint64_t generation();
  // What a missing sprite or texture draws: a small magenta and black checker, the whole
  // texture, no border. Never registered, so never found by name.
  static const Sprite& Placeholder();
};
