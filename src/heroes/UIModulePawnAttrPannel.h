#pragma once
// UIModulePawnAttrPannel: a hero kind's base ratings as a radar chart of four axes (hit
// points, attack, defence, resistance) on its child "Polygon", full scale 1.8, every
// axis showing at least 0.3. The layout's optional texts "Axes/Label0" to "Axes/Label3"
// caption the axes in the same order. Main thread only.

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/ViewsForward.h"

class RectTransform;
class UIAttributePolygon;

class UIModulePawnAttrPannel : public UIModule {
 public:
  static constexpr float kAxisFloor = 0.3f;
  static constexpr float kFullScale = 1.8f;
  // The axes' caption keys, in the chart's axis order.
  static constexpr const char* kAxisCaptionKeys[4] = {"pawn_attribute_4_abbrev", "pawn_attribute_5_abbrev",
                                                      "pawn_attribute_6_abbrev", "pawn_attribute_7_abbrev"};

  void Init() override;
  void PostInit() override {}

  void SetPawn(std::shared_ptr<Wrapper::Pawn> pawn);
  void Refresh();
  // The five numbers handed to the chart for a row's base values: four axes and the
  // full-scale reference last.
  static std::vector<float> ChartValues(float hp, float attack, float defense, float resistance);

  UIAttributePolygon* polygon() const { return mAttributePolygon.Get(); }

  static void Register();

 private:
  Ref<RectTransform> mRoot;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  Ref<UIAttributePolygon> mAttributePolygon;
  bool mInitialized = false;
};
