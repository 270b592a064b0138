#pragma once
// UIInfoFiller::GearReinforce: the gear card of a refine preview, the gear at its
// quality beside what the next quality gives. It fills the card as the gear filler
// does, except that the element ("Element", "ElementValue") stands where the faction
// would, the number tag stays hidden, there is no level label, and the ability lines of
// the next quality go to "AttributeGridNext" (copies of its "Template"). At the top
// quality the preview is the gear itself and the next-quality grid is hidden. Main
// thread only.

#include <memory>
#include <vector>

#include "ui/widgets/UIInfoFillerGear.h"

namespace UIInfoFiller {

class GearReinforce : public Gear {
 public:
  GearReinforce(GameObject* root, bool useFullname);
  ~GearReinforce() override;

  void Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites) override;

  // The gear at the next quality; the gear itself at the top quality; null when empty.
  const std::shared_ptr<Wrapper::Gear>& gearNext() const { return mGearNext; }
  bool isMaxQuality() const { return mIsMaxQuality; }
  const std::vector<Ref<GameObject>>& attributeNextEntries() const { return mAttributeNextEntries; }

 private:
  Ref<Image> mElement;
  Ref<Text> mElementValue;
  Ref<GameObject> mAttributeRootNext;
  Ref<GameObject> mAttributeTemplateNext;
  std::vector<Ref<GameObject>> mAttributeNextEntries;
  std::shared_ptr<Wrapper::Gear> mGearNext;
  bool mIsMaxQuality = false;
};

}  // namespace UIInfoFiller
