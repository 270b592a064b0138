// The input blocker on its shipped template: invisible at first while it swallows
// touches, black after its delay, closed by its own reply identifier, the fade-out not
// before 0.4 s after creation; and the request path against a loopback server.

#include "ui/framework/UISystemInputBlocker.h"

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "support/TestServer.h"

namespace {

class InputBlockerTest : public ScreenTest {
 protected:
  ~InputBlockerTest() override {
    ServerProxyManager::DisconnectWithWorldServer();
    world.Update(0.0f);
    world.Update(0.0f);
  }

  // The world connection's dispatch of a reply with an empty body.
  void Receive(PlayerMessage id) {
    const auto n = static_cast<uint16_t>(id);
    const uint8_t frame[] = {4, 0, static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8)};
    world.OnReceive(frame);
  }

  static float Alpha(const UISystemInputBlocker& blocker) {
    return blocker.gameObject().GetComponent<CanvasGroup>()->alpha();
  }
  // Game times at which a trigger was set on the blocker's animator.
  static std::vector<double> Triggers(const std::string& name) {
    std::vector<double> times;
    for (const AnimatorRecord& r : Animator::Records())
      if (r.call == "SetTrigger" && r.detail == name && r.target.find("InputBlocker") != std::string::npos)
        times.push_back(r.time);
    return times;
  }

  // A button under the blocker that counts the taps reaching it.
  Button* Probe() {
    GameObject* o = GameObject::Create("Probe", canvas);
    o->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    (void)o->AddComponent<Image>();
    Button* button = o->AddComponent<Button>();
    button->onClick().AddListener([this] { ++probeClicks; });
    o->SetAsFirstSibling();
    return button;
  }

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  int probeClicks = 0;
};

// A reply 0.2 s after the blocker opened: it never turns visible, frees the touches at
// once, and its fade-out waits until 0.4 s after creation. Until the reply, touches
// are swallowed although nothing shows.
TEST_F(InputBlockerTest, QuickReplyClosesWhileInvisibleAndFreesTouchesAtOnce) {
  Probe();
  LogCapture log;
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(true, 3.0f)->BindToMessage(PlayerMessage::StaminaPurchase);
  EXPECT_TRUE(log.Contains("Input Blocker Showing"));
  EXPECT_TRUE(log.Contains("InputBlocker Bind:StaminaPurchase"));
  EXPECT_EQ(UISystem::inputBlocker(), blocker);
  EXPECT_EQ(UISystem::count(), 0) << "a slot screen is never listed";

  Tap("Canvas/Probe");  // t = 0.1
  EXPECT_EQ(probeClicks, 0);
  EXPECT_EQ(Alpha(*blocker), 0.0f);
  Step();  // t = 0.2
  Receive(PlayerMessage::StaminaPurchase);
  EXPECT_TRUE(blocker->closing());
  EXPECT_EQ(UISystem::inputBlocker(), nullptr);
  Tap("Canvas/Probe");
  EXPECT_EQ(probeClicks, 1);

  Ref<UISystemInputBlocker> alive(blocker);
  StepUntil(2.1f);
  ASSERT_TRUE(alive) << "lingers 2 s";
  EXPECT_EQ(Alpha(*blocker), 0.0f);
  const std::vector<double> out = Triggers("TransitionOut");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0], 0.4, 0.1 + 1e-6);
  EXPECT_GE(out[0], 0.4 - 1e-6);
  EXPECT_TRUE(Triggers("TransitionIn").empty());
  StepUntil(3.5f);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(Triggers("TransitionIn").empty()) << "the fade-in fell due after the blocker was gone";
}

// A slow reply: black after the delay, with the fade-in animation; the fade-out then
// starts at the close.
TEST_F(InputBlockerTest, SlowReplyShowsTheBlockerAfterItsDelay) {
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(true, 3.0f)->BindToMessage(PlayerMessage::SummonPurchase);
  StepUntil(2.9f);
  EXPECT_EQ(Alpha(*blocker), 0.0f);
  StepUntil(3.2f);
  EXPECT_EQ(Alpha(*blocker), 1.0f);
  ASSERT_EQ(Triggers("TransitionIn").size(), 1u);
  EXPECT_NEAR(Triggers("TransitionIn")[0], 3.1, 0.1 + 1e-6);
  Receive(PlayerMessage::SummonPurchase);
  const std::vector<double> out = Triggers("TransitionOut");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0], Time::time(), 1e-6);
}

TEST_F(InputBlockerTest, PlainBlockerTurnsVisibleWithoutAnimationAndPlaysNoFadeOut) {
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(false, 0.5f);
  StepUntil(0.7f);
  EXPECT_EQ(Alpha(*blocker), 1.0f);
  blocker->Close(2.0f);
  StepUntil(1.5f);
  EXPECT_TRUE(Triggers("TransitionIn").empty());
  EXPECT_TRUE(Triggers("TransitionOut").empty());
}

// Closing does not cancel the fade-in: a blocker closed before its delay ran out turns
// black when the delay ends if it is still lingering, with its touches still free and
// its fade-out trigger set at the close; once its object is gone the timer is dropped.
TEST_F(InputBlockerTest, CloseBeforeTheDelayLeavesTheFadeInRunningWhileTheBlockerLingers) {
  Probe();
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(true, 1.0f)->BindToMessage(PlayerMessage::StaminaPurchase);
  StepUntil(0.5f);
  Receive(PlayerMessage::StaminaPurchase);
  ASSERT_TRUE(blocker->closing());
  Ref<UISystemInputBlocker> alive(blocker);
  StepUntil(0.9f);
  EXPECT_EQ(Alpha(*blocker), 0.0f);
  StepUntil(1.2f);
  ASSERT_TRUE(alive);
  EXPECT_EQ(Alpha(*blocker), 1.0f);
  const std::vector<double> in = Triggers("TransitionIn");
  ASSERT_EQ(in.size(), 1u);
  EXPECT_NEAR(in[0], 1.05, 0.05 + 1e-6);
  EXPECT_EQ(Triggers("TransitionOut").size(), 1u);
  Tap("Canvas/Probe");
  EXPECT_EQ(probeClicks, 1) << "a closing blocker catches no touch, black or not";
  StepUntil(3.0f);
  EXPECT_FALSE(alive);
}

// Two blockers: the first holds the slot, the second lives outside slot and list; each
// closes on its own identifier only, other messages leave both up, and a closed
// blocker leaves the connection's listeners as it found them.
TEST_F(InputBlockerTest, TwoBlockersEachCloseOnTheirOwnIdentifier) {
  const int listenersBefore = world.OnAnyMessage.count();
  UISystemInputBlocker* first = UISystemInputBlocker::Show(true, 3.0f)->BindToMessage(PlayerMessage::StaminaPurchase);
  UISystemInputBlocker* second = UISystemInputBlocker::Show(true, 3.0f)->BindToMessage(PlayerMessage::SummonPurchase);
  int firstCloses = 0;
  first->OnClose.AddListener([&firstCloses] { ++firstCloses; });
  EXPECT_EQ(UISystem::inputBlocker(), first);
  EXPECT_EQ(UISystem::count(), 0);
  Step();

  Receive(PlayerMessage::ServiceEssentialReplicate);
  EXPECT_FALSE(first->closing());
  EXPECT_FALSE(second->closing());
  Receive(PlayerMessage::SummonPurchase);
  EXPECT_TRUE(second->closing());
  EXPECT_FALSE(first->closing());
  EXPECT_EQ(UISystem::inputBlocker(), first);
  Receive(PlayerMessage::StaminaPurchase);
  EXPECT_TRUE(first->closing());
  EXPECT_EQ(UISystem::inputBlocker(), nullptr);
  EXPECT_EQ(world.OnAnyMessage.count(), listenersBefore);

  Receive(PlayerMessage::StaminaPurchase);  // a second reply finds nobody listening
  EXPECT_EQ(firstCloses, 1);
}

// The whole path: a blocking request sent on a real loopback connection opens a
// bound blocker; the server's reply, dispatched by the connection stepped through the
// engine, closes it. Without a connection nothing is sent and no blocker opens.
TEST_F(InputBlockerTest, BlockingRequestOpensABlockerThatItsReplyCloses) {
  (void)GameObject::Create("Managers")->AddComponent<ServerProxyManager>();
  TestServer server;
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(server.address(), server.port()));
  TestConnection& client = server.Accept();
  client.Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  ASSERT_TRUE(PumpUntil([&] { return world.connected(); }, [&] { Step(1, 0.0f); }));

  LogCapture log;
  ServerRequest::StaminaPurchase();
  UISystem* slot = UISystem::inputBlocker();
  auto* blocker = dynamic_cast<UISystemInputBlocker*>(slot);
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->listenToMessage(), PlayerMessage::StaminaPurchase);
  EXPECT_TRUE(blocker->withAnimation());
  EXPECT_FLOAT_EQ(blocker->delayFadeBlack(), 3.0f);
  EXPECT_TRUE(log.Contains("InputBlocker Bind:StaminaPurchase"));
  EXPECT_EQ(client.Expect(static_cast<uint16_t>(PlayerMessage::StaminaPurchase)).bytes,
            (std::vector<uint8_t>{4, 0, 47, 0}));

  Step();
  EXPECT_FALSE(blocker->closing());
  client.Send(TestFrame(static_cast<uint16_t>(PlayerMessage::StaminaPurchase)));
  ASSERT_TRUE(PumpUntil([&] { return blocker->closing(); }, [&] { Step(1, 0.01f); }));
  EXPECT_EQ(UISystem::inputBlocker(), nullptr);

  ServerProxyManager::DisconnectWithWorldServer();
  ASSERT_TRUE(PumpUntil([&] { return !world.connected(); }, [&] { Step(1, 0.01f); }));
  ServerRequest::StaminaPurchase();
  EXPECT_EQ(UISystem::inputBlocker(), nullptr);
  EXPECT_TRUE(log.Contains("Request not sent, no input blocker for StaminaPurchase"));
}

}  // namespace
