// Room "50+" of area "concern", the sandpit of the black fight: the
// camera's floor, the sandpit scene with its checkpoint, the scene's cues
// (Royal's layers, debris, sounds, shakes, a roadblock and a door), the
// fight's start; the aftermath while "black_death" exists, the ambient dust
// and the smoke the Black blows in anger.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace concern_black_room_cpp {

// The camera's floor in the sandpit.
constexpr double kCameraBottom = 664;
// On later visits the doors stand this much lower.
constexpr double kDoorsLowered = 128;
// The scene starts once the player is this far right and walks it on.
constexpr double kSandpitFromX = 488;
constexpr double kSandpitWalkTo = 580;
// The effects of the scene that follow the view.
constexpr double kViewBoundEffect = 5534;
// The scene's actors: the one who gets scared (id 3), the boss's stand-in
// (id 4), the Black after the fight (id 5) and its bubbles (speaker 5).
constexpr double kScaredActor = 3;
constexpr double kBossActor = 4;
constexpr double kAftermathActor = 5;
constexpr double kAftermathSpeaker = 5;
constexpr double kBubbleOffset = 150;
// The roadblock and the door of the scene's "close5" and "close6".
constexpr const char* kCloseRoadblock = "8888,roadblock";
constexpr int kClosedDoor = 8888;
constexpr double kDoorShutSpeed = -75;
// The anger's smoke shows on these frames of "Anger".
constexpr int kSmokeFirstFrame = 7;
constexpr int kSmokeLastFrame = 10;

constexpr const char* kDust = "AnimFrame,8,Width*,0.1,Height*,0.1,#Resize,-100,Opacity,50";
constexpr const char* kMote =
    "#Type,62,#Angle,700,AnimFrame,8,Width*,0.1,Height*,0.1,Opacity,0,#Opacity,0,#MoveDir,90,#MoveSpeed,";
constexpr DustArea kSandpit{608, 1344, 416, 576};

void lower_concern_black_doors(Frames& frames) {
    narrow_each(frames, kObject162List, is_concern_door, [](Sprite& d) {
        d.set_y(d.exact_y + kDoorsLowered);
        add_value(d, kObject162RoadblockPreciseY, kDoorsLowered);
        set_value(d, kObject162RoadblockHomeY, d.exact_y);
    });
}

void start_concern_sandpit(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_2(frames, "concern_sandpit", "concern_sandpit2");
    if (player_x(frames) < kSandpitFromX) return;
    save_story_checkpoint(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    Store p = progress(frames);
    p.insert(kSandpitFlag, 1);
    p.set_text(kParty, "");
    story_steps::walk_player_to(frames, kSandpitWalkTo);
}

void move_royals_to(Frames& frames, int layer) {
    each_instance(frames, kRoyalList, [&](Sprite& royal) { royal.set_layer(layer); });
}

void spawn_concern_smack_debris(Frames& frames) {
    working(frames).remove(kSmackCue);
    const Sprite& royal = first_sprite(frames, kRoyalList);
    const int direction = random(150) - 150;
    const int gravity = -200 - random(400);
    const int angle = 50 + random(200);
    call_spawn_effects(frames, kCollisionsLayerName, royal.get_x() - 8, royal.get_y() + 10,
                       concern_debris_parameters(angle, -2000, gravity, direction));
}

Sprite& first_black2(Frames& frames) { return first_sprite(frames, kBlack2List); }

// Only a door whose text's first piece reads 8888 as a number.
bool door_8888(const Sprite& o) {
    return is_concern_door(o) && string_to_int(get_token(string(o, kObject162StrData), 1, token_delimiter)) == kClosedDoor;
}

void close_concern_door_8888(Frames& frames) {
    narrow_each(frames, kObject162List, door_8888, [](Sprite& d) {
        set_value(d, kObject162RoadblockFixedOpen, 0);
        set_value(d, kObject162RoadblockSpeed, kDoorShutSpeed);
    });
}

constexpr ConcernCue kRoyalCues[] = {
    {kDarkenCue, [](Frames& f) { move_royals_to(f, kLayerCollisions); }},
    {kLightenCue, [](Frames& f) { move_royals_to(f, kLayerBack); }},
};

constexpr ConcernCue kSceneCues[] = {
    {kDemo20Request,
     [](Frames& f) {
         const float ratio = static_cast<float>(150 + random(20)) / 100.0f;
         call_play_sound(f, 19, ratio, first_sprite(f, kRoyalList).get_x(), 2);
     }},
    {kDemo4Cue1,
     [](Frames& f) {
         const Sprite& black = first_black2(f);
         call_play_sound(f, 12, 0.8, black.get_x(), 4);
         call_spawn_effects(f, kFrontLayerName, black.get_x() + 48, black.get_y() - 70,
                            "Animation,Default2,AnimFrame,99,#MoveDir,-45,#MoveSpeed,800,#Slowdown,1600,#Opacity,200,"
                            "#SubOpacity,350");
     }},
    {kDemo4Cue0,
     [](Frames& f) {
         const double x = first_black2(f).get_x();
         call_play_sound(f, 44, 0.6, x, 4);
         call_play_sound(f, 85, 0.75, x, 0);
         shake_camera(f, 15);
     }},
    {kAlienClose5, [](Frames& f) { set_roadblock_tag(f, kCloseRoadblock); }},
    {kAlienClose6, close_concern_door_8888},
};

void run_concern_sandpit_events(Frames& frames) {
    if (!progress(frames).has(kSandpitFlag)) start_concern_sandpit(frames);
    take_concern_cues(frames, kRoyalCues);
    if (working(frames).has(kSmackCue)) {
        for (int i = 0; i < 5; ++i) spawn_concern_smack_debris(frames);
    }
    take_concern_cues(frames, kSceneCues);
    narrow(frames, kDemoList, value_equals(kDemoId, kScaredActor), [&] {
        narrow_each(frames, kDemoList, value_equals(kDemoStopped, 1), [](Sprite& a) { pose_actor(a, "Scared", 0); });
    });
}

// The bubbles of speaker 5 follow the actors of id 5, counted round them.
void place_aftermath_bubbles(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    narrow(frames, kDemoList, value_equals(kDemoId, kAftermathActor), [&] {
        const Sprite& reference = reference_object(frames);
        narrow(frames, kTextList, value_equals(kTextSpeaker, kAftermathSpeaker), [&] {
            each_selected_pair(frames.list(kTextList), actors, [&](Sprite& bubble, Sprite& actor) {
                set_value(bubble, kTextViewX, actor.get_x() - kBubbleOffset - reference.exact_x);
                set_value(bubble, kTextViewY, actor.get_y() - kBubbleOffset - reference.exact_y);
            });
        });
    });
}

// A cue that waits in the store until an actor of id 5 is there.
template <typename Act>
void take_aftermath_cue(Frames& frames, StoreKey cue, Act&& act) {
    if (!working(frames).has(cue)) return;
    narrow(frames, kDemoList, value_equals(kDemoId, kAftermathActor), [&] {
        working(frames).remove(cue);
        act(static_cast<Sprite&>(*frames.list(kDemoList).first_selected()));
    });
}

void run_concern_black_death(Frames& frames) {
    place_aftermath_bubbles(frames);
    take_aftermath_cue(frames, kScrollarCue,
                       [&](Sprite& actor) { set_value(camera(frames), kScrollSlideX, actor.get_x()); });
    take_aftermath_cue(frames, kDizzCue, [&](Sprite& actor) {
        Sprite& stars = spawn_at(frames, create_Effects, value(actor, kDemoDirection) * 20 + actor.get_x(),
                                 actor.get_y() - 34, kLayerFront);
        stars.set_animation("Stars");
    });
    working(frames).remove(kJumpLevelCue);
}

void spawn_concern_sandpit_dust(Frames& frames) {
    if (every(frames, LevelTimer::kSandpitDustA, 0.2)) spawn_concern_dust(frames, kBackLayerName, kSandpit, kDust);
    if (every(frames, LevelTimer::kSandpitDustB, 0.23)) spawn_concern_dust(frames, kBackLayerName, kSandpit, kDust);
    if (every(frames, LevelTimer::kSandpitMotes, 1.085)) {
        const int speed = 90 + random(60);
        spawn_concern_dust(frames, kFrontLayerName, kSandpit, kMote + int_to_string(speed));
    }
}

std::string anger_smoke(const std::string& direction, int speed) {
    return "Animation,Smoke 1,Back,#AnimDestroy,1,AnimSpeed,7,#MoveDir," + direction +
           ",#SlowDown,4000,#MoveSpeed," + int_to_string(speed);
}

// On the Blacks in "Anger": a pair of puffs, one to each side, while one
// shows frames 7 to 10; the clock is not asked while none does.
void puff_concern_black_anger_smoke(Frames& frames) {
    ObjectList& blacks = frames.list(kBlack2List);
    SelectionScope scope(frames.selection_stack, blacks);
    keep_if<Sprite>(blacks, [](const Sprite& b) { return b.get_frame() >= kSmokeFirstFrame; });
    const bool showing = keep_if<Sprite>(blacks, [](const Sprite& b) { return b.get_frame() <= kSmokeLastFrame; }) > 0;
    if (!showing || !every(frames, LevelTimer::kBlackAngerSmoke, 0.06)) return;
    const FrameObject& black = *blacks.first_selected();
    const int left_speed = 800 + random(100);
    const double left = random(45) - 147.5;
    call_spawn_effects_all_n_black2(frames, kSpritesLayerName, black.get_x() - 32, black.get_y() - 32,
                                    anger_smoke(number_to_string(left), left_speed));
    const int right_speed = 800 + random(100);
    const double right = -32.5 - random(45);
    call_spawn_effects_all_n_black2(frames, kSpritesLayerName, black.get_x() + 32, black.get_y() - 32,
                                    anger_smoke(number_to_string(right), right_speed));
}

}  // namespace concern_black_room_cpp

void run_concern_black_room(Frames& frames) {
    using namespace concern_black_room_cpp;
    if (room_entry(frames) && progress(frames).number(kBlack1Beat) == 1) lower_concern_black_doors(frames);
    Sprite& view = camera(frames);
    set_value(view, kScrollBottom, kCameraBottom);
    set_value(view, kScrollNoNewY, 1);
    run_concern_sandpit_events(frames);
    if (working(frames).has(kBlackDeath)) run_concern_black_death(frames);
    if (!game_paused(frames)) spawn_concern_sandpit_dust(frames);
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsCutscene) == kViewBoundEffect) e.set_position(reference.exact_x, reference.exact_y);
    });
    Store w = working(frames);
    if (w.has(kStartBoss)) {
        w.remove(kStartBoss);
        set_flag(frames, LevelFlag::kConcernBlackFight, true);
        narrow_each(frames, kDemoList, value_equals(kDemoId, kBossActor), [](Sprite& a) { a.destroy(); });
    }
    narrow(frames, kBlack2List, [](const Sprite& b) { return b.is_animation("Anger"); },
           [&] { puff_concern_black_anger_smoke(frames); });
}
