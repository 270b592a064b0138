/*
 * Turns screen and battle events into states, and state changes into mixer blends. Start finds the
 * snapshots and applies silence before it subscribes, so the first event meets a prepared hub. The
 * screen hook runs once in Start, so it must be set before then.
 */
#include "core/CastleAudio.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

const std::array<std::string, 4> CastleAudio::snapshotNames = {"Silence", "Castle", "CastleMenu", "CastleMenuSpecial"};
const std::vector<std::string> CastleAudio::specialMenus = {"UISystemSummon", "UISystemParalogue", "UISystemArena",
                                                            "UISystemExpedition", "UISystemCampaign"};

void CastleAudio::Register() {
  auto registration = ComponentRegistry::Register<CastleAudio>("CastleAudio");
  AddProperties(registration);
}

// Hubs already subscribed stay so, and without a count function they treat a screen's end as the
// last one.
void CastleAudio::ForgetScreens() {
  mSubscribeScreens = nullptr;
  mOpenScreens = nullptr;
}

void CastleAudio::Start() {
  FindSnapshots(snapshotNames, mSnapshots, "CastleAudio");
  Blend(silenceBlend, 0.0f);
  Events::Subscribe(EventEnum::BattleEntrance, this, &CastleAudio::OnBattleEntrance);
  if (mSubscribeScreens) mSubscribeScreens(*this);
}

void CastleAudio::Blend(const std::array<float, 4>& weights, float seconds) {
  BlendSnapshots(mSnapshots, weights, seconds);
}

void CastleAudio::ChangeStateTo(State state) {
  // Keeps a further ordinary screen from restarting the blend.
  if (state == mState) return;
  switch (state) {
    case State::CastleScene:
      Blend(castleSceneBlend, 1.0f);
      break;
    case State::Menu:
      Blend(menuBlend, 1.0f);
      break;
    case State::SpecialMenu:
      Blend(specialMenuBlend, 1.0f);
      break;
    case State::Nothing:
    case State::ToBattle:
      break;
  }
  mState = state;
}

void CastleAudio::OnBattleEntrance() { ChangeStateTo(State::ToBattle); }

void CastleAudio::OnScreenStart(const Component& screen) {
  // A special menu keeps its mix while other screens open on top of it.
  if (mState == State::SpecialMenu || mState == State::ToBattle) return;
  auto type = ComponentRegistry::FindFor(screen);
  // A screen with no registered type counts as an ordinary menu.
  const bool special = type && std::find(specialMenus.begin(), specialMenus.end(), type->name()) != specialMenus.end();
  ChangeStateTo(special ? State::SpecialMenu : State::Menu);
}

void CastleAudio::OnScreenEnd(int openScreens) {
  if (openScreens <= 1 && mState != State::ToBattle) ChangeStateTo(State::CastleScene);
}
