// The vanisher's fading: its sprite's opacity eased toward the target while
// it is unseen, its shader effect on while it is, and the transformation
// puffs (energy orbs) that switch it between seen and unseen and hold its
// moves while they are on screen.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace vanisher_visibility_cpp {

// Percent points a second by which the opacity follows its target.
constexpr double kFadeRate = 200;
constexpr double kOpaque = 100;
// A puff says: the boss turns unseen ("variable3"), the boss shows again
// ("variable4").
constexpr double kPuffHides = 1;
constexpr double kPuffShows = 1;

bool is_puff(const FrameObject& e) { return value(e, kEffectsType) == kEnergyOrbEffect; }

void clamp_vanisher_opacity_up(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeOpacity) > w.number(kMeOpacity2)) w.set(kMeOpacity, w.number(kMeOpacity2));
}

void clamp_vanisher_opacity_down(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeOpacity) < w.number(kMeOpacity2)) w.set(kMeOpacity, w.number(kMeOpacity2));
}

// "me-opacity" a tick's step toward "me-opacity2", never past it.
void fade_toward_target(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeOpacity2) > w.number(kMeOpacity)) {
        w.add(kMeOpacity, frame_delta * kFadeRate);
        clamp_vanisher_opacity_up(frames);
    }
    if (w.number(kMeOpacity) > w.number(kMeOpacity2)) {
        w.subtract(kMeOpacity, frame_delta * kFadeRate);
        clamp_vanisher_opacity_down(frames);
    }
}

// Each puff as wide as twice its image, facing as the sprite it is paired
// with (the n-th puff with the n-th sprite, counting round them).
void face_puffs(Frames& frames) {
    const ObjectList& sprites = frames.list(kNobelList);
    int n = 0;
    each_selected(frames.list(kEffectsList), [&](Sprite& puff) {
        const Sprite& sprite = static_cast<const Sprite&>(*nth_instance_round(sprites, n++));
        set_width(puff, puff.get_image_width() * side_of(sprite) * 2.0);
    });
}

// On the selected puffs: the bosses stand still, and the puffs say whether
// the boss is seen; one that hides it wins over one that shows it.
void apply_vanisher_transform_effect(Frames& frames) {
    each_instance_where(frames, kNpcList, is_stronghold_boss, [](Sprite& boss) { set_value(boss, kNpcEnabled, 0); });
    const Store w = working(frames);
    narrow(frames, kEffectsList, value_equals(kEffectsVariable4, kPuffShows), [&] { w.set(kMeInvisible, 0); });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable3, kPuffHides), [&] { w.set(kMeInvisible, 1); });
}

}  // namespace vanisher_visibility_cpp

void update_vanisher_visibility(Frames& frames) {
    using namespace vanisher_visibility_cpp;
    const Store w = working(frames);
    // A boss in sight is fully opaque whatever the target says: the fade
    // runs only while it is unseen, or a target below 100 would take a
    // step off a boss in sight every tick.
    if (w.number(kMeInvisible) == 0) {
        w.set(kMeOpacity, kOpaque);
    } else {
        fade_toward_target(frames);
    }
    each_instance(frames, kNobelList, [&](Sprite& s) { set_opacity_percent(s, w.number(kMeOpacity)); });
    w.set(kMeTransforming, 0);
    select_where(frames, kEffectsList, is_puff, [&] {
        face_puffs(frames);
        w.set(kMeTransforming, 1);
        apply_vanisher_transform_effect(frames);
    });
    const double invisible = w.number(kMeInvisible);
    each_instance(frames, kNobelList, [invisible](Sprite& s) {
        if (invisible == 0) s.flags |= FrameObject::kEffectOff;
        if (invisible == 1) s.flags &= ~FrameObject::kEffectOff;
    });
}
