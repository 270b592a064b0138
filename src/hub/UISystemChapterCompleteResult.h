#pragma once
// UISystemChapterCompleteResult: the additive scene "ChapterCompleteResult" that the
// battle result opens after the battle that cleared the last chapter of a campaign
// catalog. It names the finished catalog, lists the catalog's reward items and offers
// the button that leaves the battle for the castle and opens the world map with its
// unlock effect. Main thread only.

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Text;
class UIModuleMerchandiseListing;

class UISystemChapterCompleteResult : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ChapterCompleteResult";

  static void Show();
  // Show for a developer screen, where no battle runs: the result lists the catalog's
  // rewards once its scene has loaded, as after the battle that cleared the catalog.
  static void ShowWithCatalogRewards();

  // Lists the finished catalog's reward items (nothing when the catalog has none).
  void ListCatalogRewards();

  void OnButtonNextCatalog();

  UIModuleMerchandiseListing* dropList() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Routine ShowRewards();

  Ref<UIModuleMerchandiseListing> mDropList;
  Ref<Text> mTitleCatalogWords;
  bool mLeaving = false;
};
