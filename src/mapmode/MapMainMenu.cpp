/*
 * Runs the map mode's main menu: its buttons, level, currency and credit counters, boss banner and
 * artifact panel. Init binds the scene, PostInit takes the starting values, and Tick then compares
 * the saved run state with what is shown. A changed balance starts one routine that counts the
 * labels up and throws out loot icons, with mCachedCurrency and mCachedCredit holding the last
 * target. Artifact entries are recomputed from server time while the panel is open, and a tap acts
 * on the availability found by the last refresh. Screens are opened by type name, and
 * mode-specific answers come from hooks such as ModeState and ExitMode.
 */
#include "mapmode/MapMainMenu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/RealmArtifactInstance.h"
#include "model/RealmArtifactType.h"
#include "model/RealmSaveState.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

std::string Grouped(int64_t value) { return TextFormat::Number(value, "N0"); }

void Trigger(const Ref<Animator>& animator, std::string_view name) {
  if (Animator* a = animator.Get()) a->SetTrigger(name);
}

// A missing button is logged and skipped, so the rest of the menu still gets wired.
void Wire(GameObject& root, std::string_view path, Ref<Object> owner, std::function<void()> onClick) {
  if (Button* button = root.GetComponentAt<Button>(path)) button->onClick().AddListener(std::move(owner), onClick);
  else Log::Warning("{0}: no button at {1}", root.name(), path);
}

}  // namespace

void MapMainMenu::SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Derives the scene name by cutting the first 8 characters, the length of "UISystem", so
// "UISystemFoo" opens the scene "Foo". The prefix itself is not checked, and a shorter name makes
// substr throw std::out_of_range.
void MapMainMenu::OpenByName(std::string_view typeName) {
  RegisteredScreen::OpenScene(typeName, std::string(typeName.substr(std::string_view("UISystem").size())));
}

// ---- Life ------------------------------------------------------------------------------

void MapMainMenu::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  Wire(root, "SystemButtonLayout/AreaBarracks/ButtonBarracks", self, [this] { OnButtonBarracks(); });
  Wire(root, "SystemButtonLayout/AreaMap/ButtonMap", self, [this] { OnButtonMap(); });
  Wire(root, "SystemButtonLayout/AreaInventory/ButtonInventory", self, [this] { OnButtonInventory(); });
  Wire(root, "SystemButtonLayout/AreaArtifact/ButtonArtifact", self, [this] { OnButtonArtifact(); });
  Wire(root, "ButtonAutoArea/ButtonAuto", self, [this] { OnButtonAuto(); });
  Wire(root, "ButtonCloseArea/ButtonClose", self, [this] { OnButtonClose(); });
  Wire(root, "BottomLeft/LevelRoot", self, [this] { OnButtonLevel(); });

  mArtifactPanel = Ref<GameObject>(root.Find("SystemButtonLayout/AreaArtifact/Layout"));
  mArtifactPanelAnimator = BindAt<Animator>("SystemButtonLayout/AreaArtifact/Layout");
  mBossMessage = Ref<GameObject>(root.Find("BossMessage"));
  mBossAnimator = BindAt<Animator>("BossMessage");
  mBossProgress = BindAt<Text>("BossMessage/Progress");
  mAutoIndicator = Ref<GameObject>(root.Find("AutoIndicator"));
  // The glow that invites a tap on the auto button; a menu may have none.
  mAutoEffect = Ref<GameObject>(root.Find("ButtonAutoArea/ButtonAuto/EffectLight"));
  mLevelLabel = BindAt<Text>("BottomLeft/LevelRoot/Level/Label");
  mCurrencyAnimator = BindAt<Animator>("ResourceRoot/Currency");
  mCurrencyIcon = BindAt<Image>("ResourceRoot/Currency");
  mCurrencyLabel = BindAt<Text>("ResourceRoot/Currency/Label");
  mCreditAnimator = BindAt<Animator>("ResourceRoot/Credit");
  mCreditIcon = BindAt<Image>("ResourceRoot/Credit");
  mCreditLabel = BindAt<Text>("ResourceRoot/Credit/Label");
  mLootDisplayer = Ref<GameObject>(root.Find("LootDisplayer"));
  if (GameObject* loot = mLootDisplayer.Get()) loot->SetActive(false);

  // The artifact panel's child "Artifact{i}" is the artifact of type i.
  GameObject* panel = mArtifactPanel.Get();
  // The index is used as the artifact's type throughout: in the child's name, in
  // SetupArtifactEntry and in the tap handler. A missing child leaves that entry's references
  // empty, which the later code tolerates.
  for (int i = 0; i < kArtifactCount; ++i) {
    ArtifactEntry& entry = mArtifactEntries[static_cast<std::size_t>(i)];
    GameObject* child = panel ? panel->Find("Artifact" + std::to_string(i)) : nullptr;
    if (!child) {
      Log::Warning("{0}: the artifact panel has no entry {1}", root.name(), i);
      continue;
    }
    entry.mRoot = Ref<GameObject>(child);
    entry.mFill = Ref<Image>(child->GetComponentAt<Image>("Fill"));
    entry.mLabel = Ref<Text>(child->GetComponentAt<Text>("Label"));
    entry.mEffectiveEffect = Ref<GameObject>(child->Find("Effective"));
    if (Button* button = child->GetComponent<Button>())
      button->onClick().AddListener(self, [this, i] { OnButtonArtifactEntry(i); });
  }

  // These three events drive the boss banner's visibility, which Tick does not update.
  AddEvent(EventEnum::RealmZoneResetStart, &MapMainMenu::HandleZoneResetStart);
  AddEvent(EventEnum::RealmModeStart, &MapMainMenu::HandleModeStart);
  AddEvent(EventEnum::RealmStateChange, &MapMainMenu::HandleStateChange);
}

// Takes the balances as already shown, so the first Tick does not animate the whole amount held:
// opening with 500 displays 500 at once, and only later changes are counted up.
void MapMainMenu::PostInit() {
  RefreshLevel();
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  mCachedCurrency = save.mCurrency;
  mCachedCredit = save.mCredit;
  SetText(mCurrencyLabel, Grouped(mCachedCurrency));
  SetText(mCreditLabel, Grouped(mCachedCredit));
  if (GameObject* panel = mArtifactPanel.Get()) panel->SetActive(false);
  mArtifactExpanded = false;
  mShowMenu = true;
  for (int i = 0; i < kArtifactCount; ++i) SetupArtifactEntry(i);
}

// Looks the record up on each call instead of keeping a pointer, so a refresh reads the current
// record. It stays null for an artifact that had no record at setup.
const DataStructure::RealmArtifactInstance* MapMainMenu::ArtifactEntry::instance() const {
  return mInstance ? LocalRealm::GetArtifact(mType) : nullptr;
}

// Runs for each entry from PostInit and fixes the entry's type, which decides how a tap on it is
// handled.
void MapMainMenu::SetupArtifactEntry(int index) {
  ArtifactEntry& entry = mArtifactEntries[static_cast<std::size_t>(index)];
  entry.mType = static_cast<RealmArtifactType>(index);
  const DataStructure::RealmArtifactInstance* record = LocalRealm::GetArtifact(entry.mType);
  entry.mInstance = record != nullptr;
  // With uses left there is nothing to set yet: fill, label and availability come from
  // RefreshArtifactEntry when the panel opens.
  if (record && record->mAvaliableCount > 0) return;
  // Without uses at start-up the fill stays off for the screen's life.
  if (Image* fill = entry.mFill.Get()) fill->SetEnabled(false);
  SetText(entry.mLabel, "");
  entry.mAvailable = false;
}

void MapMainMenu::Show() {
  // The flag also feeds Tick, which shows the auto button's glow only while the menu is visible.
  mShowMenu = true;
  if (Animator* a = mAnimator.Get()) a->SetBool("IsVisible", true);
  if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
}

void MapMainMenu::Hide() {
  mShowMenu = false;
  if (Animator* a = mAnimator.Get()) a->SetBool("IsVisible", false);
  // Hidden behind a battle, the menu takes no taps (the close button would leave the map).
  if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

// ---- Tick ------------------------------------------------------------------------------

void MapMainMenu::Tick(float deltaTime) {
  (void)deltaTime;
  // Boss progress is followed in every mode state, unlike the refreshes below.
  RefreshBossProgress();
  // Outside Explore the shown values stand still. Currency won in a battle is therefore counted up
  // on the first Explore tick after it, when the player can see it.
  if (ModeState() == RealmModeState::Explore) {
    RefreshLevel();
    RefreshResources();
    if (mArtifactExpanded)
      for (ArtifactEntry& entry : mArtifactEntries) RefreshArtifactEntry(entry);
  }
  // A paused auto-run counts as not running: the indicator goes off and the glow comes back,
  // matching OnButtonAuto, where a tap then resumes the run.
  const bool autoRunning = AutoEnabled() && !AutoPaused();
  if (GameObject* indicator = mAutoIndicator.Get()) indicator->SetActive(autoRunning);
  if (GameObject* glow = mAutoEffect.Get()) glow->SetActive(mShowMenu && !autoRunning);
}

void MapMainMenu::RefreshLevel() {
  SetText(mLevelLabel, TextFormat::Format(Localization::Get("realm_party_level"), LocalRealm::saveState().mLevel));
}

// Can be called every frame, since an unchanged progress returns at once. With a requirement of 5,
// going from 3 to 4 rewrites the text and plays "Refresh", 4 to 5 plays "Unlock", and 5 to 6 does
// nothing visible. Falling back to 0 writes the progress text again and makes the next unlock
// possible.
void MapMainMenu::ShowBossProgress(int32_t progress, int32_t requirement, const std::string& progressText,
                                   std::string_view unlockedKey) {
  if (progress == mCachedProgress) return;
  const int32_t previous = mCachedProgress;
  mCachedProgress = progress;
  if (progress < requirement) {
    SetText(mBossProgress, progressText);
    const GameObject* banner = mBossMessage.Get();
    // The text is kept current even on a hidden banner, but the animation is triggered only on an
    // active one.
    if (banner && banner->activeSelf()) Trigger(mBossAnimator, "Refresh");
  } else if (previous < requirement) {
    // Reached only on the step that crosses the requirement, so the unlock plays once and not on
    // each further point.
    Trigger(mBossAnimator, "Unlock");
    SetText(mBossProgress, Localization::Get(unlockedKey));
  }
}

void MapMainMenu::RefreshBossVisibility() {
  GameObject* banner = mBossMessage.Get();
  if (!banner) return;
  // The facility test comes first; the revive test only for a locked (or unknown) one.
  const std::optional<bool> unlocked = ZoneFacilityUnlocked();
  const bool hidden = (unlocked && *unlocked) || CurrentZoneIsRevive();
  // The banner shows when the facility is locked or unknown and the zone is not a revive zone;
  // either an unlocked facility or a revive zone hides it.
  banner->SetActive(!hidden);
}

void MapMainMenu::HandleZoneResetStart() {
  const GameObject* banner = mBossMessage.Get();
  if (Animator* a = mBossAnimator.Get(); a && banner && banner->activeSelf()) {
    // A trigger set earlier but not yet used could still play after the reset, so both are
    // withdrawn before "Reset" is set.
    a->ResetTrigger("Refresh");
    a->ResetTrigger("Unlock");
    a->SetTrigger("Reset");
  }
  // Comes last because it may hide the banner, while the animation above needs the banner's state
  // from before the reset.
  RefreshBossVisibility();
}

void MapMainMenu::HandleModeStart() {
  RefreshBossVisibility();
  if (TooltipsTrigger* t = ExtensionFunctions::RegisterTooltips(mCurrencyIcon.Get(), TooltipsType::ContentOnly))
    t->SetContent(Localization::Get("merch_desc_realm_currency"));
  if (TooltipsTrigger* t = ExtensionFunctions::RegisterTooltips(mCreditIcon.Get(), TooltipsType::ContentOnly))
    t->SetContent(Localization::Get("merch_desc_realm_credit"));
}

void MapMainMenu::HandleStateChange(RealmModeState state) {
  // Only the entry into Explore re-evaluates the banner; other states leave it as it is.
  if (state == RealmModeState::Explore) RefreshBossVisibility();
}

// ---- Resources and the loot animation --------------------------------------------------

void MapMainMenu::RefreshResources() {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // A change in either balance is enough to start the routine, which handles both, so one that did
  // not change simply ends on the same number.
  if (save.mCurrency == mCachedCurrency && save.mCredit == mCachedCredit) return;
  // A newer change restarts the animation from the previous target; the icons of the
  // one stopped go with it.
  StopRoutine(mLootAnimationProcess);
  DestroyLootDisplayers();
  mLootAnimationProcess = StartRoutine(LootAnimationProcess());
  // Must follow StartRoutine, which reads the old cached values before its first wait. Going from
  // 100 to 150, an earlier assignment would make the routine count from 150 to 150. Leaving it out
  // would restart the routine on every tick.
  mCachedCurrency = save.mCurrency;
  mCachedCredit = save.mCredit;
}

bool MapMainMenu::lootAnimationRunning() const { return mLootAnimationProcess.IsRunning(); }

// Entries whose object is already gone are not counted, so this can be lower than the list's size.
int MapMainMenu::lootDisplayerCount() const {
  return static_cast<int>(std::count_if(mLootDisplayers.begin(), mLootDisplayers.end(),
                                        [](const Ref<GameObject>& icon) { return !icon.IsNull(); }));
}

Routine MapMainMenu::LootAnimationProcess() {
  // Runs synchronously to the first wait: the cached values are still the old ones.
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // All four ends are copied before the first wait, because RefreshResources overwrites the cached
  // values right after the start and the save state can change while the routine is suspended.
  const int32_t fromCurrency = mCachedCurrency;
  const int32_t toCurrency = save.mCurrency;
  const int32_t fromCredit = mCachedCredit;
  const int32_t toCredit = save.mCredit;
  co_await WaitSeconds(0.1f);

  mLootDisplayers.clear();
  // The origin is taken once, so all icons of a run appear around the same point even if the
  // player moves. Without a player it stays at zero.
  glm::vec3 origin{0.0f};
  if (const Transform* player = PlayerTransform()) origin = UIStatics::WorldToUIPosition(player->position());

  // 64-bit differences: a server value far from the shown one never overflows.
  if (int64_t{toCurrency} > int64_t{fromCurrency} + 2) {
    // Only a gain of 3 or more is counted up: 10 to 13 animates, while 10 to 12 or a loss goes
    // straight to the final text below.
    const int64_t gain = int64_t{toCurrency} - fromCurrency;
    // The gain is at least 3 here, so gain / 10 is never below 0.3 and the count takes 0.3 seconds
    // for small and large gains alike.
    const float duration = std::min(0.3f, static_cast<float>(gain) / 10.0f);
    float timer = 0.0f;
    float pulse = 0.0f;
    while (timer < duration) {
      timer += Time::deltaTime();
      pulse -= Time::deltaTime();
      const float t = std::clamp(timer / duration, 0.0f, 1.0f);
      SetText(mCurrencyLabel, Grouped(fromCurrency + static_cast<int64_t>(static_cast<float>(gain) * t)));
      // The pulse starts at 0, so the first frame with time elapsed throws an icon. Adding 0.11
      // instead of assigning it carries the overshoot over and keeps the average spacing: at -0.02
      // the next wait is 0.09. A frame adds one icon at most.
      if (pulse < 0.0f) {
        AddLootDisplayer("LootCurrency", origin);
        pulse += 0.11f;
        Trigger(mCurrencyAnimator, "Refresh");
      }
      co_await NextFrame();
    }
  }
  // Writes the exact total in every case, which covers skipped counts, losses and float rounding
  // on large gains.
  SetText(mCurrencyLabel, Grouped(toCurrency));
  co_await WaitSeconds(0.2f);

  if (toCredit > fromCredit) {
    // Starting one above the old value makes the first credit visible at once: from 5 to 8 the
    // label starts at 6 and has a span of 2 left to count.
    const int64_t start = int64_t{fromCredit} + 1;
    const int64_t span = int64_t{toCredit} - start;
    // Half a second per credit up to 2 seconds: a gain of 1 takes 0.5, a gain of 3 takes 1.5, and
    // 4 or more take 2.
    const float duration = std::min(2.0f, static_cast<float>(int64_t{toCredit} - fromCredit) * 0.5f);
    float timer = 0.0f;
    float pulse = 0.0f;
    int64_t lastShown = fromCredit;
    while (timer < duration) {
      timer += Time::deltaTime();
      pulse -= Time::deltaTime();
      const float t = std::clamp(timer / duration, 0.0f, 1.0f);
      const int64_t shown = start + static_cast<int64_t>(static_cast<float>(span) * t);
      SetText(mCreditLabel, Grouped(shown));
      if (pulse < 0.0f) {
        // An icon is thrown only when the shown number has risen since the last icon, so slow
        // counting does not suggest more credits than were gained. The counter's own pulse plays
        // either way.
        if (shown > lastShown) {
          AddLootDisplayer("LootCredit", origin);
          lastShown = shown;
        }
        pulse += 0.13f;
        Trigger(mCreditAnimator, "Refresh");
      }
      co_await NextFrame();
    }
  }
  SetText(mCreditLabel, Grouped(toCredit));
  // Leaves the last icons a moment on screen before they are all removed.
  co_await WaitSeconds(0.3f);
  DestroyLootDisplayers();
}

void MapMainMenu::AddLootDisplayer(std::string_view trigger, const glm::vec3& origin) {
  const GameObject* source = mLootDisplayer.Get();
  if (!source) return;
  GameObject* icon = Instantiate(*source, &gameObject(), false);
  if (!icon) return;
  icon->SetActive(true);
  // Scatters the icons up to 10 units sideways and between 30 and 50 units above the origin, so
  // that they do not lie on top of one another.
  const glm::vec3 at = origin + glm::vec3(Random::Range(-10.0f, 10.0f), 40.0f + Random::Range(-10.0f, 10.0f), 0.0f);
  if (RectTransform* rect = icon->GetComponent<RectTransform>()) rect->SetAnchoredPosition({at.x, at.y});
  icon->transform().SetLocalPosition({at.x, at.y, at.z});
  if (Animator* animator = icon->GetComponent<Animator>()) animator->SetTrigger(trigger);
  mLootDisplayers.emplace_back(icon);
}

// Used both at the routine's end and by RefreshResources after stopping it, since a stopped
// routine never reaches its own cleanup.
void MapMainMenu::DestroyLootDisplayers() {
  for (const Ref<GameObject>& icon : mLootDisplayers) Object::Destroy(icon.Get());
  mLootDisplayers.clear();
}

// ---- Artifacts -------------------------------------------------------------------------

void MapMainMenu::OnButtonArtifact() {
  GameObject* panel = mArtifactPanel.Get();
  mArtifactExpanded = !mArtifactExpanded;
  if (!mArtifactExpanded) {
    Trigger(mArtifactPanelAnimator, "TransitionOut");
    // The panel is switched off only after 0.15 seconds, which leaves time for its closing
    // transition to be seen.
    ExtensionFunctions::SetInactive(panel, 0.15f);
    return;
  }
  // The panel is made active before its animator is triggered, because it has been inactive since
  // PostInit or the last closing.
  if (panel) panel->SetActive(true);
  Trigger(mArtifactPanelAnimator, "TransitionIn");
  // Fills the entries at once; Tick would do so only in the Explore state.
  for (ArtifactEntry& entry : mArtifactEntries) RefreshArtifactEntry(entry);
}

void MapMainMenu::RefreshArtifactEntry(ArtifactEntry& entry) {
  if (const DataStructure::RealmArtifactInstance* record = entry.instance()) {
    // The seconds since the last use; the cooldown and the boost's remaining time are both derived
    // from it.
    const int64_t span = ServerReplication::serverTime() - record->mLastActivateTime;
    const auto typeIndex = static_cast<std::size_t>(entry.mType);
    const auto& rules = ServerReplication::realmModule();
    // A type beyond the server's cooldown table is treated as having no cooldown.
    const int64_t cooldown = typeIndex < rules.mArtifactCooldown.size() ? rules.mArtifactCooldown[typeIndex] : 0;
    Image* fill = entry.mFill.Get();
    bool boosting = false;
    if (entry.mType == RealmArtifactType::DropRateEnhance) {
      const int64_t duration = rules.mArtifactDropRateEnhanceDuration;
      // With a duration of 600 and 100 passed since the use, the boost is active and the label
      // counts down from 500. While it lasts, the cooldown display below is skipped.
      boosting = span < duration;
      if (GameObject* effect = entry.mEffectiveEffect.Get()) effect->SetActive(boosting);
      if (boosting) {
        // The boost's remaining time; whether a tap uses the artifact stays as it was.
        SetText(entry.mLabel, StringHelper::TimeSpanString(duration - span));
        if (fill) fill->SetFillAmount(1.0f);
      }
    }
    if (!boosting) {
      const bool empty = record->mAvaliableCount < 1;
      // The cooldown must be exceeded, not just reached: with 60, a span of 60 still shows 0
      // remaining and only 61 makes the artifact ready.
      if (cooldown - span < 0) {
        if (fill) fill->SetFillAmount(empty ? 0.0f : 1.0f);
        SetText(entry.mLabel, StringHelper::ShortHandDigit(int64_t{record->mAvaliableCount}, "N0"));
        entry.mAvailable = !empty;
      } else {
        // A cooldown of 0 that has not passed (a use this very second) reads as just begun.
        const float progress = cooldown > 0 ? static_cast<float>(span) / static_cast<float>(cooldown) : 0.0f;
        // The fill grows with the time passed, so 15 of 60 gives 0.25. With no uses left it stays
        // at 0, though the label still counts down.
        if (fill) fill->SetFillAmount(empty ? 0.0f : progress);
        SetText(entry.mLabel, StringHelper::TimeSpanString(cooldown - span));
        entry.mAvailable = false;
      }
    }
  }
  // The tooltip is made once; without a tooltips screen yet, the next refresh tries again.
  if (entry.mTooltips.IsNull()) {
    GameObject* root = entry.mRoot.Get();
    if (TooltipsTrigger* t = ExtensionFunctions::RegisterTooltips(root ? root->GetComponent<Graphic>() : nullptr,
                                                                  TooltipsType::ContentWithCaption)) {
      const int32_t type = static_cast<int32_t>(entry.mType);
      t->SetCaption(Localization::Get(TextFormat::Format("realm_artifact_{0}", type)));
      t->SetContent(Localization::Get(TextFormat::Format("realm_artifact_desc_{0}", type)));
      // The tooltip is shown from code: OnButtonArtifactEntry triggers it when a tap cannot use
      // the artifact.
      t->SetExternalControl(true);
      entry.mTooltips = Ref<TooltipsTrigger>(t);
    }
  }
}

void MapMainMenu::OnButtonArtifactEntry(int index) {
  if (index < 0 || index >= kArtifactCount) return;
  ArtifactEntry& entry = mArtifactEntries[static_cast<std::size_t>(index)];
  // Relies on the availability stored by the last refresh. An artifact that is cooling down or
  // used up explains itself through its tooltip instead of acting.
  if (!entry.mAvailable) {
    if (TooltipsTrigger* t = entry.mTooltips.Get()) t->TriggerExternally();
    return;
  }
  switch (entry.mType) {
    case RealmArtifactType::Teleport:
      // Teleport needs a destination, so the tap only opens the map and sends no request from
      // here.
      OpenByName(mScreens.mapViewer);
      break;
    case RealmArtifactType::EnergyRestore:
      RequestArtifactUse(entry.mType, "realm_artifact_use_confirm_1");
      break;
    case RealmArtifactType::DropRateEnhance:
      RequestArtifactUse(entry.mType, "realm_artifact_use_confirm_2");
      break;
  }
}

void MapMainMenu::RequestArtifactUse(RealmArtifactType type, std::string_view confirmKey) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(confirmKey));
  if (!box) return;
  // The type is captured by value because the answer arrives after this call has returned. No use
  // is deducted locally; the entry changes when a refresh reads a changed record.
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(this), [type] { ServerRequest::RealmArtifactUse(type, 0, 0); });
}

// ---- Buttons ---------------------------------------------------------------------------

void MapMainMenu::OnButtonBarracks() { OpenByName(mScreens.barracks); }
// Opens the same screen as the Teleport artifact.
void MapMainMenu::OnButtonMap() { OpenByName(mScreens.mapViewer); }
void MapMainMenu::OnButtonInventory() { OpenByName(mScreens.inventory); }
void MapMainMenu::OnButtonLevel() { OpenByName(mScreens.info); }

void MapMainMenu::OnButtonAuto() {
  // One tap turns a paused auto-run fully on.
  AutoEnabled() = !AutoEnabled() || AutoPaused();
  AutoPaused() = false;
}

// Outside combat the button leaves the mode. During combat it only tries to abort the battle and
// never calls ExitMode itself, so leaving the map takes another tap once the state has changed.
void MapMainMenu::OnButtonClose() {
  if (ModeState() != RealmModeState::Combat) {
    ExitMode();
    return;
  }
  if (!AbortModeBattle())
    Log::Info("{0}: the running battle is not this mode's battle; it goes on.", gameObject().name());
}
