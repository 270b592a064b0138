#include "ui/widgets/SplineShowcase.h"

#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/widgets/ShowcaseSetup.h"

void SplineShowcase::Register() {
  auto r = ComponentRegistry::Register<SplineShowcase>("SplineShowcase");
  UISystem::AddProperties(r);
}

void SplineShowcase::PostInit() {
  // The scene is loaded in place of the entrance (its managers beside it): the screen
  // opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(false);
  GameObject& root = gameObject();
  for (const char* name : {"Title", "PathPanel/Caption", "FillPanel/Caption", "RadarPanel/Caption", "Shuffle/Label"}) {
    if (Text* label = root.GetComponentAt<Text>(name)) label->SetText(Localization::Get(label->text()));
  }
  if (auto* polygon = root.GetComponentAt<UIAttributePolygon>("RadarPanel/Radar"))
    polygon->SetValues(std::vector<float>(std::begin(kFirstValues), std::end(kFirstValues)));
  if (auto* shuffle = root.GetComponentAt<Button>("Shuffle"))
    shuffle->onClick().AddListener(Ref<Object>(this), [this] { OnButtonShuffle(); });
}

void SplineShowcase::OnButtonShuffle() {
  auto* polygon = gameObject().GetComponentAt<UIAttributePolygon>("RadarPanel/Radar");
  if (!polygon) return;
  // Five values between a quarter of the reference and the reference itself.
  const float reference = kFirstValues[std::size(kFirstValues) - 1];
  std::vector<float> values;
  for (size_t i = 0; i + 1 < std::size(kFirstValues); ++i) values.push_back(Random::Range(0.25f, 1.0f) * reference);
  polygon->SetValues(values, reference);
}
