#include "hub/CastleBannerGate.h"

#include <memory>

#include "hub/CastleSession.h"

bool CastleBannerGate::trayExists() { return CastleSession::persistentRoot() != nullptr; }

void CastleBannerGate::Install() { LocalServerInfo::SetBannerGate(std::make_shared<CastleBannerGate>()); }
