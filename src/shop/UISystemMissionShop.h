#pragma once
// UISystemMissionShop: the running recharge mission (additive scene "MissionShop"), an
// event around one hero in one of its skins. Four tabs: the hero's introduction (its name,
// its four fixed suit gear kinds, its description, its trait's name and the trait
// viewer), the skin (its name, its attributes listed one a line, its description, and its
// name captioned under the portrait), and the golden and silver quests of the mission, as
// MissionShopQuests lists them. The golden and silver tabs carry a bubble while a quest of theirs waits
// for its reward.
//
// The mission and its showcase hero (the mission's hero in the mission's skin) are fixed
// when the screen initialises; every refresh reads the running mission again and stops,
// logged, once none runs. A complete, unclaimed quest's redeem button sends 3024 with the
// quest kind; the server sends the quest's update before its reply, so the reply rebuilds
// both lists from the quest cache, which shows the quest claimed. The screen holds the
// only subscription to 3024. Opened by its type name from the classic recharge
// list's mission entry (hidden there) and the developer dialog "mission-shop". Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "shop/MissionShopQuests.h"
#include "tables/MissionShopTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class Image;
class NetReader;
class RawImage;
class Text;
class UIModuleTabBar;

class UISystemMissionShop : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MissionShop";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kTraitViewerHideDelay = 0.3f;
  // The trait viewer's window: the description's height and this margin.
  static constexpr float kTraitViewerMargin = 360.0f;
  // The suit gear kinds the introduction shows, whatever the mission.
  static constexpr std::array<int32_t, 4> kSuitKinds{1464, 1465, 1466, 1467};
  // The colour of each line of the skin's attributes text.
  static constexpr const char* kAttributeColor = "F5EA7CFF";

  enum class Tab : int32_t { Intro = 0, Skin = 1, Golden = 2, Silver = 3, Count = 4 };

  // One listed quest: its state and its row's widgets.
  struct QuestEntry {
    MissionShopQuests::Entry quest;
    Ref<GameObject> root, buttonMask, claimedMask;
    Ref<Text> name, buttonLabel, progressText;
    Ref<Image> progressBar;
  };

  UISystemMissionShop();
  static void Show();
  static void Register();
  // Whether a quest of the running mission's sub type waits for its reward (the bubbles).
  static bool CanAcceptReward(RechargeMissionSubType subType);
  // The skin's attributes: the description of each of the level-1 skin's ability slots
  // that has one, coloured, each after the first behind a tab character.
  static std::string SkinAttributesText(int32_t skinKind);
  // The attributes text as the skin tab lists it: one line a slot, without the tabs.
  static std::string AttributeLines(const std::string& attributesText);

  void OnTabChange(int32_t tab);
  void Refresh();
  void RefreshQuests();
  void OnBtnRedeemClick(int32_t kind);
  void OnButtonTrait();
  void OnButtonCloseTraitViewer();

  Tab tab() const { return mTab; }
  // The mission fixed at opening; null when none ran then.
  const std::shared_ptr<MissionShopTable::Data>& mission() const { return mMission; }
  const std::vector<QuestEntry>& golden() const { return mGolden; }
  const std::vector<QuestEntry>& silver() const { return mSilver; }

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  Routine Preparation() override;
  void TransitionIn() override;
  void BackToFocus(UISystem* prev) override;

 private:
  void RefreshIntro();
  void RefreshSkin();
  void BuildRows(const std::vector<MissionShopQuests::Entry>& quests, GameObject* source,
                 std::vector<QuestEntry>& rows);
  void SetUpRow(QuestEntry& row);
  void HandleMisionShopAcceptReward(NetReader& reader);
  void OnButtonClose();
  Routine HideTraitViewerLater();

  Tab mTab = Tab::Count;
  std::shared_ptr<MissionShopTable::Data> mMission;
  std::vector<QuestEntry> mGolden, mSilver;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mIntro, mSkin, mGoldenPanel, mSilverPanel, mGoldenTemplate, mSilverTemplate, mTraitViewer,
      mTraitWindow, mPortraitCaption;
  Ref<Text> mTitle, mHeroName, mDescription, mTraitLabel, mSkinName, mSkinAttributes, mSkinDescription, mTraitName,
      mTraitDesc, mPortraitCaptionLabel;
  Ref<RawImage> mPortrait;
};
