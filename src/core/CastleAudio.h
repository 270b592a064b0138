#pragma once
// The castle hub's master audio: it blends the mixer between four snapshots as screens
// open and close, and freezes the mix once a battle is entered.
//
//   first frame                      "Silence" at once, state Nothing
//   a screen starts (not in SpecialMenu or ToBattle)
//     of a class in specialMenus     SpecialMenu, "CastleMenuSpecial" over 1 s
//     of any other class             Menu, "CastleMenu" over 1 s
//   a screen ends, at most one open  CastleScene, "Castle" over 1 s (not in ToBattle)
//   battle entrance                  ToBattle: the mix stays, screens no longer move it
//
// A screen's class is its exact registered component type name ("UISystemSummon"): a
// derived screen class registered under its own name does not count as special.
//
// The screen base lives in ui/framework, above core. The framework names its screen
// class and open-screen count once at start-up with UseScreens<UISystem>(&count); from
// then on every castle hub also follows UISystemStart and UISystemEnd. Without it the
// hub follows only the battle entrance.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/Hook.h"
#include "core/MasterAudio.h"
#include "platform/AudioMixer.h"

class CastleAudio : public MasterAudio {
 public:
  enum class State : int32_t { Nothing = 0, CastleScene = 1, Menu = 2, SpecialMenu = 3, ToBattle = 4 };

  static const std::array<std::string, 4> snapshotNames;  // "Silence", "Castle", "CastleMenu", "CastleMenuSpecial"
  // Weights of the four snapshots, in snapshotNames order.
  static constexpr std::array<float, 4> silenceBlend = {1, 0, 0, 0};
  static constexpr std::array<float, 4> castleSceneBlend = {0, 1, 0, 0};
  static constexpr std::array<float, 4> menuBlend = {0, 0, 1, 0};
  static constexpr std::array<float, 4> specialMenuBlend = {0, 0, 0, 1};
  // Registered type names of the screens that get the special mix.
  static const std::vector<std::string> specialMenus;

  State state() const { return mState; }
  void ChangeStateTo(State state);

  void OnBattleEntrance();
  template <class Screen>
  void OnUISystemStart(Screen* screen) {
    if (screen) OnScreenStart(*screen);
  }
  template <class Screen>
  void OnUISystemEnd(Screen* /*screen*/) {
    OnScreenEnd(mOpenScreens ? mOpenScreens() : 0);
  }
  // The same answers for a screen given as a component and an open-screen count.
  void OnScreenStart(const Component& screen);
  void OnScreenEnd(int openScreens);

  template <class Screen>
  static void UseScreens(int (*openScreens)()) {
    mOpenScreens = openScreens;
    mSubscribeScreens = [](CastleAudio& hub) {
      Events::Subscribe(EventEnum::UISystemStart, &hub, &CastleAudio::OnUISystemStart<Screen>);
      Events::Subscribe(EventEnum::UISystemEnd, &hub, &CastleAudio::OnUISystemEnd<Screen>);
    };
  }
  // Back to following the battle entrance only (tests).
  static void ForgetScreens();

  static void Register();

 protected:
  void Start() override;

 private:
  void Blend(const std::array<float, 4>& weights, float seconds);

  static inline Hook<void(CastleAudio&)> mSubscribeScreens{"CastleAudio::mSubscribeScreens"};
  static inline int (*mOpenScreens)() = nullptr;

  std::array<std::shared_ptr<AudioMixerSnapshot>, 4> mSnapshots;
  State mState = State::Nothing;
};
