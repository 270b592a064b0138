#include "modes/legion/UISystemLegionTeamSettings.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

// The skill type and place of a hero's ultra, as the skill picker takes them.
constexpr int32_t kUltraSkillType = 0;
constexpr int32_t kUltraPlace = 0;

const LegionWrapper::Pawn* LegionHeroOf(const Wrapper::Pawn& pawn) {
  return dynamic_cast<const LegionWrapper::Pawn*>(&pawn);
}

}  // namespace

void UISystemLegionTeamSettings::Register() {
  RegisterAs<UISystemLegionTeamSettings>("UISystemLegionTeamSettings", &Show);
}

void UISystemLegionTeamSettings::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemLegionTeamSettings::Init() {
  TeamStrategyScreen::Init();
  GameObject& root = gameObject();
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("legion_team_settings_title"));
  if (Text* hint = root.GetComponentAt<Text>("Window/Hint"))
    hint->SetText(Localization::Get("legion_team_settings_hint"));

  UIModuleTabBar* tabs = root.GetComponentAt<UIModuleTabBar>("Window/StrategyArea/Tab");
  if (!tabs) {
    Log::Warning("UISystemLegionTeamSettings: \"StrategyArea/Tab\" has no tab bar; the preset stays as it is.");
    return;
  }
  mPresetTabs = Ref<UIModuleTabBar>(tabs);
  // Named Preset1 to Preset3, so that each tab has a path of its own.
  for (int16_t preset = 1; preset <= kPresets; ++preset)
    if (GameObject* tab = tabs->AddButton(TextFormat::Format(Localization::Get("strategy_preset"), preset)))
      tab->SetName(TextFormat::Format("Preset{0}", preset));
  tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { SelectPreset(static_cast<int16_t>(index)); });
}

TeamStrategyScreen::Team UISystemLegionTeamSettings::TakeTeam() { return TeamOf(LocalLegion::GetActiveTeam()); }

TeamStrategyScreen::LoadoutPtr UISystemLegionTeamSettings::LoadoutOf(const PawnPtr& pawn) {
  const LegionWrapper::Pawn* legion = pawn ? LegionHeroOf(*pawn) : nullptr;
  return legion ? legion->loadout() : nullptr;
}

// A preset index the server sent outside the three reads as the first.
int16_t UISystemLegionTeamSettings::PresetOf(const Wrapper::Pawn& pawn) const {
  const LegionWrapper::Pawn* legion = LegionHeroOf(pawn);
  return legion ? static_cast<int16_t>(legion->legionPI().StrategyIndex()) : int16_t{0};
}

void UISystemLegionTeamSettings::SendStrategy(const Wrapper::Pawn& pawn) {
  if (const LegionWrapper::Pawn* legion = LegionHeroOf(pawn)) ServerRequest::LegionPawnStrategySync(legion->legionPI());
}

void UISystemLegionTeamSettings::OnSelectionShown() {
  if (UIModuleTabBar* tabs = mPresetTabs.Get()) tabs->RefreshTab(currentPreset());
}

void UISystemLegionTeamSettings::SelectPreset(int16_t preset) {
  if (preset < 0 || preset >= kPresets || preset == currentPreset() || closing()) return;
  CommitCurrentPawn();
  SetCurrentPreset(preset);
  FillPolicies();
  if (const PawnPtr& pawn = currentPawn())
    if (auto* legion = dynamic_cast<LegionWrapper::Pawn*>(pawn.get())) legion->legionPI().mStrategyIndex = preset;
  // The preset choice itself is sent, changed policies or not.
  MarkStrategyDirty();
  if (UIModuleTabBar* tabs = mPresetTabs.Get()) tabs->RefreshTab(preset);
  PlayStrategyTransition();
}

void UISystemLegionTeamSettings::OnPawnChangeUltra(const Wrapper::Pawn& pawn) {
  if (closing() || currentPawn().get() != &pawn) return;
  // Edits not yet written into the preset survive the refill.
  CommitCurrentPawn();
  FillPolicies();
}

void UISystemLegionTeamSettings::OnButtonUltra(int32_t slot) {
  const PawnPtr& pawn = slot >= 0 && slot < kSlots ? team()[static_cast<std::size_t>(slot)] : nullptr;
  if (!pawn || !LoadoutOf(pawn)) return;
  // The picker finds the hero, and through it the Legion loadout, by the hero's id.
  const RegisteredScreen::ShowArguments arguments{pawn->id(), kUltraSkillType, kUltraPlace};
  if (!RegisteredScreen::OpenScene(kChangeSkillScreen, kChangeSkillScene, arguments)) return;
  (void)StartRoutine(AwaitSkillPicker(slot));
}

Routine UISystemLegionTeamSettings::AwaitSkillPicker(int32_t slot) {
  co_await NextFrame();
  // A closing screen has left the open list.
  while (RegisteredScreen::FindOpen(kChangeSkillScreen)) co_await NextFrame();
  if (closing()) co_return;
  RefreshPawnEntry(slot);
  if (const PawnPtr& pawn = team()[static_cast<std::size_t>(slot)]) OnPawnChangeUltra(*pawn);
}
