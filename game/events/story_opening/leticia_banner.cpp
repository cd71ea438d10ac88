// The banner counter: which banner rooms the player has passed, whether the
// banner actor stays in this room, and the story points at which it may
// stay again. A room entered in a cutscene also gets a quick fade from
// black.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"

namespace leticia_banner_cpp {

// Counts banner rooms in two steps, so that a room's own banner is not retired while the player is
// still in it. While a banner actor is present, a staying marker pushes the target kLeticiaBanner2
// past its own number. A later run that finds kGlobalScratch3 at 0 copies the target into
// kLeticiaBanner and raises kLeticiaNoBanner, which removes banner actors. run_banner_rules lowers
// that flag again once the story has caught up with the count.
constexpr double kBannerActorId = 1986;
constexpr double kBannerStays = 2;
// Marker numbers of 1 and below never move the target.
constexpr double kFirstCountedBanner = 1;
constexpr int kFadeFrame = 23;
constexpr double kFadeSubOpacity = 800;

bool is_banner_marker(const Sprite& o) { return value(o, kObject162Kind) == kKindBanner; }

// The black sprite takes its size from the play area globals, so it follows the current view size.
void cover_cutscene_entry(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    Sprite& fade = spawn_at(frames, create_Effects, reference.get_x(), reference.get_y(), kLayerTop);
    fade.force_frame(kFadeFrame);
    set_value(fade, kEffectsType, kEffectViewOverlay);
    set_value(fade, kEffectsSubOpacity, kFadeSubOpacity);
    set_width(fade, global(frames, kGlobalPlayWidth));
    set_height(fade, global(frames, kGlobalPlayHeight));
    tint_with(fade, Color{0, 0, 0, 255});
}

void advance_banner_target(Frames& frames) {
    Store p = progress(frames);
    keep_if(frames.list(kObject162List), [](const FrameObject& m) { return value(m, kObject162BannerNumber) > kFirstCountedBanner; });
    const FrameObject* first = frames.list(kObject162List).first_selected();
    if (first == nullptr) return;
    const double number = value(*first, kObject162BannerNumber);
    // Repeated runs don't keep counting: marker 3 with target 3 gives 4, and on the next run 3 is
    // below 4, so nothing changes.
    if (number >= p.number(kLeticiaBanner2)) p.set(kLeticiaBanner2, number + 1);
}

void keep_or_remove_banner_actor(Frames& frames) {
    narrow(frames, kObject162List,
           [](const Sprite& m) { return is_banner_marker(m) && value(m, kObject162BannerStay) == kBannerStays; },
           [&] {
               set_global(frames, kGlobalScratch43, 1);
               advance_banner_target(frames);
           });
    // A staying marker is not enough: kLeticiaNoBanner at 1 still removes the actor, though the
    // target has already advanced by then.
    const bool removed = global(frames, kGlobalScratch43) == 0.0 || progress(frames).number(kLeticiaNoBanner) == 1.0;
    if (removed) each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
}

}  // namespace leticia_banner_cpp

void run_leticia_banner(Frames& frames) {
    using namespace leticia_banner_cpp;
    if (value(player_controller(frames), kMotherCutscene) == 1.0) cover_cutscene_entry(frames);
    if (first_instance_where(frames, kObject162List, is_banner_marker) != nullptr) set_global(frames, kGlobalScratch3, 1);
    Store p = progress(frames);
    // The strict comparison makes this happen once per advance, since the copy leaves both counts
    // equal.
    if (global(frames, kGlobalScratch3) == 0.0 && p.number(kLeticiaBanner2) > p.number(kLeticiaBanner)) {
        p.set(kLeticiaBanner, p.number(kLeticiaBanner2));
        p.set(kLeticiaNoBanner, 1);
    }
    select_where(frames, kDemoList, value_equals(kDemoId, kBannerActorId), [&] {
        // Cleared for the marker test that follows; a leftover 1 would keep the actor without a
        // staying marker.
        set_global(frames, kGlobalScratch43, 0);
        keep_or_remove_banner_actor(frames);
    });
}

void run_banner_rules(Frames& frames) {
    Store p = progress(frames);
    // Counts 2, 3 and 6 each wait for their own story flag, while 4 to 5 needs none. Other counts
    // leave kLeticiaNoBanner as it was.
    if (p.has(kIsi) && p.number(kLeticiaBanner) == 2.0) p.set(kLeticiaNoBanner, 0);
    if (p.has(kMountMinaFlag) && p.number(kLeticiaBanner) == 3.0) p.set(kLeticiaNoBanner, 0);
    if (in_range(p.number(kLeticiaBanner), 4, 5)) p.set(kLeticiaNoBanner, 0);
    if (p.has(kMidwayFlag) && p.number(kLeticiaBanner) == 6.0) p.set(kLeticiaNoBanner, 0);
}
