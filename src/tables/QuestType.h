#pragma once
// QuestType: the family of a quest row. Written as its i32 value.

#include <cstdint>

enum class QuestType : int32_t {
  Nothing = 0,
  Daily = 1,
  Milestone = 2,
  RechargeMission = 3,
  MainStory = 4,
  Event = 101,
  FestivalEvent = 102,
};
