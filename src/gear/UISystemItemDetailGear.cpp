#include "gear/UISystemItemDetailGear.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/ItemDetailScreens.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "tables/GearType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {
constexpr int32_t kHalidomRarity = 5;
}

UISystemItemDetailGear::UISystemItemDetailGear() = default;
UISystemItemDetailGear::~UISystemItemDetailGear() = default;

void UISystemItemDetailGear::Register() {
  using S = UISystemItemDetailGear;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailGear");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the piece's gear id.
  RegisteredScreen::RegisterShow("UISystemItemDetailGear", [](const RegisteredScreen::ShowArguments& a) {
    if (GearPtr gear = LocalPlayer::GetGear(a.value0)) Show(std::move(gear));
    else Log::Warning("UISystemItemDetailGear: gear {0} is not in the inventory", a.value0);
  });
}

void UISystemItemDetailGear::Show(GearPtr gear) {
  mGear = std::move(gear);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemItemDetailGear::Init() {
  GameObject& root = gameObject();
  InitFrame(true);
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonSalvage", this, [this] { OnButtonSalvage(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonReinforce", this, [this] { OnButtonReinforce(); });
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonSalvage/Label", "item_detail_salvage");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonUpgrade/Label", "item_detail_refine");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonReinforce/Label", "gear_reinforce_button");
}

void UISystemItemDetailGear::PostInit() { Refresh(); }

void UISystemItemDetailGear::Refresh() {
  GameObject& root = gameObject();
  const GearPtr& gear = mGear;
  mIsHalidom = gear && gear->rarity() == kHalidomRarity;
  if (UIInfoFiller::Gear* card = filler()) {
    const auto wearer = gear ? gear->equipPawn() : nullptr;
    card->SetLoadout(wearer ? wearer->mainLoadout() : nullptr);
  }
  RefreshCard(gear);
  const bool jewellery = gear && gear->type() == GearType::Jewellery;
  ItemDetailScreens::SetText(root, "Window/Tips",
                             Localization::Get(jewellery ? "inventory_tips_jewellery" : "inventory_tips_gear"));
  ItemDetailScreens::SetText(root, "Window/Header/Title", gear ? gear->fullname() : std::string());
  ItemDetailScreens::SetWindowHeight(root, mIsHalidom ? WindowHeightWithSuitInfo : WindowHeight);
  GameObject* rolled = root.Find("Window/Fillable/AttributsLayout/AttributeGrid2");
  if (!rolled) rolled = root.Find("Window/Fillable/AttributeGrid2");
  if (rolled) rolled->SetActive(gear && gear->numRolledAbilities() > 0);
}

void UISystemItemDetailGear::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  // A refine or reinforce may have replaced the record.
  if (mGear) {
    if (GearPtr fresh = LocalPlayer::GetGear(mGear->id())) mGear = std::move(fresh);
  }
  Refresh();
}

void UISystemItemDetailGear::OnButtonSalvage() { ItemDetailScreens::Salvage(mGear); }

void UISystemItemDetailGear::OnButtonUpgrade() {
  if (mGear) (void)RegisteredScreen::OpenScene("UISystemGearRefine", "GearRefine", {mGear->id(), 0, 0});
}

void UISystemItemDetailGear::OnButtonReinforce() {
  if (mGear) (void)RegisteredScreen::OpenScene("UISystemGearReinforce", "GearReinforce", {mGear->id(), 0, 0});
}
