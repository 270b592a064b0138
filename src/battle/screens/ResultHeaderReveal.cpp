/*
 * Plays a result header's entrance in three ordered calls. Bind takes handles, keeps the
 * background's colour and hides the parts; Drop picks the outcome's header, remembers where it
 * rests and lifts it; Settle uses the remembered position and alpha as the targets of the springs.
 * Settle without a Drop finds no header and only shows the effect and fades the background.
 */
#include "battle/screens/ResultHeaderReveal.h"

#include <string>

#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceUIAlpha.h"

namespace {

// The springs of the header's drop and of the fades: strength, tightness.
struct Spring {
  float strength;
  float tightness;
};
constexpr Spring kHeaderSpring{300.0f, 30.0f};
constexpr Spring kFadeSpring{150.0f, 15.0f};

}  // namespace

void ResultHeaderReveal::Bind(GameObject* root, const char* victoryPath, const char* defeatPath) {
  mBackground = ResultScreenLookup::FindOn<Image>(root, "Background");
  mVictoryHeader = ResultScreenLookup::FindObject(root, victoryPath);
  mDefeatHeader = ResultScreenLookup::FindObject(root, defeatPath);
  mEffect = ResultScreenLookup::FindObject(root, "Effect");
  LocalizeCaption(mVictoryHeader.Get());
  LocalizeCaption(mDefeatHeader.Get());
  for (const Ref<GameObject>& hidden : {mVictoryHeader, mDefeatHeader, mEffect})
    if (GameObject* object = hidden.Get()) object->SetActive(false);
  if (Image* background = mBackground.Get()) {
    // The layout's own alpha is the target Settle fades to, so it is read before being cleared.
    // Binding again while the image is still clear would record 0 as that target.
    mBackgroundColor = background->color();
    background->SetColor({mBackgroundColor.x, mBackgroundColor.y, mBackgroundColor.z, 0.0f});
  }
}

void ResultHeaderReveal::LocalizeCaption(GameObject* header) {
  // A caption its screen has already put into words (no key of that name) keeps them.
  if (Text* caption = header ? header->GetComponentAt<Text>("Caption") : nullptr)
    if (std::string words = Localization::Get(caption->text()); !words.empty()) caption->SetText(words);
}

void ResultHeaderReveal::Drop(bool victory, float appearY) {
  mHeader = victory ? mVictoryHeader : mDefeatHeader;
  mRest = glm::vec3(0.0f);
  if (GameObject* header = mHeader.Get()) {
    header->SetActive(true);
    // Read before the move below, because Settle springs the header back to this position. Only
    // the height changes: a header resting at (0, 120) and dropped with appearY 400 starts at (0,
    // 400) and comes down to 120.
    mRest = header->transform().localPosition();
    header->transform().SetLocalPosition({mRest.x, appearY, mRest.z});
    if (Animator* animator = header->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  }
}

void ResultHeaderReveal::Settle() {
  if (GameObject* effect = mEffect.Get()) effect->SetActive(true);
  if (GameObject* header = mHeader.Get()) {
    BouncePosition* spring = BouncePosition::Begin(*header, mRest, glm::vec3(0.0f));
    spring->SetStrength(kHeaderSpring.strength);
    spring->SetTightness(kHeaderSpring.tightness);
  }
  if (Image* background = mBackground.Get()) FadeTo(background->gameObject(), mBackgroundColor.w);
}

void ResultHeaderReveal::FadeTo(GameObject& object, float restingAlpha) {
  BounceUIAlpha* fade = BounceUIAlpha::Begin(object, restingAlpha, 0.0f);
  fade->SetStrength(kFadeSpring.strength);
  fade->SetTightness(kFadeSpring.tightness);
}
