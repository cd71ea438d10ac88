// The city boss's defeat, on its own clock ("mo_behave2", in ticks): a
// white flash, the music changed, the player held, the allies' fighters
// gone and their actors posed; then explosions round the creature under a
// shaking camera, a second flash with its sounds, and at last the creature
// removed, the working store emptied, the end scene started and the fight
// switched off.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/random.h"

namespace mother_defeat_cpp {

constexpr const char* kFirstFlash = "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,150,#SubOpacity,250";
constexpr const char* kSecondFlash = "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,300,#SubOpacity,100";
constexpr const char* kSmallBlast = "Animation,Explosion 2,#MoveSpeed,200,#MoveDir,-90";
constexpr const char* kBigBlast = "Animation,Explosion 3,#MoveSpeed,200,#MoveDir,-90";

// The clock: quiet, then the explosions, the second flash (which moves the
// clock past its own window, so that it comes once), and the end.
constexpr double kBlastsFrom = 150;
constexpr double kSecondFlashAt = 330;
constexpr double kSecondFlashPast = 340;
constexpr double kDefeatEnd = 410;
constexpr double kDefeatShake = 5;
constexpr double kDefeatShakeStrength = 8;

// The explosions: every kSmallBlastEvery and kBigBlastEvery seconds one
// in a box round the main point, every kRumbleEvery seconds a rumble.
constexpr double kSmallBlastEvery = 0.05;
constexpr double kBigBlastEvery = 0.1;
constexpr double kRumbleEvery = 0.18;
constexpr int kBlastRise = 240;
constexpr int kBlastSpread = 360;
constexpr double kBlastBelow = 120;
constexpr double kBlastRight = 180;
constexpr double kRumbleSound = 27;
constexpr int kRumblePitchSpread = 401;
constexpr double kRumblePitchBase = 700;
constexpr double kRumbleVolume = -6;
constexpr double kRumbleChannel = 47;

// The music change and the sounds of the second flash.
constexpr double kDefeatMusic[] = {0, 1, 1, 0};
constexpr double kFlashSounds[] = {29, 27};
constexpr double kFlashPitch = 0.5;
constexpr double kFlashVolume = -2;

// The end scene, with the player left in scene mode.
constexpr double kEndScene = 2;
constexpr double kKeepSceneState = 0;

// The actors' end poses: Royal and Mina stand facing the boss, Elro sits.
constexpr int kSitFrame = 4;

void flash(Frames& frames, const char* flash) {
    const Sprite& origin = reference_object(frames);
    call_spawn_effects(frames, kTopLayerName, origin.exact_x, origin.exact_y, flash);
}

// One explosion at a random place round the main point.
void blast(Frames& frames, const char* what) {
    const Store w = working(frames);
    const int rise = random(kBlastRise);
    const int spread = random(kBlastSpread);
    call_spawn_effects(frames, kBackLayerName, w.number(kMotherMainX) + kBlastRight - spread,
                       w.number(kMotherMainY) + kBlastBelow - rise, what);
}

// The actors of that id, each facing the boss and driving its paired
// sprite of `driven`; the actor's scene pose back at its start.
void pose_ally_facing_boss(Frames& frames, double id, int driven) {
    ObjectList& actors = frames.list(kDemoList);
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] {
        each_selected_pair(actors, frames.list(kNMotherList), [](Sprite& actor, Sprite& boss) {
            set_value(actor, kDemoDirection, sign_of(boss.exact_x - actor.exact_x));
        });
        each_selected_pair(actors, frames.list(driven), [](Sprite& actor, Sprite& sprite) {
            set_value(actor, kDemoUid, sprite.get_fixed_value());
        });
        each_selected(actors, [](Sprite& actor) {
            set_string(actor, kDemoStrAnimWas, "0");
            set_string(actor, kDemoStrAnimation, "Default");
            set_value(actor, kDemoNextAnim, 0);
            set_value(actor, kDemoAnimStart, 0);
        });
    });
}

}  // namespace mother_defeat_cpp

void begin_mother_defeat(Frames& frames) {
    using namespace mother_defeat_cpp;
    const Store w = working(frames);
    w.set(kMotherBehave, kMotherDefeatRunning);
    w.set(kMotherBehave2, 0);
    flash(frames, kFirstFlash);
    each_instance(frames, kPartList, [](Sprite& part) { part.set_layer(kLayerBack); });
    Sprite& player = player_sprite(frames);
    player.set_animation("Idle");
    set_value(player, kRobinIdle, 0);
    call_update_music(frames, kDefeatMusic[0], kDefeatMusic[1], kDefeatMusic[2], kDefeatMusic[3]);
    start_mother_defeat(frames);
}

void start_mother_defeat(Frames& frames) {
    using namespace mother_defeat_cpp;
    each_instance(frames, kObject162List, [](Sprite& prop) {
        if (value(prop, kObject162Kind) == kMotherFightProp) prop.set_visible(false);
    });
    take_control(frames);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (in_range(value(npc, kNpcType), kMinaAgent, kRoyalAgent)) npc.destroy();
    });
    pose_ally_facing_boss(frames, kCityRoyalActor, kRoyalList);
    pose_ally_facing_boss(frames, kCityMinaActor, kMinaList);
    each_instance_where(frames, kDemoList, value_equals(kDemoId, kCityElroActor), [](Sprite& elro) {
        set_string(elro, kDemoStrAnimWas, "0");
        set_string(elro, kDemoStrAnimation, "Sit");
        set_value(elro, kDemoNextAnim, 0);
        set_value(elro, kDemoAnimStart, kSitFrame);
        set_value(elro, kDemoAnimEnd, kSitFrame);
        set_value(elro, kDemoForceFrame, kSitFrame);
    });
}

void advance_mother_defeat(Frames& frames) {
    working(frames).add(kMotherBehave2, sixtieths());
    run_mother_defeat(frames);
}

void run_mother_defeat(Frames& frames) {
    using namespace mother_defeat_cpp;
    const Store w = working(frames);
    const auto clock = [&] { return w.number(kMotherBehave2); };
    if (clock() >= kBlastsFrom && clock() < kSecondFlashAt) {
        Sprite& view = camera(frames);
        set_value(view, kScrollShake, kDefeatShake);
        set_value(view, kScrollShakeVel, kDefeatShakeStrength);
        explode_mother(frames);
    }
    if (clock() >= kSecondFlashAt && clock() < kSecondFlashPast) {
        w.set(kMotherBehave2, kSecondFlashPast);
        flash(frames, kSecondFlash);
        for (double sound : kFlashSounds) call_play_sound(frames, sound, kFlashPitch, 0, kFlashVolume);
        prepare_mother_defeat_scene(frames);
    }
    if (clock() >= kDefeatEnd) {
        each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
        frames.working().clear();
        call_start_cutscene_with_option(frames, kEndScene, kKeepSceneState);
        set_flag(frames, LevelFlag::kMotherFight, false);
    }
}

void explode_mother(Frames& frames) {
    using namespace mother_defeat_cpp;
    if (every(frames, LevelTimer::kMotherDefeatBlasts, kSmallBlastEvery)) blast(frames, kSmallBlast);
    if (every(frames, LevelTimer::kMotherDefeatBigBlasts, kBigBlastEvery)) blast(frames, kBigBlast);
    if (every(frames, LevelTimer::kMotherDefeatRumble, kRumbleEvery)) {
        const float pitch = static_cast<float>(kRumblePitchBase + random(kRumblePitchSpread)) / 1000.0f;
        call_play_sound_on_channel(frames, kRumbleSound, pitch, 0, kRumbleVolume, kRumbleChannel);
    }
}

void prepare_mother_defeat_scene(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    narrow(frames, kDemoList, value_equals(kDemoId, kCityMotherActor), [&] {
        each_selected_pair(actors, frames.list(kNMotherList),
                           [](Sprite& actor, Sprite& boss) { set_value(actor, kDemoUid, boss.get_fixed_value()); });
    });
    destroy_ivory_spouts(frames);
}
