#pragma once
// UISystemGuide: one help guide shown as a short book, made from the template
// "Prefabs/Common/GuidePopup". A title, then numbered pages: each page's localised text
// is typed out on unscaled time at 40 characters a second times the language's typing
// scale, beside the page's picture when the guide names a picture bundle. The player
// turns pages with the previous and next buttons or the full-window button (which first
// completes the typing), and the popup closes itself (linger 2 s) after the last page, or
// at once from its close button. The previous button is hidden on the first page (so on
// a one-page guide); the tap notifier shows on every page but the last.
//
// Pictures come from the per-language bundle "{bundle}/lang{N}" (N the guide picture
// language: 40, 41 or 10). A name beginning with "P" is an animated picture instantiated
// under the raw image; any other name is a texture bound to it. A page without a picture
// name (empty or "null") keeps the picture area hidden. A guide type without a row closes
// the popup inside Begin. Main thread only.

#include <string>

#include "platform/Ref.h"
#include "tables/GuideTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/TypedText.h"

class Button;
class GameObject;
class RawImage;
class Text;

class UISystemGuide : public AnimatedScreen, public TypedText {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/GuidePopup";
  static constexpr float windowHeightWithImage = 830.0f;
  static constexpr float windowHeightWithoutImage = 486.0f;
  static constexpr float typeSpeed = 40.0f;

  // Opens the popup on the guide; null (logged) when the template cannot be built. A type
  // without a row returns the popup already closing.
  static UISystemGuide* Begin(GuideType type);
  void Setup(GuideType type);

  // The next-page buttons: skip (the next button) turns even while typing; the
  // full-window button completes the typing first.
  void OnButtonNextPage(bool skip);
  void OnButtonPrevPage();
  // The close button: the popup closes at once, on any page.
  void OnButtonClose();

  int pageIndex() const { return mPageIndex; }
  bool typing() const override { return mTyping; }
  const std::string& curPageText() const { return mCurPageText; }
  // The bundle path the pictures are read from; empty for a text-only guide.
  std::string pictureBundle() const;
  // The picture name the raw image was last loaded for (empty: none).
  const std::string& loadedPicture() const { return mLoadedPicture; }
  int pictureLoads() const { return mPictureLoads; }

  static void Register();

 protected:
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void NextPage();
  void SetPage(int page);
  void SetPageLabel();
  void FinishTyping();
  void LoadPicture(const std::string& name);
  std::string PictureName(int page) const;

  std::shared_ptr<GuideTable::Data> mData;
  int mPageIndex = 0;
  std::string mCurPageText;
  bool mTyping = false;
  float mTypeCounter = 0.0f;
  size_t mShownChars = 0;
  float mTypeSpeedScale = 1.0f;
  std::string mLoadedPicture;
  int mPictureLoads = 0;

  Ref<Text> mTitle;
  Ref<Text> mPageLabel;
  Ref<GameObject> mContentRoot;
  Ref<Text> mTextField;
  Ref<RawImage> mImage;
  Ref<GameObject> mAnimatedImage;
  Ref<GameObject> mTapNotifier;
  Ref<Button> mButtonPrev;
  Ref<Button> mButtonNext;
  Ref<Text> mButtonNextLabel;
};
