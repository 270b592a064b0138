#pragma once
// UISystemInstruction: the rules of one feature, the additive scene "Instruction": the
// guide row's title over a scrolling column of titled sections. Every page text of the row,
// localised, is cut at "#title#" (empty pieces dropped); each piece is a section whose
// first line is its title and whose remaining lines are its body. Both the background and
// the close button close it. A type without a guide row does not open (logged once per
// type). Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Ref.h"
#include "tables/GuideTable.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RectTransform;
class Text;

class UISystemInstruction : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Instruction";
  static constexpr float kCloseLinger = 2.0f;
  // The window shrinks to few sections, down to this height.
  static constexpr float kMinWindowHeight = 400.0f;
  static constexpr std::string_view SplitMark = "#title#";

  // One section of the column.
  class InfoCell {
   public:
    InfoCell(GameObject& root, std::string explain);
    GameObject* root() const { return mRoot.Get(); }
    const std::string& explain() const { return mExplain; }

   private:
    void InitCell();

    Ref<GameObject> mRoot;
    Ref<Text> mLabelTitle;
    Ref<Text> mLabelContent;
    std::string mExplain;
  };

  UISystemInstruction();
  ~UISystemInstruction() override;

  // Stores the type and loads the scene; nothing (logged once) when the type has no row.
  static void Show(GuideType type);
  static GuideType guideType() { return mGuideType; }

  // A text cut at every mark, empty pieces dropped, in order.
  static std::vector<std::string> SplitSections(std::string_view text);
  // A section's title and body, split at its first line break; none without one.
  static std::optional<std::pair<std::string, std::string>> SplitTitle(std::string_view section);

  const std::vector<InfoCell>& explains() const { return mExplains; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void InitExplains();
  void loadText(std::string_view text);
  void OnButtonClose();
  static bool Loggable(GuideType type);

  static inline GuideType mGuideType{};

  std::vector<InfoCell> mExplains;
  Ref<Text> mTitle;
  Ref<GameObject> mLayoutRoot;
  Ref<GameObject> mCellTemplate;
};
