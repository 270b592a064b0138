#pragma once
// UIInfoFiller::Gear: shows one piece of gear on any card. Built on the card's root, it
// finds once every child it knows by name (the root first, then its descendants depth
// first) and each refresh fills only those that exist; Refresh with null shows an
// empty slot. It fills the frame and background by rarity (skill frames for skills and
// traits, the skin frame for skins), the icon, name and description, the level or
// number, the refine quality grid and label, the faction and its value, the weapon
// sub-category, the wearer's icon, the suit line with its equipped count, the table
// and rolled ability lines (copies of "AttributeGrid"'s and "AttributeGrid2"'s
// "Template", owned by the filler and rebuilt at each refresh) and the power rating.
// The filler is a plain object owned by its screen or panel. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/AbilityTable.h"

namespace DataStructure {
class BattleAttributes;
}
class GameObject;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Gear;
class Loadout;
}  // namespace Wrapper

namespace UIInfoFiller {

class Gear {
 public:
  // useFullname: the name with its variant word.
  Gear(GameObject* root, bool useFullname);
  virtual ~Gear();
  Gear(const Gear&) = delete;
  Gear& operator=(const Gear&) = delete;

  virtual void Refresh(const std::shared_ptr<Wrapper::Gear>& gear, const UIRuntimeSpriteHolder& sprites);
  // The ability lines of later refreshes colour their values with the code: every line,
  // or with a gain baseline only the lines that rise over it.
  void SetAttributeColorOverride(std::string colorCode);
  // The gear the coloured lines are measured against (null: none, every line coloured).
  void SetGainBaseline(std::shared_ptr<const Wrapper::Gear> baseline) { mGainBaseline = std::move(baseline); }
  // The loadout whose equipped pieces the suit line counts; null counts one piece.
  void SetLoadout(std::shared_ptr<Wrapper::Loadout> loadout) { mLoadout = std::move(loadout); }
  // After Refresh: each table ability line that grants a stat from a primary attribute
  // gets "(amount)" of what those attributes give.
  void AppendProportionalAttribute(const DataStructure::BattleAttributes& attributes);
  // One ability line: its "Label" (dimmed to 0.6 alpha for a hero of another faction)
  // and its "Faction" mark. sprites may be null.
  static void FillAbilityInfo(GameObject& entry, const AbilityTable::Data& ability, const std::string& text,
                              const UIRuntimeSpriteHolder* sprites, int32_t heroFaction);
  // A new faction emblem in the card's upper-left corner; factions outside 1 to 5 add none.
  void AddFactionIcon(int32_t faction, const UIRuntimeSpriteHolder& sprites);
  // Destroys the card's root at once.
  void Destroy();

  // The gear shown; null for an empty slot.
  const std::shared_ptr<Wrapper::Gear>& gear() const { return mGear; }
  // The ability lines the last refresh made.
  const std::vector<Ref<GameObject>>& attributeEntries() const { return mAttributeEntries; }
  const std::vector<Ref<GameObject>>& rolledAttributeEntries() const { return mRolledAttributeEntries; }

 protected:
  // The refine preview's card (GearReinforce): no faction, level or number tag; the
  // frame always shown over the rarity background; a hero-free skill scroll's own icon.
  struct ReinforceCard {};
  Gear(GameObject* root, bool useFullname, ReinforceCard);

  // Copies of source under grid for the gear's ability slots first to last - 1 that have
  // a text, recorded in out. A non-empty gainColor colours a line's value when baseline
  // is null or the line rises over the baseline's same slot.
  static void BuildAbilityLines(const Wrapper::Gear& gear, GameObject* grid, GameObject* source, int first, int last,
                                const UIRuntimeSpriteHolder& sprites, int32_t heroFaction,
                                std::vector<Ref<GameObject>>& out, const std::string& gainColor = {},
                                const Wrapper::Gear* baseline = nullptr);
  static void DestroyEntries(std::vector<Ref<GameObject>>& entries);
  // The faction of the hero wearing the gear; 0 for nobody.
  static int32_t WearerFaction(const Wrapper::Gear& gear);

 private:
  void Clear(const UIRuntimeSpriteHolder& sprites);
  void FillAttributes(const Wrapper::Gear& gear, const UIRuntimeSpriteHolder& sprites);
  void FillSuit(const Wrapper::Gear& gear);
  void FindChildren(GameObject* root);

  Ref<GameObject> mRoot;
  Ref<Image> mIconBg;
  Ref<Image> mIconFrame;
  Ref<Image> mNumberTag;
  Ref<Text> mNumber;
  Ref<GameObject> mQualityGroup;
  Ref<Text> mQualityLabel;
  Ref<Text> mLevel;
  Ref<Text> mLevelCaption;  // names the refine quality the level label shows
  Ref<RawImage> mIcon;
  Ref<Text> mName;
  Ref<Text> mDesc;
  Ref<Image> mFaction;
  Ref<Text> mFactionValue;
  Ref<GameObject> mSubTypeFrame;
  Ref<Image> mSubTypeIcon;
  Ref<GameObject> mPawnIconRoot;
  Ref<RawImage> mPawnIcon;
  Ref<GameObject> mSuitAttributeRoot;
  Ref<Text> mSuitAttribute;
  Ref<Text> mSuitName;
  Ref<RawImage> mSuitIcon;
  Ref<GameObject> mAttributeRoot;
  Ref<GameObject> mAttributeTemplate;
  Ref<GameObject> mRolledAttributeRoot;
  Ref<GameObject> mRolledAttributeTemplate;
  Ref<GameObject> mRolledAttributePlaceholder;
  Ref<Graphic> mPowerRatingFrame;
  Ref<Text> mPowerRating;
  Ref<GameObject> mPlaceholder;
  std::shared_ptr<Wrapper::Gear> mGear;
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  std::vector<Ref<GameObject>> mAttributeEntries;
  std::vector<Ref<GameObject>> mRolledAttributeEntries;
  std::vector<Ref<GameObject>> mSuitAttributeEntries;
  bool mUseFullname = false;
  bool mReinforceCard = false;

 protected:
  bool mAttributeColorOverride = false;
  std::string mAttributeColor;
  std::shared_ptr<const Wrapper::Gear> mGainBaseline;
};

}  // namespace UIInfoFiller
