#pragma once
// An object template read from a bundle (a "template" entry holding our template
// JSON), in the asset form bundle loaders expect. Instantiate builds it.
// Users: core's bundle manager (object binders), tests.

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/Template.h"

class TemplateAsset : public Asset {
 public:
  TemplateAsset(std::string name, std::shared_ptr<const Template> parsed)
      : Asset(std::move(name)), mTemplate(std::move(parsed)) {}

  const std::shared_ptr<const Template>& get() const { return mTemplate; }

  // Null (logged) for an entry of another type or a template that does not parse.
  static std::shared_ptr<TemplateAsset> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // The same, logging nothing: null wherever FromBytes would log. A bundle parses a
  // template requested asynchronously this way when the request is made, so that the
  // frame completing it does not parse (AssetBundle::LoadAssetAsync).
  static std::shared_ptr<TemplateAsset> FromBytesQuietly(const std::string& name, AssetType type, std::string bytes);

 private:
  std::shared_ptr<const Template> mTemplate;
};
