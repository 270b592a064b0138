#pragma once
// UISystemRealmTalentViewer: the season's unlocked talents by hero class, the additive
// scene "RealmTalentViewer", opened from the Realm entrance (and the Maze and Explore
// entrances open the same screen); it always lists the Realm cache's talents. One group
// per class index from 0 up to and including the number of hero classes that has
// talents, each talent a line of its description and value; a talent kind without a
// row is left out. The placeholder shows when the cache holds no talents. Built once
// when it opens. Main thread only.
//
// Scene: "Window/Content/Scroll/Viewport/Content" with the hidden group "Template" (its
// "Caption" and hidden text "Entry"), "Window/Content/Placeholder", "Background" and
// "Window/ButtonClose" close it.

#include <cstdint>
#include <vector>

#include "model/TalentInstance.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RectTransform;
class Text;

class UISystemRealmTalentViewer : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmTalentViewer";
  static constexpr float closeLinger = 2.0f;
  // The scene's group padding (top and bottom), the spacing of its lines and of the
  // groups in the content.
  static constexpr float kGroupPadding = 24.0f;
  static constexpr float kLineSpacing = 6.0f;
  static constexpr float kGroupSpacing = 14.0f;

  // One class's group.
  struct TalentGroup {
    Ref<RectTransform> mRoot;
    Ref<Text> mCaption;
    Ref<GameObject> mEntryTemplate;
  };
  // The talents of each class index 0..classCount, in the given order; talents without
  // a row are left out.
  static std::vector<std::vector<DataStructure::TalentInstance>> Grouped(
      const std::vector<DataStructure::TalentInstance>& talents, int32_t classCount);

  static void Show();
  void OnButtonClose();

  const std::vector<TalentGroup>& groups() const { return mGroups; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  // The group's height for its caption and lines.
  static void FitHeight(GameObject& group, std::size_t lines);

  Ref<RectTransform> mLayout;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mPlaceholder;
  std::vector<TalentGroup> mGroups;
};
