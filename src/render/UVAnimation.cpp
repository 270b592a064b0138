/*
 * Adds velocity times frame time to a rectangle kept in the component and writes it out each
 * frame, to the raw image found in Start or else to a material copy made on the first Update that
 * finds one.
 */
#include "render/UVAnimation.h"

#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RawImage.h"
#include "platform/Time.h"

void UVAnimation::Start() {
  RawImage* image = gameObject().GetComponent<RawImage>();
  mImage = image;
  if (image) mImageUVRect = image->uvRect();
}

void UVAnimation::Update() {
  const float dt = Time::deltaTime();
  if (RawImage* image = mImage.Get()) {
    // The running sum lives here and not in the image, so a rectangle set on the image elsewhere
    // is overwritten next frame.
    mImageUVRect.x += dt * velocity.x;
    mImageUVRect.y += dt * velocity.y;
    image->SetUvRect(mImageUVRect);
    return;
  }
  if (!mMaterial) {
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || renderer->materials().empty() || !renderer->materials().front()) return;
    std::vector<std::shared_ptr<Material>> materials = renderer->materials();
    mMaterial = materials.front()->Copy(materials.front()->name() + " (Instance)");
    materials.front() = mMaterial;
    renderer->SetMaterials(std::move(materials));
    // Scrolling starts from the material's own tiling and offset; x and y, the scale, are never
    // changed.
    mUVRect = mMaterial->GetColor("_MainTex_ST", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
  }
  mUVRect.z += dt * velocity.x;
  mUVRect.w += dt * velocity.y;
  mMaterial->SetColor("_MainTex_ST", mUVRect);
}

void UVAnimation::Register() {
  ComponentRegistry::Register<UVAnimation>("UVAnimation").Property("velocity", &UVAnimation::velocity);
}
