/*
 * Finds a character in a label's finished layout and moves the object onto it. The callbacks
 * decide when to look, mostly by clearing mCachedText, and Place does the search whenever the
 * label's text differs from that cache.
 */
#include "render/SetLocationToCharacter.h"

#include <utf8.h>

#include <glm/vec3.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/TextLayout.h"
#include "platform/Transform.h"

namespace {

// The code point starting at byte `at` of the text; 0 when there is none or it is not
// valid UTF-8.
uint32_t CodePointAt(const std::string& text, std::size_t at) {
  if (at >= text.size()) return 0;
  auto it = text.begin() + static_cast<std::ptrdiff_t>(at);
  try {
    return utf8::next(it, text.end());
  } catch (const utf8::exception&) {
    return 0;
  }
}

}  // namespace

void SetLocationToCharacter::Awake() {
  if (!label) label = Ref<Text>(gameObject().GetComponent<Text>());
}

void SetLocationToCharacter::OnEnable() {
  // An empty cache forces a new search, except for an empty label, which equals it and has nothing
  // to find.
  mCachedText.clear();
  Place();
}

void SetLocationToCharacter::Start() {
  mCheckFrames = 2;
  mCachedText.clear();
}

void SetLocationToCharacter::Update() {
  if (!checkEveryFrame) {
    // The count of 2 set in Start allows two forced searches, then updates stop here.
    if (mCheckFrames <= 0) return;
    --mCheckFrames;
    mCachedText.clear();
  }
  Place();
}

void SetLocationToCharacter::Place() {
  const Text* text = label.Get();
  if (!text || text->text() == mCachedText) return;
  // Stored before the search, so a text without a match is not searched again either.
  mCachedText = text->text();
  const uint32_t wanted = CodePointAt(character, 0);
  if (wanted == 0) return;
  const RectTransform* rect = text->gameObject().GetComponent<RectTransform>();
  const glm::vec2 corner = rect ? rect->rect().min() : glm::vec2(0.0f);
  for (const TextLayout::Character& c : text->layout().characters()) {
    // The layout's source index is a byte offset: in "a★b" the star is found at 1 and "b" at 4.
    if (CodePointAt(mCachedText, c.source) != wanted) continue;
    const glm::vec2 centre = corner + c.box.center();
    const glm::vec3 world = text->transform().TransformPoint(glm::vec3(centre, 0.0f));
    const Transform* parent = transform().parent();
    // Without a parent, local and world position are the same.
    transform().SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
    return;
  }
}

void SetLocationToCharacter::Register() {
  ComponentRegistry::Register<SetLocationToCharacter>("SetLocationToCharacter")
      .Property("label", &SetLocationToCharacter::label)
      .Property("character", &SetLocationToCharacter::character)
      .Property("checkEveryFrame", &SetLocationToCharacter::checkEveryFrame);
}
