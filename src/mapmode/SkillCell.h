#pragma once
// SkillCell: one card of a run skill, as the skill choice and the knapsack draw it: the
// skill's name and description at level 1, its icon through a gear filler and, in the
// full look, its quality frame and the mark of whom it serves (a faction, one class, or
// everyone). The plain look (Explore's) leaves the frame to the gear filler and shows no
// mark. The card's own button calls the tap action, when one is given. A plain object
// owned by its screen; the owner's handle guards the tap. Main thread only.
//
// Card children: "Name", "Desc", "Skill" (the gear filler's root) with "Skill/IconBg"
// and "Skill/Icon", and "LimitGroup" with "Faction" (icon "Faction/Icon"), "ClassBG"
// (icon "ClassBG/ClassIcon") and "All" (the plain look reads none of the marks).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Ref.h"

class GameObject;
class Image;
class Object;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}

class SkillCell {
 public:
  // What a skill-offer row gives the card.
  struct Offer {
    int32_t mQuality = 0;
    int32_t mSkillId = 0;  // gear kind of the skill
  };
  // The offer of a skill-offer row; none without a row.
  template <class RowPtr>
  static std::optional<Offer> OfferFrom(const RowPtr& row) {
    if (!row) return std::nullopt;
    return Offer{row->mQuality, row->mSkillId};
  }
  // The mark a skill's gear row calls for.
  enum class Limit { Faction, Class, All };
  // Full: the quality frame over the filler's and the limit mark; Plain: neither.
  enum class Look { Full, Plain };

  // Finds the parts below root and binds its button to onSelect (none: a tap does
  // nothing) while owner lives.
  SkillCell(Object& owner, GameObject& root, std::function<void(int32_t)> onSelect, Look look = Look::Full);
  // A new active copy of the card template under its parent, named "Skill<index>" (a path
  // per card), filled for the key.
  static std::unique_ptr<SkillCell> Create(Object& owner, const GameObject& cardTemplate, int index, int32_t key,
                                           const Offer& offer, const UIRuntimeSpriteHolder* sprites,
                                           std::function<void(int32_t)> onSelect, Look look = Look::Full);
  ~SkillCell();
  SkillCell(const SkillCell&) = delete;
  SkillCell& operator=(const SkillCell&) = delete;

  // Fills the card for the key; without an offer (no row) the card keeps its template
  // look. sprites may be null (no frame, icon or class mark).
  void Refresh(int32_t key, const std::optional<Offer>& offer, const UIRuntimeSpriteHolder* sprites);
  void OnButtonSelect();

  // A faction of 1 or more wins over an applicable-class mask above 0; else everyone.
  static Limit LimitOf(int32_t faction, int32_t applicableClass);
  // The class a positive mask serves: the lowest set bit of 1 (Knight), 2 (Rogue) and
  // 3 (Sage); 0 when none of them is set.
  static int32_t ClassOf(int32_t applicableClass);

  int32_t keyId() const { return mKeyId; }
  GameObject* object() const { return mObject.Get(); }

 private:
  Ref<GameObject> mObject;
  std::function<void(int32_t)> mOnSelect;
  Look mLook;
  int32_t mKeyId = 0;
  Ref<Text> mName;
  Ref<Text> mDesc;
  std::unique_ptr<UIInfoFiller::Gear> mSkillInfo;
  Ref<Image> mSkillIconBG;
  Ref<GameObject> mImgFaction;
  Ref<GameObject> mImgClass;
  Ref<GameObject> mImgAll;
  Ref<Image> mClassIcon;
};
