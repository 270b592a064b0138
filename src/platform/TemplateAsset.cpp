/*
 * Turns a bundle entry's bytes into a shared parsed template wrapped as an asset: both ways in
 * check the entry's type before parsing, and differ in which Template parse they call.
 */
#include "platform/TemplateAsset.h"

#include "platform/Log.h"

std::shared_ptr<TemplateAsset> TemplateAsset::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::Template) {
    Log::Warning("asset {0} is a {1}, not a template", AssetBundleFile::Quote(name), AssetTypeName(type));
    return nullptr;
  }
  std::shared_ptr<const Template> parsed = Template::Parse(bytes, name);
  if (!parsed) return nullptr;  // logged by the parser
  return std::make_shared<TemplateAsset>(name, std::move(parsed));
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromBytesQuietly(const std::string& name, AssetType type,
                                                               std::string bytes) {
  // The caller gets the same null for a wrong type as for a faulty document.
  if (type != AssetType::Template) return nullptr;
  std::shared_ptr<const Template> parsed = Template::ParseQuietly(bytes, name);
  if (!parsed) return nullptr;
  return std::make_shared<TemplateAsset>(name, std::move(parsed));
}
