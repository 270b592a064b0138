/*
 * Runs the detail screen of one skill scroll, which can be salvaged for skill experience or taken
 * to the upgrade screen. Show stores the scroll in the static mSkill and loads the scene; Init
 * wires the buttons and the salvage reply, and PostInit fills the card from mSkill. Salvaging asks
 * in a popup first, then sends a request for the one scroll, and the screen closes when the reply
 * arrives. Upgrading opens the other scene by gear id and closes this one at once.
 */
#include "gear/UISystemItemDetailSkillScroll.h"

#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ItemDetailScreens.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UISystemItemDetailSkillScroll::UISystemItemDetailSkillScroll() = default;
UISystemItemDetailSkillScroll::~UISystemItemDetailSkillScroll() = default;

void UISystemItemDetailSkillScroll::Register() {
  using S = UISystemItemDetailSkillScroll;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailSkillScroll");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the scroll's gear id.
  RegisteredScreen::RegisterShow("UISystemItemDetailSkillScroll", [](const RegisteredScreen::ShowArguments& a) {
    if (GearPtr skill = LocalPlayer::GetGear(a.value0)) Show(std::move(skill));
    else Log::Warning("UISystemItemDetailSkillScroll: gear {0} is not in the inventory", a.value0);
  });
}

void UISystemItemDetailSkillScroll::Show(GearPtr skill) {
  // Stored before the load, because the scene's own instance gets no argument and reads mSkill in
  // PostInit.
  mSkill = std::move(skill);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int32_t UISystemItemDetailSkillScroll::SalvageValue(const Wrapper::Gear& skill) {
  // In single precision, as the ratio comes: 800 x 0.3 is 240, not 240.00001 rounded up to 241.
  const float exp =
      static_cast<float>(PawnHelper::GetSkillSalvageExp(&skill)) * ServerReplication::skillModule().mSalvageExpRatio;
  // A fraction counts as a whole point: 801 x 0.3 is 240.3 and gives 241.
  return static_cast<int32_t>(std::ceil(exp));
}

void UISystemItemDetailSkillScroll::Init() {
  GameObject& root = gameObject();
  InitFrame(false);
  (void)GearScreens::Bind(root, "Window/ButtonSalvage", this, [this] { OnButtonSalvage(); });
  (void)GearScreens::Bind(root, "Window/ButtonUpgrade", this, [this] { OnButtonUpgrade(); });
  GearScreens::SetLabel(root, "Window/ButtonSalvage/Label", "item_detail_salvage");
  GearScreens::SetLabel(root, "Window/ButtonUpgrade/Label", "item_detail_upgrade");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SkillScrollSalvage, this,
                                                   &UISystemItemDetailSkillScroll::HandleSkillScrollSalvage);
}

void UISystemItemDetailSkillScroll::PostInit() {
  GameObject& root = gameObject();
  RefreshCard(mSkill);
  ItemDetailScreens::SetText(root, "Window/Tips", Localization::Get("inventory_tips_skill_scroll"));
  // Without a scroll the title is blanked, and both button handlers return early.
  ItemDetailScreens::SetText(root, "Window/Header/Title", mSkill ? mSkill->name() : std::string());
}

void UISystemItemDetailSkillScroll::OnButtonSalvage() {
  if (!mSkill) return;
  const std::string value = TextFormat::Format("<sprite name=\"skill_exp\">{0}", SalvageValue(*mSkill));
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("skill_scroll_sell_confirm"), mSkill->name(), value));
  if (!box) return;
  // Nothing is sent until OK. The listener needs no capture, since mSkill is static, and tests it
  // again because it runs after this method has returned.
  box->OnOK.AddListener(Ref<Object>(this), [] {
    if (!mSkill) return;
    const DataStructure::GearInstance* scroll = &mSkill->Instance();
    ServerRequest::SkillScrollSalvage(std::span<const DataStructure::GearInstance* const>(&scroll, 1));
  });
}

void UISystemItemDetailSkillScroll::OnButtonUpgrade() {
  if (!mSkill) return;
  (void)RegisteredScreen::OpenScene("UISystemSkillUpgrade", "SkillUpgrade", {mSkill->id(), 0, 0});
  // The test keeps Close from being called again on a screen that is already closing.
  if (!closing()) Close(kCloseLinger);
}

void UISystemItemDetailSkillScroll::HandleSkillScrollSalvage(NetReader& reader) {
  if (!closing()) Close(kCloseLinger);
  // The amount is only logged; no cache is changed here.
  const int32_t exp = reader.ReadI32();
  Log::Info("skill scroll salvage success, get exp {0}", exp);
}
