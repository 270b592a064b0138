/*
 * Drives the reward chests and the background picture of a chapter map, and holds two stateless
 * rules for chest status and chapter choice. Bind has to come before Show, which works on the
 * references and the index that Bind stored. A picture change takes two calls: BeginBackgroundSwap
 * yields the copy, and FadeInBackground gives it the new texture.
 */
#include "hub/ChapterMapParts.h"

#include <string>

#include "platform/Animator.h"
#include "platform/RawImage.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/BubbleManager.h"
#include "ui/widgets/UIModuleSliderAnimation.h"

namespace ChapterMapParts {

void CatalogRewardChest::Bind(GameObject& chest, int32_t index, int32_t requirement, int32_t highest,
                              UIModuleSliderAnimation* slider) {
  chest.SetActive(true);
  mRoot = &chest;
  mIndex = index;
  mRequirement = chest.GetComponentAt<Text>("Req/Performance");
  mChest = chest.Find("Chest");
  mChestAnimator = mChest.Get() ? mChest->GetComponent<Animator>() : nullptr;
  mChestOpen = chest.Find("ChestOpen");
  mChestLocked = chest.Find("ChestLocked");
  mBubbleRoot = chest.Find("BubbleRoot");
  if (Text* text = mRequirement.Get()) text->SetText(std::to_string(requirement));
  // Without a positive highest there is no fraction to wait for. A requirement of 10 with a
  // highest of 40 fires at 0.25.
  if (!slider || highest <= 0) return;
  // The callback captures this reference and not the chest record, so it does not depend on where
  // the record lives.
  Ref<Animator> animator = mChestAnimator;
  slider->AddCallback(static_cast<float>(requirement) / static_cast<float>(highest), [animator] {
    if (Animator* a = animator.Get()) a->SetTrigger("Activate");
  });
}

void CatalogRewardChest::Show(CatalogRewardStatus status, BubbleCondition condition, int16_t difficulty,
                              int32_t catalog) {
  mStatus = status;
  ShowPart(mChestLocked.Get(), status == CatalogRewardStatus::Locked);
  ShowPart(mChest.Get(), status == CatalogRewardStatus::Acquireable);
  ShowPart(mChestOpen.Get(), status == CatalogRewardStatus::Acquired);
  if (Animator* animator = mChestAnimator.Get())
    animator->SetBool("IsAcquireable", status == CatalogRewardStatus::Acquireable);
  BubbleManager::AddBubble(mBubbleRoot.Get(), condition, difficulty, catalog, mIndex + 1);
}

CatalogRewardStatus ChestStatus(int32_t stars, int32_t requirement, bool claimed) {
  // Stars are tested before the claim: 9 stars against a requirement of 10 are Locked even when
  // claimed is set, while exactly 10 suffice.
  if (stars < requirement) return CatalogRewardStatus::Locked;
  return claimed ? CatalogRewardStatus::Acquired : CatalogRewardStatus::Acquireable;
}

int32_t ChapterToSelect(std::span<const ChapterProgress> chapters, int32_t highestPerformance) {
  // Map order settles ties. With all chapters cleared and recorded, a highest of 3 and
  // performances 3, 2, 1, the second chapter is chosen.
  for (const ChapterProgress& chapter : chapters)
    if (!chapter.mCleared) return chapter.mKind;
  for (const ChapterProgress& chapter : chapters)
    if (!chapter.mHasRecord || chapter.mPerformance < highestPerformance) return chapter.mKind;
  return chapters.empty() ? 0 : chapters.front().mKind;
}

RawImage* BeginBackgroundSwap(RawImage* current, float fade) {
  if (!current) return nullptr;
  GameObject& old = current->gameObject();
  GameObject* copy = Instantiate(old, old.parent(), false);
  if (!copy) return nullptr;
  copy->SetSiblingIndex(old.GetSiblingIndex() + 1);
  // Until the fade ends, two siblings bear this name.
  copy->SetName(old.name());
  Object::Destroy(&old, fade);
  return copy->GetComponent<RawImage>();
}

void FadeInBackground(RawImage* image, const std::string& texture, float fade) {
  if (!image || !SpriteAtlas::FindTextureOrLogMissing(texture)) return;
  image->SetTexture(texture);
  // Zero alpha is set before the tween begins, because the tween is handed a getter for the
  // current alpha.
  image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  TweenAlpha(image, 1.0f, fade);
}

}  // namespace ChapterMapParts
