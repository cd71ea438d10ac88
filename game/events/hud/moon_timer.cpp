// The countdown of the timed story sequences: minutes, seconds and
// hundredths on a dark panel that rises into the upper part of the view,
// counting down while the game runs and held at zero once the time is out
// (after the cutscene, should one run at that moment).
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"

namespace moon_timer_cpp {

// The panel's show: it waits below the view while "moontime" rises to its
// mark, then climbs to its row.
constexpr double kRiseMark = 100;
constexpr double kStartDrop = 320;
constexpr double kRow = 80;
constexpr double kClimbSpeed = 100;
constexpr double kStartSeconds = 209;

// The pieces' roles ("variable2"): the leading zeros of the hundredths and
// of the seconds, and the dark back.
constexpr double kHundredthsZero = 1;
constexpr double kSecondsZero = 2;
constexpr double kPanelBack = 3;
constexpr double kBackRaise = 42;

struct Piece {
    double offset;  // "variable", from the seconds separator
    double role;
};
constexpr Piece kPieces[] = {{-154, kPanelBack}, {0, 0}, {-78, 0}, {26, kHundredthsZero}, {-52, kSecondsZero}};
constexpr double kPieceX = 0;
constexpr double kPieceY = 40;
constexpr int kBackFrame = 23;
constexpr int kBackAlpha = 178;
constexpr float kBackWidth = 234;
constexpr float kBackHeight = 48;
constexpr const char* kDigitAnimation = "Default3";
constexpr int kSeparatorFrame = 17;
constexpr int kZeroFrame = 16;

// The digit displays, by their ids: hundredths, seconds, minutes.
constexpr double kHundredths = -1004;
constexpr double kSeconds = -1005;
constexpr double kMinutes = -1006;
constexpr double kDigits[] = {kHundredths, kSeconds, kMinutes};
constexpr double kDigitX = 96;
constexpr double kDigitY = 68;
constexpr double kDigitOverlap = 2;
constexpr double kSecondsLeft = 78;
constexpr double kMinutesLeft = 156;
constexpr double kSeparatorLeft = 52;
constexpr double kRightOfCentre = 92;
// In this room's opening scene the digits wait for the scene to end.
constexpr const char* kSceneRoom = "3+";

bool is_piece(const FrameObject& o) { return value(o, kEffectsType) == kZeroDigitIconEffect; }

void create_panel(Frames& frames) {
    for (const Piece& piece : kPieces) {
        Sprite& s = spawn_at(frames, create_Effects, kPieceX, kPieceY, kLayerHud);
        set_value(s, kEffectsType, kZeroDigitIconEffect);
        set_value(s, kEffectsVariable, piece.offset);
        set_value(s, kEffectsVariable2, piece.role);
        if (piece.role == kPanelBack) {
            s.force_frame(kBackFrame);
            s.blend_color.a = kBackAlpha;
            s.set_width(kBackWidth);
            s.set_height(kBackHeight);
            s.blend_color.set_rgb(0);
            continue;
        }
        s.set_animation(kDigitAnimation);
        s.force_frame(piece.role == 0 ? kSeparatorFrame : kZeroFrame);
    }
}

// The displays of one id, selected, each given its number and place; then
// the leading zero step with them selected.
template <typename Number>
void place_digits(Frames& frames, double id, Number&& number, double x, double y, void (*zero)(Frames&)) {
    select_where(frames, kCounterList, value_equals(kCounterId, id), [&] {
        each_selected(frames.list(kCounterList), [&](Sprite& display) {
            set_value(display, kCounterNumber, number());
            display.set_position(x, y);
        });
        if (zero != nullptr) zero(frames);
    });
}

void raise_moon_panel(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& s) {
        if (is_piece(s) && value(s, kEffectsVariable2) == kPanelBack) s.set_y(s.exact_y - kBackRaise);
    });
}

void create_moon_digits(Frames& frames) {
    const bool made = first_instance_where(frames, kCounterList, value_equals(kCounterId, kHundredths)) != nullptr;
    if (made) set_global(frames, kGlobalCounter, 1);
    if (player_in_cutscene(frames) && alterable_string(level_controller(frames), kLevelControllerStrRoom) == kSceneRoom) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 0) return;
    for (const double id : kDigits) {
        Sprite& display = spawn_at(frames, create_object_35, kDigitX, kDigitY, kLayerHud);
        set_value(display, kCounterId, id);
        set_value(display, kCounterNumbered, 1);
        set_value(display, kCounterDrawState, kCounterRedraw);
        set_value(display, kCounterFont, 1);
        set_value(display, kCounterOverlap, kDigitOverlap);
    }
}

}  // namespace moon_timer_cpp

void show_kind_3225_effects(Frames& frames) {
    using namespace moon_timer_cpp;
    select_where(
        frames, kEffectsList,
        [](const FrameObject& o) { return is_piece(o) && value(o, kEffectsVariable2) == kSecondsZero; },
        [&] {
            each_selected(frames.list(kEffectsList), [](Sprite& zero) { zero.set_visible(false); });
            show_selected_icons_if_single_digit(frames);
        });
}

void update_moon_timer(Frames& frames) {
    using namespace moon_timer_cpp;
    const Store work = working(frames);
    const double tick = frame_delta;
    if (work.number(kMoonTime) < kRiseMark) work.add(kMoonTime, sixtieths());
    if (!work.has(kMoonTimeY)) {
        work.insert(kMoonTime2, kStartSeconds);
        work.insert(kMoonTime3, 1);
        work.insert(kMoonTimeY, kStartDrop);
    }
    if (!work.has(kMoonTime4)) {
        work.insert(kMoonTime4, 0);
        create_panel(frames);
    }
    if (work.number(kMoonTime) >= kRiseMark) {
        work.subtract(kMoonTimeY, kClimbSpeed * tick);
        if (work.number(kMoonTimeY) < kRow) work.set(kMoonTimeY, kRow);
    }
    work.subtract(kMoonTime2, tick);
    work.subtract(kMoonTime3, tick);
    if (work.number(kMoonTime3) < 0) work.add(kMoonTime3, 1);
    if (work.number(kMoonTime2) < 0 && !player_in_cutscene(frames)) {
        work.set(kMoonTime2, 0);
        work.set(kMoonTime3, 0);
        work.insert(kMoonTimeEnd, 0);
    }

    const Sprite& ref = reference_object(frames);
    const double x0 = static_cast<float>(global(frames, kGlobalPlayWidth) * 0.5) + ref.exact_x + kRightOfCentre;
    const double y = ref.exact_y + work.number(kMoonTimeY);
    const double left = work.number(kMoonTime2);
    place_digits(
        frames, kHundredths, [&] { return std::clamp(double_to_int(work.number(kMoonTime3) * 100), 0, 99); }, x0, y,
        show_zero_digit_1);
    place_digits(
        frames, kSeconds, [&] { return std::clamp(double_to_int(std::ceil(left)) % 60, 0, 59); }, x0 - kSecondsLeft, y,
        show_kind_3225_effects);
    place_digits(
        frames, kMinutes, [&] { return double_to_int(static_cast<float>(left) / 60.0f); }, x0 - kMinutesLeft, y,
        nullptr);
    each_instance(frames, kEffectsList, [&](Sprite& s) {
        if (is_piece(s)) s.set_position(x0 - kSeparatorLeft + value(s, kEffectsVariable), y);
    });
    raise_moon_panel(frames);
    set_global(frames, kGlobalCounter, 0);
    create_moon_digits(frames);
}
