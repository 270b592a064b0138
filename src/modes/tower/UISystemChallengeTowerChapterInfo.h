#pragma once
// UISystemChallengeTowerChapterInfo: the pop-up listing what a tower floor gives when
// cleared (template "Prefabs/Common/ChallengeTowerChapterInfo"), opened from a floor's
// "ButtonChapterInfo" on the floor screen with the floor's chapter id. It shows the
// tower's name and the floor, then the floor's drops in the merchandise grid with their
// amounts (the permanent rewards that are positive, then the clear rewards); a floor
// without a loot row shows an empty grid. Closes on its button and on the background,
// lingering 2 s. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class Text;
class UIModuleMerchandiseListing;

class UISystemChallengeTowerChapterInfo : public AnimatedScreen {
 public:
  static constexpr const char* kTemplate = "Prefabs/Common/ChallengeTowerChapterInfo";
  static constexpr const char* kObjectName = "ChallengeTowerChapterInfo";
  static constexpr float kCloseLinger = 2.0f;

  // Builds the pop-up for the floor of the chapter id; null when the template is missing.
  static UISystemChallengeTowerChapterInfo* Show(int32_t chapter);

  void OnBtnCloseClick();

  // ---- Read-outs ------------------------------------------------------------------------
  int32_t chapter() const { return mChapter; }
  int32_t floor() const { return mFloor; }
  int16_t towerKind() const { return mTowerKind; }
  const std::vector<MerchInfo>& drops() const { return mDrops; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float) override {}

 private:
  int32_t mChapter = 0;
  int32_t mFloor = 0;
  int16_t mTowerKind = 0;
  std::vector<MerchInfo> mDrops;
  Ref<UIModuleMerchandiseListing> mUIModuleMerchandiseListing;
  Ref<Button> mButtonClose;
  Ref<Text> mTitle;
  Ref<Text> mFloorLabel;
};
