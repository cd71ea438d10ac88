// A story checkpoint: the progress store rebuilt as if the story had been
// played up to that point, and the room play begins in. The loader only
// adds missing keys and changes present ones, in a fixed order, so it is
// applied over whatever the start frame prepared; each step is a list of
// operations walked by one loop.
#include <iterator>
#include <span>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"

namespace story_checkpoints_cpp {

// Tells apply how to read the other fields of a CheckpointOp, so key, text and n change meaning
// from kind to kind. load_story_checkpoint walks kSteps in ascending order, passes over steps
// above the requested checkpoint or meant for another build, and hands the rest to apply one
// operation at a time. Because steps add up, a later kSet or kStart replaces an earlier one, while
// the first kInsert of a key wins until something removes it. Results land in the progress and
// working stores, the two start-place globals and a few live objects. The checkpoint number stays
// in frames.params throughout, so routines called on the way must not disturb it.
enum CheckpointOpKind : int {
    kInsert,          // progress key = number n[0], or text when given; only when absent
    kSet,             // the same, only when present
    kRemove,          // progress key
    kSetFromKey,      // progress key = the number held in the key named by text
    kInsertWorking,   // working key = n[0], only when absent
    kRemoveWorking,   // working key
    kStart,           // start area (key) and room (text)
    kDemoRoom,        // the start room (text) in the demo build
    kDemoFaceLeft,    // the player controller faces left in the demo build
    kHudParts,        // the reference object's HUD parts shown = n[0]
    kLauncherGunUsed,  // the launcher's special shot = n[0]
    kBlowDoors,       // door n[0], blocks 1 to n[1]
    kElevatorRow,     // row n[0] of the elevator stations: x n[1], y n[2], area (key), room (text), map n[3], n[4]
    kRespawnWhenExactly,    // at checkpoint n[0] only: respawn as character n[1]
    kNoticesWhenExactly,    // at checkpoint n[0] only: the notice queue = text
    kMapScreen,       // the level controller's map screen switch = n[0]
    kMarkMapCell,     // map cell (n[0], n[1]) marked visited
    kPlayerIdle,      // the player sprite's "idle" = n[0]
};

// One operation of a step. Designated initializers must follow the declaration order kind, key,
// text, n. Anything left out is null or zero, so a kSet with neither text nor n writes the number
// 0. For kInsert and kSet a non-null text selects the string form, and "" counts as text: party =
// "" stores an empty string, not a number. The pointers refer to string literals, so nothing here
// owns or frees them.
struct CheckpointOp {
    CheckpointOpKind kind;
    const char* key = nullptr;
    const char* text = nullptr;
    double n[5] = {};
};

// What an elevator station row holds in its second cell.
constexpr double kElevatorStationKind = 39;
constexpr double kFaceLeft = -1;
// Ten flags, the first four on. Steps replace the whole string instead of one flag, so each new
// value has to repeat the flags that stay on: step 36 adds the sixth, step 64 has the first seven
// on and step 66 the first eight.
constexpr const char* kDefaultWarps = "1,1,1,1,0,0,0,0,0,0";

// Lays down the keys that later steps change with kSet; without the inserts of party, village17
// and bullets here, those changes would do nothing on a store that lacks the keys. An insert
// followed by a set forces a value whatever was there before: 70+roadblock is added as 0 if
// absent, then set, so it ends as 1 either way. The set of objective likewise returns an older
// value to 0, because the loader has made sure that key exists.
constexpr CheckpointOp kStep0[] = {
    {.kind = kInsert, .key = "tools", .text = "1,0,0,0,"},
    {.kind = kInsert, .key = "bullets", .text = "1,0,0,0,"},
    {.kind = kInsert, .key = "party", .text = ""},
    {.kind = kInsert, .key = "-cutscbirds", .n = {1}},
    {.kind = kInsert, .key = "boss1", .n = {0}},
    {.kind = kInsert, .key = "gotawrench", .n = {1}},
    {.kind = kInsert, .key = "cutsc1", .n = {3}},
    {.kind = kInsert, .key = "-boss11", .n = {1}},
    {.kind = kInsert, .key = "boss11", .n = {1}},
    {.kind = kInsert, .key = "help", .n = {99}},
    {.kind = kInsert, .key = "village17", .n = {0}},
    {.kind = kInsert, .key = "67+roadblock", .n = {0}},
    {.kind = kInsert, .key = "25+roadblock", .n = {0}},
    {.kind = kInsert, .key = "15+roadblock", .n = {0}},
    {.kind = kInsert, .key = "29+roadblock", .n = {0}},
    {.kind = kInsert, .key = "69+roadblock", .n = {0}},
    {.kind = kInsert, .key = "70+roadblock", .n = {0}},
    {.kind = kInsert, .key = "66+roadblock", .n = {0}},
    {.kind = kInsert, .key = "100+roadblock", .n = {0}},
    {.kind = kInsert, .key = "110+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+blocky+4+3786240", .n = {0}},
    {.kind = kInsert, .key = "lock+blocky+9+618240", .n = {0}},
    {.kind = kInsert, .key = "key+blocky+10+675840", .n = {0}},
    {.kind = kInsert, .key = "keymaster+blocky+10++2320+544", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kSet, .key = "70+roadblock", .n = {1}},
    {.kind = kStart, .key = "blocky", .text = "11+"},
};
// Takes the place of kStep0 when the build switch is 1; the two share threshold 0 and cannot both
// run. It still inserts bullets, party and village17, which later steps rely on being present, but
// leaves out the roadblock, lock and key entries. Some of those arrive later anyway: 110+roadblock
// is inserted again by step 9, which matters only when this shorter list was used.
constexpr CheckpointOp kStep0Demo[] = {
    {.kind = kInsert, .key = "tools", .text = "1,0,0,0,"},
    {.kind = kInsert, .key = "bullets", .text = "1,0,0,0,"},
    {.kind = kInsert, .key = "gotawrench", .n = {1}},
    {.kind = kInsert, .key = "party", .text = ""},
    {.kind = kInsert, .key = "boss1", .n = {0}},
    {.kind = kInsert, .key = "cutsc1", .n = {3}},
    {.kind = kInsert, .key = "help", .n = {99}},
    {.kind = kInsert, .key = "village17", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kStart, .key = "blocky", .text = "14+1"},
};
// stackslots has to be set before stackactive copies it, otherwise the copy would take the older
// number: with both keys present, stackslots becomes 3 and stackactive then reads 3. No step
// inserts either key, so both changes depend on the store already holding them.
constexpr CheckpointOp kStep1[] = {
    {.kind = kSet, .key = "stackslots", .n = {3}},
    {.kind = kSetFromKey, .key = "stackactive", .text = "stackslots"},
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kSet, .key = "village17", .n = {11}},
    {.kind = kSet, .key = "stackslots", .n = {3}},
    {.kind = kInsert, .key = "78+roadblock", .n = {0}},
    {.kind = kInsert, .key = "petra", .n = {3}},
    {.kind = kInsert, .key = "turkosa", .n = {3}},
    {.kind = kInsert, .key = "chemico", .n = {3}},
    {.kind = kStart, .key = "blocky", .text = "12+"},
};
// The leticia keys are first set and then inserted, which covers both cases: a present key is
// overwritten by the set, and an absent one is passed over by the set and created by the insert.
// Either way leticia_banner ends as 2 and leticia_nobanner as 1. bgm_lock has no such insert, so
// it is only reset when it already exists.
constexpr CheckpointOp kStep2[] = {
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kSet, .key = "village17", .n = {21}},
    {.kind = kSet, .key = "objective", .n = {1729}},
    {.kind = kSet, .key = "leticia_banner", .n = {2}},
    {.kind = kSet, .key = "leticia_nobanner", .n = {1}},
    {.kind = kInsert, .key = "leticia_banner", .n = {2}},
    {.kind = kInsert, .key = "leticia_nobanner", .n = {1}},
    {.kind = kSet, .key = "bgm_lock", .n = {0}},
    {.kind = kStart, .key = "desert", .text = "2+"},
};
// Leaves party and objective alone, so checkpoint 3 keeps the empty party and the 1729 written by
// step 2. The other entries are inserts, which keep any value the store already had for those
// keys.
constexpr CheckpointOp kStep3[] = {
    {.kind = kSet, .key = "village17", .n = {22}},
    {.kind = kInsert, .key = "86+roadblock", .n = {0}},
    {.kind = kInsert, .key = "87+roadblock", .n = {0}},
    {.kind = kInsert, .key = "88+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+desert+10+230400", .n = {0}},
    {.kind = kInsert, .key = "lock+desert+16+311040", .n = {0}},
    {.kind = kInsert, .key = "key+desert+10+258048", .n = {0}},
    {.kind = kInsert, .key = "key+desert+13+143360", .n = {0}},
    {.kind = kStart, .key = "desert", .text = "17+"},
};
// The demo room has to come after kStart, because kStart writes both area and room. With
// checkpoint 4 the demo build ends at desert 23+1 and other builds at desert 23+. For a higher
// checkpoint, step 5 replaces both again.
constexpr CheckpointOp kStep4[] = {
    {.kind = kSet, .key = "bullets", .text = "1,1,0,0,"},
    {.kind = kSet, .key = "village17", .n = {26}},
    {.kind = kSet, .key = "objective", .n = {1730}},
    {.kind = kInsert, .key = "chrome_first", .n = {1}},
    {.kind = kStart, .key = "desert", .text = "23+"},
    {.kind = kDemoRoom, .text = "23+1"},
};
constexpr CheckpointOp kStep5[] = {
    {.kind = kSet, .key = "village17", .n = {29}},
    {.kind = kInsert, .key = "1+roadblock", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {1731}},
    {.kind = kStart, .key = "desert", .text = "25+"},
};
// Puts objective back to 0, where it stays only for checkpoints below 7, since step 7 gives it
// 1733. The inserted desert_25+ is made of the area and room in which step 5 starts.
constexpr CheckpointOp kStep6[] = {
    {.kind = kInsert, .key = "train", .n = {0}},
    {.kind = kSet, .key = "village17", .n = {30}},
    {.kind = kInsert, .key = "desert_25+", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kStart, .key = "house", .text = "5+"},
};
// The set of night changes an existing key and the insert at the end creates a missing one, so
// night is 1 after this step in both cases. forcenight is only set, here and in step 17, so it
// changes only if the store already has it. isi enters the store here as 9, which lets steps 9 to
// 12 move it to 14, 16, 25 and 31 with kSet. village17 gets its last change here, 50.
constexpr CheckpointOp kStep7[] = {
    {.kind = kInsert, .key = "train", .n = {0}},
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kSet, .key = "night", .n = {1}},
    {.kind = kSet, .key = "forcenight", .n = {1}},
    {.kind = kInsert, .key = "isi", .n = {9}},
    {.kind = kSet, .key = "village17", .n = {50}},
    {.kind = kSet, .key = "objective", .n = {1733}},
    {.kind = kStart, .key = "isi", .text = "7+"},
    {.kind = kInsert, .key = "night", .n = {1}},
};
// Each door entry pairs a door number with its highest block, so {85, 4} covers blocks 1 to 4 of
// door 85. These entries act through a routine instead of adding a key in this list, and they run
// again for checkpoint 8 and every higher one.
constexpr CheckpointOp kStep8[] = {
    {.kind = kInsert, .key = "45+roadblock", .n = {0}},
    {.kind = kInsert, .key = "71+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+isi+8+2688000", .n = {0}},
    {.kind = kInsert, .key = "key+isi+12+295680", .n = {0}},
    {.kind = kBlowDoors, .n = {85, 4}},
    {.kind = kBlowDoors, .n = {5, 3}},
    {.kind = kBlowDoors, .n = {1, 1}},
    {.kind = kBlowDoors, .n = {2, 1}},
    {.kind = kBlowDoors, .n = {3, 3}},
    {.kind = kBlowDoors, .n = {4, 2}},
    {.kind = kBlowDoors, .n = {6, 3}},
    {.kind = kBlowDoors, .n = {9, 10}},
    {.kind = kBlowDoors, .n = {7, 6}},
    {.kind = kStart, .key = "isi", .text = "13+"},
};
// kStart may stand in the middle of a list because it only writes two globals; the doors, HUD
// parts and notices after it are still handled. The notice text holds the same entry three times,
// joined by bars, and is written only when checkpoint 9 itself is loaded. Loading 10 or more runs
// the rest of this step but leaves the notice queue alone. The HUD value 1 lasts until step 14
// writes 0.
constexpr CheckpointOp kStep9[] = {
    {.kind = kSet, .key = "isi", .n = {14}},
    {.kind = kInsert, .key = "isi_shakes", .n = {99}},
    {.kind = kInsert, .key = "-vinedoor", .n = {3}},
    {.kind = kInsert, .key = "47+roadblock", .n = {0}},
    {.kind = kInsert, .key = "46+roadblock", .n = {0}},
    {.kind = kInsert, .key = "48+roadblock", .n = {0}},
    {.kind = kInsert, .key = "499+roadblock", .n = {0}},
    {.kind = kInsert, .key = "110+roadblock", .n = {0}},
    {.kind = kInsert, .key = "111+roadblock", .n = {0}},
    {.kind = kInsert, .key = "130+roadblock", .n = {0}},
    {.kind = kInsert, .key = "isifight1", .n = {900}},
    {.kind = kInsert, .key = "isikey1", .n = {3}},
    {.kind = kInsert, .key = "isikey2", .n = {3}},
    {.kind = kInsert, .key = "isikey3", .n = {3}},
    {.kind = kInsert, .key = "isi_lightup", .n = {3}},
    {.kind = kInsert, .key = "lock+isi+14+419840", .n = {0}},
    {.kind = kInsert, .key = "lock+isi+14+5534720", .n = {0}},
    {.kind = kInsert, .key = "lock+isi+15+1719296", .n = {0}},
    {.kind = kInsert, .key = "key+isi+15+997248", .n = {0}},
    {.kind = kInsert, .key = "key+isi+25+3694080", .n = {0}},
    {.kind = kInsert, .key = "key+isi+18+1926144", .n = {0}},
    {.kind = kInsert, .key = "key+isi+20+1048320", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {1735}},
    {.kind = kStart, .key = "isi", .text = "29+"},
    {.kind = kBlowDoors, .n = {13, 10}},
    {.kind = kBlowDoors, .n = {14, 8}},
    {.kind = kBlowDoors, .n = {15, 9}},
    {.kind = kBlowDoors, .n = {16, 10}},
    {.kind = kBlowDoors, .n = {10, 7}},
    {.kind = kBlowDoors, .n = {11, 7}},
    {.kind = kHudParts, .n = {1}},
    {.kind = kNoticesWhenExactly, .text = "5,4,681,0|5,4,681,0|5,4,681,0", .n = {9}},
};
// Changes isi from 14 to 16, which works because step 7 has put the key in the store. objective
// goes to 0 here and to 1736 in step 11, so the 0 is what a load of checkpoint 10 ends with.
constexpr CheckpointOp kStep10[] = {
    {.kind = kSet, .key = "isi", .n = {16}},
    {.kind = kInsert, .key = "isiboss", .n = {0}},
    {.kind = kInsert, .key = "-intibuttons", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kStart, .key = "isi", .text = "30+"},
};
constexpr CheckpointOp kStep11[] = {
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kSet, .key = "isi", .n = {25}},
    {.kind = kInsert, .key = "man", .n = {0}},
    {.kind = kInsert, .key = "-noisibolts", .n = {1}},
    {.kind = kInsert, .key = "-trivialdoor", .n = {1}},
    {.kind = kInsert, .key = "116+roadblock", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {1736}},
    {.kind = kInsert, .key = "fuckisidoor", .n = {1}},
    {.kind = kInsert, .key = "-fuckisidoor", .n = {1}},
    {.kind = kStart, .key = "isi", .text = "14+"},
};
// gustavo1, fightsoldiers and fightmusic are short-lived: step 13 removes them, so a load ends
// with them only from checkpoint 12 up to, but not including, 13. The key -fightsoldiers, with the
// leading dash, is a separate key and is not removed by step 13.
constexpr CheckpointOp kStep12[] = {
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kInsert, .key = "gustavo1", .n = {1}},
    {.kind = kInsert, .key = "-lakehatches", .n = {1}},
    {.kind = kInsert, .key = "-fightsoldiers", .n = {1}},
    {.kind = kInsert, .key = "fightsoldiers", .n = {1}},
    {.kind = kInsert, .key = "fightmusic", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kSet, .key = "isi", .n = {31}},
    {.kind = kInsert, .key = "isi_1+", .n = {1}},
    {.kind = kStart, .key = "isi", .text = "5+"},
};
// Undoes the temporary keys of step 12 before adding its own. wrenchplus starts at 2 here so that
// step 26 can raise it to 3 with kSet. odd_gustavo stays until step 20 removes it.
constexpr CheckpointOp kStep13[] = {
    {.kind = kInsert, .key = "wrenchplus", .n = {2}},
    {.kind = kRemove, .key = "gustavo1"},
    {.kind = kRemove, .key = "fightmusic"},
    {.kind = kRemove, .key = "fightsoldiers"},
    {.kind = kInsert, .key = "postlab", .n = {6}},
    {.kind = kInsert, .key = "savedtown3", .n = {1}},
    {.kind = kInsert, .key = "-savedtown3", .n = {1}},
    {.kind = kInsert, .key = "caught_mina", .n = {0}},
    {.kind = kInsert, .key = "isi_desert_link", .n = {1}},
    {.kind = kInsert, .key = "odd_gustavo", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {1739}},
    {.kind = kStart, .key = "isi", .text = "2+"},
};
// tremors_wait and tremors_last are changed with kSet here and in steps 22 and 44, and no step
// inserts them, so they must be in the store before the steps run. The waits go down from 54000 to
// 43200 and then 32400. backhome stays until step 17 removes it.
constexpr CheckpointOp kStep14[] = {
    {.kind = kInsert, .key = "backhome", .n = {1}},
    {.kind = kInsert, .key = "139+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+desert+27+835584", .n = {0}},
    {.kind = kSet, .key = "tremors_wait", .n = {54000}},
    {.kind = kSet, .key = "tremors_last", .n = {150}},
    {.kind = kHudParts, .n = {0}},
    {.kind = kStart, .key = "blocky", .text = "13+"},
};
// petra_out and pola_vonn are added for a short stretch only: step 16 removes the first and step
// 17 the second. party changes from the empty text of step 12 to "2".
constexpr CheckpointOp kStep15[] = {
    {.kind = kInsert, .key = "blocky2", .n = {1}},
    {.kind = kInsert, .key = "petra_out", .n = {4}},
    {.kind = kInsert, .key = "pola_vonn", .n = {1}},
    {.kind = kInsert, .key = "-hazard_house", .n = {1}},
    {.kind = kInsert, .key = "hazard_house", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {1741}},
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kStart, .key = "house", .text = "6+"},
};
// The half step is why thresholds are doubles. Checkpoint 15 stops before it, while 15.5 and
// everything above run it. The working key elro is taken out again by step 16, so a load leaves it
// in place only for checkpoints from 15.5 to below 16.
constexpr CheckpointOp kStep15_5[] = {
    {.kind = kStart, .key = "house", .text = "2+"},
    {.kind = kInsertWorking, .key = "elro", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {1742}},
    {.kind = kInsert, .key = "myron_bar", .n = {1}},
    {.kind = kInsert, .key = "elro_center", .n = {1}},
};
// Ends the stretch begun by steps 15 and 15.5 by removing petra_out from the progress store and
// elro from the working store. The inserts of -hazard_house and elro_center find keys that those
// steps have already ensured, so they change nothing in a normal run through the list.
constexpr CheckpointOp kStep16[] = {
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kInsert, .key = "-alien_fight", .n = {1}},
    {.kind = kInsert, .key = "sad_robin", .n = {0}},
    {.kind = kInsert, .key = "-hazard_house", .n = {1}},
    {.kind = kInsert, .key = "elro_center", .n = {1}},
    {.kind = kRemove, .key = "petra_out"},
    {.kind = kInsert, .key = "pontus_home", .n = {1}},
    {.kind = kInsert, .key = "myron_bar", .n = {2}},
    {.kind = kRemoveWorking, .key = "elro"},
    {.kind = kStart, .key = "blocky", .text = "12+"},
};
// Clears away keys left by steps 14 to 15.5 so that they do not reach later checkpoints. No step
// inserts go_ferrier, so its removal only concerns a key the store held before loading. The two
// demo entries come last because kStart would overwrite the room: checkpoint 17 begins in wood 2+1
// facing left in the demo build and in wood 2+ otherwise.
constexpr CheckpointOp kStep17[] = {
    {.kind = kRemove, .key = "myron_bar"},
    {.kind = kRemove, .key = "elro_center"},
    {.kind = kRemove, .key = "pola_vonn"},
    {.kind = kRemove, .key = "go_ferrier"},
    {.kind = kSet, .key = "party", .text = "4,2"},
    {.kind = kInsert, .key = "ferrier", .n = {0}},
    {.kind = kInsert, .key = "ferrier_first", .n = {1}},
    {.kind = kSet, .key = "forcenight", .n = {0}},
    {.kind = kRemove, .key = "backhome"},
    {.kind = kSet, .key = "objective", .n = {1745}},
    {.kind = kInsert, .key = "121+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+blocky+18+277760", .n = {0}},
    {.kind = kStart, .key = "wood", .text = "2+"},
    {.kind = kDemoRoom, .text = "2+1"},
    {.kind = kDemoFaceLeft},
};
// Contains no kSet, so party "4,2" and objective 1745 carry over from step 17. Apart from the two
// doors and the start, every entry is an insert, and an insert leaves keys the store already has
// untouched.
constexpr CheckpointOp kStep18[] = {
    {.kind = kInsert, .key = "140+roadblock", .n = {0}},
    {.kind = kInsert, .key = "144+roadblock", .n = {0}},
    {.kind = kInsert, .key = "151+roadblock", .n = {0}},
    {.kind = kInsert, .key = "153+roadblock", .n = {0}},
    {.kind = kInsert, .key = "154+roadblock", .n = {0}},
    {.kind = kInsert, .key = "156+roadblock", .n = {0}},
    {.kind = kInsert, .key = "159+roadblock", .n = {0}},
    {.kind = kInsert, .key = "2+elecvator", .n = {0}},
    {.kind = kInsert, .key = "4+elecvator", .n = {0}},
    {.kind = kInsert, .key = "5+elecvator", .n = {0}},
    {.kind = kInsert, .key = "6+elecvator", .n = {0}},
    {.kind = kInsert, .key = "7+elecvator", .n = {0}},
    {.kind = kInsert, .key = "-ferrier_chemico", .n = {1}},
    {.kind = kInsert, .key = "keymaster+wood+9++2048+448", .n = {0}},
    {.kind = kInsert, .key = "lock+wood+9+1151488", .n = {0}},
    {.kind = kInsert, .key = "lock+wood+9+683520", .n = {0}},
    {.kind = kInsert, .key = "lock+wood+14+113664", .n = {0}},
    {.kind = kInsert, .key = "key+wood+8+4273152", .n = {0}},
    {.kind = kInsert, .key = "key+wood+17+3414528", .n = {0}},
    {.kind = kInsert, .key = "soldier+448+1120+wood+14+", .n = {0}},
    {.kind = kInsert, .key = "soldier+1472+1280+wood+14+", .n = {0}},
    {.kind = kInsert, .key = "bipedro_wood_9+_688_512", .n = {0}},
    {.kind = kInsert, .key = "bipedro_wood_9+_2688_448", .n = {0}},
    {.kind = kInsert, .key = "bipedro_wood_10+_384_432", .n = {0}},
    {.kind = kInsert, .key = "bipedro_wood_10+_1984_416", .n = {0}},
    {.kind = kInsert, .key = "bipedro_wood_12+_1392_448", .n = {0}},
    {.kind = kBlowDoors, .n = {155, 2}},
    {.kind = kBlowDoors, .n = {156, 1}},
    {.kind = kStart, .key = "wood", .text = "16+"},
};
// The respawn applies to checkpoint 19 alone; on the way to 20 or beyond it is passed over, while
// the keys are still added. cavestory begins at 1 so that step 20 can set it to 4. wood_16+ is
// made of the area and room where step 18 starts.
constexpr CheckpointOp kStep19[] = {
    {.kind = kRespawnWhenExactly, .n = {19, 1}},
    {.kind = kInsert, .key = "mina_cave", .n = {0}},
    {.kind = kInsert, .key = "cavestory", .n = {1}},
    {.kind = kInsert, .key = "-cavestory", .n = {1}},
    {.kind = kInsert, .key = "hanniforest", .n = {0}},
    {.kind = kInsert, .key = "-hanniforest2", .n = {1}},
    {.kind = kInsert, .key = "wood_16+", .n = {1}},
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kStart, .key = "wood", .text = "24+"},
};
// Sets cavestory from 1 to 4 and fills the party emptied by step 19, first with "4" alone; step 21
// makes it "4,2". In the demo build the start is wood 37+2 facing left, and the room holds only if
// no later step runs its kStart.
constexpr CheckpointOp kStep20[] = {
    {.kind = kSet, .key = "cavestory", .n = {4}},
    {.kind = kSet, .key = "party", .text = "4"},
    {.kind = kInsert, .key = "minaferrier", .n = {1}},
    {.kind = kInsert, .key = "-minaferrier", .n = {1}},
    {.kind = kInsert, .key = "162+roadblock", .n = {0}},
    {.kind = kInsert, .key = "163+roadblock", .n = {0}},
    {.kind = kInsert, .key = "161+roadblock", .n = {0}},
    {.kind = kInsert, .key = "160+roadblock", .n = {0}},
    {.kind = kInsert, .key = "key+wood+32+69696", .n = {0}},
    {.kind = kInsert, .key = "lock+wood+32+1022976", .n = {0}},
    {.kind = kInsert, .key = "quicktravelfind", .n = {1}},
    {.kind = kInsert, .key = "-quicktravelfind", .n = {1}},
    {.kind = kRemove, .key = "odd_gustavo"},
    {.kind = kBlowDoors, .n = {1580, 7}},
    {.kind = kStart, .key = "wood", .text = "37+"},
    {.kind = kDemoRoom, .text = "37+2"},
    {.kind = kDemoFaceLeft},
};
constexpr CheckpointOp kStep21[] = {
    {.kind = kInsert, .key = "-forest_carver", .n = {1}},
    {.kind = kInsert, .key = "forest_carver", .n = {1}},
    {.kind = kSet, .key = "party", .text = "4,2"},
    {.kind = kInsert, .key = "forest_carver3", .n = {2}},
    {.kind = kInsert, .key = "wood_37+", .n = {1}},
    {.kind = kStart, .key = "wood", .text = "38+"},
};
// party stays "4,2" from step 21, so checkpoint 22 is the last to end with it before step 23
// empties the party. The wait drops to 43200 while tremors_last keeps the 150 of step 14.
constexpr CheckpointOp kStep22[] = {
    {.kind = kInsert, .key = "seetower", .n = {2}},
    {.kind = kInsert, .key = "guideflies", .n = {1}},
    {.kind = kSet, .key = "tremors_wait", .n = {43200}},
    {.kind = kSet, .key = "tremors_last", .n = {150}},
    {.kind = kInsert, .key = "-seetower", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {0}},
    {.kind = kStart, .key = "tower", .text = "5+"},
};
// bullets becomes all zeros and the party empty for checkpoint 23. Step 24 gives back the first
// two bullets, and step 26 refills the party. The elevator rows 1 and 2 written here are named
// again by later steps, so their order in kSteps decides which station data comes last.
constexpr CheckpointOp kStep23[] = {
    {.kind = kSet, .key = "objective", .n = {1746}},
    {.kind = kInsert, .key = "tower_start", .n = {3}},
    {.kind = kInsert, .key = "-prisonwall", .n = {1}},
    {.kind = kInsert, .key = "-watchman1", .n = {1}},
    {.kind = kInsert, .key = "-253door", .n = {1}},
    {.kind = kInsert, .key = "-252door", .n = {1}},
    {.kind = kInsert, .key = "key+tower+4+1167360", .n = {0}},
    {.kind = kHudParts, .n = {1}},
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kSet, .key = "bullets", .text = "0,0,0,0"},
    {.kind = kInsert, .key = "252+roadblock", .n = {0}},
    {.kind = kInsert, .key = "253+roadblock", .n = {0}},
    {.kind = kInsert, .key = "271+roadblock", .n = {0}},
    {.kind = kElevatorRow, .key = "tower", .text = "2+", .n = {1, 384, 320, 50, 51}},
    {.kind = kElevatorRow, .key = "tower", .text = "2+", .n = {2, 3328, 320, 52, 51}},
    {.kind = kStart, .key = "tower", .text = "2+"},
};
// Gives back the first two bullets that step 23 set to 0. Rows 1 and 2 now name rooms 16+ and 13+
// in place of the 2+ of step 23, at the same x and y but with other map numbers. The launcher
// entry takes effect only if a launcher exists when the step runs.
constexpr CheckpointOp kStep24[] = {
    {.kind = kInsert, .key = "watchman2", .n = {3}},
    {.kind = kInsert, .key = "watchman_battle", .n = {1}},
    {.kind = kInsert, .key = "-tower_elites", .n = {1}},
    {.kind = kSet, .key = "bullets", .text = "1,1,0,0"},
    {.kind = kInsert, .key = "-towergunback", .n = {1}},
    {.kind = kInsert, .key = "text_trigger+1056+608+tower+6+", .n = {1}},
    {.kind = kInsert, .key = "text_trigger+3008+608+tower+7+", .n = {1}},
    {.kind = kInsert, .key = "key+tower+13+126984", .n = {0}},
    {.kind = kInsert, .key = "251+roadblock", .n = {0}},
    {.kind = kInsert, .key = "250+roadblock", .n = {0}},
    {.kind = kInsert, .key = "255+roadblock", .n = {0}},
    {.kind = kInsert, .key = "-tower_laddertalk", .n = {1}},
    {.kind = kInsert, .key = "-gunargument", .n = {2}},
    {.kind = kInsert, .key = "lock+tower+6+522240", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+16+1244160", .n = {0}},
    {.kind = kInsert, .key = "17+elecvator", .n = {0}},
    {.kind = kInsert, .key = "elite+1168+512+tower+16+", .n = {0}},
    {.kind = kElevatorRow, .key = "tower", .text = "16+", .n = {1, 384, 320, 50, 44}},
    {.kind = kElevatorRow, .key = "tower", .text = "13+", .n = {2, 3328, 320, 52, 47}},
    {.kind = kBlowDoors, .n = {162, 1}},
    {.kind = kLauncherGunUsed, .n = {1}},
    {.kind = kHudParts, .n = {0}},
    {.kind = kStart, .key = "tower", .text = "16+"},
};
// Points row 1 back to room 2+ and row 2 to room 19+, the room where this checkpoint starts. Step
// 26 then names both rows once more with the values of step 24. Nothing is set here, so bullets
// "1,1,0,0" and the empty party carry over.
constexpr CheckpointOp kStep25[] = {
    {.kind = kInsert, .key = "watchman3", .n = {3}},
    {.kind = kInsert, .key = "-towerprisonkey", .n = {1}},
    {.kind = kElevatorRow, .key = "tower", .text = "2+", .n = {1, 384, 320, 50, 51}},
    {.kind = kElevatorRow, .key = "tower", .text = "19+", .n = {2, 3328, 320, 52, 42}},
    {.kind = kBlowDoors, .n = {159, 4}},
    {.kind = kBlowDoors, .n = {160, 1}},
    {.kind = kBlowDoors, .n = {161, 2}},
    {.kind = kStart, .key = "tower", .text = "19+"},
};
// HUD parts become 3 for this checkpoint only, since step 27 writes 0. trigger_silver3 and
// theaterplaying are likewise removed by step 27. The set of wrenchplus to 3 needs the insert of 2
// made by step 13. Because elevator rows 1 and 2 are written after those of step 25, rooms 16+ and
// 13+ are the last ones given.
constexpr CheckpointOp kStep26[] = {
    {.kind = kHudParts, .n = {3}},
    {.kind = kSet, .key = "objective", .n = {1747}},
    {.kind = kInsert, .key = "towerprisonhelp", .n = {1}},
    {.kind = kElevatorRow, .key = "tower", .text = "16+", .n = {1, 384, 320, 50, 44}},
    {.kind = kElevatorRow, .key = "tower", .text = "13+", .n = {2, 3328, 320, 52, 47}},
    {.kind = kInsert, .key = "-towerfreed", .n = {1}},
    {.kind = kInsert, .key = "-tower_crafter", .n = {3}},
    {.kind = kInsert, .key = "-tower_tolo", .n = {3}},
    {.kind = kInsert, .key = "-tolo_tower", .n = {3}},
    {.kind = kInsert, .key = "-theatrics", .n = {3}},
    {.kind = kInsert, .key = "tower_theater", .n = {5}},
    {.kind = kInsert, .key = "theaterplaying", .n = {1}},
    {.kind = kInsert, .key = "key+tower+17+1071616", .n = {0}},
    {.kind = kInsert, .key = "key+tower+1+368640", .n = {0}},
    {.kind = kInsert, .key = "key+tower+15+991744", .n = {0}},
    {.kind = kInsert, .key = "257+roadblock", .n = {0}},
    {.kind = kInsert, .key = "258+roadblock", .n = {0}},
    {.kind = kInsert, .key = "trigger_silver3", .n = {1}},
    {.kind = kSet, .key = "party", .text = "4,2"},
    {.kind = kSet, .key = "wrenchplus", .n = {3}},
    {.kind = kInsert, .key = "electrifying", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+20+821760", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+8+4807168", .n = {0}},
    {.kind = kInsert, .key = "15+elecvator", .n = {0}},
    {.kind = kInsert, .key = "18+elecvator", .n = {0}},
    {.kind = kInsert, .key = "towerkeys", .n = {99}},
    {.kind = kStart, .key = "tower", .text = "16+"},
};
// First undoes what step 26 added for its own checkpoint: the HUD value and the two temporary
// keys. party "4,2" and objective 1747 are left as they were, and hold until step 28 changes both.
constexpr CheckpointOp kStep27[] = {
    {.kind = kHudParts, .n = {0}},
    {.kind = kRemove, .key = "trigger_silver3"},
    {.kind = kInsert, .key = "259+roadblock", .n = {0}},
    {.kind = kInsert, .key = "260+roadblock", .n = {0}},
    {.kind = kRemove, .key = "theaterplaying"},
    {.kind = kInsert, .key = "261+roadblock", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+21+1213440", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+21+1290240", .n = {0}},
    {.kind = kInsert, .key = "lock+tower+21+1367040", .n = {0}},
    {.kind = kInsert, .key = "text_trigger+1056+608+tower+6+", .n = {1}},
    {.kind = kInsert, .key = "21+elecvator", .n = {0}},
    {.kind = kInsert, .key = "22+elecvator", .n = {0}},
    {.kind = kStart, .key = "tower", .text = "21+"},
};
// Names rows 4, 3 and 1 but not 2, so row 2 keeps the room 13+ last given by step 26. The order
// among these rows does not matter, as each has its own index. party is emptied here and stays
// empty until step 36. blacktower2 starts at 5 so that step 29 can set it to 6.
constexpr CheckpointOp kStep28[] = {
    {.kind = kInsert, .key = "-blacktower2", .n = {1}},
    {.kind = kInsert, .key = "blacktower2", .n = {5}},
    {.kind = kInsert, .key = "blacktower", .n = {3}},
    {.kind = kInsert, .key = "-blacktower", .n = {3}},
    {.kind = kSet, .key = "objective", .n = {1748}},
    {.kind = kElevatorRow, .key = "tower", .text = "18+", .n = {4, 1856, 320, 51, 43}},
    {.kind = kElevatorRow, .key = "tower", .text = "3+", .n = {3, 1856, 320, 51, 52}},
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kElevatorRow, .key = "tower", .text = "5+", .n = {1, 384, 320, 50, 54}},
    {.kind = kInsert, .key = "text_trigger+2992+2048+tower+22+", .n = {1}},
    {.kind = kInsert, .key = "text_trigger+1344+2048+tower+22+", .n = {1}},
    {.kind = kInsert, .key = "towerpassdialogue", .n = {3}},
    {.kind = kStart, .key = "mountain", .text = "1+"},
};
// Moves blacktower2 from 5 to 6, which needs the insert made by step 28. objective is not changed,
// so checkpoints 29 and 30 still end with the 1748 of step 28.
constexpr CheckpointOp kStep29[] = {
    {.kind = kSet, .key = "blacktower2", .n = {6}},
    {.kind = kInsert, .key = "280+roadblock", .n = {0}},
    {.kind = kInsert, .key = "281+roadblock", .n = {0}},
    {.kind = kInsert, .key = "282+roadblock", .n = {0}},
    {.kind = kInsert, .key = "23+elecvator", .n = {0}},
    {.kind = kInsert, .key = "24+elecvator", .n = {0}},
    {.kind = kInsert, .key = "25+elecvator", .n = {0}},
    {.kind = kInsert, .key = "-silvercave", .n = {1}},
    {.kind = kInsert, .key = "redeyes1", .n = {99999}},
    {.kind = kInsert, .key = "2+battery+mountain+7+", .n = {1}},
    {.kind = kInsert, .key = "1+battery+mountain+4+", .n = {1}},
    {.kind = kInsert, .key = "5+battery+mountain+12+", .n = {1}},
    {.kind = kInsert, .key = "6+battery+mountain+14+", .n = {1}},
    {.kind = kInsert, .key = "7+battery+mountain+15+", .n = {1}},
    {.kind = kInsert, .key = "8+battery+mountain+5+", .n = {1}},
    {.kind = kInsert, .key = "key+mountain+12+2416128", .n = {0}},
    {.kind = kInsert, .key = "lock+mountain+13+635392", .n = {0}},
    {.kind = kInsert, .key = "lock+mountain+13+635392", .n = {0}},
    {.kind = kInsert, .key = "eyepedro_mountain_5+_2592_512", .n = {0}},
    {.kind = kInsert, .key = "redblock+mountain+5++2368+464", .n = {0}},
    {.kind = kInsert, .key = "redblock+mountain+5++2368+352", .n = {0}},
    {.kind = kStart, .key = "mountain", .text = "19+"},
};
constexpr CheckpointOp kStep30[] = {
    {.kind = kInsert, .key = "9+battery+mountain+21+", .n = {1}},
    {.kind = kInsert, .key = "darkcave_boss", .n = {1}},
    {.kind = kInsert, .key = "-darkcave_boss", .n = {1}},
    {.kind = kInsert, .key = "290+roadblock", .n = {0}},
    {.kind = kInsert, .key = "darkcave_boss_start", .n = {1}},
    {.kind = kStart, .key = "mountain", .text = "22+"},
};
// objective becomes 1766 and is next changed by step 36, so checkpoints 31 to 35 all end with it.
constexpr CheckpointOp kStep31[] = {
    {.kind = kInsert, .key = "silverlining", .n = {99}},
    {.kind = kInsert, .key = "accept_royal", .n = {0}},
    {.kind = kInsert, .key = "-silverlining", .n = {1}},
    {.kind = kInsert, .key = "292+roadblock", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {1766}},
    {.kind = kInsert, .key = "key+mountain+25+278528", .n = {0}},
    {.kind = kInsert, .key = "lock+mountain+30+487424", .n = {0}},
    {.kind = kStart, .key = "mountain", .text = "33+"},
};
constexpr CheckpointOp kStep32[] = {
    {.kind = kInsert, .key = "accept_royal2", .n = {0}},
    {.kind = kInsert, .key = "royalmachine", .n = {99}},
    {.kind = kInsert, .key = "-royalmachine", .n = {1}},
    {.kind = kInsert, .key = "key+mountain+35+2948480", .n = {0}},
    {.kind = kInsert, .key = "lock+mountain+34+2588672", .n = {0}},
    {.kind = kInsert, .key = "293+roadblock", .n = {0}},
    {.kind = kInsert, .key = "294+roadblock", .n = {0}},
    {.kind = kStart, .key = "mountain", .text = "42+"},
};
constexpr CheckpointOp kStep33[] = {
    {.kind = kInsert, .key = "-capmount", .n = {99}},
    {.kind = kInsert, .key = "key+mountain+42+2576384", .n = {0}},
    {.kind = kInsert, .key = "lock+mountain+41+191488", .n = {0}},
    {.kind = kStart, .key = "mountain", .text = "43+"},
};

constexpr CheckpointOp kStep34[] = {
    {.kind = kInsert, .key = "-omega_controller", .n = {99}},
    {.kind = kStart, .key = "mountain", .text = "44+"},
};
// Turns night off, so checkpoints 35 to 61 end with 0 until step 62 sets it to 1 again.
// -theconcern enters as 2 here; steps 36, 37, 38, 41 and 42 then set it to 5, 6, 8, 11 and 13, and
// those changes would be lost without this insert.
constexpr CheckpointOp kStep35[] = {
    {.kind = kSet, .key = "night", .n = {0}},
    {.kind = kInsert, .key = "omegacontroller", .n = {1}},
    {.kind = kInsert, .key = "omegaboat", .n = {1}},
    {.kind = kInsert, .key = "theconcern", .n = {99}},
    {.kind = kInsert, .key = "-theconcern", .n = {2}},
    {.kind = kStart, .key = "mountain", .text = "46+"},
};
// Sets warps and map_icons, which the loader creates before the first step so that kSet finds
// them. The warps text repeats the four default flags and adds the sixth. curious_pupils is
// removed by step 62 and minawaits by step 50.
constexpr CheckpointOp kStep36[] = {
    {.kind = kSet, .key = "-theconcern", .n = {5}},
    {.kind = kInsert, .key = "curious_pupils", .n = {1}},
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kSet, .key = "warps", .text = "1,1,1,1,0,1,0,0,0,0"},
    {.kind = kInsert, .key = "-mountmina", .n = {1}},
    {.kind = kInsert, .key = "asharrows", .n = {1}},
    {.kind = kInsert, .key = "andress", .n = {1}},
    {.kind = kInsert, .key = "town3", .n = {1}},
    {.kind = kInsert, .key = "minawaits", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {2063}},
    {.kind = kSet, .key = "map_icons", .text = "wood+31+46+2"},
    {.kind = kStart, .key = "wood", .text = "42+"},
};
// Replaces the map icon of step 36 instead of adding a second one, because the text is written
// whole. into_concern lasts only until step 38, while -enter_concern stays and is set from 1 to 2
// there.
constexpr CheckpointOp kStep37[] = {
    {.kind = kSet, .key = "-theconcern", .n = {6}},
    {.kind = kSet, .key = "map_icons", .text = "mountain+63+39+2"},
    {.kind = kSet, .key = "objective", .n = {2179}},
    {.kind = kInsert, .key = "into_concern", .n = {1}},
    {.kind = kInsert, .key = "-enter_concern", .n = {1}},
    {.kind = kStart, .key = "mountain", .text = "45+"},
};
// Clears map_icons with an empty text instead of removing the key; step 39 changes it with kSet
// and would have no effect on a missing key. Row 8 of the elevator stations is first given here,
// with room 5+, and again in step 40 with room 4+.
constexpr CheckpointOp kStep38[] = {
    {.kind = kInsert, .key = "1+concern+5+pulley", .n = {0}},
    {.kind = kInsert, .key = "3+concern+6+pulley", .n = {0}},
    {.kind = kSet, .key = "objective", .n = {2191}},
    {.kind = kSet, .key = "map_icons", .text = ""},
    {.kind = kSet, .key = "-enter_concern", .n = {2}},
    {.kind = kSet, .key = "-theconcern", .n = {8}},
    {.kind = kRemove, .key = "into_concern"},
    {.kind = kElevatorRow, .key = "concern", .text = "5+", .n = {8, 576, 320, 50, 49}},
    {.kind = kStart, .key = "concern", .text = "8+"},
};
constexpr CheckpointOp kStep39[] = {
    {.kind = kInsert, .key = "-blockman1", .n = {1}},
    {.kind = kInsert, .key = "1+concern+8+pulley", .n = {0}},
    {.kind = kInsert, .key = "1+concern+5+pulley", .n = {0}},
    {.kind = kInsert, .key = "key+concern+11+1098240", .n = {0}},
    {.kind = kInsert, .key = "lock+concern+9+122880", .n = {0}},
    {.kind = kInsert, .key = "300+roadblock", .n = {0}},
    {.kind = kInsert, .key = "-concern_info", .n = {1}},
    {.kind = kSet, .key = "map_icons", .text = "concern+50+45+2"},
    {.kind = kStart, .key = "concern", .text = "14+"},
};
// Empties map_icons after step 39 and turns on the third entry of bullets while repeating the
// first two. The elevator entry names row 8 again with the same x and y as step 38, but with room
// 4+ and a different last map number.
constexpr CheckpointOp kStep40[] = {
    {.kind = kElevatorRow, .key = "concern", .text = "4+", .n = {8, 576, 320, 50, 51}},
    {.kind = kInsert, .key = "-getusurp", .n = {1}},
    {.kind = kInsert, .key = "-blockman2", .n = {1}},
    {.kind = kInsert, .key = "-hanniconcern", .n = {1}},
    {.kind = kSet, .key = "bullets", .text = "1,1,1,0,"},
    {.kind = kInsert, .key = "302+roadblock", .n = {0}},
    {.kind = kInsert, .key = "299+roadblock", .n = {0}},
    {.kind = kSet, .key = "map_icons", .text = ""},
    {.kind = kStart, .key = "concern", .text = "24+"},
};
constexpr CheckpointOp kStep41[] = {
    {.kind = kSet, .key = "-theconcern", .n = {11}},
    {.kind = kInsert, .key = "key+concern+24+220160", .n = {0}},
    {.kind = kInsert, .key = "lock+concern+24+1541120", .n = {0}},
    {.kind = kInsert, .key = "key+concern+27+93184", .n = {0}},
    {.kind = kInsert, .key = "lock+concern+25+122880", .n = {0}},
    {.kind = kInsert, .key = "305+roadblock", .n = {0}},
    {.kind = kInsert, .key = "306+roadblock", .n = {0}},
    {.kind = kInsert, .key = "307+roadblock", .n = {0}},
    {.kind = kInsert, .key = "308+roadblock", .n = {0}},
    {.kind = kInsert, .key = "310+roadblock", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concern_29+_25", .n = {0}},
    {.kind = kBlowDoors, .n = {170, 2}},
    {.kind = kStart, .key = "concern", .text = "32+"},
};
// -theconcern gets its last change here, 13, so every higher checkpoint ends with that number. The
// map icon set here is cleared by step 43, which leaves it visible in the result for checkpoint 42
// only.
constexpr CheckpointOp kStep42[] = {
    {.kind = kSet, .key = "-theconcern", .n = {13}},
    {.kind = kInsert, .key = "311+roadblock", .n = {0}},
    {.kind = kInsert, .key = "313+roadblock", .n = {0}},
    {.kind = kInsert, .key = "314+roadblock", .n = {0}},
    {.kind = kInsert, .key = "315+roadblock", .n = {0}},
    {.kind = kInsert, .key = "309+roadblock", .n = {0}},
    {.kind = kInsert, .key = "key+concern+36+1064960", .n = {0}},
    {.kind = kInsert, .key = "lock+concern+35+130560", .n = {0}},
    {.kind = kInsert, .key = "concernboss", .n = {0}},
    {.kind = kInsert, .key = "-minamachines", .n = {1}},
    {.kind = kInsert, .key = "minamachines", .n = {5}},
    {.kind = kSet, .key = "party", .text = "2"},
    {.kind = kSet, .key = "map_icons", .text = "concern+61+50+2"},
    {.kind = kInsert, .key = "-royalsand", .n = {1}},
    {.kind = kStart, .key = "concern", .text = "42+"},
};
constexpr CheckpointOp kStep43[] = {
    {.kind = kInsert, .key = "concern_meeting", .n = {10}},
    {.kind = kInsert, .key = "-concern_met", .n = {10}},
    {.kind = kInsert, .key = "-presandpit", .n = {1}},
    {.kind = kInsert, .key = "5221+roadblock", .n = {0}},
    {.kind = kInsert, .key = "5222+roadblock", .n = {0}},
    {.kind = kSet, .key = "map_icons", .text = ""},
    {.kind = kStart, .key = "concern", .text = "50+"},
    {.kind = kSet, .key = "map_icons", .text = ""},
};
// Shortens tremors_wait to 32400 and raises tremors_last from 150 to 200. No later step touches
// either key, so all checkpoints from 44 on end with this pair.
constexpr CheckpointOp kStep44[] = {
    {.kind = kInsert, .key = "-sandpit", .n = {1}},
    {.kind = kSet, .key = "tremors_wait", .n = {32400}},
    {.kind = kSet, .key = "tremors_last", .n = {200}},
    {.kind = kStart, .key = "concern", .text = "51+"},
};
// -black1beat is added as 1 and set to 2 by step 46. The party grows from "2" to "3,2" here and to
// "4,3,2" in step 46; each time the full list is written, not just the newcomer.
constexpr CheckpointOp kStep45[] = {
    {.kind = kInsert, .key = "-black1beat", .n = {1}},
    {.kind = kInsert, .key = "shuttle_first_time", .n = {0}},
    {.kind = kSet, .key = "map_icons", .text = "concernb+48+55+2"},
    {.kind = kSet, .key = "party", .text = "3,2"},
    {.kind = kSet, .key = "objective", .n = {2558}},
    {.kind = kStart, .key = "concernb", .text = "1+"},
};
// no_west_train is added here and removed by step 62, so checkpoints 46 to 61 end with it. The set
// of -black1beat to 2 relies on the insert made by step 45.
constexpr CheckpointOp kStep46[] = {
    {.kind = kInsert, .key = "5223+roadblock", .n = {0}},
    {.kind = kInsert, .key = "5224+roadblock", .n = {0}},
    {.kind = kInsert, .key = "-elrogone", .n = {1}},
    {.kind = kInsert, .key = "-elromachine", .n = {2}},
    {.kind = kInsert, .key = "no_west_train", .n = {1}},
    {.kind = kSet, .key = "-black1beat", .n = {2}},
    {.kind = kSet, .key = "party", .text = "4,3,2"},
    {.kind = kSet, .key = "map_icons", .text = ""},
    {.kind = kSet, .key = "objective", .n = {2589}},
    {.kind = kStart, .key = "city", .text = "3+"},
};
constexpr CheckpointOp kStep47[] = {
    {.kind = kInsert, .key = "-pearlygates", .n = {10}},
    {.kind = kInsert, .key = "5225+roadblock", .n = {0}},
    {.kind = kInsert, .key = "5226+roadblock", .n = {0}},
    {.kind = kInsert, .key = "-pearlygates2", .n = {10}},
    {.kind = kInsert, .key = "-pearlygates3", .n = {10}},
    {.kind = kInsert, .key = "key+city+13+2063360", .n = {0}},
    {.kind = kInsert, .key = "lock+city+12+1344000", .n = {0}},
    {.kind = kStart, .key = "city", .text = "15+"},
};
// party is emptied after kStart, which makes no difference because the start entry only records a
// place. The empty party lasts for checkpoints 48 and 49; step 50 writes "4,3,2" again.
constexpr CheckpointOp kStep48[] = {
    {.kind = kInsert, .key = "-mother", .n = {10}},
    {.kind = kSet, .key = "objective", .n = {2801}},
    {.kind = kStart, .key = "city", .text = "27+"},
    {.kind = kSet, .key = "party", .text = ""},
};
constexpr CheckpointOp kStep49[] = {
    {.kind = kInsert, .key = "-mother2", .n = {1}},
    {.kind = kInsert, .key = "-bastion", .n = {1}},
    {.kind = kInsert, .key = "dark_city", .n = {1}},
    {.kind = kStart, .key = "city", .text = "26+"},
};
// Removes minawaits, which has been in the store since step 36. The six city keys are each an area
// joined to a room, and being inserts they leave any value already stored for those rooms.
constexpr CheckpointOp kStep50[] = {
    {.kind = kSet, .key = "objective", .n = {2919}},
    {.kind = kRemove, .key = "minawaits"},
    {.kind = kInsert, .key = "-seen_bastion", .n = {1}},
    {.kind = kInsert, .key = "seen_bastion", .n = {2}},
    {.kind = kInsert, .key = "-shard_guy", .n = {10}},
    {.kind = kInsert, .key = "city_15+", .n = {1}},
    {.kind = kInsert, .key = "city_12+", .n = {1}},
    {.kind = kInsert, .key = "city_11+", .n = {1}},
    {.kind = kInsert, .key = "city_7+", .n = {1}},
    {.kind = kInsert, .key = "city_4+", .n = {1}},
    {.kind = kInsert, .key = "city_1+", .n = {1}},
    {.kind = kSet, .key = "party", .text = "4,3,2"},
    {.kind = kStart, .key = "city", .text = "27+"},
};
constexpr CheckpointOp kStep51[] = {
    {.kind = kInsert, .key = "concernb_1+", .n = {1}},
    {.kind = kStart, .key = "concernb", .text = "1+1"},
};
// The respawn as character 1 happens only when 52 is the checkpoint asked for. party is emptied
// here and stays so until step 58 sets it to "3".
constexpr CheckpointOp kStep52[] = {
    {.kind = kRespawnWhenExactly, .n = {52, 1}},
    {.kind = kInsert, .key = "-back_east", .n = {1}},
    {.kind = kInsert, .key = "-leave_east", .n = {1}},
    {.kind = kSet, .key = "objective", .n = {3004}},
    {.kind = kInsert, .key = "concernb_2+", .n = {1}},
    {.kind = kInsert, .key = "concernb_3+", .n = {1}},
    {.kind = kInsert, .key = "-mina_eastcon", .n = {1}},
    {.kind = kInsert, .key = "-splitup", .n = {2}},
    {.kind = kSet, .key = "map_icons", .text = ""},
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kStart, .key = "concernb", .text = "14+"},
};
// Loading checkpoint 53 passes the respawn of step 52, because 53 differs from 52, and then runs
// this one, so the player is respawned once. Loading 54 passes both.
constexpr CheckpointOp kStep53[] = {
    {.kind = kRespawnWhenExactly, .n = {53, 1}},
    {.kind = kStart, .key = "concernb", .text = "17+"},
    {.kind = kInsert, .key = "escortmina", .n = {1}},
};
constexpr CheckpointOp kStep54[] = {
    {.kind = kStart, .key = "concernb", .text = "20+"},
    {.kind = kInsert, .key = "-mendelejev", .n = {1}},
    {.kind = kInsert, .key = "rocketcontrol", .n = {1}},
    {.kind = kInsert, .key = "-robin_eastcon", .n = {1}},
};
constexpr CheckpointOp kStep55[] = {
    {.kind = kStart, .key = "concernb", .text = "26+"},
    {.kind = kInsert, .key = "1+concernb+21+pulley", .n = {0}},
    {.kind = kInsert, .key = "-splitup_chemico", .n = {1}},
    {.kind = kInsert, .key = "1+concernb+23+pulley", .n = {0}},
    {.kind = kInsert, .key = "326+elecvator", .n = {0}},
    {.kind = kInsert, .key = "701+elecvator", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concernb_24+_1111", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concernb_24+_1112", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concernb_24+_1113", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concernb_24+_1114", .n = {0}},
    {.kind = kInsert, .key = "electric_trap_concernb_24+_1115", .n = {0}},
};
constexpr CheckpointOp kStep56[] = {
    {.kind = kStart, .key = "concernb", .text = "27+"},
    {.kind = kInsert, .key = "-nobel", .n = {1}},
};
// The only respawn entry that asks for character 2; steps 19, 52 and 53 ask for character 1. Like
// those, it is passed over for higher checkpoints.
constexpr CheckpointOp kStep57[] = {
    {.kind = kRespawnWhenExactly, .n = {57, 2}},
    {.kind = kInsert, .key = "-elropath_eastcon", .n = {1}},
    {.kind = kInsert, .key = "-royalwhisper2", .n = {1}},
    {.kind = kStart, .key = "concernb", .text = "31+"},
};
// Switches the map screen value to 0, which lasts for checkpoints 58 to 61 until step 62 writes 1.
// The cell at column value 62 and row value 55 is marked through a routine, so it does not show up
// as a key in this list.
constexpr CheckpointOp kStep58[] = {
    {.kind = kInsert, .key = "-lawrence", .n = {1}},
    {.kind = kSet, .key = "party", .text = "3"},
    {.kind = kMapScreen, .n = {0}},
    {.kind = kMarkMapCell, .n = {62, 55}},
    {.kind = kStart, .key = "house", .text = "10+"},
};
constexpr CheckpointOp kStep59[] = {
    {.kind = kInsert, .key = "-ticketpath_eastcon", .n = {1}},
    {.kind = kStart, .key = "house", .text = "17+"},
};
constexpr CheckpointOp kStep60[] = {
    {.kind = kInsert, .key = "mad_black", .n = {4}},
    {.kind = kInsert, .key = "mad_black2", .n = {1}},
    {.kind = kInsert, .key = "-mad_black", .n = {1}},
    {.kind = kStart, .key = "house", .text = "19+"},
};
constexpr CheckpointOp kStep61[] = {
    {.kind = kInsert, .key = "mad_black3", .n = {5}},
    {.kind = kStart, .key = "house", .text = "20+"},
};
// Closes the stretch from step 58 by switching the map screen value back to 1, and turns night on
// again after step 35 turned it off. It removes no_west_train from step 46 and curious_pupils from
// step 36. The idle value of 10 is written to the player sprite for checkpoint 62 and for every
// higher one, as it is not tied to an exact number.
constexpr CheckpointOp kStep62[] = {
    {.kind = kStart, .key = "midway", .text = "3+"},
    {.kind = kMapScreen, .n = {1}},
    {.kind = kRemove, .key = "no_west_train"},
    {.kind = kSet, .key = "objective", .n = {3308}},
    {.kind = kSet, .key = "night", .n = {1}},
    {.kind = kSet, .key = "party", .text = ""},
    {.kind = kRemove, .key = "curious_pupils"},
    {.kind = kRemove, .key = "andress2"},
    {.kind = kInsert, .key = "dead_pupils", .n = {1}},
    {.kind = kPlayerIdle, .n = {10}},
};
// -midway is added as 5 so that step 65 can set it to 10. night 1 and the empty party carry over
// from step 62.
constexpr CheckpointOp kStep63[] = {
    {.kind = kStart, .key = "midway", .text = "7+"},
    {.kind = kInsert, .key = "blocky_2+", .n = {1}},
    {.kind = kInsert, .key = "blocky_3+", .n = {1}},
    {.kind = kInsert, .key = "blocky_5+", .n = {1}},
    {.kind = kInsert, .key = "-midway", .n = {5}},
    {.kind = kInsert, .key = "-midway2", .n = {5}},
    {.kind = kInsert, .key = "-midway_door_2+", .n = {1}},
    {.kind = kInsert, .key = "-midway_door_1+", .n = {1}},
    {.kind = kInsert, .key = "-midway_door_6+", .n = {1}},
};
// Writes the first seven warps flags on, which repeats those of step 36 and adds the fifth and
// seventh. No later step changes map_icons or objective, so both keep these values up to the last
// checkpoint.
constexpr CheckpointOp kStep64[] = {
    {.kind = kStart, .key = "house", .text = "21+"},
    {.kind = kInsert, .key = "mooncrack", .n = {1}},
    {.kind = kInsert, .key = "-mooncrack", .n = {1}},
    {.kind = kInsert, .key = "space_homeward", .n = {1}},
    {.kind = kSet, .key = "warps", .text = "1,1,1,1,1,1,1,0,0,0"},
    {.kind = kSet, .key = "map_icons", .text = "blocky+51+38+2"},
    {.kind = kSet, .key = "objective", .n = {3396}},
};
constexpr CheckpointOp kStep65[] = {
    {.kind = kStart, .key = "blocky", .text = "3+"},
    {.kind = kSet, .key = "-midway", .n = {10}},
    {.kind = kInsert, .key = "house_1+", .n = {1}},
    {.kind = kInsert, .key = "-elrohome", .n = {1}},
};
// Adds the eighth warps flag by writing the whole text again with the first seven still on. No
// later step changes warps.
constexpr CheckpointOp kStep66[] = {
    {.kind = kStart, .key = "descent", .text = "1+"},
    {.kind = kSet, .key = "warps", .text = "1,1,1,1,1,1,1,1,0,0"},
};
// The four fight keys hold 1000 for checkpoints 67 to 73 and are then removed by step 74, so
// higher checkpoints do not carry them.
constexpr CheckpointOp kStep67[] = {
    {.kind = kStart, .key = "descent", .text = "10+"},
    {.kind = kInsert, .key = "descent_2+_fight", .n = {1000}},
    {.kind = kInsert, .key = "descent_3+_fight", .n = {1000}},
    {.kind = kInsert, .key = "descent_5+_fight", .n = {1000}},
    {.kind = kInsert, .key = "descent_6+_fight", .n = {1000}},
};
constexpr CheckpointOp kStep68[] = {
    {.kind = kInsert, .key = "final_battle", .n = {1}},
    {.kind = kStart, .key = "house", .text = "22+"},
};
// final_battle is already in the store from step 68, where an insert would have kept an older
// value; the set here makes it 1 in every case. The start returns to descent 10+, the room also
// used by steps 67 and 70.
constexpr CheckpointOp kStep69[] = {
    {.kind = kInsert, .key = "polro_choice", .n = {-1}},
    {.kind = kSet, .key = "final_battle", .n = {1}},
    {.kind = kStart, .key = "descent", .text = "10+"},
};
constexpr CheckpointOp kStep70[] = {
    {.kind = kInsert, .key = "skiptophase3", .n = {1}},
    {.kind = kStart, .key = "descent", .text = "10+"},
};
// freshtrees stays for checkpoints 72 and 73, because kStart73 changes only the place and step 74
// then removes the key.
constexpr CheckpointOp kStep72[] = {
    {.kind = kInsert, .key = "freshtrees", .n = {1}},
    {.kind = kStart, .key = "blocky", .text = "3+1"},
};
// Checkpoints 71, 73 and 88 have no step of their own: they only move the
// start on from the step before them (the next step that runs moves it again).
constexpr CheckpointOp kStart71[] = {{.kind = kStart, .key = "house", .text = "23+"}};
// Checkpoint 73 has everything step 72 left, including freshtrees, but begins in house 25+ instead
// of blocky 3+1.
constexpr CheckpointOp kStart73[] = {{.kind = kStart, .key = "house", .text = "25+"}};
// Checkpoints 76 to 87 have no entry of their own and therefore end where step 75 puts them, in
// house 26+. From 88 up to, but not including, 99 this entry moves the start to house 28+.
constexpr CheckpointOp kStart88[] = {{.kind = kStart, .key = "house", .text = "28+"}};
// Takes out the keys that steps 67 to 72 added, so checkpoints from 74 on do not carry them. A new
// temporary key in that range needs a removal here too, since a higher checkpoint runs those steps
// first and would otherwise keep it.
constexpr CheckpointOp kStep74[] = {
    {.kind = kRemove, .key = "freshtrees"},
    {.kind = kRemove, .key = "final_battle"},
    {.kind = kRemove, .key = "polro_choice"},
    {.kind = kRemove, .key = "skiptophase3"},
    {.kind = kRemove, .key = "descent_2+_fight"},
    {.kind = kRemove, .key = "descent_3+_fight"},
    {.kind = kRemove, .key = "descent_5+_fight"},
    {.kind = kRemove, .key = "descent_6+_fight"},
    {.kind = kSet, .key = "night", .n = {1}},
    {.kind = kStart, .key = "strait", .text = "6+"},
};
constexpr CheckpointOp kStep75[] = {
    {.kind = kSet, .key = "night", .n = {1}},
    {.kind = kStart, .key = "house", .text = "26+"},
};
// Sets night to 0 after step 75 set it to 1, so the order of the two in kSteps decides the result.
constexpr CheckpointOp kStep99[] = {
    {.kind = kStart, .key = "house", .text = "41+"},
    {.kind = kSet, .key = "night", .n = {0}},
};
// Runs after all other steps, so its start, blocky 2+, is the one that counts. Its two inserts do
// nothing once either version of step 0 has run: cutsc1 was inserted there and stays at 3, for
// example. They add keys only if the build switch was neither 0 nor 1 and the store lacked them.
constexpr CheckpointOp kStepAll[] = {
    {.kind = kInsert, .key = "bullets", .text = "1,0,0,0,"},
    {.kind = kInsert, .key = "cutsc1", .n = {0}},
    {.kind = kStart, .key = "blocky", .text = "2+"},
};

// Which build a step belongs to: global 75 must hold that value, or any.
constexpr double kAnyBuild = -1;
// Only the highest checkpoint number reaches the final step.
constexpr double kFinalCheckpoint = 6541512;
// A step runs when the checkpoint is at least threshold and the build fits. ops is a view without
// ownership; it points to the constexpr arrays above, which live as long as the program, and takes
// its length from them, so adding an operation needs no count to be updated.
struct CheckpointStep {
    double threshold;
    double build;
    std::span<const CheckpointOp> ops;
};

// Must stay in ascending order of threshold, because the loader never sorts and later steps build
// on earlier ones. Checkpoint 2 runs steps 0, 1 and 2: party goes from "" to "2" and back to "",
// village17 from 0 to 11 to 21, and the start ends at desert 2+. Moving step 1 behind step 2 would
// leave party "2" and the start at blocky 12+. A new step array has no effect until it is listed
// here.
constexpr CheckpointStep kSteps[] = {
    {0, 0, kStep0},    {0, 1, kStep0Demo},       {1, kAnyBuild, kStep1},   {2, kAnyBuild, kStep2},
    {3, kAnyBuild, kStep3},   {4, kAnyBuild, kStep4},   {5, kAnyBuild, kStep5},   {6, kAnyBuild, kStep6},
    {7, kAnyBuild, kStep7},   {8, kAnyBuild, kStep8},   {9, kAnyBuild, kStep9},   {10, kAnyBuild, kStep10},
    {11, kAnyBuild, kStep11}, {12, kAnyBuild, kStep12}, {13, kAnyBuild, kStep13}, {14, kAnyBuild, kStep14},
    {15, kAnyBuild, kStep15}, {15.5, kAnyBuild, kStep15_5}, {16, kAnyBuild, kStep16}, {17, kAnyBuild, kStep17},
    {18, kAnyBuild, kStep18}, {19, kAnyBuild, kStep19}, {20, kAnyBuild, kStep20}, {21, kAnyBuild, kStep21},
    {22, kAnyBuild, kStep22}, {23, kAnyBuild, kStep23}, {24, kAnyBuild, kStep24}, {25, kAnyBuild, kStep25},
    {26, kAnyBuild, kStep26}, {27, kAnyBuild, kStep27}, {28, kAnyBuild, kStep28}, {29, kAnyBuild, kStep29},
    {30, kAnyBuild, kStep30}, {31, kAnyBuild, kStep31}, {32, kAnyBuild, kStep32}, {33, kAnyBuild, kStep33},
    {34, kAnyBuild, kStep34},
    {35, kAnyBuild, kStep35},
    {36, kAnyBuild, kStep36},
    {37, kAnyBuild, kStep37},
    {38, kAnyBuild, kStep38},
    {39, kAnyBuild, kStep39},
    {40, kAnyBuild, kStep40},
    {41, kAnyBuild, kStep41},
    {42, kAnyBuild, kStep42},
    {43, kAnyBuild, kStep43},
    {44, kAnyBuild, kStep44},
    {45, kAnyBuild, kStep45},
    {46, kAnyBuild, kStep46},
    {47, kAnyBuild, kStep47},
    {48, kAnyBuild, kStep48},
    {49, kAnyBuild, kStep49},
    {50, kAnyBuild, kStep50},
    {51, kAnyBuild, kStep51},
    {52, kAnyBuild, kStep52},
    {53, kAnyBuild, kStep53},
    {54, kAnyBuild, kStep54},
    {55, kAnyBuild, kStep55},
    {56, kAnyBuild, kStep56},
    {57, kAnyBuild, kStep57},
    {58, kAnyBuild, kStep58},
    {59, kAnyBuild, kStep59},
    {60, kAnyBuild, kStep60},
    {61, kAnyBuild, kStep61},
    {62, kAnyBuild, kStep62},
    {63, kAnyBuild, kStep63},
    {64, kAnyBuild, kStep64},
    {65, kAnyBuild, kStep65},
    {66, kAnyBuild, kStep66},
    {67, kAnyBuild, kStep67},
    {68, kAnyBuild, kStep68},
    {69, kAnyBuild, kStep69},
    {70, kAnyBuild, kStep70},
    {71, kAnyBuild, kStart71},
    {72, kAnyBuild, kStep72},
    {73, kAnyBuild, kStart73},
    {74, kAnyBuild, kStep74},
    {75, kAnyBuild, kStep75},
    {88, kAnyBuild, kStart88},
    {99, kAnyBuild, kStep99},
    {kFinalCheckpoint, kAnyBuild, kStepAll},
};

// Used by operations inside a step that differ only in the demo build, whereas the build field of
// CheckpointStep picks or drops a whole step.
bool demo_build(Frames& frames) { return global(frames, kGlobalBuildSwitch) == kDemoBuild; }

// A routine a step calls leaves the checkpoint number where it found it.
template <typename Call>
void call_keeping_number(Frames& frames, Call&& call) {
    // Copies the whole parameter set, not just the number, since the called routine may receive
    // its own arguments through the same place. The loader takes the checkpoint from there before
    // each step, so without the restore below a door number such as 85 could be read as the
    // checkpoint.
    const RoutineParameters saved = frames.params;
    call();
    frames.params = saved;
}

// Carries out one operation. checkpoint is needed only by the two kinds that act at an exact
// number; the others act whenever their step runs. The tables must give each kind the fields it
// reads, as nothing is checked here: key for the store kinds, text for rooms and for the source
// key of kSetFromKey.
void apply(Frames& frames, const CheckpointOp& op, double checkpoint) {
    Hashtable& p = frames.progress();
    switch (op.kind) {
        case kInsert:
            // Tests the pointer, not the length, so an empty text is stored as a string. Testing
            // for an empty text instead would turn party = "" into the number 0.
            if (op.text != nullptr) {
                p.insert_string(op.key, op.text);
            } else {
                p.insert_double(op.key, op.n[0]);
            }
            break;
        case kSet:
            if (op.text != nullptr) {
                p.set_string(op.key, op.text);
            } else {
                p.set_double(op.key, op.n[0]);
            }
            break;
        case kRemove: p.remove(op.key); break;
        // Here text is the name of the key to read from, not a value to store. The number is read
        // at this moment, so a change to the source key must stand earlier in the list.
        case kSetFromKey: p.set_double(op.key, p.get_number(op.text)); break;
        case kInsertWorking: frames.working().insert_double(op.key, op.n[0]); break;
        case kRemoveWorking: frames.working().remove(op.key); break;
        case kStart:
            // Area and room are written as a pair, and each later kStart overwrites both. After
            // the loop they hold the last start among the steps that ran. Nothing is entered here;
            // the globals only record the place.
            set_global_string(frames, kGlobalStrCheckpointArea, op.key);
            set_global_string(frames, kGlobalStrCheckpointRoom, op.text);
            break;
        case kDemoRoom:
            // Replaces the room and keeps the area of the kStart before it. Placed ahead of that
            // kStart it would be overwritten at once.
            if (demo_build(frames)) set_global_string(frames, kGlobalStrCheckpointRoom, op.text);
            break;
        case kDemoFaceLeft:
            if (demo_build(frames)) set_value(player_controller(frames), kMotherDirection, kFaceLeft);
            break;
        case kHudParts: set_value(reference_object(frames), kReferenceKeys, op.n[0]); break;
        case kLauncherGunUsed:
            // There may be no launcher in the current frame, in which case the pointer is null and
            // the value is not written anywhere. If there are several, only the first is changed.
            if (FrameObject* launcher = frames.list(kOverlay141List).first_instance()) {
                set_value(*launcher, kOverlayGunUsed, op.n[0]);
            }
            break;
        case kBlowDoors:
            // The lambda captures by reference, which is fine because call_keeping_number runs it
            // before returning. The table stores numbers as double, so door and block count are
            // passed on without conversion here.
            call_keeping_number(frames, [&] { call_checkpoint_blow_door(frames, op.n[0], op.n[1]); });
            break;
        case kElevatorRow:
            call_keeping_number(frames, [&] {
                // n[0] is passed twice, as the row index and as the content of the first cell,
                // with 1 between them. For row 1 of step 23 the remaining values are 39, 384, 320,
                // "tower", "2+", 50 and 51.
                call_store_array_row(frames, op.n[0], 1, op.n[0], kElevatorStationKind, op.n[1], op.n[2], op.key,
                                     op.text, op.n[3], op.n[4]);
            });
            break;
        case kRespawnWhenExactly:
            // Compares doubles for equality, which is exact for the whole numbers used. Without
            // this test, loading checkpoint 57 would respawn the player four times, for steps 19,
            // 52, 53 and 57.
            if (checkpoint != op.n[0]) break;
            call_keeping_number(frames, [&] { call_respawn_player(frames, op.n[1]); });
            // Done after the respawn, so that a value written by the respawn routine cannot
            // remain.
            set_value(player_controller(frames), kMotherCharacter2, 0);
            break;
        case kNoticesWhenExactly:
            // Replaces the whole queue with the text. The exact match keeps the notices of step 9
            // from appearing when a later checkpoint only passes through that step.
            if (checkpoint == op.n[0]) set_string(input_helper(frames), kInputHelperStrItemQueue, op.text);
            break;
        case kMapScreen: set_value(level_controller(frames), kLevelControllerOnMap, op.n[0]); break;
        case kMarkMapCell:
            call_keeping_number(frames, [&] { call_mark_map_cell(frames, op.n[0], op.n[1]); });
            break;
        case kPlayerIdle: set_value(player_sprite(frames), kRobinIdle, op.n[0]); break;
    }
}

}  // namespace story_checkpoints_cpp

// Expects the checkpoint in parameter 1 and applies every step up to it, with no early exit. A
// number between two thresholds uses the lower one, so 15.7 ends with step 15.5. A negative number
// runs no step: the default keys are still prepared, but the start area and room are left as they
// were.
void load_story_checkpoint(Frames& frames) {
    using namespace story_checkpoints_cpp;
    // Comes before the steps because steps 14, 22 and 44 change the tremor keys with kSet, which
    // passes over keys that are absent.
    init_tremor_keys(frames);
    Store p = progress(frames);
    // These three inserts give the steps something to change: warps, objective and map_icons
    // appear in the step lists only as kSet. Being inserts, they keep values the store already
    // holds, and then the steps that run decide which of those are replaced.
    p.insert_text(kWarps, kDefaultWarps);
    p.insert(kObjective, 0);
    p.insert_text(kMapIcons, "");
    for (const CheckpointStep& step : kSteps) {
        // Read anew for every step: a step's routine call must not move it.
        const double checkpoint = frames.params.number(1);
        // Uses continue, so each step is judged by itself. A threshold equal to the checkpoint
        // counts as reached, which lets the exact-number operations of that step match.
        if (checkpoint < step.threshold) continue;
        // Only the two lists with threshold 0 name a build. With a switch value of 0 the first
        // runs, with 1 the second, and with any other value neither does, while all later steps
        // still apply.
        if (step.build != kAnyBuild && global(frames, kGlobalBuildSwitch) != step.build) continue;
        // Operations run in list order and each sees the effects of those before it, which the
        // insert-then-set pairs and the copy in step 1 depend on.
        for (const CheckpointOp& op : step.ops) apply(frames, op, checkpoint);
    }
}
