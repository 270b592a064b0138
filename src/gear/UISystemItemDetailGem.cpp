/*
 * Shows one gem on a card, with a description built from its sub type and element. Show stores the
 * gem and its Realm flag in statics before loading the scene, and Refresh reads them from there.
 * The registered opener finds the gem by id in the Realm run or the inventory and then calls Show.
 */
#include "gear/UISystemItemDetailGem.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/ItemDetailScreens.h"
#include "model/GearView.h"
#include "model/RealmGearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/GearTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UISystemItemDetailGem::UISystemItemDetailGem()
    : PieceDetailScreen(mGem, false, {"gem_upgrade", "UISystemGemUpgrade", "GemUpgrade"},
                        {"gem_reinforce", "UISystemGemReinforce", "GemReinforce"}) {}
UISystemItemDetailGem::~UISystemItemDetailGem() = default;

void UISystemItemDetailGem::Register() {
  using S = UISystemItemDetailGem;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailGem");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the gem's gear id in the inventory.
  // value0: the gem's gear id; value1 1: an id of the Realm run's gear.
  RegisteredScreen::RegisterShow("UISystemItemDetailGem", [](const RegisteredScreen::ShowArguments& a) {
    // The two id spaces are separate: value1 picks which one is searched, with no fallback to the
    // other. A miss logs a warning and opens nothing.
    if (a.value1 == 1) {
      if (GearPtr gem = LocalRealm::GetGear(a.value0)) Show(std::move(gem), true);
      else Log::Warning("UISystemItemDetailGem: gem {0} is not in the Realm run", a.value0);
    } else if (GearPtr gem = LocalPlayer::GetGear(a.value0)) Show(std::move(gem));
    else Log::Warning("UISystemItemDetailGem: gem {0} is not in the inventory", a.value0);
  });
}

void UISystemItemDetailGem::Show(GearPtr gem, bool realmRecord) {
  mGem = std::move(gem);
  mRealmRecord = realmRecord;
  LoadAdditiveScene(kSceneName);
}

void UISystemItemDetailGem::Refresh() {
  GameObject& root = gameObject();
  const GearPtr& gem = mGem;
  RefreshCard(gem);
  ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("inventory_tips_gem"));
  // Without a gem, both numbers fall back to 0, which also selects the core window height of 688
  // below.
  const int32_t subType = gem ? gem->subType() : 0;
  const int32_t element = gem && gem->data() ? gem->data()->mFaction : 0;
  // Two lookups are nested: for sub type 2 and element 3, the text of "gem_element_3" is formatted
  // into the text of "merch_desc_gem_2".
  const std::string elementName = Localization::Get(TextFormat::Format("gem_element_{0}", element));
  ItemDetailScreens::SetText(
      root, "Window/Text",
      TextFormat::Format(Localization::Get(TextFormat::Format("merch_desc_gem_{0}", subType)), elementName));
  ItemDetailScreens::SetText(root, "Window/Header/Title", gem ? gem->name() : std::string());
  ItemDetailScreens::SetWindowHeight(root, subType != 0 ? windowHeightNormal : windowHeightCore);
  // Has to follow the inventory tips above, which it overwrites for a Realm gem.
  if (mRealmRecord) {
    if (GameObject* buttons = root.Find("Window/ButtonLayout")) buttons->SetActive(false);
    ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("realm_inventory_gear_tips"));
  }
}
