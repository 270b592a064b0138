/*
 * Shows one held piece on a card in an additive scene. Show parks the piece and its Realm flag in
 * statics and then loads the scene, since the screen is built without arguments and has to find
 * them there. Refresh reads both and fills the window. The registered opener resolves a gear id to
 * a piece and goes through the same Show.
 */
#include "gear/UISystemItemDetailGear.h"

#include "core/Localization.h"
#include "gear/ItemDetailScreens.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/RealmGearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/GearType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {
constexpr int32_t kHalidomRarity = 5;
}

UISystemItemDetailGear::UISystemItemDetailGear()
    : PieceDetailScreen(mGear, true, {"item_detail_refine", "UISystemGearRefine", "GearRefine"},
                        {"gear_reinforce_button", "UISystemGearReinforce", "GearReinforce"}) {}
UISystemItemDetailGear::~UISystemItemDetailGear() = default;

void UISystemItemDetailGear::Register() {
  using S = UISystemItemDetailGear;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailGear");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the piece's gear id; value1 1: an id of the Realm run's gear.
  RegisteredScreen::RegisterShow("UISystemItemDetailGear", [](const RegisteredScreen::ShowArguments& a) {
    // Any value1 other than 1 looks the id up in the inventory. An id that is not found only logs
    // a warning, so no scene is loaded and the statics keep their last piece.
    if (a.value1 == 1) {
      if (GearPtr gear = LocalRealm::GetGear(a.value0)) Show(std::move(gear), true);
      else Log::Warning("UISystemItemDetailGear: gear {0} is not in the Realm run", a.value0);
    } else if (GearPtr gear = LocalPlayer::GetGear(a.value0)) Show(std::move(gear));
    else Log::Warning("UISystemItemDetailGear: gear {0} is not in the inventory", a.value0);
  });
}

void UISystemItemDetailGear::Show(GearPtr gear, bool realmRecord) {
  mGear = std::move(gear);
  // Written on every Show, so a Realm piece viewed earlier cannot leave the next inventory piece
  // without its buttons.
  mRealmRecord = realmRecord;
  LoadAdditiveScene(kSceneName);
}

void UISystemItemDetailGear::Refresh() {
  GameObject& root = gameObject();
  const GearPtr& gear = mGear;
  mIsHalidom = gear && gear->rarity() == kHalidomRarity;
  if (UIInfoFiller::Gear* card = filler()) {
    // An unworn piece clears the loadout with null. This is set before RefreshCard fills the card.
    const auto wearer = gear ? gear->equipPawn() : nullptr;
    card->SetLoadout(wearer ? wearer->mainLoadout() : nullptr);
  }
  RefreshCard(gear);
  const bool jewellery = gear && gear->type() == GearType::Jewellery;
  ItemDetailScreens::SetText(root, "Window/Tips",
                             Localization::Get(jewellery ? "inventory_tips_jewellery" : "inventory_tips_gear"));
  ItemDetailScreens::SetText(root, "Window/Header/Title", gear ? gear->fullname() : std::string());
  ItemDetailScreens::SetWindowHeight(root, mIsHalidom ? WindowHeightWithSuitInfo : WindowHeight);
  // The grid of rolled abilities is looked up under either of two parents, and is hidden when the
  // piece has none.
  GameObject* rolled = root.Find("Window/Fillable/AttributsLayout/AttributeGrid2");
  if (!rolled) rolled = root.Find("Window/Fillable/AttributeGrid2");
  if (rolled) rolled->SetActive(gear && gear->numRolledAbilities() > 0);
  // Runs last because it replaces the tips set above.
  if (mRealmRecord) {
    if (GameObject* buttons = root.Find("Window/ButtonLayout")) buttons->SetActive(false);
    ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("realm_inventory_piece_tips"));
  }
}
