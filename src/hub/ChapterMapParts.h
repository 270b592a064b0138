#pragma once
// ChapterMapParts: what the chapter screens that show one catalog on a chapter map (the
// campaign browser, the Xeno chapters) have in common: the alpha fades of their
// highlights, the catalog reward chests below the map, the picture that swaps behind the
// map, and the rule that picks the chapter to select on a map. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "hub/CatalogRewardStatus.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/TweenerExtension.h"

class Animator;
class RawImage;
class Text;
class UIModuleSliderAnimation;

namespace ChapterMapParts {

// The difficulties of a chapter map, in tab order.
enum class Difficulty : int16_t { Normal = 1, Hard = 2, Nightmare = 3, First = 1, Last = 3 };
constexpr std::array<Difficulty, 3> kDifficulties{Difficulty::Normal, Difficulty::Hard, Difficulty::Nightmare};
// The index of the difficulty in kDifficulties; 0 when it is none of them.
constexpr int DifficultyIndex(int16_t difficulty) {
  for (std::size_t i = 0; i < kDifficulties.size(); ++i)
    if (static_cast<int16_t>(kDifficulties[i]) == difficulty) return static_cast<int>(i);
  return 0;
}
constexpr bool IsDifficulty(int16_t difficulty) {
  return difficulty >= static_cast<int16_t>(Difficulty::First) && difficulty <= static_cast<int16_t>(Difficulty::Last);
}
// How long a chapter's highlight and the picture behind the map fade.
constexpr float kHighlightDuration = 0.2f;
constexpr float kBackgroundFade = 0.3f;

// Tweens a graphic's alpha, on the graphic's own object so that each graphic has its own tween.
template <class G>
void TweenAlpha(G* graphic, float target, float duration) {
  if (!graphic) return;
  Ref<G> ref(graphic);
  (void)TweenerExtension::Begin(
      graphic->gameObject(), [ref] { return ref ? ref->color().w : 0.0f; },
      [ref](float a) {
        if (G* g = ref.Get()) {
          glm::vec4 c = g->color();
          c.w = a;
          g->SetColor(c);
        }
      },
      target, duration);
}

// The tint of a chapter whose prerequisite is not cleared: grey, half dark.
constexpr glm::vec4 kLockedChapterTint{0.45f, 0.45f, 0.45f, 1.0f};

// Tints a graphic's colour, keeping its alpha (which the highlight fades).
template <class G>
void Tint(G* graphic, const glm::vec4& tint) {
  if (graphic) graphic->SetColor({tint.x, tint.y, tint.z, graphic->color().w});
}

inline void ShowPart(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// One reward chest of a catalog: its parts found under the chest's object ("Req/Performance",
// "ChestLocked", "Chest" with its animator, "ChestOpen", "BubbleRoot").
struct CatalogRewardChest {
  Ref<GameObject> mRoot;
  Ref<Text> mRequirement;
  Ref<GameObject> mChestLocked;
  Ref<GameObject> mChest;
  Ref<GameObject> mChestOpen;
  Ref<Animator> mChestAnimator;
  Ref<GameObject> mBubbleRoot;
  int32_t mIndex = 0;
  CatalogRewardStatus mStatus = CatalogRewardStatus::Locked;

  // Finds the parts, shows the chest's object and its star requirement, and has the
  // slider (when given) set the chest's "Activate" trigger once it passes requirement / highest.
  void Bind(GameObject& chest, int32_t index, int32_t requirement, int32_t highest, UIModuleSliderAnimation* slider);
  // Shows only the part of the status, sets the animator's "IsAcquireable" and registers
  // the chest's bubble with the condition and data (difficulty, catalog, index + 1).
  void Show(CatalogRewardStatus status, BubbleCondition condition, int16_t difficulty, int32_t catalog);
};

// Locked below the requirement, else Acquired when claimed, else Acquireable.
CatalogRewardStatus ChestStatus(int32_t stars, int32_t requirement, bool claimed);

// Where a chapter on the map stands, for the chapter to select.
struct ChapterProgress {
  int32_t mKind = 0;
  bool mHasRecord = false;
  bool mCleared = false;
  int32_t mPerformance = 0;
};

// The first chapter not cleared, else the first without a record or below the highest
// performance, else the first; 0 for an empty map.
int32_t ChapterToSelect(std::span<const ChapterProgress> chapters, int32_t highestPerformance);

// The picture behind the map changes by copying the shown one just above itself: the copy
// (returned) takes the new picture while the old one stays until it is destroyed after
// the fade. Null when there is no picture.
RawImage* BeginBackgroundSwap(RawImage* current, float fade);
// Puts the texture on the copy, white and transparent, and fades it in; a texture the art
// does not hold is logged and leaves the copy as it was.
void FadeInBackground(RawImage* image, const std::string& texture, float fade);

}  // namespace ChapterMapParts
