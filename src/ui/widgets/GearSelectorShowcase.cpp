#include "ui/widgets/GearSelectorShowcase.h"

#include <string>
#include <vector>

#include "model/GearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UISystemGearSelector.h"

void GearSelectorShowcase::Register() {
  auto r = ComponentRegistry::Register<GearSelectorShowcase>("GearSelectorShowcase");
  UISystem::AddProperties(r);
}

void GearSelectorShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance: the screen opens the bundles
  // and the art as the entrance does.
  ShowcaseSetup::OpenBundles(true);
  const auto add = &ShowcaseSetup::AddSampleGear;
  std::vector<UISystemGearSelector::GearPtr> picked;
  picked.push_back(add(40101, 12, 2));
  for (const int32_t kind : {40101, 50111, 40402, 50111, 40101, 40402, 50111})
    if (auto gear = add(kind, 1, 0); picked.size() < 2) picked.push_back(gear);
  UISystemGearSelector::Show(
      [](const std::vector<UISystemGearSelector::GearPtr>& selection) {
        Log::Info("GearSelectorShowcase: {0} gear confirmed", selection.size());
      },
      nullptr, 4, picked, false);
}
