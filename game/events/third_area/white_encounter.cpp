// The White's encounter in area "isi": the player and Mina face the White.
// She keeps her distance while idle, then attacks: the pointing dash first,
// then the glasses and the dash in turn. At 40 % health she crouches and
// heals while Mina runs up and punches her; each punch throws her back and
// counts a seed, and the last one drains her health until the encounter
// ends in its closing cutscene.
#include "game/events/third_area/white_encounter.h"

#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace white_encounter_cpp {

using namespace white;

constexpr StoreNumber kStartValues[] = {
    {kBehave, kWhiteIdle}, {kBehave2, 0},    {kWhiteGlasses, 0},    {kWhiteGlassesPattern, 0}, {kWhiteEndGlasses, 0},
    {kWhiteHealthLoss, 0}, {kWhiteSeeds, 0}, {kWhiteSeedsToWin, 3}, {kWhiteMinaShoot, 0},
};

// Idle, she backs away from a player nearer than 240, stands from there to
// 420 and walks up from farther; cornered within 160 of a view edge she
// turns and stands. An attack comes at 50 units of idling.
constexpr double kBackAwayWithin = 240;
constexpr double kStandWithin = 420;
constexpr double kCornerMargin = 160;
constexpr double kViewSpan = 1280;
constexpr double kAttackAfter = 50;
// At 40 % health she crouches.
constexpr double kCrouchShare = 0.4;
constexpr int kClosingCutscene = 2;

// The hit box of her body, over her first sprite's middle.
void hurt_on_contact(Frames& frames) {
    const Sprite& sprite = *first_white(frames);
    call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, sprite.exact_x,
                              sprite.exact_y - sprite.get_scaled_height() * 0.5 + 8,
                              "HitPlayer,Damage,10,Width,32,Height,96");
}

void idle(Frames& frames) {
    working(frames).add(kBehave2, sixtieths());
    face_player(frames);
    const auto grounded = [](const FrameObject& w) { return is_white(w) && value(w, kNpcAir) == 0; };
    const auto moving = [&](double m) {
        return first_instance_where(frames, kNpcList, [&](const Sprite& w) {
                   return grounded(w) && value(w, kNpcMoving) == m;
               }) != nullptr;
    };
    if (moving(0)) show_on_every_sprite(frames, "Default");
    if (moving(1)) show_on_every_sprite(frames, "Walk");
}

void keep_distance(Frames& frames) {
    each_instance_where(frames, kNpcList, is_white, [](Sprite& w) { set_value(w, kNpcMoving, 1); });
    const double px = player_x(frames);
    const Sprite& first = *first_instance_where(frames, kNpcList, is_white);
    set_global(frames, kGlobalCounter, std::abs(px - value(first, kNpcX)));
    const double distance = global(frames, kGlobalCounter);
    if (distance < kBackAwayWithin) {
        const double left = reference_object(frames).exact_x + kCornerMargin;
        const double right = reference_object(frames).exact_x + kViewSpan - kCornerMargin;
        each_instance_where(frames, kNpcList, is_white,
                            [&](Sprite& w) { set_value(w, kNpcDirection, sign_of(value(w, kNpcX) - px)); });
        each_instance_where(frames, kNpcList, is_white, [&](Sprite& w) {
            const double dir = value(w, kNpcDirection);
            const bool cornered = (dir <= 0 && value(w, kNpcX) < left) || (dir == 1 && value(w, kNpcX) >= right);
            if (!cornered) return;
            set_value(w, kNpcDirection, -dir);
            set_value(w, kNpcMoving, 0);
        });
    } else if (distance < kStandWithin) {
        each_instance_where(frames, kNpcList, is_white, [](Sprite& w) { set_value(w, kNpcMoving, 0); });
    }
}

void mark_shots_on_her(Frames& frames) {
    each_instance_where(frames, kEffectsList, value_equals(kEffectsType, kShotgunShotEffect), [&](Sprite& e) {
        const bool on_her = first_instance_where(frames, kNpcList, [&](const Sprite& w) {
                                return is_white(w) && e.overlaps(w);
                            }) != nullptr;
        if (on_her) set_value(e, kEffectsVariable6, 1);
    });
}

// In the glasses, a player on the ground behind her cuts the attack short
// into the dash.
void catch_player_behind(Frames& frames) {
    if (working(frames).number(kBehave) != kWhiteGlassesAttack || working(frames).number(kBehave2) < 130) return;
    if (value(player_controller(frames), kMotherAir) != 0) return;
    const double px = player_x(frames);
    const bool turned = first_instance_where(frames, kWhiteList, [px](const Sprite& s) {
                            return sign_of(px - s.exact_x) != side_of(s);
                        }) != nullptr;
    if (!turned) return;
    working(frames).set(kBehave, kWhitePointingDash);
    working(frames).set(kBehave2, 0);
}

void crouch_when_weak(Frames& frames) {
    const auto weak = [](const Sprite& w) {
        return is_white(w) && value(w, kNpcHealth) <= value(w, kNpcMaxHealth) * kCrouchShare;
    };
    select_where(frames, kNpcList, weak, [&] {
        Store w = working(frames);
        if (w.number(kBehave) == kWhiteCrouching) return;
        each_selected(frames.list(kNpcList), [](Sprite& npc) {
            set_value(npc, kNpcSpeed, 0);
            set_value(npc, kNpcMoving, 0);
        });
        w.set(kBehave, kWhiteCrouching);
        w.set(kBehave2, 0);
        destroy_hud_objects_d50(frames);
    });
}

// The scene actor of that id at its partner's place, facing and
// animation, the k-th actor with the k-th partner counted round.
void place_actors(Frames& frames, double id, int partners) {
    int k = 0;
    each_instance_where(frames, kDemoList, value_equals(kDemoId, id), [&](Sprite& actor) {
        const Sprite& partner = static_cast<const Sprite&>(*nth_instance_round(frames.list(partners), k++));
        actor.set_position(partner.exact_x, partner.exact_y);
        set_value(actor, kDemoUid, partner.get_fixed_value());
        set_value(actor, kDemoDirection, side_of(partner));
        set_string(actor, kDemoStrAnimation, partner.get_animation_name());
    });
}

void end_encounter(Frames& frames) {
    call_routine<kNpcList>(frames, kUnlockMusic);
    set_global(frames, kGlobalCounter, 1);
    each_instance(frames, kWhiteList, [](Sprite& s) { s.move_to_front(); });
    place_actors(frames, kIsiWhiteMinaActor, kMinaList);
    place_actors(frames, kIsiWhiteActor, kWhiteList);
    call_start_cutscene_all_npc(frames, kClosingCutscene);
    set_flag(frames, LevelFlag::kWhiteEncounter, false);
}

// Her sprites follow the living White selected, the i-th sprite the i-th
// White counted round, drawn at twice their size her way, and shake red
// while she is hurt.
void follow_with_sprites(Frames& frames) {
    ObjectList& whites = frames.list(kNpcList);
    int k = 0;
    each_instance(frames, kWhiteList, [&](Sprite& s) {
        const Sprite& w = static_cast<const Sprite&>(*paired_instance(whites, k++));
        s.set_position(round_half_up(value(w, kNpcX)), round_half_up(value(w, kNpcY)));
        tint_with(s, Color::white());
        set_width(s, s.get_image_width() * 2.0 * value(w, kNpcDirection));
    });
    if (working(frames).number(kBehave) != kWhiteCrouching) {
        each_selected(whites, [](Sprite& w) { set_string(w, kNpcStrWeaknesses, "1,1,1,1,1,1,0"); });
    }
    narrow(
        frames, kNpcList, [](const Sprite& w) { return value(w, kNpcVulnerable) <= -10; },
        [&] {
            each_instance(frames, kWhiteList, [](Sprite& s) {
                const int dy = random(13) - 6;
                const int dx = random(13) - 6;
                s.set_position(s.exact_x + dx, s.exact_y + dy);
                tint_with(s, Color{255, 0, 0, 255});
            });
        });
}

}  // namespace white_encounter_cpp

void run_isilugar_mina_encounter(Frames& frames) {
    using namespace white_encounter_cpp;
    using namespace white;
    Store w = working(frames);
    if (!w.has(kBehave)) {
        for (const StoreNumber& start : kStartValues) w.insert(start.key, start.value);
    }
    w.remove(kMakeMinaShoot);
    if (working(frames).number(kBehave) < kWhiteCrouching) w.insert(kMakeMinaShoot, 1);
    const bool present = white_present(frames);
    if (present && working(frames).number(kBehave) < kWhiteCrouching) hurt_on_contact(frames);
    if (present && working(frames).number(kBehave) == kWhiteIdle) idle(frames);
    if (present && working(frames).number(kBehave) == kWhiteIdle) keep_distance(frames);
    mark_shots_on_her(frames);
    schedule_white_attacks(frames);
    catch_player_behind(frames);
    if (working(frames).number(kBehave) == kWhitePointingDash) run_white_pointing_dash(frames);
    crouch_when_weak(frames);
    if (working(frames).number(kBehave) == kWhiteCrouching && white_present(frames)) {
        select_where(frames, kNpcList, is_white, [&] { run_white_crouch(frames); });
    }
    if (working(frames).number(kBehave) == kWhiteCrouching) {
        select_where(frames, kNpcList, is_mina, [&] {
            progress(frames).set(kMinaAttacking, 0);
            run_mina_punches(frames);
        });
    }
    if (working(frames).number(kBehave) == kWhiteCrouching) w.add(kBehave2, sixtieths());
    if (w.number(kWhiteSeeds) > 0) {
        const double drain = w.number(kWhiteSeeds) * 60 * frame_delta;
        each_instance_where(frames, kNpcList, is_white, [drain](Sprite& npc) { add_value(npc, kNpcHealth, -drain); });
    }
    if (white_present(frames)) {
        set_global(frames, kGlobalCounter, 0);
        select_where(
            frames, kNpcList, [](const Sprite& npc) { return is_white(npc) && value(npc, kNpcHealth) <= 0; },
            [&] { end_encounter(frames); });
    }
    if (global(frames, kGlobalCounter) == 1) {
        each_instance_where(frames, kNpcList, is_mina, [](Sprite& npc) { npc.destroy(); });
    }
    each_instance_where(frames, kNpcList, value_equals(kNpcDirection, 0),
                        [](Sprite& npc) { set_value(npc, kNpcDirection, 1); });
    select_where(
        frames, kNpcList, [](const Sprite& npc) { return is_white(npc) && value(npc, kNpcHealth) > 0; },
        [&] { follow_with_sprites(frames); });
}
