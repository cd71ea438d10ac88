// The mountain creature's arena: its two walls, the view that slides to
// between the player and the creature inside the arena's band, and the
// arms held inside the arena's box, thudding on the first tick of each
// contact while the creature moves.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/vocabulary.h"

namespace creature_arena_cpp {

// "e_walls": the walls still to be made, then made.
constexpr double kWallsToMake = 1;
constexpr double kWallsMade = 2;
constexpr double kWallXs[] = {864, 2912};
constexpr double kWallWidth = 64;
constexpr double kWallHeight = 720;
// The view keeps within 512 pixels of the player.
constexpr double kViewReach = 512;
// The arms' thud: sound 93 at each arm's own pitch, and three puffs of
// smoke thrown off the wall within 45 degrees either way of the arm.
constexpr double kThudSound = 93;
constexpr double kArm0Pitch = 0.6;
constexpr double kArm4Pitch = 0.7;
constexpr double kThudVolume = -4;
constexpr double kThudShake = 5;
constexpr int kPuffs = 3;
constexpr int kPuffSpread = 90;
constexpr double kPuffSpreadHalf = 45;
constexpr int kPuffScatter = 13;
constexpr double kPuffScatterHalf = 6;

void create_creature_arena_walls(Frames& frames) {
    for (double x : kWallXs) {
        Sprite& wall = spawn_at(frames, create_object_246, x, 0, kLayerCollisions);
        set_value(wall, kSolidBlockTag, kSolidBlockCreatureWall);
        set_width(wall, kWallWidth);
        set_height(wall, kWallHeight);
    }
}

// The camera's target: halfway between the body and the player, held near
// the player, then into the arena's band.
void slide_view_to_creature(Frames& frames) {
    const Store w = working(frames);
    Sprite& view = camera(frames);
    const double player = player_x(frames);
    narrow(frames, kPartList, value_equals(kCreaturePartNumber, kCreatureBody), [&] {
        const float sum = static_cast<float>(frames.list(kPartList).first_selected()->exact_x + player);
        set_value(view, kScrollSlideX, round_half_up(sum * 0.5f));
    });
    if (value(view, kScrollSlideX) < player - kViewReach) set_value(view, kScrollSlideX, round_half_up(player - kViewReach));
    if (value(view, kScrollSlideX) > player + kViewReach) set_value(view, kScrollSlideX, round_half_up(player + kViewReach));
    if (value(view, kScrollSlideX) < w.number(kCreatureScrollLeft)) set_value(view, kScrollSlideX, w.number(kCreatureScrollLeft));
    if (value(view, kScrollSlideX) > w.number(kCreatureScrollRight)) set_value(view, kScrollSlideX, w.number(kCreatureScrollRight));
}

// Three puffs off the first selected arm's image point 0; the back arm's
// puffs go behind.
void spawn_arm_puffs(Frames& frames, const char* ending) {
    const auto& arm = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    for (int i = 0; i < kPuffs; ++i) {
        const double direction = value(arm, kCreatureAngle) - kPuffSpreadHalf - random(kPuffSpread);
        const std::string text = "Animation,Smoke 2,#MoveDir," + number_to_string(direction) + ending;
        const int down = random(kPuffScatter);
        const int across = random(kPuffScatter);
        call_spawn_effects_all_object69(frames, "Sprites", arm.get_image_point_x(0) - kPuffScatterHalf + across,
                                        arm.get_image_point_y(0) - kPuffScatterHalf + down, text);
    }
}
void spawn_arm_wall_smoke(Frames& frames) { spawn_arm_puffs(frames, ",#MoveSpeed,80"); }
void spawn_arm_wall_smoke_back(Frames& frames) { spawn_arm_puffs(frames, ",#MoveSpeed,80,Back"); }

// The arms that just made contact (selected): a thud for each arm kind.
void hit_creature_arm_walls(Frames& frames) {
    struct ArmThud {
        double part;
        double pitch;
        void (*smoke)(Frames&);
    };
    static constexpr ArmThud kThuds[] = {
        {kCreatureArmPart0, kArm0Pitch, spawn_arm_wall_smoke},
        {kCreatureArmPart4, kArm4Pitch, spawn_arm_wall_smoke_back},
    };
    for (const ArmThud& thud : kThuds) {
        narrow(frames, kPartList, value_equals(kCreaturePartNumber, thud.part), [&] {
            const double x = frames.list(kPartList).first_selected()->exact_x;
            call_play_sound_all_object69(frames, kThudSound, thud.pitch, x, kThudVolume);
            thud.smoke(frames);
        });
    }
}

}  // namespace creature_arena_cpp

void run_creature_arena_view(Frames& frames) {
    using namespace creature_arena_cpp;
    const Store w = working(frames);
    if (w.number(kCreatureWalls) == kWallsToMake) {
        w.set(kCreatureWalls, kWallsMade);
        create_creature_arena_walls(frames);
    }
    if (w.number(kCreatureWalls) == kWallsMade) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        slide_view_to_creature(frames);
    }
}

void bound_creature_arms(Frames& frames) {
    using namespace creature_arena_cpp;
    const Store w = working(frames);
    // The lines in the order they hold an arm: bottom, top, right, left; an
    // arm is beyond a line when its side times (position - line) is above 0.
    const struct {
        bool vertical;
        double line;
        double side;
    } lines[] = {
        {true, w.number(kCreatureArmBottomY), 1},
        {true, w.number(kCreatureArmTopY), -1},
        {false, w.number(kCreatureArmRightX), 1},
        {false, w.number(kCreatureArmLeftX), -1},
    };
    each_selected(frames.list(kPartList), [&](Sprite& arm) {
        for (const auto& l : lines) {
            const double at = l.vertical ? arm.exact_y : arm.exact_x;
            if ((at - l.line) * l.side <= 0) continue;
            set_value(arm, l.vertical ? kCreaturePlacedY : kCreaturePlacedX, l.line);
            if (l.vertical) {
                arm.set_y(l.line);
            } else {
                arm.set_x(l.line);
            }
            set_value(arm, kCreatureArmHeld, 1);
        }
        if (value(arm, kCreatureArmHeld) == 0) set_value(arm, kCreatureArmLatch, 0);
    });
    const auto new_contact = [](const FrameObject& arm) {
        return value(arm, kCreatureArmHeld) == 1 && value(arm, kCreatureArmLatch) == 0;
    };
    narrow(frames, kPartList, new_contact, [&] {
        if (w.number(kCreatureSpeed) <= 0) return;
        each_selected(frames.list(kPartList), [](Sprite& arm) { set_value(arm, kCreatureArmLatch, 1); });
        shake_camera(frames, kThudShake);
        hit_creature_arm_walls(frames);
    });
}
