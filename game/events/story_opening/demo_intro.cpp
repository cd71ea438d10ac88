// The demo's start and end. On its first room entry the player is frozen
// above the view; the intro then drops it in, lands it with a thump and a
// shake, has it hold up an item and greets with the entry's welcome line,
// then hands control back and opens the demo pause. A closing scene ends
// the demo: the view fades to black and the start frame takes over.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/menus/menus.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace demo_intro_cpp {

// The player waits here, above the view, until the drop.
constexpr double kAboveView = -16;
constexpr int kDropFrame = 9;
constexpr double kDropSpeed = 1800;  // pixels per second
// The intro clock's marks, in ticks.
constexpr double kDropSoundFrom = 50;
constexpr double kDropFrom = 60;
constexpr double kLanded = 150;
constexpr double kItemFrom = 200;
constexpr double kItemShown = 210;
constexpr double kGreetFrom = 300;
constexpr double kGreeted = 320;
constexpr double kIntroOver = 350;
constexpr double kStepWidth = 10;  // the width of the one-shot marks
constexpr double kWelcomeOffset = 120;
// The demo's sounds.
constexpr double kDropSound = 64;
constexpr double kDropSoundRatio = 1.5;
constexpr double kDropSoundDb = -6;
constexpr double kThumpSound = 13;
constexpr double kThumpRatio = 0.8;
constexpr double kCrashSound = 23;
constexpr double kCrashRatio = 1.5;
// The landing's camera shake and its dust.
constexpr double kLandingShake = 10;
constexpr double kLandingShakeVel = 15;
constexpr double kDustValue2 = 3;
constexpr double kDustValue5 = 1;
// The demo's desert entry starts with the bombs chosen.
constexpr const char* kDesertArea = "desert";
constexpr const char* kDesertEntryRoom = "23+1";
// The end: a black cover over the whole view, opaque within a second; the
// start frame after two and a half.
constexpr const char* kBlackCover =
    "AnimFrame,23,Width,1280,Height,720,#Type,16,Opacity,0,#Opacity,0,#SubOpacity,-120,Filter,0";
constexpr double kEndAfter = 150;

constexpr const char* kDropAnimation = "Smackdown";
constexpr const char* kLandAnimation = "Smackland";
constexpr const char* kItemAnimation = "Item";
constexpr const char* kIdleAnimation = "Idle";

double intro_clock(Frames& frames) { return progress(frames).number(kStartDemo); }
bool clock_in(Frames& frames, double from, double to) {
    const double t = intro_clock(frames);
    return t >= from && t < to;
}

void play_animation(Sprite& sprite, const char* name) {
    sprite.set_animation(name);
    sprite.restart_animation();
}

// A dialogue box open anywhere holds the intro where it is.
void hold_demo_intro_clock(Frames& frames) {
    const bool box_open = first_instance_where(frames, kTextList, [](const FrameObject& text) {
                              return value(text, kTextId) > 0.0;
                          }) != nullptr;
    if (box_open) progress(frames).subtract(kStartDemo, sixtieths());
}

void play_demo_landing(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    robin.set_layer(kLayerSprites);
    play_animation(robin, kLandAnimation);
    const Sprite& mother = player_controller(frames);
    call_play_sound(frames, kThumpSound, kThumpRatio, mother.x, 0);
    call_play_sound(frames, kCrashSound, kCrashRatio, mother.x, 0);
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, kLandingShake);
    set_value(view, kScrollShakeVel, kLandingShakeVel);
    Sprite& dust = spawn_at(frames, create_Randoms, mother.x, mother.y, kLayerSprites);
    set_value(dust, kRandomsType, kEmitterType);
    set_value(dust, kRandomsValue2, kDustValue2);
    set_value(dust, kRandomsValue5, kDustValue5);
}

void land_demo_player(Frames& frames) {
    Sprite& mother = player_controller(frames);
    const double ground = progress(frames).number(kStartDemo2);
    if (mother.y < ground) return;
    set_value(mother, kMotherY, ground);
    mother.set_y(round_half_up(ground));
    progress(frames).set(kStartDemo, kLanded);
    play_demo_landing(frames);
}

void drop_demo_player(Frames& frames) {
    Sprite& mother = player_controller(frames);
    add_value(mother, kMotherY, frame_delta * kDropSpeed);
    mother.set_y(round_half_up(value(mother, kMotherY)));
    land_demo_player(frames);
}

void show_welcome_line(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    Sprite& welcome =
        spawn_at(frames, create_object_88, ref.x + kWelcomeOffset, ref.y + kWelcomeOffset, kLayerText);
    set_value(welcome, kTextLineId, progress(frames).number(kStartDemoText));
}

void finish_demo_intro(Frames& frames) {
    if (string(level_controller(frames), kLevelControllerStrArea) == kDesertArea &&
        room_tests::room_is(frames, kDesertEntryRoom)) {
        set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, kBombShot);
    }
    if (!game_paused(frames)) working(frames).insert(kNewPause, kDemoPauseScreen);
}

}  // namespace demo_intro_cpp

void start_demo(Frames& frames) {
    using namespace demo_intro_cpp;
    Store p = progress(frames);
    if (p.has(kStartDemo)) return;
    take_control(frames);
    Sprite& ref = reference_object(frames);
    set_string(ref, kReferenceStrSongRequest, string(ref, kReferenceStrAutoplay));
    Sprite& mother = player_controller(frames);
    p.insert(kStartDemo, 0);
    p.insert(kStartDemo2, value(mother, kMotherY));
    p.set_text(kParty, "");
    set_value(mother, kMotherY, kAboveView);
    set_value(mother, kMotherMultiY, 0);
    set_value(mother, kMotherCutscene, kInCutscene);
    Sprite& robin = player_sprite(frames);
    robin.set_animation(kDropAnimation);
    robin.force_frame(kDropFrame);
    robin.resume_animation();
    robin.set_layer(kLayerFront);
    // Facing the middle of the view.
    const float to_middle = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f + static_cast<float>(ref.x) -
                            static_cast<float>(mother.x);
    set_value(mother, kMotherDirection, sign_of(to_middle));
}

void run_demo_intro(Frames& frames) {
    using namespace demo_intro_cpp;
    Store p = progress(frames);
    p.add(kStartDemo, sixtieths());
    hold_demo_intro_clock(frames);
    if (clock_in(frames, kDropSoundFrom, kDropFrom)) {
        call_play_sound(frames, kDropSound, kDropSoundRatio, player_controller(frames).x, kDropSoundDb);
        p.set(kStartDemo, kDropFrom);
    }
    if (clock_in(frames, kDropFrom, kLanded)) drop_demo_player(frames);
    if (clock_in(frames, kItemFrom, kItemFrom + kStepWidth)) {
        play_animation(player_sprite(frames), kItemAnimation);
        p.set(kStartDemo, kItemShown);
    }
    if (clock_in(frames, kGreetFrom, kGreetFrom + kStepWidth)) {
        play_animation(player_sprite(frames), kIdleAnimation);
        p.set(kStartDemo, kGreeted);
        show_welcome_line(frames);
    }
    if (intro_clock(frames) >= kIntroOver) {
        p.set(kStartDemo, kDemoIntroEnd);
        set_value(player_controller(frames), kMotherCutscene, 0);
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        finish_demo_intro(frames);
    }
}

void end_demo(Frames& frames) {
    using namespace demo_intro_cpp;
    Store w = working(frames);
    if (w.number(kEndDemo) == 0.0) {
        take_control(frames);
        set_value(player_controller(frames), kMotherAniLock, 0);
        const Sprite& ref = reference_object(frames);
        call_spawn_effects(frames, kTopLayerName, ref.x, ref.y, kBlackCover);
    }
    if (w.number(kEndDemo) >= kEndAfter) {
        return_to_title_menu(frames);
    }
    w.add(kEndDemo, sixtieths());
}
