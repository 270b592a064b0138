/*
 * Fills the dashboard's name, level, progress and avatar from LocalPlayer and opens the character
 * and account screens from its buttons. Init looks up the widgets by path and must run before
 * Refresh, which PostInit calls for the first fill. The later methods test each stored reference,
 * so a layout without one of the widgets just skips that part.
 */
#include "ui/widgets/UISystemDashboard.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/AvatarTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleResourcePanel.h"

namespace {
constexpr const char* kAvatarBundle = "icons/avatar";
}  // namespace

void UISystemDashboard::Register() {
  auto registration = ComponentRegistry::Register<UISystemDashboard>("UISystemDashboard");
  UISystem::AddProperties(registration);
}

// Null when there is no current dashboard or when it is of another type, so callers have to test
// the result.
UISystemDashboard* UISystemDashboard::Instance() { return dynamic_cast<UISystemDashboard*>(UISystem::dashboard()); }

void UISystemDashboard::Init() {
  GameObject& root = gameObject();
  mRoot = root.GetComponent<RectTransform>();
  mNameLabel = root.GetComponentAt<Text>("NameFrame/Name");
  mLevel = root.GetComponentAt<Text>("Account/LevelFrame/Level");
  mProgress = root.GetComponentAt<Slider>("Account/LevelSlider");
  mAvatar = root.GetComponentAt<RawImage>("Account/AvatarFrame/Avatar");
  if (Button* account = root.GetComponentAt<Button>("Account"))
    account->onClick().AddListener(Ref<Object>(this), [this] { OnButtonDetails(); });
  if (Button* plate = root.GetComponentAt<Button>("NamePlate"))
    plate->onClick().AddListener(Ref<Object>(this), [this] { OnButtonAccountDetails(); });
  BubbleManager::AddBubble(root.Find("Account/BubbleRoot"), BubbleCondition::EmailLink);
  // The panel is optional; without it both transitions do nothing.
  if (UIModuleResourcePanel* panel = root.GetComponentAt<UIModuleResourcePanel>("ResourcePanel"))
    mResourcePanel = panel;
}

void UISystemDashboard::PostInit() { Refresh(); }

void UISystemDashboard::TransitionIn() {
  if (UIModuleResourcePanel* panel = mResourcePanel.Get()) panel->TransitionIn();
}

void UISystemDashboard::TransitionOut() {
  if (UIModuleResourcePanel* panel = mResourcePanel.Get()) panel->TransitionOut();
}

void UISystemDashboard::Refresh() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (Text* name = mNameLabel.Get()) name->SetText(PlayerText::Name(account ? account->mNickname : ""));
  RefreshAccountLevel();
  RawImage* avatar = mAvatar.Get();
  // Without an account the avatar keeps its present picture, while the name and level above have
  // already been updated.
  if (!avatar || !account) return;
  // An avatar number without a table row also leaves the picture and its enabled state alone.
  // Otherwise the texture is set before the image is enabled; an asset named "a1" gives
  // "icons/avatar/a1".
  if (const auto row = AvatarTable::Get(account->mAvatar)) {
    avatar->SetTexture(std::string(kAvatarBundle) + "/" + row->mAssetName);
    avatar->SetEnabled(true);
  }
}

// Can run alone when only the level or progress has changed. The level falls back to 0 without an
// account, and the label pattern is fetched again at each call, so it follows the current
// language.
void UISystemDashboard::RefreshAccountLevel() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int16_t level = account ? account->mLevel : 0;
  if (Slider* progress = mProgress.Get()) progress->SetValue(LocalPlayer::levelProgress());
  if (Text* label = mLevel.Get())
    label->SetText(TextFormat::Format(Localization::Get("level_expression_abbrev"), level));
}

void UISystemDashboard::OnButtonDetails() {
  // Collapse is static, so it is called even when this dashboard found no panel of its own.
  UIModuleResourcePanel::Collapse();
  RegisteredScreen::OpenScene("UISystemCharacter", "Character");
}

void UISystemDashboard::OnButtonAccountDetails() {
  UIModuleResourcePanel::Collapse();
  RegisteredScreen::OpenScene("UISystemAccountDetails", "AccountDetails");
}
