// The worm in the background of the Starworm's fall: a row of pieces that
// swims left on a sine wave, sinks slowly and shrinks away. The story makes
// the pieces; this group sets each up the first tick it sees it, then
// waves, shrinks and lays out the row every tick.
#include <algorithm>

#include "game/definitions/values/object162.h"
#include "game/events/final_area/final_area.h"

namespace starworm_worm_cpp {

// The row drifts left at 195 pixels a second at first, slowing by 38 a
// second to 10, where it stays.
constexpr double kStartSpeed = 195;
constexpr double kSlowing = 38;
constexpr double kLeastSpeed = 10;
constexpr double kStartLayout = 100;

// Each piece is a tenth smaller than the one before it, from the fourth
// on, and shows one of three frames.
constexpr double kFirstSize = 1.2;
constexpr double kSizeStep = 0.1;
constexpr int kLastFrame = 3;
constexpr double kWaveRate = 150;
constexpr double kWaveDepth = 32;
constexpr double kWaveLag = 10;
constexpr double kSway = 3;
constexpr double kShrinkRate = 0.075;
constexpr double kSinkRate = 10;
constexpr double kSpacing = 24;

void set_up_worm_piece(Frames& frames, Sprite& piece) {
    const double place = global(frames, kGlobalCounter);
    set_value(piece, kObject162WormReady, kWormPieceReady);
    set_value(piece, kObject162WormPlace, place);
    set_value(piece, kObject162WormAmplitude, 1);
    set_value(piece, kObject162WormSize, std::clamp(kFirstSize - kSizeStep * place, 0.0, 1.0));
    piece.force_frame(std::clamp(double_to_int(place + 1), 1, kLastFrame));
    set_value(piece, kObject162WormRestY, piece.exact_y);
    add_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalScratch3) != 0) return;
    set_global(frames, kGlobalScratch3, 1);
    const Store w = working(frames);
    w.insert(kWormRowX, piece.exact_x);
    w.insert(kWormRowSpeed, kStartSpeed);
    w.insert(kWormRowLayout, kStartLayout);
}

void wave_worm_piece(Sprite& piece) {
    const double amplitude = value(piece, kObject162WormAmplitude);
    add_value(piece, kObject162WormPhase, kWaveRate * frame_delta);
    const double phase = value(piece, kObject162WormPhase) - kWaveLag * value(piece, kObject162WormPlace);
    piece.set_y(value(piece, kObject162WormRestY) +
                kWaveDepth * amplitude * value(piece, kObject162WormSize) * sin_degrees(phase));
    piece.set_angle(static_cast<float>(kSway * sin_degrees(2 * phase)));
    set_width(piece, 2.0 * piece.get_image_width() * amplitude * value(piece, kObject162WormSize));
    // A picture of no width has no aspect to keep: its height stays.
    set_height(piece, piece.get_image_height() * event_div(piece.get_scaled_width(), piece.get_image_width()));
    add_value(piece, kObject162WormSize, -amplitude * frame_delta * kShrinkRate);
    add_value(piece, kObject162WormRestY, kSinkRate * frame_delta);
}

void wrap_and_cull_worm_segments(ObjectList& pieces) {
    each_selected(pieces, [](Sprite& piece) {
        if (value(piece, kObject162WormPhase) >= 360) add_value(piece, kObject162WormPhase, -360);
    });
    each_selected(pieces, [](Sprite& piece) {
        if (piece.get_scaled_width() < 0) piece.destroy();
    });
}

// Only a piece whose place matches its turn in the selection is laid out.
void lay_out_worm_row(Frames& frames, ObjectList& pieces) {
    const Store w = working(frames);
    set_global(frames, kGlobalScratch7, 0);
    w.set(kWormRowLayout, w.number(kWormRowX));
    each_selected(pieces, [&](Sprite& piece) {
        if (value(piece, kObject162WormPlace) == global(frames, kGlobalScratch7)) {
            piece.set_x(w.number(kWormRowLayout) +
                        kSpacing * value(piece, kObject162WormSize) * value(piece, kObject162WormAmplitude));
            w.set(kWormRowLayout, piece.exact_x);
        }
        add_global(frames, kGlobalScratch7, 1);
    });
}

void update_starworm_worm_segments(Frames& frames) {
    ObjectList& pieces = frames.list(kObject162List);
    each_selected(pieces, [&](Sprite& piece) {
        if (value(piece, kObject162WormReady) < kWormPieceReady) set_up_worm_piece(frames, piece);
    });
    each_selected(pieces, wave_worm_piece);
    wrap_and_cull_worm_segments(pieces);
    lay_out_worm_row(frames, pieces);
}

}  // namespace starworm_worm_cpp

void run_starworm_worm(Frames& frames) {
    using namespace starworm_worm_cpp;
    select_where(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kObject162KindStarworm); },
                 [&] {
                     set_global(frames, kGlobalCounter, 0);
                     set_global(frames, kGlobalScratch3, 0);
                     update_starworm_worm_segments(frames);
                 });
    const Store w = working(frames);
    w.subtract(kWormRowSpeed, kSlowing * frame_delta);
    w.subtract(kWormRowX, w.number(kWormRowSpeed) * frame_delta);
    if (w.number(kWormRowSpeed) < kLeastSpeed) w.set(kWormRowSpeed, kLeastSpeed);
}
