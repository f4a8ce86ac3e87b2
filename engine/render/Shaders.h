#pragma once
// The renderer's shader sources, without their version line (ShaderProgram adds the one for the
// GL flavour in use). Lighting is per pixel at the low internal resolution, so the flashlight
// draws a round pool on a coarse ground.
namespace engine::shaders {

inline constexpr int kMaxLights = 8;

// The scene shader is built in variants (see ScenePrograms) by these defines: VERTEX_COLOUR,
// TEXTURED, LIT (the ambient light, the sun and SPOTS spot lights then POINTS point lights;
// otherwise the colour as is) and OUTLINE (the enlarged hull of a highlighted object, unlit).
// Each draw runs only the code its material and its lights need, with no branch and no loop
// left in it: a software rasteriser runs both sides of a branch for every pixel, and a loop
// with a count it cannot see runs its body once more with every pixel masked off.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
out vec3 vWorldPos;
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef VERTEX_COLOUR
out vec4 vColour;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef OUTLINE
uniform vec3 uCameraPos;
uniform float uOutlineWidth;
uniform vec3 uOutlineCentre;  // the mesh's middle, in its own space
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
#if defined(LIT) || defined(OUTLINE)
  vec3 n = normalize(mat3(aModel) * aNormal);
#endif
#ifdef OUTLINE
  // Pushed out from the middle rather than along the face normals, so the hull stays closed
  // at hard corners (split normals would tear it open there).
  vec3 out_ = mat3(aModel) * (aPosition - uOutlineCentre);
  float len = length(out_);
  vec3 dir = len > 0.0001 ? out_ / len : n;
  world.xyz += normalize(dir + n * 0.35) * (uOutlineWidth * distance(world.xyz, uCameraPos));
#endif
  vWorldPos = world.xyz;
#ifdef LIT
  vNormal = n;
#endif
#ifdef VERTEX_COLOUR
  vColour = aColour;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 vWorldPos;
out vec4 fragColour;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
#ifdef VERTEX_COLOUR
in vec4 vColour;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in vec3 vNormal;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColour;
// The spots come first, then the points. The loops have fixed counts, so they are unrolled.
uniform vec4 uLightPosition[8];   // xyz, 1 / range
uniform vec4 uLightColour[8];     // rgb × intensity
uniform vec4 uLightDirection[8];  // a spot's xyz, cosine of the cone's edge
uniform float uLightInner[8];     // a spot's 1 / (cosine where the cone is at full strength - edge's)
#endif
void main() {
  vec4 base = uColour;
#ifdef VERTEX_COLOUR
  base *= vColour;
#endif
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 c = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient + uSunColour * max(dot(n, -uSunDirection), 0.0);
  // Distances by one inverse square root and reciprocals sent with the lights: no square root
  // and no division per light, which a software rasteriser pays dearly for on every pixel.
  for (int i = 0; i < SPOTS; ++i) {
    // A torch: gentle falloff, r0² / (r0² + d²) with r0 half the range, windowed to reach 0 at
    // the range. Nearly flat at arm's length (a near wall is not burnt white), still 40% of its
    // strength at half the range. The cone's edge eases in twice: a soft rim.
    vec3 toLight = uLightPosition[i].xyz - vWorldPos;
    float d2 = max(dot(toLight, toLight), 1e-8);
    float inv = inversesqrt(d2);
    vec3 l = toLight * inv;
    float q = d2 * inv * uLightPosition[i].w;  // distance / range
    q *= q;
    float w = clamp(1.0 - q * q, 0.0, 1.0);
    float t = clamp((dot(-l, uLightDirection[i].xyz) - uLightDirection[i].w) * uLightInner[i], 0.0, 1.0);
    float edge = t * t * (3.0 - 2.0 * t);
    float fade = w * w * edge * edge / (1.0 + 4.0 * q);  // r0² / (r0² + d²), q being (d / range)²
    light += uLightColour[i].rgb * (fade * max(dot(n, l), 0.0));
  }
  for (int i = SPOTS; i < SPOTS + POINTS; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorldPos;
    float d2 = max(dot(toLight, toLight), 1e-8);
    float inv = inversesqrt(d2);
    float fade = clamp(1.0 - d2 * inv * uLightPosition[i].w, 0.0, 1.0);
    light += uLightColour[i].rgb * (fade * fade * max(dot(n, toLight) * inv, 0.0));
  }
  c *= light;
  // A lit colour past 0.6 rolls off towards 1 instead of clipping: a pale sack in the torch's
  // hot spot stays pale and keeps its shading, not burnt white; darker surfaces are untouched.
  vec3 over = max(c - 0.6, 0.0);
  c = min(c, 0.6) + over / (1.0 + over / 0.4);
#endif
  vec3 fromEye = vWorldPos - uCameraPos;
  float seen = exp(-uFogDensity * uFogDensity * dot(fromEye, fromEye));
  // A glow carries further through the fog than a lit surface (as if the fog were half as thick).
  c = mix(uFogColour, c, seen) + uEmissive * sqrt(seen);
  fragColour = vec4(c, base.a);
}
)";

// The sky's ray through each pixel from the near to the far plane: both ends are affine in the
// screen position, so they are worked out at the corners and interpolated.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNear = uInverseViewProj * vec4(p, -1.0, 1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: depth 1 passes LEQUAL where nothing was drawn
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
out vec4 fragColour;
uniform vec3 uSkyTop;
uniform vec3 uFogColour;
uniform vec3 uMoonDirection;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  vec3 c = mix(uFogColour, uSkyTop, smoothstep(0.02, 0.45, dir.y));
  float moon = dot(dir, uMoonDirection);
  c += vec3(0.55, 0.6, 0.7) * smoothstep(0.9990, 0.9994, moon) * step(0.0, uMoonDirection.y);
  float halo = max(moon, 0.0);  // to the 64th power, by squaring
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  c += vec3(0.05, 0.06, 0.09) * halo;
  fragColour = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vColour = aColour;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vWorldPos;
out vec4 fragColour;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uAdditive;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = vColour.a * smoothstep(1.0, 0.35, r);
  vec3 fromEye = vWorldPos - uCameraPos;
  float seen = exp(-uFogDensity * uFogDensity * dot(fromEye, fromEye));
  if (uAdditive != 0) fragColour = vec4(vColour.rgb * a * seen, 1.0);
  else fragColour = vec4(mix(uFogColour, vColour.rgb, seen), a);
}
)";

// The scene's low picture over the whole window, nearest filtered: two triangles making one
// rectangle, and a fragment shader that only reads the texture, the shape Mesa's software
// rasteriser can draw as a plain scaled copy.
inline constexpr const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  // Corners 0 1 2 and 0 2 3 of (0, 0) (1, 0) (1, 1) (0, 1).
  int c = gl_VertexID < 3 ? gl_VertexID : (gl_VertexID == 3 ? 0 : gl_VertexID - 2);
  vec2 p = vec2(float(c == 1 || c == 2), float(c >= 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(
in vec2 vUv;
out vec4 fragColour;
uniform sampler2D uPicture;
void main() { fragColour = texture(uPicture, vUv); }
)";

inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
uniform sampler2D uTexture;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
