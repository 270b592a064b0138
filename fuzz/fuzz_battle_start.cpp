// The battle entrance's start messages: BattleStart (170), LegionBattleStart (2202) and
// the chunks of BattleReplay (178). Each handler reads a whole message into the battle
// set-up record or rejects it, logged; nothing escapes a handler and nothing reads past
// a body. The entrance lives across the messages of one input, as it does across a
// session, so replay chunks gather between them; it is made anew for every input.
// Input: messages, each one byte choosing the handler (0: 170, 1: 2202, 2: 178, by the
// byte modulo 3), a little-endian u16 body length, then the body (cut at the input's
// end).
#include <memory>

#include "FuzzInput.h"
#include "battle/BattleEntrance.h"
#include "battle/BattlePersistentInfo.h"
#include "net/NetReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
Engine* gEngine = nullptr;  // lives for the process, as the client's does
}

extern "C" void FuzzSetUp() {
  FuzzPrivatePreferences();
  gEngine = new Engine();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  GameObject* host = GameObject::Create("Managers");
  BattleEntrance* entrance = host->AddComponent<BattleEntrance>();
  while (!input.empty()) {
    const uint8_t which = input.Byte() % 3;
    const uint16_t length = static_cast<uint16_t>(input.Byte() | (input.Byte() << 8));
    NetReader reader(input.Take(length));
    switch (which) {
      case 0:
        entrance->HandleBattleStart(reader);
        break;
      case 1:
        entrance->HandleLegionBattleStart(reader);
        break;
      default:
        entrance->HandleBattleReplay(reader);
        break;
    }
  }
  // The loading routines a start began stop with their object; the step frees it.
  Object::DestroyImmediate(host);
  gEngine->Step(0.0f);
  BattlePersistentInfo::Clear();
  return 0;
}
