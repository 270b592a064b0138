/*
 * Binds a hero card's child widgets once, at construction, and paints one hero into them on each
 * fill. The constructor also records two heights from the untouched layout, which stay the
 * baseline for every later resize. Filling ends with the resize, because the height the
 * description needs is known only once its text is set.
 */
#include "heroes/PawnPreviewCard.h"

#include <algorithm>

#include "core/Localization.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/ClassTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetPreviewLabel(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

float PreviewHeightOf(const RectTransform* rect) { return rect ? rect->rect().height : 0.0f; }

}  // namespace

PawnPreviewCard::PawnPreviewCard(GameObject* window) {
  if (!window) return;
  if (GameObject* thumbnail = window->Find("Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(thumbnail, false, true, false);
  mTitle = Ref<Text>(window->GetComponentAt<Text>("Title"));
  mClass = Ref<Text>(window->GetComponentAt<Text>("Class"));
  mTraitName = Ref<Text>(window->GetComponentAt<Text>("Trait/Name/Label"));
  mTraitDesc = Ref<Text>(window->GetComponentAt<Text>("Trait/Desc"));
  mBackground = Ref<RectTransform>(window->GetComponentAt<RectTransform>("BG"));
  mAttributePannel = Ref<UIModulePawnAttrPannel>(window->GetComponentAt<UIModulePawnAttrPannel>("AttributePannel"));
  // Both heights must be read before the first Fill resizes these rects, or a grown card would
  // become the base. A missing rect counts as 0.
  mBackgroundBaseHeight = PreviewHeightOf(mBackground.Get());
  mFitterBaseHeight = mTraitDesc.Get() ? PreviewHeightOf(mTraitDesc->gameObject().GetComponent<RectTransform>()) : 0.0f;
}

// Defined out of line because destroying the unique_ptr needs the complete filler type, which is
// included here.
PawnPreviewCard::~PawnPreviewCard() = default;

UIModulePawnAttrPannel* PawnPreviewCard::attributePannel() const { return mAttributePannel.Get(); }

void PawnPreviewCard::Fill(const std::shared_ptr<Wrapper::Pawn>& pawn, const UIRuntimeSpriteHolder* sprites) {
  if (!pawn) return;
  SetPreviewLabel(mTitle.Get(), pawn->name());
  const auto classRow = ClassTable::Get(pawn->baseClass());
  // A class without a row clears the label, so the previous hero's class does not linger.
  SetPreviewLabel(mClass.Get(), classRow ? Localization::Get(classRow->mNameID) : std::string());
  if (mInfoFiller) {
    if (sprites) mInfoFiller->Refresh(pawn, *sprites);
    else Log::Error("PawnPreviewCard: no runtimeSprites, the thumbnail is left unfilled");
  }
  if (UIModulePawnAttrPannel* pannel = mAttributePannel.Get()) pannel->SetPawn(pawn);

  const int32_t trait = pawn->data() ? pawn->data()->mTrait : 0;
  const auto traitRow = GearTable::Get(trait);
  SetPreviewLabel(mTraitName.Get(), traitRow ? Localization::Get(traitRow->mNameID) : std::string());
  if (Text* desc = mTraitDesc.Get()) desc->SetText(PawnHelper::GetSkillDesc(trait));
  ResizeBackground();
}

void PawnPreviewCard::ResizeBackground() {
  Text* desc = mTraitDesc.Get();
  if (!desc) return;
  // Sizes are worked out from the stored bases, not the present size, so repeated fills do not add
  // up. With bases of 400 and 60, a text needing 90 gives a background of 400 + 30 = 430; one
  // needing 40 gives 400 and a description of 60.
  const float height = desc->preferredHeight();
  if (RectTransform* rect = desc->gameObject().GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(height, mFitterBaseHeight));
  if (RectTransform* background = mBackground.Get())
    background->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        height > mFitterBaseHeight ? mBackgroundBaseHeight + (height - mFitterBaseHeight) : mBackgroundBaseHeight);
}
