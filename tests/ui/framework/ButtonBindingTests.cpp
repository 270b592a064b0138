// ButtonBinding: a button at a path (or on the named object's subtree) calls its action or
// its owner's handler while the owner lives; a missing button is logged with the owner's
// name and binds nothing.

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/framework/ButtonBinding.h"

namespace {

class TapBase : public Component {
 public:
  void OnBaseTap() { ++baseTaps; }
  int baseTaps = 0;
};

class TapOwner : public TapBase {
 public:
  void OnTap() { ++taps; }
  int taps = 0;
};

class ButtonBindingTest : public ::testing::Test {
 protected:
  Engine mEngine;
};

}  // namespace

TEST_F(ButtonBindingTest, HandlersOfTheOwnerAndItsBaseAreCalledOnlyWhileTheOwnerLives) {
  GameObject* root = GameObject::Create("Root");
  Button* direct = GameObject::Create("Direct", root)->AddComponent<Button>();
  // A framed button: the named object holds the button on an inactive child.
  GameObject* frame = GameObject::Create("Frame", root);
  GameObject* inner = GameObject::Create("Inner", frame);
  inner->SetActive(false);
  Button* framed = inner->AddComponent<Button>();
  TapOwner* owner = GameObject::Create("Owner")->AddComponent<TapOwner>();

  EXPECT_EQ(ButtonBinding::Bind(*owner, root, "Direct", &TapOwner::OnTap, "TapOwner"), direct);
  EXPECT_EQ(ButtonBinding::BindBelow(*owner, root, "Frame", &TapBase::OnBaseTap, "TapOwner"), framed);
  direct->onClick().Invoke();
  framed->onClick().Invoke();
  framed->onClick().Invoke();
  EXPECT_EQ(owner->taps, 1);
  EXPECT_EQ(owner->baseTaps, 2);

  // A destroyed owner is never called: its listeners are dropped at the next tap.
  Object::DestroyImmediate(&owner->gameObject());
  direct->onClick().Invoke();
  framed->onClick().Invoke();
  EXPECT_EQ(direct->onClick().listenerCount(), 0);
  EXPECT_EQ(framed->onClick().listenerCount(), 0);
}

TEST_F(ButtonBindingTest, AMissingButtonIsLoggedWithTheOwnersNameAndBindsNothing) {
  GameObject* root = GameObject::Create("Root");
  (void)GameObject::Create("Plain", root);  // an object without a button
  TapOwner* owner = GameObject::Create("Owner")->AddComponent<TapOwner>();
  LogCapture log;
  EXPECT_EQ(ButtonBinding::Bind(*owner, root, "Plain", &TapOwner::OnTap, "TapOwner"), nullptr);
  EXPECT_TRUE(log.Contains("TapOwner: no button at Plain"));
  EXPECT_EQ(ButtonBinding::BindBelow(*owner, root, "Missing", &TapOwner::OnTap, "TapOwner"), nullptr);
  EXPECT_TRUE(log.Contains("TapOwner: no button at Missing"));
  EXPECT_EQ(ButtonBinding::Bind(*owner, nullptr, "Direct", &TapOwner::OnTap, "TapOwner"), nullptr);
  EXPECT_TRUE(log.Contains("TapOwner: no button at Direct"));
}
