#pragma once
// Reads the environment assets of one bundle: each asset once per reading (blocks and
// props shared between groups stay one object), every fault kept as a line naming the
// asset and the JSON path. Names from the data are looked up only when they are bundle
// keys. Used by RealmEnvironmentInfo::Read.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "mapmode/RealmEnvironmentInfo.h"

class RealmEnvironmentReader {
 public:
  explicit RealmEnvironmentReader(AssetBundle& bundle) : mBundle(bundle) {}

  std::shared_ptr<const RealmEnvironmentInfo> Environment(const std::string& name);
  std::shared_ptr<const RealmBlockInfo> Block(const std::string& name, const std::string& where);
  std::shared_ptr<const RealmPropInfo> Prop(const std::string& name, const std::string& where);
  const std::vector<std::string>& problems() const { return mProblems; }

 private:
  std::optional<nlohmann::json> ReadJson(const std::string& name, const std::string& where);
  void Problem(const std::string& where, const std::string& what);
  std::string Name(const nlohmann::json& object, const char* key, const std::string& where);
  float Number(const nlohmann::json& object, const char* key, float fallback, const std::string& where);
  int32_t Integer(const nlohmann::json& object, const char* key, int32_t fallback, const std::string& where);
  glm::vec2 Range(const nlohmann::json& object, const char* key, glm::vec2 fallback, const std::string& where);
  std::shared_ptr<Material> MaterialNamed(const std::string& name, const std::string& where);
  std::shared_ptr<const ModelAsset> ModelNamed(const std::string& name, const std::string& where);
  std::vector<std::shared_ptr<const RealmPropInfo>> PropList(const nlohmann::json& object, const char* key,
                                                             const std::string& where);

  AssetBundle& mBundle;
  std::vector<std::string> mProblems;
  std::map<std::string, std::shared_ptr<const RealmBlockInfo>> mBlocks;
  std::map<std::string, std::shared_ptr<const RealmPropInfo>> mProps;
};
