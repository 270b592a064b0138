#pragma once
// MessageWidget: one chat line drawn in the channel viewer's list, owning the object
// instantiated from its template. The base holds what every kind shares: the widget's
// object and rectangle, the transform it moves under once bound, the screen's sprite
// holder, the optional "ServerTitle" label, the "DateTime" label and the sender's card
// (the player filler, which shows the nickname as plain text).
//
// The bound line is kept as a copy (extra data included): the channel's queue drops
// its oldest line before the viewer drops its oldest widget, so a widget never points
// into the queue. Plain object owned by its viewer; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "platform/Ref.h"

class Button;
class ContentSizeFitter;
class GameObject;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Guild;
class Player;
}  // namespace UIInfoFiller

class MessageWidget {
 public:
  // The widget's callback: a sender's player id or a guild id, by kind.
  using Callback = std::function<void(int32_t)>;

  // go: the widget's object (instantiated from its template, without a parent);
  // parent: where Bind moves it. Finds "ServerTitle" when present.
  MessageWidget(GameObject* go, GameObject* parent);
  virtual ~MessageWidget();
  MessageWidget(const MessageWidget&) = delete;
  MessageWidget& operator=(const MessageWidget&) = delete;

  virtual UIRuntimeSpriteHolder* RuntimeSprites() const;
  virtual void SetRuntimeSprites(UIRuntimeSpriteHolder* sprites);
  // Draws the line. The base keeps the copy and nothing more.
  virtual void Bind(const DataStructure::ChatMessage& message);
  // Destroys the widget's object at once.
  virtual void Destory();
  // Where the widget goes among its siblings once it joins the list (last when unset):
  // called with the widget just after it was put last under its parent.
  void SetPlacement(std::function<void(MessageWidget&)> placement) { mPlacement = std::move(placement); }

  const DataStructure::ChatMessage& Data() const { return mData; }
  GameObject* gameObject() const { return mGo.Get(); }
  RectTransform* rect() const { return root.Get(); }
  const std::shared_ptr<UIInfoFiller::Player>& infoFiller() const { return mInfoFiller; }

  // A deep copy of a line: its extra data is copied by its class.
  static DataStructure::ChatMessage Copy(const DataStructure::ChatMessage& message);

 protected:
  // Keeps the copy of the line.
  void KeepData(const DataStructure::ChatMessage& message);
  // The sender's card over the whole widget (full status form), filled from the brief
  // cache now and when the brief comes.
  void FillPlayer(int32_t sender);
  // "DateTime": the line's time in the chat's date form.
  void FillDateTime();
  // "ServerTitle", when the widget has one: the name of the line's server.
  void FillServerTitle();
  // Under the parent, local placement kept, as the last entry, then where the placement
  // puts it.
  void MoveUnderParent();
  // The action wrapped to run only while this widget lives: the handlers the widget
  // hands out (buttons, cache callbacks) may outlast it.
  template <class F>
  auto WhileAlive(F action) const {
    return [alive = std::weak_ptr<const bool>(mAlive), action = std::move(action)](auto&&... args) {
      if (alive.lock()) action(std::forward<decltype(args)>(args)...);
    };
  }
  // Shows or hides the widget's object (a shared widget stays hidden until its briefs
  // are at hand).
  void SetShown(bool shown);

  Ref<RectTransform> root;
  Ref<GameObject> mGo;
  Ref<GameObject> mParent;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  Ref<Text> mServerTitle;
  Ref<Text> mDateTime;
  std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
  DataStructure::ChatMessage mData;

 private:
  std::function<void(MessageWidget&)> mPlacement;
  std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

// A plain line: the sender's card, "DateTime", the bubble "Bubble/Content" holding the
// text (censored, shown as typed), and the avatar button "AvatarFrame", which tells the
// callback the sender once the line is bound. The widget is as tall as the text + 102.
class MessageWidget_normal : public MessageWidget {
 public:
  static constexpr float kHeightAboveContent = 102.0f;

  MessageWidget_normal(GameObject* go, GameObject* parent, Callback onAvatarClicked);

  void Bind(const DataStructure::ChatMessage& message) override;

  int32_t sender() const { return mSender; }
  Text* content() const { return mContent.Get(); }

 private:
  Ref<Text> mContent;
  Ref<ContentSizeFitter> mTextFitter;
  bool isBinded = false;
  int32_t mSender = 0;
  Callback mCallback;
};

// A guild's recruitment notice: the sender's card, the guild's card (flag from the
// screen's sprite holder), "DateTime", the introduction "Content" (censored, shown as
// typed) and the join button "buttonJoin", which tells the callback the guild. The
// button reads "guildguide_join" and can be used only by a player without a guild who
// has not applied to that guild yet; after an application it reads
// "guildguide_submited".
class MessageWidget_Recruit : public MessageWidget {
 public:
  MessageWidget_Recruit(GameObject* go, GameObject* parent, Callback onRequestJoin);
  ~MessageWidget_Recruit() override;

  UIRuntimeSpriteHolder* RuntimeSprites() const override;
  // Also hands the holder to the guild card.
  void SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) override;
  void Bind(const DataStructure::ChatMessage& message) override;

  // The guild of the bound notice; 0 before a notice is bound.
  int32_t guild() const { return mGuildExtraData ? mGuildExtraData->mGuild : 0; }
  Button* joinButton() const { return mBtnJoin.Get(); }
  Text* joinLabel() const { return mBtnJoinLabel.Get(); }
  Text* content() const { return mContent.Get(); }

 private:
  void RefreshJoinButton();

  std::unique_ptr<UIInfoFiller::Guild> mGuildFiller;
  Ref<Text> mBtnJoinLabel;
  Ref<Button> mBtnJoin;
  Ref<Text> mContent;
  const DataStructure::ChatMessageExtraData_Recruit* mGuildExtraData = nullptr;  // in mData
  Callback mCallback;
};
