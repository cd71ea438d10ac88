#pragma once
// The activation bytes of the event groups: 132 for frame "Level", 16 for
// frame "START". A group runs while its byte is not 0. The names say what
// each group is; groups that are only known by their place (inside the
// tool, enemy, area or HUD groups) keep their number until the code that
// owns them names them.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "runtime/frames.h"

enum class LevelFlag : int {
    kLoadRoom = 0,
    kInputState = 1,
    kLevelGroups = 2,
    kWarpsAndLootMarkers = 3,
    kPauseRequest = 4,
    kPauseLock = 5,
    kGameplay = 6,
    kPlayerDamage = 7,
    kPlayerMovement = 8,
    kPlayerWorld = 9,
    kToolPickups = 10,
    kChargedSpecials = 11,
    kElectricCharge = 12,
    // 13 to 20: the groups inside the tools of the three characters.
    kLiftAndThrow = 13,
    kGroundPound = 14,
    kWrenchMoves = 15,
    kTumble = 16,
    kShotgunAim = 17,
    kShotgunMelee = 18,
    kSwordAttack = 19,
    kSwordBlock = 20,
    kPlayerAnimationState = 21,
    kHitboxLifetimes = 22,
    kRoomScenes = 23,
    kEndResults = 24,
    kEndingSequence = 25,
    kRzFight = 26,
    kTagteamFight = 27,
    kCameraAndMinimap = 28,
    kFade = 29,
    kEnemySizes = 30,
    kEnemyTimers = 31,
    kEnemyDamage = 32,
    kEnemySubtractive = 33,
    kNpcs = 34,
    kLevelMechanics = 35,
    // 36 to 106: groups inside the shared enemy-kind groups and the area groups.
    kThrownExplosives = 36, kSkullBombs, kArmedAgents, kMinaShooting,
    // 40 to 48: the first area's group: the kind roots of its six enemy
    // types (on from the Level's start), then its three set pieces.
    kBlockrockWalkers = 40, kBlockrockCrawlers, kBlockrockDroppers, kBlockrockChargers, kBlockrockRollers,
    kBlockrockFlyers, kFightersScene, kBlockrockBossFight, kHideAndShootChase,
    // 49 to 53: the wasteland's group: the kind groups of its hopping
    // spitters (type 7), bomb throwers (8) and fliers (10), on from the
    // Level's start, then its two fights, which scenes switch on.
    kWastelandSpitters = 49, kWastelandBombThrowers, kWastelandFliers, kKibukaBossFight, kHelicopterBossFight,
    // 54 to 60: the third area's group: the kind groups of its biters (type
    // 12), walkers (13), riders and crawlers (14), spitters (16),
    // barricades (17), soldiers (18) and shielders (19), on from the
    // Level's start.
    kIsiBiters = 54, kIsiWalkers, kIsiCrawlers, kIsiSpitters, kIsiBarricades, kIsiSoldiers, kIsiShielders,
    // The middle areas' fights and set pieces, which their stories switch on
    // and off: the Inti machine and the White of area "isi", the forest's
    // pull machine, carver machine and hide-and-seek, the tower's Silver.
    kIntiFight = 61, kWhiteEncounter = 62,
    // 63 to 68: the forest's group: the kind roots of its six enemy types
    // (on from the Level's start): the floaters (type 20), the route riders
    // (21), the surface crawlers (22), the pounders (23), the ring racers
    // (24) and the turrets (31).
    kShockwoodFloaters = 63, kShockwoodRouteRiders, kShockwoodCrawlers, kShockwoodPounders, kShockwoodRingRacers,
    kShockwoodTurrets,
    kPullMachine = 69, kCarverFight = 70, kStealth = 71,
    // 72 to 74 and 76 to 78: the kind groups of the tower (types 25, 26 and
    // 27) and of the mountain (28, 29 and 30), on from the Level's start;
    // 79 and 80: the mountain's creature fight in the dark cave and its
    // Omega sequence, which its story switches on.
    kTowerWatchmen = 72, kTowerCrawlers, kTowerElites,
    kSilverFight = 75,
    kMountainOrbitingEyes = 76, kMountainChargingEyes, kMountainPods, kDarkCaveFight, kOmegaSequence,
    // 81 to 84: the concern's group: the groups of its rushers, crawling
    // shooters, egg throwers and armoured grenadiers, on from the Level's
    // start.
    kConcernRushers = 81, kConcernShooters, kConcernThrowers, kConcernGrenadiers,
    // 85 and 86: the concern's shield boss's phase enemy and its black
    // fight, which its story switches on.
    kConcernPhaseEnemy = 85, kConcernBlackFight = 86,
    // 87 and 88: the city's rocks and triggered shooters, on from the
    // Level's start; 89 its boss fight, which its story switches on.
    kCityRocks = 87, kCityShooters = 88,
    kMotherFight = 89,
    // 90 and 91: the second stronghold's swinging weights (type 38) and
    // walkers (type 39), on from the Level's start.
    kSwingingWeights = 90, kStrongholdWalkers = 91,
    // 92 to 94: the three fights of area "concernb", which its story switches
    // on: the grabber (Mendelejev), the vanisher (Nobel) and the swordbirds.
    kGrabberFight = 92, kVanisherFight = 93, kSwordbirdsFight = 94,
    kFuryFight = 95,  // the fury fight of the hub, in two encounters, which its story switches on
    kStrongholdFight5 = 96,
    kFinaleWalkers = 97,  // the final area's walking enemies (kind 40), on from the Level's start
    kFinaleSlimes = 98,  // the final battle's slimes (kind 42), on from the Level's start
    kNightmareHost = 99,  // the final area's kind-43 host, on from the Level's start
    kLastBossFirstForm = 100, kStarwormMovement = 101,
    kDescentSpawns = 102,  // the final area's enemies pouring into a descent arena
    kFinalBattle = 103,
    kNightmareStalks = 104,  // the nightmare of the stalks, which the house's night starts
    kSaturnBossFight = 105,  // the last boss, fought as an enemy in the final room
    kFinalCompanion = 106,   // Mina beside the player in the Saturn fight
    // 107 to 109: the groups of the level-wide object update.
    kGenericLevelObjects = 107,
    kRoomWeather = 108,
    kEffectMotion = 109,
    kTremors = 110,
    kEffectsUpdate = 111,
    // 112 to 119: groups inside the HUD and menu root.
    kHud112 = 112,
    kDialogueBox = 113,  // set while text objects exist
    kLetters = 114,      // set while letters exist, or a box was handled in this tick
    kHud115, kHud116, kHud117, kHud118, kHud119,
    kObject35Group = 120,
    kRoomEntryOnce = 121,
    kWeather = 122,
    kPlayerDeath = 123,
    kPauseRange = 124,
    kStoryDispatch = 125,
    kRoomExit = 126,
    kAmbienceLoop = 127,
    kMusic = 128,
    kSharedRoutines = 129,
    kSpawners = 130,
    kCheckpointRoutines = 131,
};

static_assert(static_cast<int>(LevelFlag::kHideAndShootChase) == 48);

inline constexpr int kLevelFlagCount = Frames::kLevelGroupFlags;
static_assert(static_cast<int>(LevelFlag::kCheckpointRoutines) == kLevelFlagCount - 1);

// A Level flag given by its byte offset: flag = offset - 0x152a.
constexpr LevelFlag level_flag_at_offset(int offset) {
    return static_cast<LevelFlag>(offset - 0x152a);
}
static_assert(level_flag_at_offset(0x1530) == LevelFlag::kGameplay);
static_assert(level_flag_at_offset(0x15ab) == LevelFlag::kSharedRoutines);
static_assert(level_flag_at_offset(0x1567) == LevelFlag::kIntiFight);
static_assert(level_flag_at_offset(0x1570) == LevelFlag::kCarverFight);
static_assert(level_flag_at_offset(0x1569) == LevelFlag::kShockwoodFloaters);
static_assert(level_flag_at_offset(0x156e) == LevelFlag::kShockwoodTurrets);
static_assert(level_flag_at_offset(0x157b) == LevelFlag::kConcernRushers);
static_assert(level_flag_at_offset(0x157e) == LevelFlag::kConcernGrenadiers);
static_assert(level_flag_at_offset(0x157f) == LevelFlag::kConcernPhaseEnemy);
static_assert(level_flag_at_offset(0x1580) == LevelFlag::kConcernBlackFight);
static_assert(level_flag_at_offset(0x1583) == LevelFlag::kMotherFight);
static_assert(level_flag_at_offset(0x1586) == LevelFlag::kGrabberFight);
static_assert(level_flag_at_offset(0x1588) == LevelFlag::kSwordbirdsFight);

enum class StartFlag : int {
    kInputState = 0,
    kMenuInput = 1,
    kLogos = 2,
    kUnused3 = 3,
    kTitleScreen = 4,
    kGameOver = 5,
    kAmbience = 6,
    kMusic = 7,
    kTitleMenu = 8,
    kUnused9 = 9,
    kDialogueBox = 10,
    kLetters = 11,
    kNumberDisplays = 12,
    kSharedRoutines = 13,
    kUnused14 = 14,
    kTremorKeys = 15,
};

inline constexpr int kStartFlagCount = Frames::kStartGroupFlags;
static_assert(static_cast<int>(StartFlag::kTremorKeys) == kStartFlagCount - 1);

inline bool flag(const Frames& frames, LevelFlag f) {
    return frames.level_group_flags[static_cast<std::size_t>(f)] != 0;
}
inline bool flag(const Frames& frames, StartFlag f) {
    return frames.start_group_flags[static_cast<std::size_t>(f)] != 0;
}
inline void set_flag(Frames& frames, LevelFlag f, bool on) {
    frames.level_group_flags[static_cast<std::size_t>(f)] = on ? 1 : 0;
}
inline void set_flag(Frames& frames, StartFlag f, bool on) {
    frames.start_group_flags[static_cast<std::size_t>(f)] = on ? 1 : 0;
}

// The gate of a routine definition: the flags of its enclosing groups,
// outermost first, all set.
template <typename Flag>
bool flags_open(const Frames& frames, std::initializer_list<Flag> gates) {
    for (Flag f : gates) {
        if (!flag(frames, f)) return false;
    }
    return true;
}

// A group behind one Level flag: a table of them runs in order, each while
// its flag is set.
struct GatedGroup {
    LevelFlag gate;
    void (*run)(Frames&);
};

inline void run_gated_groups(Frames& frames, std::span<const GatedGroup> groups) {
    for (const GatedGroup& group : groups) {
        if (flag(frames, group.gate)) group.run(frames);
    }
}
