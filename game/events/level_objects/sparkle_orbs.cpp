// Sparkle orbs: they appear with a flash and a spray of drops, bob in
// place shedding sparkles, and burst when the player reaches them (who is
// stopped and handed a move) or when they have waited long enough.
#include <cmath>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/player_movement/player_helpers.h"

namespace sparkle_orbs_cpp {

using namespace level_objects;

// One full bob takes 360 / 300 = 1.2 seconds.
constexpr double kBobSpeed = 300;  // degrees per second
constexpr double kBobHeight = 9;
constexpr double kBobbing = 1;  // "variable3" after the first tick
constexpr double kSparkleInterval = 8;
constexpr double kReach = 40;  // from the player's centre
// Larger than kBurstAge, so an orb whose age is set to this passes the burst test of the same
// tick.
constexpr double kCollected = 1000;
// Counted in sixtieths of a second, so about 8.3 seconds.
constexpr double kBurstAge = 500;
constexpr double kMove3 = 250;
constexpr int kOrbSound = 79;
constexpr int kAppearDrops = 6;
constexpr int kBurstDrops = 8;
constexpr const char* kAppearFlash = "AnimFrame,7,#Resize,-800,#Opacity,120,#SubOpacity,500,Filter,16696846";
constexpr const char* kPuff = "Animation,Blue Puff";
constexpr const char* kAppearDrop = "AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-100,#MoveSpeed,-2000,#MoveDir,";
constexpr const char* kBurstDrop = "AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-200,#MoveSpeed,-4000,#MoveDir,";

// The drops fly out under the falling motion; each draws its rise first.
void spray_drops(Frames& frames, const Sprite& orb, int count, const char* drop) {
    for (int i = 0; i < count; ++i) {
        // random(n) gives 0 to n - 1, so the rise lies between -1499 and -500 and the sideways
        // value between -400 and 399. The drop text ends in "#MoveDir,", so the sideways number
        // has to be appended first.
        const int rise = -random(1000) - 500;
        const int sideways = random(800) - 400;
        call_spawn_effects(frames, kCollisionsLayerName, orb.exact_x, orb.exact_y,
                           drop + number_to_string(sideways) + ",#Gravity," + number_to_string(rise));
    }
}

// Runs once per orb, because it takes variable3 from 0 to kBobbing. The height stored in variable5
// is the line the orb bobs around, so it has to be read before the first bob moves the orb.
void appear(Frames& frames, Sprite& orb) {
    call_play_sound(frames, kOrbSound, 1.1, orb.exact_x, 0);
    call_spawn_effects(frames, kCollisionsLayerName, orb.exact_x, orb.exact_y, kAppearFlash);
    call_spawn_effects(frames, kCollisionsLayerName, orb.exact_x, orb.exact_y, kPuff);
    add_value(orb, kEffectsVariable3, 1);
    set_value(orb, kEffectsVariable5, orb.exact_y);
    spray_drops(frames, orb, kAppearDrops, kAppearDrop);
}

// Sparkles show the orb's own frame, so they twinkle in step with it.
void shed_sparkle(Frames& frames, const Sprite& orb) {
    const int speed = random(100) + 50;
    const double y = orb.exact_y + 4 - random(15);
    const double x = orb.exact_x - 4 + random(9);
    call_spawn_effects(frames, kBackLayerName, x, y,
                       "Animation,Sparkat,AnimFrame," + number_to_string(orb.get_frame()) +
                           ",#Opacity,200,#SubOpacity,600,Filter,16680462,#MoveDir,-90,#MoveSpeed," +
                           number_to_string(speed));
}

// Leaves the orb's removal to the age test that follows in update_sparkle_orbs.
void collect(Frames& frames, Sprite& orb) {
    set_value(orb, kEffectsVariable, kCollected);
    call_reset_player_state_all_effects(frames);
    call_freeze_player_all_effects(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kStateOrbCollected);
    set_value(player, kMotherMove3, kMove3);
}

void burst(Frames& frames, Sprite& orb) {
    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(orb), orb.exact_x, orb.exact_y, kPuff);
    call_play_sound(frames, kOrbSound, 1.8, orb.exact_x, 0);
    // The drops below still read the orb's position, so the sprite must stay readable after
    // destroy.
    orb.destroy();
    spray_drops(frames, orb, kBurstDrops, kBurstDrop);
}

}  // namespace sparkle_orbs_cpp

void update_sparkle_orbs(Frames& frames, Sprite& orb) {
    using namespace sparkle_orbs_cpp;
    add_value(orb, kEffectsVariable, sixtieths());
    add_value(orb, kEffectsVariable4, sixtieths());
    add_value(orb, kEffectsVariable6, kBobSpeed * frame_delta);
    // Keeps the angle small; the sine is the same 360 degrees earlier.
    if (value(orb, kEffectsVariable6) >= 360) add_value(orb, kEffectsVariable6, -360);
    // Comes before the bob test, so a new orb already bobs on its first tick around the height
    // just stored.
    if (value(orb, kEffectsVariable3) == 0.0) appear(frames, orb);
    if (value(orb, kEffectsVariable3) == kBobbing) {
        orb.set_y(value(orb, kEffectsVariable5) + kBobHeight * sin_degrees(value(orb, kEffectsVariable6)));
    }
    if (value(orb, kEffectsVariable4) >= 0.0) {
        // Subtracting the interval instead of resetting to zero keeps the remainder: at 0.5 the
        // counter goes to -7.5, and the next sparkle is due 7.5 sixtieths later.
        add_value(orb, kEffectsVariable4, -kSparkleInterval);
        shed_sparkle(frames, orb);
    }
    // Must stay ahead of the burst test, which turns the age written by collect into a burst at
    // once.
    if (player_centre_within(frames, orb.exact_x, orb.exact_y, kReach)) collect(frames, orb);
    if (value(orb, kEffectsVariable) >= kBurstAge) burst(frames, orb);
}
