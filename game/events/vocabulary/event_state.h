#pragma once
// Once markers and every-N-seconds timers of frame "Level". Each event that
// acts only once while its conditions hold owns one marker, and each
// every-N-seconds test site owns one timer; the two enums below are the one
// place where they get their index. Add an entry before kCount; the frame
// has room for 210 markers and 310 timers.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "runtime/frames.h"

enum class LevelMarker : int {
    kOverlayCleanup,  // the overlay texts go when developer mode is off
    // Level mechanics.
    kValveSwingContact,  // a wrench swing touched a valve that took hits, shared by all valves
    // The player's tools.
    kWrenchSwingSound,  // the swing's sound on its frame 2
    kElectricSwing,     // the electric spark on the swing's frame 6
    kGasStepFive,       // the gas walk's step on its frame 5
    kGasStepOne,        // the gas walk's step on its frame 1
    kCrawlStepOne,      // the crawl's step on its frame 1
    kCrawlStepFive,     // the crawl's step on its frame 5
    kClapSound,         // the shotgun character's clap on its frame 3
    kMeleeSound,        // the shotgun character's melee: its swing sound on frame 6
    kMeleeHit,          // its hit object on frame 7
    kMeleeSmoke,        // its thud and smoke on frame 8
    kShellCase,         // the shotgun's shell case on frame 8 of the shot
    kSwordSwingSound,   // the sword's swing: its sound on frame 6
    kSwordHit,          // its hit object over frames 6 and 7
    kSwordSecondSound,  // its second sound on frame 10
    // Enemies.
    kExplosiveRebound,  // a thrown explosive's rebound on landing, shared by all of them
    kBombBlinkRed,      // a bomb's fuse turns it red, shared by all bombs
    kMinaShell,         // Mina's spent shell on her firing frame 8
    // The final area's nightmare host, each shared by every host: the
    // walker's steps on its frames 1 and 5, the swipe's and the stomp's
    // whoosh on "Attack" frame 7 and impact on frame 8; the end of a dream's
    // flash from 2 s and its rumble from 2.75 s.
    kWalkerStepOne,
    kWalkerStepFive,
    kWalkerSwipeWhoosh,
    kWalkerSwipeImpact,
    kWalkerStompWhoosh,
    kWalkerStompImpact,
    kDreamEndFlash,
    kDreamEndRumble,
    kStageChangeSound,  // the nightmare stalks' change of stage: its sound on the first tick
    // The first area's chargers, each shared by all of them: the wind-up's
    // sound on "Chargeup" frame 6, the dash's on "Charge" frame 6, the
    // wind-up's blast, and the dive's start.
    kChargerWindUpSound,
    kChargerDashSound,
    kChargerBlast,
    kChargerDiveStart,
    // The player's tools again.
    kRailBarChange,  // the powered rail run's hop onto the next bar, once per run
    kChestPoseSound,  // the reward pose's sound on its frame 5
    // The strait's underwater room: a bubble per step of the player and of
    // Fitzroy, and one on landing.
    kUnderwaterRunFrameOne,
    kUnderwaterRunFrameSix,
    kUnderwaterWalkFrameFive,
    kUnderwaterWalkFrameTen,
    kUnderwaterLand,
    kUnderwaterFitzroyStep,
    // The desert's box-lift puzzle: the collapse's darkening and reset, and
    // the success text, each once per ending.
    kBoxCollapseDarkening,
    kBoxCollapseReset,
    kBoxSuccessText,
    // The house village's crawl past the group: a noise per crawl step.
    kVillageCrawlStepOne,
    kVillageCrawlStepFive,
    // The player's tools again.
    kChargeBeep,      // the special's charge beep, once per flash cycle
    // Room scenes.
    kVisitorBlackLeaves,   // house room 1: the first visitor reaches the door
    kVisitorsLookDown7,    // house room 1: the look down's step on its frame 7
    kVisitorsLookDown12,   // house room 1: ... and on its frame 12
    kFallLookDown7,        // blocky room 5: the look down's rumble on its frame 7
    kFallLookDown12,       // blocky room 5: ... and on its frame 12
    kPontusThrows,         // house room 2, scene 1: N_Pontus throws on its first "Stills" frame
    kScooterExhaust,       // blocky room 12, scene 3: one exhaust puff per stretch of the engine timer
    kHouse2WrenchSwing,    // house room 2, scene 3: the swing's sound on its frame 2
    kHouse2WrenchRecoil,   // house room 2, scene 3: the recoil's sound on its frame 4
    kHouse2NightMusic,     // house room 2, scene 4: the music turns once line 171 shows
    kDesert25Chrome345,    // desert room 25, scene 1: reference value 29 to 1 at clock 345
    kDesert25CockyPose,    // desert room 25, scene 1: the backdrops and actor 3's cocky pose
    kDesert25FadeMusic,    // desert room 25, scene 1: the music fades with the picture
    kIsi1ShirtThrown,      // isi room 1, scene 1: the shirt leaves N_Royal's hand on "Throw Shirt" frame 3
    kIsi3SoldierWorks,     // isi room 3, scene 4: a sound and debris once per stretch of an even rope frame
    kIsi3SoldierStep,      // isi room 3, scene 4: a step sound once per stretch of a walk frame 1, 5, 9 ...
    // Blocky room 3: a walking hazard armour's step on its frames 5 and 10.
    kRoom3ArmorStepFive,
    kRoom3ArmorStepTen,
    // Blocky room 4: the same steps on memories of their own.
    kRoom4ArmorStepFive,
    kRoom4ArmorStepTen,
    kMechanicJumpFreeze,  // house room 4: the player frozen once per jump past the mechanic
    kDesert25HeliMusic,    // desert room 25, scene 2: the music turns at clock 430
    kDesert25Book,         // desert room 25, scene 2: the Black's book flies off
    kDesert25SkipPrompt,   // desert room 25, scene 4: the skip prompt from clock 100
    kDesert25RisingSound,  // desert room 25, scene 4: the rising sound starts at clock 600
    kDesert18Running,      // desert room 18, scene 1: the player runs after the others
    kDesert23Walk,         // desert room 23, closing: actor 1 sent to the arena's middle
    kDesert23Arrived,      // desert room 23, closing: actor 1 turns round on arrival
    kDesert23Platform,     // desert room 23, introduction: the platform comes with line 309
    kDesert23LateMusic,    // desert room 23, introduction: the music at clock 850
    // House room 19: Black's punch sounds on its frames 4 and 10, its step
    // sounds on its run's frames 1 and 4, each once per visit of the frame.
    kBlackPunchFrame4,
    kBlackPunchFrame10,
    kBlackRunFrame1,
    kBlackRunFrame4,
    // House room 18: the same steps on memories of their own.
    kDarkBattleRunFrame1,
    kDarkBattleRunFrame4,
    kHouse5Muzzle,         // house room 5, helicopter scene: the gunner's muzzle flash
    kFerrierRumbleStart,   // house room 7: the rumble starts once per stay of the scene clock in 650 to 659
    kMotherTreeBurst,      // house room 19, aftermath: the tree bursts as it starts to sink
    kShuttleLiftOff,       // midway room 3: the shake and roar once per stretch of the door timeline in 86 to 96
    // The isi boss room: the Inti hub's crash sounds as the scene's clock
    // enters 150 to 160, and the damage of each of the hit body's hurt spells.
    kIntiHubCrash,
    kIntiHurtSpell,
    // The Inti fight: the swap's sound, flash and hand-over on frames 3, 4
    // and 8 of the player sprite's "Tag"; a gunner's slam sound as its
    // fall starts.
    kIntiTagSound,
    kIntiTagFlash,
    kIntiTagHandOver,
    kIntiSlamSound,
    kWoodPullSoundStart,  // wood room 24: the pull sound asked for as the intro's shake starts
    // The forest's carver: the crash's groan as the explosions stop, its
    // coming to rest on the ground, the dig attack's set-up and its first
    // thud, the sword leaving the companion's hand.
    kCarverCrashGroan,
    kCarverComesToRest,
    kCarverDigStart,
    kCarverDigThud,
    kCarverSwordRelease,
    // The first area's boss: a step's lean and sound as it starts, the
    // rumble's sound, and one smoke puff per stretch of its smoke ticks.
    kBlockrockBossStepStart,
    kBlockrockBossRumbleSound,
    kBlockrockBossRumbleSmoke,
    kBlockrockBossSpearRetract,  // the spear's retract at 400
    kBlockrockBossStunRetract,   // the spear's retract in the stun at 75
    kBlockrockBossJumpCue,        // the jump stage's cue to the companion at 450
    kBlockrockBossBodyExplosion,  // an explosion on the body per 10 ticks once the weak spot broke
    kBlockrockBossPlatformSmoke,  // smoke off the quay per 6 ticks of its hover
    kBlockrockBossPlatformFling,  // the quay flung up at 510
    kBlockrockBossExposedBlue,    // the exposed body's blue pulse, once per 50 ticks
    kBlockrockBossExposedLight,   // and its light blue one
    kBlockrockBossDefeatExplosion,  // an explosion over the beaten body per 6 ticks
    // The wasteland puppet: the slam's whoosh on its spin, the burrow's
    // grunt, the knock-down's whoosh twice per turn in the air.
    kKibukaSlamWhoosh,
    kKibukaBurrowGrunt,
    kKibukaKnockDownWhoosh,
    // ... the last stand's tints as the hit body is hurt (red) and gets over
    // it (white), and the defeat's explosions, a pair per 6 ticks.
    kKibukaHurtRed,
    kKibukaHurtWhite,
    kKibukaDefeatExplosion,
    // The wasteland helicopter: Tolo's bomb leaves his hand on his throw's
    // frame 6; the arm's sound as it starts to lower for him.
    kToloBombRelease,
    kHeliArmLowerSound,
    // ... and in its second encounter the hit body's tints as it is hurt
    // (red) and gets over it (white).
    kHeliHurtRed,
    kHeliHurtWhite,
    // The wasteland's enemies, each shared by every enemy of its kind: the
    // stunned hopper's jump once the stomp is over, the spitter's spit on
    // its frame 5; the bomb thrower's aim on its frame 7 and throw on 9.
    kHopperStunJump,
    kSpitterSpit,
    kBombThrowerAim,
    kBombThrowerThrow,
    // The tower elites' baton: its explosion flash once per stay of an
    // attacking elite's clock in 15 to 25.
    kEliteBatonFlash,
    // The tower boss's anger: its roar and shake once per showing of its
    // frame 3.
    kSilverAngerRoar,
    // The tower boss's underswing: the block window on frame 3, the blow on
    // frame 6 and the trails' removal on frame 8; the stab's sound on frame
    // 4; the defeat's music once its clock reaches 440. Each once per run
    // of ticks on which its frame or clock holds.
    kSilverUnderswingBlockWindow,
    kSilverUnderswingBlow,
    kSilverUnderswingTrails,
    kSilverStabSound,
    kSilverDefeatMusic,
    // The mountain creature fight's second attacker: its slashes on frames 2
    // and 6 while it follows, and 2 and 4 while it charges its orb; its
    // flips' swing on frame 1 and the creature's walk freed once at the
    // flip's clock 40; the stumble's swing sound while its clock is below 250.
    kAttackerSlashFirst,
    kAttackerSlashSecond,
    kAttackerMadslashFirst,
    kAttackerMadslashSecond,
    kAttackerFlipSwing,
    kAttackerFlipWalkFree,
    kAttackerStumbleSwingSound,
    // House room 6's hide-and-shoot chase: the chaser's steps on its walk's
    // frames 5 and 10, and a top hit on the cover block once per run of
    // the player sprite's "alt".
    kChaseStepFive,
    kChaseStepTen,
    kChaseTopHit,
    // The Starworm's first form: the opening sound of its rise, again
    // whenever the rise's first stage resumes.
    kStarwormRiseSound,
    // The final battle's openings: the first one's burst out of the floor,
    // the second one's jolt and the player's standing up.
    kFirstEntranceBurst,
    kSecondEntranceJolt,
    kSecondEntranceStand,
    // The third area's enemies, each shared by every enemy of its kind: the
    // biter's bite on its frame 5, the walker's hurt sounds as its hurt
    // sequence starts.
    kBiterBite,
    kWalkerHurtSounds,
    // The isi soldiers' grenade on their throw's frame 6; the shielders'
    // throw sound on its frame 4 and wave on its frame 5.
    kSoldierGrenade,
    kShielderThrowSound,
    kShielderWave,
    // The mountain pit's fight, each once per stay of the clock "bossy" in
    // its range: the controller's moves at 440 and 450 and its section at
    // 920; the floor's sounds at 75, 90 (with the actors' surprise), 150
    // and 760; actor one's throw pose at 1130, a grenade per "Throw" frame
    // 6, the fall's sound, the rope's creak per even frame; actor two's
    // texts at 390, 800 and 1550, summons at 1700 and 2350, the floor's
    // stop at 2030, the end's mark at 2460 and its surprise as it sinks.
    kPitControllerMoves,
    kPitControllerSlows,
    kPitSectionOne,
    kPitFloorRumble,
    kPitFloorJolt,
    kPitFloorCreak,
    kPitFloorHalt,
    kPitThrowPose,
    kPitGrenade,
    kPitThrowerFall,
    kPitRopeCreak,
    kPitText1874,
    kPitText1875,
    kPitText1876,
    kPitFirstSummon,
    kPitSecondSummon,
    kPitSinkEnd,
    kPitFightDone,
    kPitActorTwoSurprise,
    // Mountain room 44+: the boat's debris while the scene clock is below
    // 310, the Eye's landing at 335, its flash as it falls; room 48+: the
    // player shown once per run of Mina's hug frame 18.
    kBoatflyDebris,
    kOmegaEyeLanding,
    kOmegaEyeFallFlash,
    kMinaHugShowsPlayer,
    // The mountain's eyes, each shared by every eye of its kind: the
    // orbiting eye's blink sounds on its frames 1 and 8, the charging eye's
    // footsteps on its run's frames 1 and 5.
    kOrbitEyeBlinkOne,
    kOrbitEyeBlinkEight,
    kChargingEyeStepOne,
    kChargingEyeStepFive,
    kOmegaSection5Rumble,  // mountain room 42: the rumble as the Omega controller rises out in section 5
    // The third area's enemies of type 17, each shared by all of them: the
    // footsteps on their walk's frames 4 and 8.
    kType17StepFour,
    kType17StepEight,
    kBlackGrabLeapSound,  // the black boss's grab: the leap's sound on its first tick
    // Concernb room 7+: Grey's sounds as his "Dying" reaches its frames 17
    // and 26.
    kGreyDyingFrame17,
    kGreyDyingFrame26,
    // The concern's grenadiers, each shared by all of them: the footsteps
    // on their walk's frames 5 and 10.
    kGrenadierStepFive,
    kGrenadierStepTen,
    // The concern's phase enemy: the body's thump shaking the floor on its
    // frame 5, the intro counting the thumps on frame 7, the footstep on
    // the walk's frame 6, the confused turn's second "Turn"; the shot's
    // start and its last frame, the spin's start; the bomb attack's start
    // and aim, a landed bomb's tick on its frame 2.
    kPhaseEnemyThump,
    kPhaseEnemyThumpCount,
    kPhaseEnemyFootstep,
    kPhaseEnemySecondTurn,
    kPhaseEnemyShotStart,
    kPhaseEnemyShotEnd,
    kPhaseEnemySpinStart,
    kPhaseEnemyBombStart,
    kPhaseEnemyBombAim,
    kPhaseEnemyBombTick,
    kMotherTailWarning,  // the city boss's tail slam: its warning, once per entry into its window
    kFuryVomitSounds,    // the fury's vomit: its sounds, once per entry of its body into frame 6
    kVanisherBombBlink,  // the vanisher's handle bombs: a blink and beep, once per entry into frame 2
    // The second stronghold's beast: the rattle's sound, once per rattle;
    // the hand slam's strike sound, once per strike.
    kBeastRattleSound,
    kBeastHandSlamStrike,
    kBeastQuiverSound,  // its second form's death: the quiver's sound, once per quiver
    kCount
};

enum class LevelTimer : int {
    kSafePosition,  // the safe respawn position, every 0.5 s
    // Level mechanics.
    kKeyBoxSparkles,  // sparkles on the key boxes, every 0.35 s
    kBatterySound,    // the sound of a battery taking charge, at most every 0.2 s
    kTeslaSparkSound, // the crackle of the firing tesla coils, all together, at most every 0.2 s
    // HUD.
    kItemCommandQueue,  // the next queued item command, every 0.1 s
    // The pause menu's choice list: its repeats while a direction is held, every 0.08 s.
    kChoiceDown,
    kChoiceUp,
    kChoiceRight,
    kChoiceLeft,
    // The player's tools.
    kDashSmoke,          // the dash's smoke, every 0.05 s
    kSpinChargeSparks,   // the charging spin's converging sparks, every 0.08 s
    kSpinChargeGlow,     // the charging spin's glow at the wrench, every 0.05 s
    kTumbleDust,         // the tumble's dust and scrape, every 0.125 s
    kRailHum,            // the rail run's hum, every 0.21 s
    kRailHumCharged,     // the charged rail run's hum, every 0.14 s
    kRailSparkle,        // the sparkle at the grip point, every 0.1 s
    kRailSpark,          // the spark off the active bar, every 0.1 s
    kRailAfterImage,     // the charged rail run's after-image, every 0.08 s
    // Rooms.
    kDustMote,  // a dust mote of look 7, every 0.2 s
    // The pause tabs' pulse behind the highlighted button, every 0.25 s.
    kTabPulse,
    kSaveSlotGlow,  // the save slots' glow on the chosen row, every 0.25 s
    // Level-wide objects.
    kGrenadeTrail,  // the after-images of all grenades together, every 0.07 s
    kStatuePulse,   // the statue screen's pulse behind the highlighted option, every 0.25 s
    kTweakSlotRipple,  // the tweak screen's ripple at the highlighted slot, every 0.25 s
    kTweakListRipple,  // the same at the chosen slot while its tweak is picked, every 0.25 s
    // The strait's underwater room: its falling debris, on two clocks.
    kUnderwaterDebrisA,  // every 0.3 s
    kUnderwaterDebrisB,  // every 0.392 s
    // The Omega machine's sparks while it spins fast: up the shaft every
    // 0.2 s, from the tunnel on every 0.15 s.
    kOmegaShaftSparks,
    kOmegaTunnelSparks,
    // The first area's wandering flyers: new targets for all, every 2.5 s.
    kFlyerWander,
    // The isi soldiers' duck roll (every 1 s), the shielders' hop roll and
    // throw roll (every 0.5 s each), each one for all of them.
    kSoldierDuckRoll,
    kShielderHopRoll,
    kShielderThrowRoll,
    // The player's tools again: the electrified player's sparks (every 0.15 s) and arcs (every 0.18 s).
    kElectricSparks,
    kElectricArcs,
    kPopInGlitter,     // the pop-in items' glitter, all of them together, every 0.1 s unless set
    kBoltFlash,         // the flash at every lightning bolt's emitter together, every 0.1 s
    kBoltSparks,        // the spark at every lightning bolt's end together, every 0.06 s
    kChargeBlastSparks,  // the sparks of every charging blast together, every 0.03 s
    kDebrisPuffs,        // the puffs of all burning debris together, every 0.2 s
    kDebrisFrames,       // the next frame of all debris together, every 0.1 s
    kShockCrackle,       // the crackle of all shock bursts together, every 0.2 s
    kStalkSmoke,         // the smoke of all freshly released stalk segments together, every 0.2 s
    // The final area's nightmare hosts, all of them together: red puffs
    // (every 0.14 s) and red afterimages (0.08 s) off the shadow sprite, the
    // walker's hop afterimages (0.09 s), the flyer's aimed shots (0.3 s) and
    // the blue puffs of a dream's end (0.01 s, so once a tick).
    kNightmarePuffs,
    kNightmareAfterimages,
    kWalkerHopAfterimages,
    kFlyerAimedShots,
    kDreamEndPuffs,
    // The nightmare stalks: the veil's shimmer (every 0.025 s) and pattern
    // turn (0.05 s), the sparks off stage 1's nut (0.07 s).
    kVeilShimmer,
    kVeilTurn,
    kNutSparks,
    kExhaustPuffs,       // the exhaust emitters' puffs, from the first one on, every 0.04 s
    kRedEye1Glow,        // the glow trail of the boss's first red eye, every 0.06 s
    kRedEye2Glow,        // the same for its second eye
    // The mountain creature: its drips of goo (every 0.2 s) and of gore
    // (0.25 s); in its death, the gore off its chain (0.15 s), the throes'
    // gore (0.05 s) and explosions (0.09 s).
    kCreatureGooDrip,
    kCreatureGoreDrip,
    kCreatureDeathGore,
    kCreatureThroesGore,
    kCreatureThroesBlasts,
    // Its second attacker: the slash-down's sparks (every 0.1 s), the
    // stumble's gore jets (0.05 s) and splats (0.08 s), the defeat's gore
    // (0.05 s).
    kAttackerSlashdownSparks,
    kAttackerStumbleGore,
    kAttackerStumbleSplats,
    kAttackerDefeatGore,
    kHouseLaunchRumble,  // house room 20: the launch's rumble while "launching" holds, every 0.15 s
    // House room 21, the shuttle: the outbound rumble (every 0.15 s), the
    // burn-up's trail of smoke (0.082 s), fire (0.05 s) and blasts (0.04 s),
    // the clouds (0.015 s) and the homeward flight's near and far stones (0.05 s each).
    kShuttleRumble,
    kShuttleTrailSmoke,
    kShuttleTrailFire,
    kShuttleTrailBlast,
    kShuttleClouds,
    kShuttleStonesNear,
    kShuttleStonesFar,
    kIntroCaveSparks,  // house room 29: a spark while "electrico" holds, every 0.1 s
    // The warp room's sparkles while a cutscene plays: the glow (every 0.24 s),
    // the large (every 0.05 s) and the small ones (every 0.04 s) that stream in.
    kWarpGlow,
    kWarpSparkles,
    kWarpSmallSparkles,
    kAlienBlockPuffs,  // the blue puffs off the alien's block in house room 6, every 0.25 s
    kBlackGooRain,     // the goo rain of house room 19, every 0.06 s
    // House room 23, the cave's end: the flicker over the view (every 0.28 s);
    // while the panning set sweeps, its rumble (0.16 s) and explosions
    // (0.12 s); in the crack phase the falling cracks (0.1 s), the fragments
    // beside the column (0.14 s) and the crack rumble (0.16 s).
    kCaveEndFlicker,
    kCavePanningRumble,
    kCavePanningBlasts,
    kEndCracksFalling,
    kEndCrackFragments,
    kEndCrackRumble,
    kFerrierShakePulse,  // house room 7: a shaking pulse while the rumble rises, every 0.15 s
    // The particles rising off the first "Ivory Color" object, on two clocks
    // (every 0.111 s and every 0.222 s).
    kIvorySparklesA,
    kIvorySparklesB,
    // House room 24, the forest end: the flickering overlay's strength and the
    // fading one's, each every 0.025 s.
    kForestOverlayFlicker,
    kForestOverlayFade,
    // Midway room 3: the escape shuttle's exhaust from door time 86, every 0.015 s.
    kEscapeShuttleExhaust,
    // The moon's decompression: debris (every 0.05 s), leaves (0.055 s),
    // smoke (0.15 s) and explosions (0.16 s) across the view; once the moon
    // time has run out, explosions (0.04 s) and the alarm (0.15 s).
    kDecompressionDebris,
    kDecompressionLeaves,
    kDecompressionSmoke,
    kDecompressionBlasts,
    kMoonEndBlasts,
    kMoonEndAlarm,
    kRoyalMachineStars,  // mountain room 33+: the stars over the Black in the machine's scene, every 0.25 s
    // The concern: the dust of cell room 38+ on two clocks (every 0.2 s and
    // 0.23 s); the sandpit's dust on two (0.2 s, 0.23 s) and its rising motes
    // (1.085 s); the smoke the Black blows in anger (0.06 s).
    kCellDustA,
    kCellDustB,
    kSandpitDustA,
    kSandpitDustB,
    kSandpitMotes,
    kBlackAngerSmoke,
    // Area "concernb", room 16+: a spark off the live rails, on two clocks
    // (every 0.06 s and 0.113 s).
    kLiveRailSparksA,
    kLiveRailSparksB,
    // Area "concernb", the grabber fight: the copies of its trail (every
    // 0.07 s), and its defeat's sparks (0.03 s), embers (0.06 s) and smoke
    // (0.12 s).
    kGrabberTrailCopies,
    kGrabberDefeatSparks,
    kGrabberDefeatEmbers,
    kGrabberDefeatSmoke,
    // The grabber's moves: the ignition's sparks as it charges (0.05 s) and
    // as it blazes (0.03 s), the burning sparks (0.04 s), the cooling smoke
    // (0.12 s), and the shock's sparks (0.03 s) and embers (0.06 s).
    kGrabberChargeSparks,
    kGrabberBlazeSparks,
    kGrabberBurningSparks,
    kGrabberCoolingSmoke,
    kGrabberShockSparks,
    kGrabberShockEmbers,
    kHouseSmoke,    // wood room 16: the smoke over the exploding house, every 0.25 s
    kAmbushShake,   // wood room 23: the camera's shake through the soldiers' ambush, every 0.3 s
    kIntiDrumSparks,  // the isi boss room: a spark off the armed drum cores, every 0.15 s
    kWoodPullSound,   // wood room 24: the pull sound, every 0.12 s while asked for
    kWoodBossSmoke,   // wood room 24: the boss's smoke through the grab scene, every 0.05 s
    kBlockrockBossExposedSmoke,  // the first area's boss: smoke off its exposed body, every 0.15 s
    // The descent's final room, its digital breakdown: the camera's shake
    // (every 0.15 s), the overlays' strength (0.025 s) and pattern turn (0.035 s).
    kDigitalShake,
    kDigitalOverlayStrength,
    kDigitalOverlayTurn,
    kBattleSmoke,  // the final battle's falling smoke near the body in its last phase, every 0.5 s
    kSaturnGuardSmoke,  // the smoke off the Saturn boss while rocks guard it, every 0.1 s
    kKibukaHoleSmoke,   // the wasteland puppet's hole smokes after a royal bomb's catch, every 0.125 s
    kStarwormDust,      // the dust off the Starworm's first form in its idle, every 0.18 s
    // The final battle's wrecked hand: explosions every 0.18 s, smoke every 0.22 s.
    kWreckedHandBlasts,
    kWreckedHandSmoke,
    kSummonParticles,   // the particles round a summoning royal, every 0.111 s
    // The Saturn boss's spin: inward streaks (every 0.07 s), glow rings and
    // bolts (0.2 s each); the dust of its shockwaves running right and left
    // (0.045 s each); its glow's particles (0.2 s).
    kSaturnSpinStreaks,
    kSaturnSpinRings,
    kSaturnSpinBolts,
    kSaturnWaveDustRight,
    kSaturnWaveDustLeft,
    kSaturnGlowParticles,
    kChaseMuzzleParticles,  // house room 6: the chaser's laser gathering at its muzzle, every 0.075 s
    kHeliGunShot,  // the helicopter's extra gun shot in the harder setting, every 1.3 s while the gun fires
    // The forest's pull machine: the slam's smoke at the top (0.1 s); the
    // clap's sparks (0.08 s) and its smoke with its hum (0.1 s); the sweep's
    // sparks (0.05 s), smoke (0.1 s) and hum (0.1 s); the burst's smoke off
    // the left and the right bulge (0.1 s each) and its hum (0.12 s); the
    // swing's smoke as the floor lifts (0.1 s), its projectile draws (0.04 s,
    // 0.02 s while harder), sparks (0.05 s), hum (0.1 s) and trailing smoke
    // (0.06 s); the defeat's explosions (0.075 s).
    kPullSlamSmoke,
    kPullClapSparks,
    kPullClapSmoke,
    kPullSweepSparks,
    kPullSweepSmoke,
    kPullSweepHum,
    kPullBurstSmokeLeft,
    kPullBurstSmokeRight,
    kPullBurstHum,
    kPullSwingLiftSmoke,
    kPullSwingDraw,
    kPullSwingDrawHarder,
    kPullSwingSparks,
    kPullSwingHum,
    kPullSwingSmoke,
    kPullDefeatBlasts,
    // The forest's seeker: its steps closing in during a chase (0.16 s), the
    // sparks off it while shocked (0.15 s).
    kSeekerChaseSteps,
    kSeekerShockSparks,
    // The forest's carver: its glows while it can be hit (every 0.5 s).
    kCarverGlows,
    // The mountain pit's debris rain: small pieces (every 0.16 s), large
    // ones (0.451 s) and grey chunks (0.6 s); mountain room 44+: the
    // particles round a summoning royal (0.111 s).
    kPitRainSmall,
    kPitRainLarge,
    kPitRainChunks,
    kEyeRoomSummonParticles,
    // The final battle: a spark off its Saturn emitters (every 0.3 s); off
    // the riding eye projectiles a spark (0.3 s) and a puff (0.1 s); the
    // launched ones' trail (0.1 s).
    kSaturnEmitterSparks,
    kRidingEyeSparks,
    kRidingEyePuffs,
    kLaunchedEyeTrail,
    // The Starworm 2's collapse: off its hit point explosions (every 0.18 s)
    // and smoke (0.22 s); at its head a rumble with a shake (0.12 s),
    // explosions (0.04 s) and smoke (0.14 s). Its last struggle: sparks
    // (0.08 s), goop blasts (0.23 s), a rumble (0.16 s), floor hits (0.25 s).
    kCollapseHitPointBlasts,
    kCollapseHitPointSmoke,
    kCollapseHeadRumble,
    kCollapseHeadBlasts,
    kCollapseHeadSmoke,
    kStruggleSparks,
    kStruggleGoopBlasts,
    kStruggleRumble,
    kStruggleFloorHits,
    // The Omega sequence: the camera's tremor from the tunnel on (every 0.3 s
    // and every 0.511 s) and in the shaft (the same, on clocks of their own),
    // the shaft's impacts (4 s); in the boat fight the eye's goo (0.18 s),
    // the sparks of its spin (0.15 s), the boss's shots (1 s when low, 1.7 s
    // otherwise), the smoke (0.05 s) and debris (0.15 s) near the machine and
    // the drone (0.1 s); in the ending the blasts round the eye (0.05 s),
    // the rising tone (0.12 s) and the lights' explosions (0.05 s).
    kOmegaLateShakeA,
    kOmegaLateShakeB,
    kOmegaShaftShakeA,
    kOmegaShaftShakeB,
    kOmegaRockfall,
    kOmegaBoatGoo,
    kOmegaEyeSpinSparks,
    kOmegaBossShotLow,
    kOmegaBossShot,
    kOmegaBoatSmoke,
    kOmegaBoatDebris,
    kOmegaBoatDrone,
    kOmegaEndingBlasts,
    kOmegaEndingTone,
    kOmegaLightBlasts,
    // The mountain's Omega rooms: the shaft's falling debris (every 0.6 s),
    // the orbs' sparkle in the shaft (0.15 s) and in the chase (0.3 s), the
    // background swap's splashes (0.05 s), the three smoke streams under the
    // spinning controller (0.05 s, 0.2 s and 0.07 s), the tremor's debris
    // (0.03 s).
    kShaftDebris,
    kShaftOrbSparkle,
    kChaseOrbSparkle,
    kShaftSwapSplashes,
    kOmegaSmoke1,
    kOmegaSmoke2,
    kOmegaSmokeBits,
    kTremorDebris,
    // The third area's enemies of type 17, each shared by all of them: the
    // stomp's debris before (0.1 s) and after (0.07 s) its impact, the
    // stun's smoke (0.1 s); the burning slide's smoke (0.1 s), sparks
    // (0.08 s), flames (0.12 s), rays (0.1 s) and blasts (0.1 s).
    kType17StompDebris,
    kType17StompDebrisLoud,
    kType17StunSmoke,
    kType17BurnSmoke,
    kType17BurnSparks,
    kType17BurnFlames,
    kType17BurnRays,
    kType17BurnBlasts,
    // The concern's black boss: an afterimage every 0.05 s of a leap, the
    // charge's dust every 0.07 s and steps every 0.2 s, the punch's puffs
    // every 0.05 s.
    kBlackAfterimage,
    kBlackRunDust,
    kBlackRunSteps,
    kBlackPunchPuffs,
    // The city boss fight: its summon particles (every 0.111 s) and the
    // sparks around the creature and around its ball (every 0.3 s each);
    // the motes rising from the royal ally while he summons (every 0.111 s).
    kMotherSummonParticles,
    kMotherSparks,
    kMotherBallSparks,
    kRoyalSummonMotes,
    kPhaseEnemySlideSmoke,  // the concern's phase enemy: smoke every 0.08 s of its slide into the arena
    kPhaseEnemySpinWhir,    // the concern's phase enemy: its spin's whir every 0.1 s
    // The Inti fight: the shocked carrier's two tilts (0.5 s and 0.8 s),
    // the damaged controller's smoke (0.3 s) and its shakes of the body
    // part (0.3 s), the boss sprite (0.25 s) and the carrier (0.35 s); the
    // shock's sparks (0.08 s); the locked cog marker's smoke, one timer a
    // side (0.125 s); the debris' smoke (0.2 s) and the defeat's two
    // explosions (0.2 s and 0.1 s).
    kIntiJitterTilt,
    kIntiJitterTiltAgain,
    kIntiDamageSmoke,
    kIntiShakeBody,
    kIntiShakeSprite,
    kIntiShakeCarrier,
    kIntiShockSparks,
    kIntiSideOneSmoke,
    kIntiSideTwoSmoke,
    kIntiDebrisSmoke,
    kIntiExplosions,
    kIntiBlasts,
    // The Inti fight's gunners: the sparks of the dash shot and of the
    // aimed fire (0.1 s each), the slam's smoke (0.08 s); the final
    // sequence's smoke off the carrier (0.4 s).
    kIntiDashSparks,
    kIntiAimSparks,
    kIntiSlamSmoke,
    kIntiFinalSmoke,
    // The White's encounter: the view's shake in her glasses attack
    // (0.1 s), her dash's after-images (0.05 s), the seeds' spray (0.11 s).
    kWhiteGlassesShake,
    kWhiteAfterImages,
    kWhiteSeedSpray,
    // The forest's carver: its charge's exhaust bursts (every 0.1 s), its
    // rocking's sparks (0.25 s), its launch's rising explosions (0.1 s).
    kCarverChargeExhaust,
    kCarverRockingSparks,
    kCarverLaunchBlasts,
    // Its defeat: the last lap's explosions (0.1 s) and the crash's dust
    // (0.05 s); the wreck's lifts (0.4 s and 0.6 s) and smoke (0.15 s); the
    // lurch's smoke after a shove (0.1 s); the dig's smoke (0.075 s) and
    // rocks (0.8 s); the glint of the sword in the ceiling (0.5 s); the end
    // scene's blast (0.09 s) and its sounds (0.1 s).
    kCarverLastLapBlasts,
    kCarverCrashDust,
    kCarverWreckLift,
    kCarverWreckLiftLate,
    kCarverWreckSmoke,
    kCarverLurchSmoke,
    kCarverDigSmoke,
    kCarverDigRocks,
    kCarverSwordGlint,
    kCarverBlastEffects,
    kCarverBlastSounds,
    kMotherBallRoll,        // the city boss's rolling ball: its sound every 0.25 s
    // The city boss's defeat: its small explosions (every 0.05 s), its big
    // ones (0.1 s) and its rumble (0.18 s).
    kMotherDefeatBlasts,
    kMotherDefeatBigBlasts,
    kMotherDefeatRumble,
    // The city boss's summon: the sparks at the boss (every 0.25 s); the
    // summoned creature's trail (0.15 s), the camera's shake while it flies
    // (0.2 s) and the royal ally's shots at it (0.2 s).
    kMotherSummonSparks,
    kMotherCreatureTrail,
    kMotherCreatureShake,
    kMotherCreatureShots,
    // The epilogue's paired fight, the summoner's group, one set per copy
    // (A the house's room, B the extra rooms): the motes off the swing's
    // wind-up (every 0.111 s), the bubbles where its strike will land
    // (0.15 s), the motes off the stand's raised pose (0.111 s), the puffs
    // round the flashing summoner (0.3 s), and the light column's
    // particles on two clocks (0.06 s and 0.222 s).
    kSummonerSwingMotesA,
    kSummonerStrikeBubblesA,
    kSummonerStandMotesA,
    kSummonerPuffsA,
    kLightColumnFastA,
    kLightColumnSlowA,
    kSummonerSwingMotesB,
    kSummonerStrikeBubblesB,
    kSummonerStandMotesB,
    kSummonerPuffsB,
    kLightColumnFastB,
    kLightColumnSlowB,
    // The paired fight's attacker, one set per copy of the fight (the house's
    // room, then the extra rooms): its afterimages (every 0.3 s), its
    // particles (0.29 s), its two shakes (1 s and 2.8 s) and the drip of its
    // damaged anchor part (0.39 s).
    kRzAttackerAfterimage,
    kRzAttackerParticles,
    kRzAttackerShake,
    kRzAttackerLongShake,
    kRzAttackerDrip,
    kRzAttackerAfterimageExtra,
    kRzAttackerParticlesExtra,
    kRzAttackerShakeExtra,
    kRzAttackerLongShakeExtra,
    kRzAttackerDripExtra,
    kVanisherDeathPuffs,  // the vanisher's defeat: a puff at its sprite every 0.1 s
    kVanisherGasWarning,  // the vanisher's gas: the low-health warning every 0.22 s
    // The swordbirds fight's bird waves: a near bird every 2 ms, a far bird
    // every 5 ms (of game time), so one a tick each.
    kSwordbirdsNearBirds,
    kSwordbirdsFarBirds,
    // The fury of the second stronghold: its slam's shrinking rings (0.08 s)
    // and stun puffs (0.08 s), its bolts' sparks (0.1 s), its punch's trail
    // of blue puffs (0.05 s).
    kFurySlamRings,
    kFurySlamPuffs,
    kFuryBoltSparks,
    kFuryPunchTrail,
    kRoyalSummonSparks,  // the fury's royal ally: a spark over him every 0.111 s while he summons
    // The second stronghold's beast, its second form's rain: a falling
    // seed every 0.9 s, a spike thrown up under the player every 5 s.
    kBeastRainSeeds,
    kBeastRainSpikes,
    // Its first form: the goop spew's blasts (0.06 s) and shards (0.09 s),
    // the debris falling meanwhile (0.25 s), the sway's sound (0.6 s).
    kBeastSpewGoop,
    kBeastSpewShards,
    kBeastSpewDebris,
    kBeastSwaySound,
    // Its first form's death: the body's spray (0.05 s), its blobs of goop
    // (0.15 s), its blasts with their sounds (0.2 s).
    kBeastDeathGoopSpray,
    kBeastDeathGoopBlobs,
    kBeastDeathGoopBlasts,
    // Its second form: the goop dripping from its body as it climbs
    // (0.25 s); after its death the leaves drifting in from the top (1 s)
    // and from the right (1.11 s) and the goop dripping from its burst
    // part (0.25 s).
    kBeastClimbGoop,
    kBeastLeavesFromTop,
    kBeastLeavesFromRight,
    kBeastDeathGoop,
    // Its royal aftermath: a spark over the summoning royal every 0.111 s.
    kAftermathSummonSparks,
    kCount
};

// Once markers and every-N-seconds timers of frame "START"; the frame has
// room for 3 markers and 22 timers. Each title group adds its entries.
enum class StartMarker : int {
    kLogosMusic,   // the logos' music request, once per run of its window
    kBannerSlide,  // the title banners' sounds, once per slide
    kCount
};

enum class StartTimer : int {
    // The choice lists of the menu copies A and B: their repeats while a
    // direction is held, every 0.08 s.
    kChoiceDownA,
    kChoiceUpA,
    kChoiceRightA,
    kChoiceLeftA,
    kChoiceDownB,
    kChoiceUpB,
    kChoiceRightB,
    kChoiceLeftB,
    // The pause tabs' pulse behind the highlighted button, every 0.25 s
    // (only copy A runs the tabs).
    kTabPulseA,
    kSaveSlotGlowA,  // the save slots' glow on the chosen row, every 0.25 s
    kStatuePulseA,   // the statue screen's pulse behind the highlighted option, every 0.25 s
    kTweakSlotRippleA,  // the tweak screen's ripple at the highlighted slot, every 0.25 s
    kTweakListRippleA,  // the same at the chosen slot while its tweak is picked, every 0.25 s
    kCount
};

inline constexpr int kStartMarkerSlots = 3;
inline constexpr int kStartTimerSlots = 22;
static_assert(static_cast<int>(StartMarker::kCount) <= kStartMarkerSlots, "more once markers than the frame has");
static_assert(static_cast<int>(StartTimer::kCount) <= kStartTimerSlots, "more every-N-seconds timers than the frame has");

inline constexpr int kLevelMarkerSlots = 210;
inline constexpr int kLevelTimerSlots = 310;
static_assert(static_cast<int>(LevelMarker::kCount) <= kLevelMarkerSlots, "more once markers than the frame has");
static_assert(static_cast<int>(LevelTimer::kCount) <= kLevelTimerSlots, "more every-N-seconds timers than the frame has");

// A marker's start value: its event acts on the first tick after the
// frame's first on which its conditions hold.
inline constexpr int kMarkerUnset = -1;
// A timer's start value, far enough in the past that it fires on its first test.
inline constexpr double kTimerUnset = -9999999.0;
// A timer that fell this far behind the frame time restarts from it
// instead of firing on every tick until it catches up.
inline constexpr double kTimerMaxLag = 0.02;

// True on a tick on which the condition holds while it did not hold on the
// previous tick. The marker records every tick on which the condition
// holds; the event acts when that tick is not the one right after the last
// recorded one.
template <typename Marker>
    requires std::is_enum_v<Marker>
bool once(Frames& frames, Marker marker, bool condition) {
    if (!condition) {
        return false;
    }
    const auto i = static_cast<std::size_t>(marker);
    assert(i < frames.once_markers.size());
    int& last = frames.once_markers[i];
    const bool acts = frames.loop_count - last != 1;
    last = frames.loop_count;
    return acts;
}

// True when the frame time has reached the timer's last firing time plus
// `seconds`; the firing time then moves on by `seconds`, or to the frame
// time when it lags by more than kTimerMaxLag.
template <typename Timer>
    requires std::is_enum_v<Timer>
bool every(Frames& frames, Timer timer, double seconds) {
    const auto i = static_cast<std::size_t>(timer);
    assert(i < frames.every_timers.size());
    double& last = frames.every_timers[i];
    if (frames.frame_time < last + seconds) {
        return false;
    }
    last += seconds;
    if (frames.frame_time - last > kTimerMaxLag) {
        last = frames.frame_time;
    }
    return true;
}
