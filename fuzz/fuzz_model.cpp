// Models: a glTF document (text or binary) read into meshes, a node tree and clips,
// every clip's curves then sampled.
// Input: the .gltf text or .glb bytes.
#include "FuzzInput.h"
#include "platform/AnimatorController.h"
#include "platform/Mesh.h"
#include "platform/ModelAsset.h"

// Keeps the reads: a volatile the target writes and nothing reads.
volatile float gSink = 0.0f;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto model = ModelAsset::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.gltf");
  if (!model) return 0;
  size_t triangles = 0;
  for (const auto& mesh : model->meshes()) triangles += mesh->triangleCount();
  float sum = 0.0f;
  for (const auto& clip : model->clips())
    for (const AnimationClipCurve& curve : clip->curves)
      for (int c = 0; c < curve.size && c < 4; ++c)
        sum += curve.channels[c].Evaluate(static_cast<float>(clip->length) * 0.5f);
  gSink = sum + static_cast<float>(triangles);
  return 0;
}
