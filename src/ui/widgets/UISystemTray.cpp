/*
 * Runs the hub's tab bar: it wires five buttons to their screens, marks the current tab and adds
 * bubbles and locks. A tap usually goes through StoreTab, which updates the shared current tab and
 * the visuals at once, and then AskAndOpen, which waits for the open screens to agree before
 * opening the new one. Castle takes its own path through BackToCastleProcess and ReturnToCastle.
 * The current tab is static, so the static methods work from it and look up the live tray through
 * Instance only when they need widgets or a routine owner.
 */
#include "ui/widgets/UISystemTray.h"

#include <memory>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/PopupBundleInstance.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalMaze.h"
#include "state/LocalNotice.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/GuildPermission.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

using Tab = UISystemTray::TrayButton;

// The order has to match the TrayButton values and the labels in Init, because all of them index
// mEntries by the same number.
constexpr const char* kButtonPaths[] = {"ButtonLayout/ButtonAdventure", "ButtonLayout/ButtonSummon",
                                        "ButtonLayout/ButtonCastle", "ButtonLayout/ButtonBarracks",
                                        "ButtonLayout/ButtonGuild"};

bool IsScreenOpen(std::string_view typeName) { return RegisteredScreen::FindOpen(typeName) != nullptr; }

UISystem* TopCastleHub() { return RegisteredScreen::FindOpen(UISystemTray::kCastleHub); }

GameObject* BubbleRootOf(Button* button) { return button ? button->gameObject().Find("BubbleRoot") : nullptr; }

int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without an account the chapter is 0, which is below kAdventureGuideChapter, so the lock icon
  // and the guide apply.
  return account ? account->mCurrentChapter : 0;
}

}  // namespace

// ---- Entry -------------------------------------------------------------------------------

UISystemTray::Entry::Entry(GameObject* button) {
  // A missing button leaves every reference empty; SetHighlight tests each one before using it.
  if (!button) return;
  mRoot = button->GetComponent<RectTransform>();
  mButton = button->GetComponent<Button>();
  // The background is faded through a CanvasGroup, so one is added if the template's object has
  // none.
  if (GameObject* highlight = button->Find("Highlight"))
    mBackgroundHighlight = highlight->GetOrAddComponent<CanvasGroup>();
  mIconHighlight = button->GetComponentAt<Image>("IconHighlight");
  mLabel = button->GetComponentAt<Text>("TextBg/Label");
  mBubbleRoot = Ref<GameObject>(button->Find("BubbleRoot"));
  if (Text* label = mLabel.Get()) label->SetColor(labelColorNotHighlight.ToVec4());
}

void UISystemTray::Entry::SetHighlight(bool highlight) {
  const float alpha = highlight ? 1.0f : 0.0f;
  if (GameObject* bubbles = mBubbleRoot.Get()) bubbles->SetActive(!highlight);
  if (Image* icon = mIconHighlight.Get()) {
    // Enabled before the tween so that the fade-in can be seen. Dimming only brings the alpha to 0
    // and leaves the image enabled.
    if (highlight) icon->SetEnabled(true);
    Tweeners::TweenAlpha(*icon, alpha, kHighlightDuration, 0.0f);
  }
  if (CanvasGroup* background = mBackgroundHighlight.Get())
    Tweeners::TweenAlpha(*background, alpha, kHighlightDuration, 0.0f);
  if (Text* label = mLabel.Get())
    Tweeners::TweenColor(*label, (highlight ? labelColorHighlight : labelColorNotHighlight).ToVec4(),
                         kHighlightDuration);
}

// ---- Creation ----------------------------------------------------------------------------

void UISystemTray::Register() {
  auto registration = ComponentRegistry::Register<UISystemTray>("UISystemTray");
  UISystem::AddProperties(registration);
}

const UISystemTray::Entry& UISystemTray::entry(TrayButton tab) const {
  // A static empty entry, so the returned reference stays valid after the call.
  static const Entry kNone;
  const auto index = static_cast<int32_t>(tab);
  if (index < 0 || index >= static_cast<int32_t>(mEntries.size())) return kNone;
  return mEntries[static_cast<size_t>(index)];
}

// Null also when the slot holds a screen of another type, so callers have to test the result.
UISystemTray* UISystemTray::Instance() { return dynamic_cast<UISystemTray*>(UISystem::systemTray()); }

void UISystemTray::Init() {
  GameObject& root = gameObject();
  mRoot = root.GetComponent<RectTransform>();
  const std::string labels[] = {Localization::Get("hub_tab_adventure"), Localization::Get("hub_tab_summon"),
                                Localization::Get("hub_tab_castle"), Localization::Get("hub_tab_barracks"),
                                Localization::Get("hub_tab_guild")};
  // A button missing from the template gives an empty entry; its label and its handler below are
  // then skipped.
  for (size_t i = 0; i < mEntries.size(); ++i) {
    mEntries[i] = Entry(root.Find(kButtonPaths[i]));
    if (Text* label = mEntries[i].mLabel.Get()) label->SetText(labels[i]);
  }
  auto bind = [this](Tab tab, auto handler) {
    if (Button* button = mEntries[static_cast<size_t>(tab)].mButton.Get())
      button->onClick().AddListener(Ref<Object>(this), std::move(handler));
  };
  bind(Tab::Adventure, [this] { OnButtonAdventure(); });
  bind(Tab::Summon, [this] { OnButtonSummon(); });
  bind(Tab::Castle, [this] { OnButtonCastle(); });
  // The tab itself passes 0 for both values; other callers of OpenBarracks can pass their own.
  bind(Tab::Barracks, [this] { OpenBarracks(0, 0); });
  bind(Tab::Guild, [this] { OnButtonGuild(); });

  AddBubblesAndLocks();
}

void UISystemTray::AddBubblesAndLocks() {
  auto button = [this](Tab tab) { return mEntries[static_cast<size_t>(tab)].mButton.Get(); };
  // Feature checks use parameter 0; a locked button stays locked until the next tray.
  if (UnlockableFeatureManager::DoFeatureCheck(button(Tab::Barracks), UnlockableFeature::Barracks, 0))
    BubbleManager::AddBubble(
        BubbleRootOf(button(Tab::Barracks)),
        BubbleCondition::HasUpgradableGearWithinCrystalSlotPawn | BubbleCondition::HasUpgradableGearWithinActiveTeam |
            BubbleCondition::HasDeployableSlotInActiveTeam | BubbleCondition::GearReinforceAvailable |
            BubbleCondition::HasMergeableOnPawnInActiveTeam);
  // The free pull, or a batch some offered pool can pay for, lights the summon tab.
  if (UnlockableFeatureManager::DoFeatureCheck(button(Tab::Summon), UnlockableFeature::Summon, 0))
    UIStateBubble::AddBubble(
        BubbleRootOf(button(Tab::Summon)), std::vector<UIStateBubble::ConditionCall>{[] {
          // The feature is checked again each time the condition runs. A remaining time of 0
          // lights the marker without asking the hook; from 1 upwards the hook decides, and it is
          // tested first because it may not be installed.
          return LocalPlayer::FeatureCheck(UnlockableFeature::Summon, 0) &&
                 (LocalPlayer::GetFreePullRemainTime() < 1 || (summonBatchAvailable && summonBatchAvailable()));
        }});
  // Adventure stays usable; the lock icon only tells the chapter it waits for.
  if (CurrentChapter() < kAdventureGuideChapter)
    UnlockableFeatureManager::AddLockIcon(button(Tab::Adventure), kAdventureGuideChapter, true);

  // A new tray starts on Castle.
  mCurrentActive = Tab::Castle;
  // Works on this object directly, whereas StoreTab would look the tray up through Instance. The
  // rating update that StoreTab makes for Castle is done in PostInit.
  RefreshHighlights();
  HandleDropDownVis();

  // The paralogue, the bounty board and the Maze light Adventure.
  UIStateBubble::AddBubble(BubbleRootOf(button(Tab::Adventure)), std::vector<UIStateBubble::ConditionCall>{[] {
                             return LocalNotice::ParalogueCatalogUnlockedAndIncompleted(0) ||
                                    (bountyBoardNeedsBubble && bountyBoardNeedsBubble()) || LocalMaze::IsNeedBubble();
                           }});
  // A locked guild ends the method here, so anything that does not depend on the guild has to be
  // added above this line.
  if (!UnlockableFeatureManager::DoFeatureCheck(button(Tab::Guild), UnlockableFeature::GuildOpen, 0)) return;
  UIStateBubble* guild = UIStateBubble::AddBubble(
      BubbleRootOf(button(Tab::Guild)),
      std::vector<UIStateBubble::ConditionCall>{[] { return LocalGuild::NotCheckInToday(); },
                                                [] { return LocalGuildWar::ShouldGetNoticed(); }});
  // The permission is read once, while the tray is being built, and only a player who holds it
  // gets the application marker.
  if (guild && LocalGuild::LocalPlayerHasPermission(GuildPermission::ReviewApplication))
    guild->AddMarkers({DirtyMarker::GuildApplication});
}

void UISystemTray::PostInit() { UIModuleResourcePanel::UpdateTotalRating(); }

// ---- Tabs --------------------------------------------------------------------------------

void UISystemTray::StoreTab(TrayButton tab) {
  // Stored first, because both the highlights and the menu visibility are worked out from this
  // value.
  mCurrentActive = tab;
  if (UISystemTray* tray = Instance()) tray->RefreshHighlights();
  HandleDropDownVis();
  if (tab == Tab::Castle) UIModuleResourcePanel::UpdateTotalRating();
}

void UISystemTray::RefreshHighlights() {
  // Exactly one entry matches a real tab: for Castle, index 2 is highlighted and the other four
  // are dimmed. A value outside 0 to 4 dims them all.
  for (size_t i = 0; i < mEntries.size(); ++i)
    mEntries[i].SetHighlight(static_cast<int32_t>(i) == static_cast<int32_t>(mCurrentActive));
}

void UISystemTray::HandleDropDownVis() {
  const auto tab = static_cast<int32_t>(mCurrentActive);
  if (tab < 0 || tab >= static_cast<int32_t>(Tab::Count)) return;
  if (!UISystemDashboard::resourcePanel()) return;
  UIModuleResourcePanel::SetDropDownInvisibility(mCurrentActive == Tab::Adventure || mCurrentActive == Tab::Castle);
}

void UISystemTray::AskAndOpen(std::function<void()> open) {
  // Every listed screen above the hub is closed; all of them when no hub is open.
  Ref<UISystem> stop(TopCastleHub());
  // The request can last several frames and the hub may be gone by the time it is answered. The
  // callback therefore keeps a Ref and asks it again instead of holding a plain pointer.
  StartRoutine(AskForCloseAll(stop.Get(), [stop, open = std::move(open)](bool agreed) {
    if (!agreed) return;
    open();
    CloseAll(stop.Get());
  }));
}

void UISystemTray::OnButtonAdventure() {
  // Unlike Summon and Barracks, there is no test for an open screen here, so a repeated tap asks
  // again.
  StoreTab(Tab::Adventure);
  AskAndOpen([] { RegisteredScreen::OpenScene("UISystemModeSelection", "ModeSelection"); });
  // An early player (before chapter kAdventureGuideChapter) is pointed back to the castle
  // once the mode selection has opened.
  if (CurrentChapter() < kAdventureGuideChapter && GuidanceManager::startAdventureGuide)
    GuidanceManager::startAdventureGuide();
}

void UISystemTray::OnButtonSummon() {
  // Tested before StoreTab, so a tap while the screen is open changes neither the tab nor any
  // other screen.
  if (IsScreenOpen("UISystemSummon")) return;
  StoreTab(Tab::Summon);
  // No specific pool.
  AskAndOpen([] { RegisteredScreen::OpenScene("UISystemSummon", "Summon", {0, 0, 0}); });
}

void UISystemTray::OpenBarracks(int32_t first, int32_t second) {
  if (IsScreenOpen("UISystemBarracks")) return;
  StoreTab(Tab::Barracks);
  // Both values are captured by copy because the lambda runs only after the screens have agreed,
  // when this call has returned.
  AskAndOpen([first, second] { RegisteredScreen::OpenScene("UISystemBarracks", "Barracks", {first, second, 0}); });
}

void UISystemTray::OnButtonGuild() {
  if (mCurrentActive == Tab::Guild) return;
  // While the feature is locked the tab is not stored, so the highlight stays where it was and
  // only the box appears.
  if (LocalPlayer::FeatureCheck(UnlockableFeature::GuildOpen, 0)) {
    StoreTab(Tab::Guild);
    AskAndOpen([] { OpenGuildScreen(); });
    return;
  }
  ShowGuildLocked();
}

void UISystemTray::OpenGuildScreen() {
  // Called from the tray, this runs after the screens have agreed, so membership is read at that
  // moment and not at the tap.
  if (LocalGuild::HasGuild()) RegisteredScreen::OpenScene("UISystemGuild", "Guild");
  else RegisteredScreen::OpenScene("UISystemGuildGuide", "GuildGuide");
}

void UISystemTray::ShowGuildLocked() {
  const auto row = UnlockableFeatureTable::Get(UnlockableFeature::GuildOpen, 0);
  // Without a table row there is no level to name, so no box is shown.
  if (!row) return;
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_open_level"), row->mRequirement)))
    box->SetButtonLayout(1);
}

void UISystemTray::OnButtonCastle() {
  UISystem* top = GetTopAny();
  // The tap is ignored only when Castle is stored and the hub is the topmost screen; a popup over
  // the hub still leads to BackToCastle. The test of top matters when nothing is open: two null
  // pointers would compare equal and the tap would be lost.
  if (mCurrentActive == Tab::Castle && top && top == TopCastleHub()) return;
  BackToCastle();
}

// ---- Back to the hub ---------------------------------------------------------------------

void UISystemTray::BackToCastle() {
  if (UISystemTray* tray = Instance()) tray->StartRoutine(BackToCastleProcess());
}

Routine UISystemTray::BackToCastleProcess() {
  // Starts as false, so a request that ends without an answer counts as a refusal. It is shared
  // because the callback writes it while this routine reads it afterwards.
  auto agreed = std::make_shared<bool>(false);
  // Built in a statement of its own: g++ 12 destroys temporaries of a co_await
  // expression twice, which would release the shared flag early.
  Routine ask = AskForCloseAll(nullptr, [agreed](bool decision) { *agreed = decision; });
  co_await std::move(ask);
  if (!*agreed) co_return;
  // The next step closes screens, perhaps the one this routine runs on, so it is handed to the
  // tray. Without a tray it is awaited here instead.
  if (UISystemTray* tray = Instance()) tray->StartRoutine(ReturnToCastle());
  else co_await ReturnToCastle();
}

Routine UISystemTray::ReturnToCastle() {
  StoreTab(Tab::Castle);
  co_await NextFrame();
  // Looked up after the frame's wait, so the pointer is current. If there is no hub, CloseAll gets
  // null and spares no screen.
  UISystem* hub = TopCastleHub();
  CloseAll(hub);
  // The hub's entry point is called by its registered name, so a hub that does not offer it leads
  // to the warning.
  if (hub && !ComponentRegistry::Invoke(*hub, kCastleHubShow))
    Log::Warning("{0} takes no {1}; the hub stays as it is", kCastleHub, kCastleHubShow);
}

void UISystemTray::HandlePopupBundleNewGet() {
  if (mCurrentActive != Tab::Castle || !UIModuleResourcePanel::CheckPopupBundle()) return;
  const auto& bundles = LocalPlayer::popupBundles();
  // The empty test has to come before back(). The offer opens only if the recorded end time is
  // that of the last bundle in the list: 500 against 500 opens it, 500 against 600 does not.
  if (bundles.empty() || OfferLinks::popupBundle.mNewEndTime != bundles.back().mEndTime) return;
  RegisteredScreen::OpenScene("UISystemPopupBundle", "PopupBundle",
                              {OfferLinks::popupBundle.mLastAddedBundleIndex, 0, 0});
}
