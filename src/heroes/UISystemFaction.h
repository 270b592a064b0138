#pragma once
// UISystemFaction: the faction wheel popup, the additive scene "Faction". For a faction
// it shows the faction, the faction it beats with its bonus, and the faction that beats
// it with that faction's bonus; without a faction (below 1), or for a faction whose
// wheel the faction table does not complete, it shows the general view. Main thread only.

#include <cstdint>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;

class UISystemFaction : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Faction";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Show(int32_t faction);
  static int32_t curFaction() { return mCurFaction; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void ShowGeneralView();
  std::string SmallIcon(int32_t faction) const;
  std::string Arrow(int32_t faction) const;
  void OnButtonClose();

  static inline int32_t mCurFaction = 0;

  Ref<GameObject> mCurFactionRoot;
  Ref<Image> mCurFactionSprite;
  Ref<Text> mCurFactionName;
  Ref<GameObject> mAdvantageRoot;
  Ref<Image> mAdvantageSprite;
  Ref<Image> mAdvantageArrow;
  Ref<Image> mAdvantageTarget;
  Ref<Text> mAdvantageDesc;
  Ref<GameObject> mUnderdogRoot;
  Ref<Image> mUnderdogSprite;
  Ref<Image> mUnderdogArrow;
  Ref<Image> mUnderdogTarget;
  Ref<Text> mUnderdogDesc;
  Ref<Text> mTitle;
  Ref<GameObject> mEmpty;
};
