// The head of frame "Level"'s HUD group: what it decides and places itself
// each tick, and which HUD piece it hands each element to, with the items
// of the element's kind selected. Pieces make their items in a room's
// first tick (global value 31 is 0) and lay them out afterwards.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/vocabulary.h"

namespace hud_head_cpp {

constexpr double kTopLeftHudStartY = 54;
constexpr double kTopLeftHudStartY2 = -82;
constexpr double kSceneBarsX = 640;
constexpr double kPowerupItem = 15;
constexpr double kMenuClosed = -1;
constexpr double kEasePerSecond = 10;

// The skip prompt slides in from beyond the right edge.
constexpr double kSkipPromptReach = 150;
constexpr double kSkipPromptAboveBottom = 24;
// The answer cursors stand left of their question boxes, a row per answer.
constexpr double kAnswerCursorX = -40;
constexpr double kAnswerCursorY = 24;
constexpr double kAnswerRow = 26;
// Party faces from the right edge, each a face width less 6 apart.
constexpr double kFaceOverlap = 6;
constexpr double kFacesRightMargin = 32;
constexpr double kFaceLabelX = 26;
constexpr double kFacesBelow = 6;
// The notice panel's row, the area banner and its bar.
constexpr double kNoticePanelY = 128;
constexpr double kAreaBannerWait = 30;
constexpr double kAreaBannerText = -666;
constexpr double kAreaBannerTextX = 32;
constexpr double kAreaBannerTextAboveCentre = 128 + 96;
constexpr double kAreaBannerBar = -313131;
constexpr double kAreaBannerBarAboveCentre = 128 + 26 + 106;
constexpr double kAreaBannerBarGrowth = 400;
constexpr float kAreaBannerBarLow = 16;
constexpr float kAreaBannerBarHigh = 68;
constexpr double kCheckpointAboveBottom = 80;
// The tool icons, one column of 144 pixels per tool, and their ring.
constexpr double kToolIconsX = 568;
constexpr double kToolColumn = 144;
constexpr double kToolIconsY = 580;
constexpr int kToolRingFrame = 5;
constexpr double kToolRingTurn = 400;
// The partner pointer and the character indicator over the player.
constexpr double kPointerAbovePlayer = 32;
constexpr int kPointerFrame = 2;
constexpr double kArrowTurn = 90;
constexpr double kIndicatorAbove = 100;
constexpr int kIndicatorFrame = 4;
constexpr int kIndicatorRingFrame = 5;
// The feet meter below the player.
constexpr double kFeetMeterOffset = 10;
constexpr double kFeetBarOffset = 6;
constexpr float kFeetBarHeight = 14;
constexpr double kFeetBarFull = 1000;
constexpr double kFeetBarWidth = 44;
constexpr int kFeetBarColour = 0 | 243 << 8 | 255 << 16;
constexpr double kPowerupHintX = 32;
// The boss bar's box sits 2 pixels right of and above the bar; its hearts
// stand left of it, 42 pixels apart.
constexpr double kBossBoxOffset = 2;
constexpr double kBossHeartsRight = 32;
constexpr double kBossHeartStep = 42;
constexpr double kBossHeartsBelow = 18;

bool any_of_kind(Frames& frames, double kind) {
    return first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kind)) != nullptr;
}

// Runs place(item) for every item of the kind, then the piece with those
// items selected; false when there is none.
template <typename Place>
bool hand_over(Frames& frames, double kind, Place&& place, void (*piece)(Frames&)) {
    ObjectList& items = frames.list(kHudItemList);
    return select_where(frames, kHudItemList, value_equals(kHudItemKind, kind), [&] {
        each_selected(items, place);
        if (piece != nullptr) piece(frames);
    });
}
bool hand_over(Frames& frames, double kind, void (*piece)(Frames&)) {
    return hand_over(frames, kind, [](Sprite&) {}, piece);
}

// The same for a piece that runs whether or not any item of its kind
// exists (it has more to do than those items).
template <typename Place>
void hand_over_always(Frames& frames, double kind, Place&& place, void (*piece)(Frames&)) {
    ObjectList& items = frames.list(kHudItemList);
    SelectionScope scope(frames.selection_stack, items);
    items.select_all();
    keep_if(items, value_equals(kHudItemKind, kind));
    each_selected(items, place);
    piece(frames);
}

double eased(double from, double to) { return from + (to - from) * frame_delta * kEasePerSecond; }

// In a room's first tick and in the tick after a menu closes: the marker
// over the player when exactly one stack slot in use holds the item.
void check_stack_slots(Frames& frames) {
    const Store work = working(frames);
    if (room_entry(frames)) work.insert(kCheckPowerup, 0);
    if (global(frames, kGlobalPause) == kMenuClosed) work.insert(kCheckPowerup, 0);
    if (!work.has(kCheckPowerup)) return;
    work.remove(kCheckPowerup);
    set_global(frames, kGlobalScratch11, 0);
    call_refresh_stack_slots(frames, kPowerupItem);
    if (global(frames, kGlobalScratch11) != 1.0) return;
    set_global(frames, kGlobalScratch11, 0);
    check_powerup_hint(frames);
}

// The n-th answer cursor beside the n-th question box, on the row of the
// highlighted answer.
void place_answer_cursors(Frames& frames) {
    std::vector<Sprite*> boxes;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextQuestion) == kQuestionBoxMark) boxes.push_back(&text);
    });
    if (boxes.empty()) return;
    std::size_t n = 0;
    each_instance(frames, kHudItemList, [&](Sprite& cursor) {
        if (value(cursor, kHudItemKind) != kHudKindAnswerCursor) return;
        const Sprite& box = *boxes[n++ % boxes.size()];
        cursor.set_position(box.exact_x + kAnswerCursorX,
                            box.exact_y + kAnswerCursorY + global(frames, kGlobalAnswerCursor) * kAnswerRow);
    });
}

// The party faces: counted, shown, slid in from the right edge under their
// label, made when none stands, and made again when the party changes.
void update_party_faces(Frames& frames, const Sprite& ref) {
    const Store p = progress(frames);
    const std::string party = p.text(kParty);
    if (!p.has(kPartyCheck)) p.insert_text(kPartyCheck, party);
    set_global(frames, kGlobalScratch37, 0);
    set_global(frames, kGlobalCounter, 0);
    check_party_empty(frames);
    if (any_of_kind(frames, kHudKindBossFrame)) set_global(frames, kGlobalScratch37, 1);
    hand_over(frames, kHudKindPartyFace, set_face_animation);
    bool first = true;
    hand_over(
        frames, kHudKindPartyFace,
        [&](Sprite& face) {
            set_global(frames, kGlobalCounter, 1);
            const double target = global(frames, kGlobalPlayWidth) -
                                  (face.get_scaled_width() - kFaceOverlap) * value(face, kPartyFaceIndex) -
                                  kFacesRightMargin;
            set_value(face, kPartyFaceX, eased(value(face, kPartyFaceX), target));
            face.set_position(ref.exact_x + value(face, kPartyFaceX), ref.exact_y + value(face, kPartyFaceY));
            if (first) set_global(frames, kGlobalScratch19, face.get_box_edge(3) + kFacesBelow);
            first = false;
        },
        move_faces);
    hand_over(
        frames, kHudKindFaceLabel,
        [&](Sprite& label) {
            label.set_position(ref.exact_x + global(frames, kGlobalPlayWidth) - kFaceLabelX,
                               global(frames, kGlobalScratch19));
            label.set_visible(true);
        },
        hide_face_label);
    if (global(frames, kGlobalCounter) == 0.0 && value(ref, kReferenceHealth) > 0) {
        set_global(frames, kGlobalScratch3, 0);
        create_faces(frames);
    }
    if (party != p.text(kPartyCheck)) {
        each_instance(frames, kHudItemList, [](Sprite& face) {
            const double kind = value(face, kHudItemKind);
            if (kind == kHudKindPartyFace || kind == kHudKindFaceLabel) face.destroy();
        });
    }
    if (p.has(kPartyCheck)) p.set_text(kPartyCheck, party);
}

// The area banner half a second after the area's name line changes,
// outside scenes; its text and its bar below the view's middle.
void update_area_banner(Frames& frames, const Sprite& ref) {
    const Store work = working(frames);
    if (progress(frames).text(kAreaCheck) != global_string(frames, kGlobalStrStatusText) &&
        value(player_controller(frames), kMotherCutscene) != kInCutscene) {
        update_area_wait(frames);
    }
    if (work.number(kWaitArea) >= kAreaBannerWait) {
        work.set(kWaitArea, 0);
        show_area_banner(frames);
    }
    const double half_height = global(frames, kGlobalPlayHeight) * 0.5;
    select_where(frames, kTextList, value_equals(kTextId, kAreaBannerText), [&] {
        each_selected(frames.list(kTextList), [&](Sprite& text) {
            set_value(text, kTextLock, 1);
            set_value(text, kTextViewX, kAreaBannerTextX);
            set_value(text, kTextViewY, static_cast<float>(half_height - kAreaBannerTextAboveCentre));
        });
        place_area_banner_text(frames);
    });
    select_where(frames, kEffectsList, value_equals(kEffectsType, kAreaBannerBar), [&] {
        each_selected(frames.list(kEffectsList), [&](Sprite& bar) {
            bar.set_position(ref.exact_x, ref.exact_y + half_height - kAreaBannerBarAboveCentre);
            const auto height = static_cast<float>(bar.get_scaled_height() + kAreaBannerBarGrowth * frame_delta);
            bar.set_height(std::clamp(height, kAreaBannerBarLow, kAreaBannerBarHigh));
        });
        place_area_banner_bar(frames);
    });
}

// The tool icons ease to the selected tool's column; the ring turns on
// the first icon.
void update_tool_icons(Frames& frames, const Sprite& ref) {
    if (game_paused(frames)) return;
    const double tool = value(player_controller(frames), kMotherCharacter);
    bool first = true;
    each_instance(frames, kHudItemList, [&](Sprite& icon) {
        if (value(icon, kHudItemKind) != kHudKindToolIcon) return;
        icon.set_position(eased(icon.exact_x, ref.exact_x + kToolIconsX + tool * kToolColumn), kToolIconsY);
        icon.force_frame(double_to_int(tool) + 1);
        if (first) set_global(frames, kGlobalScratch83, icon.exact_x);
        first = false;
    });
    each_instance(frames, kHudItemList, [&](Sprite& ring) {
        if (value(ring, kHudItemKind) != kHudKindToolRing) return;
        ring.set_position(global(frames, kGlobalScratch83), kToolIconsY);
        ring.force_frame(kToolRingFrame);
        ring.set_angle(static_cast<float>(ring.get_angle() + kToolRingTurn * frame_delta));
    });
}

// The partner pointer over the player, its arrow where the pointer left
// it, and the character indicator and its ring over the controller.
void update_player_markers(Frames& frames) {
    const Sprite& robin = player_sprite(frames);
    const Sprite& mother = player_controller(frames);
    hand_over(
        frames, kHudKindPointer,
        [&](Sprite& pointer) {
            set_global(frames, kGlobalCounter, robin.exact_x);
            set_global(frames, kGlobalScratch3, robin.exact_y - kPointerAbovePlayer);
            pointer.force_frame(kPointerFrame);
            set_value(pointer, kPointerShown, 1);
            tint_with(pointer, Color::white());
        },
        update_partner_pointer);
    each_instance(frames, kHudItemList, [&](Sprite& arrow) {
        if (value(arrow, kHudItemKind) != kHudKindPointerArrow) return;
        arrow.set_position(global(frames, kGlobalCounter), global(frames, kGlobalScratch3));
        arrow.set_angle(static_cast<float>(global(frames, kGlobalScratch7) + kArrowTurn));
        arrow.blend_color.set_opacity_percent(static_cast<float>(global(frames, kGlobalScratch37)));
        const double scale = global(frames, kGlobalScratch19);
        arrow.set_width(static_cast<float>(arrow.get_image_width() * scale));
        arrow.set_height(static_cast<float>(arrow.get_image_height() * scale));
    });
    hand_over(
        frames, kHudKindIndicator,
        [&](Sprite& indicator) {
            indicator.set_position(mother.exact_x, mother.exact_y - kIndicatorAbove);
            add_value(indicator, kIndicatorAge, sixtieths());
            indicator.force_frame(kIndicatorFrame);
            indicator.set_visible(false);
        },
        update_character_indicator);
    hand_over(
        frames, kHudKindIndicatorRing,
        [&](Sprite& ring) {
            ring.set_position(mother.exact_x, mother.exact_y - kIndicatorAbove);
            ring.force_frame(kIndicatorRingFrame);
            ring.set_visible(false);
        },
        spin_character_ring);
}

// The feet meter below the controller, its bar easing to the player's air.
void update_feet_meter_items(Frames& frames) {
    const Sprite& mother = player_controller(frames);
    hand_over(
        frames, kHudKindFeetMeterBack,
        [&](Sprite& back) {
            back.move_to_front();
            back.set_position(mother.exact_x - back.get_scaled_width() * 0.5 + kFeetMeterOffset,
                              mother.exact_y + kFeetMeterOffset);
            set_value(back, kFeetMeterShow, 0);
        },
        update_feet_meter);
    const double air = value(player_sprite(frames), kRobinAir);
    hand_over(
        frames, kHudKindFeetMeterBar,
        [&](Sprite& bar) {
            bar.move_to_front();
            bar.set_position(global(frames, kGlobalCounter) + kFeetBarOffset,
                             global(frames, kGlobalScratch19) + kFeetBarOffset);
            bar.set_height(kFeetBarHeight);
            const float width = bar.get_scaled_width();
            bar.set_width(static_cast<float>(width + (static_cast<float>(air / kFeetBarFull * kFeetBarWidth) - width) *
                                                         static_cast<float>(frame_delta) * 10.0f));
            bar.blend_color.set_opacity_percent(static_cast<float>(global(frames, kGlobalScratch7)));
            bar.blend_color.set_rgb(kFeetBarColour);
        },
        redden_feet_meter);
}

}  // namespace hud_head_cpp

void update_hud(Frames& frames) {
    using namespace hud_head_cpp;
    const Store work = working(frames);
    const Store p = progress(frames);
    const bool first_tick = room_entry(frames);
    const bool playing = !game_paused(frames);
    const Sprite& ref = reference_object(frames);
    const Sprite& mother = player_controller(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    if (first_tick) create_letterbox_bars(frames);
    if (any_of_kind(frames, kHudKindSceneBar)) {
        each_instance(frames, kHudItemList, [&](Sprite& bar) {
            if (value(bar, kHudItemKind) == kHudKindSceneBar) bar.set_x(ref.x + kSceneBarsX);
        });
        update_letterbox_bars(frames);
    }
    if (first_tick) create_topleft_hud(frames);
    create_hud_menu_items(frames);
    if (!work.has(kTopLeftHudY)) {
        work.insert(kTopLeftHudY, kTopLeftHudStartY);
        work.insert(kTopLeftHudY2, kTopLeftHudStartY2);
        init_topleft_hud_keys(frames);
    }
    if (work.has(kTopLeftHudY)) update_topleft_hud(frames);
    if (p.has(kStackSlots)) update_stack_slot_hud(frames);
    if (any_of_kind(frames, kHudKindButtonPrompt)) {
        each_instance(frames, kHudItemList, [](Sprite& icon) {
            if (value(icon, kHudItemKind) == kHudKindButtonPrompt) set_value(icon, kHudItemFound, 0);
        });
        drop_orphan_bubble_icons(frames);
    }
    if (playing && any_of_kind(frames, kHudKindSkipPrompt)) {
        each_instance(frames, kHudItemList, [&](Sprite& prompt) {
            if (value(prompt, kHudItemKind) != kHudKindSkipPrompt) return;
            prompt.set_position(ref.exact_x + width + kSkipPromptReach - value(prompt, kSkipPromptSlide),
                                ref.exact_y + height - kSkipPromptAboveBottom);
        });
        update_skip_prompt(frames);
    }
    if (work.has(kStopText)) {
        work.add(kStopText, sixtieths());
        close_all_texts(frames);
    }
    place_answer_cursors(frames);
    update_party_faces(frames, ref);
    hand_over(
        frames, kHudKindNoticePanel,
        [&](Sprite& panel) {
            panel.set_position(ref.exact_x + value(panel, kNoticePanelX), ref.exact_y + kNoticePanelY);
            add_value(panel, kNoticePanelAge, sixtieths());
        },
        update_notice_panel);
    update_area_banner(frames, ref);
    hand_over(
        frames, kHudKindCheckpoint,
        [&](Sprite& notice) {
            notice.set_position(ref.exact_x + width - value(notice, kCheckpointSlide),
                                ref.exact_y + height - kCheckpointAboveBottom);
        },
        update_checkpoint_notice);
    if (p.has(kMurderRate)) {
        p.set(kMurderRate, std::trunc(p.number(kMurderRate)));
        set_global(frames, kGlobalCounter, 0);
        create_kill_rate_display(frames);
    }
    hand_over(frames, kHudKindKillRate, update_kill_rate_hud);
    update_tool_icons(frames, ref);
    update_player_markers(frames);
    if (work.has(kMoonTime) && first_tick) work.remove(kMoonTime4);
    if (work.has(kMoonTime) && playing) update_moon_timer(frames);
    if (playing) place_player_meters(frames);
    update_feet_meter_items(frames);
    check_stack_slots(frames);
    hand_over(
        frames, kHudKindPowerupHint,
        [&](Sprite& hint) {
            hint.set_position(mother.exact_x + kPowerupHintX, mother.exact_y - hint.get_scaled_height());
            add_value(hint, kPowerupHintAge, sixtieths());
        },
        update_powerup_hint);
}

// The boss bar: its frame sets where the bar stands (global values 7 and 0)
// and whether it goes (global value 20); the other parts follow the frame.
void update_boss_bar_items(Frames& frames) {
    using namespace hud_head_cpp;
    if (any_of_kind(frames, kHudKindBossFrame)) {
        set_global(frames, kGlobalScratch7, 0);
        set_global(frames, kGlobalSoundScratch, 0);
        hand_over(frames, kHudKindBossFrame, update_boss_bar_frame);
    }
    const double x = global(frames, kGlobalScratch7);
    const double y = global(frames, kGlobalCounter);
    const auto at_bar = [&](Sprite& part) { part.set_position(x, y); };
    hand_over(frames, kHudKindBossHealth, at_bar, update_boss_health_display);
    hand_over(frames, kHudKindBossTrail, at_bar, update_boss_damage_trail);
    hand_over(frames, kHudKindBossMarker, at_bar, update_boss_bar_marker);
    hand_over(
        frames, kHudKindBossBox,
        [&](Sprite& box) {
            box.set_position(x + kBossBoxOffset, y - kBossBoxOffset);
            box.move_to_back();
        },
        update_boss_bar_box);
    select_where(
        frames, kHudItemList,
        [](const FrameObject& o) { return in_range(value(o, kHudItemKind), kHudKindBossHeart1, kHudKindBossHeart3); },
        [&] {
            each_selected(frames.list(kHudItemList), [&](Sprite& heart) {
                heart.set_position(x - kBossHeartsRight - kBossHeartStep * value(heart, kHudItemCount),
                                   y + kBossHeartsBelow);
            });
            update_boss_hearts(frames);
        });
}

void update_hud_item_lists(Frames& frames) {
    using namespace hud_head_cpp;
    // Save statues and chests are prompted afresh each tick by the arrow.
    each_instance(frames, kObject162List, [](Sprite& o) {
        const double kind = value(o, kObject162Kind);
        if (kind == kKindStatue || kind == kKindChest) set_value(o, kObject162ValueH, 0);
    });
    hand_over_always(frames, kHudKindArrow, [](Sprite& arrow) { arrow.move_to_front(); },
                     update_hud_menu_objects);
    each_instance_counted(frames, kHudItemList, [&](Sprite& icon) {
        if (value(icon, kHudItemKind) == kHudKindButtonPrompt) place_box_corner_icon(frames, icon);
    });
}

void update_hud_hints(Frames& frames) {
    using namespace hud_head_cpp;
    hand_over_always(frames, kHudKindKeyIcon, [](Sprite& icon) { icon.set_visible(false); }, show_key_icons);
}

void update_boss_bar_group(Frames& frames) { update_boss_bar_items(frames); }
void update_menu_object_group(Frames& frames) { update_hud_item_lists(frames); }
void update_key_icon_group(Frames& frames) { update_hud_hints(frames); }
