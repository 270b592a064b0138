// Real-name registration: the name and ID number rules, and the screen opened by the
// login check for an unregistered player, against the scripted world server.

#include <string>
#include <vector>

#include "login/PlayTimeFixture.h"
#include "login/RealNameRegistrationHelper.h"
#include "login/UISystemRealNameRegistration.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"

namespace {

using Helper = RealNameRegistrationHelper;
using Err = RealNameRegistrationHelper::ErrCode;

// Covers registration at two levels: the name, ID number and age rules called directly, and the
// registration screen driven through a login. The screen tests build on the play-time fixture: a
// record marked unregistered opens the screen, a submission passes the local rules before a 3401
// request goes out, and the next record decides whether the login continues. Closing the screen
// instead leads to guest play or to quitting. Family names are static state, loaded before names
// can pass and reset afterwards.
TEST(RealNameRules, NamesAndIdNumbers) {
  Helper::ResetFamilyNamesForTests();
  EXPECT_FALSE(Helper::CheckName("\u738B\u5C0F")) << "no family names loaded";
  // Blank, comma, tab, CR LF and a plain newline all separate family names here; a name is valid
  // only if it starts with one of them, unless it contains a separator dot.
  Helper::LoadFamilyName("\u738B \u674E,\u6B27\u9633\t\u5F20\r\n\u9648\n");
  const struct {
    const char* name;
    bool valid;
  } names[] = {
      {"\u738B\u5C0F", true},                     // family name and one character
      {"\u6B27\u9633\u5C0F\u660E", true},         // a family name of two characters
      {"\u5F20\u5C0F\u660E", true},               // read across a CR LF
      {"\u5C0F\u738B", false},                    // the family name is not leading
      {"\u738B", false},                          // one character
      {"\u738B\u5C0F\u660E\u660E\u660E", false},  // five ideographs
      {"\u738BAnn", false},                       // Latin letters
      {"\u5C0F\u660E\u00B7\u963F\u4E50", true},   // middle dot, no family-name test
      {"\u5C0F\u660E\u2022\u963F\u4E50", true},   // bullet as the separator
      {"\u00B7\u963F\u4E50", false},              // nothing before the dot
      {"\xFF\xFE", false},                        // not UTF-8
      {"", false},
  };
  for (const auto& n : names) EXPECT_EQ(Helper::CheckName(n.name), n.valid) << n.name;

  // The rows also fix the order of the checks. 110105199013010012 has month 13 and a last digit
  // that does not fit either (8 would), yet the birthday is reported; the 99 row likewise reports
  // its area before its check digit. The other birthdays fail on 31 April, 29 February in a common
  // year and the year 0000. A number of 15 digits carries no check digit.
  const struct {
    const char* id;
    Err expected;
  } ids[] = {
      {"11010519491231002X", Err::OK},
      {"11010519491231002x", Err::OK},
      {"110105194912310021", Err::WrongCheckValue},
      {"110105491231002", Err::OK},  // 15 digits, 1949
      {"110105199013010012", Err::WrongBirthday},
      {"110105199004310012", Err::WrongBirthday},
      {"110105199102290012", Err::WrongBirthday},
      {"110105000001010012", Err::WrongBirthday},
      {"990105194912310021", Err::WrongArea},
      {"1101051949123100", Err::WrongFormat},
      {"11010519491231002Y", Err::WrongFormat},
      {"", Err::WrongFormat},
  };
  for (const auto& i : ids) EXPECT_EQ(Helper::CheckID(i.id), i.expected) << i.id;
  // The standard's weighted sum of these 17 digits is 167, and 167 mod 11 = 2, which is written as
  // X.
  EXPECT_EQ(Helper::CalcCheckValue("11010519491231002"), "X");

  const std::string id = "110105200803150014";  // born 15 March 2008
  // The age rises on the birthday itself: 17 on 14 March, 18 a day later, which is where the
  // minors' limits stop.
  EXPECT_EQ(Helper::GetAge(id, DateTime::FromDate(2026, 3, 14)), 17);
  EXPECT_EQ(Helper::GetAge(id, DateTime::FromDate(2026, 3, 15)), 18);
  // 2026 - 1949 is 77, less one because 31 December has not come round yet.
  EXPECT_EQ(Helper::GetAge("110105491231002", DateTime::FromDate(2026, 1, 1)), 76);
  // 14 digits are no ID number, and -1 is the unknown age that the play-time rules treat as a
  // minor.
  EXPECT_EQ(Helper::GetAge("11010549123100", DateTime::FromDate(2026, 1, 1)), -1);
  Helper::ResetFamilyNamesForTests();
}

class RealNameRegistrationTest : public PlayTimeLimitTest {
 protected:
  static constexpr const char* kRoot = "RealNameRegistration/Window/";
  RealNameRegistrationTest() {
    // The only family name loaded, so the fixture's kName has to begin with it to pass the local
    // check.
    Helper::LoadFamilyName("\u5F20");
    Localization::Parse(
        "real_name_reg_check_name=Bad name\nreal_name_reg_check_id=Bad ID\n"
        "real_name_reg_quit_start_guest_mode=Play as guest?\nreal_name_reg_quit_guest_mode_end=Guest over\n");
  }
  ~RealNameRegistrationTest() override { Helper::ResetFamilyNamesForTests(); }

  UISystemRealNameRegistration* Screen() { return UISystem::Get<UISystemRealNameRegistration>(); }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Tap(const std::string& path) {
    ASSERT_TRUE(UITestDriver::TapPath(kRoot + path)) << path;
    Step();
  }
  void Fill(const std::string& name, const std::string& id) {
    ASSERT_TRUE(UITestDriver::TypePath(std::string(kRoot) + "Name", name));
    Step();
    ASSERT_TRUE(UITestDriver::TypePath(std::string(kRoot) + "ID", id));
    Step();
  }
  // Writes three bytes per unit, the UTF-8 form of U+0800 to U+FFFF outside the surrogates, so it
  // suits ideographs but not ASCII. U+5F20 becomes E5 BC A0.
  static std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
  }
};

TEST_F(RealNameRegistrationTest, RejectedThenAcceptedRegistrationEntersTheGame) {
  const int64_t now = BeijingSeconds(2026, 10, 5, 12, 0, 0);
  TestConnection& world = LogIn(now);
  SendRecord(world, 0, "", 0, 0, now);
  Step(5);
  ASSERT_NE(Screen(), nullptr) << "an unregistered player is asked first";
  // The rules panel comes first; its OK hides it.
  EXPECT_TRUE(UITestDriver::Resolve(std::string(kRoot) + "Rule")->activeSelf());
  Tap("Rule/Window/ButtonOK");
  // Engine time for the rules panel to go away after its OK; the check below expects it inactive.
  engine.Step(0.6f);
  Step();
  EXPECT_FALSE(UITestDriver::Resolve(std::string(kRoot) + "Rule")->activeSelf());

  const std::string name = Utf8(kName);
  // Each row breaks one field and keeps the other valid, so the popup shows which check refused.
  const struct {
    std::string name, id, popup;
  } refusals[] = {{"Ann Lee", kAdultId, "Bad name"}, {name, "110105199013010012", "Bad ID"}};
  for (const auto& r : refusals) {
    Fill(r.name, r.id);
    Tap("ButtonSubmit");
    EXPECT_EQ(TopPopupText(), r.popup);
    Step(3);
    TapPopupOK();
  }

  // Sent exactly as typed; the server's first answer still leaves the player unregistered.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_NE(Screen(), nullptr);
    Step(5);
    if (attempt > 0) {
      // A new screen, its rules panel first again.
      Tap("Rule/Window/ButtonOK");
      engine.Step(0.6f);
    }
    Fill(name, kAdultId);
    Tap("ButtonSubmit");
    // No popup means that the local rules let the submission through; only then is a request worth
    // waiting for.
    ASSERT_EQ(TopPopupText(), "");
    ReceivedFrame request = world.Expect(3401);
    NetReader reader(request.body());
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), name);
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), kAdultId);
    // The body is the name followed by the ID number and nothing else.
    EXPECT_EQ(reader.Remaining(), 0u);
    Deliver(world, worldProxy, TestFrame(3401).U16(0));
    // The reply to 3401 alone does not register anyone. The record after it does: still 0 on the
    // first attempt, which brings up a new screen, and 1 on the second, which lets the login go
    // on.
    SendRecord(world, attempt == 0 ? 0 : 1, kAdultId, 0, 0, now);
    Step(5);
  }
  StepUntil([&] { return castleLoads == 1; });
  EXPECT_TRUE(rules->loginCheckPassed());
  EXPECT_EQ(Screen(), nullptr);
  ExpectNothingPersonalLogged();
}

TEST_F(RealNameRegistrationTest, ClosingOffersGuestPlayOnlyWhileTheAllowanceLasts) {
  const int64_t now = BeijingSeconds(2026, 10, 5, 12, 0, 0);
  // Recorded seconds on either side of the guest limit: 3599 leaves one second to offer, 3600
  // leaves none.
  const struct {
    int64_t played;
    const char* popup;
    bool entersAsGuest;
  } cases[] = {{3599, "Play as guest?", true}, {3600, "Guest over", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    TestConnection& world = LogIn(now);
    SendRecord(world, 0, "", c.played, 0, now);
    Step(5);
    Tap("Rule/Window/ButtonOK");
    engine.Step(0.6f);
    Tap("ButtonClose");
    EXPECT_EQ(TopPopupText(), c.popup);
    Step(3);
    TapPopupOK();
    Step(10);
    EXPECT_EQ(castleLoads, c.entersAsGuest ? 1 : 0);
    // Without any allowance left, OK quits the game; it neither enters the castle nor returns to
    // the screen.
    EXPECT_EQ(quits, c.entersAsGuest ? 0 : 1);
    if (c.entersAsGuest) {
      // The guest's visit ends when recorded and current seconds pass 3600.
      Play(2);
      EXPECT_EQ(TopPopupText(), "Guest time over");
      Step(3);
      TapPopupOK();
      EXPECT_EQ(logouts, 1);
    }
    // Rules, counters, screens and connections are shared by both cases, so the second would
    // otherwise start with the first guest's castle load and logout already counted.
    rules->Clear();
    castleLoads = quits = logouts = 0;
    UISystem::CloseAll();
    ServerProxyManager::DisconnectWithWorldServer();
    ServerProxyManager::DisconnectWithLoginServer();
    Step(25);
  }
}

}  // namespace
