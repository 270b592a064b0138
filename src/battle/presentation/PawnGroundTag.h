#pragma once
// The gauge on the ground under a battle pawn: a 170-degree fan of health in the
// side's colour, a barrier band beside it, dividers marking blocks of health, a ring
// filling as the pawn's next automatic action comes due, and a badge telling whether
// the pawn carries many or few buffs, debuffs or a mix. The pawn makes one when it
// creates its visuals (Create: an instance of "Prefabs/Battle/PawnGroundTag", then
// Setup); everything else happens in the tag's own update, which follows the rig's
// ground rotation and destroys the tag on the first frame its pawn is gone or dead.
//
// The template: the component on the root (its six status sprite names as settings),
// a descendant "Pivot" holding "Fill", "Barrier", "AutoCooldown/Fill" and "Status"
// (GaugeMesh parts) and the direct child "BarTemplate" (one divider, hidden; copies
// are turned about the pivot's forward axis).

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "battle/BattlePawnHandle.h"
#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattlePawnView;
class GameObject;
class GaugeMesh;
class PawnModelLayout;

class PawnGroundTag : public Component {
 public:
  enum class State : int32_t {
    None = 0,
    Nothing = 1,
    ManyBuff = 2,
    FewBuff = 3,
    ManyDebuff = 4,
    FewDebuff = 5,
    MixBuff = 6,
    MixDebuff = 7,
  };

  static constexpr const char* kTemplate = "Prefabs/Battle/PawnGroundTag";
  static constexpr float fanAngle = 170.0f;
  static constexpr float offset = 0.3f;
  static constexpr int maxBars = 12;
  static constexpr float referenceRadius = 1.0f;
  static constexpr float scaleOverRadius = 0.8f;
  static constexpr float barsDelay = 0.5f;
  static constexpr Color32 allyColor{64, 135, 198, 255};
  static constexpr Color32 enemyColor{220, 90, 50, 250};

  // The pawn's tag, set up; null when the template is missing, and for a boss whose
  // model settings have no ground tag.
  static PawnGroundTag* Create(BattlePawnView& pawn, PawnModelLayout* rig, bool isBoss);
  // Binds the tag to its pawn and its rig (which may be null) and draws it once.
  void Setup(BattlePawnView& pawn, PawnModelLayout* rig);

  // The badge for a pawn's effects (Nothing for no pawn or a dead one).
  static State StatusOf(const BattlePawnView* pawn);
  // Dividers for a total of health: whole blocks, one fewer when the last block is
  // under a fifth full, at most maxBars; 0 for a block size that is not above 0.
  static int BarCount(float total, float hpPerBar);

  State state() const { return mState; }
  float hpPerBar() const { return mHpPerBar; }
  // The active dividers, in order.
  std::vector<GameObject*> activeBars() const;
  GaugeMesh* fill() const;
  GaugeMesh* barrier() const;
  GaugeMesh* actionRing() const;
  GaugeMesh* status() const;
  GameObject* pivot() const { return mPivot.Get(); }

  // Draws the dividers for a total of health.
  void RefreshBars(float total);

  static void Register();

 protected:
  void Update() override;

 private:
  // For the tag's pawn, alive (Place also takes none).
  void Place(const BattlePawnView* pawn);
  // The badge, the health gauges and the action ring from the pawn's facts.
  template <class Facts>
  void Draw(const Facts& pawn);
  void RefreshStatus(State next);
  Routine DrawBarsLater();

  // What every frame's update reads, in two cache lines of their own: the first holds
  // the pawn and its gauges' values, the second the placement.
  alignas(64) bool mBound = false;
  // Whether a placement was made; its rotation, the offset that gave and the position
  // it gave with the foot point are the mPlaced* fields below.
  bool mPlaced = false;
  State mState = State::None;
  float mCurHp = 0.0f;
  float mCurBarrier = 0.0f;
  // The action ring's fill as last given it (NaN: none given).
  float mRingFill = std::numeric_limits<float>::quiet_NaN();
  BattlePawnHandle mPawn;
  Ref<PawnModelLayout> mRig;
  // The pose versions of the model root and the ground socket when the foot point was
  // last read (0: read it afresh).
  alignas(64) uint64_t mRootPose = 0;
  uint64_t mGroundPose = 0;
  glm::quat mPlacedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 mPlacedOffset{0.0f};
  glm::vec3 mPlacedPosition{0.0f};
  float mHpPerBar = 800.0f;
  // Read when a value they show changes.
  Ref<GaugeMesh> mFill, mBarrier, mActionRing, mStatus;
  std::vector<Ref<GameObject>> mBars;
  Ref<GameObject> mPivot, mBarTemplate;

 public:
  // Settings: the badge's sprite for each state from ManyBuff to MixDebuff.
  std::string mManyBuffSprite, mFewBuffSprite, mManyDebuffSprite, mFewDebuffSprite, mMixBuffSprite, mMixDebuffSprite;
};
