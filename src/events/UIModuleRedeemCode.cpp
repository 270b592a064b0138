/*
 * Takes a typed code through one web request and turns the reply into a popup text. OnCodeSubmit
 * trims the field and starts ConsumeRedeemCode, which holds an input blocker while RedeemUrl fills
 * the address template and the request runs, then passes the body to VerdictText. A refused
 * template and a missing answer both leave the body empty, so either way the player gets a failure
 * popup. RedeemUrl and VerdictText work on their arguments and touch no panel state.
 */
#include "events/UIModuleRedeemCode.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "login/UrlText.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

namespace {

constexpr const char* kRedeemCodePanelName = "UIModuleRedeemCode";
constexpr const char* kRedeemCodeFailedKey = "redeem_code_consume_failed";

// The blocker of one exchange, closed at once however the routine ends (its reply, or
// the panel hidden or destroyed while it waits).
class RedeemBlockerGuard {
 public:
  explicit RedeemBlockerGuard(UISystemInputBlocker* blocker) : mBlocker(blocker) {}
  ~RedeemBlockerGuard() { Close(); }
  RedeemBlockerGuard(const RedeemBlockerGuard&) = delete;
  // Not copyable, since a copy going out of scope would close the blocker while the exchange still
  // runs.
  RedeemBlockerGuard& operator=(const RedeemBlockerGuard&) = delete;
  void Close() {
    // Skips a blocker that is gone or already closing. Dropping the reference afterwards makes a
    // second call harmless, which the routine relies on: it closes early and the destructor calls
    // this again.
    if (UISystemInputBlocker* blocker = mBlocker.Get(); blocker && !blocker->closing()) blocker->Close(0.0f);
    mBlocker = Ref<UISystemInputBlocker>();
  }

 private:
  Ref<UISystemInputBlocker> mBlocker;
};

// "ret" as text: a string as it stands, a whole number written out; none for anything
// else (a fraction, a bool, an object).
std::optional<std::string> RedeemRetText(const nlohmann::json& ret) {
  if (ret.is_string()) return ret.get<std::string>();
  if (ret.is_number_integer()) return std::to_string(ret.get<int64_t>());
  if (ret.is_number_unsigned()) return std::to_string(ret.get<uint64_t>());
  if (ret.is_number_float()) {
    const double value = ret.get<double>();
    // Accepts a float that stands for a whole number: -3.0 becomes "-3", while -2.5 gives none.
    // Below 1e15 a double holds whole numbers exactly and the cast to int64_t cannot overflow.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
      return std::to_string(static_cast<int64_t>(value));
  }
  return std::nullopt;
}

std::string RedeemFailed(std::string_view code) {
  return TextFormat::Format(Localization::Get(kRedeemCodeFailedKey), std::string(code));
}

}  // namespace

void UIModuleRedeemCode::Register() {
  auto registration = ComponentRegistry::Register<UIModuleRedeemCode>(kRedeemCodePanelName);
  UIModule::AddProperties(registration);
}

void UIModuleRedeemCode::Init() {
  GameObject& root = gameObject();
  mInputField = WidgetRefs::At<InputField>(root, "Window/CodeInput");
  if (!mInputField) Log::Error("{0}: no input field at Window/CodeInput", kRedeemCodePanelName);
  WidgetRefs::SetCaption(root, "Window/Title", "redeem_code_title");
  WidgetRefs::SetCaption(root, "Window/Tip", "redeem_code_tip");
  WidgetRefs::SetCaption(root, "Window/CodeInput/Placeholder", "redeem_code_placeholder");
  WidgetRefs::SetCaption(root, "Window/ButtonSubmit/Label", "redeem_code_submit");
  // The handler holds a reference instead of a bare pointer, so a tap that reaches it after the
  // panel is gone does nothing.
  const Ref<UIModuleRedeemCode> self(this);
  mButtonSubmit = Ref<Button>(ButtonBinding::Bind(
      *this, &root, "Window/ButtonSubmit",
      [self] {
        if (UIModuleRedeemCode* panel = self.Get()) panel->OnCodeSubmit();
      },
      kRedeemCodePanelName));
}

InputField* UIModuleRedeemCode::inputField() const { return mInputField.Get(); }

void UIModuleRedeemCode::OnCodeSubmit() {
  const InputField* field = mInputField.Get();
  if (!field) return;
  const std::string_view code = TextParse::Trim(field->text());
  if (code.empty()) return;
  // The trimmed view points into other text, so the routine gets a string of its own that stays
  // valid across its waits.
  StartRoutine(ConsumeRedeemCode(std::string(code)));
}

std::optional<std::string> UIModuleRedeemCode::RedeemUrl(std::string_view format, int32_t serverId, int32_t playerId,
                                                         std::string_view code) {
  // The code is free text and needs encoding; the two ids are plain numbers. For ids 7 and 42 and
  // the code "A&B", "?s={0}&p={1}&c={2}" ends up as "?s=7&p=42&c=A%26B".
  const std::array<std::string, 3> values = {std::to_string(serverId), std::to_string(playerId),
                                             UrlText::PercentEncode(code)};
  std::array<int, 3> uses{};
  // The first '?' opens the query; a placeholder ahead of it would let a value change the host or
  // path, and is refused in the loop.
  const size_t query = format.find('?');
  if (query == std::string_view::npos || format.find('#') != std::string_view::npos) return std::nullopt;
  std::string url;
  url.reserve(format.size() + 64);
  for (size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    // The closing brace of a valid placeholder is skipped with it, so one met here has no partner.
    if (c == '}') return std::nullopt;
    if (c != '{') {
      url += c;
      continue;
    }
    // Only "{0}", "{1}" and "{2}", each in the query; nothing is read back from a value.
    if (at < query || at + 2 >= format.size() || format[at + 2] != '}') return std::nullopt;
    const char digit = format[at + 1];
    if (digit < '0' || digit > '2') return std::nullopt;
    const auto index = static_cast<size_t>(digit - '0');
    url += values[index];
    ++uses[index];
    // Together with the loop's own step this passes the three characters of the placeholder.
    at += 2;
  }
  // A placeholder may occur more than once, but none may be left out.
  for (const int count : uses)
    if (count == 0) return std::nullopt;
  // The scheme, a host and nothing a URL cannot hold as it stands (blanks, controls).
  if (!Http::IsWebUrl(url)) return std::nullopt;
  return url;
}

std::string UIModuleRedeemCode::VerdictText(std::string_view body) {
  if (body.empty()) return RedeemFailed("-6");
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // falls through to the failure with code 0.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  std::optional<std::string> ret;
  if (reply.is_object()) {
    if (const auto member = reply.find("ret"); member != reply.end()) ret = RedeemRetText(*member);
  }
  if (!ret) return RedeemFailed("0");
  const std::string& value = *ret;
  if (value == "0") return Localization::Get("redeem_code_consume_success");
  // These two codes appear in the failure text as they are; an unlisted one, such as "-7", is
  // reported as 0 at the end.
  if (value == "-1" || value == "-5") return RedeemFailed(value);
  if (value == "-2") return Localization::Get("redeem_code_not_exist");
  if (value == "-3") return Localization::Get("redeem_code_is_consumed");
  if (value == "-4") return Localization::Get("redeem_code_expired");
  if (value == "-11") return Localization::Get("redeem_code_all_picked_up");
  if (value == "-12") return Localization::Get("redeem_code_kind_consumed");
  return RedeemFailed("0");
}

Routine UIModuleRedeemCode::ConsumeRedeemCode(std::string code) {
  // The guard lives in the routine's frame, so destroying a waiting routine closes the blocker
  // too.
  RedeemBlockerGuard blocker(UISystemInputBlocker::Show(true, kBlockerDelay));
  const std::optional<std::string> url =
      RedeemUrl(Addresses::consumeRedeemCodeUrl(), Addresses::linkedSrvID(), LocalPlayer::guid(), code);
  std::string body;
  if (!url) {
    // The template is deployment data and may hold anything: only the refusal is logged.
    Log::Warning("{0}: the redeem address of the server list is not a usable template; nothing sent",
                 kRedeemCodePanelName);
    // Closed before the popup opens, so that the popup can be tapped.
    blocker.Close();
  } else {
    NetHelper::Request http;
    co_await http.BeginRequest(*url, kRequestAttempts, kRequestTimeoutMs);
    blocker.Close();
    // The last response is shared by NetHelper's requests, so it is copied before this request is
    // finished.
    body = NetHelper::lastResponse().value_or("");
    Log::Info("{0}: redeem reply, status {1}, {2} bytes", kRedeemCodePanelName, NetHelper::lastStatus(), body.size());
    http.FinishRequest();
  }
  // A verdict has nothing to cancel: OK only.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(VerdictText(body), true)) box->SetButtonLayout(1);
}
