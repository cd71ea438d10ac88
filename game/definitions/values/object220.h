#pragma once
// Object220: HUD items and a few level objects, told apart by their kind
// (value 3), by which each HUD group finds its items. Value 10 means one
// thing to button prompts and another to the skip prompt.
#include "game/definitions/object_type_table.h"

inline constexpr int kHudItemList = type_list("Object220");

inline constexpr int kHudItemTag = 2;   // the tag by which a screen finds its item
inline constexpr int kHudItemKind = 3;
inline constexpr int kHudItemBoxNumber = 10;  // a button prompt's: the box it belongs to
inline constexpr int kHudItemViewWidth = 10;  // the skip prompt's: the view width it was made for
inline constexpr int kHudItemConfirmed = 12;  // the skip prompt's: 1 once confirmed
inline constexpr int kHudItemFound = 14;      // a bubble corner icon's: 1 once its text is found this tick
inline constexpr int kHudItemColour = 16;     // the boss bar's: 1 for the pale bar
inline constexpr int kHudItemCount = 21;      // the boss bar's segments; a heart's index

// Kinds (kHudItemKind): a button prompt and a question box's answer cursor.
inline constexpr double kHudKindButtonPrompt = 18;
inline constexpr double kHudKindAnswerCursor = 30;
// The top-left panel's items, and its key icons.
inline constexpr double kHudKindHealthBack = 200;
inline constexpr double kHudKindHealthTrail = 201;
inline constexpr double kHudKindHealthBar = 202;
inline constexpr double kHudKindHealthGlint = 203;
inline constexpr double kHudKindPanelFrame = 204;
inline constexpr double kHudKindStackFrame = 205;
inline constexpr double kHudKindStackCursor = 206;
inline constexpr double kHudKindStackCharge = 207;
inline constexpr double kHudKindGunIcon = 208;
inline constexpr double kHudKindStackSlot1 = 209;
inline constexpr double kHudKindStackSlot3 = 211;
inline constexpr double kHudKindKeyIcon = 20;
// The cutscene bars and the skip prompt.
inline constexpr double kHudKindSceneBar = 60;
inline constexpr double kHudKindSkipPrompt = 19;
// The items the HUD group's head places or hands to their pieces. The
// meters over the player's head: the heat and electric gauges and their
// drivers are below.
inline constexpr double kHudKindFeetMeterBack = 23;
inline constexpr double kHudKindFeetMeterBar = 24;
inline constexpr double kHudKindNoticePanel = 25;
inline constexpr double kHudKindPartyFace = 40;  // the scenes clear them when a companion steps out
inline constexpr double kHudKindFaceLabel = 41;
inline constexpr double kHudKindCheckpoint = 56;
inline constexpr double kHudKindKillRate = 57;
inline constexpr double kHudKindPointer = 160;
inline constexpr double kHudKindPointerArrow = 161;
inline constexpr double kHudKindIndicator = 162;
inline constexpr double kHudKindIndicatorRing = 163;
inline constexpr double kHudKindPowerupHint = 400;
inline constexpr double kHudKindToolIcon = 8160;
inline constexpr double kHudKindToolRing = 8161;

// The handle the player hangs from during the hang travel (kind 53): its
// angle and the angle it turns toward, in degrees.
inline constexpr double kTravelHandleKind = 53;
inline constexpr int kTravelHandleAngle = 15;
inline constexpr int kTravelHandleTarget = 16;

// The icon of a component that an opened chest lifts above itself.
inline constexpr double kChestComponentIconKind = 35;

// Menu items: the items of the in-game menus, whose kind is a role.
inline constexpr int kMenuItemNoWrap = 0;      // a cursor's: 1 stops its list at both ends
inline constexpr int kMenuItemId = 2;          // "menuids" when it was made
inline constexpr int kMenuItemState = 8;       // kMenuItemWaiting ... kMenuItemAtRest
inline constexpr int kMenuItemSpeed = 10;      // slide-in pixels per second; a fading item's opacity loss per second
inline constexpr int kMenuItemDirX = 11;       // -1, 0, 1; a fading item's opacity in percent
inline constexpr int kMenuItemDirY = 12;       // -1, 0, 1; a fading item's width change per second
inline constexpr int kMenuItemTarget = 13;     // the target x or y, from the reference object
inline constexpr int kMenuItemDelay = 14;      // ticks before it slides
inline constexpr int kMenuItemFinish = 15;     // kMenuItemNoFinish, kMenuItemSideways or kMenuItemWiden
inline constexpr int kMenuItemSecond = 16;     // the sideways distance or the final width
inline constexpr int kMenuItemStartWidth = 17;
inline constexpr int kMenuItemBob = 18;        // a cursor's bob phase, 0 to 1
inline constexpr int kMenuItemOrientation = 19;  // a cursor's: 0 vertical, 1 horizontal; the yes/no box's target x
inline constexpr int kMenuItemStep = 20;       // a cursor's step of this tick
inline constexpr int kMenuItemWrapped = 21;    // a cursor's wrap; the yes/no box's shown flag; the x a second movement starts from

// A tools row's gun (0 the wrench); an arrow's bob phase.
inline constexpr int kMenuItemGun = 19;
inline constexpr int kMenuItemArrowPhase = 19;
// A key-item row's place in its list.
inline constexpr int kMenuItemRow = 12;

// Roles (kHudItemKind) of menu items.
inline constexpr double kMenuItemLive = 2020;
inline constexpr double kMenuItemFading = 2021;
// The crafting screen's own pieces: the component icons in their boxes,
// the recipe icons of the list rows and the list's decoration.
inline constexpr double kMenuItemComponentIcon = 2022;
inline constexpr double kMenuItemRecipeIcon = 2023;
inline constexpr double kMenuItemDecoration = 2024;
// Speeds (kMenuItemSpeed) that mark the cursor and the yes/no box.
inline constexpr double kMenuItemCursor = -1;
inline constexpr double kMenuItemYesNoBox = -2;
inline constexpr double kMenuItemListRow = -4;  // a row of a screen's list, which never moves by itself
// States (kMenuItemState).
inline constexpr double kMenuItemWaiting = 0;
inline constexpr double kMenuItemSettling = 1;
inline constexpr double kMenuItemSettled = 2;
inline constexpr double kMenuItemArrived = 3;
inline constexpr double kMenuItemSecondMove = 4;
inline constexpr double kMenuItemSecondDone = 5;
inline constexpr double kMenuItemAtRest = 50;
// Finishes (kMenuItemFinish).
inline constexpr double kMenuItemNoFinish = 0;
inline constexpr double kMenuItemSideways = 1;
inline constexpr double kMenuItemWiden = 2;
inline constexpr const char* kMenuItemAnimation = "LastInterface";

// The top-left panel's items (kinds 200 to 211): their offsets within the
// panel, and the values of each kind.
inline constexpr int kHudPanelX = 10;
inline constexpr int kHudPanelY = 11;
inline constexpr int kHealthTrailHealth = 12;  // the trail's: the health it last saw
inline constexpr int kHealthTrailDelay = 13;   // the trail's: seconds before it shrinks
inline constexpr int kHealthTrailWaiting = 17; // the trail's: 1 while a delay runs
inline constexpr int kHealthBarHit = 13;       // the bar's: white ticks after a hit
inline constexpr int kHealthBarBlink = 14;     // the bar's: the hardest difficulty's blink
inline constexpr int kHealthGlintAlpha = 16;   // the glint's: opacity in percent
inline constexpr int kPanelFrameHopSpeed = 13; // the panel frame's: the hop's speed
inline constexpr int kGunIconBounce = 11;      // the gun icon's
inline constexpr int kKeyIconIndex = 11;       // a key icon's: 1 to 3
inline constexpr int kStackSlotNumber = 12;     // a stack slot's: 1 to 3
inline constexpr int kStackSlotBrightness = 16; // a stack slot's
inline constexpr int kStackSlotFrameOffset = 13; // a stack slot's
inline constexpr int kStackFrontTicks = 15;     // the stack cursor's and charge bar's: ticks brought to the front
inline constexpr int kStackChargeBlink = 16;    // the charge bar's: blink timer
inline constexpr int kStackCursorRequest = 18;  // the stack cursor's: 1 charge gained, 2 slot filled
inline constexpr int kStackCursorSpacing = 19;  // the stack cursor's: ticks before another charge effect
inline constexpr int kStackCursorSpent = 21;    // the stack cursor's: the slot-spent sequence's timer
inline constexpr int kSceneBarSide = 10;       // a cutscene bar's: 0 the top bar, 1 the bottom one
inline constexpr int kSceneBarIn = 11;         // a cutscene bar's: pixels slid in, 0 to 48
inline constexpr int kSceneBarHeldOut = 12;    // a cutscene bar's: 1 holds both bars out
inline constexpr int kSkipPromptTicks = 11;    // the skip prompt's: ticks shown
inline constexpr int kSkipPromptSlide = 13;    // the skip prompt's: slide-in distance
inline constexpr int kSkipPromptShown = 18;    // the skip prompt's: 1 while shown
// The items the HUD group's head places before their pieces run.
inline constexpr int kPartyFaceY = 11;         // a party face's: y from the reference object
inline constexpr int kPartyFaceIndex = 12;     // a party face's: its place from the right edge, from 1
inline constexpr int kPartyFaceX = 13;         // a party face's: x from the reference object, eased
inline constexpr int kPartyFaceFrame = 14;     // a party face's: its portrait's frame
inline constexpr int kNoticePanelAge = 10;     // a notice panel's: ticks shown
inline constexpr int kNoticePanelX = 11;       // a notice panel's: x from the reference object
inline constexpr int kCheckpointSlide = 10;    // the checkpoint notice's: pixels slid in from the right
inline constexpr int kCheckpointAge = 11;      // the checkpoint notice's: ticks shown
inline constexpr int kKillRateRise = 10;       // the kill-rate icon's: pixels risen from the bottom edge
inline constexpr int kKillRateLeave = 11;      // the kill-rate icon's: 1 asks it to leave
inline constexpr int kKillRateShown = 12;      // the kill-rate icon's: the count it last showed
inline constexpr int kPointerShown = 12;       // the partner pointer's: 1 while it is to show
inline constexpr int kPointerOpacity = 13;     // the partner pointer's: opacity in percent
inline constexpr int kPointerFlash = 14;       // the partner pointer's: flash timer, set by others
inline constexpr int kPointerCountdown = 18;   // the partner pointer's: runs down here, read by others
inline constexpr int kIndicatorAge = 10;       // the character indicator's: ticks at 60 a second
inline constexpr int kFeetMeterFade = 9;       // the feet meter's back: its fade, opaque from 100
inline constexpr int kFeetMeterShow = 10;      // the feet meter's back: its show request of this tick
inline constexpr int kPowerupHintPulse = 10;   // the power-up hint's: ticks toward its next pulse
inline constexpr int kPowerupHintAge = 11;     // the power-up hint's: ticks shown

// The boss bar's parts (kinds 7 to 11) and its hearts (kinds 3016 to
// 3018), made by the boss-bar routine; bars grow to the left, so widths and
// offsets are negative pixels.
inline constexpr double kHudKindBossTrail = 7;
inline constexpr double kHudKindBossHealth = 8;
inline constexpr double kHudKindBossMarker = 9;
inline constexpr double kHudKindBossFrame = 10;
inline constexpr double kHudKindBossBox = 11;
inline constexpr double kHudKindBossHeart1 = 3016;
inline constexpr double kHudKindBossHeart3 = 3018;
// The city boss's head bar: its frame, and its fill (this and below).
inline constexpr double kHudKindHeadBarFrame = -796;
inline constexpr double kHudKindHeadBarFill = -797;
inline constexpr int kBossBarReady = 8;        // every part's: 1 once its look is set
inline constexpr int kBossBarHealth = 10;      // the frame's and the health bar's: the boss's health
inline constexpr int kBossBarMaxHealth = 11;   // the health bar's
inline constexpr int kBossBarExitTicks = 12;   // the frame's: ticks since the boss was beaten
inline constexpr int kBossBarExitRise = 13;    // the frame's: grows during the exit
inline constexpr int kBossBarPerSegment = 15;  // the health bar's: health per segment
inline constexpr int kBossBarSegmentLeft = 19; // the health bar's: health left in the current segment
inline constexpr int kBossBarHealthSeen = 20;  // the health bar's: its health, copied each tick
inline constexpr int kBossTrailDelay = 14;     // the trail's: seconds before it shrinks
inline constexpr int kBossTrailSeen = 15;      // the trail's: the target it last saw
inline constexpr int kBossTrailTarget = 17;    // the trail's: the health left in the segment
inline constexpr int kBossTrailWidth = 18;     // the trail's: the width it shrinks to
inline constexpr int kBossMarkerFlash = 12;    // the end marker's: ticks of its colour cycle
inline constexpr int kBossMarkerOffset = 18;   // the end marker's: the health bar's width
// The mountain creature fight's bar of its second attacker: its back and
// its fill.
inline constexpr double kHudKindAttackerBarBack = -796;
inline constexpr double kHudKindAttackerBar = -797;

// The interaction arrow (kind 17), one of the shared menu items.
inline constexpr double kHudKindArrow = 17;
inline constexpr int kArrowFade = 9;       // 0 to 100, the arrow's opacity in percent
inline constexpr int kArrowRequest = 10;   // this tick's request: kArrowNotAsked ... kArrowAskedToTalk
inline constexpr int kArrowFadedOut = 21;  // cleared whenever the arrow has faded out
inline constexpr double kArrowNotAsked = 0;
inline constexpr double kArrowAsked = 1;
inline constexpr double kArrowAskedTwice = 2;  // lasts into the next tick
inline constexpr double kArrowAskedToTalk = 3;

// The heat and electric gauges and the drivers of their fades: a driver's
// K is 1 while its gauge should show, its J the gauge's visibility in
// percent.
inline constexpr double kHudKindHeatDriver = 5;
inline constexpr double kHudKindHeatGauge = 6;
inline constexpr double kHudKindElectricDriver = 54;
inline constexpr double kHudKindElectricGauge = 55;
inline constexpr int kGaugeDriverLevel = 9;
inline constexpr int kGaugeDriverShow = 10;
// A pop-in item (level objects' kind 51): the frame it shows, its bell
// swing (factor, angle, amplitude, phase in degrees; a phase of -30 at
// creation asks for the quiet entrance), its set-up flag, its grow-in
// clock (0 to 100), its id (shared with its sparks) and its glitter period
// in milliseconds.
inline constexpr int kPopInFrame = 10;
inline constexpr int kPopInSwingFactor = 11;
inline constexpr int kPopInSwingAngle = 12;
inline constexpr int kPopInSetUp = 13;
inline constexpr int kPopInSwingAmplitude = 14;
inline constexpr int kPopInSwingPhase = 15;
inline constexpr int kPopInGrowClock = 16;
inline constexpr int kPopInId = 17;
inline constexpr int kPopInGlitterPeriod = 19;

// The title menu's list cursor: its kind, and its nudge to the left (0 to -28).
inline constexpr double kTitleListCursor = -12;
inline constexpr int kTitleCursorNudge = 10;
// A slot of the small map window around the player's map cell (its kind);
// the slots' list order lays the window out five to a row.
inline constexpr double kMenuItemMapWindowSlot = 16;
// The checkpoint notice's animation; the pause hints hide it.
inline constexpr const char* kCheckpointNoticeAnimation = "Checkpoint2";

// The marker that enemies' sight probes look for (kRayProbeSeeksMarker).
inline constexpr double kSightMarkerKind = 589;
// A rotating laser (the level objects turn it): the White's hidden markers,
// which her scenes in area "isi" leave behind, and the tower watchman's beam.
inline constexpr double kRotatingLaser = 50;
// An item that pops in (the level objects bring it in): the marker over the
// White's sprite in isi room 14, which follows her.
inline constexpr double kPopInItem = 51;
// Their values, by letter.
inline constexpr int kWhiteMarkerK = 10;
inline constexpr int kWhiteMarkerL = 11;
inline constexpr int kWhiteMarkerM = 12;
inline constexpr int kWhiteMarkerN = 13;
inline constexpr int kWhiteMarkerO = 14;
inline constexpr int kWhiteMarkerP = 15;

// A rotating laser (kind kRotatingLaser): a beam that sweeps about its base
// angle and measures its own length with a ray probe every tick. Its timers
// count sixtieths and keep their remainder when they fire.
inline constexpr int kLaserId = 2;            // 0 until its first tick, then from the id counter
inline constexpr int kLaserBaseAngle = 10;    // degrees
inline constexpr int kLaserSweepSpeed = 11;   // degrees per second
inline constexpr int kLaserSweepPhase = 12;   // degrees, kept inside (-360, 360)
inline constexpr int kLaserAmplitude = 13;    // degrees
inline constexpr int kLaserColour = 14;       // kLaserRed or kLaserBlue
inline constexpr int kLaserSparkTimer = 15;
inline constexpr int kLaserLength = 16;       // the beam's length in pixels: its width
inline constexpr int kLaserSequence = 17;     // the number under "lasers!2" when it started
inline constexpr int kLaserGlowTimer = 18;
inline constexpr int kLaserFrozen = 19;       // while not 0 the sweep stands still
inline constexpr int kLaserHumVolume = 20;    // dB, capped at -12
inline constexpr int kLaserHumTimer = 21;
inline constexpr double kLaserRed = 0;   // burns the player
inline constexpr double kLaserBlue = 1;  // harmless
// The ending's title card and the results screen's frame.
inline constexpr double kHudKindEndingCard = -4001;
inline constexpr double kHudKindResultsFrame = -4002;
