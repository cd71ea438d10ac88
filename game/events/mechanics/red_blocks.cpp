// Red blocks: breakable solid blocks. The wrench bursts one, or a burst
// mask does: an invisible effect that a chain burst leaves behind, which
// after five sixtieths of a second bursts every red block it touches, so a
// cluster breaks as a chain that spreads one step at a time. A burst throws
// red smoke and debris and, for a block so marked, is recorded.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace red_blocks_cpp {

// Leaves the kSetupDone state behind, so each block gets its solid once.
constexpr double kSetUp = 3;

// Tokens of string 0.
constexpr int kTokenRecords = 1;
constexpr int kTokenChains = 2;

// A mask is active once its count reaches this many sixtieths of a second.
constexpr double kMaskDelay = 5;
constexpr int kMaskFrame = 56;
constexpr const char* kMaskAnimation = "Default2";
// Names the same animation and frame as the two constants above. is_active_mask recognises a mask
// by them, so all three must change together.
constexpr const char* kMask = "Animation,Default2,AnimFrame,56,Invisible,Per Pixel";

// The burst comes from the block's centre.
constexpr int kCentre = 32;
constexpr int kPuffs = 4;
constexpr double kFirstPuffDirection = -45;
constexpr double kPuffTurn = 90;
constexpr double kPuffSpeed = 600;
constexpr int kDebrisFrame = 61;
constexpr double kDebrisSpeed = -2800;
constexpr double kDebrisOpacity = 200;
constexpr double kDebrisFade = 400;
constexpr double kDebrisSpin = 8;
constexpr double kDebrisScale = 3;
constexpr int kFlashSpread = 32;
constexpr int kFlashFrame = 1;
constexpr double kFlashFade = 2400;

constexpr double kHitPause = 7;
constexpr double kWrenchShake = 5;

// Frame and animation are tested as well because other effects use the same value for their own
// purposes: a polarity spark keeps the bar's width there. The value becomes 1 in
// expire_redblock_masks, at the moment the mask is destroyed, so a mask is active only at the end
// of its life.
bool is_active_mask(const Sprite& e) {
    return e.get_frame() == kMaskFrame && e.is_animation(kMaskAnimation) && value(e, kEffectsVariable2) == 1;
}

void set_up(Frames& frames, Sprite& block) {
    set_value(block, kObject162Setup, kSetUp);
    Sprite& solid = spawn_at(frames, create_object_246, block.x, block.y, kLayerCollisions);
    solid.set_width(block.get_scaled_width());
    solid.set_height(block.get_scaled_height());
    // Ties the solid to its block by id, as the block keeps no reference to it.
    set_value(solid, kSolidBlockOwner, value(block, kObject162Id));
}

// Every red block a mask touches bursts in this tick, as a chain.
void take_mask_hits(Frames& frames) {
    narrow_each(frames, kEffectsList, is_active_mask, [&](const Sprite& mask) {
        const auto touched = [&](const FrameObject& o) {
            return value(o, kObject162Kind) == kKindRedBlock && o.overlaps(mask);
        };
        // The hit flag puts the block into the burst pass later in the same update. The chain flag
        // makes that burst leave a mask of its own, which carries the break on to the next
        // neighbours.
        select_each_where(frames, kObject162List, touched, [](FrameObject& block) {
            set_value(block, kObject162PoundHit, 1);
            set_value(block, kObject162RedBlockChain, 1);
        });
    });
}

void throw_smoke_and_debris(Frames& frames, const Sprite& block) {
    const double x = block.x + kCentre;
    const double y = block.y + kCentre;
    // The direction is kept in a shared global, so any earlier value is lost. The puffs leave at
    // -45, 45, 135 and 225, and the global ends at 315.
    set_global(frames, kGlobalCounter, kFirstPuffDirection);
    for (int i = 0; i < kPuffs; ++i) {
        Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerFront);
        puff.set_animation("Smoke 1");
        tint_red(puff);
        set_value(puff, kEffectsMoveDir, global(frames, kGlobalCounter));
        set_value(puff, kEffectsMoveSpeed, kPuffSpeed);
        add_global(frames, kGlobalCounter, kPuffTurn);

        Sprite& debris = spawn_at(frames, create_Effects, x, y, kLayerFront);
        debris.force_frame(kDebrisFrame);
        set_value(debris, kEffectsMoveDir, random(1201) - 600);
        set_value(debris, kEffectsMoveSpeed, kDebrisSpeed);
        set_value(debris, kEffectsOpacity, kDebrisOpacity);
        set_value(debris, kEffectsSubOpacity, kDebrisFade);
        // Reads back the random direction set above, so it must follow it: a direction of 100
        // gives 800, and the sign carries over too.
        set_value(debris, kEffectsAngle, kDebrisSpin * value(debris, kEffectsMoveDir));
        set_value(debris, kEffectsGravity, -400 - random(1000));
        // The size is taken from the image, so the frame has to be forced first.
        set_width(debris, kDebrisScale * debris.get_image_width());
        set_height(debris, kDebrisScale * debris.get_image_height());
    }
    Sprite& cloud = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    cloud.set_animation("Smoke 2");
    tint_red(cloud);
    cloud.move_behind(player_sprite(frames));

    // Drawn in separate statements because C++ does not fix the order in which arguments are
    // evaluated; this way the first number is always the vertical one.
    const int dy = random(kFlashSpread);
    const int dx = random(kFlashSpread);
    Sprite& flash = spawn_at(frames, create_Effects, x - kFlashSpread / 2 + dx, y - kFlashSpread / 2 + dy, kLayerFront);
    flash.force_frame(kFlashFrame);
    set_value(flash, kEffectsSubOpacity, kFlashFade);
    tint_pink(flash);
}

// "redblock+" area "+" room id (which ends in "+") "+" x "+" y.
std::string record_of(Frames& frames, const Sprite& block) {
    // With area "2", room "5+" and a block at (320, 448) the key is "redblock+2+5++320+448"; the
    // doubled plus comes from the room id's own ending.
    const Sprite& controller = level_controller(frames);
    return "redblock+" + string(controller, kLevelControllerStrArea) + "+" + string(controller, kLevelControllerStrRoom) +
           "+" + number_to_string(block.x) + "+" + number_to_string(block.y);
}

// The block is still read and written after destroy, so destroy must leave its position, strings
// and values usable until the update is over.
void burst(Frames& frames, Sprite& block) {
    throw_smoke_and_debris(frames, block);
    // This pause survives only for a block that is neither chained nor hit by the wrench; both
    // cases below set it back to 0. The global is shared, so with several bursts in one tick the
    // last one decides.
    set_global(frames, kGlobalHitPause, kHitPause);
    set_value(block, kObject162RedBlockBurst, 1);
    block.destroy();
    if (token_int(block, kTokenRecords) == 1) {
        progress(frames).table().insert_double(record_of(frames, block), 0);
    }
    // Must come before the two chain tests below, so that a block marked in its string acts like
    // one hit by a mask.
    if (token_int(block, kTokenChains) == 1) {
        set_value(block, kObject162RedBlockChain, 1);
    }
    if (value(block, kObject162RedBlockChain) == 1) {
        set_global(frames, kGlobalHitPause, 0);
    }
    if (value(block, kObject162RedBlockWrenched) == 1) {
        set_global(frames, kGlobalHitPause, 0);
        set_value(camera(frames), kScrollShake, kWrenchShake);
    }
    // The new mask starts the next step of the chain from this block's place, and the solid tied
    // to the block goes with it.
    if (value(block, kObject162RedBlockChain) == 1) {
        call_spawn_effects_all_object162(frames, kCollisionsLayerName, block.x, block.y, kMask);
        destroy_object246_of_object(frames, block);
    }
}

}  // namespace red_blocks_cpp

// Works on the current selection of effects and does not check that they are masks. The caller has
// to narrow the list first, since another effect with 5 or more in the same value would be
// destroyed too.
void expire_redblock_masks(Frames& frames) {
    using namespace red_blocks_cpp;
    each_selected(frames.list(kEffectsList), [](FrameObject& mask) {
        if (value(mask, kEffectsVariable) >= kMaskDelay) {
            set_value(mask, kEffectsVariable2, 1);
            mask.destroy();
        }
    });
}

void update_red_blocks(Frames& frames) {
    using namespace red_blocks_cpp;
    // Set-up runs first, so a block hit in its first tick already has its solid when it bursts.
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone), [&](Sprite& b) { set_up(frames, b); });
    // Has to precede the burst pass, which acts on the hit flags set here.
    take_mask_hits(frames);
    narrow_each_counted(frames, kObject162List, value_equals(kObject162PoundHit, 1), [&](Sprite& b) { burst(frames, b); });
    // However many blocks burst, one key is written, holding the x of the first. The burst flag is
    // read from blocks already destroyed in this update.
    narrow(frames, kObject162List, value_equals(kObject162RedBlockBurst, 1), [&] {
        working(frames).insert(kRedBlockDeath, mechanics_list(frames).first_selected()->x);
    });
}
