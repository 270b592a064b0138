/*
 * Supplies the common frame of the item detail screens and the route from them to the workshop. A
 * derived screen calls InitFrame once its object exists, then RefreshCard whenever the shown piece
 * changes; Salvage checks the piece and the workshop feature before it leaves the screen.
 */
#include "gear/ItemDetailScreens.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/UISystemWorkshop.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kCastleHub = "UISystemCastle";

void Notice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

UISystemItemDetail::UISystemItemDetail() = default;
UISystemItemDetail::~UISystemItemDetail() = default;

void UISystemItemDetail::InitFrame(bool useFullname) {
  GameObject& root = gameObject();
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  if (GameObject* card = root.Find("Window/Fillable"))
    mFiller = std::make_unique<UIInfoFiller::Gear>(card, useFullname);
}

void UISystemItemDetail::RefreshCard(const std::shared_ptr<Wrapper::Gear>& gear) {
  // The filler exists only after InitFrame has found "Window/Fillable"; without it or the sprites
  // the card is left as it is.
  if (!mFiller) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
}

void UISystemItemDetail::OnButtonClose() {
  // Two buttons lead here, so a second press during the linger must not close the screen again.
  if (!closing()) Close(kCloseLinger);
}

namespace ItemDetailScreens {

void SetText(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

void SetWindowHeight(GameObject& root, float height) {
  RectTransform* window = root.GetComponentAt<RectTransform>("Window");
  if (!window) return;
  window->SetSizeDelta({window->sizeDelta().x, height});
}

// Refusals come before any screen closes, so a refused salvage leaves the player where they were.
// A worn piece is reported first, even when the workshop is locked too.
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
  // Closing comes before Show, so the workshop is not among the screens being closed.
  UISystem::CloseAll(RegisteredScreen::FindOpen(kCastleHub));
  UISystemWorkshop::Show(gear);
}

}  // namespace ItemDetailScreens
