// The mountain creature's death, about 9.3 seconds on its clock "e_add"
// (60 a second from the defeat): gore sprays off its chain, then the
// throes shake the view while the body sinks and turns, the chain shrinks
// and explosions burst; a flash as every part but the body goes; the
// hidden body bursts; and at last the fight is cleaned up, saved to the
// checkpoint and switched off.
#include <string>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace creature_death_cpp {

// The clock's marks: the early gore until 150, the throes from 150 to 440,
// the flash in 430 .. 440 (then 440), the burst in 470 .. 500 (then 500),
// the end from 600.
constexpr double kGoreUntil = 150;
constexpr double kThroesUntil = 440;
constexpr double kFlashFrom = 430;
constexpr double kBurstFrom = 470;
constexpr double kBurstUntil = 500;
constexpr double kEndAt = 600;
constexpr double kGoreEvery = 0.15;
constexpr double kThroesGoreEvery = 0.05;
constexpr double kBlastsEvery = 0.09;
constexpr int kThroesGoreSprays = 3;
constexpr int kBurstSprays = 70;
// The throes: the chain shrinks by 20 pixels a second in height, widens by
// 30 and sinks by half its height a second; parts 1 to 3 sink by 30; the
// body turns by 10 degrees a second, sinks by 20 and drifts by 15.
constexpr double kChainShrink = 20;
constexpr double kChainWiden = 30;
constexpr double kPartsSink = 30;
constexpr double kBodyTurn = 10;
constexpr double kBodySink = 20;
constexpr double kBodyDrift = 15;
// The gore's sound on its channel.
constexpr double kGoreSound = 28;
constexpr double kGoreChannel = 45;
constexpr double kBlastSound = 27;
constexpr double kBlastChannel = 47;
// The burst's gore leans 120 pixels toward the crawl's side.
constexpr double kBurstLean = 120;
// The stack quads spawned at the player at the end.
constexpr double kEndQuads = 30;
constexpr const char* kRemovalFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,400,#SubOpacity,600";
constexpr const char* kBlast = "Animation,Explosion 2,#MoveSpeed,200,#MoveDir,-90";
// The three Randoms of the burst: x offset and parameters.
struct BurstRandoms {
    double dx;
    const char* parameters;
};
constexpr BurstRandoms kBurstRandoms[] = {
    {0, "#Value2,1,#Value3,-90,#Value4,200,#Value5,320,#Value9,-90,#Value11,0.35"},
    {-70, "#Value2,1,#Value3,-90,#Value4,240,#Value5,280,#Value9,-90,#Value11,0.35"},
    {70, "#Value2,1,#Value3,-90,#Value4,220,#Value5,300,#Value9,-90,#Value11,0.35"},
};

std::string number_text(int n) { return number_to_string(n); }
// A frequency ratio of (base + random(401)) / 1000, in single precision.
double random_ratio(int base) { return static_cast<float>(base + random(401)) / 1000.0f; }

// One spray of gore off the first selected part, with or without its sound.
void spawn_creature_gore(Frames& frames, bool with_sound) {
    const Sprite& part = first_selected_part(frames);
    const int direction = random(800) - 400;
    const int gravity = 100 - random(900);
    const int angle = random(360);
    const int spin = 400 + random(400);
    const int down = random(140);
    const int across = random(240);
    call_spawn_effects_all_object69(frames, "Sprites", part.exact_x + 120 - across, part.exact_y + 70 - down,
                                    "Animation,Default2,AnimFrame,63,#Angle," + number_text(spin) +
                                        ",#Resize,-20,#Death,40,Angle," + number_text(angle) +
                                        ",#MoveSpeed,-800,#Gravity," + number_text(gravity) + ",#MoveDir," +
                                        number_text(direction));
    if (with_sound) call_play_sound_on_channel_all_object69(frames, kGoreSound, random_ratio(400), 0, -6, kGoreChannel);
}

void spawn_creature_burst_gore(Frames& frames) {
    const Sprite& body = first_selected_part(frames);
    const int direction = random(1200) - 600;
    const int gravity = -random(1300);
    const int angle = random(360);
    const int spin = 400 + random(400);
    const int down = random(140);
    const int across = random(240);
    const double lean = working(frames).number(kCreatureDir) * kBurstLean;
    call_spawn_effects_all_object69(frames, "Sprites", body.exact_x + 120 - across + lean, body.exact_y + 70 - down,
                                    "Animation,Default2,AnimFrame,63,#Angle," + number_text(spin) +
                                        ",#Resize,-10,Angle," + number_text(angle) + ",#MoveSpeed,-800,#Gravity," +
                                        number_text(gravity) + ",#MoveDir," + number_text(direction));
}

void clamp_shrunk_parts(Frames& frames) {
    each_selected(frames.list(kPartList), [](Sprite& part) {
        if (part.get_scaled_height() < 0) set_height(part, 0);
    });
}

void run_creature_death_throes(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    if (every(frames, LevelTimer::kCreatureThroesGore, kThroesGoreEvery)) {
        narrow(frames, kPartList, is_creature_part(kCreatureChain5), [&] {
            for (int i = 0; i < kThroesGoreSprays; ++i) spawn_creature_gore(frames, true);
        });
    }
    if (every(frames, LevelTimer::kCreatureThroesBlasts, kBlastsEvery)) {
        narrow(frames, kPartList, is_creature_part(kCreatureBody), [&] {
            const Sprite& body = first_selected_part(frames);
            const int down = random(120);
            const int across = random(160);
            call_spawn_effects_all_object69(frames, "Sprites", body.exact_x + 80 - across, body.exact_y + 60 - down,
                                            kBlast);
            call_play_sound_on_channel_all_object69(frames, kBlastSound, random_ratio(900), 0, -11, kBlastChannel);
        });
    }
    narrow(frames, kPartList, has_creature_role(kCreatureRoleChain), [&] {
        each_selected(parts, [](Sprite& link) {
            add_value(link, kCreatureTargetY, link.get_scaled_height() * 0.5f * frame_delta);
        });
        each_selected(parts, [](Sprite& link) { set_height(link, link.get_scaled_height() - kChainShrink * frame_delta); });
        each_selected(parts, [](Sprite& link) { set_width(link, link.get_scaled_width() + kChainWiden * frame_delta); });
        clamp_shrunk_parts(frames);
    });
    narrow_each(frames, kPartList, has_creature_role(kCreatureRoleCore),
                [](Sprite& part) { add_value(part, kCreatureTargetY, kPartsSink * frame_delta); });
    const double dir = working(frames).number(kCreatureDir);
    narrow_each(frames, kPartList, is_creature_part(kCreatureBody), [&](Sprite& body) {
        add_value(body, kCreatureAngle, -dir * kBodyTurn * frame_delta);
        add_value(body, kCreaturePlacedY, kBodySink * frame_delta);
        add_value(body, kCreaturePlacedX, dir * kBodyDrift * frame_delta);
    });
}

void remove_creature_parts(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kCreaturePartNumber) != kCreatureBody) part.destroy();
    });
    narrow_each(frames, kPartList, is_creature_part(kCreatureBody), [](Sprite& body) { body.set_visible(false); });
}

void burst_creature_body(Frames& frames) {
    narrow(frames, kPartList, is_creature_part(kCreatureBody), [&] {
        for (int i = 0; i < kBurstSprays; ++i) spawn_creature_burst_gore(frames);
    });
    narrow(frames, kPartList, is_creature_part(kCreatureBody), [&] {
        const Sprite& body = first_selected_part(frames);
        const double x = box_centre_x(body);
        const double y = box_centre_y(body);
        for (const BurstRandoms& r : kBurstRandoms) call_spawn_randoms_all_object69(frames, "Front", x + r.dx, y, r.parameters);
    });
}

void finish_creature_fight(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kCreaturePartNumber) == kCreatureBody) part.destroy();
    });
    each_instance(frames, kSolidBlockList, [](Sprite& wall) {
        if (value(wall, kSolidBlockTag) == kSolidBlockCreatureWall) wall.destroy();
    });
    set_flag(frames, LevelFlag::kDarkCaveFight, false);
}

// The end: the working store cleared (every key), the camera free again,
// stack quads at the player, the checkpoint saved, and the mark that
// keeps the rig from placing the parts in this tick.
void end_creature_fight(Frames& frames) {
    frames.working().clear();
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    update_stack_slots_at_player(frames, kEndQuads);
    save_story_checkpoint(frames);
    set_global(frames, kGlobalCounter, kCreatureDeathOver);
    finish_creature_fight(frames);
}

}  // namespace creature_death_cpp

void run_creature_death(Frames& frames) {
    using namespace creature_death_cpp;
    const Store w = working(frames);
    // The gore's timer runs on whatever the clock says.
    if (every(frames, LevelTimer::kCreatureDeathGore, kGoreEvery) && w.number(kCreatureAdd) < kGoreUntil) {
        narrow(frames, kPartList, is_creature_part(kCreatureChain5), [&] { spawn_creature_gore(frames, false); });
    }
    if (w.number(kCreatureAdd) >= kGoreUntil && w.number(kCreatureAdd) < kThroesUntil) {
        shake_camera(frames, 5, 8);
        run_creature_death_throes(frames);
    }
    if (w.number(kCreatureAdd) >= kFlashFrom && w.number(kCreatureAdd) < kThroesUntil) {
        w.set(kCreatureAdd, kThroesUntil);
        const Sprite& view = reference_object(frames);
        call_spawn_effects(frames, "Text", view.exact_x, view.exact_y, kRemovalFlash);
        call_play_sound(frames, 29, 0.5, 0, -6);
        call_play_sound(frames, 27, 0.5, 0, -6);
        remove_creature_parts(frames);
    }
    if (w.number(kCreatureAdd) >= kBurstFrom && w.number(kCreatureAdd) < kBurstUntil) {
        w.set(kCreatureAdd, kBurstUntil);
        shake_camera(frames, 40);
        burst_creature_body(frames);
    }
    if (w.number(kCreatureAdd) >= kEndAt) end_creature_fight(frames);
}
