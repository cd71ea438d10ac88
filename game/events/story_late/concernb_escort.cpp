// Room "16+" of area "concernb": the escort on the rail cart. Past the start
// line the doors behind drop shut, the cart gets its wall, and a second
// later it sets off with a jolt; the camera follows it, the player is kept
// inside the view (and crushed against safe ground at its left edge), and
// at x 10944 the cart stops and the doors ahead rise. The swinging
// obstacles hold still until the ride starts.
#include "audio/audio_manager.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "input/key_records.h"

namespace concernb_escort_cpp {

// "escorter": counts up from 0 through the start-up, then the ride's and
// the arrival's phases.
constexpr double kStartUpEnd = 100;
// The clock counts sixtieths, so this is one second after the start line. The launch must fall
// from 60 up to, but not including, 100.
constexpr double kLaunchAt = 60;
constexpr double kRiding = 1000;
constexpr double kArrived = 1100;
constexpr double kLaunchSpeed = 1000;
// From 1000 the speed falls to the cart's minimum of 90 in about 0.3 seconds, which makes the
// launch a short burst.
constexpr double kSpeedDecayPerSecond = 3000;

constexpr float kStartLineX = 1088.0f;
// The wall made at the start: the wall of a cart whose value 1 is 0.
constexpr double kWallX = 1024;
constexpr double kWallY = 256;
constexpr double kWallWidth = 64;
constexpr double kWallHeight = 192;

// The doors left of this x close the way back, those right of it open the
// way out.
constexpr double kDoorSplitX = 1280;
constexpr double kDoorsShutY = 256;
// Smaller y is higher: opening is a rise of 192 pixels, 0.16 seconds at kDoorSpeed.
constexpr double kDoorsOpenY = 64;
constexpr double kDoorSpeed = 1200;

constexpr double kArrivalX = 10944;
constexpr double kCameraLead = 160;
constexpr double kCameraMin = 640;
constexpr double kViewMargin = 24;
constexpr double kJolt = 15;

constexpr double kDoorSound = 12;
constexpr double kThudSound = 23;
constexpr double kLaunchSound = 82;
constexpr double kBrakeSound = 34;

constexpr int kSkipSceneKey = 'j';
constexpr int kSkipRideKey = 'h';
// Leaves 2784 pixels of the ride before kArrivalX.
constexpr double kSkipRideX = 8160;

void play(Frames& frames, double sound, double ratio, double x, double db) {
    call_play_sound_all_object162(frames, sound, ratio, x, db);
}

// Null when the room holds no cart; callers must check before using it.
Sprite* first_cart(Frames& frames) {
    return first_instance_where(frames, kObject162List, [](const Sprite& o) { return is_concernb_cart(o); });
}

// Every door that `moving` picks moves by dy; those that `landed` then
// picks stop at `stop`, and the first of them on `side` of the split sounds
// the landing.
template <typename Moving, typename Landed, typename Side>
void move_doors(Frames& frames, Moving moving, double dy, Landed landed, double stop, Side side) {
    select_where(frames, kObject162List, [&](const Sprite& d) { return is_concern_door(d) && moving(d); }, [&] {
        ObjectList& doors = frames.list(kObject162List);
        each_selected(doors, [&](Sprite& door) { place_concernb_door(door, door.exact_y + dy); });
        // A door that overshoots is set back: at 250 a step of 20 gives 270, then 256. From the
        // next tick `moving` no longer picks it, so its thud sounds once.
        narrow(frames, kObject162List, landed, [&] {
            each_selected(doors, [&](Sprite& door) { place_concernb_door(door, stop); });
            // The side limits the sound alone, not the movement. first_selected() is used
            // unchecked, so this relies on the body running only when a door is selected.
            narrow(frames, kObject162List, side,
                   [&] { play(frames, kThudSound, 1.2, doors.first_selected()->get_x(), 0); });
        });
    });
}

// A door at exactly 1280 belongs to neither side and makes no sound.
bool left_of_split(const Sprite& d) { return d.exact_x < kDoorSplitX; }
bool right_of_split(const Sprite& d) { return d.exact_x > kDoorSplitX; }

void play_concernb_door_sound(Frames& frames) {
    select_where(frames, kObject162List, [](const Sprite& d) { return is_concern_door(d) && left_of_split(d); },
                 [&] { play(frames, kDoorSound, 0.8, frames.list(kObject162List).first_selected()->get_x(), 0); });
}

void start_concernb_escort(Frames& frames) {
    Sprite& player = player_controller(frames);
    // Waits until the player's whole width is past the line: at a width of 40, x must reach 1088 +
    // 20 = 1108.
    if (static_cast<float>(player_x(frames)) < kStartLineX + player.get_scaled_width() * 0.5f) return;
    Store w = working(frames);
    // The key's presence marks the escort as begun, and the room step doesn't call this again
    // while it exists.
    w.insert(kEscorter, 0);
    w.insert(kEscorterVel, 0);
    w.remove(kSwingDom);
    // Held until arrive() sets it back to 0.
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    Sprite& wall = spawn_at(frames, create_object_246, kWallX, kWallY, kLayerCollisions);
    set_width(wall, kWallWidth);
    set_height(wall, kWallHeight);
    play_concernb_door_sound(frames);
}

void run_concernb_escort_startup(Frames& frames) {
    Store w = working(frames);
    move_doors(
        frames, [](const Sprite& d) { return d.exact_y < kDoorsShutY; }, frame_delta * kDoorSpeed,
        [](const Sprite& d) { return d.exact_y >= kDoorsShutY; }, kDoorsShutY, left_of_split);
    // The clock stops once it reaches 100, so if no cart turns up in the launch window, the ride
    // doesn't start.
    if (w.number(kEscorter) < kStartUpEnd) w.add(kEscorter, sixtieths());
    const Sprite* cart = first_cart(frames);
    const double clock = w.number(kEscorter);
    if (cart == nullptr || clock < kLaunchAt || clock >= kStartUpEnd) return;
    w.add(kEscorterVel, kLaunchSpeed);
    shake_camera(frames, kJolt, kJolt);
    // Jumps from about 60 straight to 1000. run_concernb_escort reads the phase again afterwards,
    // so the arrival check already runs in this tick.
    w.set(kEscorter, kRiding);
    play(frames, kLaunchSound, 0.8, cart->get_x(), -9);
    play(frames, kThudSound, 0.7, cart->get_x(), 2);
}

// Runs before the cart's movement in a tick, so a cart that passes 10944 is pulled back on the
// next one. Setting the phase to kArrived is what ends the movement, the camera's following and
// the hold on the player.
void arrive(Frames& frames) {
    const bool any = select_each_where(frames, kObject162List,
                                       [](const Sprite& o) { return is_concernb_cart(o) && o.exact_x >= kArrivalX; },
                                       [](Sprite& cart) { cart.set_x(kArrivalX); });
    if (!any) return;
    working(frames).set(kEscorter, kArrived);
    shake_camera(frames, kJolt, kJolt);
    // The carts were just set to exactly kArrivalX, so the >= test still finds them.
    select_where(frames, kObject162List, [](const Sprite& o) { return is_concernb_cart(o) && o.exact_x >= kArrivalX; },
                 [&] {
                     const FrameObject& cart = *frames.list(kObject162List).first_selected();
                     play(frames, kThudSound, 0.7, cart.get_x(), 2);
                     const float middle =
                         (static_cast<float>(cart.get_box_edge(2)) + static_cast<float>(cart.get_box_edge(0))) * 0.5f;
                     play(frames, kBrakeSound, 1.8, middle, -4);
                 });
    AudioManager::pause_channel(kConcernbEngineChannel);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
}

void finish_concernb_escort(Frames& frames) {
    if (working(frames).number(kEscorter) < kArrived) arrive(frames);
    // Read again because arrive() may just have changed it; the doors then begin to rise in the
    // tick of the arrival.
    if (working(frames).number(kEscorter) < kArrived) return;
    move_doors(
        frames, [](const Sprite& d) { return d.exact_y > kDoorsOpenY; }, -frame_delta * kDoorSpeed,
        [](const Sprite& d) { return d.exact_y <= kDoorsOpenY; }, kDoorsOpenY, right_of_split);
}

void follow_cart(Frames& frames, const Sprite& cart) {
    const double view = view_width(frames);
    // The middle of the level's last view, with the level's width counted in views: 1280 wide and
    // 9 views give 11520 - 640 = 10880.
    const double limit = view * value(level_controller(frames), kLevelControllerWidth) - static_cast<float>(view * 0.5);
    const double lead = cart.get_x() + kCameraLead;
    // A cart at 400 gives 560, raised to 640; one at 5000 gives 5160. The level's end wins over
    // the minimum.
    set_value(camera(frames), kScrollSlideX, std::min(limit, std::max(kCameraMin, lead)));
}

// Sets both the sprite's x and kMotherX, as later steps read the position from kMotherX and would
// bring the old one back.
void set_player_x(Frames& frames, double x) {
    Sprite& player = player_controller(frames);
    player.set_x(x);
    set_value(player, kMotherX, player.exact_x);
}

void crush_player_at_view_edge(Frames& frames) {
    // Called right after the push from the left edge, so an overlap here means there was no room
    // to be pushed into.
    if (!overlaps_obstacle(frames, player_controller(frames))) return;
    set_value(reference_object(frames), kReferenceHealth, 0);
    set_value(player_controller(frames), kMotherSpeed2, 0);
}

void hold_player_in_view(Frames& frames) {
    const double left = reference_object(frames).exact_x;
    // With the left edge at 2000 and a view of 1280, the player is kept between 2024 and 3256.
    // Only the left side can crush.
    const double right_stop = left + view_width(frames) - kViewMargin;
    if (player_x(frames) >= right_stop) set_player_x(frames, right_stop);
    if (player_x(frames) < left + kViewMargin) {
        set_player_x(frames, left + kViewMargin);
        crush_player_at_view_edge(frames);
    }
}

void run_concernb_escort_dev_keys(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (is_key_pressed(kSkipSceneKey)) set_value(player, kMotherCutscene, 0);
    // The first key works without a cart; the skip needs one to move.
    if (first_cart(frames) == nullptr || !is_key_pressed(kSkipRideKey)) return;
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_concernb_cart(o)) o.set_x(kSkipRideX);
    });
    Sprite& view = camera(frames);
    view.set_x(kSkipRideX);
    const double x = view.exact_x;
    player.set_x(x);
    set_value(player, kMotherX, x);
    // All four scroll values get the new x, so that none still holds the place from before the
    // jump.
    for (const int k : {kScrollForceX, kScrollSlideX, kScrollX, kScrollGoX}) set_value(view, k, x);
    set_value(player, kMotherCutscene, kInCutscene);
}

void run_concernb_escort(Frames& frames) {
    Store w = working(frames);
    set_global(frames, kGlobalScratch7, 0);
    w.add(kFlashRails, sixtieths());
    flash_concernb_rails(frames);
    const bool escorting = w.has(kEscorter);
    if (escorting && w.number(kEscorter) < kRiding) run_concernb_escort_startup(frames);
    const Sprite* cart = first_cart(frames);
    // Uses the cart's place before this tick's movement, which comes further down.
    if (escorting && cart != nullptr && w.number(kEscorter) < kArrived) follow_cart(frames, *cart);
    if (escorting && w.number(kEscorter) >= kRiding) finish_concernb_escort(frames);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kConcernbCartRider) e.set_layer(kLayerFront);
    });
    if (first_cart(frames) != nullptr && w.number(kEscorterVel) > 0 && w.number(kEscorter) < kArrived) {
        // At 60 ticks a second this takes 50 off: 90 becomes 40, and move_concernb_cart lifts it
        // back to 90. The two steps belong together, as a speed left at 0 or below would end the
        // ride short of the arrival.
        w.subtract(kEscorterVel, frame_delta * kSpeedDecayPerSecond);
        // Doors share this list with the cart; without the narrowing they would be driven along
        // with it.
        narrow(frames, kObject162List, [](const Sprite& o) { return is_concernb_cart(o); },
               [&] { move_concernb_cart(frames); });
    }
    // Comes after the cart has carried the player, so the view's limits have the last word on x.
    if (w.has(kEscorter) && w.number(kEscorter) < kArrived) hold_player_in_view(frames);
    if (global(frames, kGlobalDeveloperMode) != 0 && w.number(kEscorterVel) > 0) run_concernb_escort_dev_keys(frames);
}

}  // namespace concernb_escort_cpp

void run_concernb_escort_room(Frames& frames) {
    using namespace concernb_escort_cpp;
    Store w = working(frames);
    const Store p = progress(frames);
    if (room_entry(frames) && !p.has(kEscortMinaDone)) w.insert(kSwingDom, 0);
    if (value(reference_object(frames), kReferenceHealth) > 0 && !w.has(kEscorter) && !p.has(kEscortMinaDone)) {
        start_concernb_escort(frames);
    }
    // The ride step is skipped while the game is paused, so the engine has to be silenced here;
    // start_engine_sound takes care of it again once the ride goes on.
    if (w.number(kEscorterVel) > 0 && game_paused(frames) &&
        AudioManager::is_channel_playing(kConcernbEngineChannel)) {
        AudioManager::pause_channel(kConcernbEngineChannel);
    }
    if (!game_paused(frames)) run_concernb_escort(frames);
}
