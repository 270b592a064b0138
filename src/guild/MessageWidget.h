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

#include "model/ChatMessage.h"
#include "platform/Ref.h"

class GameObject;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Player;
}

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

  virtual UIRuntimeSpriteHolder* RuntimeSprites() const { return runtimeSprites.Get(); }
  virtual void SetRuntimeSprites(UIRuntimeSpriteHolder* sprites);
  // Draws the line. The base keeps the copy and nothing more.
  virtual void Bind(const DataStructure::ChatMessage& message);
  // Destroys the widget's object at once.
  virtual void Destory();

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
  // Under the parent, local placement kept, as the last entry.
  void MoveUnderParent();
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
};
