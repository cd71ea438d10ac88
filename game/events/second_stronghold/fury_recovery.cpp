// The fury's recovery (move 5), with the bosses selected: it goes down
// (in the first encounter with a slam, then crouched), heals to full in
// its heal window and gets up; in the second encounter, with seeds to
// spare, it vomits before the chase goes on, weakened.
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_recovery_cpp {

// The move's timer: the first encounter jumps from 20 to 190 and slams at
// 200 (set to 300); the heal marker comes at 315 (set to 330), the heal
// holds the timer at 330 until the fury is whole, then 800 (600 to vomit),
// and the get-up runs from 820.
constexpr double kSkipFrom = 20;
constexpr double kSkipUntil = 50;
constexpr double kSkipTo = 190;
constexpr double kSlamFrom = 200;
constexpr double kSlammed = 300;
constexpr double kCrouchFrom = 110;
constexpr double kMarkerFrom = 315;
constexpr double kHealing = 330;
constexpr double kVomiting = 600;
constexpr double kHealed = 800;
constexpr double kGetUpFrom = 820;
constexpr double kRest = 20;

// The fury heals this much a second, and the second encounter more.
constexpr double kHealRate = 90;
constexpr double kSecondHealRate = 200;
constexpr double kSeedsToVomit = 2;

constexpr int kSlamFrame = 8;
constexpr int kCrouchFrame = 11;
constexpr int kGlassLoopFrom = 9;
constexpr int kGlassLoopTo = 6;
constexpr int kRetch = 6;
constexpr int kVomitEnd = 19;
constexpr int kSlamDebris = 5;

constexpr const char* kHealMarker = "#Value2,16,#Value3,800";

bool second(Frames& frames) { return working(frames).has(kSecondFight); }

bool is_heal_marker(const FrameObject& r) {
    return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kImplosionEmitter;
}

void spawn_fury_slam_impact(Frames& frames) {
    shake_camera(frames, 15, 15);
    const Sprite& boss = first_fury_boss(frames);
    call_play_sound_all_npc(frames, 29, 0.9, boss.exact_x, -2);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, "AnimFrame,12,#Life,0,#Death,2");
    call_spawn_randoms_all_npc(frames, kBackLayerName, boss.exact_x, boss.exact_y, "#Value2,2,#Grey,1,#Value5,400");
    spawn_fury_rubble(frames, kSlamDebris, false);
}

// The first encounter: the slam, then the crouch held.
void run_fury_recover_slam(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) >= kSlamFrom && w.number(kMeMove2) < kSlammed) {
        w.set(kMeMove2, kSlammed);
        each_instance(frames, kBlack2List, [](Sprite& body) {
            body.set_animation("Fury Slam");
            body.force_frame(kSlamFrame);
            body.resume_animation();
        });
        spawn_fury_slam_impact(frames);
    }
    if (w.number(kMeMove2) >= kCrouchFrom && w.number(kMeMove2) < kGetUpFrom) hold_fury_bodies(frames, kCrouchFrame);
}

void finish_fury_heal(Frames& frames) {
    const Store w = working(frames);
    const bool vomits = second(frames) && w.number(kMeSeeds) >= w.number(kMeSeeds2) + kSeedsToVomit;
    w.set(kMeMove2, vomits ? kVomiting : kHealed);
    if (vomits) each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Vomit"); });
    each_instance_where(frames, kRandomsList, is_heal_marker, [](Sprite& marker) { marker.destroy(); });
}

void heal_fury(Frames& frames) {
    if (second(frames)) {
        each_selected(frames.list(kNpcList), [](Sprite& b) { add_value(b, kNpcHealth, frame_delta * kSecondHealRate); });
    }
    const auto whole = [](const FrameObject& b) { return value(b, kNpcHealth) >= value(b, kNpcMaxHealth); };
    narrow(frames, kNpcList, whole, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcHealth, value(b, kNpcMaxHealth)); });
        finish_fury_heal(frames);
    });
}

// The chase again, weakened from now on when the fury took its fill.
void end_weakened(Frames& frames, bool weakened) {
    const Store w = working(frames);
    end_fury_move(frames, kRest, true);
    w.set(kMeNoSeed, 0);
    if (weakened) w.insert(kMeSeedFull, 0);
}

// With the vomiting bodies selected.
void run_fury_vomit(Frames& frames) {
    ObjectList& bodies = frames.list(kBlack2List);
    bool retching = false;
    bool done = false;
    each_selected(bodies, [&](Sprite& body) {
        retching = retching || body.get_frame() == kRetch;
        done = done || body.get_frame() >= kVomitEnd;
    });
    if (once(frames, LevelMarker::kFuryVomitSounds, retching)) {
        call_play_sound_all_npc_n_black2(frames, 53, 2, 0, -2);
        call_play_sound_all_npc_n_black2(frames, 28, 0.55, 0, -1);
    }
    if (done) end_weakened(frames, true);
}

// The three get-ups: the bodies at the held frame (or before it) move on,
// and the move ends once one reaches the end frame.
struct GetUp {
    int held;
    bool from_before;
    int to;
    int end;
    bool seed_keys;
};
constexpr GetUp kFirstGetUp{11, false, 12, 13, false};
constexpr GetUp kShortGetUp{10, false, 11, 12, true};
constexpr GetUp kFullGetUp{9, true, 9, 10, true};

void end_fury_move_recover(Frames& frames) {
    const Store w = working(frames);
    const bool full = second(frames) && w.number(kMeSeeds) >= w.number(kMeSeeds2);
    const GetUp& up = !second(frames) ? kFirstGetUp : (full ? kFullGetUp : kShortGetUp);
    if (up.from_before) {
        each_instance(frames, kBlack2List, [&up](Sprite& body) {
            if (body.get_frame() >= up.held) return;
            body.force_frame(up.to);
            body.resume_animation();
        });
    } else {
        move_fury_bodies_on(frames, up.held, up.to);
    }
    if (!fury_body_at(frames, up.end)) return;
    if (!up.seed_keys) {
        end_fury_move(frames, kRest, true);
        return;
    }
    end_weakened(frames, full && !w.has(kMeSeedFull) && w.number(kMeSeeds) >= w.number(kMeSeeds2) + kSeedsToVomit);
}

}  // namespace fury_recovery_cpp

void run_fury_move_recover(Frames& frames) {
    using namespace fury_recovery_cpp;
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    const bool first = !second(frames);
    if (w.number(kMeMove2) == 0) {
        each_selected(bosses, [first](Sprite& b) {
            set_string(b, kNpcStrWeaknesses, kWeaknessesPassThrough);
            set_value(b, kNpcMoving, 0);
            if (first) set_value(b, kNpcSpeed, 0);
        });
    }
    w.add(kMeMove2, sixtieths());
    if (first && w.number(kMeMove2) >= kSkipFrom && w.number(kMeMove2) < kSkipUntil) w.set(kMeMove2, kSkipTo);
    if (!first) start_fury_recover_hurt(frames);
    if (!first && w.number(kMeSeeds) >= w.number(kMeSeeds2)) start_fury_glass_run(frames);
    if (first) run_fury_recover_slam(frames);
    if (w.number(kMeMove2) < kHealed) {
        each_instance(frames, kBlack2List, [](Sprite& body) {
            if (!body.is_animation("Fury Punch Glass") || body.get_frame() < kGlassLoopFrom) return;
            body.force_frame(kGlassLoopTo);
            body.resume_animation();
        });
    }
    if (w.number(kMeMove2) >= kMarkerFrom && w.number(kMeMove2) < kHealing) {
        w.set(kMeMove2, kHealing);
        const Sprite& boss = first_fury_boss(frames);
        call_spawn_randoms_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, kHealMarker);
    }
    if (w.number(kMeMove2) >= kHealing && w.number(kMeMove2) < kVomiting) {
        w.set(kMeMove2, kHealing);
        each_selected(bosses, [](Sprite& b) { add_value(b, kNpcHealth, frame_delta * kHealRate); });
        heal_fury(frames);
    }
    select_where(frames, kBlack2List, [](const Sprite& body) { return body.is_animation("Fury Vomit"); },
                 [&] { run_fury_vomit(frames); });
    if (w.number(kMeMove2) >= kGetUpFrom) end_fury_move_recover(frames);
    if (!first) watch_fury_punch_prompt(frames);
}
