#pragma once
// MapGameOver: the end-of-run summary shared by the map modes. It sums the run up from
// the map-mode run cache (currency and credit gained, zones explored, the final level,
// the recruited heroes by battles fought) and, after a first tap on the background,
// offers a revive of the whole team for gold (1039) or giving up, which each mode sends
// its own way. The revive price is fixed when the screen opens. The running mode closes
// the screen on the server's reply. Each mode's screen is a thin subclass naming its
// scene and its give-up request. Main thread only.

#include <cstdint>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"

class Button;
class GameObject;
class Text;
class UIModuleGridAnimation;

class MapGameOver : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;

  void OnButtonBackground();
  void OnButtonRevive();
  void OnButtonGiveUp();

  // ---- State read by tests -------------------------------------------------------------
  bool optionShown() const { return mOptionShown; }
  bool canRevive() const { return mCanRevive; }
  int32_t revivePrice() const { return mRevivePrice; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  // The player gives the run up: the mode's request, sent at once.
  virtual void SendGiveUp() = 0;

  // The screen held by a mode's handle while it is open and not closing, or null; and
  // closing it with closeLinger (false when there is none).
  static MapGameOver* OpenScreen(const Ref<MapGameOver>& screen);
  static bool CloseScreen(const Ref<MapGameOver>& screen);

  // The registration's entry points, shared by the modes (include ComponentRegistry.h).
  template <class T, class R>
  static R& AddGameOverEntryPoints(R& r) {
    return r.EntryPoint("OnButtonBackground", &T::OnButtonBackground)
        .EntryPoint("OnButtonRevive", &T::OnButtonRevive)
        .EntryPoint("OnButtonGiveUp", &T::OnButtonGiveUp);
  }

 private:
  void FillSummary();

  Ref<GameObject> mStatLayout;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<Text> mGainCurrency;
  Ref<Text> mGainCredit;
  Ref<Text> mExplored;
  Ref<Text> mFinalLevel;
  Ref<GameObject> mPawnTemplate;
  Ref<Button> mButtonRevive;
  Ref<Text> mButtonReviveLabel;
  Ref<Button> mButtonGiveUp;
  Ref<Text> mReviveLimit;
  bool mOptionShown = false;
  bool mCanRevive = false;
  int32_t mRevivePrice = 0;
};

// A mode's game-over screen S (with its kTypeName and kSceneName): its registration under
// its type name, its Show (the additive scene) and the handle on the open one, which the
// run controller closes on the server's reply.
template <class S>
class MapGameOverScreen : public MapGameOver {
 public:
  static void Register() {
    auto registration = ComponentRegistry::Register<S>(std::string(S::kTypeName));
    AddGameOverEntryPoints<S>(UISystem::AddProperties(registration));
    RegisteredScreen::RegisterShow(S::kTypeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
  }
  static void Show() { (void)SceneManager::LoadScene(std::string(S::kSceneName), LoadSceneMode::Additive); }
  // The open game-over screen, or null.
  static S* Current() { return static_cast<S*>(OpenScreen(sCurrent)); }
  // Closes the open screen with closeLinger; false when none is open.
  static bool CloseCurrent() { return CloseScreen(sCurrent); }

 protected:
  void Init() override {
    sCurrent = Ref<MapGameOver>(this);
    MapGameOver::Init();
  }

 private:
  static inline Ref<MapGameOver> sCurrent;
};
