#pragma once
// RealmMapCell: the graphic of one zone on a map viewer, a square frame whose lines sit
// centred on the rectangle's edges and overlap at the corners; a side whose connection
// bit is set (west 1, east 2, north 4, south 8, as in the zone data) has a centred gap
// of `opening` through which the zone joins its neighbour. The frame is built from quads
// in the order west, east, south, north, every vertex in the graphic's colour. The three
// map modes draw their viewers' cells with it. Main thread only.

#include <cstdint>
#include <string>

#include "platform/Graphic.h"

class RealmMapCell : public Graphic {
 public:
  // Thickness of the frame lines and length of a connected side's gap, canvas units.
  float width = 4.0f;
  float opening = 40.0f;

  // The optional texture by name; empty samples the material's, else plain white.
  const std::string& texture() const { return m_Texture; }
  // Storing a different name asks for a new mesh; the same name changes nothing.
  void SetTexture(const std::string& name);
  int32_t connections() const { return mConnections; }
  void SetConnections(int32_t bits);
  // How many times the vertices were marked for rebuilding (the drawer rebuilds every
  // drawn frame; tests read what changed).
  int meshRevision() const { return mMeshRevision; }

  // The set texture; else the material's main texture; else none, which draws white.
  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) const override;

  static void Register();

 private:
  std::string m_Texture;
  int32_t mConnections = 0;
  int mMeshRevision = 0;
};
