#pragma once
// UnlockableFeatureManager: locks the buttons of features the account has not opened
// yet. The rule is LocalPlayer::FeatureCheck over the unlock rows; this class is its
// presentation: a locked button is made non-interactable and carries a lock icon whose
// label tells the requirement. Locks are presentation only: the server decides what a
// request may do.
//
// A screen checks each of its buttons once, while building them:
//   UnlockableFeatureManager::DoFeatureCheck(button, UnlockableFeature::Summon, 0);
// A button so locked stays locked until it is checked again (UIModuleFeatureCheck
// re-checks by itself). Lock icon placement: under the first object named "LockRoot"
// in the button's subtree (self first) a new copy of lockTemplate, using its child
// "Label"; else the first "Lock", activated, and its child "Label".
//
// One manager lives on the persistent managers object; without one every check answers
// unlocked and changes nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "tables/UnlockableFeature.h"

class Button;
class GameObject;
class Template;
class Text;

class UnlockableFeatureManager : public Component {
 public:
  // The live manager, or null.
  static UnlockableFeatureManager* Instance();

  // True when the feature is open: the button is made interactable and its lock hidden.
  // False when locked: a level or chapter row locks the button with a lock icon; a
  // daily-login-count row leaves it untouched. Without a manager: true, untouched.
  static bool DoFeatureCheck(Button* button, UnlockableFeature feature, int32_t parameter);
  // True when the campaign chapter is cleared (button untouched); else the chapter lock
  // is applied (the label names the chapter when showAsChapter) and false returned.
  static bool DoFeatureCheck(Button* button, int32_t chapter, bool showAsChapter);
  // When the extra condition is given and holds the button is unlocked and true
  // returned; otherwise the first form.
  static bool DoFeatureCheck(Button* button, UnlockableFeature feature, const std::function<bool()>& extraCondition,
                             int32_t parameter);
  // A lock icon with the chapter text; the button stays interactable.
  static void AddLockIcon(Button* button, int32_t chapter, bool showAsChapter);
  // For a chapter row, "feature_unlock_text_by_catalog" with the chapter; else empty.
  static std::string GetUnlockTips(UnlockableFeature feature, int32_t parameter);

  // Lock label texts.
  static std::string ChapterLockText(int32_t chapter, bool showAsChapter);
  static std::string LevelLockText(int32_t level);

  // Resource path of the lock icon template (a child "Label" holds the text).
  void SetLockTemplate(const std::string& path);
  const std::string& lockTemplate() const { return mLockTemplatePath; }
  // A new lock icon under parent, or null without a template.
  GameObject* InstantiateLockIcon(GameObject* parent) const;

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Unlock(Button& button);
  static void ChapterLock(Button& button, int32_t chapter, bool showAsChapter);
  static void LevelLock(Button& button, int32_t level);
  // The label of a newly placed lock icon (null without one); activateLockRoot also
  // activates a "LockRoot" found.
  Text* PlaceLockIcon(Button& button, bool activateLockRoot) const;

  std::string mLockTemplatePath;
  std::shared_ptr<const Template> mLockTemplate;
};
