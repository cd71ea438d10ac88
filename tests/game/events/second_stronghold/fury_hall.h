#pragma once
// The fury's hall for the fury fight's tests: the scene fixture (the Level
// layers by name, the player, its sprite, the camera, the reference
// object) with the area in play and the fury's flag on, still animations
// of every pose of the fury's body and of the effects the fight names, the
// fury's body and boss, the pieces of the hall (floor pieces, bolt
// emitters and their bolts), and a tick at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace fury_hall {

// Every pose of the body, this many frames that stand still.
inline constexpr int kPoseFrames = 20;

class FuryHall : public cutscene_test::SceneFixture {
public:
    FuryHall() {
        level_frame::install_test_content({
            {kBlack2List, level_frame::still_animations({"Fury Idle", "Fury Run", "Fury Sick Walk", "Fury Jump",
                                                         "Fury Land", "Fury Fire", "Fury Leap", "Fury Pull",
                                                         "Fury Slam", "Fury Hurt", "Fury Punch", "Fury Punch Glass",
                                                         "Fury Vomit", "Fury Shoot"},
                                                        kPoseFrames)},
            {kRoyalList, level_frame::still_animations({"Default", "Action Idle", "Summon", "Fall", "Run"}, 4)},
            {kObject162List, level_frame::still_animations({"Default", "Ivory Breach"}, 1)},
            // Past the punch flash's frame 122, so that frame is seen as asked.
            {kEffectsList,
             level_frame::still_animations({"Default", "Default2", "Default3", "Blue Puff", "Smoke 2", "Goop 2"}, 124)},
        });
        give_player_animations({"Default", "Punch", "Idle", "Relax"});
        player_sprite->set_animation("Default");
        working(frames).insert(kSecondStronghold, 1);
        set_flag(frames, LevelFlag::kFuryFight, true);
        // Sounds panned as the game starts them: a sound asked for off x 0
        // sits by its offset from the view's middle.
        set_global(frames, kGlobalPanDivisor, 1);
        frames.loop_count = 10;
    }
    ~FuryHall() { level_frame::install_test_content(); }

    Sprite* body(int x, int y) { return make(kBlack2List, x, y, kLayerSprites); }
    Sprite* boss(double health = 750) {
        Sprite* b = make(kNpcList, 900, 1900, kLayerCollisions);
        set_value(*b, kNpcType, kStrongholdBoss);
        set_value(*b, kNpcHealth, health);
        set_value(*b, kNpcMaxHealth, 750);
        return b;
    }
    // The boss at (x, y) with its "x" and "y" there, facing right, and its
    // body there showing `animation`.
    Sprite* fury(double x, double y, const char* animation = "Fury Idle") {
        Sprite* b = boss();
        b->set_position(x, y);
        set_value(*b, kNpcX, x);
        set_value(*b, kNpcY, y);
        set_value(*b, kNpcDirection, 1);
        Sprite* s = body(static_cast<int>(x), static_cast<int>(y));
        s->set_animation(animation);
        return b;
    }
    Sprite& first_body() { return first_sprite(frames, kBlack2List); }
    void show_body(const char* animation, int frame) {
        Sprite& s = first_body();
        s.set_animation(animation);
        s.force_frame(frame);
    }
    // A fight past its start: the start's mark and the behaviour's phase.
    void started(double behave1 = 0) {
        set_key(kMeStart, 0);
        set_key(kMeBehave1, behave1);
        set_key(kMeMove1, 0);
    }
    // A move the dispatcher runs: every key the start makes that it reads.
    void moving(double move, double move2 = 0) {
        started(kFuryPhaseMove);
        for (StoreKey k : {kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapProgress, kLeapRate, kMeFloorX, kMeBehave2,
                           kMeBehave3, kMeCenter, kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX,
                           kLeapPeakY}) {
            set_key(k, 0);
        }
        set_key(kMeMove1, move);
        set_key(kMeMove2, move2);
    }
    double key(StoreKey k) { return working(frames).number(k); }
    bool has(StoreKey k) { return working(frames).has(k); }
    void set_key(StoreKey k, double x) {
        working(frames).insert(k, x);
        working(frames).set(k, x);
    }
    // What the tick made joins its lists; what it destroyed leaves them.
    void settle() {
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    // The next tick: its number and time, and the lists settled.
    void next_tick() {
        ++frames.loop_count;
        frames.frame_time += frame_delta;
        settle();
    }
    std::vector<Sprite*> all(int list) {
        std::vector<Sprite*> found;
        each_instance(frames, list, [&](Sprite& s) { found.push_back(&s); });
        return found;
    }
    std::vector<Sprite*> npcs(double type) {
        std::vector<Sprite*> found;
        each_instance(frames, kNpcList, [&](Sprite& s) {
            if (value(s, kNpcType) == type) found.push_back(&s);
        });
        return found;
    }
    // The Effects of that "type" made since the last commit.
    std::vector<Sprite*> made_effects(double type) {
        std::vector<Sprite*> found;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) found.push_back(e);
        }
        return found;
    }
    // Pieces of the hall: a loose floor piece (marked when the player is
    // under it), a bolt emitter of that id and a bolt of it.
    Sprite* floor_piece(int x, int y, bool marked) {
        Sprite* p = make(kObject162List, x, y, kLayerSprites);
        set_value(*p, kObject162Kind, kKindLooseBlock);
        set_value(*p, kObject162BlockPlayerBelow, marked ? 1 : 0);
        return p;
    }
    Sprite* emitter(int x, int y, double id) {
        Sprite* e = make(kObject162List, x, y, kLayerSprites);
        set_value(*e, kObject162Kind, kKindElectricTrap);
        set_value(*e, kObject162Id, id);
        set_value(*e, kObject162TrapLiveTime, 90);
        return e;
    }
    Sprite* bolt(int x, int y, double emitter_id) {
        Sprite* b = make(kEffectsList, x, y, kLayerSprites);
        b->set_animation("Default");
        set_value(*b, kEffectsType, kFuryBoltEffect);
        set_value(*b, kEffectsVariable, emitter_id);
        return b;
    }
    // The dispatcher's pass: the bosses selected.
    void run_moves() { narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_moves(frames); }); }
    void run_behaviour() { narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_behaviour(frames); }); }
    void run_watch() { narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_watch(frames); }); }
};

}  // namespace fury_hall
