#pragma once
// The Inti fight's tests: the third area's fixture with the fight's layers
// named, the spawners and shared routines on, and a camera; one tick of the
// fight as the frame runs it; and the arena's parts as the fight's room
// lays them out (the carrier at home at x 1280, the body part and boss
// sprite on it, the two cogs and their markers, one controller).
#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace inti_test {

using third_area_test::animations_of;

// Sprites of these tests that need more than their type's content: a
// striker with its 26th frame, bombs beside other charges, and the parts'
// "Inti" with the carrier's and body part's damaged frames and room past
// them (a frame past the last would read as the last), and "Cog".
inline const std::vector<Animation>& striker_animations() {
    static const std::vector<Animation> table = animations_of({"Strike"}, 30);
    return table;
}
inline const std::vector<Animation>& charge_animations() {
    static const std::vector<Animation> table = animations_of({"Fuse", "Bomb"}, 1);
    return table;
}
inline const std::vector<Animation>& part_animations() {
    static const std::vector<Animation> table = animations_of({"Inti", "Cog"}, 40);
    return table;
}
inline const std::vector<Animation>& tile_animations() {
    static const std::vector<Animation> table = animations_of({"5"}, 4);
    return table;
}

// The player sprite's and the companions' animations: the swap's "Tag"
// and the closing scene's.
inline const std::vector<Animation>& character_animations() {
    static const std::vector<Animation> table = animations_of({"Tag", "Idle", "Default"}, 10);
    return table;
}

// The arena's home: the carrier's rest place.
inline constexpr double kHomeX = 1280;
inline constexpr double kHomeY = 400;

class IntiFight : public third_area_test::ThirdAreaFixture {
public:
    IntiFight() {
        for (LevelFlag f :
             {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSharedRoutines, LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        init_parameter_keys(frames);
        frames.setup_layer(kLayerFront, 1.0, 1.0, true, 0, 0, kFrontLayerName);
        frames.setup_layer(kLayerCollisions, 1.0, 1.0, true, 0, 0, kCollisionsLayerName);
        frames.setup_layer(kLayerHud, 1.0, 1.0, true, 0, 0, kHudLayerName);
        view_ = add(create_Scroll(1280, 0));
    }
    // One tick of the fight: the destroy queue drained, every list whole
    // as each event starts, the fight, the new instances committed and the
    // clock moved on.
    void step() {
        frames.process_destroy_queue();
        ++frames.loop_count;
        for (int list : {kNpcList, kEffectsList, kHudItemList, kPartList, kObject162List, kChargeList, kRandomsList,
                         kBossControllerList, kTileList}) {
            frames.list(list).select_all();
        }
        run_inti_boss_fight(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    Sprite* hud_item(double kind) {
        Sprite* item = add(create_object_220(0, 0), 8);
        set_value(*item, kHudItemKind, kind);
        return item;
    }
    Sprite* striker(double x, double y, int frame) {
        Sprite* o = add(create_object_162(static_cast<int>(x), static_cast<int>(y)), 2);
        o->animations = striker_animations();
        o->set_animation("Strike");
        o->force_frame(frame);
        return o;
    }
    int bar_items() {
        return count(kHudItemList, [](const Sprite& i) { return is_boss_bar_item(i); });
    }
    std::vector<const Sprite*> hit_boxes() {
        std::vector<const Sprite*> boxes;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            if (!is_destroyed(r) && value(r, kRandomsType) == kHitBoxType) boxes.push_back(&r);
        });
        return boxes;
    }
    int effects_of(double type) {
        return count(kEffectsList, [type](const Sprite& e) { return value(e, kEffectsType) == type; });
    }
    Sprite& view() { return *view_; }

    // A part of that kind showing that frame of "Inti", at (x, y), facing
    // right unless mirrored.
    Sprite* part(double kind, int frame, double x, double y, bool mirrored = false) {
        Sprite* p = add(create_object_69(0, 0), 2);
        p->animations = part_animations();
        p->set_animation("Inti");
        p->force_frame(frame);
        p->set_position(x, y);
        if (mirrored) p->set_width(-p->get_scaled_width());
        set_value(*p, kPartKind, kind);
        return p;
    }
    // The arena: carrier, body part, boss sprite, the left cog and marker
    // (kinds 14 and 16, turning the carrier right) and the right ones
    // (15 and 17, mirrored), one controller at rest.
    void build_arena() {
        carrier = part(kIntiHub, 1, kHomeX, kHomeY);
        set_value(*carrier, kIntiRestX, kHomeX);
        set_value(*carrier, kIntiRestY, kHomeY);
        body = part(kIntiHitPart, 2, kHomeX, kHomeY + 100);
        boss_sprite = part(kIntiTop, kIntiBossSpriteFrame, kHomeX, kHomeY - 100);
        left_cog = part(kIntiLeftFoot, kIntiCogFrame, 900, 600);
        right_cog = part(kIntiRightFoot, kIntiCogFrame, 1660, 600, true);
        left_marker = part(kIntiLeftLeg, kIntiCogMarkerFrame, 900, 500);
        right_marker = part(kIntiRightLeg, kIntiCogMarkerFrame, 1660, 500, true);
        boss = add(create_N_Controller(static_cast<int>(kHomeX), 300), 2);
    }
    // The fight under way: its keys at their start values with "inti_start" 1.
    void start_fight() {
        reset_inti_fight_state(frames);
        working(frames).set(kIntiStart, 1);
        working(frames).set(kIntiBar, 1);
    }
    // A melee hit box over the marker.
    Sprite* melee_on(const Sprite& marker) {
        Sprite* box = add(create_Randoms(0, 0), kLayerCollisions);
        box->set_position(marker.exact_x, marker.exact_y - 20);
        set_value(*box, kRandomsDamageType, kDamageTypeMelee);
        return box;
    }
    // The hit boxes aimed at the player, each then destroyed, so that the
    // next count holds only those made since.
    int take_player_hits() {
        int n = 0;
        each_instance(frames, kRandomsList, [&](Sprite& r) {
            if (is_destroyed(r) || value(r, kRandomsValue3) != kHitPlayer) return;
            ++n;
            r.destroy();
        });
        return n;
    }

    // The player sprite, a companion and the input helper, for the swap and
    // the closing scene.
    Sprite* add_robin(double x, double y) {
        Sprite* r = add(create_Robin(0, 0), 2);
        r->animations = character_animations();
        r->set_animation("Default");
        r->set_position(x, y);
        return r;
    }
    Sprite* add_mina(double x, double y) {
        Sprite* m = add(create_N_Mina(0, 0), 2);
        m->animations = character_animations();
        m->set_animation("Default");
        m->set_position(x, y);
        return m;
    }
    Sprite* add_input() { return add(create_object_2(0, 0)); }
    // A gunner of that kind (4 left, 5 right, mirrored) standing at rest at
    // its target x, its top height its y.
    Sprite* gunner(double kind, double x, double y) {
        Sprite* g = part(kind, kIntiFirstGunnerFrame, x, y, kind == kIntiRightPost);
        set_value(*g, kIntiGunnerTargetX, x);
        set_value(*g, kIntiGunnerTop, y);
        return g;
    }
    // One tick of the gunners' rules alone, as the attack dispatch runs
    // them: each gunner shows its stance's frame, then the rules run on the
    // gunners selected; the new instances are committed and the clock
    // moves on.
    void gunners_tick() {
        ++frames.loop_count;
        for (int list : {kEffectsList, kPartList, kBossControllerList, kRandomsList}) frames.list(list).select_all();
        keep_if(frames.list(kPartList), [](const FrameObject& p) { return inti::is_gunner(p); });
        each_selected(frames.list(kPartList), [](Sprite& g) {
            g.force_frame(double_to_int(value(g, kIntiGunnerStance)) + kIntiFirstGunnerFrame);
        });
        update_inti_gunners(frames);
        frames.list(kPartList).select_all();
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    int randoms_where(const std::function<bool(const Sprite&)>& keep) { return count(kRandomsList, keep); }

    Sprite* carrier = nullptr;
    Sprite* body = nullptr;
    Sprite* boss_sprite = nullptr;
    Sprite* left_cog = nullptr;
    Sprite* right_cog = nullptr;
    Sprite* left_marker = nullptr;
    Sprite* right_marker = nullptr;
    Sprite* boss = nullptr;

private:
    Sprite* view_ = nullptr;
};

}  // namespace inti_test
