/*
 * Sets the party text in the progress store, runs the HUD head and checks the row of faces it
 * builds: the members named in the text, then the player's own face, with one label. A new row
 * starts above the view and eases down to rest, and a changed party removes the old row one tick
 * before the new one is made. Scenes, a special pause value and the boss bar send the row back
 * above the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "hud_test_support.h"

namespace party_faces_test {

class PartyFacesTest : public hud_test::HudHeadFixture {
protected:
    // A row needs health above zero, so the tests start with some; the last one takes it away.
    PartyFacesTest() { set_value(reference_object(frames), kReferenceHealth, 100); }
    void party(const std::string& text) {
        progress(frames).table().remove("party");
        progress(frames).insert_text(kParty, text);
    }
    std::vector<Sprite*> faces() { return live(kHudItemList, kHudItemKind, kHudKindPartyFace); }
    std::vector<Sprite*> labels() { return live(kHudItemList, kHudItemKind, kHudKindFaceLabel); }
    std::vector<int> frames_in_row() {
        std::vector<int> out;
        for (Sprite* f : faces()) out.push_back(static_cast<int>(value(*f, kPartyFaceFrame)));
        return out;
    }
};

TEST_F(PartyFacesTest, APartyMakesAFacePerMemberThenThePlayersAndTheLabel) {
    struct Case {
        const char* party;
        std::vector<int> frames;
    };
    // Frame 1, at the end of each row, is the player's face. A text that begins with 0 counts as
    // no party, even with a 4 after it, and then there is no player's face or label either.
    const Case cases[] = {
        {"", {}},
        {"0,4", {}},
        {"3,5", {3, 5, 1}},
        {"7", {7, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.party);
        for (Sprite* f : faces()) f->destroy();
        for (Sprite* l : labels()) l->destroy();
        party(c.party);
        // Together with the destroyed faces and label, this makes the tick start as if no row had
        // been built before.
        progress(frames).table().remove("party_check");
        tick();
        EXPECT_EQ(frames_in_row(), c.frames);
        EXPECT_EQ(labels().size(), c.frames.empty() ? 0U : 1U);
        const double right = reference_object(frames).exact_x + global(frames, kGlobalPlayWidth) - 32;
        for (Sprite* f : faces()) {
            EXPECT_EQ(value(*f, kPartyFaceY), -128);
            // The row runs leftward from 32 pixels inside the view's right edge, 46 pixels a face,
            // in whole pixels: index 1 stands 32 + 46 = 78 from the edge.
            EXPECT_EQ(f->exact_x, double_to_int(right - value(*f, kPartyFaceIndex) * 46));
        }
    }
}

TEST_F(PartyFacesTest, TheRowDropsInTakesThePausedLookAndIsRebuiltWhenThePartyChanges) {
    party("3");
    tick(2);
    ASSERT_EQ(faces().size(), 2U);
    Sprite& first = *faces()[0];
    tick(120);
    // Easing only comes near its goal, so the rest position is compared with a tolerance. The
    // face's y is kept relative to the view's top.
    EXPECT_NEAR(value(first, kPartyFaceY), -6, 0.01) << "eased down to rest";
    EXPECT_NEAR(first.exact_y, reference_object(frames).exact_y - 6, 0.01);
    set_global(frames, kGlobalPause, 2);
    tick();
    for (Sprite* f : faces()) EXPECT_EQ(f->get_animation_name(), "Faces2");
    set_global(frames, kGlobalPause, 0);
    party("3,6");
    // A change takes two ticks: this one clears the row, and the next builds it from the new text.
    tick();
    EXPECT_TRUE(faces().empty()) << "the old row goes";
    tick();
    EXPECT_EQ(frames_in_row(), (std::vector<int>{3, 6, 1}));
    EXPECT_EQ(value(*faces()[0], kPartyFaceY), -128) << "and drops in again";
}

TEST_F(PartyFacesTest, ASceneTheSpecialPauseOrTheBossBarMovesTheRowOutOfView) {
    struct Case {
        const char* name;
        bool scene;
        double pause;
        bool boss_bar;
    };
    const Case cases[] = {{"cutscene", true, 0, false}, {"pause 99", false, 99, false}, {"boss bar", false, 0, true}};
    party("3");
    tick(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene(c.scene);
        set_global(frames, kGlobalPause, c.pause);
        // The boss bar counts as present as soon as an item of its kind exists, so placing one is
        // enough.
        Sprite* boss = c.boss_bar ? &item(kHudKindBossFrame) : nullptr;
        tick(30);
        // The hidden place is 30 pixels plus the face's own height above the view, and it is
        // reached exactly, unlike the eased rest.
        for (Sprite* f : faces()) EXPECT_EQ(value(*f, kPartyFaceY), -30 - f->get_scaled_height());
        scene(false);
        set_global(frames, kGlobalPause, 0);
        if (boss != nullptr) boss->destroy();
        // The cause is undone and the row let back to rest, so each case starts from a visible
        // row.
        tick(120);
        for (Sprite* f : faces()) EXPECT_NEAR(value(*f, kPartyFaceY), -6, 0.01);
    }
}

TEST_F(PartyFacesTest, NoRowIsMadeAtZeroHealth) {
    party("3");
    set_value(reference_object(frames), kReferenceHealth, 0);
    tick();
    EXPECT_TRUE(faces().empty());
}

}  // namespace party_faces_test
