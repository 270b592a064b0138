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
// pivot are optional (0 and the centre).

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
  UIRect rect;                       // pixels in the texture, lower-left origin
  glm::vec4 border{0.0f};            // left, bottom, right, top, pixels
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (lower-left), u1, v1 (upper-right)
  glm::vec2 size() const { return rect.size(); }
};

class SpriteAtlas {
 public:
  static constexpr std::string_view kRichTextAtlas = "RichText";

  // Registers an atlas's sprites on its texture. False, with a warning naming the atlas
  // and the JSON path, when the JSON is malformed; a sprite whose rect leaves the
  // texture is skipped with a warning. A later atlas's sprite of an existing name
  // replaces it.
  static bool Load(std::string_view atlasJson, std::shared_ptr<Texture2D> texture, std::string_view source);
  // The sprite of that name in any loaded atlas; null when none.
  static const Sprite* Find(std::string_view name);
  static const Sprite* FindInAtlas(std::string_view atlas, std::string_view name);
  // Find, logging the first miss of each name once ("Sprite {0} is missing").
  static const Sprite* FindOrLogMissing(std::string_view name);
  // Standalone textures (raw images' pictures), found by the texture's name; null when
  // none. A later one of an existing name replaces it.
  static void RegisterTexture(std::shared_ptr<Texture2D> texture);
  static const Texture2D* FindTexture(std::string_view name);
  static void Clear();
};
