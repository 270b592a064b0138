#include "gear/ItemDetailScreens.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace ItemDetailScreens {
namespace {

constexpr const char* kWorkshop = "UISystemWorkshop";
constexpr const char* kWorkshopScene = "Workshop";
constexpr const char* kCastleHub = "UISystemCastle";

void Notice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

void BindClose(UISystem& screen, const std::function<void()>& onClose) {
  (void)GearScreens::Bind(screen.gameObject(), "Background", &screen, onClose);
  (void)GearScreens::Bind(screen.gameObject(), "Window/ButtonClose", &screen, onClose);
}

void SetText(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

void SetWindowHeight(GameObject& root, float height) {
  RectTransform* window = root.GetComponentAt<RectTransform>("Window");
  if (!window) return;
  window->SetSizeDelta({window->sizeDelta().x, height});
}

void Salvage(const std::shared_ptr<Wrapper::Gear>& gear) {
  if (!gear) return;
  if (gear->hasEquipPawn()) {
    Notice(Localization::Get("salvage_equipped"));
    return;
  }
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::Workshop, 0)) {
    Notice(Localization::Get("feature_locked"));
    return;
  }
  if (!RegisteredScreen::Available(kWorkshop, "salvage from the item details")) return;
  UISystem::CloseAll(RegisteredScreen::FindOpen(kCastleHub));
  (void)RegisteredScreen::OpenScene(kWorkshop, kWorkshopScene, {gear->id(), 0, 0});
}

}  // namespace ItemDetailScreens
