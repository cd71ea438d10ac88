#pragma once
// The nightmare's host (kind 43) on frame "Level": the final area's group,
// the animations its shadow sprite, its chain and its effects name, a host
// of a dream set made as the stalks' stages make it, and the player far
// from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object221.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/final_area.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace nightmare_host_fixture {

using story_middle_fixture::animation;

class NightmareFixture : public story_middle_fixture::StoryFixture {
protected:
    NightmareFixture()
        : StoryFixture("descent", run_finale_encounters,
                       {{kObject221List,
                         {animation("Default", 4), animation("Attack", 12), animation("Turn", 6), animation("Walk", 8),
                          animation("Hop Attack", 4), animation("Fly Charge", 6), animation("Fly Attack", 6),
                          animation("Tri Front", 8), animation("Tri Turn", 8), animation("Tri Side", 8),
                          animation("Crawl", 4)}},
                        {kObject162List, {animation("Default", 1), animation("Isi Nightmare", 5)}},
                        {kEffectsList,
                         {animation("Default", 24), animation("Red Puff", 4), animation("Redshot", 4),
                          animation("Blue Puff", 4), animation("Default2", 120), animation("Default3", 60)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        w.insert(kFinale, 1);
        init_parameter_keys(frames);
        player_controller(frames).set_position(100, 200);
    }

    // A new host of the dream set, as the shared enemy code leaves it for
    // the group: its "id", its "x" and "y" at its place, "set" 1.
    Sprite& host(double set, int x = 900, int y = 1300, double id = 7) {
        w.insert(kNightmareSet, set);
        w.set(kNightmareSet, set);
        Sprite& npc = place(kNpcList, x, y);
        set_value(npc, kNpcType, kFinaleEnemyFourth);
        set_value(npc, kNpcId, id);
        set_value(npc, kNpcSet, 1);
        set_value(npc, kNpcX, x);
        set_value(npc, kNpcY, y);
        return npc;
    }
    // The host's own shadow sprite, null when it has none (or it went).
    Sprite* shadow_of(const Sprite& npc) {
        return first_instance_where(frames, kObject221List, [&](const Sprite& s) {
            return value(s, kObject221Owner) == value(npc, kNpcId) && !is_destroyed(s);
        });
    }
    Sprite& shadow(const Sprite& npc) {
        Sprite* s = shadow_of(npc);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // A host set up by its first tick; answers its sprite.
    Sprite& set_up(Sprite& npc) {
        step();
        return shadow(npc);
    }

    // The instances of a list that a tick made, and those of them showing
    // an animation.
    std::vector<Sprite*> step_made_showing(int list, const std::string& animation_name) {
        std::vector<Sprite*> out;
        for (Sprite* s : step_made(list)) {
            if (s->is_animation(animation_name)) out.push_back(s);
        }
        return out;
    }
    // Live afterimages marked so.
    int afterimages(double mark) {
        int n = 0;
        each_instance(frames, kObject221List, [&](const Sprite& s) {
            if (value(s, kObject221Owner) == mark && !is_destroyed(s)) ++n;
        });
        return n;
    }
    // The hit boxes on the player that a tick made, by their size.
    static bool hits_player(const Sprite& r, double damage) {
        return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue2) == damage &&
               value(r, kRandomsValue3) == kHitPlayer;
    }
};

// Of the effects a tick made, the wind-up flashes (those growing by 450).
inline std::vector<const Sprite*> wind_up_flashes(const std::vector<Sprite*>& made) {
    std::vector<const Sprite*> out;
    for (const Sprite* e : made) {
        if (value(*e, kEffectsResize) == 450) out.push_back(e);
    }
    return out;
}
// The wind-up flash a host shows before a stomp, a beam or a tri attack: on
// the front layer at (x, y), frame 7 at the effect's own size, tinted red,
// from 500 fading by 500 and growing by 450.
inline void expect_wind_up_flash(const Sprite& e, double x, double y) {
    EXPECT_EQ(e.get_x(), x);
    EXPECT_EQ(e.get_y(), y);
    EXPECT_EQ(e.layer->name, "Front");
    EXPECT_EQ(e.get_frame(), 7);
    EXPECT_FLOAT_EQ(e.get_scaled_width(), object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(e.get_scaled_height(), object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<int>{e.blend_color.r, e.blend_color.g, e.blend_color.b}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<double>{value(e, kEffectsOpacity), value(e, kEffectsSubOpacity), value(e, kEffectsResize)}),
              (std::vector<double>{500, 500, 450}));
}

}  // namespace nightmare_host_fixture
