// The e-mail verification dialog: the address rule, the send cool-down shared by every
// dialog of the process, and an e-mail login through the dialog against the scripted
// code service and login server.

#include <string>
#include <vector>

#include "login/LoginFixture.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemEmailVerification.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace {

using EmailScreen = UISystemEmailVerification;

// Unquoted local parts need dots strictly between other characters, while a quoted one may hold a
// space or even an @, as long as it is not empty and its closing quote is not escaped. After the @
// stands either a dotted name or four bracketed number groups, none of four digits.
TEST(EmailAddressRule, AcceptsAndRefusesByBothSidesOfTheAt) {
  // Pins the upper length of the last label: 24 letters pass, and the row that appends one more k,
  // making 25, is refused. The row ending in a single letter covers the short end.
  const std::string label24(24, 'k');
  const struct {
    std::string address;
    bool valid;
  } cases[] = {
      {"ann@example.org", true},
      {"Ann.Lee+games@Mail.Example.ORG", true},
      {"a_b-c!d#e$f%g&h'i*j/k=l?m^n`o{p}q|r~s@example.org", true},
      {"ann..lee@example.org", false},
      {".ann@example.org", false},
      {"ann.@example.org", false},
      {"_ann@example.org", false},
      {"\"ann lee\"@example.org", true},
      {"\"a\\\"@x\"@example.org", true},  // an escaped quote does not close the string
      {"\"\"@example.org", false},
      {"\"ann\\\"@example.org", false},
      {"ann@localhost", false},
      {"ann@example.o", false},
      {"ann@example." + label24, true},
      {"ann@example." + label24 + "k", false},
      {"ann@sub.example-mail.org", true},
      {"ann@-example.org", false},
      {"ann@example..org", false},
      {"ann@example.or-", false},
      {"ann@[192.168.0.1]", true},
      {"ann@[192.168.0]", false},
      {"ann@[1922.168.0.1]", false},
      {"ann@", false},
      {"@example.org", false},
      {"ann", false},
      {"", false},
      {"ann@exa mple.org", false},
      {"ann@b@example.org", false},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
  // address names the row that failed.
  for (const auto& c : cases) EXPECT_EQ(EmailScreen::IsValidEmailAddress(c.address), c.valid) << c.address;
}

// Opens the dialog either alone, with a recording callback, or through the real login options. The
// code service is an HTTP handler that logs each query, so tests can check what was sent as well
// as what is shown.
class EmailVerificationTest : public LoginFixture {
 protected:
  static constexpr const char* kRoot = "EmailVerification(Clone)/Window/";
  TcpServerProxy& loginProxy = ServerProxyManager::loginServerProxy();

  EmailVerificationTest() {
    // The cool-down outlives a dialog and therefore a test. Without this reset, a mail sent by an
    // earlier test would leave the send button counting down here.
    EmailScreen::ResetSendCooldown();
    Localization::Parse(
        "email_code_request=Send\nemail_verification_sent=Mail sent\nemail_code_expire=Expired\n"
        "email_code_wrong=Wrong\nemail_code_not_exist=None sent\n"
        "switch_server_by_email_code=Your account is on {0}\n");
    // Handlers run on the HTTP server's own thread, so the query list is touched only under the
    // mutex. The raw target is stored, which keeps the percent-encoding visible to the comparison.
    identifyHttp.server().Get("/verify", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(mMutex);
      mVerifyQueries.push_back(request.target);
      response.set_content(verifyBody, "text/plain");
    });
  }
  ~EmailVerificationTest() override { EmailScreen::ResetSendCooldown(); }

  // Returns a copy taken under the lock, so a caller can compare it while the server thread goes
  // on adding queries.
  std::vector<std::string> VerifyQueries() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mVerifyQueries;
  }

  // A vacant device's login options, then the e-mail option's dialog.
  EmailScreen* OpenThroughLoginOptions() {
    UISystemDefaultAuthenticate::Show();
    Step(2);
    TestConnection& first = AcceptOn(loginServer, loginProxy);
    (void)first.Expect(2);
    // This answer to the device's first login brings up the options. That connection must then
    // close, because the e-mail login opens one of its own.
    Deliver(first, loginProxy, TestFrame(2).I16(1).U16(10));
    EXPECT_TRUE(first.WaitForClose());
    Step(3);
    EXPECT_TRUE(UITestDriver::TapPath("LoginOptions/Window/ButtonLayout/ButtonEmail"));
    Step(3);
    return UISystem::Get<EmailScreen>();
  }
  EmailScreen* OpenAlone() {
    (void)EmailScreen::Show(
        [this](const std::string& email, const std::string& code) { confirmed.emplace_back(email + "|" + code); });
    Step(3);
    return UISystem::Get<EmailScreen>();
  }
  void TypeInto(const std::string& field, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test's later
    // expectations still run and may fail as a consequence.
    ASSERT_TRUE(UITestDriver::TypePath(kRoot + field, text.empty() ? std::string("\b") : text));
    Step();
  }
  // A missing object or Button also counts as not interactable, so only a true result shows that
  // the path resolved.
  static bool Interactable(const std::string& button) {
    GameObject* object = UITestDriver::Resolve(kRoot + button);
    Button* b = object ? object->GetComponent<Button>() : nullptr;
    return b && b->interactable();
  }
  static std::string SendLabel() {
    GameObject* object = UITestDriver::Resolve(std::string(kRoot) + "ButtonSend/Label");
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Taps send and waits for the code service's answer to be handled.
  void Send() {
    // Counted before the tap so that the wait recognises this request even when earlier ones are
    // in the list.
    const size_t before = VerifyQueries().size();
    ASSERT_TRUE(UITestDriver::TapPath(std::string(kRoot) + "ButtonSend"));
    // The handler records the query before its answer reaches the client, so the count alone would
    // end the wait too early; the client must also have stopped being busy.
    StepUntil([&] { return VerifyQueries().size() > before && !NetHelper::busy(); });
    Step();
  }

  // Counting from one, the ninth character of this body is the 0, which the dialog takes as
  // success.
  std::string verifyBody = "{\"code\":0}";
  std::vector<std::string> confirmed;

 private:
  std::mutex mMutex;
  std::vector<std::string> mVerifyQueries;
};

TEST_F(EmailVerificationTest, ButtonsFollowTheAddressTheCodeAndTheCooldown) {
  ASSERT_NE(OpenAlone(), nullptr);
  EXPECT_FALSE(Interactable("ButtonSend"));
  EXPECT_FALSE(Interactable("ButtonLayout/ButtonConfirm"));
  EXPECT_EQ(SendLabel(), "Send");

  TypeInto("InputField", "ann..lee@example.org");
  EXPECT_FALSE(Interactable("ButtonSend"));
  TypeInto("InputFieldCode", "4711");
  EXPECT_FALSE(Interactable("ButtonLayout/ButtonConfirm")) << "no code is confirmed for an invalid address";
  TypeInto("InputField", "ann@example.org");
  EXPECT_TRUE(Interactable("ButtonSend"));
  // The code is typed anew because confirm is judged when the code changes; correcting the address
  // alone would not show the effect.
  TypeInto("InputFieldCode", "4712");
  EXPECT_TRUE(Interactable("ButtonLayout/ButtonConfirm"));
  // An address made invalid afterwards leaves confirm as it was until the code changes.
  TypeInto("InputField", "ann@");
  EXPECT_FALSE(Interactable("ButtonSend"));
  EXPECT_TRUE(Interactable("ButtonLayout/ButtonConfirm"));
  TypeInto("InputFieldCode", "47");
  EXPECT_FALSE(Interactable("ButtonLayout/ButtonConfirm"));

  // A body of 8 characters shows nothing; the cool-down starts all the same.
  verifyBody = "12345678";
  // The address was left invalid above, and send needs a valid one before it can be tapped.
  TypeInto("InputField", "ann@example.org");
  Send();
  EXPECT_EQ(TopPopupText(), "");
  EXPECT_FALSE(Interactable("ButtonSend"));
  EXPECT_EQ(SendLabel(), "Send(120)");
  // The @ travels as %40. Comparing the whole list also proves that exactly one request went out.
  EXPECT_EQ(VerifyQueries(), std::vector<std::string>{"/verify?address=ann%40example.org&kind=1&language=" +
                                                      std::to_string(static_cast<int>(Localization::language()))});
  // A tap while cooling down sends nothing.
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kRoot) + "ButtonSend"));
  Step(2);
  EXPECT_EQ(VerifyQueries().size(), 1u);

  // Closed and reopened 30 s later, the countdown goes on from 90.
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kRoot) + "ButtonLayout/ButtonCancel"));
  engine.Step(30.0f);
  Step(3);
  // The old dialog must be gone first, so that the countdown seen next cannot come from its own
  // state.
  ASSERT_EQ(UISystem::Get<EmailScreen>(), nullptr);
  ASSERT_NE(OpenAlone(), nullptr);
  // 120 - 30 leaves 90, less the few short frames stepped in between; the label does not drop to
  // 89 for that fraction.
  EXPECT_EQ(SendLabel(), "Send(90)");
  // The new dialog needs a valid address, so that the cool-down is the only thing still holding
  // send back.
  TypeInto("InputField", "ann@example.org");
  EXPECT_FALSE(Interactable("ButtonSend"));
  // Leaves half a second, which still reads as 1. The next step of 0.6 s passes zero and enables
  // send without any further typing.
  engine.Step(EmailScreen::remainingCooldown() - 0.5f);
  EXPECT_EQ(SendLabel(), "Send(1)");
  engine.Step(0.6f);
  EXPECT_EQ(SendLabel(), "Send");
  EXPECT_TRUE(Interactable("ButtonSend"));

  // A ninth character 0 tells that the mail went out.
  verifyBody = "{\"code\":0,\"m\":1}";
  Send();
  EXPECT_EQ(TopPopupText(), "Mail sent");
  EXPECT_EQ(SendLabel(), "Send(120)");
  // Both spellings are searched, since the address is typed plainly but sent encoded in the query.
  EXPECT_TRUE(LogLinesHolding("ann@example.org").empty());
  EXPECT_TRUE(LogLinesHolding("ann%40example.org").empty());
}

// Three refused codes and one redirect run through a single dialog, each attempt on a fresh login
// connection. The pointer taken at the start is compared after every refusal.
TEST_F(EmailVerificationTest, LoginByEmailShowsEachRefusalAndKeepsTheDialogForAnotherTry) {
  EmailScreen* dialog = OpenThroughLoginOptions();
  ASSERT_NE(dialog, nullptr);
  TypeInto("InputField", "ann@example.org");
  Send();
  EXPECT_EQ(TopPopupText(), "Mail sent");
  TapPopupOK();

  const struct {
    std::string code;
    uint16_t refusal;
    std::string popup;
  } tries[] = {{"1111", 16, "Expired"}, {"2222", 17, "Wrong"}, {"3333", 19, "None sent"}};
  for (const auto& t : tries) {
    SCOPED_TRACE(t.code);
    TypeInto("InputFieldCode", t.code);
    ASSERT_TRUE(UITestDriver::TapPath(std::string(kRoot) + "ButtonLayout/ButtonConfirm"));
    Step();
    TestConnection& login = AcceptOn(loginServer, loginProxy);
    ReceivedFrame request = login.Expect(7);
    // The reader advances with each call, so the checks must follow the wire order: two zero
    // numbers, the address, then the code.
    NetReader reader(request.body());
    EXPECT_EQ(reader.ReadI16(), 0);
    EXPECT_EQ(reader.ReadU16(), 0);
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), "ann@example.org");
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), t.code);
    Deliver(login, loginProxy, TestFrame(7).I16(1).U16(t.refusal));
    EXPECT_TRUE(login.WaitForClose());
    EXPECT_EQ(TopPopupText(), t.popup);
    Step(3);  // the box comes in
    TapPopupOK();
    // An empty text after OK shows that the refusal raised one box, with no second one behind it.
    EXPECT_EQ(TopPopupText(), "");
    engine.Step(2.5f);  // the failed automation goes after its linger
    Step();
    // Comparing the pointer, not just testing for null, rules out a dialog that was closed and
    // opened again.
    EXPECT_EQ(UISystem::Get<EmailScreen>(), dialog) << "the dialog stays open";
  }

  // The code of an account on another server moves the login there.
  TypeInto("InputFieldCode", "4444");
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kRoot) + "ButtonLayout/ButtonConfirm"));
  Step();
  TestConnection& login = AcceptOn(loginServer, loginProxy);
  (void)login.Expect(7);
  // Unlike the refusals above, this reply carries a further number, 9, which becomes the linked
  // server's id before the player has confirmed the popup.
  Deliver(login, loginProxy, TestFrame(7).I16(1).U16(11).I32(9));
  EXPECT_EQ(Addresses::linkedSrvID(), 9);
  EXPECT_EQ(TopPopupText(), "Your account is on Nine:(11)");
  Step(3);
  TapPopupOK();
  // Checked after OK: accepting the message loads the entrance, and does so once.
  EXPECT_EQ(entranceLoads, 1);
  for (const char* secret : {"ann@example.org", "1111", "2222", "4444"})
    EXPECT_TRUE(LogLinesHolding(secret).empty()) << secret;
}

}  // namespace
