/*
 * Builds a team row once and refills it on each Refresh. The constructor looks up the row's parts
 * by path and clones four cells, each with a filler that later draws its hero. Refresh checks each
 * part before use, so a template lacking one still shows the rest. The row owns its root object
 * and its fillers, while the tap listeners are tied to the owner.
 */
#include "ui/widgets/UITeamRow.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GeneralHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UITeamRow::UITeamRow(Object& owner, GameObject& root, int16_t slot, const Callback& onTapRow, const Callback& onTapCell)
    : mRoot(&root), mSlot(slot) {
  mName = Ref<Text>(root.GetComponentAt<Text>("Header/Title/Label"));
  mRating = Ref<Text>(root.GetComponentAt<Text>("Header/Rating/Rating"));
  mSelectedMask = Ref<GameObject>(root.Find("MaskSelected"));
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  if (onTapRow)
    if (Button* button = root.GetComponent<Button>()) button->onClick().AddListener(Ref<Object>(&owner), onTapRow);
  GameObject* grid = root.Find("Grid");
  GameObject* cell = grid ? grid->Find("Template") : nullptr;
  if (cell) cell->SetActive(false);
  // Without a "Grid/Template" the loop never runs and the fillers stay null, which Refresh allows
  // for.
  for (size_t i = 0; i < mPawns.size() && cell; ++i) {
    GameObject* object = Instantiate(*cell, grid);
    object->SetName("Pawn" + std::to_string(i));
    object->SetActive(true);
    mPawns[i].mObject = Ref<GameObject>(object);
    mPawns[i].mFiller = std::make_unique<UIInfoFiller::Pawn>(object, true, false, false);
    if (onTapCell)
      if (Button* button = object->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(&owner), onTapCell);
  }
}

UITeamRow::~UITeamRow() {
  // The fillers go first, while the objects they were built on still exist. After Forget the root
  // is empty, so only the fillers are released.
  for (PawnEntry& entry : mPawns) entry.mFiller.reset();
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

void UITeamRow::Refresh(const DataStructure::TeamInstance* team, UIRuntimeSpriteHolder* sprites,
                        RatingText ratingText) {
  double rating = 0.0;
  for (size_t i = 0; i < mPawns.size(); ++i) {
    // Assigned even when null, so a reused row drops the hero an earlier team had here.
    mPawns[i].mPawn = team ? LocalPlayer::GetPawn(team->mMembers[i]) : nullptr;
    // Empty places add nothing: powers 100, none, 250, none give 350, and a null team gives 0.
    if (mPawns[i].mPawn) rating += PowerRatingHelper::GetShownPowerRatingOf(*mPawns[i].mPawn);
    if (mPawns[i].mFiller && sprites) mPawns[i].mFiller->Refresh(mPawns[i].mPawn, *sprites);
  }
  if (Text* name = mName.Get())
    name->SetText(team ? GeneralHelper::GetTeamNameString(*team)
                       : TextFormat::Format(Localization::Get("default_team_name"), mSlot));
  if (Text* text = mRating.Get(); text && ratingText) text->SetText(ratingText(rating));
  if (GameObject* mask = mSelectedMask.Get()) mask->SetActive(false);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}
