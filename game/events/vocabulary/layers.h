#pragma once
// Layers of frame "Level" by index, as its set-up names them, and the names
// the spawn thunks take.

inline constexpr int kLayerFar = 0;
inline constexpr int kLayerBack = 1;
inline constexpr int kLayerSprites = 2;
inline constexpr int kLayerFront = 3;
inline constexpr int kLayerOverlay = 4;
inline constexpr int kLayerSubtractive = 5;
inline constexpr int kLayerCollisions = 6;
inline constexpr int kLayerText = 7;
inline constexpr int kLayerHud = 8;
inline constexpr int kLayerTop = 9;

inline constexpr const char* kSpritesLayerName = "Sprites";
inline constexpr const char* kFrontLayerName = "Front";
inline constexpr const char* kCollisionsLayerName = "Collisions";
inline constexpr const char* kBackLayerName = "Back";
inline constexpr const char* kHudLayerName = "HUD";
inline constexpr const char* kTextLayerName = "Text";
inline constexpr const char* kFarLayerName = "Far";
inline constexpr const char* kTopLayerName = "Top";

// Layers of frame "START" by index; it has no layer named "Layer 3".
inline constexpr int kStartLayerStars = 0;
inline constexpr int kStartLayer1 = 1;
inline constexpr int kStartLayer2 = 2;
inline constexpr int kStartLayer4 = 3;
inline constexpr int kStartLayer5 = 4;
inline constexpr int kStartLayerHud = 5;
inline constexpr int kStartLayerTop = 6;
inline constexpr int kStartLayerNonLayout = 7;
