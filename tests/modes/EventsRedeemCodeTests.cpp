// The redeem code panel of the events hub, made from its template in a content area on
// the main canvas, against a real HTTP server on loopback: the address it builds from
// the server list's template, the verdict popup for each reply, transport failures and
// the 5 s time-out stepped on frame time, and what it refuses to send.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ModeScreenStart.h"
#include "events/EventsComponents.h"
#include "events/UIModuleRedeemCode.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestServer.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace events_redeem_code_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr int32_t kLinkedServer = 9;
constexpr int32_t kPlayer = 7654321;

// What the redeem endpoint answers, and what it was asked; handlers run on the
// server's threads.
struct RedeemEndpoint {
  std::mutex mutex;
  int status = 200;
  std::string body = R"({"ret":"0"})";
  bool hang = false;
  std::vector<std::string> targets;
  std::vector<size_t> paramCounts;
  std::vector<std::string> codes;

  void Answer(int newStatus, std::string newBody) {
    std::lock_guard lock(mutex);
    status = newStatus;
    body = std::move(newBody);
  }
  size_t calls() {
    std::lock_guard lock(mutex);
    return targets.size();
  }
};

class RedeemCodeTest : public ScreenTest {
 protected:
  RedeemCodeTest() {
    StartModeScreens(mClock, kNow, &RegisterEventsComponents,
                     "redeem_code_title=Redeem Code\nredeem_code_submit=Redeem\n"
                     "redeem_code_consume_success=Redeemed\nredeem_code_consume_failed=Failed ({0})\n"
                     "redeem_code_not_exist=No such code\nredeem_code_is_consumed=Used\n"
                     "redeem_code_expired=Expired\nredeem_code_all_picked_up=All taken\n"
                     "redeem_code_kind_consumed=Kind used\n");
    NetHelper::Reset();
    // Only frame time ends an attempt, never the machine's speed.
    NetHelper::SetTransferTimeoutForTests(600'000);
    Addresses::Reset();
    LocalPlayer::Setup(kPlayer, kLinkedServer);
    Addresses::SetLinkedSrvID(kLinkedServer);
    UseTemplate(mHttp.Url("/redeem?server={0}&player={1}&code={2}"));
    auto endpoint = mEndpoint;
    mHttp.server().Get("/redeem", [this, endpoint](const httplib::Request& request, httplib::Response& response) {
      bool hang = false;
      {
        std::lock_guard lock(endpoint->mutex);
        endpoint->targets.push_back(request.target);
        endpoint->paramCounts.push_back(request.params.size());
        endpoint->codes.push_back(request.get_param_value("code"));
        hang = endpoint->hang;
        response.status = endpoint->status;
        response.set_content(endpoint->body, "application/json");
      }
      mHttp.Signal();
      if (hang) mHttp.WaitReleased();
    });
  }
  ~RedeemCodeTest() override {
    mHttp.Release();
    NetHelper::Reset();
    Addresses::Reset();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  static void UseTemplate(std::string url) {
    AddressGroup group;
    group.mConsumeRedeemCodeUrl = std::move(url);
    Addresses::UseGroup(std::move(group));
    Addresses::SetLinkedSrvID(kLinkedServer);
  }

  // The hub's content area with the panel's template made in it.
  UIModuleRedeemCode* Host() {
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1500, 800});
    GameObject* root = Instantiate(Resources::Load("Prefabs/Events/RedeemCodePanel"), area);
    EXPECT_NE(root, nullptr);
    Step();
    return root ? root->GetComponent<UIModuleRedeemCode>() : nullptr;
  }

  // Types the code and presses submit.
  void Submit(UIModuleRedeemCode& panel, const std::string& code) {
    ASSERT_NE(panel.inputField(), nullptr);
    panel.inputField()->SetText(code);
    ASSERT_TRUE(Tap(panel.gameObject().Path() + "/Window/ButtonSubmit"));
  }
  // Frames of no time until the verdict is up: the exchange ends on the server's
  // answer alone, never on a time-out.
  bool AwaitVerdict() {
    return PumpUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; }, [this] { Step(1, 0.0f); });
  }
  void DismissPopups() {
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      if (box->closing()) break;
      box->Close(0.0f);
      Step(10);
    }
    Step(10);
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  LoopbackHttpServer mHttp;
  std::shared_ptr<RedeemEndpoint> mEndpoint = std::make_shared<RedeemEndpoint>();
};

TEST_F(RedeemCodeTest, TheCodeIsSentTrimmedAndEncodedAsOneQueryValueAndTheFieldKeepsItsText) {
  UIModuleRedeemCode* panel = Host();
  ASSERT_NE(panel, nullptr);
  LogCapture log;
  Submit(*panel, " a&b#c ");
  // The blocker is up at once, black only after 3 s.
  ASSERT_EQ(UISystemInputBlocker::openCount(), 1);
  const auto* blocker = dynamic_cast<const UISystemInputBlocker*>(UISystem::inputBlocker());
  ASSERT_NE(blocker, nullptr);
  EXPECT_FLOAT_EQ(blocker->delayFadeBlack(), 3.0f);
  EXPECT_TRUE(blocker->withAnimation());

  ASSERT_TRUE(AwaitVerdict());
  ASSERT_EQ(mEndpoint->calls(), 1u);
  EXPECT_EQ(mEndpoint->targets[0], "/redeem?server=9&player=7654321&code=a%26b%23c");
  // "&" and "#" stay inside the value: three parameters, the code whole.
  EXPECT_EQ(mEndpoint->paramCounts[0], 3u);
  EXPECT_EQ(mEndpoint->codes[0], "a&b#c");
  EXPECT_EQ(PopupText(), "Redeemed");
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "the blocker closes before the popup";
  EXPECT_EQ(panel->inputField()->text(), " a&b#c ");
  EXPECT_FALSE(NetHelper::busy());
  // Neither the player id nor the code reaches the log.
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("7654321"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("a%26b"), std::string::npos) << entry.message;
  }
}

TEST_F(RedeemCodeTest, EachReplyShowsItsVerdict) {
  struct Case {
    int status;
    const char* body;
    const char* shown;
  };
  const Case cases[] = {
      {200, R"({"ret":"0"})", "Redeemed"},
      {200, R"({"ret":0})", "Redeemed"},
      {200, R"({"ret":"-1"})", "Failed (-1)"},
      {200, R"({"ret":-5})", "Failed (-5)"},
      {200, R"({"ret":"-2"})", "No such code"},
      {200, R"({"ret":-3})", "Used"},
      {200, R"({"ret":"-4"})", "Expired"},
      {200, R"({"ret":-11.0})", "All taken"},
      {200, R"({"ret":"-12","msg":"x"})", "Kind used"},
      {200, R"({"ret":"7"})", "Failed (0)"},
      {200, R"({"ret":-6})", "Failed (0)"},
      {200, R"({"ret":" 0"})", "Failed (0)"},
      {200, R"({"ret":null})", "Failed (0)"},
      {200, R"({"code":"0"})", "Failed (0)"},
      {200, R"(["0"])", "Failed (0)"},
      {200, "<html>busy</html>", "Failed (0)"},
      {200, R"({"ret":"0")", "Failed (0)"},
      {200, "", "Failed (-6)"},
      {500, R"({"ret":"0"})", "Failed (-6)"},
      {404, "", "Failed (-6)"},
  };
  UIModuleRedeemCode* panel = Host();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    mEndpoint->Answer(c.status, c.body);
    Submit(*panel, "GIFT2027");
    ASSERT_TRUE(AwaitVerdict());
    EXPECT_EQ(PopupText(), c.shown);
    EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
    DismissPopups();
  }
  EXPECT_EQ(mEndpoint->calls(), std::size(cases)) << "one attempt each";
}

TEST_F(RedeemCodeTest, ASlowServerTimesOutAfterFiveSecondsOfFrameTimeWithoutHoldingAFrame) {
  UIModuleRedeemCode* panel = Host();
  ASSERT_NE(panel, nullptr);
  mEndpoint->hang = true;
  Submit(*panel, "SLOW");
  // The request left in the tap's frame; the server holds it from here on.
  ASSERT_TRUE(mHttp.WaitSignal(1));
  const float begun = Time::unscaledTime();
  // Frames of 0.1 s run while the server holds the answer; the verdict waits for 5 s.
  while (Time::unscaledTime() - begun < 4.85f) {
    Step();
    ASSERT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr)
        << "at " << Time::unscaledTime() - begun << " s: " << PopupText();
    ASSERT_EQ(UISystemInputBlocker::openCount(), 1);
  }
  Step(3);
  EXPECT_EQ(PopupText(), "Failed (-6)");
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_FALSE(NetHelper::busy());
  EXPECT_FALSE(NetHelper::processing());
  EXPECT_EQ(mEndpoint->calls(), 1u) << "one attempt";
}

TEST_F(RedeemCodeTest, AnEmptyCodeOrARefusedTemplateSendsNothing) {
  UIModuleRedeemCode* panel = Host();
  ASSERT_NE(panel, nullptr);
  for (const char* blank : {"", "   ", " \t "}) {
    Submit(*panel, blank);
    Step(5);
    EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << '"' << blank << '"';
    EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << '"' << blank << '"';
  }
  const std::string base = mHttp.Url("/redeem");
  const std::vector<std::string> refused = {
      std::string(),
      base + "?server={0}&player={1}",                 // no code
      base + "?server={0}&player={1}&code={2}&x={3}",  // a fourth value
      base + "?server={0}&player={1}&code={2:x}",      // a format of its own
      base + "?server={0}&player={1}&code={{2}}",      // braces
      base + "/{2}?server={0}&player={1}",             // the code in the path
      base + "?server={0}&player={1}#code={2}",        // a fragment
      "ftp://127.0.0.1/redeem?server={0}&player={1}&code={2}",
      "127.0.0.1/redeem?server={0}&player={1}&code={2}",
      "http:///redeem?server={0}&player={1}&code={2}",  // no host
      base + "?server={0}&player={1}&code={2}&note=a b",
  };
  for (const std::string& bad : refused) {
    SCOPED_TRACE(bad);
    UseTemplate(bad);
    LogCapture log;
    Submit(*panel, "GIFT2027");
    Step(2);
    EXPECT_EQ(PopupText(), "Failed (-6)");
    EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
    bool logged = false;
    for (const auto& entry : log.Entries()) {
      logged = logged || entry.message.find("not a usable template") != std::string::npos;
      EXPECT_EQ(entry.message.find("GIFT2027"), std::string::npos) << entry.message;
      EXPECT_EQ(entry.message.find("127.0.0.1"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(logged);
    DismissPopups();
  }
  EXPECT_EQ(mEndpoint->calls(), 0u);
  // A template may name a value twice and put the scheme in capitals.
  EXPECT_EQ(UIModuleRedeemCode::RedeemUrl("HTTPS://h.example/r?s={0}&p={1}&c={2}&again={2}", 3, 4, "x y"),
            "HTTPS://h.example/r?s=3&p=4&c=x%20y&again=x%20y");
}

TEST_F(RedeemCodeTest, HidingThePanelMidExchangeFreesTheBlockerAndTheSlot) {
  UIModuleRedeemCode* panel = Host();
  ASSERT_NE(panel, nullptr);
  mEndpoint->hang = true;
  Submit(*panel, "SLOW");
  // The request left in the tap's frame; the server holds it from here on.
  ASSERT_TRUE(mHttp.WaitSignal(1));
  ASSERT_TRUE(NetHelper::busy());
  panel->gameObject().SetActive(false);
  Step(10);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_FALSE(NetHelper::busy());
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // Shown again, the panel redeems as before.
  mHttp.Release();
  mEndpoint->hang = false;
  panel->gameObject().SetActive(true);
  Submit(*panel, "AGAIN");
  ASSERT_TRUE(AwaitVerdict());
  EXPECT_EQ(PopupText(), "Redeemed");
}

}  // namespace events_redeem_code_tests
