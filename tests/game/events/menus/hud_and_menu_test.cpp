#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object138.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text_holder.h"
#include "tests/game/events/hud/hud_test_support.h"

namespace hud_and_menu_test {

class HudAndMenuTest : public hud_test::HudFixture {
protected:
    HudAndMenuTest() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        working(frames).insert(kBaseFxVolume, 10);
        settings(frames).insert(kSetting3, 9);
        sounds.add_sound(118);
        sounds.add_sound(47);
        sounds.add_sound(80);
        sounds.add_sound(126);
    }

    void tick() {
        frames.process_destroy_queue();
        frames.commit_new_instances();
        update_hud_and_menu(frames);
        frames.commit_new_instances();
        ++frames.loop_count;
        frames.frame_time += frame_delta;
    }

    Sprite& text(double id, int layer = kLayerHud) {
        Sprite& t = place(kTextList, 100, 100, layer);
        set_value(t, kTextId, id);
        return t;
    }

    level_frame::TestSoundBank sounds;
};

// --- Dialogue steps ----------------------------------------------------------

// A box's opening or closing sound plays on the dialogue channel at the
// effects level, unless the game is paused or the player is in a move that
// silences it; the request is used up either way.
TEST_F(HudAndMenuTest, TheDialogueSoundPlaysOnItsChannelUnlessPausedOrSilenced) {
    struct Case {
        const char* name;
        double asked, pause, move, setting;
        int sound;  // 0: none plays
        double db;
    };
    const Case cases[] = {
        {"opening", kDialogueSoundOpen, 0, 0, 9, 118, -3},
        {"closing, effects at half", kDialogueSoundClose, 0, 0, 4, 47, -4 - 15},
        {"paused", kDialogueSoundOpen, 26, 0, 9, 0, 0},
        {"a silent move", kDialogueSoundClose, 0, 21, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        set_global(frames, kGlobalPause, c.pause);
        set_value(player_controller(frames), kMotherMove1, c.move);
        settings(frames).set(kSetting3, c.setting);
        set_value(input_helper(frames), kInputHelperDialogueSound, c.asked);
        update_level_dialogue_steps(frames);
        EXPECT_EQ(value(input_helper(frames), kInputHelperDialogueSound), 0);
        if (c.sound == 0) {
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(118), -1);
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(47), -1);
            continue;
        }
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(c.sound), 51);
        EXPECT_DOUBLE_EQ(AudioManager::channels[51].frequency, 1.6);
        EXPECT_NEAR(AudioManager::channels[51].volume_db, c.db, 1e-5);
    }
}

// While a room starts its scene-bound texts close at once and silently; a
// "newtext" request opens its line at the box plus the offset on the HUD
// layer, and the requests of a text that is typing hold the queue.
TEST_F(HudAndMenuTest, TheRoomStartClosesSceneTextsAndNewtextOpensOnTheHudLayer) {
    Sprite& scene = text(5);
    set_value(scene, kTextSceneBound, 1);
    Sprite& other = text(6);
    set_global(frames, kGlobalRoomStarted, 0);
    set_global_string(frames, kGlobalStrNewText, "newtext\\3740\\-16\\8\\200\\100");
    update_level_dialogue_steps(frames);
    EXPECT_GT(value(scene, kTextCloseCountdown), 9) << "closing, counted down by the box from 10";
    EXPECT_EQ(value(scene, kTextNoSound), 1);
    EXPECT_EQ(value(other, kTextCloseCountdown), 0) << "only the scene's texts";
    EXPECT_EQ(value(other, kTextNoSound), 0);
    const std::vector<Sprite*> opened = made(kTextList);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(value(*opened[0], kTextLineId), 3740);
    EXPECT_EQ(opened[0]->x, 184);
    EXPECT_EQ(opened[0]->y, 108);
    EXPECT_EQ(layer_index_of(*opened[0]), kLayerHud);
    EXPECT_EQ(global_string(frames, kGlobalStrNewText), "");
    EXPECT_TRUE(flag(frames, LevelFlag::kDialogueBox));
}

// --- Root --------------------------------------------------------------------

// A room's first tick makes the cutscene bars and the panel, checks the
// stack slots and forgets the map window's bounds; a later tick does none
// of that.
TEST_F(HudAndMenuTest, ARoomsFirstTickRunsTheCreatePiecesAndTheStackSlotCheck) {
    struct Case {
        const char* name;
        double room_started;
        bool made, checked;
    };
    const Case cases[] = {{"later tick", 1, false, false}, {"first tick", 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalRoomStarted, c.room_started);
        set_global(frames, kGlobalScratch11, 9);
        working(frames).insert(kMapX1, 0);
        update_hud_and_menu(frames);
        bool bars = false;
        for (Sprite* item : made(kHudItemList)) bars = bars || value(*item, kHudItemKind) == kHudKindSceneBar;
        EXPECT_EQ(bars, c.made);
        EXPECT_EQ(global(frames, kGlobalScratch11) != 9, c.checked);
        EXPECT_EQ(working(frames).has(kMapX1), !c.checked);
        frames.commit_new_instances();
    }
}

// The pause key's request opens the pause menu; leaving it ends at -1, and
// the root's next tick closes the pause screen and play resumes.
TEST_F(HudAndMenuTest, APauseIsEnteredAndItsExitReturnsToPlay) {
    const Store work = working(frames);
    work.insert(kNewPause, 25);
    set_global(frames, kGlobalPause, 25);
    open_menu_backdrop(frames, kLayerHud, 0, 84, 123);
    for (int t = 0; t < 5; ++t) tick();
    EXPECT_GT(work.number(kMenuCreation), 0) << "the pause menu runs its screen, which builds itself";
    EXPECT_TRUE(work.has(kMenuBackdrop));
    work.insert(kEndPauseKey, 0);
    int ticks = 0;
    while (global(frames, kGlobalPause) > 0 && ticks < 60) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 22);
    EXPECT_EQ(global(frames, kGlobalPause), -1);
    tick();
    EXPECT_EQ(global(frames, kGlobalPause), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kGameplay));
    EXPECT_FALSE(work.has(kNewPause));
    EXPECT_EQ(frames.next_frame, -1);
}

// The key-item notices stand centred on the view, the second line lower,
// and are held open while the game is paused.
TEST_F(HudAndMenuTest, KeyItemNoticesAreCentredAndHeldWhilePaused) {
    set_global(frames, kGlobalPlayWidth, 1000);
    set_global(frames, kGlobalPlayHeight, 600);
    Sprite& first = text(-35012);
    set_value(first, kTextWidest, 300);
    Sprite& second = text(-35013);
    set_value(second, kTextWidest, 100);
    Sprite& other = text(-5);
    set_global(frames, kGlobalPause, 26);
    update_hud_and_menu(frames);
    EXPECT_EQ(value(first, kTextViewX), 350);
    EXPECT_EQ(value(first, kTextViewY), 196);
    EXPECT_EQ(value(second, kTextViewX), 450);
    EXPECT_EQ(value(second, kTextViewY), 140);
    EXPECT_EQ(value(first, kTextKill), 10);
    EXPECT_EQ(value(second, kTextKill), 10);
    EXPECT_EQ(value(other, kTextKill), 0);
}

// The tick that finds a scene ended marks it left, keeps the camera where
// it is and shows the HUD once; a running scene hides it every tick.
TEST_F(HudAndMenuTest, TheEndOfASceneKeepsTheCameraAndShowsTheHudOnce) {
    Sprite& mother = player_controller(frames);
    Sprite& view = camera(frames);
    view.set_position(321, 654);
    Sprite& slot = place(kHudItemList, 0, 0, kLayerHud);
    set_value(slot, kHudItemKind, kMenuItemMapWindowSlot);
    set_value(mother, kMotherCutscene, 1);
    update_hud_and_menu(frames);
    EXPECT_FALSE(slot.is_visible());
    slot.set_visible(true);
    set_value(mother, kMotherCutscene, 0);
    update_hud_and_menu(frames);
    EXPECT_EQ(value(mother, kMotherCutscene), -1);
    EXPECT_EQ(value(view, kScrollX), 321);
    EXPECT_EQ(value(view, kScrollGoX), 321);
    EXPECT_EQ(value(view, kScrollY), 654);
    EXPECT_EQ(value(view, kScrollGoY), 654);
    slot.set_visible(false);
    update_hud_and_menu(frames);
    EXPECT_FALSE(slot.is_visible()) << "shown once, not on every tick after the scene";
}

// While a scene runs, every HUD piece of the five groups is hidden on each
// tick, pieces made during the scene included, and nothing else is; the
// pause map's cells are never touched; when the scene ends each HUD piece
// is shown again.
TEST_F(HudAndMenuTest, ScenesHideTheHudPiecesEachTickAndShowThemWhenTheyEnd) {
    struct Piece {
        const char* name;
        int list;
        int k;
        double v;
        bool hud;
    };
    const Piece pieces[] = {
        {"HUD digit", kDigitList, kDigitCounterId, kHudDigitCounterId, true},
        {"other digit", kDigitList, kDigitCounterId, 4, false},
        {"effect -8", kEffectsList, kEffectsType, -8, true},
        {"effect -1", kEffectsList, kEffectsType, -1, true},
        {"effect -9", kEffectsList, kEffectsType, -9, false},
        {"effect 0", kEffectsList, kEffectsType, 0, false},
        {"map-front effect", kEffectsList, kEffectsType, kEffectMapFront, true},
        {"map window slot", kHudItemList, kHudItemKind, kMenuItemMapWindowSlot, true},
        {"other menu item", kHudItemList, kHudItemKind, kMenuItemLive, false},
        {"window marker", kMapPieceList, kMapPieceKept, 0, true},
        {"pause map cell", kMapPieceList, kMapPieceKept, 1, false},
    };
    Sprite& mother = player_controller(frames);
    const auto make = [&](const Piece& p, bool visible) -> Sprite& {
        Sprite& s = place(p.list, 0, 0, kLayerHud);
        set_value(s, p.k, p.v);
        s.set_visible(visible);
        return s;
    };
    std::vector<Sprite*> shown_before;
    std::vector<Sprite*> hidden_before;
    for (const Piece& p : pieces) {
        shown_before.push_back(&make(p, true));
        hidden_before.push_back(&make(p, false));
    }
    set_value(mother, kMotherCutscene, 1);
    update_hud_and_menu(frames);
    std::vector<Sprite*> made_during;
    for (const Piece& p : pieces) made_during.push_back(&make(p, true));
    update_hud_and_menu(frames);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(pieces[i].name);
        EXPECT_EQ(shown_before[i]->is_visible(), !pieces[i].hud);
        EXPECT_EQ(made_during[i]->is_visible(), !pieces[i].hud) << "made during the scene";
        EXPECT_FALSE(hidden_before[i]->is_visible());
    }
    set_value(mother, kMotherCutscene, 0);
    update_hud_and_menu(frames);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(pieces[i].name);
        EXPECT_TRUE(shown_before[i]->is_visible());
        EXPECT_EQ(hidden_before[i]->is_visible(), pieces[i].hud) << "every HUD piece comes back";
    }
}

// A scene that starts while the shooting sprites stand in for the player
// hands it back to the player sprite; hidden ones (or ones on a hidden
// layer) leave the player sprite as it is.
TEST_F(HudAndMenuTest, AScenePutsThePlayerSpriteBackInPlaceOfShownShootingSprites) {
    struct Case {
        const char* name;
        bool launcher_visible, layer_visible, swapped;
    };
    const Case cases[] = {
        {"shown", true, true, true},
        {"hidden", false, true, false},
        {"on a hidden layer", true, false, false},
    };
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    Sprite& legs = first_sprite(frames, kOverlay140List);
    Sprite& player = player_sprite(frames);
    Layer& layer = *launcher.layer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.set_visible(c.launcher_visible);
        layer.visible = c.layer_visible;
        legs.set_visible(true);
        player.set_visible(false);
        set_value(player, kRobinShooting, 1);
        set_value(player_controller(frames), kMotherCutscene, 1);
        update_hud_and_menu(frames);
        EXPECT_EQ(player.is_visible(), c.swapped);
        EXPECT_EQ(value(player, kRobinShooting), c.swapped ? 0 : 1);
        EXPECT_EQ(legs.is_visible(), !c.swapped);
        EXPECT_FALSE(launcher.is_visible() && c.swapped);
    }
    layer.visible = true;
}

// The one-line notice follows the view and empties itself after 500 ticks;
// the view pieces stand at the reference, rounded halves up.
TEST_F(HudAndMenuTest, TheNoticeLineEmptiesAfterFiveHundredTicksAndViewPiecesFollowTheView) {
    ObjectList& notices = frames.list(type_list("Object138"));
    auto& notice = notices.instance_count() > 0 ? static_cast<TextHolder&>(*notices.instance(1))
                                                : place<TextHolder>(type_list("Object138"), 0, 0, kLayerHud);
    notice.text = "Saved";
    Sprite& piece = place(kViewPieceList, 0, 0, kLayerHud);
    set_value(piece, kViewPieceX, 10.5);
    set_value(piece, kViewPieceY, -3.5);
    Sprite& own = place(kViewPieceList, 7, 7, kLayerHud);
    set_value(own, kViewPieceKind, -1);
    Sprite& right = place(kEffectsList, 0, 0, kLayerHud);
    set_value(right, kEffectsCutscene, 561);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_value(notice, kNoticeAge, 499);
    update_hud_and_menu(frames);
    const Sprite& ref = reference_object(frames);
    EXPECT_EQ(notice.exact_x, ref.exact_x);
    EXPECT_EQ(notice.exact_y, ref.exact_y + 16);
    EXPECT_EQ(notice.text, "");
    EXPECT_EQ(value(notice, kNoticeAge), 0);
    EXPECT_EQ(piece.exact_x, ref.exact_x + 11);
    EXPECT_EQ(piece.exact_y, ref.exact_y - 3);
    EXPECT_EQ(own.x, 7);
    EXPECT_EQ(right.exact_x, ref.exact_x + 640);
    notice.text = "Saved";
    update_hud_and_menu(frames);
    EXPECT_EQ(notice.text, "Saved") << "one tick of 500";
}

// --- HUD head ------------------------------------------------------------------

class HudHeadPlacementTest : public HudAndMenuTest {
protected:
    Sprite& item(double kind, double x = 0, double y = 0) {
        Sprite& i = place(kHudItemList, static_cast<int>(x), static_cast<int>(y), kLayerHud);
        set_value(i, kHudItemKind, kind);
        return i;
    }
};

// While a menu is open the skip prompt and the tool icons stay where they
// are; in play they go to their places.
TEST_F(HudHeadPlacementTest, TheSkipPromptAndToolIconsMoveOnlyInPlay) {
    reference_object(frames).set_position(1000, 500);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    Sprite& prompt = item(kHudKindSkipPrompt, 5, 5);
    set_value(prompt, kSkipPromptSlide, 150);
    Sprite& icon = item(kHudKindToolIcon, 5, 5);
    Sprite& ring = item(kHudKindToolRing, 5, 5);
    set_value(player_controller(frames), kMotherCharacter, 1);
    set_global(frames, kGlobalPause, 26);
    update_hud(frames);
    EXPECT_EQ(prompt.x, 5);
    EXPECT_EQ(icon.x, 5);
    EXPECT_EQ(ring.x, 5);
    set_global(frames, kGlobalPause, 0);
    update_hud(frames);
    EXPECT_EQ(prompt.exact_x, 1000 + 1280);
    EXPECT_EQ(prompt.exact_y, 500 + 720 - 24);
    EXPECT_DOUBLE_EQ(icon.exact_x, 5 + (1000 + 568 + 144 - 5) / 6.0) << "a sixth of the gap";
    EXPECT_EQ(icon.exact_y, 580);
    EXPECT_EQ(ring.exact_x, icon.exact_x);
}

// Three faces line up from the right edge of the view, a face width less 6
// apart, and settle within a fraction of a second; the label stands below
// the first.
TEST_F(HudHeadPlacementTest, PartyFacesLineUpFromTheRightEdgeAndSettle) {
    reference_object(frames).set_position(1000, 500);
    set_global(frames, kGlobalPlayWidth, 1280);
    std::vector<Sprite*> faces;
    for (int n = 1; n <= 3; ++n) {
        Sprite& face = item(kHudKindPartyFace);
        set_value(face, kPartyFaceIndex, n);
        set_value(face, kPartyFaceY, 20);
        faces.push_back(&face);
    }
    Sprite& label = item(kHudKindFaceLabel);
    for (int t = 0; t < 60; ++t) update_hud(frames);
    const double w = faces[0]->get_scaled_width();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(faces[n - 1]->exact_x, 1000 + 1280 - (w - 6) * n - 32, 0.5) << n;
        EXPECT_NEAR(faces[n - 1]->exact_y, 500 - 6, 0.01) << "eased down to rest";
    }
    EXPECT_EQ(label.exact_x, 1000 + 1280 - 26);
    EXPECT_EQ(label.exact_y, faces[0]->get_box_edge(3) + 6);
}

// The area banner's bar grows by 400 pixels a second, held between 16 and
// 68 pixels high.
TEST_F(HudHeadPlacementTest, TheBannerBarGrowsFromSixteenToSixtyEight) {
    Sprite& bar = place(kEffectsList, 0, 0, kLayerHud);
    set_value(bar, kEffectsType, -313131);
    bar.set_height(2);
    update_hud(frames);
    EXPECT_FLOAT_EQ(bar.get_scaled_height(), 16);
    for (int t = 0; t < 6; ++t) update_hud(frames);
    EXPECT_NEAR(bar.get_scaled_height(), 16 + 6 * 400.0 / 60, 0.01);
    for (int t = 0; t < 30; ++t) update_hud(frames);
    EXPECT_FLOAT_EQ(bar.get_scaled_height(), 68);
}

}  // namespace hud_and_menu_test

namespace hud_and_menu_test {

// The boss bar's parts follow the bar's place (global values 7 and 0), the
// box 2 pixels up and right, the hearts left of it by their index; the
// frame, when there is one, clears the place and the end flag first and
// then sets the place from its own slide.
TEST_F(HudHeadPlacementTest, TheBossBarsPartsFollowTheBarsPlace) {
    struct Case {
        const char* name;
        bool frame;
    };
    const Case cases[] = {{"without a frame", false}, {"with a frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalScratch7, 300);
        set_global(frames, kGlobalCounter, 40);
        set_global(frames, kGlobalSoundScratch, 1);
        Sprite* frame = c.frame ? &item(kHudKindBossFrame) : nullptr;
        Sprite& health = item(kHudKindBossHealth, 5, 5);
        Sprite& box = item(kHudKindBossBox, 5, 5);
        Sprite& heart = item(3017, 5, 5);
        set_value(heart, kHudItemCount, 2);
        update_boss_bar_items(frames);
        const double x = global(frames, kGlobalScratch7);
        const double y = global(frames, kGlobalCounter);
        if (!c.frame) {
            EXPECT_EQ(x, 300);
            EXPECT_EQ(y, 40);
        }
        EXPECT_EQ(global(frames, kGlobalSoundScratch), c.frame ? 0 : 1);
        EXPECT_EQ(health.exact_x, x);
        EXPECT_EQ(health.exact_y, y);
        EXPECT_EQ(box.exact_x, x + 2);
        EXPECT_EQ(box.exact_y, y - 2);
        EXPECT_EQ(heart.exact_x, x - 32 - 84);
        EXPECT_EQ(heart.exact_y, y + 18);
        for (Sprite* s : {frame, &health, &box, &heart}) {
            if (s != nullptr) s->destroy();
        }
        frames.process_destroy_queue();
    }
}

// The key icons are hidden before their piece shows the ones that apply;
// save statues lose their prompt mark before the arrow sets it again.
TEST_F(HudHeadPlacementTest, KeyIconsAreHiddenAndStatuePromptsClearedForTheirPieces) {
    Sprite& icon = item(kHudKindKeyIcon);
    Sprite& statue = place(kObject162List, 0, 0, 2);
    set_value(statue, kObject162Kind, 10);
    set_value(statue, kObject162ValueH, 1);
    Sprite& other = place(kObject162List, 0, 0, 2);
    set_value(other, kObject162Kind, 12);
    set_value(other, kObject162ValueH, 1);
    update_hud_hints(frames);
    update_hud_item_lists(frames);
    EXPECT_FALSE(icon.is_visible());
    EXPECT_EQ(value(statue, kObject162ValueH), 0);
    EXPECT_EQ(value(other, kObject162ValueH), 1);
}

}  // namespace hud_and_menu_test
