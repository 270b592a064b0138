#pragma once
// UISystemGuildDelegationLootViewer: the loot of a completed delegation under a title, a
// dialog made from the template "Prefabs/Castle/GuildDelegationLootViewer" that the guild
// cache opens when the server reports a completion. The loot is listed grouped by type,
// each type by kind; a tap on the background closes the viewer. Main thread only.

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;

class UISystemGuildDelegationLootViewer : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Castle/GuildDelegationLootViewer";

  static void Register();
  // A new viewer of the loot under the title; null (logged) when the template cannot be
  // built.
  static UISystemGuildDelegationLootViewer* Show(const std::string& title, std::vector<MerchInfo> loot);

  const std::vector<MerchInfo>& loot() const { return mItemLoot; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;

 private:
  std::string mTitleString;
  std::vector<MerchInfo> mItemLoot;
  Ref<Text> mTitle;
  Ref<UIModuleMerchandiseListing> mScroll;
  Ref<UIModuleGridAnimation> mGridAnimation;
};
