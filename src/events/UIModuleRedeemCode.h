#pragma once
// UIModuleRedeemCode: the redeem code panel of the events hub (template
// Prefabs/Events/RedeemCodePanel, nested in the hub's scene). The player types a gift
// code and presses submit; the panel sends one HTTP GET to the redeem-code address of
// the server address group and shows the service's verdict in a popup box. It grants
// nothing and changes no cache: the rewards arrive through the game's own messages.
//
// The exchange runs as a routine on the panel: an input blocker at once (black after
// 3 s), the request through NetHelper's one slot (one attempt, 5000 ms on the HTTP
// worker; the routine waits frame by frame), the blocker closed, then the popup. The
// field keeps its text.
//
// The address template is deployment data: it must be an http(s) address holding
// {0} (the linked game-server id), {1} (the player id) and {2} (the code) in its query
// and no other placeholder; any other template sends nothing and shows the failure.
// The code is percent-encoded as a query value. The full address is never logged (it
// carries the player id and the code).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Button;
class InputField;

class UIModuleRedeemCode : public UIModule {
 public:
  static constexpr int kRequestTimeoutMs = 5000;
  static constexpr int kRequestAttempts = 1;
  // Game seconds before the input blocker turns black.
  static constexpr float kBlockerDelay = 3.0f;

  static void Register();

  // The request address: the template with {0}, {1} and {2} filled and the code
  // percent-encoded; none when the template is refused (no http or https scheme, a
  // placeholder missing or outside the query, any other brace, a fragment).
  static std::optional<std::string> RedeemUrl(std::string_view format, int32_t serverId, int32_t playerId,
                                              std::string_view code);
  // The localised verdict for a reply body ("" when there was no answer, an error, a
  // status other than 200 or an empty body).
  static std::string VerdictText(std::string_view body);

  // The submit button: the field's text trimmed; nothing for an empty code.
  void OnCodeSubmit();

  InputField* inputField() const;

 protected:
  void Init() override;
  void PostInit() override {}

 private:
  Routine ConsumeRedeemCode(std::string code);

  Ref<InputField> mInputField;
  Ref<Button> mButtonSubmit;
};
