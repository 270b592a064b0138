// The guild management screen built from its scene over the sample tables (guild level 3
// holds 24 members), with the guild cache on a world connection to a loopback server:
// the server loads the guild (3101), pushes applicants (3105) and answers the decisions
// (3112) and the recruit notice (3117). Server time moves only when the test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/UISystemGuildManagement.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/WorldLink.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace guild_management_tests {

constexpr int64_t kNow = 1'766'990'000;
constexpr int32_t kMe = 4711, kGuild = 7;
constexpr uint16_t kProcess = 3112, kPublish = 3117, kApplicantPush = 3105, kQuit = 3106;
const std::string kRows = "Window/ApplicationRoot/Scroll/Viewport/Layout";

using Screen = UISystemGuildManagement;

class GuildManagementTest : public WorldScreenTest {
 protected:
  GuildManagementTest() : WorldScreenTest(kNow) {
    Localization::Load(
        "server_disconnect=Lost\nguild_application_tips=Members {0}/{1}\nguild_input_count={0}/{1}\n"
        "guild_recruit_tips=Post now\nguild_recruit_tips_1=Wait {0}\nspan_sec=s\nspan_min=m\nspan_hour=h\n"
        "guild_introduction_invalid=Invalid\nguild_applicant_batch_finish=Finished\nguild_server_error_4=Full\n"
        "guild_publish_recruit_tips=Posted\nguildmgmt_member_count_full=Members {0}/{1} full\n");
    LocalPlayer::Setup(kMe, 1);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<AccountBriefCache>();
    InstallGuildHooks();
  }
  ~GuildManagementTest() override {
    LocalGuild::Clear();
    LocalPlayer::Clear();
  }

  // ---- The server -------------------------------------------------------------------------
  // The guild at level 3 (24 places) with me as its master (or of the position given),
  // members more members and the applicants listed.
  void LoadGuild(int members, const std::vector<int32_t>& applicants, int16_t myPosition = 1, int64_t lastRecruit = 0,
                 const std::string& intro = "Hi") {
    std::string list = "{mGuild=7 mID=4711 mPosition=" + std::to_string(myPosition) + "}";
    for (int i = 1; i < members; ++i) list += ", {mGuild=7 mID=" + std::to_string(6000 + i) + " mPosition=3}";
    std::string queued;
    for (int32_t a : applicants)
      queued += (queued.empty() ? "" : ", ") + ("{mGuild=7 mPlayer=" + std::to_string(a) + "}");
    Push({Message("GuildGet", "info={mID=7 mLevel=3 mHeader=4711 mLastRecruitTime=" + std::to_string(lastRecruit) +
                                  " mName=\"Oaks\" mIntro=\"" + intro + "\"} members=[" + list + "] applicants=[" +
                                  queued + "]")});
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame Answer(int32_t requester, bool accepted, int16_t result = 0) {
    return TestFrame(kProcess).I32(kGuild).Bool(accepted).I32(requester).I32(kMe).I64(kNow).I16(result);
  }
  struct Decision {
    int32_t requester;
    bool accept;
    bool operator==(const Decision&) const = default;
    friend void PrintTo(const Decision& d, std::ostream* os) {
      *os << d.requester << (d.accept ? " accept" : " reject");
    }
  };
  // The decisions sent since the last look; the other requests (briefs) are left out.
  std::vector<Decision> Decisions() {
    std::vector<Decision> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kProcess) continue;
      NetReader reader(frame.body());
      const int32_t requester = reader.ReadI32();
      found.push_back({requester, reader.ReadBool()});
    }
    return found;
  }
  std::vector<std::string> Sent(uint16_t id) {
    std::vector<std::string> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == id) found.push_back(FindClientMessage(static_cast<PlayerMessage>(id))->decode(frame.body()));
    return found;
  }

  // ---- The screen -------------------------------------------------------------------------
  Screen* Open() { return OpenScreen<Screen>(); }
  static std::vector<std::string> Rows(const Screen& screen) {
    std::vector<std::string> names;
    for (const auto& entry : screen.applicantEntries()) names.push_back(entry->root()->name());
    return names;
  }
  static std::vector<int32_t> Applicants() {
    std::vector<int32_t> ids;
    for (const auto& a : LocalGuild::Applicants()) ids.push_back(a.mPlayer);
    return ids;
  }
  static std::string PopupText() {
    const UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : std::string();
  }
};

// ---- Applications ---------------------------------------------------------------------------

TEST_F(GuildManagementTest, ApplicationTabListsApplicantsInOrderAndFollowsPushes) {
  LoadGuild(22, {501, 502});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), Screen::Tab::Application);
  EXPECT_EQ(TextAt(*screen, "Window/ApplicationRoot/MemberCount/Text"), "Members 22/24");
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"Applicant501", "Applicant502"}));
  EXPECT_FALSE(screen->gameObject().Find("Window/RecruitRoot")->activeSelf());

  Push({TestFrame(kApplicantPush).I32(kGuild).I32(503).I64(kNow)});
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"Applicant501", "Applicant502", "Applicant503"}));
  EXPECT_TRUE(UIStateBubble::IsDirty(DirtyMarker::GuildApplication));

  // A single acceptance, then its answer: the applicant becomes a member.
  ASSERT_TRUE(TapAt(*screen, kRows + "/Applicant502/buttonAccept"));
  Step();
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{502, true}}));
  Push({Answer(502, true)});
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"Applicant501", "Applicant503"}));
  EXPECT_EQ(TextAt(*screen, "Window/ApplicationRoot/MemberCount/Text"), "Members 23/24");
  // Outside a batch the count runs below 0; the next batch starts again from 0.
  EXPECT_EQ(screen->processingNum(), -1);

  // Closing clears the application marker.
  ASSERT_TRUE(TapAt(*screen, "Window/ButtonClose"));
  Step(3);
  EXPECT_FALSE(UIStateBubble::IsDirty(DirtyMarker::GuildApplication));
}

TEST_F(GuildManagementTest, AcceptOfAJuniorSendsNothing) {
  LoadGuild(10, {501}, 3);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, kRows + "/Applicant501/buttonAccept"));
  Step();
  EXPECT_TRUE(Decisions().empty());
}

TEST_F(GuildManagementTest, AcceptAllTakesOnlyTheFreePlacesThenFinishes) {
  LoadGuild(22, {501, 502, 503, 504, 505});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/ApplicationRoot/buttonAcceptAll"));
  Step(2);
  EXPECT_TRUE(screen->isBatchProcessing());
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{501, true}, {502, true}}));
  EXPECT_EQ(screen->processingNum(), 2);

  // One answer in: the pass still waits and sends nothing more.
  Push({Answer(501, true)});
  Step(3);
  EXPECT_TRUE(Decisions().empty());
  EXPECT_TRUE(screen->isBatchProcessing());
  EXPECT_EQ(PopupText(), "");

  Push({Answer(502, true)});
  Step(3);
  EXPECT_TRUE(Decisions().empty());
  EXPECT_FALSE(screen->isBatchProcessing());
  EXPECT_EQ(PopupText(), "Finished");
  EXPECT_EQ(Applicants(), (std::vector<int32_t>{503, 504, 505}));
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"Applicant503", "Applicant504", "Applicant505"}));
}

// The accept buttons look disabled while the guild has no place, and look usable again
// within a second of a member's leaving; a tap meanwhile still sends the decision.
TEST_F(GuildManagementTest, AFullGuildsAcceptButtonsLookDisabledUntilAPlaceFrees) {
  LoadGuild(23, {501, 502, 503});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto looks = [screen] {
    std::vector<bool> usable;
    for (const auto& entry : screen->applicantEntries()) usable.push_back(entry->acceptLooksUsable());
    return usable;
  };
  EXPECT_EQ(looks(), (std::vector<bool>{true, true, true})) << "one place is free";
  EXPECT_TRUE(screen->acceptAllLooksUsable());

  ASSERT_TRUE(TapAt(*screen, kRows + "/Applicant501/buttonAccept"));
  Step();
  Push({Answer(501, true)});
  EXPECT_EQ(TextAt(*screen, "Window/ApplicationRoot/MemberCount/Text"), "Members 24/24 full");
  EXPECT_EQ(looks(), (std::vector<bool>{false, false}));
  EXPECT_FALSE(screen->acceptAllLooksUsable());
  (void)Decisions();
  ASSERT_TRUE(TapAt(*screen, kRows + "/Applicant502/buttonAccept"));
  Step();
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{502, true}})) << "the server decides";

  // A member leaves: only the hub is told, and this window counts the places again.
  TestFrame quit(kQuit);
  quit.I32(6001).I32(kGuild).I32(6001).I64(kNow).I16(2).I32(0).I64(0).I64(0);
  Push({quit});
  Seconds(1.2f);
  EXPECT_EQ(TextAt(*screen, "Window/ApplicationRoot/MemberCount/Text"), "Members 23/24");
  EXPECT_EQ(looks(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(screen->acceptAllLooksUsable());
}

TEST_F(GuildManagementTest, RefusedAcceptanceLeavesItsPlaceForTheNextPass) {
  LoadGuild(23, {501, 502, 503});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonAcceptAll();
  Step(2);
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{501, true}}));
  // Refused (guild full on the server's side): the place stays free, the next pass
  // takes the next applicant; no error popup while the batch runs.
  Push({Answer(501, true, 4)});
  Step(3);
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{502, true}}));
  EXPECT_EQ(PopupText(), "");
  // A NoPermission answer changes nothing in the cache, but it is counted.
  Push({Answer(502, true, 8)});
  Step(3);
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{503, true}}));
  Push({Answer(503, true)});
  Step(3);
  EXPECT_FALSE(screen->isBatchProcessing());
  EXPECT_EQ(PopupText(), "Finished");
  EXPECT_EQ(Applicants(), (std::vector<int32_t>{502}));
}

TEST_F(GuildManagementTest, BatchesWithNothingToDoAndClearAll) {
  struct Case {
    const char* name;
    int members;
    std::vector<int32_t> applicants;
    bool accept;
    std::vector<Decision> sent;
    const char* popup;  // the message shown without an answer
  };
  const std::vector<Case> cases = {
      {"full guild, accept all: says it is full", 24, {501, 502}, true, {}, "Full"},
      {"no applicants, accept all", 10, {}, true, {}, ""},
      {"no applicants, clear all", 10, {}, false, {}, ""},
      {"clear all", 24, {501, 502, 503}, false, {{501, false}, {502, false}, {503, false}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGuild(c.members, c.applicants);
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        TapAt(*screen, c.accept ? "Window/ApplicationRoot/buttonAcceptAll" : "Window/ApplicationRoot/buttonClear"));
    Step(2);
    EXPECT_EQ(Decisions(), c.sent);
    EXPECT_EQ(PopupText(), c.popup);
    if (!c.sent.empty()) {
      for (std::size_t i = 0; i < c.sent.size(); ++i) {
        EXPECT_TRUE(screen->isBatchProcessing());
        Push({Answer(c.sent[i].requester, false)});
        Step(2);
      }
      EXPECT_EQ(PopupText(), "Finished");
      EXPECT_TRUE(LocalGuild::Applicants().empty());
    }
    EXPECT_FALSE(screen->isBatchProcessing());
    UISystem::CloseAll();
    Step(30);
  }
}

TEST_F(GuildManagementTest, BatchWhoseAnswersNeverComeEndsAfterTheWaitLimit) {
  LoadGuild(20, {501, 502});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonClear();
  Step(2);
  EXPECT_EQ(Decisions().size(), 2u);
  Push({Answer(501, false)});
  Seconds(14.0f);
  EXPECT_TRUE(screen->isBatchProcessing());
  Seconds(2.0f);
  EXPECT_FALSE(screen->isBatchProcessing());
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"Applicant502"}));
  // The screen takes a new batch afterwards.
  screen->OnButtonClear();
  Step(2);
  EXPECT_EQ(Decisions(), (std::vector<Decision>{{502, false}}));
}

// ---- Recruit notice -------------------------------------------------------------------------

TEST_F(GuildManagementTest, RecruitTipsCountDownAndTheSendButtonLooksDisabledMeanwhile) {
  LoadGuild(10, {}, 1, kNow - 21599, "<b>{0} Oaks");
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/TabBar/Recruit"));
  Step();
  EXPECT_EQ(screen->tab(), Screen::Tab::Recruit);
  EXPECT_FALSE(screen->gameObject().Find("Window/ApplicationRoot")->activeSelf());
  const std::string root = "Window/RecruitRoot/";
  // The guild's notice stands as typed, never as markup or a pattern.
  const InputField* input = screen->gameObject().GetComponentAt<InputField>(root + "introduction/Input");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->text(), "<b>{0} Oaks");
  EXPECT_FALSE(input->textComponent()->richText());
  EXPECT_EQ(TextAt(*screen, root + "introduction/Count"), "11/60");
  EXPECT_EQ(TextAt(*screen, root + "Tips/RecruitInfoTips"), "Wait 1s");
  const auto* look = screen->gameObject().GetComponentAt<ButtonPresentation>(root + "buttonSend");
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->interactable());

  // A tap during the cooldown still sends.
  ASSERT_TRUE(TapAt(*screen, root + "buttonSend"));
  Step();
  EXPECT_EQ(Sent(kPublish), (std::vector<std::string>{"content=\"<b>{0} Oaks\""}));

  ServerReplication::RecordServerTime(kNow + 1);
  Seconds(1.2f);
  EXPECT_EQ(TextAt(*screen, root + "Tips/RecruitInfoTips"), "Post now");
  EXPECT_TRUE(look->interactable());

  // A new applicant while a notice is being typed leaves the text alone.
  screen->gameObject().GetComponentAt<InputField>(root + "introduction/Input")->SetText("Join us");
  Push({TestFrame(kApplicantPush).I32(kGuild).I32(520).I64(kNow)});
  EXPECT_EQ(input->text(), "Join us");

  // The server's answer for this player: the time is kept and the player told.
  Push({TestFrame(kPublish).I32(kMe).I64(kNow + 1)});
  EXPECT_EQ(LocalGuild::GuildInfo()->mLastRecruitTime, kNow + 1);
  EXPECT_EQ(PopupText(), "Posted");
  EXPECT_FALSE(look->interactable());
}

TEST_F(GuildManagementTest, NoticeOfSixtyUnitsGoesAndOneMoreIsRefused) {
  LoadGuild(10, {});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->SetTab(Screen::Tab::Recruit);
  auto* input = screen->gameObject().GetComponentAt<InputField>("Window/RecruitRoot/introduction/Input");
  ASSERT_NE(input, nullptr);
  // Ideographs count one unit each, as the server counts them.
  std::string sixty;
  for (int i = 0; i < 30; ++i) sixty += "橡a";
  input->SetText(sixty);
  EXPECT_EQ(TextAt(*screen, "Window/RecruitRoot/introduction/Count"), "60/60");
  screen->OnButtonSend();
  Step();
  EXPECT_EQ(Sent(kPublish).size(), 1u);
  input->SetText(sixty + "b");
  EXPECT_EQ(TextAt(*screen, "Window/RecruitRoot/introduction/Count"), "61/60");
  screen->OnButtonSend();
  Step();
  EXPECT_TRUE(Sent(kPublish).empty());
  EXPECT_EQ(PopupText(), "Invalid");
}

}  // namespace guild_management_tests
