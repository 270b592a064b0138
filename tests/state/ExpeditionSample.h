#pragma once
// A small expedition chapter for the expedition cache's tests and benchmark: its chapter
// row and a description with three drop pools and three expedition pools whose weights
// rise with the expedition level.

#include <string>

namespace expedition_sample {

constexpr int kChapter = 9001;

// A chapter-table row of category Challenge (10) whose prerequisite is the given chapter.
inline std::string ChapterRow(int kind, int prerequisite) {
  return std::to_string(kind) + " 1 " + std::to_string(prerequisite) +
         " 10 1 1 0 0 0 order name 0 idle desc icons icon b s l p c desc_none\n";
}

// Pool p holds four drops of weight 40, 30, 20 and 10: gear kinds p * 100 + d (type 3)
// and a Money0 amount, some with a variation.
inline std::string Desc() {
  std::string text = "1\n1\n40\n100\n0\n3\n";
  for (int pool = 1; pool <= 3; ++pool) {
    text += std::to_string(pool);
    text += " 4";
    for (int drop = 0; drop < 4; ++drop) {
      text += ' ';
      text += std::to_string(40 - 10 * drop);
      text += drop == 3 ? " 1 0 " : " 3 ";
      if (drop != 3) text += std::to_string(pool * 100 + drop);
      if (drop != 3) text += ' ';
      text += std::to_string(drop == 3 ? 50 : 1);
      text += drop == 3 ? " 10" : " 0";
    }
    text += '\n';
  }
  text += "1\n_1 * 60\n3\n";
  for (int pool = 1; pool <= 3; ++pool) {
    text += std::to_string(pool);
    for (int level = 1; level <= 300; ++level) {
      text += '\t';
      text += std::to_string(300 * pool + level * 5);
    }
    text += '\n';
  }
  for (int level = 1; level <= 300; ++level) {
    if (level != 1) text += '\t';
    text += std::to_string(level);
  }
  return text + "\n\n\n\n0\n0\n0\n";
}

}  // namespace expedition_sample
