// The tower's elite soldiers (kind 27): the set-up of a new body with its
// picture, the dispatch of the picture's states, the block mark that
// follows the picture, and the placing of the picture on its body.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/events/enemies/enemies.h"
#include "game/events/tower_mountain/elite_soldiers.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"

namespace elite_group_cpp {

using namespace elite_soldiers;

constexpr ValueSetting kEliteSetUp[] = {
    {kNpcWidth, 32},     {kNpcHeight, 96},    {kNpcEnabled, 1},     {kNpcDeathStyle, 1},
    {kNpcMaxSpeed, 150}, {kNpcQuads, 6},      {kNpcMaxHealth, 1160}, {kNpcHealth, 1160},
    {kNpcVulnerable, 1}, {kNpcStompable, -1}, {kNpcFindPlayer, -1},
};
constexpr ValueSetting kEliteSetUpAfterSize[] = {{kNpcSeeMe, 1}, {kNpcUsurper, 1}, {kNpcUsurperLive, 1}};
constexpr const char* kEliteWeakMulti = "0,0,0,2,-0.15,0,0,0,1,2.1,0";

// While any elite is not sliding, the bodies brake at this rate.
constexpr double kEliteBrake = 2000;
constexpr double kChaseSpeed = 300;
// The block mark floats this far above the picture's origin.
constexpr int kBlockMarkAbove = 56;
// A body this far below the frame has fallen out of the room.
constexpr int kFallenBelow = 64;

void setup_elite_soldier(Frames& frames, Sprite& body) {
    Sprite& picture = spawn_at(frames, create_N_Elite, value(body, kNpcX), value(body, kNpcY), kLayerSprites);
    set_value(picture, kNEliteOwnerId, value(body, kNpcId));
    set_value(picture, kNEliteKind, string_to_int(string(body, kNpcStrData)));
    set_string(picture, kNEliteStrPosition, npc_position_text(body));
    picture.move_to_back();
    apply_values(body, kEliteSetUp);
    set_width(body, value(body, kNpcWidth));
    set_height(body, value(body, kNpcHeight));
    apply_values(body, kEliteSetUpAfterSize);
    set_string(body, kNpcStrWeaknesses, kEliteWeaknesses);
    set_string(body, kNpcStrWeakMulti, kEliteWeakMulti);
}

void face_player_and_wait(Frames& frames, Sprite& body) {
    set_value(body, kNpcDirection, side_of_player(frames, body));
    each_picture(frames, [](Sprite& p) { add_value(p, kNEliteClock, sixtieths()); });
    run_elite_alerted(frames, body);
}

void start_patrol_alert_test(Frames& frames, Sprite& body) {
    set_global(frames, kGlobalCounter, 0);
    check_elite_alert(frames, body);
}

void run_chase_at_speed(Frames& frames, Sprite& body) {
    set_value(body, kNpcMoving, 0);
    set_value(body, kNpcMaxSpeed, kChaseSpeed);
    run_elite_chase(frames, body);
}

// A block mark is kept by the picture it pairs with, counting round the
// selected pictures; it floats over that picture and goes once the block
// is over.
void remove_elite_block_mark(Frames& frames) {
    bool blocking_over = false;
    each_picture(frames, [&](const Sprite& p) { blocking_over |= value(p, kNEliteState) != kEliteStateBlock; });
    if (blocking_over) each_selected(frames.list(kEffectsList), [](Sprite& mark) { mark.destroy(); });
}

void follow_block_marks(Frames& frames, Sprite&) {
    with_block_marks(frames, [&] {
        each_selected_pair(frames.list(kEffectsList), frames.list(kEliteList), [](Sprite& mark, Sprite& p) {
            mark.set_position(p.get_x(), p.get_y() - kBlockMarkAbove);
        });
        remove_elite_block_mark(frames);
    });
}

// The state steps in their order: each runs on the fighting pictures whose
// state passes its test, seen afresh after the steps before it; a step
// without a test runs on them all.
struct StateStep {
    bool (*applies)(double state);
    void (*step)(Frames&, Sprite&);
};
constexpr StateStep kStateSteps[] = {
    {[](double d) { return d == kEliteStatePatrol; }, run_elite_patrol},
    {[](double d) { return d == kEliteStatePatrol; }, start_patrol_alert_test},
    {[](double d) { return d == kEliteStateAlerted; }, face_player_and_wait},
    {[](double d) { return d == kEliteStateChase; }, run_chase_at_speed},
    {nullptr, follow_block_marks},
    {[](double d) { return d >= kEliteStateChase && d < kEliteStateDefeated; }, run_elite_block_check},
    {[](double d) { return d >= kEliteStateReady; }, run_elite_attacks},
    {[](double d) { return d != kEliteStatePatrol && d < kEliteStateShoot; }, animate_elite_moves},
};

void run_elite_states(Frames& frames, Sprite& body) {
    for (const StateStep& s : kStateSteps) {
        if (s.applies == nullptr) {
            s.step(frames, body);
        } else {
            with_state(frames, s.applies, [&] { s.step(frames, body); });
        }
    }
}

// fn(body) for each selected body, with the pictures narrowed to those of
// all its own (whatever was selected) for which keep(picture) holds; a body
// with none is passed over. Each body's pictures are found by one index of
// the whole picture list, not by selecting and narrowing it for each body.
template <typename Keep, typename Fn>
void each_body_with_own_pictures(Frames& frames, Keep&& keep, Fn&& fn) {
    ObjectList& pictures = frames.list(kEliteList);
    SelectionScope scope(frames.selection_stack, pictures);
    pictures.select_all();
    NarrowingByValue own(frames, kEliteList, kNEliteOwnerId);
    each_selected(frames.list(kNpcList),
                  [&](Sprite& body) { own.narrow(value(body, kNpcId), keep, [&] { fn(body); }); });
}

void run_elite_soldier(Frames& frames, Sprite& body) {
    if (!player_in_cutscene(frames)) run_elite_states(frames, body);
}

void face_right_when_facing_nowhere(Sprite& body) {
    if (value(body, kNpcDirection) == 0) set_value(body, kNpcDirection, 1);
}

void place_elite_picture(Frames& frames, Sprite& body) {
    face_right_when_facing_nowhere(body);
    // Fallen out of the room: gone, without the hurt check, which would
    // defeat it and leave its kill key.
    if (body.get_y() > frames.frame_height + kFallenBelow) {
        body.destroy();
        each_picture(frames, [](Sprite& p) { p.destroy(); });
        return;
    }
    if (value(body, kNpcHealth) <= 0) {
        each_picture(frames, [](Sprite& p) { p.destroy(); });
        body.destroy();
    }
    each_picture(frames, [&](Sprite& p) {
        tint_with(p, Color::white());
        p.set_position(round_half_up(value(body, kNpcX)), round_half_up(value(body, kNpcY)));
        size_on_owner(p, body);
    });
    check_elite_hurt(frames, body);
    face_right_when_facing_nowhere(body);
}


}  // namespace elite_group_cpp

void update_enemy_type_27(Frames& frames) {
    using namespace elite_group_cpp;
    ObjectList& bodies = frames.list(kNpcList);
    mountain_enemies::set_up_new_enemies(frames, [&](Sprite& body) { setup_elite_soldier(frames, body); });
    const auto not_sliding = [](const Sprite& p) { return value(p, kNEliteState) != kEliteStateSlide; };
    if (first_instance_where(frames, kEliteList, not_sliding) != nullptr) {
        each_selected(bodies, [](Sprite& body) { set_value(body, kNpcDecelerate, kEliteBrake); });
    }
    each_body_with_own_pictures(frames, value_equals(kNEliteDefeated, 0),
                                [&](Sprite& body) { run_elite_soldier(frames, body); });
    each_body_with_own_pictures(frames, [](const Sprite&) { return true; },
                                [&](Sprite& body) { place_elite_picture(frames, body); });
    each_body_with_own_pictures(frames, value_equals(kNEliteState, kEliteStateDefeated),
                                [&](Sprite& body) { run_elite_defeat_check(frames, body); });
}
