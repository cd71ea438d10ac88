// The isi story's shared routine: on the entry tick of the boss room the
// Inti machine is put together off its final places; the story's groups
// assemble and move it from the next tick on.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace story_isi_routine_cpp {

constexpr const char* kBossRoom = "29+";

// Where the machine is made, and where its drum core stands.
constexpr double kMachineX = 1280;
constexpr double kMachineY = 192;
constexpr double kDrumY = 384;
// The hit body and the hit effect wait off the view until the fight
// places them.
constexpr double kAsideX = -200;
constexpr double kAsideY = 0;
constexpr double kHitBodySize = 96;
constexpr double kHitBodyHealth = 1000;
constexpr const char* kNoWeaknesses = "0,0,0,0,0,0,0,0,0";
constexpr int kHitEffectFrame = 108;

// The frames of the hub's parts, before and after the Inti stage.
constexpr int kArmFrame = 3;
constexpr int kHitPartFrame = 2;
constexpr int kHitPartFrameAfter = 14;
constexpr int kHubFrame = 1;
constexpr int kHubFrameAfter = 13;

// The parts that only the Inti stage shows. Their frames and resting
// places are ours: the assembly of each tick re-places most of them, and
// only parts 4, 5 and 12 to 17 keep the place given here until then.
// Frames 4 to 6 and 8 to 10 are the ones the assembly turns by the part's
// angle (value 9).
struct StagePart {
    int id;
    int frame;
    bool behind_player;
    bool placed;
    double x;
    double y;
    double angle;
    bool mirrored;
};
constexpr StagePart kStageParts[] = {
    {1, 7, false, false, 0, 0, 0, false},      {2, 5, false, false, 0, 0, 0, false},
    {3, 5, false, false, 0, 0, 0, false},      {4, 7, true, true, 1024, 320, 0, false},
    {5, 7, true, true, 1536, 320, 0, true},    {6, 6, true, false, 0, 0, 0, false},
    {7, 6, true, false, 0, 0, 0, true},        {12, 8, true, true, 1120, 448, -22, false},
    {13, 8, true, true, 1440, 448, 22, true},  {14, 10, true, true, 992, 640, 0, false},
    {15, 10, true, true, 1568, 640, 0, true},  {16, 9, true, true, 992, 544, -20, false},
    {17, 9, true, true, 1568, 544, 20, true},
};

bool open(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kStoryDispatch}) && !working(frames).has(kMenusOff) &&
           string(controller, kLevelControllerStrArea) == "isi";
}

// The routines act in the boss room while the game runs.
bool open_in_boss_room(Frames& frames) {
    return open(frames) && string(level_controller(frames), kLevelControllerStrRoom) == kBossRoom &&
           global(frames, kGlobalPause) == 0.0;
}

// The picture turned over: its width less twice the image's.
void mirror(Sprite& part) { set_width(part, part.get_scaled_width() - 2.0 * part.get_image_width()); }

void set_up_stage_part(Frames& frames, Sprite& part, const StagePart& stage) {
    part.force_frame(stage.frame);
    part.set_layer(kLayerSprites);
    if (stage.behind_player) part.move_behind(player_sprite(frames));
    if (stage.placed) {
        part.set_position(stage.x, stage.y);
        part.set_visible(true);
    }
    if (stage.angle != 0) set_value(part, kPartAngle, stage.angle);
    if (stage.mirrored) mirror(part);
}

void set_up_part(Frames& frames, Sprite& part, bool stage_over) {
    const int id = double_to_int(value(part, kPartKind));
    if (id == kIntiDrum) {
        part.set_animation("Inti Drum");
        part.set_visible(true);
        part.force_frame(1);
        part.set_position(kMachineX, kDrumY);
    } else if (id == 8 || id == 9) {
        part.force_frame(kArmFrame);
        if (id == 9) mirror(part);
    } else if (id == 10) {
        part.force_frame(stage_over ? kHitPartFrameAfter : kHitPartFrame);
    } else if (id == kIntiHub) {
        part.force_frame(stage_over ? kHubFrameAfter : kHubFrame);
        set_value(part, kIntiRestX, part.exact_x);
        set_value(part, kIntiRestY, part.exact_y);
    } else if (!stage_over) {
        for (const StagePart& stage : kStageParts) {
            if (stage.id == id) set_up_stage_part(frames, part, stage);
        }
    }
}

void build_inti_machine(Frames& frames) {
    const bool stage_over = progress(frames).has(kIsiBoss);
    set_global(frames, kGlobalCounter, -1);
    spawn_at(frames, create_N_Controller, kMachineX, kMachineY, kLayerFront).set_visible(false);
    if (!stage_over) {
        Sprite& body = spawn_at(frames, create_NPC, kAsideX, kAsideY, kLayerCollisions);
        set_value(body, kNpcType, kIntiHitBody);
        set_string(body, kNpcStrWeaknesses, kNoWeaknesses);
        set_value(body, kNpcWidth, kHitBodySize);
        set_value(body, kNpcHeight, kHitBodySize);
        set_value(body, kNpcHealth, kHitBodyHealth);
        set_value(body, kNpcMaxHealth, kHitBodyHealth);
        Sprite& hit = spawn_at(frames, create_Effects, kAsideX, kAsideY, kLayerFront);
        set_value(hit, kEffectsType, kIntiHitEffect);
        hit.set_visible(false);
        hit.force_frame(kHitEffectFrame);
    }
    for (int i = 0; i < kIntiPartCount; ++i) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& part = spawn_at(frames, create_object_69, kMachineX, kMachineY, kLayerFront);
        part.set_animation("Inti");
        set_value(part, kPartKind, global(frames, kGlobalCounter));
        part.set_visible(false);
        set_up_part(frames, part, stage_over);
    }
}

}  // namespace story_isi_routine_cpp

void run_story_isi_routine_b(Frames& frames) {
    using namespace story_isi_routine_cpp;
    if (open_in_boss_room(frames)) build_inti_machine(frames);
}

void run_story_isi_routine_a(Frames& frames) {
    using namespace story_isi_routine_cpp;
    if (open_in_boss_room(frames)) arrange_object69_ring(frames);
}
