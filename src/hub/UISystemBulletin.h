#pragma once
// UISystemBulletin: the popup of the server's bulletin, built from the template
// "Prefabs/Common/Bulletin" after a login. Its text (BulletinText) becomes one
// collapsible entry per section under "Window/Scroll/Viewport/Content": a tap on an
// entry's title opens or shuts it, a tap on its body opens its link in the browser
// (http and https only). Time markers in a body show in the device's time. Everything
// the server wrote is escaped before it reaches a rich-text label. OK and the
// background close it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Image;

class UISystemBulletin : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/Bulletin";

  // One section of the list; owned by the popup.
  class BulletinEntry {
   public:
    static constexpr float titleHeight = 64.0f;
    static constexpr float padding = 10.0f;

    BulletinEntry(GameObject* object, UISystemBulletin* owner);
    void Setup(bool expanded, int64_t timestamp, const std::string& title, const std::string& body,
               const std::string& link);
    // A tap on the title: open or shut.
    void Toggle();
    // A tap on the body: its link, when it has an openable one.
    void OnContentClick();

    bool expanded() const { return mExpanded; }
    const std::string& link() const { return mLinkString; }
    RectTransform* root() const { return mRoot.Get(); }
    Text* content() const { return mContent.Get(); }

   private:
    friend class UISystemBulletin;
    void RefreshTitle();
    Routine RefreshExpansion();

    Ref<RectTransform> mRoot;
    Ref<Text> mTitle;
    Ref<Text> mContent;
    Ref<Image> mCollapsedLabel;
    Ref<Image> mExpandedLabel;
    std::string mTitleString;
    std::string mContentString;
    std::string mLinkString;
    UISystemBulletin* mOwner = nullptr;
    bool mExpanded = false;
  };

  // Builds the popup from its template and sets it up with the text; null (logged)
  // when the template cannot be built.
  static UISystemBulletin* Show(const std::string& text);
  // One entry per section of the text, in order; none when it does not parse.
  void Setup(const std::string& text);
  void OnButtonOK();
  // Lays the list out at once, its height following the entries'.
  void RefreshContentSize();

  const std::vector<std::unique_ptr<BulletinEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;

 private:
  Ref<RectTransform> mLayout;
  Ref<GameObject> mTemplate;
  std::vector<std::unique_ptr<BulletinEntry>> mEntries;
};
