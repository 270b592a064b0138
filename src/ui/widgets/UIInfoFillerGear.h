#pragma once
// UIInfoFiller::Gear: shows one piece of gear on any card. Built on the card's root, it
// finds once every child it knows by name (the root first, then its descendants depth
// first) and each refresh fills only those that exist; Refresh with null shows an
// empty slot. It fills the frame and background by rarity, the icon, the name and
// description, the number or level, the refine quality label, the faction and its
// value, the ability lines of the gear's table abilities (copies of "AttributeGrid"'s
// "Template", owned by the filler and rebuilt at each refresh) and the power rating.
// The filler is a plain object owned by its screen or panel. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Graphic;
class Image;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Gear;
}

namespace UIInfoFiller {

class Gear {
 public:
  // useFullname: the name with its variant word.
  Gear(GameObject* root, bool useFullname);
  ~Gear();
  Gear(const Gear&) = delete;
  Gear& operator=(const Gear&) = delete;

  void Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites);
  // The gear shown; null for an empty slot.
  const std::shared_ptr<Wrapper::Gear>& gear() const { return mGear; }
  // The ability lines the last refresh made.
  const std::vector<Ref<GameObject>>& attributeEntries() const { return mAttributeEntries; }

 private:
  void Clear(const UIRuntimeSpriteHolder& sprites);
  void FillAttributes(const Wrapper::Gear& gear, const UIRuntimeSpriteHolder& sprites);

  Ref<GameObject> mRoot;
  Ref<Image> mIconBg;
  Ref<Image> mIconFrame;
  Ref<Image> mNumberTag;
  Ref<Text> mNumber;
  Ref<Text> mQualityLabel;
  Ref<Text> mLevel;
  Ref<RawImage> mIcon;
  Ref<Text> mName;
  Ref<Text> mDesc;
  Ref<Image> mFaction;
  Ref<Text> mFactionValue;
  Ref<GameObject> mAttributeRoot;
  Ref<GameObject> mAttributeTemplate;
  Ref<Graphic> mPowerRatingFrame;
  Ref<Text> mPowerRating;
  Ref<GameObject> mPlaceholder;
  std::shared_ptr<Wrapper::Gear> mGear;
  std::vector<Ref<GameObject>> mAttributeEntries;
  bool mUseFullname = false;
};

}  // namespace UIInfoFiller
