// The silver dash: a short flash-travel between two points that the start
// routine writes to the working store. A burst at the start, a dotted trail
// of blinking markers every 64 pixels along the line, a burst at the end;
// then the end point is published for one tick for the player code and the
// trail, which fades fast from then on.
#include <cmath>
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace silver_dash_cpp {

using namespace level_objects;

// Laying the trail moves the progress from about 5 straight to 25, so a normal dash lasts about 5
// + 15 = 20 sixtieths, and a fast one, cut short at 30, about 10.
constexpr double kTrailFrom = 5;  // "silverdash_startend", sixtieths
constexpr double kTrailLaid = 25;
constexpr double kFastEndFrom = 30;
constexpr double kEnd = 40;
constexpr double kFast = 1;
constexpr double kMarkerSpacing = 64;  // pixels
constexpr double kOpacityShare = 250;  // spread over the markers

constexpr int kStartSound = 89;
constexpr int kEndSound = 90;
constexpr double kDashPitch = 1.5;
constexpr double kDashVolume = -2;

constexpr const char* kStartBurst[] = {
    "AnimFrame,7,#Opacity,80,#SubOpacity,100,#Resize,50,Width*,0.8,Height*,0.8",
    "AnimFrame,56,#Opacity,100,#SubOpacity,200,#Angle,1000,#Resize,400,Width*,0.6,Height*,0.6",
    "AnimFrame,12,#Opacity,150,#SubOpacity,1600,#Resize,300",
};
constexpr const char* kEndBurst[] = {
    "AnimFrame,7,#SubOpacity,200,#Resize,-800",
    "AnimFrame,56,#Opacity,150,#SubOpacity,600,#Resize,1400,Width*,0.2,Height*,0.2",
    "AnimFrame,12,#Opacity,150,#SubOpacity,1600,#Resize,300",
};

// A trail marker's blink and frames: shown on frame 35 plus its offset.
constexpr int kMarkerFrame = 35;
constexpr double kLastFrameOffset = 2;
constexpr double kHiddenThisTick = 1;
constexpr double kFastFade = 500;  // "subopacity" added once the dash has ended

// Reads the store afresh on each call, so a later check in update_silver_dash sees what an earlier
// step of the same tick wrote.
double progress_of(Frames& frames) { return working(frames).number(kSilverDashStartEnd); }

// The array reference accepts exactly three parts; a list of another length does not compile.
void burst(Frames& frames, const char* const (&parts)[3], int sound, double x, double y) {
    call_play_sound(frames, sound, kDashPitch, x, kDashVolume);
    for (const char* part : parts) call_spawn_effects(frames, kBackLayerName, x, y, part);
}

// The number of markers: the length in steps, halves rounded up.
int marker_count(Frames& frames) {
    // Global 0 must already hold the spacing. A line of 300 pixels is 4.69 steps and gets 5
    // markers, the last 20 pixels past the end; 160 pixels are 2.5 steps and get 3. Below 32
    // pixels the count is 0 and no marker is laid.
    Store w = working(frames);
    const float dx = static_cast<float>(w.number(kSilverDashX2) - w.number(kSilverDashX1));
    const float dy = static_cast<float>(w.number(kSilverDashY2) - w.number(kSilverDashY1));
    const float steps = std::sqrt(dx * dx + dy * dy) / static_cast<float>(global(frames, kGlobalCounter));
    return double_to_int(round_half_up(steps));
}

// Marker number global 7 + 1, at that many steps from the start.
void spawn_dash_trail_marker(Frames& frames) {
    // Counting up before use puts the first marker one step away from the start point, not on it.
    add_global(frames, kGlobalScratch7, 1);
    Store w = working(frames);
    const double k = global(frames, kGlobalScratch7);
    const double step = global(frames, kGlobalCounter);
    const double direction = global(frames, kGlobalScratch3);
    const double x = w.number(kSilverDashX1) + k * step * cos_degrees(direction);
    const double y = w.number(kSilverDashY1) + k * step * sin_degrees(direction);
    // The frame offset (0 to 2), fade (250 to 289) and blink period (1 to 3) are drawn per marker,
    // so the trail does not blink in unison. update_dash_trail_markers later reads the period from
    // variable and the offset from variable4.
    const int frame_offset = random(3);
    const int fade = random(40) + 250;
    const int period = random(3) + 1;
    call_spawn_effects(frames, kFrontLayerName, x, y,
                       "#Type,44,#Variable," + std::to_string(period) + ",Animation,Default2,AnimFrame,35,#Opacity," +
                           number_to_string(global(frames, kGlobalScratch11) + 45) + ",#SubOpacity," +
                           std::to_string(fade) + ",#Variable4," + std::to_string(frame_offset) + ",Width*," +
                           number_to_string(sign_of(w.number(kSilverDashX2) - w.number(kSilverDashX1))));
}

void spawn_dash_trail(Frames& frames) {
    const int n = marker_count(frames);
    for (int i = 0; i < n; ++i) spawn_dash_trail_marker(frames);
}

void lay_dash_trail(Frames& frames) {
    Store w = working(frames);
    // Moving the progress to 25 closes the window tested in update_silver_dash, so the trail is
    // laid once per dash.
    w.set(kSilverDashStartEnd, kTrailLaid);
    w.insert(kSilverDashDashing, 1);
    set_global(frames, kGlobalScratch7, 0);
    set_global(frames, kGlobalCounter, kMarkerSpacing);
    // marker_count divides by the spacing, so global 0 has to be set first. Five markers get 50
    // each and ten get 25, plus 45 at the spawn: the longer the trail, the lower the opacity value
    // of each marker.
    set_global(frames, kGlobalScratch11, event_div_single(kOpacityShare, marker_count(frames)));
    const double dy = double_to_int(w.number(kSilverDashY2)) - double_to_int(w.number(kSilverDashY1));
    const double dx = double_to_int(w.number(kSilverDashX2)) - double_to_int(w.number(kSilverDashX1));
    set_global(frames, kGlobalScratch3, degrees_atan2(dy, dx));
    spawn_dash_trail(frames);
}

void end_silver_dash(Frames& frames) {
    Store w = working(frames);
    // The end point is copied out before the loop below removes its keys; the copies feed the
    // burst and the published position.
    const double x2 = w.number(kSilverDashX2);
    const double y2 = w.number(kSilverDashY2);
    burst(frames, kEndBurst, kEndSound, x2, y2);
    w.insert(kSilverDashDoneX, x2);
    w.insert(kSilverDashDoneY, y2);
    for (const StoreKey key : {kSilverDashStartEnd, kSilverDashTravel, kSilverDashFast, kSilverDashX1, kSilverDashY1, kSilverDashX2, kSilverDashY2}) w.remove(key);
}

}  // namespace silver_dash_cpp

void update_silver_dash(Frames& frames) {
    using namespace silver_dash_cpp;
    Store w = working(frames);
    if (progress_of(frames) == 0.0) burst(frames, kStartBurst, kStartSound, w.number(kSilverDashX1), w.number(kSilverDashY1));
    // The start burst is tested before this step because it needs a progress of exactly 0; adding
    // time moves past that, so it does not repeat.
    w.add(kSilverDashStartEnd, sixtieths());
    if (progress_of(frames) >= kTrailFrom && progress_of(frames) < kTrailLaid) lay_dash_trail(frames);
    // Comes before the end check, so a fast dash that passes 30 jumps to 40 and ends in the same
    // tick.
    if (w.number(kSilverDashFast) == kFast && progress_of(frames) >= kFastEndFrom && progress_of(frames) < kEnd) {
        w.set(kSilverDashStartEnd, kEnd);
    }
    if (progress_of(frames) >= kEnd) end_silver_dash(frames);
}

void update_dash_trail_markers(Frames& frames) {
    using namespace silver_dash_cpp;
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return value(s, kEffectsVariable2) >= value(s, kEffectsVariable); }, [&] {
               // Each marker pays its own period and keeps the remainder, then flips between shown
               // and hidden in the two passes below.
               each_selected(frames.list(kEffectsList),
                             [](Sprite& m) { add_value(m, kEffectsVariable2, -value(m, kEffectsVariable)); });
               narrow_each(frames, kEffectsList, [](const Sprite& s) { return shown(s); }, [](Sprite& m) {
                   m.set_visible(false);
                   // Without this mark the next pass would find the marker hidden and show it
                   // again at once.
                   set_value(m, kEffectsVariable3, kHiddenThisTick);
               });
               narrow_each(frames, kEffectsList,
                           [](const Sprite& s) { return value(s, kEffectsVariable3) == 0.0 && !shown(s); },
                           [](Sprite& m) {
                               m.set_visible(true);
                               // The offset runs 0, 1, 2, 0, which gives frames 35, 36, 37, 35. It
                               // moves on only as a marker reappears, so a visible marker does not
                               // change its picture.
                               add_value(m, kEffectsVariable4, 1);
                               if (value(m, kEffectsVariable4) > kLastFrameOffset) set_value(m, kEffectsVariable4, 0);
                           });
           });
    ObjectList& markers = frames.list(kEffectsList);
    each_selected(markers, [](Sprite& m) { m.force_frame(kMarkerFrame + double_to_int(value(m, kEffectsVariable4))); });
    if (working(frames).has(kSilverDashDoneX)) {
        // Added again on each call while the published end point is present; a single call lifts a
        // fade of 250 to 750.
        each_selected(markers, [](Sprite& m) { add_value(m, kEffectsSubOpacity, kFastFade); });
    }
}
