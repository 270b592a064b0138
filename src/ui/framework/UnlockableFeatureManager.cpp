/*
 * Answers whether a feature or campaign chapter is open and, on the way, puts the asking button
 * into the matching state. The static checks first test for a live manager, then ask LocalPlayer
 * or LocalCampaign; a refused feature has its unlock row read to choose between chapter and level
 * lock. Both locks go through PlaceLockIcon, which needs the instance because the icon template is
 * held there. ChapterLock and LevelLock therefore dereference Instance() unchecked and may be
 * called only after that test. Awake publishes the instance and OnDestroy withdraws it.
 */
#include "ui/framework/UnlockableFeatureManager.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

// A function-local static is built on first use, so the reference does not depend on the
// initialisation order of other files' globals.
Ref<UnlockableFeatureManager>& LiveFeatureManager() {
  static Ref<UnlockableFeatureManager> instance;
  return instance;
}

Text* LabelOf(GameObject* icon) { return icon ? icon->GetComponentAt<Text>("Label") : nullptr; }

}  // namespace

UnlockableFeatureManager* UnlockableFeatureManager::Instance() { return LiveFeatureManager().Get(); }

bool UnlockableFeatureManager::DoFeatureCheck(Button* button, UnlockableFeature feature, int32_t parameter) {
  if (!Instance()) return true;
  if (LocalPlayer::FeatureCheck(feature, parameter)) {
    if (button) Unlock(*button);
    return true;
  }
  // The row is needed only once the check has failed, to tell which requirement to show. Without a
  // row or a button the answer is still false, but nothing is drawn.
  const auto row = UnlockableFeatureTable::Get(feature, parameter);
  if (!row || !button) return false;
  // mRequirement is a chapter or a level depending on the condition: an AccountLevel row holding
  // 10 skips this line and ends in LevelLock with level 10.
  if (row->mCondition == UnlockCondition::CampaignChapter) ChapterLock(*button, row->mRequirement, true);
  if (row->mCondition == UnlockCondition::AccountLevel) LevelLock(*button, row->mRequirement);
  return false;
}

bool UnlockableFeatureManager::DoFeatureCheck(Button* button, int32_t chapter, bool showAsChapter) {
  if (!Instance()) return true;
  if (LocalCampaign::IsChapterCleared(chapter)) return true;
  if (button) ChapterLock(*button, chapter, showAsChapter);
  return false;
}

bool UnlockableFeatureManager::DoFeatureCheck(Button* button, UnlockableFeature feature,
                                              const std::function<bool()>& extraCondition, int32_t parameter) {
  if (!Instance()) return true;
  // An empty std::function tests false here, which matters because calling one would throw. The
  // condition can open a feature early but not close it, since a false result falls through to the
  // normal check.
  if (extraCondition && extraCondition()) {
    if (button) Unlock(*button);
    return true;
  }
  return DoFeatureCheck(button, feature, parameter);
}

void UnlockableFeatureManager::AddLockIcon(Button* button, int32_t chapter, bool showAsChapter) {
  UnlockableFeatureManager* manager = Instance();
  if (!manager || !button) return;
  if (Text* label = manager->PlaceLockIcon(*button, false)) label->SetText(ChapterLockText(chapter, showAsChapter));
}

std::string UnlockableFeatureManager::GetUnlockTips(UnlockableFeature feature, int32_t parameter) {
  if (!Instance()) return {};
  const auto row = UnlockableFeatureTable::Get(feature, parameter);
  if (!row || row->mCondition != UnlockCondition::CampaignChapter) return {};
  return ChapterLockText(row->mRequirement, true);
}

std::string UnlockableFeatureManager::ChapterLockText(int32_t chapter, bool showAsChapter) {
  if (!showAsChapter) return Localization::Get("feature_locked_text");
  return TextFormat::Format(Localization::Get("feature_unlock_text_by_catalog"),
                            StringHelper::CampaignChapterString(chapter));
}

std::string UnlockableFeatureManager::LevelLockText(int32_t level) {
  return TextFormat::Format(Localization::Get("feature_unlock_text"), level);
}

void UnlockableFeatureManager::Unlock(Button& button) {
  ExtensionFunctions::SetInteractable(&button, true);
  GameObject& object = button.gameObject();
  // Searched in the same order as in PlaceLockIcon, so the object hidden here is the one a lock
  // would have used.
  GameObject* lock = object.FindDeep("LockRoot");
  if (!lock) lock = object.FindDeep("Lock");
  if (lock) lock->SetActive(false);
}

void UnlockableFeatureManager::ChapterLock(Button& button, int32_t chapter, bool showAsChapter) {
  ExtensionFunctions::SetInteractable(&button, false);
  if (Text* label = Instance()->PlaceLockIcon(button, false)) label->SetText(ChapterLockText(chapter, showAsChapter));
}

void UnlockableFeatureManager::LevelLock(Button& button, int32_t level) {
  ExtensionFunctions::SetInteractable(&button, false);
  // Passing true shows a "LockRoot" again that an earlier Unlock has hidden.
  if (Text* label = Instance()->PlaceLockIcon(button, true)) label->SetText(LevelLockText(level));
}

Text* UnlockableFeatureManager::PlaceLockIcon(Button& button, bool activateLockRoot) const {
  GameObject& object = button.gameObject();
  if (GameObject* lockRoot = object.FindDeep("LockRoot")) {
    if (activateLockRoot) lockRoot->SetActive(true);
    // With no template loaded the new icon is null, LabelOf passes the null on and the caller
    // skips its text; the button is still made non-interactable.
    return LabelOf(InstantiateLockIcon(lockRoot));
  }
  if (GameObject* lock = object.FindDeep("Lock")) {
    lock->SetActive(true);
    return LabelOf(lock);
  }
  return nullptr;
}

GameObject* UnlockableFeatureManager::InstantiateLockIcon(GameObject* parent) const {
  if (!mLockTemplate || !parent) return nullptr;
  return Instantiate(*mLockTemplate, parent, false);
}

void UnlockableFeatureManager::SetLockTemplate(const std::string& path) {
  mLockTemplatePath = path;
  // An empty path drops the template silently. After a failed load the path is kept, so
  // lockTemplate() still returns what was set.
  mLockTemplate = path.empty() ? nullptr : Resources::Load(path);
  if (!path.empty() && !mLockTemplate) Log::Warning("UnlockableFeatureManager: no lock template {0}", path);
}

void UnlockableFeatureManager::Awake() {
  if (Instance() && Instance() != this) {
    Log::Warning("UnlockableFeatureManager: a second manager on {0} is ignored", gameObject().name());
    return;
  }
  LiveFeatureManager() = this;
}

void UnlockableFeatureManager::OnDestroy() {
  // A second manager that Awake turned away also gets here; the comparison keeps its destruction
  // from withdrawing the live one.
  if (Instance() == this) LiveFeatureManager() = nullptr;
}

void UnlockableFeatureManager::Register() {
  ComponentRegistry::Register<UnlockableFeatureManager>("UnlockableFeatureManager")
      .Property<std::string>("lockTemplate", &UnlockableFeatureManager::SetLockTemplate,
                             &UnlockableFeatureManager::lockTemplate);
}
