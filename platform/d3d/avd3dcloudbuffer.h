#ifndef AVD3DCLOUDBUFFER_H
#define AVD3DCLOUDBUFFER_H

// The solid clouds' material: white, lit by the scene's light, and glowing
// with AVD3D_CLOUD_GLOW of white of their own, so that the undersides a
// viewer below sees (lit by the ambient light alone, 0.3) are a light grey,
// as a cloud's are, not a dark one; lit tops stay white. The glow must not
// stay for what is drawn next (a model whose vertices carry no glow of
// their own takes the material's): the end sets the plain white material
// back. The cloud sets' buffered drawing is AvD3dSceneEffects'
// (platform/d3d/avd3deffects.h).
const float AVD3D_CLOUD_GLOW = 0.45f;
void AvD3dSetCloudMaterial();
void AvD3dEndCloudMaterial();

#endif
