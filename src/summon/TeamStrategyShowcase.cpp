#include "summon/TeamStrategyShowcase.h"

#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "state/LocalTeamStrategy.h"
#include "summon/UISystemTeamStrategy.h"
#include "ui/widgets/ShowcaseSetup.h"

void TeamStrategyShowcase::Register() {
  auto r = ComponentRegistry::Register<TeamStrategyShowcase>("TeamStrategyShowcase");
  UISystem::AddProperties(r);
}

void TeamStrategyShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  ShowcaseSetup::AddSampleRoster({});
  // A player at the last sample chapter: every option a chapter opens is open; the ones
  // only a VIP level opens stay locked.
  LocalPlayer::UpdateCurrentChapter(kChapter);
  const int32_t team = LocalPlayer::activeTeam().mID;
  LocalTeamStrategy::StrategyOption option;
  option.mTargetOptions[0] = TargetPolicyOption::Boss;
  option.mInUse = true;
  LocalTeamStrategy::GetSetting(team)->ApplyOption(0, option);
  UISystemTeamStrategy::Show(team);
}
