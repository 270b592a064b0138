#pragma once
// UISystemGemUpgrade: raises one gem's level by one for money and dust, up to level 20,
// the additive scene "GemUpgrade". It shows the gem beside a copy at the next level, the
// two prices (coloured when short) and the stocks; the upgrade is request and reply 71.
// Main thread only.

#include <cstdint>
#include <memory>

#include "heroes/HeroViewsForward.h"
#include "heroes/advancement/GemScreen.h"
#include "platform/Ref.h"

class Button;
class NetReader;
class UIRuntimeSpriteHolder;

class UISystemGemUpgrade : public GemScreen {
 public:
  static constexpr const char* kSceneName = "GemUpgrade";
  static constexpr float kEffectLife = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemGemUpgrade();
  ~UISystemGemUpgrade() override;

  // Stores the gem's id and loads the scene.
  static void Show(int32_t gemID);

  // Reply 71: i32 gem id.
  void HandleGemUpgrade(NetReader& reader);
  void OnButtonUpgrade();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Refresh();

  static inline int32_t mDisplayGemID = 0;

  std::shared_ptr<Wrapper::Gear> mGem;
  std::shared_ptr<Wrapper::Gear> mNextLevelGem;
  int16_t mNextLevel = 0;
  bool mAtCap = false;
  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNextFiller;
  Ref<Button> mButtonUpgrade;
};
