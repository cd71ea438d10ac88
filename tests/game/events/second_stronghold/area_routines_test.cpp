// The area's routines: each acts only through its gate (the level's and
// gameplay groups, the area in play and its own fight's flag), writes only
// keys that exist, and does its own extra: the grabber's trail, the
// swordbirds' hit, the vanisher's sprites behind the player; the two leaps
// with both peak modes, and the vanisher's leap called off.
#include <string>
#include <vector>

#include "game/definitions/values/robin.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace area_routines_test {

using AreaRoutinesTest = second_stronghold_fixture::StrongholdFixture;

struct RoutineCase {
    const char* name;
    void (*run)(Frames&);
    LevelFlag fight;
};
constexpr RoutineCase kRoutines[] = {
    {"run_concernb_me_moves_a", run_concernb_me_moves_a, LevelFlag::kGrabberFight},
    {"run_concernb_me_moves_b", run_concernb_me_moves_b, LevelFlag::kVanisherFight},
    {"run_concernb_me_moves_c", run_concernb_me_moves_c, LevelFlag::kSwordbirdsFight},
    {"run_concernb_me_moves_d", run_concernb_me_moves_d, LevelFlag::kFuryFight},
    {"run_start_me_lerp", run_start_me_lerp, LevelFlag::kFuryFight},
    {"run_start_vanisher_leap", run_start_vanisher_leap, LevelFlag::kVanisherFight},
    {"run_cancel_vanisher_leap", run_cancel_vanisher_leap, LevelFlag::kVanisherFight},
};

// Every key any routine writes, at 7: a routine that acts changes some.
constexpr StoreKey kEveryKey[] = {kMeMove1, kMeMove2, kMeMove3,  kMeMove4,  kMeMove5,   kMeMove6,   kLeapProgress,
                                  kMeTrail, kMeHit,   kLeapRate, kLeapFromX, kLeapFromY, kLeapToX,   kLeapToY,
                                  kLeapPeakX, kLeapPeakY};

void fill_keys(const Store& w) {
    for (StoreKey k : kEveryKey) {
        w.insert(k, 7);
        w.set(k, 7);
    }
}
bool all_keys_at_seven(const Store& w) {
    for (StoreKey k : kEveryKey) {
        if (w.number(k) != 7) return false;
    }
    return true;
}

// Each gate shut in turn: nothing changes; all open: the routine acts.
TEST_F(AreaRoutinesTest, EachRoutineActsOnlyThroughItsGate) {
    Sprite& b = boss();
    enum Gate { kFightFlag, kGameplayGroups, kLevelGroups, kOtherArea };
    for (const RoutineCase& r : kRoutines) {
        SCOPED_TRACE(r.name);
        frames.params.zero_fill(0, 9);
        frames.params.set_number(1, 1);
        for (Gate shut : {kFightFlag, kGameplayGroups, kLevelGroups, kOtherArea}) {
            SCOPED_TRACE(shut);
            fill_keys(w);
            set_value(b, kNpcEnabled, 1);
            set_value(b, kNpcX, 7);
            set_flag(frames, r.fight, shut != kFightFlag);
            set_flag(frames, LevelFlag::kGameplay, shut != kGameplayGroups);
            set_flag(frames, LevelFlag::kLevelGroups, shut != kLevelGroups);
            w.set(kSecondStronghold, shut == kOtherArea ? 2 : 1);
            r.run(frames);
            EXPECT_TRUE(all_keys_at_seven(w));
            EXPECT_EQ(value(b, kNpcEnabled), 1);
            EXPECT_EQ(value(b, kNpcX), 7);
        }
        // Another fight's flag does not open it.
        w.set(kSecondStronghold, 1);
        for (LevelFlag other : {LevelFlag::kGrabberFight, LevelFlag::kVanisherFight, LevelFlag::kSwordbirdsFight,
                                LevelFlag::kFuryFight}) {
            set_flag(frames, other, other != r.fight);
        }
        r.run(frames);
        EXPECT_TRUE(all_keys_at_seven(w));
        set_flag(frames, r.fight, true);
        r.run(frames);
        EXPECT_FALSE(all_keys_at_seven(w)) << "open, it acts";
    }
}

// The move resets: the move keys and "me-lerp" back to 0 where they exist,
// no key made; _a also ends the trail and _c the hit, and no other.
TEST_F(AreaRoutinesTest, MoveResetsZeroOnlyPresentKeysWithTheirOwnExtra) {
    const struct {
        void (*run)(Frames&);
        LevelFlag fight;
        bool trail, hit;
    } cases[] = {
        {run_concernb_me_moves_a, LevelFlag::kGrabberFight, true, false},
        {run_concernb_me_moves_b, LevelFlag::kVanisherFight, false, false},
        {run_concernb_me_moves_c, LevelFlag::kSwordbirdsFight, false, true},
        {run_concernb_me_moves_d, LevelFlag::kFuryFight, false, false},
    };
    for (const auto& c : cases) {
        w.table().clear();
        w.insert(kSecondStronghold, 1);
        set_flag(frames, c.fight, true);
        w.insert(kMeMove1, 4);
        w.insert(kMeMove6, 9);
        w.insert(kLeapProgress, 0.5);
        w.insert(kMeTrail, 1);
        w.insert(kMeHit, 2);
        c.run(frames);
        EXPECT_EQ(w.number(kMeMove1), 0);
        EXPECT_EQ(w.number(kMeMove6), 0);
        EXPECT_EQ(w.number(kLeapProgress), 0);
        EXPECT_EQ(w.number(kMeTrail), c.trail ? 0 : 1);
        EXPECT_EQ(w.number(kMeHit), c.hit ? 0 : 2);
        for (StoreKey k : {kMeMove2, kMeMove3, kMeMove4, kMeMove5}) EXPECT_FALSE(w.has(k)) << k.text;
        set_flag(frames, c.fight, false);
    }
}

// The vanisher's reset puts its sprites on the sprites' layer, each just
// behind the player's sprite.
TEST_F(AreaRoutinesTest, TheVanishersResetPutsItsSpritesBehindThePlayer) {
    set_flag(frames, LevelFlag::kVanisherFight, true);
    Sprite& player = player_sprite(frames);
    player.set_layer(kLayerSprites);
    Sprite& a = place(kNobelList, 0, 0, kLayerText);
    Sprite& b = place(kNobelList, 0, 0, kLayerFront);
    run_concernb_me_moves_b(frames);
    EXPECT_EQ(layer_index_of(a), kLayerSprites);
    EXPECT_EQ(layer_index_of(b), kLayerSprites);
    EXPECT_EQ(b.get_index_in_layer() + 1, player.get_index_in_layer());
    EXPECT_EQ(a.get_index_in_layer() + 1, b.get_index_in_layer());
}

struct LeapCase {
    double mode;
    double peak_x, peak_y;
};
// Start (100.1, 300), end (401.3, 250), given peak (5, 6): the computed peak
// is the mean x in single precision and 500 above the lower end.
constexpr LeapCase kLeapCases[] = {
    {0, 5, 6},
    {1, static_cast<float>(100.1 + 401.3) * 0.5f, 300 - 500},
    {2, 7, 7},  // no peak mode: the peak is left as it was
};

void insert_leap_keys(const Store& w) {
    for (StoreKey k : {kLeapProgress, kLeapRate, kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY}) {
        w.insert(k, 7);
        w.set(k, 7);
    }
}
void expect_leap(const Store& w, const LeapCase& c) {
    EXPECT_EQ(w.number(kLeapProgress), 0);
    EXPECT_EQ(w.number(kLeapRate), 1.5);
    EXPECT_EQ(w.number(kLeapFromX), 100.1);
    EXPECT_EQ(w.number(kLeapFromY), 300);
    EXPECT_EQ(w.number(kLeapToX), 401.3);
    EXPECT_EQ(w.number(kLeapToY), 250);
    EXPECT_EQ(w.number(kLeapPeakX), c.peak_x);
    EXPECT_EQ(w.number(kLeapPeakY), c.peak_y);
}

TEST_F(AreaRoutinesTest, TheFurysLeapHandsTheBossesBackInBothPeakModes) {
    set_flag(frames, LevelFlag::kFuryFight, true);
    Sprite& b = boss();
    Sprite& other = place(kNpcList);
    for (const LeapCase& c : kLeapCases) {
        SCOPED_TRACE(c.mode);
        insert_leap_keys(w);
        set_value(b, kNpcEnabled, 1);
        set_value(other, kNpcEnabled, 1);
        call_routine(frames, kStartMeLerp, c.mode, 1.5, 100.1, 300, 401.3, 250, 5, 6);
        expect_leap(w, c);
        EXPECT_EQ(value(b, kNpcEnabled), 0);
        EXPECT_EQ(value(other, kNpcEnabled), 1) << "not a boss";
    }
    w.table().clear();
    w.insert(kSecondStronghold, 1);
    call_routine(frames, kStartMeLerp, 1, 1.5, 100.1, 300, 401.3, 250, 5, 6);
    for (StoreKey k : {kLeapProgress, kLeapRate, kLeapPeakX, kLeapPeakY}) EXPECT_FALSE(w.has(k)) << k.text;
}

TEST_F(AreaRoutinesTest, TheVanishersLeapJumpsItsSpritesAndSendsThemBackOnRequest) {
    set_flag(frames, LevelFlag::kVanisherFight, true);
    Sprite& sprite = place(kNobelList, 0, 0, kLayerSprites);
    Sprite& second = place(kNobelList, 0, 0, kLayerText);
    Sprite& text = effect_of_type(0);
    text.set_layer(kLayerText);
    for (const LeapCase& c : kLeapCases) {
        SCOPED_TRACE(c.mode);
        insert_leap_keys(w);
        sprite.set_layer(kLayerSprites);
        sprite.set_animation("Jump");
        sprite.force_frame(3);
        call_start_vanisher_leap_all_npc(frames, c.mode, 1.5, 100.1, 300, 401.3, 250, 5, 6, 0);
        expect_leap(w, c);
        EXPECT_TRUE(sprite.is_animation("Jump"));
        EXPECT_EQ(sprite.get_frame(), 1) << "from its start";
        EXPECT_EQ(layer_index_of(sprite), kLayerSprites);
    }
    call_start_vanisher_leap_all_npc(frames, 0, 1.5, 100.1, 300, 401.3, 250, 5, 6, 1);
    // Each in turn went to the back: the last one the backmost.
    EXPECT_EQ(layer_index_of(sprite), kLayerText);
    EXPECT_LT(second.get_index_in_layer(), sprite.get_index_in_layer());
    EXPECT_LT(sprite.get_index_in_layer(), text.get_index_in_layer());
}

TEST_F(AreaRoutinesTest, CallingOffTheVanishersLeapPutsTheBossesBackAtItsStart) {
    set_flag(frames, LevelFlag::kVanisherFight, true);
    Sprite& b = boss();
    Sprite& other = place(kNpcList);
    w.insert(kLeapProgress, 0.4);
    w.insert(kLeapRate, 1);
    w.insert(kLeapFromX, 320);
    w.insert(kLeapFromY, 576);
    call_cancel_vanisher_leap_all_npc(frames);
    EXPECT_EQ(w.number(kLeapProgress), 0);
    EXPECT_EQ(w.number(kLeapRate), 0);
    EXPECT_EQ(value(b, kNpcX), 320);
    EXPECT_EQ(value(b, kNpcY), 576);
    EXPECT_EQ(value(other, kNpcX), 0);
}

}  // namespace area_routines_test
