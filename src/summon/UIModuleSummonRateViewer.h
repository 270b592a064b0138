#pragma once
// UIModuleSummonRateViewer: the summon hall's "RateViewer" panel. For the pool on
// display it shows the chances of rarities 1, 3 and 5 (as qualities 1 to 3), raised or
// lowered by the player's pity streak in that pool, as whole percentages (halves to
// the even number). A faction-limited pool adds a notice of the current faction, the
// time left and the faction that comes next; other pools shrink the window by the
// notice's height. Main thread only.
//
//   viewer->SetViewPool(kind);
//   viewer->TransitionIn();   // the hall calls RefreshTime once a second

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "summon/SummonSidePanel.h"

class Animator;
class GameObject;
class RectTransform;
class Text;

class UIModuleSummonRateViewer : public SummonSidePanel {
 public:
  static constexpr int MaxRowRarity = 3;
  // Row colours, the lowest quality first.
  static const std::array<glm::vec4, MaxRowRarity> RarityColor;

  // The fraction as a whole percentage ("12<size=85%>%</size>"), halves to even.
  static std::string RateText(float fraction);
  // The faction period after the given one: Red 1 -> Green 2 -> Blue 3 -> Red 1.
  static int32_t NextFaction(int32_t initId);

  void SetViewPool(int32_t poolKind) { mPoolKind = poolKind; }
  int32_t poolKind() const { return mPoolKind; }
  // The rows (and the notice for a faction-limited pool); a pool without a table row
  // leaves everything as it is.
  void Refresh() override;
  // The faction notice, while the panel and its notice are shown and time is left.
  void RefreshTime();

  static void Register();

 protected:
  void Build(GameObject& root) override;

 private:
  int32_t mPoolKind = -1;
  Ref<RectTransform> mWindow;
  Ref<GameObject> mRarityRoot;
  std::array<Ref<Text>, MaxRowRarity> mRarityRates;
  std::array<Ref<Text>, MaxRowRarity> mRarityDescs;
  Ref<Text> mFactionLabel;
  glm::vec2 mWindowSize{0.0f};
  glm::vec2 mLabelSize{0.0f};
};
