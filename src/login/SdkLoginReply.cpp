/*
 * Decodes the reply field by field, reading only what its result carries, and carries out the move
 * to another server.
 */
#include "login/SdkLoginReply.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "login/LoginHooks.h"
#include "login/LoginPopup.h"
#include "login/UISystemLoginAutomation.h"
#include "net/Addresses.h"
#include "net/NetReader.h"
#include "platform/Log.h"

std::optional<SdkLoginReply> SdkLoginReply::Read(NetReader& reader) {
  SdkLoginReply reply;
  try {
    reply.result = reader.ReadU16();
    if (reply.result == kSuccess || reply.result == kDifferentServer) reply.newRole = reader.ReadI16() != 0;
    if (reply.result == kDifferentServer) reply.serverId = reader.ReadI32();
  } catch (const NetReadPastEnd&) {
    // Shows 0 when even the result could not be read.
    Log::Error("SDK login reply {0} is cut short", reply.result);
    return std::nullopt;
  }
  return reply;
}

void SdkLoginReply::HandleMove(UISystemLoginAutomation* automation) const {
  // The automation may be null or already closing; the move goes on either way.
  if (automation && !automation->closing()) automation->Close(2.0f);
  Addresses::SetLinkedSrvID(serverId);
  // Server 7, for example, is looked up as "server_name_7".
  const std::string server = Localization::Get(TextFormat::Format("server_name_{0}", serverId));
  LoginPopup::ShowOK(TextFormat::Format(Localization::Get("switch_server_by_otherway"), server),
                     [] { LoginHooks::Logout(); });
}
