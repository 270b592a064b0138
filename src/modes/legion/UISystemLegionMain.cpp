/*
 * Shows the season map with the active team, its power and the time left, and starts battles from
 * it. Show stores the catalog before loading the scene, and Init then uses it for the title and
 * for the chapter layout that BuildMap places. The Refresh methods read LocalLegion afresh on each
 * call, so the page holds no copy of the team or the progress. OnButtonBattle checks the season
 * and the team locally, then sends the chapter focused on the layout together with the active
 * heroes.
 */
#include "modes/legion/UISystemLegionMain.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "modes/legion/LegionChapterLayout.h"
#include "modes/legion/UISystemLegionEntrance.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "tables/LegionCatalogTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

constexpr const char* kMainOwner = "UISystemLegionMain";

void MainNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

// Opening by name goes through the same Show as a direct call, so the catalog is stored on both
// routes.
void UISystemLegionMain::Register() {
  auto registration = ComponentRegistry::Register<UISystemLegionMain>(kTypeName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonTeam", &UISystemLegionMain::OnButtonTeam)
      .EntryPoint("OnButtonBattle", &UISystemLegionMain::OnButtonBattle)
      .EntryPoint("OnButtonGuide", &UISystemLegionMain::OnButtonGuide)
      .EntryPoint("OnButtonClose", &UISystemLegionMain::OnButtonClose);
  // Callers by name pass the catalog as value0.
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemLegionMain::Show(int32_t catalog) {
  // Must come before the load, because Init and BuildMap of the new page read it. It is static,
  // since no instance exists yet, so a later Show overwrites the value for every reader.
  mCatalog = catalog;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Worked out from the current active team on each call, so there is no cached figure to invalidate
// when the team changes.
int32_t UISystemLegionMain::TeamPower() {
  const auto team = LocalLegion::GetActiveTeam();
  return static_cast<int32_t>(LocalLegion::PowerRating(team));
}

// ---- Set-up --------------------------------------------------------------------------

void UISystemLegionMain::Init() {
  // Paths are relative to this root. Lookups that find nothing leave empty Refs, which the Refresh
  // methods test before use.
  GameObject& root = gameObject();
  mLayoutRoot = root.Find("LayoutRoot");
  mPowerRating = root.GetComponentAt<Text>("BottomPanel/PowerRating");
  mTeamSection = root.GetComponentAt<UIModulePawnListing>("BottomPanel/TeamSection");
  mTimeSection = root.Find("NoticeBanner/TimeSection");
  mTime = root.GetComponentAt<Text>("NoticeBanner/TimeSection/Time");
  mComplete = root.Find("NoticeBanner/Complete");
  // Hidden until RefreshNotice has asked whether the catalog is cleared, so the banner does not
  // claim it early.
  if (GameObject* complete = mComplete.Get()) complete->SetActive(false);
  // Tapping a hero in the row does the same as the team button, whichever hero it is.
  if (UIModulePawnListing* team = mTeamSection.Get())
    team->SetTapEntryCallback([this](const std::shared_ptr<Wrapper::Pawn>& pawn) { OnTapPawn(pawn); });
  (void)ButtonBinding::Bind(*this, &root, "BottomPanel/TeamButton", &UISystemLegionMain::OnButtonTeam, kMainOwner);
  // Kept for RefreshBattleButton, which turns it off once the catalog is cleared.
  mButtonBattle =
      ButtonBinding::Bind(*this, &root, "BottomPanel/BattleButton", &UISystemLegionMain::OnButtonBattle, kMainOwner);
  (void)ButtonBinding::Bind(*this, &root, "GuideButton", &UISystemLegionMain::OnButtonGuide, kMainOwner);
  (void)ButtonBinding::Bind(*this, &root, "CloseButton", &UISystemLegionMain::OnButtonClose, kMainOwner);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("BottomPanel/TeamButton/Label", "legion_team");
  label("BottomPanel/BattleButton/Label", "legion_battle");
  label("BottomPanel/PowerCaption", "legion_team_power");
  label("NoticeBanner/TimeSection/Caption", "legion_end_countdown");
  label("NoticeBanner/Complete/Label", "legion_all_cleared");
  // A catalog without a table row falls back to the mode's own name, so the title is not left
  // blank.
  if (Text* title = root.GetComponentAt<Text>("Title")) {
    const auto row = LegionCatalogTable::Get(mCatalog);
    title->SetText(row ? Localization::Get(row->mNameKey) : Localization::Get("mode_legion"));
  }
  BuildMap();
}

// Loads the catalog's layout template, places it under LayoutRoot and starts the component on its
// "Routine" object. Each failure is logged and leaves mChapterLayout empty; the rest of the page
// still works.
void UISystemLegionMain::BuildMap() {
  GameObject* root = mLayoutRoot.Get();
  const auto asset = ABM::TryLoad<TemplateAsset>(kLayoutBundle, TextFormat::Format(kLayoutAsset, mCatalog));
  if (!root || !asset || !asset->get()) {
    Log::Error("Missing chapter layout for legion catalog {0}", mCatalog);
    return;
  }
  GameObject* map = Instantiate(*asset->get(), root, false);
  // Every step passes null on, so a failed copy, a missing object and a missing component all end
  // in the one check below.
  GameObject* routine = map ? map->FindDeep("Routine") : nullptr;
  LegionChapterLayout* layout = routine ? routine->GetComponent<LegionChapterLayout>() : nullptr;
  if (!layout) {
    Log::Error("The chapter layout of legion catalog {0} has no Routine with its layout", mCatalog);
    return;
  }
  // Stored only after the component was found, so a filled mChapterLayout refers to a layout that
  // gets initialised here.
  mChapterLayout = layout;
  // The layout is given its catalog before Refresh draws from it, so keep this order.
  layout->Init(mCatalog);
  layout->Refresh();
}

// RefreshNotice switches the time section on or off and RefreshTime skips an inactive one, so the
// time is written last.
void UISystemLegionMain::PostInit() {
  RefreshTeam();
  RefreshNotice();
  RefreshBattleButton();
  RefreshTime();
}

void UISystemLegionMain::Tick(float) { RefreshTime(); }

// The team may have been changed on the screen that was on top, so the row and its power are read
// again.
void UISystemLegionMain::BackToFocus(UISystem*) {
  RefreshTeam();
  RefreshNotice();
}

// ---- Sections ------------------------------------------------------------------------

void UISystemLegionMain::RefreshTeam() {
  const auto active = LocalLegion::GetActiveTeam();
  // The row has a fixed number of places. With fewer heroes than kTeamSize the remaining pointers
  // stay null, so two heroes fill the first two places and the others are passed on as null. The
  // active team must not hold more than kTeamSize, since the copy has no bound of its own.
  std::array<std::shared_ptr<Wrapper::Pawn>, LocalLegion::kTeamSize> shown;
  std::copy(active.begin(), active.end(), shown.begin());
  if (UIModulePawnListing* team = mTeamSection.Get())
    team->Refresh(std::span<const std::shared_ptr<Wrapper::Pawn>>(shown));
  if (Text* power = mPowerRating.Get()) power->SetText(TextFormat::Number(TeamPower(), "N0"));
}

// The two parts of the banner are opposites: a cleared catalog shows the completion text and hides
// the clock, any other shows the clock.
void UISystemLegionMain::RefreshNotice() {
  const bool cleared = LocalLegion::CatalogCleared();
  if (GameObject* complete = mComplete.Get()) complete->SetActive(cleared);
  if (GameObject* time = mTimeSection.Get()) time->SetActive(!cleared);
}

// A cleared catalog has nothing left to fight, so the button goes dead. An ended season does not
// disable it; OnButtonBattle answers that with a notice.
void UISystemLegionMain::RefreshBattleButton() {
  if (Button* button = mButtonBattle.Get()) ExtensionFunctions::SetInteractable(button, !LocalLegion::CatalogCleared());
}

void UISystemLegionMain::RefreshTime() {
  GameObject* section = mTimeSection.Get();
  Text* time = mTime.Get();
  // Leaves early when the clock is hidden, which saves formatting text that nobody sees.
  if (!section || !time || !section->activeInHierarchy()) return;
  // Clamped at zero: an end of 5000 leaves 1000 at time 4000, and at 5010 it reads 0 instead of
  // -10.
  const int64_t left = std::max<int64_t>(0, LocalLegion::schedule().mEndTime - ServerReplication::serverTime());
  // In the entrance's form: a season has days to run, which colons alone would hide.
  time->SetText(UISystemLegionEntrance::CountdownText(left));
}

// ---- Buttons -------------------------------------------------------------------------

void UISystemLegionMain::OnTapPawn(const std::shared_ptr<Wrapper::Pawn>&) { OnButtonTeam(); }

void UISystemLegionMain::OnButtonTeam() { RegisteredScreen::OpenScene("UISystemLegionBarracks", "LegionBarracks"); }

// Refusals are explained to the player before anything is sent. The season is checked first, so an
// ended season is reported even when the team is invalid too.
void UISystemLegionMain::OnButtonBattle() {
  if (!LocalLegion::onGoing()) {
    MainNotice(Localization::Get("legion_ended"));
    return;
  }
  // Filled by the check below when it refuses the team, and shown as it is.
  std::string reason;
  if (!LocalLegion::VerifyActiveTeamForBattle(reason)) {
    MainNotice(reason);
    return;
  }
  // Without a layout the request goes out with chapter 0. The heroes come from the player info
  // directly, not from the row on screen.
  const LegionChapterLayout* layout = mChapterLayout.Get();
  ServerRequest::LegionBattleStart(layout ? layout->focusedChapter() : 0, LocalLegion::playerInfo().mActivePawns);
}

void UISystemLegionMain::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::LegionMain); }

// A press while the page is already closing is ignored, so the close is not started twice.
void UISystemLegionMain::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
