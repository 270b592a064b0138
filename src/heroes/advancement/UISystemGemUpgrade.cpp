/*
 * Shows a gem beside a copy one level higher, with the price of that step, and asks the server to
 * carry it out. Show leaves the gem's id in a static that PostInit reads after the scene has
 * loaded. Refresh works out the next level, the cap state and the prices, and the upgrade button
 * sends the next level it stored, so Refresh has to run before the button can be used. A reply for
 * this gem runs Refresh again and plays an effect.
 */
#include "heroes/advancement/UISystemGemUpgrade.h"

#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/GemScreenWidgets.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GemUpgradeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using GemScreenWidgets::SetLabel;

// The amount is formatted on its own first, so the outer pattern only joins the finished number to
// the sprite tag.
std::string MoneyText(int64_t amount) {
  return TextFormat::Format("<sprite name=\"money_{0}\"> {1}", 0, TextFormat::Format("{0:N0}", amount));
}

std::string DustText(int64_t amount) {
  return TextFormat::Format("<sprite name=\"dust_0\"> {0}", TextFormat::Format("{0:N0}", amount));
}

// Adds the warning colour only when the amount is short; otherwise the text comes back unchanged.
std::string Short(const std::string& text, bool shortOf) {
  return shortOf ? StringHelper::ColorString(text, UIHelper::fontColorInsufficientCurrencyHashcode) : text;
}

}  // namespace

UISystemGemUpgrade::UISystemGemUpgrade() = default;
UISystemGemUpgrade::~UISystemGemUpgrade() = default;

void UISystemGemUpgrade::Register() {
  using S = UISystemGemUpgrade;
  auto r = ComponentRegistry::Register<S>("UISystemGemUpgrade");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the gem's id.
  RegisteredScreen::RegisterShow("UISystemGemUpgrade",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemGemUpgrade::Show(int32_t gemID) {
  // Must be stored before the load, since PostInit of the new screen takes the id from here.
  mDisplayGemID = gemID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGemUpgrade::Init() {
  InitWindow();
  GameObject& root = gameObject();
  mButtonUpgrade = Ref<Button>(root.GetComponentAt<Button>("Window/Upgradable/ButtonUpgrade"));
  if (Button* b = mButtonUpgrade.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { OnButtonUpgrade(); });
  SetLabel(root, "Window/Title", Localization::Get("gem_upgrade"));
  SetLabel(root, "Window/Upgradable/ButtonUpgrade/Label", Localization::Get("gem_upgrade"));
  SetLabel(root, "Window/HitCap/Label", Localization::Get("gem_upgrade_hit_cap"));
  if (GameObject* current = root.Find("Window/Current"))
    mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(current, false);
  if (GameObject* next = root.Find("Window/Upgradable/Next"))
    mNextFiller = std::make_unique<UIInfoFiller::Gear>(next, false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GemUpgrade, this,
                                                   &UISystemGemUpgrade::HandleGemUpgrade);
}

void UISystemGemUpgrade::PostInit() {
  mGem = LocalPlayer::GetGear(mDisplayGemID);
  // The screen still opens without a gem: Refresh then shows level 0 and keeps the upgrade button
  // disabled.
  if (!mGem) Log::Warning("UISystemGemUpgrade: gem {0} is not in the inventory", mDisplayGemID);
  Refresh();
}

// Recomputes the whole screen from the account and mGem, so it can be called at any time after
// Init. Missing account data counts as 0 money and 0 dust.
void UISystemGemUpgrade::Refresh() {
  GameObject& root = gameObject();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t money = account ? account->mMoney[0] : 0;
  const int64_t dust = account ? account->mDust : 0;
  SetLabel(root, "Window/InStock/Money", MoneyText(money));
  SetLabel(root, "Window/InStock/Dust", DustText(dust));

  const int16_t level = mGem ? mGem->level() : 0;
  int32_t moneyPrice = 0, dustPrice = 0;
  // The cap itself can still be reached: one level below it the sum equals the cap and the step is
  // allowed, while at the cap the sum is one too high.
  mAtCap = level + 1 > Defines::GemLevelCap;
  mNextLevel = mAtCap ? level : static_cast<int16_t>(level + 1);
  // The prices are looked up by the current level, not the one being reached. At the cap the
  // lookup is skipped and both stay 0, so neither cost is marked as short.
  if (!mAtCap) GemUpgradeTable::Get(level, moneyPrice, dustPrice);
  if (GameObject* upgradable = root.Find("Window/Upgradable")) upgradable->SetActive(!mAtCap);
  if (GameObject* hitCap = root.Find("Window/HitCap")) hitCap->SetActive(mAtCap);

  // A separate object with only the level changed, so drawing the preview leaves mGem as it is.
  mNextLevelGem = mGem ? std::make_shared<Wrapper::Gear>(*mGem, mNextLevel, mGem->quality()) : nullptr;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (mCurrentFiller) mCurrentFiller->Refresh(mGem, *sprites);
    if (mNextFiller) mNextFiller->Refresh(mNextLevelGem, *sprites);
  }
  SetLabel(root, "Window/Current/LevelValue", TextFormat::Format(Localization::Get("level_expression_abbrev"), level));
  SetLabel(root, "Window/Upgradable/Next/LevelValue",
           TextFormat::Format(Localization::Get("level_expression_abbrev"), mNextLevel));
  // Strictly less, so holding exactly the price is enough.
  const bool moneyShort = money < moneyPrice;
  const bool dustShort = dust < dustPrice;
  SetLabel(root, "Window/Upgradable/Cost/Money", Short(MoneyText(moneyPrice), moneyShort));
  SetLabel(root, "Window/Upgradable/Cost/Dust", Short(DustText(dustPrice), dustShort));
  // Money and dust are checked through this state alone; OnButtonUpgrade itself tests only the gem
  // and the cap.
  if (Button* b = mButtonUpgrade.Get()) b->SetInteractable(mGem && !moneyShort && !dustShort && !mAtCap);
}

void UISystemGemUpgrade::OnButtonUpgrade() {
  if (!mGem || mAtCap) return;
  // Sends the level to reach rather than a request for one more step, so it must be the value from
  // the latest Refresh.
  ServerRequest::GemUpgrade(mGem->id(), mNextLevel);
}

void UISystemGemUpgrade::HandleGemUpgrade(NetReader& reader) {
  const int32_t gemID = reader.ReadI32();
  // Replies about other gems are ignored.
  if (!mGem || gemID != mGem->id()) return;
  Refresh();
  GameObject* effect = gameObject().Find("Window/Current/Thumbnail/Effect");
  if (!effect || !effect->parent()) return;
  // Each reply plays its own copy, so upgrades in quick succession can overlap without cutting
  // each other off. The original stays in place as the source, and every copy is destroyed after
  // kEffectLife.
  GameObject* copy = Instantiate(*effect, effect->parent());
  copy->SetActive(true);
  Destroy(copy, kEffectLife);
}
