// Stage 2's three reactions of the tower boss: a damaging hit outside the
// stagger costs two lives and throws him into a stagger that ends in a
// flight; his weak side follows his facing; and a hit turned away makes
// him raise a block.
#include "game/definitions/values/object117.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

namespace silver_reactions_cpp {

constexpr double kStaggering = 2;
constexpr double kBlocking = 3;
constexpr double kHeavyHitLives = 2;
// The stagger after a heavy hit starts past its start step and slides the
// boss along his facing.
constexpr double kHitStaggerPhase = 65;

// The protected side that the shared damage code reads, by facing.
constexpr double kWeakAngleFacingRight = 3;
constexpr double kWeakAngleFacingLeft = 1;

// The block: frames 1 and 2 repeat until its clock reaches 20, then it
// jumps to 200 and frame 3 plays; frame 5 ends it.
constexpr double kBlockLoopUntil = 100;
constexpr double kBlockRaisedAt = 20;
constexpr double kBlockDropped = 200;
constexpr int kBlockLoopLast = 2;
constexpr int kBlockDropFrame = 3;
constexpr int kBlockEndFrame = 5;

}  // namespace silver_reactions_cpp

void flash_silver_final_hit(Frames& frames);
void start_silver_block(Frames& frames);
void run_silver_block(Frames& frames);

void take_silver_heavy_hit(Frames& frames) {
    using namespace silver_reactions_cpp;
    const Store w = working(frames);
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcLastDamage) != 0; }, [&] {
        if (w.number(kSilverBehave) == kStaggering) return;
        each_silver_boss(frames, [](Sprite& boss) {
            set_string(boss, kNpcStrWeaknesses, kSilverClosedWeaknesses);
            set_value(boss, kNpcLastDamage, 0);
        });
        w.subtract(kSilverLife, kHeavyHitLives);
        clear_silver_keys(frames, {kSilverNoHeadBlock, kSilverBlockable, kSilverAtk1});
        w.set(kSilverNoDodge, 1);
        w.set(kSilverBehave, kStaggering);
        w.set(kSilverGotHurt, 1);
        w.set(kSilverAtk2, kHitStaggerPhase);
        w.set(kSilverGotHurt2, 1);
        w.insert(kSilverHitBomb, 0);
        each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Stumble"); });
        call_play_sound_all_npc(frames, 63, 0.9, silver_boss(frames).exact_x, -2);
        set_global(frames, kGlobalHitPause, 18);
        shake_camera(frames, 8, 15);
        flash_silver_final_hit(frames);
    });
}

// The flash over the view when the hit took the last life exactly.
void flash_silver_final_hit(Frames& frames) {
    if (working(frames).number(kSilverLife) != 0) return;
    call_play_sound_all_npc(frames, 78, 0.9, 0, 0);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, "Text", view.exact_x, view.exact_y, kSilverViewFlash);
    shake_camera(frames, 20);
    set_global(frames, kGlobalHitPause, 30);
    set_string(reference_object(frames), kReferenceStrSongRequest, "");
}

void set_silver_weak_side(Frames& frames) {
    using namespace silver_reactions_cpp;
    each_silver_boss(frames, [](Sprite& boss) {
        if (value(boss, kNpcDirection) == 1) set_value(boss, kNpcWeakAngle, kWeakAngleFacingRight);
    });
    each_silver_boss(frames, [](Sprite& boss) {
        if (value(boss, kNpcDirection) == -1) set_value(boss, kNpcWeakAngle, kWeakAngleFacingLeft);
    });
    // Hidden in a dash, he takes no harm at all.
    if (first_instance_where(frames, kSilverList, [](const Sprite& p) { return !shown(p); }) != nullptr) {
        set_silver_weaknesses(frames, kSilverNoWeaknesses);
    }
}

// With the pictures narrowed to those shown.
void check_silver_head_block(Frames& frames) {
    using namespace silver_reactions_cpp;
    const Store w = working(frames);
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcHitBy) < 0; }, [&] {
        clear_silver_keys(frames, {kSilverNoDodge, kSilverBlockable, kSilverAtk1, kSilverAtk2});
        w.set(kSilverBehave, kBlocking);
        each_silver_boss(frames, [](Sprite& boss) { set_value(boss, kNpcHitBy, 0); });
        start_silver_block(frames);
    });
    if (w.number(kSilverBehave) == kBlocking) {
        w.add(kSilverAtk1, sixtieths());
        run_silver_block(frames);
    }
    if (w.number(kSilverBehave) == kBlocking) face_silver_to_player(frames);
}

void start_silver_block(Frames& frames) {
    narrow_pictures(frames, [](const Sprite& p) { return !p.is_animation("Block"); },
                    [&] { each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Block"); }); });
}

void run_silver_block(Frames& frames) {
    using namespace silver_reactions_cpp;
    const Store w = working(frames);
    if (w.number(kSilverAtk1) < kBlockLoopUntil) {
        narrow_pictures(frames, [](const Sprite& p) { return p.get_frame() > kBlockLoopLast; }, [&] {
            each_selected_picture(frames, [](Sprite& p) {
                p.force_frame(1);
                p.resume_animation();
            });
        });
    }
    if (silver_phase(frames, kSilverAtk1, kBlockRaisedAt, kBlockDropped)) {
        w.set(kSilverAtk1, kBlockDropped);
        each_selected_picture(frames, [](Sprite& p) {
            p.force_frame(kBlockDropFrame);
            p.resume_animation();
        });
    }
    if (w.number(kSilverAtk1) >= kBlockDropped) {
        narrow_pictures(frames, [](const Sprite& p) { return p.get_frame() >= kBlockEndFrame; }, [&] {
            each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
            clear_silver_keys(frames, {kSilverNoDodge, kSilverBlockable, kSilverBehave, kSilverAtk1, kSilverAtk2});
        });
    }
}
