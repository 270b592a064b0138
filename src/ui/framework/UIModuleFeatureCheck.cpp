/*
 * Polls a feature's state and mirrors it on a button and its lock object. Init finds the button,
 * the lock object and its label, and hides the lock. Tick compares each answer with mLocked and
 * calls Lock or Unlock only when the two disagree. SetCondition supplies what is polled; until it
 * names a feature, no time is counted.
 */
#include "ui/framework/UIModuleFeatureCheck.h"

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/UnlockableFeatureManager.h"

void UIModuleFeatureCheck::SetCondition(UnlockableFeature feature, int32_t parameter) {
  mFeature = feature;
  mParam = parameter;
}

void UIModuleFeatureCheck::Init() {
  GameObject& object = gameObject();
  mButton = object.GetComponent<Button>();
  GameObject* lockRoot = object.FindDeep("LockRoot");
  if (lockRoot) {
    if (UnlockableFeatureManager* manager = UnlockableFeatureManager::Instance()) {
      if (GameObject* icon = manager->InstantiateLockIcon(lockRoot)) mContent = icon->GetComponentAt<Text>("Label");
    }
  } else if ((lockRoot = object.FindDeep("Lock"))) {
    mContent = lockRoot->GetComponentAt<Text>("Label");
  }
  mLockRoot = lockRoot;
  if (lockRoot) lockRoot->SetActive(false);
}

void UIModuleFeatureCheck::Tick(float deltaTime) {
  if (mFeature == UnlockableFeature::Nothing) return;
  mNowTicks += deltaTime;
  // mNowTicks starts at a full interval, so a first tick of 0.016 s reaches 1.016 and checks at
  // once; subtracting the interval carries the 0.016 over.
  if (mNowTicks <= TICK_INTERVAL) return;
  mNowTicks -= TICK_INTERVAL;
  const bool unlocked = LocalPlayer::FeatureCheck(mFeature, mParam);
  // A feature found open on the first check changes nothing, since mLocked is still false, and
  // polling goes on.
  if (unlocked && mLocked) {
    Unlock();
    mLocked = false;
  } else if (!unlocked && !mLocked) {
    mLocked = Lock();
  }
}

bool UIModuleFeatureCheck::Lock() {
  if (Button* button = mButton.Get()) ExtensionFunctions::SetInteractable(button, false);
  if (GameObject* lockRoot = mLockRoot.Get()) lockRoot->SetActive(true);
  Text* label = mContent.Get();
  // The text is looked up at the first lock only; without a table row, or for another condition,
  // the label keeps the text it has.
  if (mShowContent || !label) return true;
  mShowContent = true;
  const auto row = UnlockableFeatureTable::Get(mFeature, mParam);
  if (!row) return true;
  if (row->mCondition == UnlockCondition::CampaignChapter)
    label->SetText(UnlockableFeatureManager::ChapterLockText(row->mRequirement, true));
  if (row->mCondition == UnlockCondition::AccountLevel)
    label->SetText(UnlockableFeatureManager::LevelLockText(row->mRequirement));
  return true;
}

void UIModuleFeatureCheck::Unlock() {
  if (Button* button = mButton.Get()) ExtensionFunctions::SetInteractable(button, true);
  if (GameObject* lockRoot = mLockRoot.Get()) lockRoot->SetActive(false);
  SetEnabled(false);
}

void UIModuleFeatureCheck::Register() {
  auto registration = ComponentRegistry::Register<UIModuleFeatureCheck>("UIModuleFeatureCheck");
  UIModule::AddProperties(registration);
}
