#pragma once
// Alterable values and strings, by meaning, of the object types that have
// no named setters (those are in game/definitions/named_variables.h).
// Indexes count from 0; letters name them in some texts (A = 0, ...).

// The level controller (`Object233`, Frames' level controller).
inline constexpr int kLevelControllerValue0 = 0;      // -1 before the first room is set up
inline constexpr int kLevelControllerLastCell = 7;    // map cell at the last check; -1 forces one
inline constexpr int kLevelControllerMapX = 11;       // the player's absolute map cell
inline constexpr int kLevelControllerMapY = 12;
inline constexpr int kLevelControllerMinimap = 13;    // 1: absolute cell tracked, zones and map screen on
inline constexpr int kLevelControllerMapCell = 0;     // Value cell: the player's map cell in the room
inline constexpr int kLevelControllerArea = 1;        // strings
inline constexpr int kLevelControllerRoom = 2;        // a number and "+", as "6+"
inline constexpr int kLevelControllerMapOrigin = 3;   // "x,y" of the room on the map
inline constexpr int kLevelControllerZones = 4;       // camera-zone tokens "cell+zone+...," ...
inline constexpr int kLevelControllerTransition = 11; // pending room transition

// The reference object (`Object117`): its position is the play area's
// top-left corner; its values hold scene and player state.
inline constexpr int kReferenceHealth = 10;
inline constexpr int kReferenceSliding = 12;     // 1: the camera slides instead of following
inline constexpr int kReferenceKeys = 13;
inline constexpr int kReferenceSceneStage = 24;  // 0, 1 or 2
inline constexpr int kReferenceSceneValue25 = 25;
inline constexpr int kReferenceTriggerShown = 38;
inline constexpr int kReferenceTriggerHeld = 39;
inline constexpr int kReferenceTyperInput = 2;   // strings
inline constexpr int kReferenceTyperOutput = 3;
inline constexpr int kReferenceNewSong = 5;
inline constexpr int kReferenceAutoplay = 6;

// The left screen border (`Object118`) carries the border markers.
inline constexpr int kBorderMarkerX = 0;
inline constexpr int kBorderMarkerY = 1;

// The input helper (`Object2`, `input_helper`): hold counters, in ticks
// (60 * frame_delta per tick held, 0 while up), and the directional ramps.
inline constexpr int kInputHelperAttackHeld = 0;     // input bit 16
inline constexpr int kInputHelperSpecialHeld = 1;    // input bit 64
inline constexpr int kInputHelperJumpHeld = 2;       // input bit 32; also the developer toggle of keypad 2
inline constexpr int kInputHelperMenuHeld = 3;       // input bit 128 and Escape, each adding its share
inline constexpr int kInputHelperHorizontalRamp = 4; // above 0 while right is held, below while left is
inline constexpr int kInputHelperVerticalRamp = 5;   // above 0 while down is held, below while up is
inline constexpr int kInputHelperFound = 15;
inline constexpr int kInputHelperSpecialReleased = 16;  // 1 on the tick the special button is let go
inline constexpr int kInputHelperAmmoHeld = 21;      // input bit 256
inline constexpr int kInputHelperExtraHeld = 22;     // input bit 512
inline constexpr int kInputHelperMenuState = 23;     // 1 from the menu input's press to its release, else 0
inline constexpr int kInputHelperConfirmRamp = 25;   // input bits 1024 and 2048

// The player's overlay sprite `Object141`.
inline constexpr int kOverlayOffsetX = 0;
inline constexpr int kOverlayOffsetY = 1;
inline constexpr int kOverlayGunUsed = 8;

// Linked objects and text triggers (`Object88`).
inline constexpr int kLinkedTrigger = 12;  // at least 0 for a text trigger
inline constexpr int kLinkedLine = 14;
inline constexpr int kLinkedValue25 = 25;
inline constexpr int kLinkedValue49 = 49;

// Zone objects (`Object162`).
inline constexpr int kZoneKind = 0;
inline constexpr int kZoneLink = 1;
inline constexpr int kZoneId = 11;
inline constexpr int kZoneState = 12;

// The companions (`N_Mina`, `N_Elro3`) during a character switch.
inline constexpr int kCompanionSwitching = 0;  // 1 while it takes part in the switch
inline constexpr int kCompanionSteered = 1;    // 1 while it is the steered body

// Talk controllers (`Object235`), each paired with a "Demo" actor.
inline constexpr int kTalkControllerActor = 2;  // the actor's "id"
inline constexpr int kTalkControllerText = 0;   // string: the talk-trigger text

// HUD items (`Object220`) and map-screen pieces (`Object259`).
inline constexpr int kHudItemKind = 3;
inline constexpr int kHudItemViewWidth = 10;
inline constexpr int kMapPieceKept = 9;
