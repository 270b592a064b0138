/*
 * Runs the page a player passes through before the Legion map, and decides from the season
 * schedule whether battle may be pressed. Preparation refreshes a stale schedule first and sets
 * mPrepared, which lets Tick repaint the countdown and coins and lets an ended season send the
 * player away. Init caches the scene nodes that the Refresh methods then fill from LocalLegion, so
 * a node that was not found is skipped instead of failing. Enlisting runs from OnButtonBattle
 * through the hero selector to OnPawnSelected, which sends the request, and ends in
 * HandleLegionParticipate when the reply arrives.
 */
#include "modes/legion/UISystemLegionEntrance.h"

#include <span>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "modes/legion/UISystemLegionMain.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/LegionCatalogTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

namespace {

constexpr const char* kEntranceOwner = "UISystemLegionEntrance";

// Returns the box so that a caller can hang an action on its OK button, as Preparation does. The
// result can be null, so test it before use.
UISystemPopupBox* EntranceNotice(const char* key) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key));
  if (box) box->SetButtonLayout(1);
  return box;
}

// Tolerates a label that the scene lacks or that is already gone, which spares the Refresh methods
// their own checks.
void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// The entry point names are strings, so renaming a handler here does not rename whatever refers to
// it by name. Opening by name ignores the arguments, because the page takes its catalog from
// LocalLegion.
void UISystemLegionEntrance::Register() {
  auto registration = ComponentRegistry::Register<UISystemLegionEntrance>(kTypeName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonBattle", &UISystemLegionEntrance::OnButtonBattle)
      .EntryPoint("OnButtonShop", &UISystemLegionEntrance::OnButtonShop)
      .EntryPoint("OnButtonGuide", &UISystemLegionEntrance::OnButtonGuide)
      .EntryPoint("OnButtonClose", &UISystemLegionEntrance::OnButtonClose);
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemLegionEntrance::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Pure function of its two arguments, so it can be checked without a scene. With a start of 1000
// and an end of 2000, now = 1000 gives a start countdown of 0 with battle off, 1001 gives an end
// countdown of 999 with battle on, 2000 gives 0 with battle still on, and 2001 gives ended.
UISystemLegionEntrance::TimeView UISystemLegionEntrance::TimeAt(int64_t now,
                                                                const DataStructure::LegionSchedule& schedule) {
  TimeView view;
  if (now <= schedule.mStartTime) {
    view.noticeKey = "legion_start_countdown";
    view.countdown = schedule.mStartTime - now;
  } else if (now <= schedule.mEndTime) {
    view.noticeKey = "legion_end_countdown";
    view.countdown = schedule.mEndTime - now;
    view.battleEnabled = true;
  } else {
    view.ended = true;
  }
  return view;
}

// The limit is one second short of a day: 86399 is still written with colons, while 86400 takes
// the longer form.
std::string UISystemLegionEntrance::CountdownText(int64_t span) {
  return span > kColonFormLimit ? StringHelper::TimeSpanString(span) : StringHelper::TimeSpanStringColon(span);
}

// ---- Preparation and set-up ----------------------------------------------------------

Routine UISystemLegionEntrance::Preparation() {
  // A schedule that is still running in a mode that is not closed skips the request, and the page
  // goes on without waiting for the server.
  const bool ended = ServerReplication::serverTime() >= LocalLegion::schedule().mEndTime;
  if (ended || LocalLegion::state() == LegionState::Closed) {
    // The sync runs as its own routine so that the wait can watch it and give up on it. Its handle
    // is captured by value, and the same handle stops the routine after a timeout.
    RoutineHandle sync = StartRoutine(LocalLegion::SyncSchedule());
    bool gaveUp = false;
    co_await ServerWait::Await([sync] { return !sync.IsRunning(); }, "the Legion schedule", &gaveUp);
    if (gaveUp) {
      // Without the schedule the page would count to a season nobody knows.
      StopRoutine(sync);
      // Closing does not end this coroutine, so the wait below, whose condition is never true,
      // parks it. Without that it would fall through and set mPrepared on a page that is going
      // away.
      Close(0.0f);
      co_await WaitUntil([] { return false; });
    }
    // Checked again because the sync may have changed the state. A mode that has opened in the
    // meantime goes on without a notice.
    if (LocalLegion::state() == LegionState::Closed) {
      // The notice's OK leads back; until then the page waits under it.
      mClosedNotice = true;
      if (UISystemPopupBox* box = EntranceNotice("legion_closed"))
        box->OnOK.AddListener(Ref<Object>(this), [this] { ReturnToModeSelection(); });
    }
  }
  // Also reached with the closed notice up. From here Tick does its work, and RefreshTime may
  // return to the mode selection.
  mPrepared = true;
}

// Finds the nodes, binds the buttons, writes the fixed captions and subscribes to the enlisting
// reply. Texts that depend on the season are left to PostInit.
void UISystemLegionEntrance::Init() {
  GameObject& root = gameObject();
  mBannerRoot = root.Find("BannerRoot");
  mNotice = root.GetComponentAt<Text>("TimeSection/Notice");
  mCountdown = root.GetComponentAt<Text>("TimeSection/Countdown");
  mCoins = root.GetComponentAt<Text>("CoinSection/Number");
  mBuffTemplate = root.Find("BuffSection/BuffList/Viewport/Layout/Template");
  mDebuffTemplate = root.Find("BuffSection/DebuffList/Viewport/Layout/Template");
  // The templates stay in the scene as hidden sources. RefreshBuffSection switches on the copies
  // it makes from them.
  for (const Ref<GameObject>& row : {mBuffTemplate, mDebuffTemplate})
    if (GameObject* object = row.Get()) object->SetActive(false);
  // This button is kept because SetBattleInteractable changes it later; the other three need
  // nothing after binding.
  mButtonBattle =
      ButtonBinding::Bind(*this, &root, "BattleButton", &UISystemLegionEntrance::OnButtonBattle, kEntranceOwner);
  (void)ButtonBinding::Bind(*this, &root, "ShopButton", &UISystemLegionEntrance::OnButtonShop, kEntranceOwner);
  (void)ButtonBinding::Bind(*this, &root, "GuideButton", &UISystemLegionEntrance::OnButtonGuide, kEntranceOwner);
  (void)ButtonBinding::Bind(*this, &root, "CloseButton", &UISystemLegionEntrance::OnButtonClose, kEntranceOwner);

  // Captures root by reference, so the lambda must not outlive Init. A path without a Text is
  // passed over.
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Title", "mode_legion");
  label("BattleButton/Label", "legion_battle");
  label("ShopButton/Label", "legion_shop");
  label("CoinSection/Caption", "legion_coin");
  label("BuffSection/BuffCaption", "legion_buff_caption");
  label("BuffSection/DebuffCaption", "legion_debuff_caption");

  // Subscribed during set-up, so the handler is in place before OnPawnSelected can send the
  // request it answers.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::LegionParticipate, this,
                                                   &UISystemLegionEntrance::HandleLegionParticipate);
}

void UISystemLegionEntrance::PostInit() {
  RefreshBanner();
  RefreshTime();
  RefreshCoins();
  RefreshBuffSection();
}

// Does nothing until Preparation has finished, so a schedule still being asked for is not counted
// down here.
void UISystemLegionEntrance::Tick(float) {
  if (!mPrepared) return;
  RefreshTime();
  RefreshCoins();
}

// Coins may have been spent on a screen above, and this shows the new number without waiting for
// the next tick.
void UISystemLegionEntrance::BackToFocus(UISystem*) { RefreshCoins(); }

// ---- Sections ------------------------------------------------------------------------

void UISystemLegionEntrance::RefreshBanner() {
  GameObject* root = mBannerRoot.Get();
  if (!root) return;
  // The old banner is destroyed at once, so the root does not hold two banners when the new one is
  // added. mBanner is cleared as well, and stays null if the load below fails.
  if (GameObject* old = root->GetChild(0)) Object::DestroyImmediate(old);
  mBanner = nullptr;
  const int32_t catalog = LocalLegion::schedule().mCatalog;
  const auto asset = ABM::TryLoad<TemplateAsset>(kBannerBundle, TextFormat::Format(kBannerAsset, catalog));
  // Covers both a failed load and a load that yields no template. The page carries on with an
  // empty banner area.
  if (!asset || !asset->get()) {
    Log::Error("Missing banner for legion catalog {0}", catalog);
    return;
  }
  mBanner = Instantiate(*asset->get(), root, false);
  if (GameObject* banner = mBanner.Get()) {
    if (Text* title = banner->GetComponentAt<Text>("Title")) {
      const auto row = LegionCatalogTable::Get(catalog);
      // An unknown catalog blanks the title, so the template's placeholder text does not show.
      title->SetText(row ? Localization::Get(row->mNameKey) : std::string());
    }
  }
}

// The notice key is empty once the season has ended, so both labels are blanked directly and the
// key is not looked up.
void UISystemLegionEntrance::RefreshTime() {
  const TimeView view = TimeAt(ServerReplication::serverTime(), LocalLegion::schedule());
  SetLabel(mNotice, view.ended ? std::string() : Localization::Get(view.noticeKey));
  SetLabel(mCountdown, view.ended ? std::string() : CountdownText(view.countdown));
  SetBattleInteractable(view.battleEnabled);
  // Three conditions must hold: the season is over, preparation is done, and no closed notice is
  // waiting for its OK. Ticks repeat this call, and mReturned makes the repeats harmless.
  if (view.ended && mPrepared && !mClosedNotice) ReturnToModeSelection();
}

// Applies the flag on a change only, since RefreshTime calls this on every tick. mBattleState
// starts at -1, which equals neither 0 nor 1, so the first call goes through.
void UISystemLegionEntrance::SetBattleInteractable(bool on) {
  if (mBattleState == static_cast<int>(on)) return;
  mBattleState = static_cast<int>(on);
  if (Button* button = mButtonBattle.Get()) ExtensionFunctions::SetInteractable(button, on);
}

void UISystemLegionEntrance::RefreshCoins() { SetLabel(mCoins, TextFormat::Number(LocalLegion::playerInfo().mCoins)); }

// Safe to call again: it removes the rows it made earlier before adding new ones. Rows are tracked
// in mBuffEntries because they share a parent with the hidden template, which must survive.
void UISystemLegionEntrance::RefreshBuffSection() {
  for (const Ref<GameObject>& entry : mBuffEntries)
    if (GameObject* object = entry.Get()) Object::DestroyImmediate(object);
  mBuffEntries.clear();
  const auto row = LegionCatalogTable::Get(LocalLegion::schedule().mCatalog);
  if (!row) return;
  // Copies the template beside itself. The copy is switched on explicitly because its source is
  // inactive.
  auto add = [this](const Ref<GameObject>& source, const std::string& text) {
    GameObject* templ = source.Get();
    if (!templ) return;
    GameObject* entry = Instantiate(*templ, templ->parent(), false);
    if (!entry) return;
    entry->SetActive(true);
    if (Text* desc = entry->GetComponentAt<Text>("Desc")) desc->SetText(text);
    mBuffEntries.emplace_back(entry);
  };
  std::vector<std::string> buffs, debuffs;
  for (const auto& [baseClass, scale] : row->mAttributeScaleMap) {
    // Class keys count from zero while the map's classes are shifted by one, so baseClass 1 reads
    // "class_filter_0".
    const std::string prefix = Localization::Get(TextFormat::Format("class_filter_{0}", baseClass - 1)) + " ";
    LegionCatalogTable::GetBuffDesc(scale, buffs, debuffs);
    for (const std::string& line : buffs) add(mBuffTemplate, prefix + line);
    for (const std::string& line : debuffs) add(mDebuffTemplate, prefix + line);
  }
}

// ---- Buttons and the enlisting -------------------------------------------------------

void UISystemLegionEntrance::OnButtonBattle() {
  const int32_t catalog = LocalLegion::schedule().mCatalog;
  if (LocalLegion::isParticipant()) {
    UISystemLegionMain::Show(catalog);
    return;
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const auto level = account ? AccountLevelTable::Get(account->mLevel) : nullptr;
  // A missing account or level row gives a limit of 0.
  const int32_t limit = level ? level->mLegionTeamSizeLimit : 0;
  const std::vector<std::shared_ptr<Wrapper::Pawn>> lastTeam = LocalLegion::GetLastTeam();
  // The callback holds a Ref and looks the page up again when heroes are chosen, so a page that
  // has gone by then is skipped.
  const Ref<UISystemLegionEntrance> self(this);
  UISystemMultiPawnSelector* selector = UISystemMultiPawnSelector::Show(
      [self](const std::vector<std::shared_ptr<Wrapper::Pawn>>& pawns) {
        if (UISystemLegionEntrance* entrance = self.Get()) entrance->OnPawnSelected(pawns);
      },
      LocalPlayer::pawns(), limit, std::span<const std::shared_ptr<Wrapper::Pawn>>(lastTeam));
  if (!selector) return;
  selector->AllowSameKindPawn();
  selector->SetCountCaption(Localization::Get("legion_team_count"));
  selector->SetTitle(Localization::Get("legion_enlist_title"));
}

void UISystemLegionEntrance::OnPawnSelected(const std::vector<std::shared_ptr<Wrapper::Pawn>>& pawns) {
  // Checked again here because the season can end while the selector is open.
  if (!LocalLegion::onGoing()) {
    EntranceNotice("legion_ended");
    return;
  }
  if (pawns.empty()) {
    EntranceNotice("legion_empty_team");
    return;
  }
  // The raw pointers borrow from pawns, which keeps the heroes alive for the length of this call.
  std::vector<const Wrapper::Pawn*> team;
  team.reserve(pawns.size());
  for (const auto& pawn : pawns) team.push_back(pawn.get());
  ServerRequest::LegionParticipate(team);
}

// The reply's body says nothing the client reads: the heroes came before it.
void UISystemLegionEntrance::HandleLegionParticipate(NetReader&) {
  // The team is assembled before the map opens, because the map reads the active team when it
  // fills its bottom panel.
  LocalLegion::AssembleDefaultActiveTeam();
  UISystemLegionMain::Show(LocalLegion::schedule().mCatalog);
}

void UISystemLegionEntrance::OnButtonShop() { RegisteredScreen::OpenScene("UISystemLegionShop", "LegionShop"); }

void UISystemLegionEntrance::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::LegionEntrance); }

void UISystemLegionEntrance::OnButtonClose() {
  if (!closing()) Close(UISystemLegionMain::kCloseLinger);
}

// Both the notice's OK and the ticking clock can lead here, so the flag is set first and later
// calls do nothing.
void UISystemLegionEntrance::ReturnToModeSelection() {
  if (mReturned) return;
  mReturned = true;
  if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonAdventure();
}
