// The commands of a room's markers, run once per marker when a room's rows
// are placed: the player start, the weather anchor, rain, snow, mist and the
// subtractive level, the area music and music, progress flags, key pickups
// already collected, and the characters of talk markers. A used-up command
// destroys its marker; the kinds that play on keep theirs, tagged with
// their command number in value A.
#include <algorithm>
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/object_names.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/events/rooms/rooms.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace room_markers_cpp {

// The command is token 1 of the marker's command string and its arguments follow from token 2. A
// number that is neither here nor in kKeptKinds matches no test in apply_room_marker and leaves
// the marker as it was.
enum MarkerCommand : int {
    kCommandPlayerStart = 1,
    kCommandWeatherAnchor = 2,
    kCommandTalk = 5,
    kCommandKeyPickup = 7,
    kCommandRain = 11,
    kCommandProgressFlag = 13,
    kCommandSubtractive = 15,
    kCommandSnow = 17,
    kCommandMist = 19,
    kCommandAreaMusic = 300,
    kCommandMusic = 400,
};
// The kinds that stay in the room, tagged with their number.
constexpr int kKeptKinds[] = {3, 4, 5, 6, 14, 16, 18};
// The roulette's type 7 keeps a room at least this subtractive.
constexpr double kRouletteDarkType = 7;
// A floor, not a fixed level: a marker asking for 30 gets 80, one asking for 90 keeps 90.
constexpr int kRouletteLeast = 80;

// The characters that talk markers name, each the type of that name.
constexpr std::string_view kCharacters[] = {
    "N_Elite",       "N_Silver",   "N_Henetta",  "N_Pontus",     "N_Barten",     "N_Turkosa",   "N_TGirl2",
    "N_TGirl1",      "N_TBoy1",    "N_TBoy2",    "N_Darland",    "N_Wink",       "N_Benley",    "N_Petra",
    "N_Ella",        "N_Contra",   "N_Andress",  "N_Elro",       "N_Chatter",    "N_Ferrier",   "N_Yon",
    "N_Progenarian", "N_Soldier",  "N_Mina",     "N_Myron",      "N_Pola",       "N_Vonn",      "N_Ash",
    "N_Mendelejev",  "N_Black2",   "N_Blockrock", "N_Nobel",     "N_Lawrence",   "N_Mechanic",  "N_Royal",
    "N_Samba",       "N_Sebastian", "N_Dara",    "N_Grey",       "N_Elro3",      "N_Star",      "N_Tony",
    "N_Tilda",       "N_Thor",     "N_Laurelai", "N_Mani",       "N_Fatima",     "N_Baron",     "N_Bibi",
    "N_Dolk",        "N_Carl",     "N_Minora",   "N_Pete",       "N_Dunner",     "N_Jiani",     "N_Mother",
    "N_Chrome",      "N_WiseIsi",  "N_Corner",   "N_Cat",        "N_Glass",      "N_Gustavo",   "N_Scientist",
    "N_Tolo",        "N_Father",   "N_Polro",    "N_Elro2",      "N_HazardArmor", "N_Shielder", "N_Cockrobin",
    "N_Fitzroy",     "N_Mechina",  "N_Leticia",  "N_Controller", "N_Zinaida",    "N_White",     "N_Black",
};
// Pins the table's length, so adding or dropping a name has to be matched here or the build stops.
static_assert(std::size(kCharacters) == 77);

// Tokens of a talk marker's command.
constexpr int kTalkName = 5;
// The same number is stored in both the actor and the marker, which is what ties the two together.
constexpr int kTalkActor = 6;
constexpr int kTalkDirection = 7;
constexpr int kTalkPatrolRange = 8;
constexpr int kTalkPatrolSpeed = 9;
constexpr int kTalkAnimation = 10;
// Direction 2 faces right with the eyes following the player.
constexpr double kDirectionWithEyes = 2;

// Splits the marker's command string again at each call. The rain and subtractive commands call
// this after marker.destroy(), so a destroyed marker must keep its strings readable until its
// command has finished.
std::string token(const FrameObject& marker, int n) { return get_token_default(string(marker, kMarkerStrCommand), n); }
int int_token(const FrameObject& marker, int n) { return string_to_int(token(marker, n)); }

// Moves the player to the marker unless an exit direction is in the working store or the level
// controller has a load request or a returned exit pending. In those cases the player's position
// is left alone and the marker stays in the room.
void place_player_at_start(Frames& frames, Sprite& marker) {
    const Sprite& controller = level_controller(frames);
    if (working(frames).has(kExitDir) || value(controller, kLevelControllerLoadRequest) != 0 ||
        value(controller, kLevelControllerExitReturned) != 0) {
        return;
    }
    Sprite& player = player_controller(frames);
    player.set_position(marker.exact_x, marker.exact_y);
    // Taken from the player after the move, not from the marker, so the stored pair matches the
    // position the player really has.
    set_value(player, kMotherX, player.exact_x);
    set_value(player, kMotherY, player.exact_y);
    marker.destroy();
}

// Stores the anchor twice as "x,y" text: once as a room position, once as the bare offset. A
// marker at 100,200 with tokens 2 and 3 of 10 and -20 gives "110,180" and "10,-20".
void set_weather_anchor(Frames& frames, Sprite& marker) {
    Sprite& controller = level_controller(frames);
    set_string(controller, kLevelControllerStrWeather,
               number_to_string(marker.exact_x + int_token(marker, 2)) + "," +
                   number_to_string(marker.exact_y + int_token(marker, 3)));
    set_string(controller, kLevelControllerStrWeatherOffset, token(marker, 2) + "," + token(marker, 3));
    marker.destroy();
}

// Last step of create_talk_character. It reads the direction stored there and may replace the
// "Default" animation, so it must run after both are set.
void setup_marker_actor(const Sprite& marker, Sprite& actor) {
    // Direction 2 exists only in the marker's text: the actor gets direction 1 plus the eyes flag.
    // Other directions pass through unchanged.
    if (value(actor, kDemoDirection) == kDirectionWithEyes) {
        set_value(actor, kDemoDirection, 1);
        set_value(actor, kDemoEyesFollow, 1);
    }
    const std::string animation = token(marker, kTalkAnimation);
    // An animation token shorter than two characters counts as not given and leaves "Default" in
    // place.
    if (animation.size() >= 2) set_string(actor, kDemoStrAnimation, animation);
}

// The character a talk marker names, and the actor that plays it.
void create_talk_character(Frames& frames, Sprite& marker) {
    // The marker's text leaves out the prefix, so "Mina" becomes "N_Mina", the form that
    // kCharacters holds.
    const std::string name = "N_" + token(marker, kTalkName);
    log_line("Dynamic create: ", name);
    const int x = double_to_int(marker.exact_x);
    const int y = double_to_int(marker.exact_y);
    // The list is checked before the type lookup. A name outside it only gets a log line, and the
    // actor below is made all the same.
    if (std::find(std::begin(kCharacters), std::end(kCharacters), name) != std::end(kCharacters)) {
        frames.add_instance(create_object_by_id(get_object_type_by_name(name), x, y), kLayerSprites);
    } else {
        log_line("No match found: ", name);
    }
    Sprite& actor = *create_Demo(x, y);
    frames.add_instance(&actor, kLayerSprites);
    set_value(actor, kDemoUid, -1);
    set_value(actor, kDemoId, int_token(marker, kTalkActor));
    set_value(actor, kDemoDirection, int_token(marker, kTalkDirection));
    const double range = int_token(marker, kTalkPatrolRange);
    set_value(actor, kDemoPatrolRange, range);
    set_value(actor, kDemoPatrolSpeed, int_token(marker, kTalkPatrolSpeed));
    // The two ends of the patrol, right end first: a marker at x 500 with range 80 gives
    // "580,420". Range 0 puts both ends at the marker.
    set_string(actor, kDemoStrPatrol,
               number_to_string(marker.exact_x + range) + "," + number_to_string(marker.exact_x - range));
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(marker, kTalkControllerActor, int_token(marker, kTalkActor));
    setup_marker_actor(marker, actor);
}

// The key is built from area, room and the marker's own position, so each pickup spot in a room
// has its own record. Moving a marker in the room data, or changing this spelling, cuts it off
// from records already saved.
void remove_collected_key_marker(Frames& frames, Sprite& marker) {
    const Sprite& controller = level_controller(frames);
    const std::string key = "keypickup_" + string(controller, kLevelControllerStrArea) + "_" +
                            string(controller, kLevelControllerStrRoom) + "_" + number_to_string(marker.exact_x) +
                            "_" + number_to_string(marker.exact_y);
    if (frames.progress().has_key(key)) marker.destroy();
}

// Replaces the strength of 1 that apply_room_marker has just set, but only when token 2 is not 0;
// a marker without a strength of its own therefore keeps 1.
void apply_rain_marker(Frames& frames, const Sprite& marker) {
    if (int_token(marker, 2) != 0) progress(frames).set(kRain, int_token(marker, 2));
}

// Inserts the three values only if the level is still absent after set_subtractive has set them,
// then applies the roulette's floor.
void apply_subtractive_marker(Frames& frames, int level) {
    Store p = progress(frames);
    if (!p.has(kSubtractive)) {
        p.insert(kSubtractive, level);
        p.insert(kLevelKept, level);
        p.insert(kGoal, -1);
    }
    // Needs roulette mode present, type 7 and a level under 80. Level 30 then gives level and goal
    // 80, while kLevelKept still holds the marker's 30.
    if (p.has(kRouletteMode) && p.number(kRouletteType) == kRouletteDarkType && level < kRouletteLeast) {
        p.set(kSubtractive, kRouletteLeast);
        p.set(kGoal, kRouletteLeast);
    }
}

void set_subtractive(Frames& frames, Sprite& marker) {
    marker.destroy();
    const int level = int_token(marker, 2);
    Store p = progress(frames);
    // Level, kept level and goal are written before the roulette check, because that check
    // overrides the level and the goal and would be undone by a later write.
    p.set(kSubtractive, level);
    p.set(kLevelKept, level);
    p.set(kGoal, -1);
    apply_subtractive_marker(frames, level);
}

void set_snow(Frames& frames, Sprite& marker) {
    Store p = progress(frames);
    p.insert(kSnow, int_token(marker, 2));
    p.insert(kSnowDir, -1);
    marker.destroy();
    // The second snow value is started at 0 for any token 2 other than 1; with 1 it is not
    // touched.
    if (int_token(marker, 2) != 1) p.insert(kSnow2, 0);
}

// Entry n of the area music table is its line 2n, with the line's "\r".
void set_area_music(Frames& frames, Sprite& marker) {
    const std::string entry = get_token(area_music_table(frames).text, 2 * int_token(marker, 2), "\n");
    Store p = progress(frames);
    p.set_text(kSetAreaAndMusic, entry);
    // Covers a store in which the key is still missing after the set, so the entry is there in
    // either case.
    if (!p.has(kSetAreaAndMusic)) p.insert_text(kSetAreaAndMusic, entry);
    marker.destroy();
}

}  // namespace room_markers_cpp

// The command is read into a local before anything is destroyed, so the later tests do not depend
// on the marker. The command numbers differ, so at most one handler runs, but a talk marker is
// also tagged as a kept kind first.
void apply_room_marker(Frames& frames, Sprite& marker) {
    using namespace room_markers_cpp;
    const int command = int_token(marker, 1);
    Store p = progress(frames);
    if (command == kCommandPlayerStart) place_player_at_start(frames, marker);
    if (command == kCommandWeatherAnchor) set_weather_anchor(frames, marker);
    if (std::find(std::begin(kKeptKinds), std::end(kKeptKinds), command) != std::end(kKeptKinds)) {
        set_value(marker, kMarkerKind, command);
    }
    if (command == kCommandTalk && token(marker, kTalkName).size() >= 2) create_talk_character(frames, marker);
    if (command == kCommandKeyPickup) {
        // Tagged before the check for a collected key, so a marker that survives the check already
        // carries its kind.
        set_value(marker, kMarkerKind, kCommandKeyPickup);
        remove_collected_key_marker(frames, marker);
    }
    if (command == kCommandRain) {
        // The default strength has to be stored first, since apply_rain_marker overwrites it only
        // when the marker names one.
        p.set(kRain, 1);
        marker.destroy();
        apply_rain_marker(frames, marker);
    }
    if (command == kCommandProgressFlag) {
        // Token 2 is itself the key, so room data can raise a flag of any name.
        frames.progress().insert_int(token(marker, 2), 1);
        marker.destroy();
    }
    if (command == kCommandSubtractive) set_subtractive(frames, marker);
    if (command == kCommandSnow) set_snow(frames, marker);
    if (command == kCommandMist) {
        p.insert(kMist, 0);
        p.insert(kMistX, 0);
        p.insert(kMistOp, 0);
        marker.destroy();
    }
    if (command == kCommandAreaMusic) set_area_music(frames, marker);
    if (command == kCommandMusic) {
        // Stores the whole command string, its leading 400 included, not just the argument.
        p.insert_text(kSetMusic, string(marker, kMarkerStrCommand));
        marker.destroy();
    }
}
