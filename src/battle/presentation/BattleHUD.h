#pragma once
// The row over every living pawn of a battle: its HP bar (an optional child "HPBar" of
// the row, whose child "Fill" is stretched to the share of hitpoints left and coloured
// by side: allyBarColor for the player's team, enemyBarColor for the others) and one
// icon per kind of battle effect the pawn carries that has an icon in statusIcons. A component of the
// battle scene's interface (on a full-screen rectangle of an overlay canvas). While the
// battle is in progress it looks for new pawns every 0.3 s of game time and gives each
// a row (an instance of its hidden direct child "HUD", whose child "Template" is one
// icon); every frame each row follows its pawn's head on screen and shows the icons of
// the pawn's effects in the order the pawn keeps them. Rows are never removed: a dead
// pawn's row is hidden, a revived pawn shows it again, and every row is hidden once the
// battle's end is pending (the result banner comes over the field). It moves under the battle's
// persistent root when it wakes, so it lasts as long as the battle.
// Template properties "statusIcons": [{"effect": <BattleEffectType number>, "icon":
// <sprite name>}, ...], the first pair of a type wins; "allyBarColor", "enemyBarColor".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/BattlePawnHandle.h"
#include "battle/presentation/BattleStatusIcon.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/BattleEffectType.h"

class GameObject;
class Image;
class PawnModelLayout;
class RectTransform;

class BattleHUD : public Component {
 public:
  using StatusIcon = BattleStatusIcon;
  struct StatusWidget {
    BattleEffectType mType = BattleEffectType::Nothing;
    Ref<Image> mImage;
    Ref<GameObject> mObj;
    bool mAlive = false;  // used in this refresh
  };
  // One pawn's row.
  class HUD {
   public:
    HUD(BattleHUD& parent, GameObject& root, BattlePawnView& owner);
    void Update();
    GameObject* root() const { return mRootObj.Get(); }
    // The effect types the shown icons stand for, left to right.
    std::vector<BattleEffectType> shownTypes() const;
    // The HP bar's fill, or null when the row has none.
    Image* hpFill() const;

   private:
    std::vector<StatusWidget> mWidgets;
    size_t mRetrieveIndex = 0;
    Ref<RectTransform> mRoot;
    Ref<GameObject> mRootObj;
    Ref<GameObject> mIconTemplate;
    Ref<Image> mHpFill;
    BattlePawnHandle mOwner;
    Ref<GameObject> mFollowRoot;
    Ref<GameObject> mOverheadRoot;
    BattleHUD* mParent;
  };

  static constexpr float tickInterval = 0.3f;

  std::vector<StatusIcon> statusIcons;
  glm::vec4 allyBarColor{0.36f, 0.84f, 0.36f, 1.0f};
  glm::vec4 enemyBarColor{0.85f, 0.23f, 0.18f, 1.0f};

  // The icon of an effect type; empty when statusIcons has none.
  const std::string& IconOf(BattleEffectType type) const;
  // A world point in this HUD's canvas units, centred (the rows' anchored positions).
  glm::vec2 WorldToCanvas(const glm::vec3& world) const;
  // The row of the pawn with that battle id, or null.
  const HUD* FindHUD(int32_t id) const;
  size_t hudCount() const { return mHUDs.size(); }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FindNewPawns();

  std::map<int32_t, std::unique_ptr<HUD>> mHUDs;
  float mTimer = tickInterval;
  Ref<GameObject> mHudTemplate;
};
