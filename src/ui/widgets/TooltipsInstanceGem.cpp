/*
 * Finds the loadout and hero that a trigger names, lets the base class draw the socket, and sets
 * the buttons from the state it returns. The trigger's first parameter picks the source: run
 * heroes from LocalRealm, or the player's own loadouts from LocalPlayer. The base keeps the
 * loadout, index and gem of the last showing, and the button handlers work from those, so a press
 * concerns what the panel last displayed.
 */
#include "ui/widgets/TooltipsInstanceGem.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "model/RealmLoadoutView.h"
#include "model/RealmPawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {
// Panel heights for the three socket states; the width does not change.
constexpr float kGemLocked = 128.0f, kGemEmpty = 158.0f, kGemFilled = 254.0f;
}  // namespace

void TooltipsInstanceGem::Init(GameObject& panel) {
  // The base goes first: it builds the gear filler, finds the labels and measures the panel that
  // ShowSocket relies on.
  TooltipsInstanceGemSocket::Init(panel);
  mButtonUpgrade = Ref<Button>(ListenToButton(panel, "ButtonUpgrade", [this] { OnButtonUpgrade(); }));
  mButtonReinforce = Ref<Button>(ListenToButton(panel, "ButtonReinforce", [this] { OnButtonReinforce(); }));
  mButtonChange = Ref<Button>(ListenToButton(panel, "ButtonChange", [this] { OnButtonChange(); }));
  mChangeLabel = Ref<Text>(
      ExtensionFunctions::FindInChildren<Text>(ExtensionFunctions::FindInHierarchy(&panel, "ButtonChange"), "Label"));
  if (Button* b = mButtonUpgrade.Get())
    SetText(Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&b->gameObject(), "Label")),
            Localization::Get("gem_upgrade"));
  if (Button* b = mButtonReinforce.Get())
    SetText(Ref<Text>(ExtensionFunctions::FindInChildren<Text>(&b->gameObject(), "Label")),
            Localization::Get("gem_reinforce"));
}

void TooltipsInstanceGem::RefreshContent(TooltipsTrigger& trigger) {
  mIsRealmMode = trigger.param1() > 0;
  std::shared_ptr<Wrapper::Loadout> loadout;
  std::shared_ptr<Wrapper::Pawn> hero;
  // A run hero leads to its loadout, while a player loadout leads to its hero. If the lookup finds
  // nothing, both stay null and the socket is drawn as empty.
  if (mIsRealmMode) {
    if (auto realmHero = LocalRealm::GetPawn(trigger.param2())) {
      hero = realmHero;
      loadout = realmHero->loadout();
    }
  } else {
    loadout = LocalPlayer::GetLoadout(trigger.param2());
    if (loadout) hero = loadout->pawn();
  }
  // Runs before the buttons are set, as its result decides which of them appear.
  const Socket socket =
      ShowSocket(loadout, hero, static_cast<int16_t>(trigger.param3()), kGemLocked, kGemEmpty, kGemFilled);
  SetText(mChangeLabel, Localization::Get(socket == Socket::Filled ? "gear_change" : "pawn_gear_equip"));
  SetShown(mButtonChange.Get(), socket != Socket::Locked);
  // A gem held in a run loadout can be swapped but offers neither upgrade nor reinforcement.
  const bool upgrades = socket == Socket::Filled && !mIsRealmMode;
  SetShown(mButtonUpgrade.Get(), upgrades);
  SetShown(mButtonReinforce.Get(), upgrades);
}

void TooltipsInstanceGem::OnButtonChange() {
  if (!mLoadout) return;  // no loadout named: nothing to change
  // The lock is checked on the press, not when the panel is drawn, so the button stays visible and
  // a locked loadout answers with a notice.
  if (!mLoadout->canChange()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("loadout_locked"))) box->SetButtonLayout(1);
    return;
  }
  // A run loadout is named by its run hero.
  if (mIsRealmMode) {
    (void)RegisteredScreen::OpenScene("UISystemRealmChangeGem", "RealmChangeGem",
                                      RegisteredScreen::ShowArguments{mLoadout->instance().mPawnID, mIndex, 0});
    return;
  }
  (void)RegisteredScreen::OpenScene("UISystemChangeGem", "ChangeGem",
                                    RegisteredScreen::ShowArguments{mLoadout->id(), mIndex, 0});
}

// The gem is null for an empty or locked socket, and the press then does nothing. Unlike the
// change screens, this one is opened by the gear's own id, not by loadout and index.
void TooltipsInstanceGem::OnButtonUpgrade() {
  if (mGem)
    (void)RegisteredScreen::OpenScene("UISystemGemUpgrade", "GemUpgrade",
                                      RegisteredScreen::ShowArguments{mGem->id(), 0, 0});
}

void TooltipsInstanceGem::OnButtonReinforce() {
  if (mGem)
    (void)RegisteredScreen::OpenScene("UISystemGemReinforce", "GemReinforce",
                                      RegisteredScreen::ShowArguments{mGem->id(), 0, 0});
}
