#pragma once
// BountyStars: the row of seven star images that the bounty board's rows and panels
// show for a star level. The row's object holds two hidden children, "StarActived" and
// "StarGray", that only lend their sprites; Build adds seven copies of the lit one and
// Show lights the first n of them, greying the rest. Main thread only.

#include <string>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Image;

class BountyStars {
 public:
  void Build(GameObject* starGroup);
  void Show(int lit);
  // Lit stars at the last Show; for tests and dumps.
  int lit() const { return mLit; }

 private:
  std::string mActived;
  std::string mGray;
  std::vector<Ref<Image>> mStars;
  int mLit = 0;
};
