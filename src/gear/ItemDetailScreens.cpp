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
  if (!mFiller) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
}

void UISystemItemDetail::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

PieceDetailScreen::PieceDetailScreen(GearPtr& shown, bool useFullname, Road upgrade, Road reinforce)
    : mShown(shown), mUseFullname(useFullname), mUpgrade(upgrade), mReinforce(reinforce) {}

void PieceDetailScreen::Init() {
  GameObject& root = gameObject();
  InitFrame(mUseFullname);
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonSalvage", this, [this] { OnButtonSalvage(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonReinforce", this, [this] { OnButtonReinforce(); });
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonSalvage/Label", "item_detail_salvage");
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonUpgrade/Label", mUpgrade.label);
  GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonReinforce/Label", mReinforce.label);
}

void PieceDetailScreen::PostInit() { Refresh(); }

void PieceDetailScreen::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  if (mShown && roadsOpen()) {
    if (GearPtr fresh = LocalPlayer::GetGear(mShown->id())) mShown = std::move(fresh);
  }
  Refresh();
}

void PieceDetailScreen::OnButtonSalvage() {
  if (roadsOpen()) ItemDetailScreens::Salvage(mShown);
}

void PieceDetailScreen::OnButtonUpgrade() {
  if (mShown && roadsOpen()) (void)RegisteredScreen::OpenScene(mUpgrade.screen, mUpgrade.scene, {mShown->id(), 0, 0});
}

void PieceDetailScreen::OnButtonReinforce() {
  if (mShown && roadsOpen())
    (void)RegisteredScreen::OpenScene(mReinforce.screen, mReinforce.scene, {mShown->id(), 0, 0});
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
  UISystem::CloseAll(RegisteredScreen::FindOpen(kCastleHub));
  UISystemWorkshop::Show(gear);
}

}  // namespace ItemDetailScreens
