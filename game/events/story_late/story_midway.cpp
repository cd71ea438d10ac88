// The story root of area "midway", the moon: its low gravity, the royal's
// door escort, the decompression escape, the emotes over the royal, and
// the groups of rooms "3+", "2+" and "7+".
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "input/key_records.h"

namespace story_midway_cpp {

using namespace room_tests;

// The moon's gravity: the player's vertical multiplier, whenever something
// put it back to the normal 1.
constexpr double kNormalGravity = 1;
constexpr double kMoonGravity = 0.75;
// The developer key that cracks the moon.
constexpr int kCrackKey = 'n';

// The emotes over the royal: dialogue markers of the royal's lines from
// this one on, spoken by the royal's actor, kept this far above it.
constexpr double kFirstEmoteLine = 3377;
constexpr double kEmoteHeight = 200;
constexpr double kEmoteX = 0;
constexpr double kEmoteY = -300;

void forget_door_escort(Frames& frames) { working(frames).remove(kRoyalDoors); }

void keep_moon_gravity(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherMultiY) == kNormalGravity) set_value(player, kMotherMultiY, kMoonGravity);
}

void escort_royal(Frames& frames) {
    if (!working(frames).has(kRoyalDoors)) return;
    narrow(frames, kDemoList, story_steps::royal_actor, [&] { run_midway_royal_doors(frames); });
}

void decompress(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kDecompression) || game_paused(frames)) return;
    w.add(kDecompressionJolts, sixtieths());
    // The royal stays in front of the player that carries it.
    Sprite& player = player_sprite(frames);
    each_instance(frames, kRoyalList, [&](Sprite& royal) { royal.move_front(player); });
    run_midway_decompression(frames);
}

void crack_moon_on_developer_key(Frames& frames) {
    if (global(frames, kGlobalDeveloperMode) != 1 || !is_key_pressed(kCrackKey)) return;
    working(frames).insert(kDecompression, 0);
    progress(frames).insert(kMoonCrackFlag, 1);
}

// A room without its door key arms the escort on entry.
template <const StoreKey& DoorKey>
void arm_door_escort(Frames& frames) {
    if (room_entry(frames) && !progress(frames).has(DoorKey)) working(frames).insert(kRoyalDoors, 0);
}

constexpr RoomStep kSteps[] = {
    {room_entry, forget_door_escort},
    {every_tick, keep_moon_gravity},
    {every_tick, escort_royal},
    {every_tick, decompress},
    {every_tick, crack_moon_on_developer_key},
    {every_tick, place_royal_emotes},
    {[](Frames& f) { return room_is(f, "3+"); }, run_midway_arrival_room},
    {[](Frames& f) { return room_is(f, "2+"); }, run_midway_room_2},
    {[](Frames& f) { return room_is(f, "1+"); }, arm_door_escort<kMidwayDoor1>},
    {[](Frames& f) { return room_is(f, "6+"); }, arm_door_escort<kMidwayDoor6>},
    {[](Frames& f) { return room_is(f, "7+"); }, run_midway_room_7},
};

bool royal_emote(const Sprite& marker) {
    return value(marker, kTextLineId) >= kFirstEmoteLine && value(marker, kTextSpeaker) == story_steps::kRoyalActor;
}

// Each emote over the royal of its place in the selection, counted round
// the royals; with none, over the list's default instance.
void follow_royals(Frames& frames) {
    ObjectList& royals = frames.list(kRoyalList);
    const Sprite& view = reference_object(frames);
    auto royal_for = [&](int k) -> const FrameObject& {
        const FrameObject* royal = paired_instance(royals, k);
        return royal != nullptr ? *royal : *royals.first_instance();
    };
    ObjectList& emotes = frames.list(kTextList);
    int k = 0;
    each_selected(emotes, [&](Sprite& emote) {
        set_value(emote, kTextViewX, royal_for(k++).get_x() - value(emote, kTextWidest) * 0.5 - view.get_x());
    });
    k = 0;
    each_selected(emotes, [&](Sprite& emote) {
        set_value(emote, kTextViewY, royal_for(k++).get_y() - kEmoteHeight - view.get_y());
    });
}

void show_requested_emote(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kRoyalSad)) return;
    show_royal_emote(frames, double_to_int(p.number(kRoyalSad)));
    p.remove(kRoyalSad);
}

}  // namespace story_midway_cpp

void run_story_midway(Frames& frames) { room_tests::run_room_steps(frames, story_midway_cpp::kSteps); }

void show_royal_emote(Frames& frames, double line) {
    using namespace story_midway_cpp;
    Sprite& emote = spawn_at(frames, create_object_88, kEmoteX, kEmoteY, kLayerText);
    set_value(emote, kTextLineId, line);
}

void place_royal_emotes(Frames& frames) {
    narrow(frames, kTextList, story_midway_cpp::royal_emote, [&] { story_midway_cpp::follow_royals(frames); });
    story_midway_cpp::show_requested_emote(frames);
}
