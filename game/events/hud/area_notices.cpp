// The HUD's small notices: the area banner shown a moment after the player
// enters a new area, the notice panel sliding in from the left with its
// text, the checkpoint notice sliding in from the right, and the kill-rate
// icon with its counter rising from the bottom edge. The HUD group's head
// places each item before its piece runs.
#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"

namespace area_notices_cpp {


// The area banner: its text id, its bar's effect type and where both are made.
constexpr double kBannerTextId = -666;
// The same number is written out as text inside kBannerBarParameters, so the two have to change
// together.
constexpr double kBannerBarType = -313131;
const std::string kBannerBarParameters =
    "#Type,-313131,Animation,Default2,AnimFrame,9,#Opacity,600,#SubOpacity,120,Width,356,Height,16,#DontDestroy,1";
constexpr double kBannerBarX = -400;
constexpr double kBannerTextLeftOfCentre = 410;
constexpr double kBannerTextY = 261;
constexpr double kBannerTextKill = 260;
// Everything sits lower by the height of the stack-slot row.
constexpr double kStackSlotsDrop = 42;

// The notice panel and its text.
constexpr double kNoticePanelTextId = -34;
constexpr double kNoticePanelTextX = 32;
constexpr double kNoticePanelTextY = 26;
constexpr double kNoticePanelLife = 500;
// Pixels per second: a panel 200 wide is gone after 0.4 seconds.
constexpr double kNoticePanelSlideOut = 500;

// The checkpoint notice: it waits, slides in, stays, slides out.
constexpr double kCheckpointSlideStart = 10;
constexpr double kCheckpointIn = 50;
constexpr double kCheckpointOut = 200;
constexpr double kCheckpointSpeed = 800;
// The part of the notice's height that stays hidden: one 88 high stops sliding at 80.
constexpr double kCheckpointShowsAllBut = 8;

// The kill-rate icon and its counter.
constexpr double kKillRateCounterMark = -5757;
constexpr double kKillRateStartX = -100;
// The rise is measured upward from the bottom edge of the view, so -300 starts 300 pixels below
// it. At 500 pixels per second the icon spends 0.6 seconds out of sight and reaches 92 after about
// 0.78.
constexpr double kKillRateStartRise = -300;
constexpr double kKillRateTop = 92;
constexpr double kKillRateSpeed = 500;
constexpr double kKillRateX = 64;
constexpr double kKillRateCounterGap = 12;
constexpr double kKillRateCounterBelow = 16;
// A divisor: a change of the number drops a settled icon from 92 to about 51, and it climbs back
// in about 0.08 seconds.
constexpr float kKillRateBump = 1.8f;
constexpr double kKillRateCounterFont = 2;

bool has_stack_slots(Frames& frames) { return progress(frames).number(kStackSlots) > 0; }

// The texts of the id, in list order.
template <typename Fn>
void each_text_of(Frames& frames, double id, Fn&& fn) {
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) == id) fn(text);
    });
}

// The texts are not destroyed here; they only get a request to retire, which is left for the
// text's own handling to act on.
void take_notice_texts(Frames& frames) {
    each_text_of(frames, kNoticePanelTextId, [](Sprite& text) { set_value(text, kTextAdvanceRequest, kTextRetired); });
}

}  // namespace area_notices_cpp

void update_area_wait(Frames& frames) {
    using namespace area_notices_cpp;
    const Store work = working(frames);
    // Zero means that the wait has not begun. Counting comes before starting, so the tick that
    // starts the wait leaves it at exactly 1 and the count goes up from the next tick. Once it is
    // above zero, the room-started flag no longer restarts it.
    if (work.number(kWaitArea) >= 1) work.add(kWaitArea, sixtieths());
    if (global(frames, kGlobalRoomStarted) == 1 && work.number(kWaitArea) == 0) work.set(kWaitArea, 1);
}

void show_area_banner(Frames& frames) {
    using namespace area_notices_cpp;
    const Store p = progress(frames);
    const std::string& area = global_string(frames, kGlobalStrStatusText);
    // The insert covers a store that has no such key yet, and the set after it replaces the name
    // of an earlier area.
    if (!p.has(kAreaCheck)) p.insert_text(kAreaCheck, area);
    p.set_text(kAreaCheck, area);
    // The previous banner goes with its letters before the new one is made.
    bool had_banner = false;
    each_text_of(frames, kBannerTextId, [&](Sprite& text) {
        had_banner = true;
        text.destroy();
    });
    // Letters are objects of their own, linked to the text by its id, so they need a second sweep.
    // It is skipped when there was no banner text to remove.
    if (had_banner) {
        each_instance(frames, kLetterList, [](Sprite& letter) {
            if (value(letter, kLetterTextId) == kBannerTextId) letter.destroy();
        });
    }
    // The bar is made before the area number is checked, so an area whose text reads as 0 gets the
    // bar without a line of text.
    call_spawn_effects(frames, kHudLayerName, kBannerBarX, 0, kBannerBarParameters);
    const int number = string_to_int(area);
    if (number == 0) return;
    const Sprite& ref = reference_object(frames);
    // The x position starts from the middle of the view: with a play width of 1000 and the
    // reference object at 200, it is 500 + 200 - 410 = 290.
    Sprite& text = spawn_at(frames, create_object_88,
                            double_to_int(0.5 * global(frames, kGlobalPlayWidth) + ref.exact_x - kBannerTextLeftOfCentre),
                            ref.exact_y + kBannerTextY, kLayerHud);
    set_value(text, kTextId, kBannerTextId);
    set_value(text, kTextLineId, number);
    set_value(text, kTextKill, kBannerTextKill);
    set_value(text, kTextNoSound, 1);
}

void place_area_banner_text(Frames& frames) {
    using namespace area_notices_cpp;
    const bool lower = has_stack_slots(frames);
    const bool held = global(frames, kGlobalPause) > 0 || player_in_cutscene(frames);
    each_selected(frames.list(kTextList), [&](Sprite& text) {
        // This adds to a position that must have been set afresh in the same tick. A base of 100
        // then shows at 142 every time; without the fresh placement the text would sink by another
        // 42 each tick.
        if (lower) add_value(text, kTextViewY, kStackSlotsDrop);
        if (held) set_value(text, kTextAdvanceRequest, 1);
    });
}

void place_area_banner_bar(Frames& frames) {
    using namespace area_notices_cpp;
    const bool lower = has_stack_slots(frames);
    const bool gone = global(frames, kGlobalPause) > 0 || player_in_cutscene(frames);
    each_selected(frames.list(kEffectsList), [&](Sprite& bar) {
        if (lower) bar.set_y(bar.exact_y + kStackSlotsDrop);
        // The bar goes at once on a pause or cutscene, whereas the banner text is only asked to
        // advance.
        if (gone) bar.destroy();
    });
}

void update_notice_panel(Frames& frames) {
    using namespace area_notices_cpp;
    ObjectList& panels = frames.list(kHudItemList);
    const Sprite& ref = reference_object(frames);
    if (has_stack_slots(frames)) each_selected(panels, [](Sprite& panel) { panel.set_y(panel.exact_y + kStackSlotsDrop); });
    if (room_entry(frames)) each_selected(panels, [](Sprite& panel) { panel.destroy(); });
    std::vector<Sprite*> selected;
    each_selected(panels, [&](Sprite& panel) { selected.push_back(&panel); });
    std::size_t n = 0;
    each_text_of(frames, kNoticePanelTextId, [&](Sprite& text) {
        const Sprite& panel = *selected[n++ % selected.size()];
        // Text positions are relative to the view, so the reference object's position is taken
        // off: a panel with its left edge at 250 and a reference at 200 puts the text at 250 + 32
        // - 200 = 82.
        set_value(text, kTextViewX, panel.get_box_edge(0) + kNoticePanelTextX - ref.exact_x);
        set_value(text, kTextViewY, panel.exact_y + kNoticePanelTextY - ref.exact_y);
    });
    bool gone = false;
    each_selected(panels, [&](Sprite& panel) {
        if (value(panel, kNoticePanelAge) < kNoticePanelLife) {
            // Covers a share of the remaining distance each tick, so the panel slows as it
            // arrives. At 60 ticks a second a panel 200 wide moves 33.3 pixels, then 27.8, and so
            // on towards its full width.
            add_value(panel, kNoticePanelX, (panel.get_scaled_width() - value(panel, kNoticePanelX)) * frame_delta * 10);
            return;
        }
        add_value(panel, kNoticePanelX, -kNoticePanelSlideOut * frame_delta);
        // The panel lives until the slide is back at zero, so its texts are retired only once it
        // is fully out, or when a cutscene cuts it short.
        if (value(panel, kNoticePanelX) > 0) return;
        panel.destroy();
        gone = true;
    });
    if (player_in_cutscene(frames)) {
        each_selected(panels, [](Sprite& panel) { panel.destroy(); });
        gone = true;
    }
    // Done once after both ways of leaving, because the texts are found by their shared id and not
    // by the panel they belong to.
    if (gone) take_notice_texts(frames);
}

void update_checkpoint_notice(Frames& frames) {
    using namespace area_notices_cpp;
    ObjectList& notices = frames.list(kHudItemList);
    each_selected(notices, [](Sprite& notice) {
        if (layer_index_of(notice) != kLayerHud) notice.set_layer(kLayerTop);
        notice.set_animation(kCheckpointNoticeAnimation);
        add_value(notice, kCheckpointAge, sixtieths());
        const double age = value(notice, kCheckpointAge);
        // On arrival the age jumps to 50, so the stay lasts 150 ticks however tall the notice is.
        // One with 80 pixels to cover gets there in 0.1 seconds, at an age of about 16, and skips
        // the rest of the window. The window also bounds the slide: whatever it has covered by age
        // 50 is where it rests.
        if (age >= kCheckpointSlideStart && age < kCheckpointIn) {
            add_value(notice, kCheckpointSlide, kCheckpointSpeed * frame_delta);
            const double full = notice.get_scaled_height() - kCheckpointShowsAllBut;
            if (value(notice, kCheckpointSlide) > full) {
                set_value(notice, kCheckpointSlide, full);
                set_value(notice, kCheckpointAge, kCheckpointIn);
            }
        }
        if (value(notice, kCheckpointAge) >= kCheckpointOut) {
            // The way out has the same speed and ends a little past zero, where the notice
            // destroys itself.
            add_value(notice, kCheckpointSlide, -kCheckpointSpeed * frame_delta);
            if (value(notice, kCheckpointSlide) < 0) notice.destroy();
        }
    });
}

void create_kill_rate_display(Frames& frames) {
    using namespace area_notices_cpp;
    // kGlobalCounter works as a "do not create" flag. The caller has to leave it at 0 for an icon
    // to be made, and an icon already present sets it to 1, so there are never two from this
    // function.
    if (first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindKillRate)) != nullptr) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 0) return;
    const Store p = progress(frames);
    Sprite& icon = spawn_at(frames, create_object_220, kKillRateStartX, 0, kLayerHud);
    set_value(icon, kHudItemKind, kHudKindKillRate);
    set_value(icon, kKillRateRise, kKillRateStartRise);
    icon.set_animation("Enemies");
    icon.force_frame(double_to_int(p.number(kMurderRate2)));
    // Starting with the current rate keeps update_kill_rate_hud from taking the first tick for a
    // change and bumping a new icon.
    set_value(icon, kKillRateShown, p.number(kMurderRate));
    Sprite& counter = spawn_at(frames, create_object_35, kKillRateStartX, 0, kLayerHud);
    // This mark is the only link between counter and icon; update_kill_rate_hud uses it to place,
    // refresh and end the counter.
    set_value(counter, kCounterId, kKillRateCounterMark);
    set_value(counter, kCounterNumbered, 1);
    set_value(counter, kCounterDrawState, kCounterRedraw);
    set_value(counter, kCounterFont, kKillRateCounterFont);
    set_value(counter, kCounterNumber, p.number(kMurderRate));
}

void update_kill_rate_hud(Frames& frames) {
    using namespace area_notices_cpp;
    ObjectList& icons = frames.list(kHudItemList);
    const Store p = progress(frames);
    const Sprite& ref = reference_object(frames);
    each_selected(icons, [&](Sprite& icon) {
        if (value(icon, kKillRateRise) < kKillRateTop && value(icon, kKillRateLeave) == 0) {
            // The minimum stops the last step from overshooting: 90 plus 8.3 becomes 92.
            set_value(icon, kKillRateRise, std::min(kKillRateTop, value(icon, kKillRateRise) + kKillRateSpeed * frame_delta));
        }
    });
    each_selected(icons, [&](Sprite& icon) {
        if (value(icon, kKillRateRise) <= 0 || value(icon, kKillRateLeave) != 1) return;
        add_value(icon, kKillRateRise, -kKillRateSpeed * frame_delta);
        if (value(icon, kKillRateRise) > 0) return;
        icon.destroy();
        // The stored rates go only when the icon has sunk out of view, so the number stays
        // readable on the way down. The counter is told to end through its own field and is not
        // destroyed here.
        p.remove(kMurderRate);
        p.remove(kMurderRate2);
        each_instance(frames, kCounterList, [](Sprite& counter) {
            if (value(counter, kCounterId) == kKillRateCounterMark) set_value(counter, kCounterDone, kCounterEndNow);
        });
    });
    std::vector<Sprite*> shown;
    each_selected(icons, [&](Sprite& icon) {
        // A larger rise means higher on screen: with the reference at 100, a play height of 480
        // and a rise of 92, y is 100 + 480 - 92 = 488.
        icon.set_position(ref.exact_x + kKillRateX, ref.exact_y + global(frames, kGlobalPlayHeight) - value(icon, kKillRateRise));
        shown.push_back(&icon);
    });
    // Counters are paired with icons by index, wrapping round when there are more counters than
    // icons. The test keeps the remainder from being taken by zero.
    if (!shown.empty()) {
        std::size_t n = 0;
        each_instance(frames, kCounterList, [&](Sprite& counter) {
            if (value(counter, kCounterId) != kKillRateCounterMark) return;
            const Sprite& icon = *shown[n++ % shown.size()];
            counter.set_position(icon.get_box_edge(2) + kKillRateCounterGap + value(counter, kCounterOffset),
                                 (icon.get_box_edge(1) + icon.get_box_edge(3)) / 2 + kKillRateCounterBelow);
            set_value(counter, kCounterNumber, p.number(kMurderRate));
        });
    }
    each_selected(icons, [&](Sprite& icon) {
        if (value(icon, kKillRateShown) == p.number(kMurderRate)) return;
        // Runs after the placement, so the drop shows from the next tick, when the first pass is
        // already lifting the icon again.
        set_value(icon, kKillRateRise, static_cast<float>(value(icon, kKillRateRise)) / kKillRateBump);
        set_value(icon, kKillRateShown, p.number(kMurderRate));
    });
}
