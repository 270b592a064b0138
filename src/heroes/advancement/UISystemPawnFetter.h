#pragma once
// UISystemPawnFetter: the fetter list, the additive scene "PawnFetter". One entry per row
// of the fetter table, in table order: the fetter's name over its list banner, with a
// bubble while an own or lent hero could fill or raise one of its member slots. A tap on
// an entry opens the fetter's setting screen; the close button goes back to the
// barracks, the aid button to the hero aid screen. Opening asks the server for the heroes
// other players lend (the setting screen lists them). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/PawnFetterTable.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RawImage;
class Text;

class UISystemPawnFetter : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnFetter";
  static constexpr float kCloseLinger = 0.3f;

  class FetterEntry {
   public:
    FetterEntry(UISystemPawnFetter& owner, GameObject* root, std::shared_ptr<PawnFetterTable::Data> data);
    void Refresh();
    void Destroy();
    GameObject* root() const { return mRoot.Get(); }
    const std::shared_ptr<PawnFetterTable::Data>& data() const { return mData; }

   private:
    std::shared_ptr<PawnFetterTable::Data> mData;
    Ref<UISystemPawnFetter> mOwner;
    Ref<GameObject> mRoot, mBubbleRoot;
    Ref<Text> mTitle;
    Ref<RawImage> mBanner;
  };

  UISystemPawnFetter();
  ~UISystemPawnFetter() override;

  static void Show();
  void Refresh();
  // Whether an own or lent hero could fill or raise a member slot of the fetter kind.
  static bool CheckBetter(int32_t kind);
  // Opens the setting screen of the kind and closes the list.
  void OnTapped(int32_t kind);

  const std::vector<std::unique_ptr<FetterEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();
  void OnButtonPawnAid();

  std::vector<std::unique_ptr<FetterEntry>> mEntries;
  Ref<Text> mTitle;
  Ref<GameObject> mLayout, mTemplate;
};
