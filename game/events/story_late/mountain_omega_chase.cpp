// Section 3 of the Omega sequence in room "42" of area "mountain": a chase
// to the right, a wall closing in from the left, ten orbs drifting along the
// view and the camera scrolling at 55 pixels a second, with smoke pouring
// from under the spinning controller. At camera x 4092 the story hands over
// to section 4, the boat.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_omega_chase_cpp {

// Runs the chase tick by tick and hands it over to the next section. The clock kBossy in the
// working store drives it: at 1 the orbs and the wall are made, and while it is above 0 it
// advances and the camera scrolls. The wall and the player are placed from the reference object,
// and the orbs ease toward the view's right edge. The smoke has its own timers and reads only the
// controller's x. The hand-over waits on the camera's x and shuts itself off by raising
// kOmegaControllerFlag in the progress store.
constexpr double kBoatStage = 4;
// Equal to kBoatStage but kept elsewhere: this one goes into kSection in the working store, the
// stage into the progress store's flag.
constexpr double kBoatSection = 4;

// The smoke's streams: two of plain smoke and one of sparks, each on its
// own clock, falling from a band 300 (sparks 100) pixels wide under the
// controller at the floor's height.
constexpr double kSmokeLeftOfOmega = 150;
constexpr double kSmokeY = 576;
constexpr int kSmokeDepth = 12;

// The chase: ten orbs made right of the view, the wall at the view's right
// edge (its work x), the player kept 128 pixels into the view, the camera's
// scroll.
constexpr int kChaseOrbs = 10;
constexpr double kChaseOrbsX = 1400;
constexpr double kChaseSpinTarget = -500;
constexpr double kChaseSpinAccel = 200;
constexpr double kWallWidth = 64;
constexpr double kWallHeight = 720;
constexpr double kPlayerLead = 128;
constexpr double kScrollRate = 55;
constexpr double kOrbEase = 5;
constexpr double kOrbRows = 9;
constexpr double kOrbSpinRate = 680;
constexpr double kChaseSparkleEvery = 0.3;

// Section 4: its start at camera x 4092, the player's walk to the boat,
// the keys of the controller, the boat and the wave floor.
constexpr double kSection4CameraX = 4092;
constexpr double kBoatWalkTo = 4720;
// The spin target stays at the chase's -500, while the spin's acceleration rises from 200 to 300.
constexpr StoreNumber kSection4Keys[] = {
    {kBossy, 1},       {kBehave, 0},         {kSection, kBoatSection}, {kMoveTarget, 0}, {kMove, 0},
    {kSpinTarget, -500}, {kSpinAccel, 300}, {kMoveAccel, 160},         {kMoveDir, 0},
};
constexpr StoreNumber kWaveFloorKeys[] = {
    {kOmegaFloorMove, 0}, {kFloorX, 40}, {kFloorX2, 40}, {kFloorW, 800}, {kFloorA, 0},
};
constexpr double kCloudMarkY = 128;
constexpr const char* kCloudMark = "#Type,-21,Invisible,#Variable3,0";
constexpr double kRoyalY = 576;
constexpr double kCaptainActor = 2;

// Matches by tag alone, so a solid block with this tag is moved along with the view, whoever made
// it.
bool is_wall(const FrameObject& b) { return value(b, kSolidBlockTag) == kSolidBlockPoundFloor; }

std::string n(int x) { return std::to_string(x); }

// The band starts 150 left of kOmegaX. A dx drawn from 300 therefore spreads to both sides of it,
// while the sparks' 100 stay on its left.
void spawn_smoke(Frames& frames, int dx, int dy, const std::string& parameters) {
    const double x = working(frames).number(kOmegaX) - kSmokeLeftOfOmega + dx;
    call_spawn_effects(frames, kSpritesLayerName, x, kSmokeY + dy, parameters);
}

void setup_mountain_omega_chase(Frames& frames) {
    for (int k = 0; k < kChaseOrbs; ++k) spawn_mountain_room41_orb(frames, kChaseOrbsX, 0);
    Sprite& wall = spawn_at(frames, create_object_246, -kWallWidth, 0, kLayerCollisions);
    set_width(wall, kWallWidth);
    set_height(wall, kWallHeight);
    set_value(wall, kSolidBlockTag, kSolidBlockPoundFloor);
    // The work position starts where the wall was made; keep_mountain_chase_in_view later rewrites
    // the x and leaves the y alone.
    set_value(wall, kSolidBlockWorkX, wall.exact_x);
    set_value(wall, kSolidBlockWorkY, wall.exact_y);
}

// Works on the current Effects selection, so the caller must first narrow it to the orbs or other
// effects would be dragged along.
void move_mountain_chase_orbs(Frames& frames) {
    const double view_right = reference_object(frames).exact_x + global(frames, kGlobalPlayWidth);
    const float row = static_cast<float>(global(frames, kGlobalPlayHeight)) / static_cast<float>(kOrbRows);
    each_selected(frames.list(kEffectsList), [&](Sprite& orb) {
        // Each tick closes frame_delta * 5 of the gap to the orb's own target. At 1/60 second that
        // is a twelfth: an orb 120 pixels away moves 10, then about 9.2, slowing as it nears.
        const double x = orb.exact_x + (view_right + value(orb, kOrbOffset) - orb.exact_x) * frame_delta * kOrbEase;
        orb.set_position(x, row * value(orb, kOrbRow));
        add_value(orb, kOrbWobble, frame_delta * kOrbSpinRate);
    });
}

void setup_mountain_omega_section4(Frames& frames) {
    bool watchmen = false;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcType) != kTowerWatchmanNpc) return;
        npc.destroy();
        watchmen = true;
    });
    // These parts are not matched to a watchman: one watchman found removes them all, and with
    // none they stay.
    if (watchmen) each_instance(frames, kObject12List, [](Sprite& part) { part.destroy(); });
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kRotatingLaser) item.destroy();
    });
    // An actor already present means that no second pair is placed; the removals above have run
    // either way.
    if (frames.list(kDemoList).instance_count() > 0) return;
    const story_steps::ActorPair royal =
        story_steps::place_actor_pair(frames, create_N_Royal, 0, kRoyalY, kCaptainActor);
    royal.sprite.move_behind(player_sprite(frames));
}

}  // namespace mountain_omega_chase_cpp

void keep_mountain_chase_in_view(Frames& frames) {
    using namespace mountain_omega_chase_cpp;
    const Sprite& reference = reference_object(frames);
    // With a play width of 1280 and the reference at x 1000, the wall's work x becomes 2216, one
    // wall width short of the view's right edge.
    const double wall_x = global(frames, kGlobalPlayWidth) + reference.exact_x - kWallWidth;
    each_instance(frames, kSolidBlockList, [&](Sprite& b) {
        if (is_wall(b)) set_value(b, kSolidBlockWorkX, wall_x);
    });
    Sprite& player = player_controller(frames);
    // A lower limit only: with the reference at 1000, a player at 1100 is put at 1128, and one
    // further right is left alone.
    if (player.exact_x < reference.exact_x + kPlayerLead) set_value(player, kMotherX, reference.exact_x + kPlayerLead);
}

void spawn_mountain_omega_smoke(Frames& frames) {
    using namespace mountain_omega_chase_cpp;
    if (every(frames, LevelTimer::kOmegaSmoke1, 0.05)) {
        // Drawing into locals fixes the order of the random calls; C++ leaves the order open for
        // calls written as arguments of one function.
        const int s = random(400) + 100;
        const int dy = random(kSmokeDepth);
        const int dx = random(300);
        spawn_smoke(frames, dx, dy, "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed," + n(s));
    }
    if (every(frames, LevelTimer::kOmegaSmoke2, 0.2)) {
        const int s = random(600) + 100;
        const int dy = random(kSmokeDepth);
        const int dx = random(300);
        spawn_smoke(frames, dx, dy, "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + n(s));
    }
    if (every(frames, LevelTimer::kOmegaSmokeBits, 0.07)) {
        const int g = -200 - random(800);
        const int a = random(500) + 200;
        const int d = -100 - random(600);
        const int f = random(2) + 10;
        const int dy = random(kSmokeDepth);
        const int dx = random(100);
        // Plain smoke varies its speed at a fixed direction; sparks keep the speed at -3000 and
        // vary direction, angle and gravity instead.
        spawn_smoke(frames, dx, dy,
                    "AnimFrame," + n(f) + ",#MoveDir," + n(d) + ",#MoveSpeed,-3000,#Angle," + n(a) +
                        ",#Death,50,#Gravity," + n(g));
    }
}

void run_mountain_omega_chase(Frames& frames) {
    using namespace mountain_omega_chase_cpp;
    Store w = working(frames);
    // Setup depends on the clock being exactly 1, so this test must come before the add below,
    // which moves the clock on and keeps the setup from repeating.
    if (w.number(kBossy) == 1) {
        w.set(kSpinTarget, kChaseSpinTarget);
        w.set(kSpinAccel, kChaseSpinAccel);
        w.set(kBehave, 1);
        setup_mountain_omega_chase(frames);
    }
    // A clock at 0 or below stays put, which also stops the scroll.
    if (w.number(kBossy) > 0) w.add(kBossy, sixtieths());
    keep_mountain_chase_in_view(frames);
    if (w.number(kBossy) > 0) {
        Sprite& cam = camera(frames);
        cam.set_x(cam.exact_x + frame_delta * kScrollRate);
    }
    if (!game_paused(frames)) {
        select_where(frames, kEffectsList, is_omega_orb, [&] {
            move_mountain_chase_orbs(frames);
            run_mountain_orb_sparkle(frames, LevelTimer::kChaseOrbSparkle, kChaseSparkleEvery);
        });
    }
}

void start_mountain_omega_section4(Frames& frames) {
    using namespace mountain_omega_chase_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    // Passes once: with the flag at 3 and the camera at 4092 the section starts, the flag becomes
    // 4, and the next call returns here.
    if (!p.has(kOmegaControllerFlag) || !(p.number(kOmegaControllerFlag) < kBoatStage) ||
        !(camera(frames).exact_x >= kSection4CameraX)) {
        return;
    }
    call_start_cutscene_with_option(frames, 2, 0);
    p.set(kOmegaControllerFlag, kBoatStage);
    story_steps::walk_player_to(frames, kBoatWalkTo);
    // This puts kBossy back to 1, the value that triggers the chase's setup, so
    // run_mountain_omega_chase must not be called after this point.
    for (const StoreNumber& k : kSection4Keys) w.set(k.key, k.value);
    for (const StoreNumber& k : kWaveFloorKeys) w.insert(k.key, k.value);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    call_spawn_effects(frames, kFrontLayerName, 0, kCloudMarkY, kCloudMark);
    setup_mountain_omega_section4(frames);
}
