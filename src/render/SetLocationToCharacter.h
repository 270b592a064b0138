#pragma once
// SetLocationToCharacter: places its object on a character of a text label (a marker
// over the first "★" of a line): the centre of the first laid-out character equal to
// `character`, carried from the label's space into the own parent's space. It places
// itself when enabled and on the two frames after it starts (the label may lay out late),
// or every frame with checkEveryFrame; a text it has already placed for is skipped, and
// when no character matches it stays where it is. Once the label is destroyed it keeps
// its last place.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class SetLocationToCharacter : public Component {
 public:
  Ref<Text> label;        // the own label when unset
  std::string character;  // its first character is looked for
  bool checkEveryFrame = false;

  int32_t checkFrames() const { return mCheckFrames; }

  static void Register();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Place();

  int32_t mCheckFrames = 0;
  std::string mCachedText;
};
