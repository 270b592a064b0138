#pragma once
// A binder kept for scene data that names it: it binds nothing.

#include "core/AssetBinder.h"

class AssetBinderTexture : public AssetBinder {
 protected:
  void OnBeginRequest() override {}
  void Bind(const std::shared_ptr<Asset>&) override {}
};
