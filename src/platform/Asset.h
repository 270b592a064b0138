#pragma once
// Base of every asset read from a bundle or the resources (texts, clips, sprites,
// templates...). Assets are shared: whoever loads one holds a shared_ptr to it.
//
// Each asset class provides
//   static std::shared_ptr<T> FromBytes(const std::string& name, AssetType type, std::string bytes);
// which makes the asset from a bundle entry, or returns null (with a logged warning)
// when the entry's type does not fit the class. Bundle loaders are generic over it.

#include <memory>
#include <string>

#include "platform/AssetBundleFile.h"

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return mName; }

 protected:
  explicit Asset(std::string name) : mName(std::move(name)) {}

 private:
  std::string mName;
};

// A text or binary asset: its bytes as stored (text assets are UTF-8).
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), mBytes(std::move(bytes)) {}

  const std::string& text() const { return mBytes; }
  const std::string& bytes() const { return mBytes; }

  // Text and bytes entries both load as text assets.
  static std::shared_ptr<TextAsset> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  std::string mBytes;
};
