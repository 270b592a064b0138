#pragma once
// ChapterCategory: the mode a chapter belongs to, as the chapter and chapter layout
// rows name it. Challenge is the expedition chapters.

#include <cstdint>

enum class ChapterCategory : int32_t {
  Nothing = 0,
  Campaign = 1,
  Paralogue = 2,
  ChallengeTower = 5,
  Challenge = 10,
  Ranging = 20,
  Xeno = 30,
  Arena = 100,
};
