// Breakable blocks: an intact block flashes grey now and then; a damaging
// hit box that hits enemies, or a thrown bomb, breaks it while it is
// near the view, with a crack, chunks thrown both ways, dust and stack
// pickups. A block hit out of view stays hit but whole.
#include "game/definitions/creators.h"
#include "game/definitions/values/object241.h"
#include "game/events/mechanics/children.h"

namespace breakable_blocks_cpp {

constexpr double kIntact = 0;
constexpr double kHit = 1;

// The flash, in sixtieths of a second of the block's timer.
constexpr double kFlashAt = 45;
constexpr double kFlashEnd = 50;
constexpr Color kFlashGrey{180, 180, 180, 0};
constexpr Color kUnflashed{255, 255, 255, 0};

// Breakers: hit boxes with damage that hit enemies (or everything), and
// thrown bombs.

// The view's margins: the block's size sideways, and 16 pixels more above
// and below.
constexpr int kMarginY = 16;

constexpr int kChunks = 12;
constexpr double kChunkSpeed = -2500;
constexpr double kChunkOpacity = 500;
constexpr double kChunkFade = 650;
constexpr double kStackPickups = 5;

bool is_breaker_box(const FrameObject& h) {
    return value(h, kRandomsType) == kHitBoxType && value(h, kRandomsValue2) > 0 &&
           value(h, kRandomsValue3) <= kHitAll;
}

bool is_breaker_npc(const FrameObject& n) {
    return value(n, kNpcType) == kThrownExplosive && value(n, kNpcVariable) == kExplosiveBomb;
}

bool near_view(Frames& frames, const Sprite& block) {
    const Sprite& r = reference_object(frames);
    const double w = block.get_scaled_width();
    const double h = block.get_scaled_height();
    return block.x >= r.x - w && block.x <= r.x + global(frames, kGlobalPlayWidth) + w &&
           block.y >= r.y - kMarginY && block.y <= r.y + global(frames, kGlobalPlayHeight) + h + kMarginY;
}

// Every intact block a breaker touches is hit, near the view or not.
void detect_hits(Frames& frames) {
    const auto hit_by = [&](const FrameObject& breaker) {
        each_instance(frames, kBreakableBlockList, [&](FrameObject& block) {
            if (block.overlaps(breaker) && value(block, kBreakableBlockState) == kIntact) {
                set_value(block, kBreakableBlockState, kHit);
            }
        });
    };
    each_instance(frames, kRandomsList, [&](const FrameObject& h) {
        if (is_breaker_box(h)) hit_by(h);
    });
    each_instance(frames, kNpcList, [&](const FrameObject& n) {
        if (is_breaker_npc(n)) hit_by(n);
    });
}

void throw_chunks(Frames& frames, const Sprite& block) {
    const int layer = layer_index_of(block);
    for (int i = 0; i < kChunks; ++i) {
        set_global(frames, kGlobalScratch3, -global(frames, kGlobalScratch3));
        const int dy = 32 - random(65);
        const int dx = -24 + random(49);
        Sprite& chunk = spawn_at(frames, create_Effects, block.x + dx, block.y + dy, layer);
        chunk.force_frame(random(2) + 10);
        set_value(chunk, kEffectsMoveDir, (random(350) + 150) * global(frames, kGlobalScratch3));
        set_value(chunk, kEffectsMoveSpeed, kChunkSpeed);
        set_value(chunk, kEffectsGravity, -random(500) - 500);
        set_value(chunk, kEffectsAngle, value(chunk, kEffectsMoveDir) * 10);
        set_value(chunk, kEffectsOpacity, kChunkOpacity);
        set_value(chunk, kEffectsSubOpacity, kChunkFade);
    }
}

void break_block(Frames& frames, Sprite& block) {
    call_play_sound_all_object241(frames, 29, (random(31) + 190) / 100.0, block.x, -5);
    set_global(frames, kGlobalScratch3, 1 - random(2) * 2);
    block.destroy();
    throw_chunks(frames, block);
    const double layer = layer_index_of(block);
    const double middle = (block.get_box_edge(1) + block.get_box_edge(3)) / 2.0;
    call_spawn_effects_n_all_object241(
        frames, layer, block.x, middle,
        "Animation,Default2,AnimFrame,107,Width*,0.33,Height*,0.33,#SubOpacity,100,#MoveDir,-90,#MoveSpeed,200,#Resize,-8,#Angle,250");
    call_spawn_effects_n_all_object241(frames, layer, block.x, middle,
                                       "AnimFrame,12,Width*,0.75,Height*,0.75,#Death,3,#Variable,1");
    call_update_stack_slots_all_object241(frames, block.x, middle, kStackPickups);
}

}  // namespace breakable_blocks_cpp

void update_breakable_blocks(Frames& frames) {
    using namespace breakable_blocks_cpp;
    narrow_each(frames, kBreakableBlockList, [](const FrameObject& b) { return value(b, kBreakableBlockTimer) >= kFlashAt; },
                [](FrameObject& b) { tint_with(b, kFlashGrey); });
    narrow_each(frames, kBreakableBlockList, [](const FrameObject& b) { return value(b, kBreakableBlockTimer) >= kFlashEnd; },
                [](FrameObject& b) {
                    tint_with(b, kUnflashed);
                    add_value(b, kBreakableBlockTimer, -kFlashEnd);
                });
    narrow(frames, kBreakableBlockList, [&](const Sprite& b) { return near_view(frames, b); }, [&] {
        detect_hits(frames);
        narrow_each_counted(frames, kBreakableBlockList, value_equals(kBreakableBlockState, kHit),
                            [&](Sprite& b) { break_block(frames, b); });
    });
}
