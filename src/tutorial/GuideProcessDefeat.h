#pragma once
// GuideProcessDefeat: the common guide shown after a lost battle in the early chapters.
// It walks the player through collecting the castle's idle reward, opening the barracks,
// choosing the weakest member of the active team and levelling that hero up. Other
// screens start it (Start); the driver runs it while no tutorial step is current and
// forgets it after its last sub-step, leaving the tutorial's own step as it was. Main
// thread only.

#include <array>
#include <cstdint>
#include <span>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"

namespace DataStructure {
class TeamInstance;
}

class GuideProcessDefeat : public GuideBase {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, S4 = 4, Last = 5 };
  // A defeat starts no guide past this chapter.
  static constexpr int32_t kLastGuidedChapter = 2000;
  // The tick rests this long after the idle reward was tapped, while its viewer opens.
  static constexpr float kRewardViewerDelay = 0.3f;
  // Heroes at this level or above are never chosen for levelling.
  static constexpr int32_t kLevelBound = 99;

  // Set when the player retreats from an early battle: the defeat that follows shows no
  // guide (and consumes the mark).
  static inline bool mIsRetreat = false;

  // Starts the guide as a common guide, unless the campaign is past kLastGuidedChapter or
  // a retreat mark is waiting to be consumed; nothing while another process is current.
  static void Start();

  // One hero of the barracks' main list, in list order.
  struct ListedHero {
    int32_t id = 0;
    int32_t level = 0;
  };
  // The index of the hero to level up: the lowest-levelled member of the team, the
  // earliest in the list on ties, below kLevelBound; -1 when there is none.
  static int ChooseHero(std::span<const ListedHero> heroes, const DataStructure::TeamInstance& team);

  GuideProcessDefeat();

  void Init() override;
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  void EndStep(int32_t subStep) override;

 private:
  void NextSubStep(int32_t subStep);
  void ActionAfterEndStep(int32_t subStep);
};

template <>
struct EnumTraits<GuideProcessDefeat::SubStepEnum> {
  using E = GuideProcessDefeat::SubStepEnum;
  static constexpr std::array values{E::S1, E::S2, E::S3, E::S4, E::Last};
};
