/*
 * Fills the end-of-run screen once and turns its taps into a revive or a give-up request. Init
 * resolves the scene's objects and wires the buttons, then PostInit writes the summary through
 * FillSummary, which also stores the mCanRevive and mRevivePrice that OnButtonRevive relies on
 * later. The first background tap reveals the option window; the revive and give-up handlers
 * behind it send a request and leave the screen open. Closing comes through CloseScreen, on the
 * handle a mode keeps. The handlers check closing() before they act, so taps on a closing screen
 * do nothing.
 */
#include "mapmode/MapGameOver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/MerchHelperAccount.h"
#include "model/RealmHelper.h"
#include "model/RealmPawnView.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/MerchType.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"

namespace map_game_over {

constexpr int16_t kMoney1 = 1;

// An unresolved label is skipped, so a scene without one of the texts still gets all the others.
void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

}  // namespace map_game_over

// A screen that is already closing counts as none, so CloseScreen returns false for it instead of
// calling Close a second time.
MapGameOver* MapGameOver::OpenScreen(const Ref<MapGameOver>& screen) {
  MapGameOver* open = screen.Get();
  return open && !open->closing() ? open : nullptr;
}

bool MapGameOver::CloseScreen(const Ref<MapGameOver>& screen) {
  MapGameOver* open = OpenScreen(screen);
  if (!open) return false;
  open->Close(closeLinger);
  return true;
}

// Must run before PostInit, because FillSummary writes through the references resolved here. A
// missing object leaves its reference empty, and the later code tests for that.
void MapGameOver::Init() {
  GameObject& root = gameObject();
  GameObject* layout = root.Find("Root/Layout");
  mStatLayout = Ref<GameObject>(layout);
  if (!layout) Log::Warning("{0}: no summary layout at Root/Layout", gameObject().name());
  // Paths are relative to the summary layout. Without a layout every lookup gives an empty
  // reference, so the one warning above stands for all of them.
  const auto text = [layout](const char* path) {
    return Ref<Text>(layout ? layout->GetComponentAt<Text>(path) : nullptr);
  };
  mGridAnimation = Ref<UIModuleGridAnimation>(layout ? layout->GetComponent<UIModuleGridAnimation>() : nullptr);
  mGainCurrency = text("Gain/Currency");
  mGainCredit = text("Gain/Credit");
  mExplored = text("Zone/Count");
  mFinalLevel = text("Level/Number");
  mPawnTemplate = Ref<GameObject>(layout ? layout->Find("PawnTemplate") : nullptr);
  // The row is only a pattern: it stays hidden, and FillSummary activates the copies it makes from
  // it.
  if (GameObject* row = mPawnTemplate.Get()) row->SetActive(false);
  mButtonRevive = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonRevive"));
  mButtonReviveLabel = Ref<Text>(root.GetComponentAt<Text>("Window/ButtonLayout/ButtonRevive/Label"));
  mButtonGiveUp = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonGiveUp"));
  mReviveLimit = Ref<Text>(root.GetComponentAt<Text>("Window/Limits"));

  // The listener copies this and the handler pointer and takes nothing from Init's locals, so it
  // can run long after Init has returned. The screen is passed as the listener's owner.
  const auto wire = [this, &root](const char* path, void (MapGameOver::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    else Log::Warning("{0}: no button at {1}", gameObject().name(), path);
  };
  wire("InputDetector", &MapGameOver::OnButtonBackground);
  wire("Window/ButtonLayout/ButtonRevive", &MapGameOver::OnButtonRevive);
  wire("Window/ButtonLayout/ButtonGiveUp", &MapGameOver::OnButtonGiveUp);
  // Fixed captions are set once. A missing caption is passed over silently, while a missing button
  // is logged, since without it the player loses an action.
  const auto label = [&root](const char* path, const char* key) {
    if (Text* t = root.GetComponentAt<Text>(path)) t->SetText(Localization::Get(key));
  };
  label("Root/Title", "realm_game_over_title");
  label("Root/Layout/Gain/Caption", "realm_game_over_gain");
  label("Root/Layout/Zone/Caption", "realm_game_over_explored");
  label("Root/Layout/Level/Caption", "realm_game_over_level");
  label("Root/Layout/Heroes/Name", "realm_game_over_hero");
  label("Root/Layout/Heroes/Battle", "realm_game_over_battles");
  label("Root/Layout/Heroes/Kill", "realm_game_over_kills");
  label("Root/Tip", "realm_game_over_tap");
  label("Window/ButtonLayout/ButtonGiveUp/Label", "realm_game_over_give_up");
}

void MapGameOver::PostInit() { FillSummary(); }

// Meant to run once per screen: it adds hero rows without removing earlier ones, so a second call
// would list every hero twice.
void MapGameOver::FillSummary() {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  const int16_t limit = ServerReplication::realmModule().mReviveLimit;
  // With a limit of 3, a team revived twice may revive again (2 < 3), and one revived three times
  // may not.
  mCanRevive = save.mReviveCount < limit;
  if (Button* revive = mButtonRevive.Get()) ExtensionFunctions::SetInteractable(revive, mCanRevive);

  map_game_over::SetLabel(mGainCurrency, RealmHelper::CurrencyString(save.mTotalCurrency));
  map_game_over::SetLabel(mGainCredit, RealmHelper::CreditString(save.mCredit));
  map_game_over::SetLabel(mExplored, TextFormat::Format("{0}", LocalRealm::vistedZoneCount()));
  map_game_over::SetLabel(mFinalLevel, TextFormat::Format("{0}", save.mLevel));

  // The recruited heroes, most battles first.
  std::vector<LocalRealm::PawnPtr> heroes = LocalRealm::recruitedPawns();
  // The stable sort keeps heroes with equal battles in the order recruitedPawns gave them: battles
  // of 5, 9 and 5 become 9, 5, 5, with the first 5 still ahead of the second.
  std::stable_sort(heroes.begin(), heroes.end(), [](const LocalRealm::PawnPtr& a, const LocalRealm::PawnPtr& b) {
    return a->battles() > b->battles();
  });
  // Copies go under the template's own parent so that they line up as its siblings; a template
  // without a parent gives no rows.
  if (GameObject* row = mPawnTemplate.Get(); row && row->parent()) {
    for (const LocalRealm::PawnPtr& hero : heroes) {
      GameObject* copy = Instantiate(*row, row->parent(), false);
      if (!copy) continue;
      copy->SetName(TextFormat::Format("Pawn{0}", hero->realm().mInstance.mID));
      copy->SetActive(true);
      if (Text* name = copy->GetComponentAt<Text>("Name")) name->SetText(hero->name());
      if (Text* battles = copy->GetComponentAt<Text>("Battle"))
        battles->SetText(TextFormat::Format("{0}", hero->battles()));
      if (Text* kills = copy->GetComponentAt<Text>("Kill")) kills->SetText(TextFormat::Format("{0}", hero->kills()));
    }
  }
  // The rebuild comes after the rows and their texts are in place, so the layout is computed from
  // the final content.
  if (GameObject* layout = mStatLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();

  // The remaining count is held at 0: a limit of 3 with 5 revives used shows 0, not -2. Both
  // arguments of std::max have to be int32_t, hence the explicit type.
  map_game_over::SetLabel(mReviveLimit, TextFormat::Format(Localization::Get("realm_game_over_revive_limit"),
                                                           std::max<int32_t>(0, int32_t{limit} - save.mReviveCount)));
  // The stored price serves the button label, the affordability check and the confirmation text,
  // so the player sees the same figure that is tested.
  mRevivePrice = RealmHelper::CalculateReviveTeamPrice(save.mReviveCount);
  // The price is shown only while a revive is still allowed; otherwise the disabled button carries
  // the plain caption.
  if (mCanRevive)
    map_game_over::SetLabel(
        mButtonReviveLabel,
        TextFormat::Format("{0} {1}", UIHelper::GetResourceTagRichText(MerchType::Money1, 0, mRevivePrice),
                           Localization::Get("realm_game_over_revive")));
  else map_game_over::SetLabel(mButtonReviveLabel, Localization::Get("realm_game_over_revive"));
}

// The grid animation plays on top of the base screen's own transition, and a layout without that
// component just skips it.
void MapGameOver::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIModuleGridAnimation* grid = mGridAnimation.Get()) grid->PlayTransitionIn();
}

// ---- Actions ---------------------------------------------------------------------------

void MapGameOver::OnButtonBackground() {
  // Only the first tap opens the choice; later background taps must not fire the popup trigger
  // again.
  if (mOptionShown || closing()) return;
  mOptionShown = true;
  if (Animator* a = animator()) a->SetTrigger("Popup");
  // The tap hint has done its work once the choice is up.
  if (GameObject* tip = gameObject().Find("Root/Tip")) tip->SetActive(false);
  // The option window takes touches only once it is revealed.
  if (CanvasGroup* window = gameObject().GetComponentAt<CanvasGroup>("Window")) {
    window->SetInteractable(true);
    window->SetBlocksRaycasts(true);
  }
}

// Checks mCanRevive itself as well as relying on the disabled button, because the handler is also
// registered as an entry point. The request goes out only after the player confirms, and the
// screen is not closed here.
void MapGameOver::OnButtonRevive() {
  if (closing() || !mCanRevive) return;
  if (!MerchHelper::Affordable(map_game_over::kMoney1, mRevivePrice, true)) return;
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("realm_game_over_revive_confirm"),
                                                UIHelper::GetResourceTagRichText(MerchType::Money1, 0, mRevivePrice)));
  if (!box) return;
  box->SetButtonLayout(2);
  // Declining sends nothing and leaves the screen as it was, so the player can still choose either
  // option.
  box->OnDecision.AddListener(Ref<Object>(this), [](bool ok) {
    if (ok) ServerRequest::RealmRevive();
  });
}

// Giving up asks for no confirmation at this level: the tap goes straight to the mode's
// SendGiveUp.
void MapGameOver::OnButtonGiveUp() {
  if (closing()) return;
  SendGiveUp();
}
