#pragma once
// NPC (86): enemies and the other non-player characters. The indexes are
// those its setters bind its names to (game/definitions/named_variables.h),
// in the order of those names.
#include "game/definitions/object_type_table.h"

inline constexpr int kNpcList = type_list("NPC");

// Alterable values.
inline constexpr int kNpcSet = 0;
inline constexpr int kNpcId = 1;
inline constexpr int kNpcType = 2;
inline constexpr int kNpcVulnerable = 3;
// "vulnerable" of a dying enemy (at or below), and of one whose body goes.
inline constexpr double kNpcVulnerableDying = -100;
inline constexpr double kNpcVulnerableRemoved = -110;
inline constexpr int kNpcHealth = 4;
// The line of the enemies that are beaten before they die (the isi
// soldiers and shielders, the tag-team fighters): their "health" starts
// above it and they are beaten at or below it.
inline constexpr double kBeatenHealth = 1000;
inline constexpr int kNpcMaxHealth = 5;
inline constexpr int kNpcSpeed = 6;
inline constexpr int kNpcSpeed2 = 7;
inline constexpr int kNpcMaxSpeed = 8;
inline constexpr int kNpcMaxFall = 9;
inline constexpr int kNpcWidth = 10;
inline constexpr int kNpcHeight = 11;
inline constexpr int kNpcX = 12;
inline constexpr int kNpcY = 13;
inline constexpr int kNpcDecelerate = 14;
inline constexpr int kNpcGravity = 15;
inline constexpr int kNpcMoving = 16;
inline constexpr int kNpcDirection = 17;
inline constexpr int kNpcColliding = 18;
inline constexpr int kNpcEnabled = 19;
inline constexpr int kNpcLiftable = 20;
inline constexpr int kNpcStompable = 21;
inline constexpr int kNpcAir = 22;
inline constexpr int kNpcVariable = 23;
inline constexpr int kNpcInvincible = 24;
inline constexpr int kNpcAngle = 25;
inline constexpr int kNpcHurtful = 26;
inline constexpr int kNpcDeathStyle = 27;
inline constexpr int kNpcSeeMe = 28;
inline constexpr int kNpcDrop = 29;
inline constexpr int kNpcFall = 30;
inline constexpr int kNpcCheckAgainst = 31;
inline constexpr int kNpcWeakAngle = 32;
inline constexpr int kNpcHitPlatform = 33;
inline constexpr int kNpcNotEnemy = 34;
inline constexpr int kNpcInvinciSound = 35;
inline constexpr int kNpcHardStomp = 36;
inline constexpr int kNpcHitBy = 37;
// Its code for a hit by the companion's shot.
inline constexpr double kHitByCompanionShot = 6;
inline constexpr int kNpcFindPlayer = 38;
// The sight asked for (the controlled character, or the companion's marker)
// and what it found there.
inline constexpr double kFindPlayerAsked = -1;
inline constexpr double kFindPlayerSeen = -2;
inline constexpr double kFindMarkerAsked = -589;
inline constexpr double kFindMarkerSeen = -590;
inline constexpr int kNpcFindInterval = 39;
inline constexpr int kNpcRoller = 40;
// How the forest's ambush soldiers woke (kNpcRoller): hit by a shot, or at
// the ambush's time-out.
// A soldier of kind 18 starts beaten at the first, alerted at the second.
inline constexpr double kRollerWokenByShot = -1;
inline constexpr double kRollerTimedOut = -2;
inline constexpr int kNpcGoodSight = 41;
inline constexpr int kNpcDeathPause = 42;
inline constexpr int kNpcOnScreen = 43;
inline constexpr int kNpcLastDamage = 44;
inline constexpr int kNpcCutscene = 45;
inline constexpr int kNpcStompedWait = 46;
inline constexpr int kNpcQuads = 47;
inline constexpr int kNpcLight = 48;
inline constexpr int kNpcUsurper = 49;
inline constexpr int kNpcUsurpY = 50;
inline constexpr int kNpcUsurperLive = 51;
// "liftable": 0 not liftable (its platform probe grows with its fall speed),
// 1 can be lifted (where a thrown one lands), 2 being lifted, 3 carried (no
// gravity, never stands on a carrier), 4 thrown (keeps its speed at walls
// until its first landing).
inline constexpr double kLiftableNot = 0;
inline constexpr double kLiftableFree = 1;
inline constexpr double kLiftableLifting = 2;
inline constexpr double kLiftableCarried = 3;
// "variable" of a box key: not fitted yet, then fitted into a locked chest.
inline constexpr double kBoxKeyUnfitted = 100;
inline constexpr double kBoxKeyFitted = 101;
inline constexpr double kLiftableThrown = 4;
// "stompable": -1 never (the player is flipped away), 1 can be stomped, 2
// squashed by a fall, 3 by a ground pound.
inline constexpr double kStompableNever = -1;
inline constexpr double kStompableYes = 1;
inline constexpr double kStompedByFall = 2;
inline constexpr double kStompedByPound = 3;
// Alterable strings.
inline constexpr int kNpcStrData = 0;
// A soldier's or shielder's "data" that keeps its defeat in the progress.
inline constexpr double kDataRememberDefeat = 9;
inline constexpr int kNpcStrWeaknesses = 1;
inline constexpr int kNpcStrMemory = 2;
inline constexpr int kNpcStrWeakMulti = 3;
inline constexpr int kNpcStrStartPos = 4;
// The common weakness strings: one entry for each kind of blow, 1 hurts,
// 0 deflects, -1 passes through; the seventh, the stomp, is 0 in all three.
inline constexpr const char* kWeaknessesOpen = "1,1,1,1,1,1,0,1,1,1,1";
inline constexpr const char* kWeaknessesDeflectAll = "0,0,0,0,0,0,0,0,0,0,0";
inline constexpr const char* kWeaknessesPassThrough = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
// Every blow passes through, the stomp too.
inline constexpr const char* kWeaknessesPassAll = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";

// Enemy kinds (value "type") whose code is shared by every area.
inline constexpr double kThrownExplosive = 9;
// The thrown explosive that is a bomb (its "variable"); its sprite's value 39
// is 1 while it is electrified.
inline constexpr double kExplosiveBomb = 2;
inline constexpr double kSkullBomb = 11;
// The first area's six enemy types, each an NPC paired with a drawn body
// whose value 3 is the NPC's "id": a walker (Object248), a surface crawler
// (Object249), a ceiling dropper (Object247), a charger (Object5), a
// roller (Object6) and a spinning flyer (Object70).
inline constexpr double kBlockrockWalker = 1;
inline constexpr double kBlockrockCrawler = 2;
inline constexpr double kBlockrockDropper = 3;
inline constexpr double kBlockrockCharger = 4;
inline constexpr double kBlockrockRoller = 5;
inline constexpr double kBlockrockFlyer = 6;
// House room 6: the chaser of the hide-and-shoot chase, and the alien that
// stands in the cover block the chase ends by breaking.
inline constexpr double kChaserType = -151;
inline constexpr double kCoverBlockAlienType = -951;
// The wasteland's three enemy kinds: a hopping spitter, a burrowing bomb
// thrower and a rebounding flier.
inline constexpr double kWastelandSpitter = 7;
inline constexpr double kWastelandBombThrower = 8;
inline constexpr double kWastelandFlier = 10;
// The wasteland puppet fight's hit body, and the placeholder the agent
// stands at while the puppet fights.
inline constexpr double kKibukaHitBody = 555;
inline constexpr double kAgentPlaceholder = 1000;
// The helicopter fight: the companion Tolo's body, the helicopter's hit
// body, and the thrown explosive's kind ("variable") of Tolo's bombs.
inline constexpr double kToloNpc = -88;
inline constexpr double kHeliHitBody = -89;
inline constexpr double kExplosiveToloBomb = 4;
// The thrown explosive's kind of the bombs the helicopter drops in its
// second encounter.
inline constexpr double kExplosiveHeliBomb = 5;
// The thrown explosive that is an egg, which the concern's egg throwers throw.
inline constexpr double kExplosiveEgg = 6;
// The forest's six enemy types: a floater (drawn by an Object192), a
// route rider (Object216), a surface crawler (Object8), a pounder
// (Object264), the ring racer that the carver launches (Object11) and a
// turret (Object61).
inline constexpr double kShockwoodFloater = 20;
inline constexpr double kShockwoodRouteRider = 21;
inline constexpr double kShockwoodCrawler = 22;
inline constexpr double kShockwoodPounder = 23;
inline constexpr double kShockwoodRingRacer = 24;
inline constexpr double kShockwoodTurret = 31;
// A ring racer's "variable" when the carver launched it.
inline constexpr double kLaunchedByCarver = 1;
// The forest's set pieces: the pull machine's boss target, the carver
// machine (its health is the fight's), and the hide-and-seek's seeker.
inline constexpr double kPullMachineTarget = -76;
inline constexpr double kCarverNpc = -500;
inline constexpr double kStealthSeeker = -74;
// The tag-team fight's bodies: fighter k's is of type kCornerBodyTypeBase - k.
inline constexpr double kCornerBodyTypeBase = -2000;
inline constexpr double kCornerBody1 = -2001;
inline constexpr double kCornerBody2 = -2002;
// Value 3 of each of those bodies.
inline constexpr int kEnemyBodyNpcId = 3;
// The first area's boss: the hurt boxes of its weak spot and of its exposed
// body.
inline constexpr double kBossWeakSpotHurtBox = -10;
inline constexpr double kBossBodyHurtBox = -11;
// The hidden body a tether's grip rides on; its "variable" is its swing state.
inline constexpr double kTetherBody = -8116;
// The companion agents: the walking bodies of Mina, Royal and Elro.
inline constexpr double kMinaAgent = 100;
inline constexpr double kRoyalAgent = 101;
inline constexpr double kElroAgent = 102;
// An agent's mode (the progress key "<kind>mode"): following the player,
// aiming, resting.
inline constexpr double kAgentFollow = 1;
inline constexpr double kAgentAiming = 4;
inline constexpr double kAgentRest = 5;
// Mina's modes in the first area's boss fight: following (kAgentFollow),
// walking to her firing place while the player hangs on the spear, taking
// aim, firing (kAgentAiming), and the jump stage's cue (kAgentRest).
inline constexpr double kAgentAssistWalking = 2;
inline constexpr double kAgentAssistAiming = 3;
// The allies' modes in the city boss fight beside kAgentFollow (standing),
// kAgentAiming and kAgentRest (sheltering from the head shots): running to
// the player, waiting by the player, and moved by the fight's script.
inline constexpr double kAgentRunToPlayer = 10;
inline constexpr double kAgentWaitByPlayer = 11;
inline constexpr double kAgentScripted = 50;
// The forest cave's enemies: its soldiers, and the kind after them; both
// take the cave's weak points.
inline constexpr double kCaveSoldierNpc = 18;
inline constexpr double kCaveEnemyNpcLast = 19;
// The second stronghold's bosses: the hit body of each of its fights.
inline constexpr double kStrongholdBoss = 1005;
// The second stronghold's hazards: a weight swinging on a chain (drawn by
// an Object171) and a walker (drawn by an Object185), each linked to its
// sprite by its "id".
inline constexpr double kSwingWeightNpc = 38;
inline constexpr double kStrongholdWalkerNpc = 39;
// The isi boss room's hit bodies: the Inti machine's, and the White's, which
// carries the N_White sprite.
inline constexpr double kIntiHitBody = -16;
inline constexpr double kWhiteHitBody = -46;
// A body carried under the Inti machine's drum core.
inline constexpr double kIntiDrumBody = -10;
// Ash, the archer of the forest's sneaking sequence.
inline constexpr double kAshNpc = -74;
// The White's body in isi room 14, whose health the boss bar shows.
inline constexpr double kWhiteBody = -77;
// The third area's biter under water (drawn by an Object139), its
// patrolling walker (Object145), the soft creature (Object146) that rides
// each walker or crawls along a surface, and its surface spitter.
inline constexpr double kIsiBiter = 12;
inline constexpr double kIsiWalker = 13;
inline constexpr double kIsiCrawler = 14;
inline constexpr double kIsiSpitter = 16;
// The "variable" of a type-14 creature that crawls; a rider's is its
// walker's "id".
inline constexpr double kCrawlerVariant = -1;
// The third area's enemy of type 17, whose bodies are the barricades
// (Object167); its "id" is its barricade's link.
inline constexpr double kBarricadeNpc = 17;
// The soldiers of the isi raid: a soldier, drawn by an N_Soldier, and a
// shielder, drawn by an N_Shielder; the sprite's value 0 is the NPC's "id".
inline constexpr double kSoldierNpc = 18;
inline constexpr double kShielderNpc = 19;

// The tower's watchmen, which a watchman battle clears with their parts,
// and its elite soldiers.
inline constexpr double kTowerWatchmanNpc = 25;
inline constexpr double kTowerEliteNpc = 27;
// The tower's crawlers (type 26) and the mountain's orbiting eyes (28),
// charging eyes (29) and pods (30).
inline constexpr double kTowerCrawlerNpc = 26;
inline constexpr double kMountainOrbitingEyeNpc = 28;
inline constexpr double kMountainChargingEyeNpc = 29;
inline constexpr double kMountainPodNpc = 30;
// The boss that fights the player on the Omega sequence's boat.
inline constexpr double kOmegaBoatBossNpc = -80;
// The tower boss Silver's body, made from his picture when the fight starts.
inline constexpr double kSilverBossNpc = -159;
// The mountain creature's hit parts: the second attacker's part, the
// creature's contact box, the part that hangs at its part 10, and its
// core, whose health decides the fight.
inline constexpr double kCreatureAttackerPart = -696;
inline constexpr double kCreatureContactBox = -697;
inline constexpr double kCreaturePart10Npc = -698;
inline constexpr double kCreatureCore = -699;
// The final area's enemies: the two kinds that stir the descent's rockets
// (and that its final room's developer key makes), its boss bodies that the
// developer key kills, and the last boss fought as an enemy.
inline constexpr double kFinaleEnemyFirst = 40;
inline constexpr double kFinaleEnemySecond = 41;
inline constexpr double kFinaleBossBody = -159;
// An NPC of the final battle that the hanging hand's break clears away.
inline constexpr double kFinaleHangingNpc = -160;
inline constexpr double kLastBossNpc = -666;
inline constexpr double kFinaleEnemyThird = 42;
inline constexpr double kFinaleEnemyFourth = 43;
// The Saturn boss's shockwaves: enemies of the second kind marked by
// their "maxspeed"; and the companion who fights beside the player.
inline constexpr double kSaturnShockwaveMark = -686;
inline constexpr double kFinalCompanionNpc = -222;
// The epilogue's paired fight: the invisible hit boxes of the summoner and
// of the attacker (whose health is the fight's).
inline constexpr double kSummonerHitBox = -2222;
inline constexpr double kAttackerHitBox = -2223;
// The concern's black boss: the NPC that carries its numbers (the
// N_Black2 sprite follows it); its minions are flyers (kBlockrockFlyer).
inline constexpr double kBlackBossNpc = 5002;
// The city: its rocks, and the boss fight's hit targets: the body box that
// hurts and blocks the player, the head, and the rider's body.
inline constexpr double kCityRockNpc = 36;
// The city's triggered shooters, each with an Object151 body.
inline constexpr double kCityShooterNpc = 37;
inline constexpr double kMotherBodyBox = 5997;
inline constexpr double kMotherHeadTarget = 5998;
inline constexpr double kMotherRiderTarget = 6000;
// The hit target of the creature the city boss summons.
inline constexpr double kMotherCreatureTarget = 5999;
// The concern's four enemy kinds, each an NPC paired with a drawn body:
// the rusher (Object79), the crawling shooter (Object80), the egg thrower
// (Object81) and the armoured grenadier (N_HazardArmor).
inline constexpr double kConcernRusherNpc = 32;
inline constexpr double kConcernShooterNpc = 33;
inline constexpr double kConcernThrowerNpc = 34;
inline constexpr double kConcernGrenadierNpc = 35;
// The concern's phase enemy: the NPC that carries its numbers (its
// Object77 body follows it) and its shield.
inline constexpr double kPhaseEnemyNpc = 624;
inline constexpr double kPhaseEnemyShieldNpc = 623;
// The contras of the second stronghold's vanisher fight: the hit body of
// each, linked by its "variable" to its N_Contra sprite.
inline constexpr double kVanisherContraNpc = 1006;
// The ordinary enemies that the Saturn boss's defeat kills.
inline constexpr double kFinaleOrdinaryEnemies[] = {1, 20, 7, 4, 10, kFinaleEnemyFirst};
// The second stronghold's beast: the hit body under each of its cores (its
// "variable" the core's number), the first form's body target, and the
// second form's body.
inline constexpr double kBeastCoreNpc = -85;
inline constexpr double kBeastBodyTarget = -86;
inline constexpr double kBeastSecondBody = -87;
