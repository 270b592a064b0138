#pragma once
// OptionListFrame: the frame both generic list modules share (the recharge hub's offer
// module and the events hub's event module): a title, a refresh-time label, a row of
// second-level tabs ("Catagory" with its "TabBar"), a background and description
// pictures chosen per tag from the inactive "Inspector" child, a top border, and one or
// more scrolling option lists, each with its hidden row "Template", of which one is in
// use. The module owns the frame and decides what each tag shows; the frame only holds
// and arranges the widgets. Main thread only.
//
// "Inspector" holds one child per picture set, named by its key (e.g. the tag's number):
// "Background" (RawImage: its texture), "Desc" and "Desc1" with one RawImage per
// language (named by the language, or "Default" for the fallback) at the picture's
// anchored position.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "shop/CatagoryItem.h"
#include "shop/LocalizeTexture2D.h"
#include "shop/OptionEntry.h"

class GameObject;
class RawImage;
class Text;
class UIModuleTabBar;

class OptionListFrame {
 public:
  // One picture set of the "Inspector".
  struct PictureSet {
    std::string mKey;
    std::string mBackground;
    glm::vec2 mAnchoredPosition{0.0f, 0.0f};
    std::vector<LocalizeTexture2D> mDescTextures;
    glm::vec2 mAnchoredPosition1{0.0f, 0.0f};
    std::vector<LocalizeTexture2D> mDesc1Textures;
  };

  // One option list: its scrolling root, the layout its rows go under and the row
  // template.
  struct OptionList {
    Ref<GameObject> mOption, mLayout, mTemplate;
  };

  // Finds the widgets under root; `optionPaths` names each list's scrolling root (its
  // rows go under "<path>/Viewport/Layout", from "<path>/Viewport/Layout/Template").
  // The templates are hidden; the first list is the current one.
  void Bind(GameObject& root, const std::vector<std::string>& optionPaths, OptionEntry::Style style);

  // Makes list `which` current, showing it and hiding the others.
  void SelectList(std::size_t which);
  std::size_t currentList() const { return mCurrent; }
  // False when the current list has no layout or no template.
  bool CanBuildEntries() const;
  // A shown row from the current template under its layout, appended to the entries;
  // null when there is no template or layout.
  OptionEntry* AddEntry(int32_t index);
  // Destroys every row at once.
  void ClearEntries();
  // The current layout is as tall as its rows, scrolled to the top.
  void RebuildLayout();
  const std::vector<std::unique_ptr<OptionEntry>>& entries() const { return mEntries; }

  // Applies the picture set of the key: false (nothing changed) without one. With
  // `second`, the second description picture follows its set; without, it is hidden.
  bool ChangeBackground(const std::string& key, bool second);

  void UpdateTitle(const std::string& text);
  // Shows the label with the text; an empty text hides it.
  void UpdateRefreshTime(const std::string& text);
  void SetRefreshTimeShown(bool shown);
  void SetTopBorderShown(bool shown);

  // Hides the tab row for no items; otherwise shows it with one tab per item (see
  // CatagoryItem::Rebuild) and clears its current tab without restyling.
  // True when there are tabs.
  bool ShowCatagoryItems(const std::vector<CatagoryItem>* items);
  UIModuleTabBar* catagoryTabBar() const;
  Text* title() const;
  Text* refreshTime() const;

 private:
  const PictureSet* FindPictureSet(const std::string& key) const;

  std::vector<OptionList> mLists;
  std::size_t mCurrent = 0;
  std::vector<PictureSet> mPictureSets;
  std::vector<std::unique_ptr<OptionEntry>> mEntries;
  OptionEntry::Style mStyle;
  Ref<Text> mTitle, mRefreshTime;
  Ref<GameObject> mCatagory, mTopBorder;
  Ref<UIModuleTabBar> mCatagoryTabBar;
  Ref<RawImage> mBackground, mDescription, mDescription1;
};
