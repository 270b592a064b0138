/*
 * Copies one star object into a row and swaps the copies' sprites to show a level; until Build has
 * made the row, Show only records the number.
 */
#include "hub/BountyStars.h"

#include "core/Defines.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"

void BountyStars::Build(GameObject* starGroup) {
  mStars.clear();
  if (!starGroup) return;
  GameObject* actived = starGroup->Find("StarActived");
  GameObject* gray = starGroup->Find("StarGray");
  if (Image* image = actived ? actived->GetComponent<Image>() : nullptr) mActived = image->sprite();
  if (Image* image = gray ? gray->GetComponent<Image>() : nullptr) mGray = image->sprite();
  if (actived) actived->SetActive(false);
  if (gray) gray->SetActive(false);
  if (!actived) return;
  for (int i = 0; i < Defines::MaxBountyStarLv; ++i) {
    // The template is already inactive here, so each copy has to be activated itself.
    GameObject* star = Instantiate(*actived, starGroup);
    star->SetActive(true);
    mStars.emplace_back(star->GetComponent<Image>());
  }
}

void BountyStars::Show(int lit) {
  mLit = lit;
  // With lit = 3, indices 0 to 2 get the lit sprite and the rest the grey one.
  for (size_t i = 0; i < mStars.size(); ++i)
    if (Image* image = mStars[i].Get()) image->SetSprite(static_cast<int>(i) < lit ? mActived : mGray);
}
