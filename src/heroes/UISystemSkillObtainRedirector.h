#pragma once
// UISystemSkillObtainRedirector: where a skill can be obtained, the additive scene
// "SkillObtainRedirector": the paralogue chapters whose drops can yield it, the black
// market and the arena merchant when they sell it, and the first lootcrate that can drop
// it. An entry whose source is not open yet shows an unavailable mark instead of its go
// button; the go button hands the entry's action to ActionHelper. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RectTransform;

class UISystemSkillObtainRedirector : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "SkillObtainRedirector";
  static constexpr float kCloseLinger = 2.0f;
  // The window's height: a base and a step per entry.
  static constexpr float kBaseHeight = 144.0f;
  static constexpr float kEntryHeight = 94.0f;

  // One source of the skill.
  class Entry {
   public:
    Entry(UISystemSkillObtainRedirector& owner, GameObject& root, ActionHelper::Action action);
    const ActionHelper::Action& action() const { return mAction; }
    GameObject* root() const { return mRoot.Get(); }
    bool available() const { return mAvailable; }
    const std::string& label() const { return mLabel; }

   private:
    void OnButtonGoto();

    Ref<UISystemSkillObtainRedirector> mOwner;
    Ref<GameObject> mRoot;
    ActionHelper::Action mAction;
    bool mAvailable = false;
    std::string mLabel;
  };

  UISystemSkillObtainRedirector();
  ~UISystemSkillObtainRedirector() override;

  static void Show(int32_t skillKind);
  static int32_t preselectedKind() { return mPreselectedKind; }

  // The sources of the skill, in the order the popup lists them.
  static std::vector<ActionHelper::Action> SourcesOf(int32_t skillKind);

  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();

  static inline int32_t mPreselectedKind = 0;

  Ref<RectTransform> mWindowRoot;
  Ref<GameObject> mLayout;
  Ref<GameObject> mEntryTemplate;
  std::vector<std::unique_ptr<Entry>> mEntries;
};
