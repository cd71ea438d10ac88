/*
 * Drives run_house_town_room one tick at a time and checks how the town's story moves on. Lasting
 * stages sit in the progress store p, while requests and passing values sit in the working store
 * w; a test sets keys, actors and the player's fields, ticks, then reads back what the room
 * changed. Several steps depend on a key being present rather than on its value, and others run
 * only on the tick that enters the room. State carries over between ticks, so the order of steps
 * inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace house_town_test {

class TownFixture : public level_frame::LevelFrameFixture {
protected:
    TownFixture() {
        enter_level();
        // 1 means the room has already been entered, so entry steps stay quiet; a test that wants
        // them sets this back to 0 before its tick.
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        // This spot lies outside both the bar's box (x from 4600) and the middle screen (x above
        // 1280), so neither starts unless a test moves the player there.
        player_controller(frames).set_position(100, 100);
    }
    void tick() { level_frame::logged([&] { run_house_town_room(frames); }); }
    // Both stores are fetched before the constructor body calls enter_level(), and the tests rely
    // on them still showing the live state after it.
    Store p = progress(frames);
    Store w = working(frames);
};

class TownTest : public ::testing::Test, public TownFixture {};

TEST_F(TownTest, TheElroRequestEmptiesTheWorkingStoreFirst) {
    w.insert(kNewPause, 25);
    w.insert(kMovedToPlace, 0);
    // The value is 0, so it is the presence of the key that makes the request.
    w.insert(kElroRequest, 0);
    p.insert(kPetraOut, 1);
    // Fixes the room's random draw of r(2) at 1, which the kStaySafe check below needs to be
    // repeatable.
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_FALSE(w.has(kElroRequest));
    EXPECT_FALSE(w.has(kNewPause));
    EXPECT_FALSE(w.has(kMovedToPlace));
    EXPECT_FALSE(p.has(kPetraOut));
    EXPECT_EQ(player_controller(frames).get_x(), 3456);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "3456,544");
    EXPECT_EQ(player_sprite(frames).blend_color.a, 0) << "the player's sprite is hidden for the scene";
    EXPECT_EQ(value(player_controller(frames), kMotherDirection), 1);
    // This key survives although the working store is emptied, so it has to be written after the
    // clearing.
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_FALSE(p.has(kObjective)) << "absent keys stay absent";
    EXPECT_TRUE(p.has(kSadRobin));
    EXPECT_EQ(p.number(kStaySafe), 1) << "r(2) from a seed at the top of the draw";

    // 7 differs from the 1 drawn before, so a second draw would show. The request goes in again
    // because the first tick consumed it.
    p.set(kStaySafe, 7);
    w.insert(kElroRequest, 0);
    tick();
    EXPECT_EQ(p.number(kStaySafe), 7) << "the first choice stays";
}

TEST_F(TownTest, TheSecondElroRequestSetsOnlyAPresentParty) {
    w.insert(kElro2Request, 0);
    tick();
    EXPECT_FALSE(w.has(kElro2Request));
    EXPECT_FALSE(p.has(kParty));
    p.insert_text(kParty, "1");
    // The first request was used up even though there was no party to change, so a new one is
    // needed.
    w.insert(kElro2Request, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "2");
}

TEST_F(TownTest, TheBarBoxIncludesItsEdgesButNotItsBottom) {
    struct Case {
        int x;
        int y;
        bool walks;
    };
    // The box takes x from 4600 to 4980 with both ends included, and y from 144 up to but not
    // including 580: 579 walks, 580 does not.
    for (const Case& c : {Case{4600, 144, true}, Case{4980, 579, true}, Case{4599, 300, false},
                          Case{4981, 300, false}, Case{4600, 143, false}, Case{4600, 580, false}}) {
        // A case that walks leaves stage 2 and a move of 4512 behind, so both are put back before
        // the next position is tried.
        p.remove(kMyronBar);
        p.insert(kMyronBar, 1);
        set_value(player_controller(frames), kMotherMove3, 0);
        player_controller(frames).set_position(c.x, c.y);
        tick();
        EXPECT_EQ(p.number(kMyronBar) == 2, c.walks) << c.x << "," << c.y;
        EXPECT_EQ(value(player_controller(frames), kMotherMove3) == 4512, c.walks) << c.x << "," << c.y;
    }
}

TEST_F(TownTest, LaurelaisLineFollowsHerStage) {
    Sprite& laurelai = place(kDemoList);
    set_value(laurelai, kDemoId, 301);
    // The marker gets a position but no actor number, unlike the talk markers in the town3 test.
    Sprite& talk = place(kMarkerList, 8608, 576);
    set_string(talk, kMarkerStrCommand, "kept");
    struct Case {
        double stage;
        const char* line;
    };
    // Stage 12 must come first: it shows that the command is left alone, and the later stages
    // overwrite "kept".
    for (const Case& c : {Case{12, "kept"}, Case{11, "5,3660,0,0,Laurelai,301,1,0,0,Joel Idle"},
                          Case{16, "5,3671,0,0,Laurelai,301,1,0,0,Joel Idle"}}) {
        p.remove(kLaurelai);
        p.insert(kLaurelai, c.stage);
        set_value(player_controller(frames), kMotherMove1, 18);  // busy: no notice steps
        tick();
        EXPECT_EQ(string(talk, kMarkerStrCommand), c.line) << c.stage;
    }
    // kMotherMove1 is still 18 from the loop, so the step from 3 to 10 does not wait for a free
    // player, unlike the gift at 14. The 301 in kMotherMove6 matches Laurelai's actor number.
    p.set(kLaurelai, 3);
    set_value(player_controller(frames), kMotherMove6, 301);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 10);
    EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemCommand), "5,3,0,1");
}

// Laurelai's gift: met at 10 she asks for a notice (11); asked again at 13
// (14), she gives her gift with its two notices once the player is free
// (15), the second notice changed when the gift is already known, and the
// last notice waits for the game to run (16).
TEST_F(TownTest, LaurelaisGiftAndHerNotices) {
    Sprite& laurelai = place(kDemoList);
    set_value(laurelai, kDemoId, 301);
    Sprite& talk = place(kMarkerList, 8608, 576);
    Array& sales = place<Array>(kTweakSalesList, 0, 0, kLayerTop);
    sales.resize(6, 30, 1);
    // Starting from zeros means that the 1s found in column 25 later can only come from the gift.
    sales.fill_number(0);
    Sprite& player = player_controller(frames);
    const auto notice = [&] { return string(input_helper(frames), kInputHelperStrItemCommand); };

    p.insert(kLaurelai, 10);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 11);
    EXPECT_EQ(notice(), "5,11,569,0");
    EXPECT_EQ(string(talk, kMarkerStrCommand), "5,3660,0,0,Laurelai,301,1,0,0,Joel Idle");

    p.set(kLaurelai, 13);
    set_value(player, kMotherMove6, 301);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 14);
    EXPECT_EQ(notice(), "5,3,0,1");
    EXPECT_EQ(string(talk, kMarkerStrCommand), "5,3666,0,0,Laurelai,301,1,0,0,Joel Idle");

    // Clearing kMotherMove6 ends the request to her, so the next ticks test only whether the
    // player is free.
    set_value(player, kMotherMove6, 0);
    set_value(player, kMotherMove1, 18);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 14) << "not while the player is busy";
    set_value(player, kMotherMove1, 0);
    // The pause is set before the gift's tick: the gift is still given (14 to 15), while the step
    // from 15 to 16 is held until the pause goes back to 0.
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 15);
    EXPECT_EQ(w.number(kNewPause), 13);
    EXPECT_EQ(w.number(kGotElse1), 3707);
    EXPECT_EQ(w.number(kGotElse2), 3704);
    EXPECT_EQ(sales.get_2d(kStockInStore, 25).get_number(), 1);
    EXPECT_EQ(sales.get_2d(kStockKnown, 25).get_number(), 1);
    EXPECT_EQ(string(talk, kMarkerStrCommand), "5,3671,0,0,Laurelai,301,1,0,0,Joel Idle");

    tick();
    EXPECT_EQ(p.number(kLaurelai), 15) << "the last notice waits for the game to run";
    set_global(frames, kGlobalPause, 0);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 16);
    EXPECT_EQ(notice(), "5,11,569,0");

    // A known gift changes the second notice.
    frames.working().clear();
    // The sales table keeps its 1 in kStockKnown from the first gift, so going back to 14 repeats
    // the gift as a known one: kGotElse2 becomes 4154 instead of 3704. Clearing the working store
    // first removes the old 3704.
    p.set(kLaurelai, 14);
    tick();
    EXPECT_EQ(w.number(kGotElse2), 4154);
}

// The bar guests' lines (1074) follow the guests in turn.
TEST_F(TownTest, TheBarGuestsLinesFollowTheGuestsInTurn) {
    reference_object(frames).set_position(100, 50);
    const int guests[][2] = {{1000, 600}, {2000, 700}};
    for (const auto& g : guests) {
        Sprite& guest = place(kDemoList, g[0], g[1]);
        set_value(guest, kDemoId, 49);
    }
    std::vector<Sprite*> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(&place(kTextList));
        set_value(*lines.back(), kTextLineId, 1074);
    }
    Sprite& other = place(kTextList);
    set_value(other, kTextLineId, 1075);
    // Saved before the tick, so the check holds whatever value a new text box starts with.
    const double other_x = value(other, kTextViewX);
    tick();
    for (int i = 0; i < 3; ++i) {
        // The guest's place is shifted by -140 and -210, then made relative to the reference
        // object: the first line gets 1000 - 140 - 100 = 760 and 600 - 210 - 50 = 340. With two
        // guests, the third line wraps round to the first guest.
        EXPECT_EQ(value(*lines[i], kTextViewX), guests[i % 2][0] - 140 - 100) << i;
        EXPECT_EQ(value(*lines[i], kTextViewY), guests[i % 2][1] - 210 - 50) << i;
    }
    EXPECT_EQ(value(other, kTextViewX), other_x);
}

// On entering at the "town3" stage Petra and Barten get their lines and
// look ahead, actors 5 and 51 leave and actor 60 plays frames 5 to 7.
TEST_F(TownTest, TheTown3StageSetsTheActorsOnEntry) {
    const auto actor = [&](double id) -> Sprite& {
        Sprite& a = place(kDemoList);
        set_value(a, kDemoId, id);
        // "Walk" and 3 differ from the values expected after entry, so a reset to "Default" and 0
        // is visible, and actor 7 can be seen to keep its 3.
        set_string(a, kDemoStrAnimation, "Walk");
        set_value(a, kDemoNextAnim, 3);
        return a;
    };
    const auto talk = [&](double id) -> Sprite& {
        Sprite& t = place(kMarkerList);
        set_value(t, kTalkControllerActor, id);
        set_string(t, kMarkerStrCommand, "");
        return t;
    };
    Sprite& petra = actor(2);
    Sprite& petra_talk = talk(2);
    Sprite& barten = actor(4);
    Sprite& barten_talk = talk(4);
    Sprite& five = actor(5);
    Sprite& sixty = actor(60);
    set_string(sixty, kDemoStrAnimWas, "Walk");
    Sprite& fifty_one = actor(51);
    Sprite& other = actor(7);
    p.insert(kTown3, 1);
    tick();
    EXPECT_EQ(string(petra_talk, kMarkerStrCommand), "") << "only on entry";
    // The stage was already set during the tick before, so this change alone is what brings out
    // the entry steps.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(string(petra_talk, kMarkerStrCommand), "5,2032,-120,-210,Petra,2");
    EXPECT_EQ(string(barten_talk, kMarkerStrCommand), "5,1985,-140,-210,Barten,4,-1,0,0,Default");
    for (Sprite* a : {&petra, &barten}) {
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
        EXPECT_EQ(value(*a, kDemoNextAnim), 0);
        EXPECT_EQ(value(*a, kDemoEyesFollow), 1);
    }
    EXPECT_EQ(value(five, kDemoDestroy), 1);
    EXPECT_EQ(value(fifty_one, kDemoDestroy), 1);
    EXPECT_EQ(value(other, kDemoDestroy), 0);
    EXPECT_EQ(string(sixty, kDemoStrAnimation), "Default");
    EXPECT_EQ(string(sixty, kDemoStrAnimWas), "");
    EXPECT_EQ(value(sixty, kDemoAnimStart), 5);
    EXPECT_EQ(value(sixty, kDemoAnimEnd), 7);
    EXPECT_EQ(value(other, kDemoNextAnim), 3);
}

// "-theconcern" at 3 starts the doctor's scene on entering the middle
// screen (its bounds left out); "theconcern" gives Petra her line.
TEST_F(TownTest, TheConcernStartsTheDoctorsSceneInTheMiddleScreen) {
    struct Case {
        int x;
        bool starts;
    };
    // Only x from 1281 to 2559 counts as inside. The starting case comes last because kObjective
    // is not removed between cases, and the 2015 it leaves would otherwise be there for a case
    // that expects 0.
    for (const Case c : {Case{1280, false}, Case{2560, false}, Case{1281, true}}) {
        p.remove(kTheConcernFlag);
        p.insert(kTheConcernFlag, 3);
        p.insert(kObjective, 0);
        player_controller(frames).set_position(c.x, 400);
        set_value(player_controller(frames), kMotherDirection, -1);
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        EXPECT_EQ(p.number(kTheConcernFlag), c.starts ? 4 : 3) << c.x;
        EXPECT_EQ(p.number(kObjective), c.starts ? 2015 : 0) << c.x;
        EXPECT_EQ(value(player_controller(frames), kMotherDirection), c.starts ? 1 : -1) << c.x;
    }
    Sprite& petra = place(kDemoList);
    set_value(petra, kDemoId, 2);
    Sprite& petra_talk = place(kMarkerList);
    set_value(petra_talk, kTalkControllerActor, 2);
    // This is a separate key from kTheConcernFlag, which the last case left at 4. Petra's command
    // has the same line number as at the town3 stage, 2032, but its fourth number is -180 instead
    // of -210.
    p.insert(kTheConcern, 1);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(string(petra_talk, kMarkerStrCommand), "5,2032,-120,-180,Petra,2");
}

}  // namespace house_town_test
