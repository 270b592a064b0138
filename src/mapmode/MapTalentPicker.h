#pragma once
// MapTalentPicker: the talent choice of a map-mode run (the Realm's, and the Maze's and
// Explore's over the same scene "RealmTalentPicker"): one card per talent option the
// server drew, its class caption and its description ending in the talent's value; one
// card is chosen and the confirm button tells the server its index. There is no other
// way out. Opening clears the mode's battle flag that holds a boss battle's end until
// this screen has opened. A mode's class gives the options and clears its own flag.
// Main thread only.
//
// Scene: "Window/Layout" with the hidden card "Template" (a button with "Cap/Caption",
// "Desc" and the highlight graphic "Toggle"), "Window/ButtonLayout/ButtonOK".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/TalentInstance.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Graphic;
class RectTransform;
class Text;

class MapTalentPicker : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;
  static constexpr float highlightFade = 0.15f;
  static constexpr const char* kValueColor = "78ff00";

  // One card.
  class TalentEntry {
   public:
    TalentEntry(MapTalentPicker& owner, GameObject& root);
    // Fills the caption and the description of the talent.
    void Refresh(const DataStructure::TalentInstance& talent);
    // Fades the highlight to 1 when selected, else to 0.
    void RefreshSelection(bool selected);
    void OnTapped();
    GameObject* root() const;

    MapTalentPicker* mOwner;
    Ref<RectTransform> mRoot;
    Ref<Text> mCap;
    Ref<Text> mDesc;
    Ref<Graphic> mSelectionHighlight;
  };

  // The caption of a talent class: "realm_talent_class_{class}" localised.
  static std::string ClassCaption(int32_t talentClass);
  // The talent's description followed by its value, 110 % larger in the value colour;
  // empty when the talent kind has no row.
  static std::string Description(const DataStructure::TalentInstance& talent);

  void SelectEntry(const TalentEntry* entry);
  void OnButtonConfirm();

  const std::vector<std::unique_ptr<TalentEntry>>& entries() const { return mEntries; }
  int32_t selectIndex() const { return mSelectIndex; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;

  // The options the mode's Show stored.
  virtual const std::vector<DataStructure::TalentInstance>& options() const = 0;
  // Clears the mode's battle flag that waits for this screen to open.
  virtual void ResetOpenedTalentUIFlag() const = 0;

 private:
  Ref<RectTransform> mLayout;
  Ref<GameObject> mTemplate;
  Ref<Button> mButtonConfirm;
  std::vector<std::unique_ptr<TalentEntry>> mEntries;
  int32_t mSelectIndex = -1;
};
