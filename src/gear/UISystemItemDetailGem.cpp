#include "gear/UISystemItemDetailGem.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ItemDetailScreens.h"
#include "model/GearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UISystemItemDetailGem::UISystemItemDetailGem() = default;
UISystemItemDetailGem::~UISystemItemDetailGem() = default;

void UISystemItemDetailGem::Register() {
  using S = UISystemItemDetailGem;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailGem");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the gem's gear id in the inventory.
  RegisteredScreen::RegisterShow("UISystemItemDetailGem", [](const RegisteredScreen::ShowArguments& a) {
    if (GearPtr gem = LocalPlayer::GetGear(a.value0)) Show(std::move(gem));
    else Log::Warning("UISystemItemDetailGem: gem {0} is not in the inventory", a.value0);
  });
}

void UISystemItemDetailGem::Show(GearPtr gem, bool realmRecord) {
  mGem = std::move(gem);
  mRealmRecord = realmRecord;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemItemDetailGem::Init() {
  GameObject& root = gameObject();
  InitFrame(false);
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonSalvage", this, [this] { OnButtonSalvage(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonReinforce", this, [this] { OnButtonReinforce(); });
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonSalvage/Label", "item_detail_salvage");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonUpgrade/Label", "gem_upgrade");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonReinforce/Label", "gem_reinforce");
}

void UISystemItemDetailGem::PostInit() { Refresh(); }

void UISystemItemDetailGem::Refresh() {
  GameObject& root = gameObject();
  const GearPtr& gem = mGem;
  RefreshCard(gem);
  ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("inventory_tips_gem"));
  const int32_t subType = gem ? gem->subType() : 0;
  const int32_t element = gem && gem->data() ? gem->data()->mFaction : 0;
  const std::string elementName = Localization::Get(TextFormat::Format("gem_element_{0}", element));
  ItemDetailScreens::SetText(
      root, "Window/Text",
      TextFormat::Format(Localization::Get(TextFormat::Format("merch_desc_gem_{0}", subType)), elementName));
  ItemDetailScreens::SetText(root, "Window/Header/Title", gem ? gem->name() : std::string());
  ItemDetailScreens::SetWindowHeight(root, subType != 0 ? windowHeightNormal : windowHeightCore);
  if (mRealmRecord) {
    if (GameObject* buttons = root.Find("Window/ButtonLayout")) buttons->SetActive(false);
    ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("realm_inventory_gear_tips"));
  }
}

void UISystemItemDetailGem::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  // An upgrade or reinforce may have replaced the record.
  if (mGem && !mRealmRecord) {
    if (GearPtr fresh = LocalPlayer::GetGear(mGem->id())) mGem = std::move(fresh);
  }
  Refresh();
}

void UISystemItemDetailGem::OnButtonSalvage() {
  if (!mRealmRecord) ItemDetailScreens::Salvage(mGem);
}

void UISystemItemDetailGem::OnButtonUpgrade() {
  if (mGem && !mRealmRecord) (void)RegisteredScreen::OpenScene("UISystemGemUpgrade", "GemUpgrade", {mGem->id(), 0, 0});
}

void UISystemItemDetailGem::OnButtonReinforce() {
  if (mGem && !mRealmRecord)
    (void)RegisteredScreen::OpenScene("UISystemGemReinforce", "GemReinforce", {mGem->id(), 0, 0});
}
