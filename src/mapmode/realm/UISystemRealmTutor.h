#pragma once
// UISystemRealmTutor: the tutor of the current zone's camp, the additive scene
// "RealmTutor", opened from the facility marker's tutor option. It teaches the zone's
// one skill to a recruited run hero for run currency: a row of the run's recruited
// heroes (a fallen one masked, one whose class the skill does not fit marked "cannot
// learn", one that knows it marked "learned"), the skill's panel (icon, name,
// description, an ultra's charge line, the price of the next lesson and the lessons left
// in the zone) and the picked hero's skill slots, in which a passive skill goes to the
// chosen slot (only the slot of a passive of the same ability type when the hero has
// one; never a locked slot). Learn sends the lesson (1030); its reply refreshes the
// heroes, the slots, the price and the lessons left from the run caches, which the
// server updates before it answers. The window stays open across lessons. With no
// recruited hero the row is empty and learning is off. The Maze and Explore open it
// too; it always works on the Realm run. Main thread only.
//
//   UISystemRealmTutor::Show();

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/RealmTutorTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
namespace RealmWrapper {
class Pawn;
}

class UISystemRealmTutor : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<RealmWrapper::Pawn>;
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  static constexpr const char* kSceneName = "RealmTutor";
  static constexpr const char* kRemainingKey = "realm_tutor_remaining_use";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kHighlightFade = 0.12f;

  enum class SkillType : int32_t { Ultra = 0, Passive = 1, Trait = 2 };

  // One recruited hero of the row.
  class PawnEntry {
   public:
    PawnEntry(GameObject& root, PawnPtr pawn);
    ~PawnEntry();
    PawnEntry(const PawnEntry&) = delete;
    PawnEntry& operator=(const PawnEntry&) = delete;

    // Whether the hero can take the skill: never found unavailable since the window
    // opened.
    bool canLearn() const { return !mUnavailable; }
    const PawnPtr& pawn() const { return mPawn; }
    GameObject* root() const { return mRoot.Get(); }
    // Marks the hero fallen, unfit or learned for the skill; once unavailable, it stays.
    void Evaluate(const GearTable::Data* skill);
    void Highlight(bool on) const;

   private:
    friend class UISystemRealmTutor;
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    Ref<GameObject> mHighlight;
    Ref<GameObject> mMask;
    Ref<GameObject> mCannotLearn;
    Ref<GameObject> mLearned;
    PawnPtr mPawn;
    bool mUnavailable = false;
  };

  // One skill slot of the picked hero: the two passive slots and the ultra slot.
  class SkillEntry {
   public:
    SkillEntry();
    ~SkillEntry();
    SkillEntry(const SkillEntry&) = delete;
    SkillEntry& operator=(const SkillEntry&) = delete;

    bool locked() const { return mLocked; }
    bool canEquipOnSlot() const { return mCanEquipOnSlot; }
    const GearPtr& gear() const { return mGear; }
    int16_t index() const { return mIndex; }
    SkillType type() const { return mType; }
    GameObject* root() const { return mRoot.Get(); }
    void Highlight(bool on) const;

   private:
    friend class UISystemRealmTutor;
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Gear> mFiller;
    Ref<GameObject> mLock;
    Ref<Button> mButton;
    Ref<GameObject> mNameBg;
    Ref<Text> mName;
    Ref<GameObject> mHighlight;
    GearPtr mGear;
    int16_t mIndex = 0;
    bool mLocked = false;
    bool mCanEquipOnSlot = false;
    SkillType mType = SkillType::Passive;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UISystemRealmTutor();
  ~UISystemRealmTutor() override;

  static void Show();

  void SelectPawn(PawnEntry& entry);
  void OnTapSlot(SkillEntry& slot);
  void OnButtonLearn();
  void OnButtonClose();
  // Reply 1030: the lesson is over; the run caches hold its result.
  void HandleSkillLearn(NetReader& reader);

  const std::vector<std::unique_ptr<PawnEntry>>& pawnEntries() const { return mPawnEntries; }
  const SkillEntry& skillEntry(int index) const { return mSkillEntries[index]; }
  const SkillEntry& ultraEntry() const { return mUltra; }
  const PawnEntry* selectedPawn() const { return mSelectPawn; }
  int16_t selectedSlot() const { return mSelectSlot; }
  int32_t price() const { return mPrice; }
  // Lessons the zone has left.
  int32_t remainingUse() const;
  Button* learnButton() const { return mButtonLearn.Get(); }
  const std::shared_ptr<GearTable::Data>& skillData() const { return mSkillData; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  bool passiveSkill() const;
  void BuildSkillPanel();
  void BuildPawnEntries();
  void RefreshPrice();
  void RefreshLearnButton();
  void RefreshSlots();
  void ChooseSlot();
  void HighlightSlots() const;
  static int16_t TutorUse();

  std::shared_ptr<GearTable::Data> mSkillData;
  std::shared_ptr<AbilityTable::Data> mMainAbilityData;
  std::shared_ptr<RealmTutorTable::Data> mSkillTutorData;
  int32_t mPrice = 0;
  std::vector<std::unique_ptr<PawnEntry>> mPawnEntries;
  SkillEntry mSkillEntries[2];
  SkillEntry mUltra;
  PawnEntry* mSelectPawn = nullptr;
  int16_t mSelectSlot = 0;
  Ref<Button> mButtonLearn;
  Ref<GameObject> mPawnTemplate;
  Ref<GameObject> mSlotGroup;
};
