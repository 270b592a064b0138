#pragma once
// PawnAttributeDisplay: a plain list of a hero's attributes, one row per attribute with
// its abbreviated title in "Left" and its value in "Right". The rows are copies of the
// root's hidden child "Template", made as the list first needs them and then reused: a
// later, shorter list leaves the rows past its end showing what they showed. The mode
// picks the attributes: the hero's attribute group (Upgrade), its limit-break group
// (Limitbreak) or the six attributes a merge raises (Merge). Values count the hero's
// base attributes, its applied talents and its active synergies, without gear. Main
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"

class GameObject;
class PawnAttributeAggregator;
class RectTransform;
enum class AttributeType : int32_t;

class PawnAttributeDisplay {
 public:
  enum class Mode : int32_t { Upgrade = 0, Merge = 1, Limitbreak = 2 };

  // Finds and hides the row template under the root; no rows yet.
  explicit PawnAttributeDisplay(RectTransform* root);
  ~PawnAttributeDisplay();
  PawnAttributeDisplay(const PawnAttributeDisplay&) = delete;
  PawnAttributeDisplay& operator=(const PawnAttributeDisplay&) = delete;

  // Binds the hero and picks the attributes by mode; a mode outside the three keeps the
  // attributes picked before.
  void Setup(std::shared_ptr<Wrapper::Pawn> pawn, Mode mode);
  // Writes the bound hero's current values into the rows.
  void Refresh();

  const std::vector<AttributeType>& displayingAttributes() const { return mDisplayingAttributes; }
  // The rows made so far, in order (a destroyed row reads as null).
  const std::vector<Ref<GameObject>>& attributeEntries() const { return mAttributeEntries; }

 private:
  Ref<RectTransform> mRoot;
  Ref<GameObject> mAttributeTemplate;
  std::vector<Ref<GameObject>> mAttributeEntries;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::unique_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::vector<AttributeType> mDisplayingAttributes;
};
