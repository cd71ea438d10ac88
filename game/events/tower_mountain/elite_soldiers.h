#pragma once
// What the elite soldiers' files share. An elite is a body (an NPC of kind
// 27) and its picture (an N_Elite whose value A is the body's "id"); its
// picture's values hold its state. Each step is given one body with its
// pictures selected; a step acts on each selected picture, and a picture
// value it tests is tested on those pictures.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"

namespace elite_soldiers {

// The body's weakness list from its set-up, and again after each shot or
// baton attack.
inline constexpr const char* kEliteWeaknesses = "0,0,0,0,0,0,0,1,0,0";


// fn(picture) for each selected picture.
template <typename Fn>
void each_picture(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kEliteList), std::forward<Fn>(fn));
}

// The first selected picture, whose place a step reads.
inline Sprite& first_picture(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kEliteList).first_selected());
}

// The selected pictures narrowed to those for which keep(picture) holds
// while act() runs; false when none passes. Most steps apply to none of a
// body's pictures: a look first spares saving the whole picture list for
// each body, so keep must be a plain test that may be asked twice.
template <typename Keep, typename Act>
bool with_pictures(Frames& frames, Keep&& keep, Act&& act) {
    return narrow_if_any(frames, kEliteList, std::forward<Keep>(keep), std::forward<Act>(act));
}

// Picture value D of the selected pictures, narrowed to those for which
// test(D) holds while act() runs; false when none passes.
template <typename Test, typename Act>
bool with_state(Frames& frames, Test&& test, Act&& act) {
    return with_pictures(frames, [&](const Sprite& p) { return test(value(p, kNEliteState)); }, std::forward<Act>(act));
}

// The block marks of the selected pictures, selected while act() runs: the
// k-th mark of the whole list is kept when its "variable2" is value A of
// the k-th selected picture, counting round them.
template <typename Act>
bool with_block_marks(Frames& frames, Act&& act) {
    ObjectList& pictures = frames.list(kEliteList);
    auto own_mark = paired_with(pictures, [](const FrameObject& mark, const FrameObject& p) {
        return value(mark, kEffectsVariable2) == value(p, kNEliteOwnerId);
    });
    return select_where(frames, kEffectsList,
                        [&](const Sprite& e) { return value(e, kEffectsType) == kEliteBlockMarkEffect; },
                        [&] { narrow(frames, kEffectsList, own_mark, std::forward<Act>(act)); });
}

}  // namespace elite_soldiers

// The states' steps, each on one body with its fighting pictures selected:
// the patrol and its alert test (global Value 0 its scratch flag), the
// alerted elite, the chase, and the animation of its moves.
void run_elite_patrol(Frames& frames, Sprite& body);
void check_elite_alert(Frames& frames, Sprite& body);
void run_elite_alerted(Frames& frames, Sprite& body);
void run_elite_chase(Frames& frames, Sprite& body);
void animate_elite_moves(Frames& frames, Sprite& body);
// A hit in states 2 to 98 starts or renews the block.
void run_elite_block_check(Frames& frames, Sprite& body);
// States 3 and up: the ready wait, the shot, the baton and the slide.
void run_elite_attacks(Frames& frames, Sprite& body);
// With all its pictures selected: the hurt shake and the defeat trigger;
// then, each tick, with its defeated pictures selected, the defeat check
// (the body's per-enemy entry marked) and the defeat sequence.
void check_elite_hurt(Frames& frames, Sprite& body);
void run_elite_defeat_check(Frames& frames, Sprite& body);
void run_elite_defeat(Frames& frames, Sprite& body);
