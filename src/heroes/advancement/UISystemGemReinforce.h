#pragma once
// UISystemGemReinforce: raises one gem's quality by one step, the additive scene
// "GemReinforce". The step consumes a fixed number of other gems of the same sub type
// and money, and succeeds with the chance of the next quality's row; the server rolls
// (request and reply 1011) and the screen plays the consumption of the chosen gems, then
// a success or a failure effect, and shows the gem again. Materials are chosen in the
// gear picker or filled automatically with plain, unworn gems. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "heroes/advancement/GemScreen.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
class UISystemGemReinforce : public GemScreen {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  static constexpr const char* kSceneName = "GemReinforce";
  static constexpr std::string_view attributeColorCode = "B6C72F";
  static constexpr float consumptionInterval = 0.05f;
  static constexpr float consumptionFade = 0.3f;
  static constexpr float effectDuration = 1.15f;
  static constexpr float effectFinishDuration1 = 0.3f;
  static constexpr float effectFinishDuration2 = 0.5f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  int successSfx = 0;  // menu sound types of the screen's sound set
  int failSfx = 0;

  UISystemGemReinforce();
  ~UISystemGemReinforce() override;

  // Stores the gem's id and loads the scene.
  static void Show(int32_t gemID);

  // Reply 1011: i32 gem id, i16 result (1 or more: the quality rose).
  void HandleGemReinforce(NetReader& reader);

  const std::vector<GearPtr>& materials() const { return mMaterials; }
  bool hitCap() const { return mHitCap; }
  bool reinforcementInProgress() const { return mReinforcementInProgress; }

  void OnButtonAutofill();
  void OnButtonReinforce();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  struct MaterialSlot;

  void RefreshGear();
  void RefreshMaterials(const std::vector<GearPtr>& selection);
  void RefreshButtons();
  void OnTapMaterial();
  void OnReinforceDecision(bool yes);
  void SetSuccessRateAnimations(bool on);
  Routine Consume();
  Routine SuccessSequence();
  Routine FailureSequence();

  static inline int32_t mDisplayGearID = 0;

  GearPtr mGear;
  GearPtr mNextGear;
  // The next quality's row, or the current quality's at the cap (mHasRow false: neither).
  int32_t mMaterialCount = 0;
  int32_t mMoneyPrice = 0;
  int32_t mSuccessRate = 0;
  bool mHasRow = false;
  bool mHitCap = false;
  std::vector<GearPtr> mMaterials;
  bool mMaterialAllSet = false;
  bool mReinforcementInProgress = false;

  std::unique_ptr<UIInfoFiller::Gear> mCurrentFiller;
  std::unique_ptr<UIInfoFiller::Gear> mNextFiller;
  std::vector<std::unique_ptr<MaterialSlot>> mSlots;
  Ref<GameObject> mSlotLayout;
  Ref<GameObject> mSlotTemplate;
  Ref<Button> mButtonAutofill;
  Ref<Button> mButtonReinforce;
  Ref<GameObject> mEffect;
};
