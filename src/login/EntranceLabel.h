#pragma once
// EntranceLabel: on a label of the entrance scene, sets the label's text to the localised
// text of key when the entrance has opened the bundles (Entrance::onBundlesOpened);
// until then the label keeps its template caption. Looking the text up earlier, in the
// scene's first frame, would load the language before its texts can be read.

#include <string>

#include "platform/Component.h"

class EntranceLabel : public Component {
 public:
  std::string key;

  static void Register();

 protected:
  void Awake() override;
};
