/*
 * Fills the shortcut menu's labels and wires its taps to actions that load other screens through
 * RegisteredScreen by type and scene name. Most entries go through CloseAndOpen, which starts
 * closing the menu before the target loads; the two merchant entries call Open directly and leave
 * the menu beneath. The notice tests are static and use no screen state, so they work without an
 * open menu. Init needs the scene's object paths: a missing label is skipped, a missing plate
 * button is logged.
 */
#include "hub/UISystemMiscOptions.h"

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalNotice.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// The value becomes the first of three show arguments and the other two are zero, so a target
// opened without a value, such as the inventory, gets three zeros.
void Open(const char* type, const char* scene, int32_t value0 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, 0, 0});
}

// Does nothing when the button is missing or has no "BubbleRoot" child, so a button returned as
// null by Register can be passed on unchecked.
void AddBubble(Button* button, UIStateBubble::ConditionCall condition) {
  if (!button) return;
  if (GameObject* root = button->gameObject().Find("BubbleRoot"))
    UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
}

}  // namespace

void UISystemMiscOptions::Register() {
  auto registration = ComponentRegistry::Register<UISystemMiscOptions>("UISystemMiscOptions");
  UISystem::AddProperties(registration);
  // Makes the menu openable by its type name; the show arguments are ignored because Show takes
  // none.
  RegisteredScreen::RegisterShow("UISystemMiscOptions", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void MiscOptions::Register() { (void)ComponentRegistry::Register<MiscOptions>("MiscOptions"); }

void UISystemMiscOptions::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

bool UISystemMiscOptions::InventoryAny() {
  return LocalNotice::PawnShardAny() || LocalNotice::GearShardAny() || LocalNotice::PawnGachaShardAny() ||
         LocalNotice::RandomFactionPawnShard3Any() || LocalNotice::LootcrateAvailable();
}

// These are the same two conditions that drive the bubbles in Init. A bubble added there needs its
// condition here too, or a notice built on this misses it.
bool UISystemMiscOptions::ShouldGetNotice() { return InventoryAny() || LocalNotice::BlackMarketFreeRestock(); }

Button* UISystemMiscOptions::Register(GameObject* plate, const std::string& path, std::function<void()> action) {
  Button* button = plate ? plate->GetComponentAt<Button>(path) : nullptr;
  // A null plate ends here as well, so one missing plate logs an error for each of its buttons and
  // the rest of Init still runs.
  if (!button) {
    Log::Error("cannot found button in {0} of {1}", path, gameObject().name());
    return nullptr;
  }
  button->onClick().AddListener(Ref<Object>(this), std::move(action));
  return button;
}

void UISystemMiscOptions::CloseAndOpen(std::function<void()> open) {
  // A menu already on its way out is not closed a second time; the target still opens.
  if (!closing()) Close(kCloseLinger);
  open();
}

void UISystemMiscOptions::Init() {
  GameObject& root = gameObject();
  GameObject* left = root.Find("Left/Plate");
  GameObject* right = root.Find("Right/Plate");
  auto label = [&root](const char* path, const std::string& text) {
    if (Text* t = root.GetComponentAt<Text>(path)) t->SetText(text);
  };
  label("Left/Plate/Workshop/Label", Localization::Get("misc_workshop"));
  label("Left/Plate/Inventory/Label", Localization::Get("misc_inventory"));
  label("Left/Plate/BlackMarket/Label", Localization::Get("misc_black_market"));
  label("Left/Plate/ResonatingCrystal/Label", Localization::Get("misc_resonating_crystal"));
  label("Right/Plate/Skillcatalog/Label", Localization::Get("misc_skill_catalog"));
  label("Right/Plate/Manual/Label", Localization::Get("misc_manual"));
  label("Right/Plate/Marketshop/Label", Localization::Get("misc_market_shop"));
  // A tap beside the plates closes the menu.
  if (Button* background = root.GetComponentAt<Button>("Background"))
    background->onClick().AddListener(Ref<Object>(this), [this] {
      if (!closing()) Close(kCloseLinger);
    });

  mButtonWorkshop =
      Register(left, "Workshop", [this] { CloseAndOpen([] { Open("UISystemWorkshop", "Workshop", 0); }); });
  // The result is dropped because nothing else here depends on whether the workshop is open.
  if (Button* workshop = mButtonWorkshop.Get())
    (void)UnlockableFeatureManager::DoFeatureCheck(workshop, UnlockableFeature::Workshop, 0);

  mButtonInventory =
      Register(left, "Inventory", [this] { CloseAndOpen([] { Open("UISystemInventory", "Inventory"); }); });
  AddBubble(mButtonInventory.Get(), [] { return InventoryAny(); });

  mButtonBlackmarket = Register(left, "BlackMarket", [] { Open("UISystemMerchant", "MerchantBlackMarket", 0); });
  AddBubble(mButtonBlackmarket.Get(), [] { return LocalNotice::BlackMarketFreeRestock(); });
  // Here the lock is a component on the button itself: only its condition is set, and a button
  // without the component gets no check.
  if (Button* market = mButtonBlackmarket.Get())
    if (UIModuleFeatureCheck* check = market->gameObject().GetComponent<UIModuleFeatureCheck>())
      check->SetCondition(UnlockableFeature::BlackMarket, 0);

  mButtonResonatingCrystal = Register(left, "ResonatingCrystal", [this] {
    CloseAndOpen([] { Open("UISystemResonatingCrystal", "ResonatingCrystal"); });
  });

  (void)Register(right, "Skillcatalog", [this] { CloseAndOpen([] { Open("UISystemSkillCatalog", "SkillCatalog"); }); });
  (void)Register(right, "Manual", [this] { CloseAndOpen([] { Open("UISystemHelpManual", "HelpManual"); }); });
  (void)Register(right, "Marketshop", [] { Open("UISystemMarketshop", "MerchantMarketshop", 0); });
}

void UISystemMiscOptions::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
}
