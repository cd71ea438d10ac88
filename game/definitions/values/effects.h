#pragma once
// Effects (87): sparks, smoke, debris, shots and the other short-lived
// sprites. The indexes are those its setters bind its names to
// (game/definitions/named_variables.h), in the order of those names.
#include "game/definitions/object_type_table.h"

inline constexpr int kEffectsList = type_list("Effects");

// Alterable values.
inline constexpr int kEffectsSet = 0;
inline constexpr int kEffectsType = 1;
inline constexpr int kEffectsLife = 2;
inline constexpr int kEffectsX = 3;
inline constexpr int kEffectsY = 4;
inline constexpr int kEffectsMoveSpeed = 5;
inline constexpr int kEffectsMoveDir = 6;
inline constexpr int kEffectsOpacity = 7;
inline constexpr int kEffectsSubOpacity = 8;
inline constexpr int kEffectsResize = 9;
inline constexpr int kEffectsAnimDestroy = 10;
inline constexpr int kEffectsDeath = 11;
inline constexpr int kEffectsAngle = 12;
inline constexpr int kEffectsVariable = 13;
inline constexpr int kEffectsVariable2 = 14;
inline constexpr int kEffectsVariable3 = 15;
inline constexpr int kEffectsVariable4 = 16;
inline constexpr int kEffectsGravity = 17;
inline constexpr int kEffectsVariable5 = 18;
inline constexpr int kEffectsVariable6 = 19;
inline constexpr int kEffectsDamager = 20;
inline constexpr int kEffectsCutscene = 21;
inline constexpr int kEffectsSlowDown = 22;
inline constexpr int kEffectsVariable7 = 23;
inline constexpr int kEffectsVariable8 = 24;
inline constexpr int kEffectsCutsceneMade = 25;
inline constexpr int kEffectsDontDestroy = 26;
inline constexpr int kEffectsFixHeight = 27;
inline constexpr int kEffectsFixWidth = 28;
inline constexpr int kEffectsVariable9 = 29;
// Alterable strings.
inline constexpr int kEffectsStrString = 0;

// Types (kEffectsType) that more than one file uses.
// The particles of the room ambience. A leaf expires once it has been
// inside the view and left it.
inline constexpr double kLeafEffect = 7;
inline constexpr double kFireflyEffect = 8;
inline constexpr double kRisingBubbleEffect = 17;
inline constexpr double kWobblingBubbleEffect = 18;
inline constexpr double kFishEffect = 19;
inline constexpr double kSpeckEffect = 29;
inline constexpr double kDustMoteEffect = 35;
// The effects of the area looks, kept in place by the weather group; blocky
// room 12's scooter and the ferry's hull are of this type too.
inline constexpr double kDriftingCloudEffect = -21;
inline constexpr double kDarkOverlayEffect = -1949;   // look 14
inline constexpr double kLineLightEffect = -45164;    // looks 15 to 17
inline constexpr double kLook19GlowEffect = -533;
inline constexpr double kLook19CornerEffect = -534;
inline constexpr double kLook19PieceEffect = -535;
inline constexpr double kRayEffect = 1;  // a ray from the point (value 3, value 4) in its "movedir"
inline constexpr double kEffectsTypePortrait = 5;   // a speaker's portrait; its "movedir" is the box's number
inline constexpr double kKeyMarkerEffect = 9;       // a key holder's marker; its "movedir" is the holder's id
inline constexpr double kMarkerEffect = 10;         // the target marker Mina aims at
inline constexpr double kPlacedMarkEffect = 3;      // a mark shown where its "x" and "y" put it
// The cover block's crack overlays in house room 6: "variable" 0 the left,
// 1 the right, 2 the top one.
inline constexpr double kCrackOverlayEffect = -7777;
inline constexpr double kExplosiveTrailEffect = 20; // its "variable2" is the id of the bomb it trails
// The level-wide thrown knife: it flies by its "movespeed" and "movedir";
// "variable2" 1 picks its variant.
inline constexpr double kThrownKnifeEffect = 72;
// A spark of current along a polarity bar: "variable" counts its way down
// from "variable2", the bar's length; "variable3" turns it back.
inline constexpr double kPolaritySparkEffect = 28;
inline constexpr double kSightProbeEffect = 21;     // an enemy's line-of-sight probe
inline constexpr double kElectricBurstEffect = 30;
inline constexpr double kElectricFieldEffect = 36;
// A charge node: a humming point that the electrified player's sparks and
// the launcher's shots are drawn to, its "variable5" its reach. A tower
// crawler's discharge is one: "variable8" the crawler's "id", "variable"
// the shock's length in sixtieths.
inline constexpr double kChargeNodeEffect = 40;
inline constexpr int kCrawlerShockOwner = kEffectsVariable8;
inline constexpr int kCrawlerShockTime = kEffectsVariable;
// The invisible one-tick mark of a charged liftable, which the tesla coils aim at.
inline constexpr double kChargeMarkEffect = -16813;
// The flickering glow of a guide fly; its "variable" is the fly's id.
inline constexpr double kGuideFlyGlowEffect = 48465;
// The band of a tether, from its anchor to its grip; its "variable" is the tether's id.
inline constexpr double kTetherBandEffect = 59;
inline constexpr double kEffectSubtractiveOverlay = 47;  // the overlay every room starts with
inline constexpr double kLightEffect = 50;          // a light in a dark room, run by a routine of its own
// The Inti machine's hit effect, which follows the machine's part 10.
inline constexpr double kIntiHitEffect = -17;
// The Inti fight's shock effect: while one exists the boss can be hurt;
// "variable" its distance from the body part, "variable2" its blink clock,
// "variable3" the frame it shows.
inline constexpr double kIntiShockEffect = -15;
// A glow over the isi boss room's active floor tiles, which a press clears;
// the wasteland puppet's hole clears whatever of them is left. The forest's
// pull machine marks its bulging floor tile with one. The Inti fight puts
// one, hidden, over its lit tile and over the cog marker it highlights.
inline constexpr double kFloorTileGlowEffect = 31;
// A pick-up the tower's story places, with its glow: the gun of room "16+",
// the prison key of room "19+".
inline constexpr double kPickUpEffect = 45;
// The door sprite that rides over the walker of the tower's roadblock room.
inline constexpr double kRoadblockDoorEffect = -877;
// An energy orb, which the level objects swell or shrink, flicker and end:
// Ash's arrows in the forest's Ash room, the sparks of the credits' seventh
// scene (whose "variable3" and "variable4" show and hide the ashes), the
// puffs that hide and show a boss.
inline constexpr double kEnergyOrbEffect = 54;
// A red shot or a red pillar, which the level objects fly ("variable2" the
// side it flies from, "slowdown" 1 with "variable8" its heading, "variable9"
// 1 once a nightmare's defeat has cleared the shots).
inline constexpr double kRedShotEffect = 76;
// The nightmare stalks' effects: a tesla coil's bolt (its "variable" the
// coil's id), kept behind its layer's others; stage 2's rising shards and
// its streaks.
inline constexpr double kTeslaBoltEffect = -1112;
inline constexpr double kBackmostDreamEffect = -1114;
inline constexpr double kDreamShardEffect = -1115;
inline constexpr double kDreamStreakEffect = -1116;
// An elevator stop (a car stops 64 pixels above it; only with "variable2"
// 0) and a call point (its "variable" the elevator number).
inline constexpr double kElevatorStopEffect = 38;
inline constexpr double kElevatorCallEffect = 57;
inline constexpr double kEffectDeathFlash = 9999;  // the full-view flash of the player's death
// The menus: the tab screens' marker, behind which their pulses are drawn;
// the map page's player marker and its blink markers, whose "movedir" is
// their blink clock and "variable8" 1 once this cycle's ping is out.
inline constexpr double kMenuScreenEffect = -1587;
inline constexpr double kMapPlayerMarkerEffect = -666;
inline constexpr double kMapBlinkMarkerEffect = -668;

// Frame 23 of the "Default" animation is plain white: covers, shades and
// flashes are that frame stretched over the view and tinted.
inline constexpr int kEffectsWhiteFrame = 23;
// The shotgun's blast, Mina's and the played shotgun character's alike,
// which the forest's ambush soldiers wake at.
inline constexpr double kShotgunShotEffect = 13;
// An effect that takes the health of every NPC it touches: the forest's
// pounders die of it.
inline constexpr double kNpcKillerEffect = 37;
// The "His Saturn" objects that the Saturn boss's charged impacts throw.
inline constexpr double kSaturnThrownEffect = -1560;
// The final battle's Saturn emitter on the boss's left hand, the falling
// bolts it releases ("variable4" 1 once struck back) and the eye
// projectiles of its eye summon ("variable3" 0 riding, 1 launched, 2 after
// the first bounce; "variable6" the burst timer).
inline constexpr double kSaturnEmitterEffect = -5080;
inline constexpr double kFallingBoltEffect = -5081;
inline constexpr double kEyeProjectileEffect = -5082;
// A prop that the scene scripts make; the forest's return to the ferrier's
// house clears them. The pull machine's visible parts are such props.
inline constexpr double kScenePropEffect = -77;
// The carver fight's markers, which its root parks out of sight each tick
// ("variable" their clock): the room makes one as the pointer that flashes
// over the arena. The hide-and-seek seeker's arm is one too.
inline constexpr double kCarverMarkerEffect = -11311;
// The companion's sword thrown into the carver, and the streak behind it.
inline constexpr double kCarverSwordEffect = -74;
inline constexpr double kCarverSwordStreakEffect = -73;
// The carver's blade sparks, which ride on its blades, and the glows over
// it while it can be hit.
inline constexpr double kCarverSparkEffect = -61;
inline constexpr double kCarverGlowEffect = -62;
inline constexpr double kSeekerArmEffect = -6985;
// The tower elite's block mark is the same kind ("variable2" the body's id).
inline constexpr double kEliteBlockMarkEffect = kSeekerArmEffect;
// A tuft of grass kicked up by the seeker's steps.
inline constexpr double kGrassTuftEffect = 55;
// A grenade thrown in a scene, removed by the blast that ends its flight.
inline constexpr double kSceneGrenadeEffect = -23;
// The level-wide objects' ground burst, which runs along the floor under
// the player, and their fused grenade (its "variable" the fuse, "movedir"
// its throw): the tower boss's stab releases both.
inline constexpr double kGroundBurstEffect = 46;
inline constexpr double kFusedGrenadeEffect = 77;
// The piece the tower boss's stagger throws off, told by its "cutscene".
inline constexpr double kCutsceneSilverPiece = 10;
// The mountain creature fight's second attacker: the slashes its flips
// throw, its first and second slashes (kept beside it), the rings round
// its orb and the orb. The dark cave's effects that stay hidden until the
// cave is fully lit.
inline constexpr double kFlipSlashEffect = -52;
inline constexpr double kFirstSlashEffect = -53;
inline constexpr double kSecondSlashEffect = -54;
inline constexpr double kOrbRingEffect = -56;
inline constexpr double kAttackerOrbEffect = -57;
inline constexpr double kDarkCaveEffect = 52;
// The cave's end (house room 23): the debris circling its panning objects
// ("variable" the owner's id, "variable2" the angle offset, "variable3" the
// radius, "variable4" quarter turns of the sprite, "variable5" 1 once it has
// sparked, "variable7" its burst clock), the pieces they throw off, and the
// cracks of the column ("variable" the mirror sign, "variable2" the growth
// 0 to 1, "variable4" 1 once it asked for the next crack, "variable6" its
// place in the column).
inline constexpr double kCaveDebrisEffect = -802;
inline constexpr double kCaveFallingDebrisEffect = -803;
inline constexpr double kEndCrackEffect = -831;
// The Mother Tree: its root, whose "variable" is its anchor's id (an
// Object162 of kind 39), and the pieces that hang from that anchor.
inline constexpr double kMotherTreeRootEffect = 63;
inline constexpr double kMotherTreePieceEffect = 64;

// Stars circling a knocked-out actor (the train ride's fighter, desert room
// 25's thrown actor).
inline constexpr double kStarsEffect = -232;
// Stars over a stunned enemy of the first area; its "movedir" is the
// enemy's "id".
inline constexpr double kEnemyStarsEffect = -788;
// What the helicopter carries: the marker that bobs on its body, the two
// at its pilot's seat, and its missiles ("variable" 1 on one that bursts).
inline constexpr double kHeliBobEffect = -242;
inline constexpr double kHeliSeatEffect = -243;
inline constexpr double kHeliSeatEffect2 = -244;
inline constexpr double kHeliMissileEffect = -245;
// The wasteland agent's missile at the hit body; its "variable" is the
// heading it takes once aimed.
inline constexpr double kMissileEffect = -12;
// The helicopter's beam; its "variable" is its flicker clock and
// "variable2" 1 marks it shrinking.
inline constexpr double kHeliBeamEffect = -16;
// The spear of the first area's boss: its segments and its jaws.
inline constexpr double kSpearSegmentEffect = -18;
inline constexpr double kSpearJawsEffect = -19;
// A segment's place on the spear (1 to 8) and the second one's blink
// timers (its fade, the timer of its frames); a jaw's opening (0 to 30).
inline constexpr int kSpearSegmentPlace = kEffectsVariable;
inline constexpr int kSpearSegmentFade = kEffectsVariable2;
inline constexpr int kSpearSegmentBlink = kEffectsVariable3;
inline constexpr int kSpearJawOpening = kEffectsVariable2;
// The target marker's ticks of lock-on to the spear's jaws.
inline constexpr int kMarkerLockOn = kEffectsMoveDir;
// A rock or piece of debris thrown across a fight, moved by its "movedir",
// "variable" and "variable4".
inline constexpr double kThrownDebrisEffect = 12;
// The falling piece of an impact, which holds isi's gate-fight clocks while
// it exists.
inline constexpr double kImpactPieceEffect = 26;
// A piece thrown by the third area's enemy of type 17: "variable" 1 on its
// projectile (not on the fragments), "variable2" 1 once sent back,
// "variable3" the thrower's "id", "variable6" the projectile's serial.
inline constexpr double kThrownPieceEffect = 25;
// The mountain story's visible floor: the shaft's crusher, whose depth the
// Omega chase reads as its impact switch, and the pit's backdrop, kept on
// the pit floor's line.
inline constexpr double kMountainFloorEffect = -823;
// A spat shot of goo that hurts the player on contact, moved by its
// "gravity" or "movedir": the third area's surface spitters' and the
// mountain's orbiting eye's blue goo. The grenades that the mountain's
// story throws at the machine.
inline constexpr double kSpitShotEffect = 23;
inline constexpr double kOmegaGrenadeEffect = -994;
// Isi's scenes with the White: a crumbling block ("variable" its rise
// count-down, "variable2" its collapse count-down, "variable3" 1 once the
// collapse started), and her shot ("variable" 1 once it burst).
inline constexpr double kCrumblingBlockEffect = -554;
inline constexpr double kWhiteShotEffect = -33;
inline constexpr int kBlockRiseCountdown = kEffectsVariable;
inline constexpr int kBlockCollapseCountdown = kEffectsVariable2;
inline constexpr int kBlockCollapsing = kEffectsVariable3;
inline constexpr int kShotBurst = kEffectsVariable;
// A cover that a room's scene keeps over the view: house room 5's
// helicopter scene holds every one at the reference object; the train
// ride's end makes one.
inline constexpr double kViewCoverEffect = -186;
// The black overlay over the whole view that scenes fade the picture
// through, and that rooms darken by.
inline constexpr double kBlackOverlayType = -1847;

// Desert room 23: the Royal's seat, behind the arena's middle (eased down
// to its place once the Royal's scene is over), and the platform that rises
// and sinks in the scene before the fight.
inline constexpr double kRoyalSeatEffect = -777;
inline constexpr double kRoyaltyPlatformEffect = -552;

// The tag-team fight's projectiles: a ground blade ("variable" its
// direction, "variable2" its thrower, "variable3" its phase, "variable4" 1
// spinning), a "His Saturn" shot ("variable3" its phase, "variable4" 1
// homing, "variable7" the ray's angle or the homing speed, "variable" the
// ray's steps, "variable5" 1 once parried, "variable8" 1 to end it,
// "variable6" and "variable9" the homing shot's age and trail clock), a
// ray's segment ("variable" its step, "variable2" its age in ticks), the
// mass attack's fireballs and what the fight's floor shockwaves trail.
inline constexpr double kGroundBladeEffect = -2212;
inline constexpr double kSaturnShotEffect = -2211;
inline constexpr double kRaySegmentEffect = -2210;
inline constexpr double kMassFireballEffect = 66;
inline constexpr double kShockwaveTrailEffect = 67;

// The screen transition's cover pieces: the fade's rectangle (a view
// overlay) and the iris wedges that orbit the point they close on, told
// apart by their "cutscene" value: -99 the rectangle, -98 to -96 the wedges.
inline constexpr double kEffectViewOverlay = 16;
inline constexpr double kEffectOrbit = 161616;
inline constexpr double kCutsceneViewOverlay = -99;
inline constexpr double kCutsceneOrbitLow = -98;
inline constexpr double kCutsceneOrbitHigh = -96;
// The room cover: held at the view origin and faded in once the room has
// started.
inline constexpr double kEffectViewFollower = 161617;
// The leading-zero icons of number displays (the countdown's panel, the
// results screen): "variable2" names the display an icon belongs to.
inline constexpr double kZeroDigitIconEffect = -3225;
// The moon's shuttle room: the piece under the escape shuttle, which rides
// with it; the room rows' zone effects that the moon's decompression holds
// up while the royal is carried.
inline constexpr double kEscapeShuttlePieceEffect = -55561;
inline constexpr double kCarryZoneEffect = 43;
// The HUD's effects: the "type"s from kHudEffectLow to kHudEffectHigh, and
// the effects that stay in front of the map window; all hidden while a
// scene runs.
inline constexpr double kHudEffectLow = -8;
inline constexpr double kHudEffectHigh = -1;
inline constexpr double kEffectMapFront = -667;

// A ray probe (kSightProbeEffect): made by whoever needs a line of sight or
// a hit scan, marched in one tick by the probe group and read by its maker
// after that group, or before it in the next tick.
inline constexpr int kRayProbeOwner = kEffectsVariable;       // the maker's id; NPCs of that "id" are never hit
inline constexpr int kRayProbeSteps = kEffectsVariable2;      // N: the march takes N + 1 steps
inline constexpr int kRayProbeDirection = kEffectsVariable3;  // degrees, 0 right, 90 down
inline constexpr int kRayProbeTarget = kEffectsVariable4;     // kRayProbeSeeks... or an NPC code above 0
inline constexpr int kRayProbeHeading = kEffectsGravity;      // the sign of one step's horizontal part
inline constexpr int kRayProbeResult = kEffectsVariable5;     // the target code once touched
inline constexpr int kRayProbeState = kEffectsVariable6;      // kRayProbeNew, kRayProbeMarched, kRayProbeEnded
inline constexpr int kRayProbeStep = kEffectsVariable7;       // pixels per step; 0 takes 16
inline constexpr int kRayProbeContact = kEffectsVariable8;    // kRayProbeAskContact, then kRayProbeTouchedPlayer
// Targets (kRayProbeTarget).
inline constexpr double kRayProbeSeeksNothing = 0;
inline constexpr double kRayProbeSeeksPlayer = -1;
inline constexpr double kRayProbeSeeksMarker = -589;  // an Object220 of kind kSightMarkerKind
// States (kRayProbeState).
inline constexpr double kRayProbeNew = 0;
inline constexpr double kRayProbeMarched = 1;
inline constexpr double kRayProbeEnded = 2;  // stopped at a solid, or went its full length without a hit
// Player contact (kRayProbeContact).
inline constexpr double kRayProbeAskContact = 1;
inline constexpr double kRayProbeTouchedPlayer = 2;
// The invisible frame and size probes are made with.
inline constexpr int kRayProbeFrame = 91;
inline constexpr float kRayProbeSize = 2;

// The ending and the results screen: covers and props told apart by their
// "cutscene" value. The cross-fade between two scenes and the black cover
// at the end of the credits (and of the finale); the sky overlays of the
// first scene (88 and 89 at the view, 90 its bottom strip) that every later
// scene hides; the props a scene makes, which the next scene clears; the
// results screen's shade, its question box and its fade, and the credits'
// leftover covers.
inline constexpr double kCutsceneSceneFade = 561;
inline constexpr double kCutsceneCreditsEndCover = 562;
inline constexpr double kCutsceneEndingSky = 87;
inline constexpr double kCutsceneSkyOverlay = 88;
inline constexpr double kCutsceneSkyOverlay2 = 89;
inline constexpr double kCutsceneSkyStrip = 90;
inline constexpr double kCutsceneSceneProp = 101;
inline constexpr double kCutsceneResultsShade = 601;
inline constexpr double kCutsceneQuestionBox = 570;
inline constexpr double kCutsceneCreditsLeftover = 82;

// The descent. An arena's barrier: "variable" its pulse phase in degrees,
// "variable2" its scale-in from 0 to 1; "resize" 0 while it stands.
inline constexpr double kArenaBarrierEffect = -10005;
inline constexpr int kBarrierPulse = kEffectsVariable;
inline constexpr int kBarrierScale = kEffectsVariable2;
// A fuel tube of the final room: "x" and "y" its home, "variable" its pulse
// phase in degrees, "variable2" its side (-1 right of the middle, drawn
// mirrored; 1 left), "variable3" its state, "variable4" its particle clock,
// "variable7" its flight time.
inline constexpr double kFuelTubeEffect = -3008;
inline constexpr int kTubePulse = kEffectsVariable;
inline constexpr int kTubeSide = kEffectsVariable2;
inline constexpr int kTubeState = kEffectsVariable3;
inline constexpr int kTubeParticleClock = kEffectsVariable4;
inline constexpr int kTubeFlightTime = kEffectsVariable7;
inline constexpr double kTubeNew = 0;
inline constexpr double kTubeHanging = 1;
inline constexpr double kTubeFlying = 2;  // set by the final battle
// The final room's scene effects, cleared when the last boss fight starts
// (the "Dice" that the Starworm 2 drops as it reawakens is one), and its
// light beams (told by their "cutscene"); the forest's pull machine glows
// over its bulge with such a beam.
inline constexpr double kFinalSceneEffect = -9003;
// The beams the reawakened Starworm 2 fires from its head.
inline constexpr double kHeadBeamEffect = -9002;
inline constexpr double kCutsceneLightBeam = 3;
// The mountain's Omega rooms: the orbs that hover up the shaft and drift
// along the chase ("variable" their row, "variable2" the angle of their
// wobble, "variable3" their height offset).
inline constexpr double kOmegaOrbEffect = -44;
inline constexpr int kOrbRow = kEffectsVariable;
inline constexpr int kOrbWobble = kEffectsVariable2;
inline constexpr int kOrbOffset = kEffectsVariable3;
// The city boss's head overlay ("Mother Head"), laid over the head part.
inline constexpr double kMotherHeadOverlayEffect = 5998;
// The creature the city boss summons: its visible body.
inline constexpr double kMotherCreatureBody = 5999;
// The concern's phase enemy: its ground waves and its hand bombs, each
// carried on by its clocks in "variable" and "variable2" (the bomb's second
// in "variable3").
inline constexpr double kPhaseGroundWaveEffect = -332;
inline constexpr double kPhaseHandBombEffect = -338;
// The same bomb dropped by the second stronghold's vanisher; its EMP bolts,
// which fall to the y in their "variable" and land there.
inline constexpr double kVanisherEmpBoltEffect = -340;
// The green clouds of the vanisher's gas.
inline constexpr double kVanisherGasCloudEffect = -341;
// An invisible vortex that pulls the player in (what a landed EMP bolt
// leaves), and a sparkle orb (the vanisher's Sparkat).
inline constexpr double kVortexEffect = 70;
inline constexpr double kSparkleOrbEffect = 71;
// The strait's underwater shadows ("variable" which: 0 under the player, 1
// under a Fitzroy, 2 at the orbiter's x), which the paired fight's defeat
// thins to two.
inline constexpr double kStraitShadowEffect = -901;
inline constexpr double kShadowUnderPlayer = 0;
inline constexpr double kShadowUnderFitzroy = 1;
inline constexpr double kShadowAtOrbiter = 2;
// The paired fight in the epilogue: the light column's particles
// ("variable" their blink clock), the eruption segments, the attacker's
// shots ("variable8" 1 marked), its orbiter, its heavy shots and the beams
// of a heavy shot's cross ("variable" their age, "variable2" their blink
// clock).
inline constexpr double kLightColumnParticleEffect = -1111;
inline constexpr double kEruptionSegmentEffect = -1112;
inline constexpr double kAttackerShotEffect = -1113;
inline constexpr double kOrbiterEffect = -1114;
inline constexpr double kHeavyShotEffect = -1115;
inline constexpr double kCrossBeamEffect = -1116;
// An orbiter's ring phase and radii in pixels, its speed in degrees a
// second, its depth factor (1.5 in front, 0.5 behind, 1 at the sides), its
// grow-in from 0 to 1, its tilt phase and its afterimage clock.
inline constexpr int kOrbiterPhase = kEffectsVariable;
inline constexpr int kOrbiterRadiusX = kEffectsVariable2;
inline constexpr int kOrbiterRadiusY = kEffectsVariable3;
inline constexpr int kOrbiterSpeed = kEffectsVariable4;
inline constexpr int kOrbiterDepth = kEffectsVariable5;
inline constexpr int kOrbiterGrowth = kEffectsVariable6;
inline constexpr int kOrbiterTilt = kEffectsVariable7;
inline constexpr int kOrbiterTrailClock = kEffectsVariable8;
// An eruption segment's clock, its stage (growing, at full width,
// shrinking) and whether it is a chain head that has not yet added its
// successor.
inline constexpr int kEruptionClock = kEffectsVariable;
inline constexpr int kEruptionStage = kEffectsVariable2;
inline constexpr int kEruptionChainHead = kEffectsVariable5;
// A heavy shot's stage (new, launched, waiting) and the clock of its
// waiting stage.
inline constexpr int kHeavyShotStage = kEffectsVariable;
inline constexpr int kHeavyShotWait = kEffectsVariable2;

// The invisible trigger zone round a city shooter's hole ("variable" its
// shooter's "id").
inline constexpr double kCityShooterZoneEffect = -11155;

// The fury's punches through the glass ("Fury Punch", "Fury Punch Glass"),
// each drawn just behind its fury; the black's aftermath clears those left
// about the body.
inline constexpr double kFuryPunchEffect = -822;
// The grabber's fire bombs, which leave a fire spot where they reach the
// floor, and those fire spots.
inline constexpr double kGrabberFireBombEffect = -982;
inline constexpr double kGrabberFireSpotEffect = 69;
// The grabber's shots from the air, which bounce up once off what they hit
// ("variable5": 0 flying, 1 hit, 2 bounced).
inline constexpr double kGrabberShotEffect = 68;
// A link of a swinging weight's chain: "variable" the weight's body's
// "id", "variable2" its place along the chain (0 to 1).
inline constexpr double kSwingChainEffect = 65;
// The electric bolts of the second stronghold's fury hall: its ground slam
// flares the bolts on its floor, and the fight shrinks them back. They are
// the electric traps' bolts ("variable" their trap's id), which the
// grabber's arena raises and shows with its shock posts.
inline constexpr double kFuryBoltEffect = 24;
// The swaying bomb of the level-wide objects, which drifts down into an
// arena; with "variable8" 1 it is a falling seed (the second stronghold's
// beast's rain, the credits). The trees the beast's rise shows (the
// strands its elevator carries down), and the spikes its second form's
// rain throws up. The hatch bomb, which the
// beast's debris rain throws.
inline constexpr double kSwayingBombEffect = 74;
inline constexpr double kHatchBombEffect = 75;
inline constexpr double kBeastTreeEffect = -112;
inline constexpr double kBeastSpikeEffect = -111;
// A leaf of the beast fight that hangs swaying until it falls, faster and
// faster up to a limit of its own; the second form's burst throws some.
inline constexpr double kBeastLeafEffect = -114;
