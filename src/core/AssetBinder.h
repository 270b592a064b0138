#pragma once
// Base of the components that attach a bundle asset to their object as soon as it
// arrives: Setup files a request with the asset-bundle manager whose callback,
// bound to this binder, binds the asset of the binder's current request. A late
// completion of an earlier request therefore binds the current asset, or nothing
// while the current request is pending.

#include <memory>
#include <string>

#include "core/ABM.h"
#include "platform/Component.h"

class AssetBinder : public Component {
 public:
  // Runs OnBeginRequest, then requests the asset as T (no request for an unknown bundle).
  template <class T>
  void Setup(const std::string& path, const std::string& assetName) {
    OnBeginRequest();
    mRequest = ABM::Prepare<T>(
        path, assetName, ABM::RequestFinishCallback{Ref<Object>(this), [this](const std::shared_ptr<Asset>& asset) {
                                                      OnRequestFulfilled(asset);
                                                    }});
  }
  // Binds the current request's asset once that request is finished.
  void OnRequestFulfilled(const std::shared_ptr<Asset>& asset);
  void Refresh() {}

  std::shared_ptr<ABM::Request> mRequest;

 protected:
  virtual void Initialize() {}
  virtual void OnBeginRequest() = 0;
  virtual void Bind(const std::shared_ptr<Asset>& asset) = 0;

  void Awake() override { Initialize(); }
};
