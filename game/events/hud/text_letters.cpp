// Letters: the per-tick update of the letter sprites that the typer made.
// Their delays run down (while paused only for letters marked to keep
// counting); a fast-forward shows them several a tick until a pause in the
// text or a stop letter; they follow their text object, shake, bob or swing,
// take their dye once, and go within three ticks once their text is gone.
// Also the collapsed box panels and the developer's number labels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"

namespace text_letters_cpp {

constexpr int kSpaceFrame = 2;
constexpr double kDelayPerSecond = 50;  // plus the letter's own speed-up
// A fast-forward stops before a gap in the delays wider than this.
constexpr double kRevealGap = 6;

// Letter effects (kLetterEffect).
constexpr double kEffectShake = 1;
constexpr double kEffectBob = 2;
constexpr double kEffectSwing = 3;
constexpr double kBobHeight = 4;
constexpr double kSwingAngle = 8;
constexpr double kPhasePerSecond = 400;  // degrees of real time
constexpr double kFullTurn = 360;
constexpr double kPhaseOffsetStep = 10;  // degrees per unit of kLetterIndex
constexpr int kShakeSpread = 3;

constexpr double kOrphanTicks = 3;

struct Rgb {
    int r;
    int g;
    int b;
};
// Dye codes 1 to 10.
constexpr Rgb kDyes[] = {
    {254, 14, 14}, {254, 253, 160}, {87, 140, 254}, {254, 252, 87}, {14, 254, 14},
    {87, 201, 255}, {165, 165, 165}, {127, 127, 127}, {14, 254, 254}, {254, 14, 250},
};
constexpr Rgb kAnswerColour = {254, 253, 160};
constexpr Rgb kChosenAnswerColour = {87, 140, 254};
constexpr double kFirstAnswerLine = 2;  // kLetterLine of the first answer

// Number labels that follow texts in developer mode.
constexpr double kLabelLineId = 1010;  // shows the text's line id
constexpr double kLabelCountdown = 2020;  // counts while the text counts down
constexpr double kLabelOffsetX = -32;
constexpr double kLabelOffsetY = 16;
constexpr double kCountdownStarted = 10;

void colour(Sprite& letter, const Rgb& c) { letter.blend_color.set(c.r, c.g, c.b, letter.blend_color.a); }

// fn(letter) for each letter of the text, in list order.
template <typename Fn>
void each_letter_of(Frames& frames, const FrameObject& text, Fn&& fn) {
    const double id = value(text, kTextId);
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (value(letter, kLetterTextId) == id) fn(letter);
    });
}

// Every text object with this id: one letter fewer hidden.
void count_shown(Frames& frames, const Sprite& letter) {
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) == value(letter, kLetterTextId)) add_value(text, kTextHiddenLetters, -1);
    });
}

void run_down_delay(Sprite& letter) {
    add_value(letter, kLetterDelay, -(value(letter, kLetterSpeedUp) + kDelayPerSecond) * frame_delta);
}

// A run ends: the rest of the text's letters come sooner by the delays the
// revealed ones would have added.
void end_reveal(Frames& frames, Sprite& text) {
    set_value(text, kTextRevealAll, 0);
    each_letter_of(frames, text, [&](Sprite& letter) {
        if (value(letter, kLetterDelay) > 0) add_value(letter, kLetterDelay, -value(text, kTextRevealDelay));
    });
}

// A fast-forward shows the text's pending letters (delay above 0) one at a
// time, the one with the smallest delay first (the first in list order on
// ties), and looks ahead at the next one no reveal has looked at yet: a
// gap wider than kRevealGap between the two, or a stop letter ahead, ends
// the run. The delays do not change during a run but for the letter shown,
// which leaves the pending ones, so the pending letters are put in that
// order once and walked: a text of any length reveals in time n log n, not
// a scan of every letter for every letter shown. (Delays are sums of
// paces, never NaN; a NaN would sort last.)
void reveal_letters(Frames& frames, Sprite& text) {
    set_global(frames, kGlobalScratch7, 0);
    set_value(text, kTextRevealDelay, 0);
    std::vector<Sprite*> pending;
    each_letter_of(frames, text, [&](Sprite& letter) {
        if (!(value(letter, kLetterDelay) <= 0)) pending.push_back(&letter);
    });
    std::stable_sort(pending.begin(), pending.end(), [](const Sprite* a, const Sprite* b) {
        const double x = value(*a, kLetterDelay);
        const double y = value(*b, kLetterDelay);
        return !std::isnan(x) && (std::isnan(y) || x < y);
    });
    std::size_t next = 0;        // the pending letter with the smallest delay
    std::size_t look_ahead = 0;  // no letter before it is both pending and unlooked-at
    const int extra = double_to_int(value(text, kTextRevealExtra));
    for (int k = 0; k <= extra; ++k) {
        Sprite* first = next < pending.size() ? pending[next] : nullptr;
        if (first != nullptr) {
            set_global(frames, kGlobalCounter, value(*first, kLetterDelay));
            set_value(*first, kLetterRevealMark, 1);
        }
        look_ahead = std::max(look_ahead, next);
        while (look_ahead < pending.size() && value(*pending[look_ahead], kLetterRevealMark) != 0) ++look_ahead;
        if (look_ahead < pending.size()) {
            Sprite& following = *pending[look_ahead];
            set_global(frames, kGlobalScratch3, value(following, kLetterDelay));
            set_value(following, kLetterRevealMark, 1);
            if (value(following, kLetterMark) == 1) set_global(frames, kGlobalScratch7, 1);
        }
        if (first != nullptr) {
            add_value(text, kTextRevealDelay, value(*first, kLetterPace));
            set_value(*first, kLetterDelay, 0);
            ++next;
        }
        const bool gap = global(frames, kGlobalScratch3) - global(frames, kGlobalCounter) > kRevealGap;
        if (gap) end_reveal(frames, text);
        const bool stop = global(frames, kGlobalScratch7) == 1;
        if (stop) end_reveal(frames, text);
        if (gap || stop) break;
    }
}

void attach_letters(Frames& frames, Sprite& text) {
    each_letter_of(frames, text, [&](Sprite& letter) {
        letter.move_front(text);
        set_value(letter, kLetterOrphanTicks, 0);
        if (value(letter, kLetterEffect) == 0) {
            letter.set_position(text.exact_x + value(letter, kLetterOffsetX), text.exact_y + value(letter, kLetterOffsetY));
        }
    });
    const double style = value(text, kTextBubble);
    each_letter_of(frames, text, [&](Sprite& letter) {
        if (value(letter, kLetterNameCount) != 0) return;
        if (style == kBubbleFront || style == kBubbleFront2) letter.move_front(text);
        if (value(text, kTextId) < 0) letter.blend_color.a = text.blend_color.a;
    });
}

double effect_wave(const Sprite& letter) {
    return sin_degrees(value(letter, kLetterIndex) * kPhaseOffsetStep + value(letter, kLetterPhase));
}

// The effect's phase runs on real time; with a time scale of 0 it stands.
void advance_phase(Sprite& letter) {
    if (time_scale <= 0) return;
    add_value(letter, kLetterPhase, kPhasePerSecond * frame_delta / time_scale);
    if (value(letter, kLetterPhase) >= kFullTurn) add_value(letter, kLetterPhase, -kFullTurn);
}

void place_on_text(Sprite& letter, const Sprite& text, double dx, double dy) {
    letter.set_position(text.exact_x + value(letter, kLetterOffsetX) + dx, text.exact_y + value(letter, kLetterOffsetY) + dy);
}

void apply_letter_effects(Frames& frames) {
    each_instance(frames, kLetterList, [](Sprite& letter) {
        if (value(letter, kLetterEffect) == 0) letter.set_angle(0);
    });
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) >= 0) return;
        each_letter_of(frames, text, [&](Sprite& letter) {
            if (value(letter, kLetterEffect) == kEffectShake) letter.move_front(text);
        });
    });
    if (frames.loop_count % 2 == 0) {
        each_instance(frames, kTextList, [&](Sprite& text) {
            each_letter_of(frames, text, [&](Sprite& letter) {
                if (value(letter, kLetterEffect) != kEffectShake) return;
                place_on_text(letter, text, 1, 1);
                const int dy = random(kShakeSpread);
                const int dx = random(kShakeSpread);
                letter.set_position(letter.exact_x + dx - 2, letter.exact_y + dy - 2);
            });
        });
    }
    each_instance(frames, kTextList, [&](Sprite& text) {
        each_letter_of(frames, text, [&](Sprite& letter) {
            if (value(letter, kLetterEffect) != kEffectBob) return;
            place_on_text(letter, text, 0, kBobHeight * effect_wave(letter));
            advance_phase(letter);
        });
    });
    each_instance(frames, kLetterList, [](Sprite& letter) {
        if (value(letter, kLetterEffect) != kEffectSwing) return;
        letter.set_angle(static_cast<float>(kSwingAngle * effect_wave(letter)));
        advance_phase(letter);
    });
}

void colour_letters(Frames& frames) {
    for (int code = 1; code <= static_cast<int>(std::size(kDyes)); ++code) {
        each_instance(frames, kLetterList, [&](Sprite& letter) {
            if (value(letter, kLetterDye) != code) return;
            colour(letter, kDyes[code - 1]);
            set_value(letter, kLetterDye, 0);
        });
    }
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextQuestion) != kQuestionBoxMark) return;
        each_letter_of(frames, text, [&](Sprite& letter) {
            if (letter.exact_y <= text.exact_y) return;
            colour(letter, kAnswerColour);
            if (value(letter, kLetterLine) == global(frames, kGlobalAnswerCursor) + kFirstAnswerLine) {
                colour(letter, kChosenAnswerColour);
            }
        });
    });
}

}  // namespace text_letters_cpp

void update_object163_timers(Frames& frames) {
    using namespace text_letters_cpp;
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (letter.get_frame() != kSpaceFrame || is_destroyed(letter)) return;
        count_shown(frames, letter);
        letter.destroy();
    });
    each_instance(frames, kLetterList, [](Sprite& letter) {
        if (value(letter, kLetterDelay) > 0 && value(letter, kLetterBubble) == kLetterCountsWhilePaused) {
            run_down_delay(letter);
        }
    });
    if (!game_paused(frames)) {
        each_instance(frames, kLetterList, [](Sprite& letter) {
            if (value(letter, kLetterDelay) > 0 && value(letter, kLetterBubble) != kLetterCountsWhilePaused) {
                run_down_delay(letter);
            }
        });
    }
    each_instance_counted(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextRevealAll) <= 0 || value(text, kTextHiddenLetters) <= 0) return;
        bool has_letters = false;
        each_letter_of(frames, text, [&](Sprite&) { has_letters = true; });
        if (has_letters) reveal_letters(frames, text);
    });
    // A space taken out above stays listed until the next tick; it is never
    // shown, so it is not counted a second time.
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (shown(letter) || value(letter, kLetterDelay) > 0 || is_destroyed(letter)) return;
        count_shown(frames, letter);
        letter.set_visible(true);
        set_global(frames, kGlobalScratch7, 1);
    });
    each_instance_counted(frames, kTextList, [&](Sprite& text) { attach_letters(frames, text); });
    apply_letter_effects(frames);
    each_instance(frames, kTextList, [](Sprite& text) {
        set_value(text, kTextStamp, round_half_up(text.exact_x) * round_half_up(text.exact_y));
    });
    colour_letters(frames);
    each_instance(frames, kLetterList, [](Sprite& letter) {
        if (value(letter, kLetterTextId) <= 0) return;
        add_value(letter, kLetterOrphanTicks, 1);
        if (value(letter, kLetterOrphanTicks) >= kOrphanTicks) letter.destroy();
    });
}

void destroy_collapsed_panels(Frames& frames) {
    each_instance<FrameObject>(frames, kPanelList, [](FrameObject& panel) {
        if (panel.width < 1) panel.destroy();
    });
    each_instance<FrameObject>(frames, kPanelList, [](FrameObject& panel) {
        if (panel.height < 1) panel.destroy();
    });
}

void update_object88_links(Frames& frames) {
    using namespace text_letters_cpp;
    each_instance(frames, kTextList, [&](Sprite& text) {
        const double id = value(text, kTextId);
        select_where(frames, kCounterList, value_equals(kCounterText, -id), [&] {
            each_selected_counted(frames, frames.list(kCounterList), [&](Sprite& label) {
                if (value(label, kCounterKind) == kLabelLineId) {
                    label.set_position(text.exact_x + kLabelOffsetX, text.exact_y + kLabelOffsetY);
                    set_value(label, kCounterNumber, value(text, kTextLineId));
                }
                if (value(label, kCounterKind) == kLabelCountdown) {
                    set_value(label, kCounterNumber, round_half_up(value(label, kCounterCount)));
                    if (value(text, kTextCloseCountdown) >= kCountdownStarted) add_value(label, kCounterCount, sixtieths());
                    if (value(text, kTextKill) >= kCountdownStarted) set_value(label, kCounterDone, 1);
                }
            });
        });
    });
}
