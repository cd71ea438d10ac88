// Room "15" of area "city": the Mother Tree and the fight with Mother. Each
// tick the talk markers the scenes asked for go up over their actors, the
// screen tint follows the view, the fight's scripted part runs, the tree's
// cues play, and the room is set up on each entry: Mother's two sprites
// before the fight, the grown tree once the bastion's scene has run.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "input/key_records.h"
#include "runtime/text.h"

namespace city_mother_tree_cpp {

// "citytalk1" to "citytalk6": a marker over actor n + 3, up and left of it.
constexpr int kTalkMarkers = 6;
constexpr double kTalkActorOffset = 3;
constexpr double kTalkMarkerDx = -80;
constexpr double kTalkMarkerDy = -232;

// The tint is kept this far beyond the view's top left corner.
constexpr double kTintMargin = 32;
constexpr int kSkipTintAlpha = 153;
constexpr double kSkipTintPercent = 60;

// Where the tree grows, and the room tiles it breaks open.
constexpr double kTreeX = 4480;
constexpr double kTreeY = 592;
constexpr int kTreeAnchorFrame = 62;
constexpr const char* kRoomTiles = "9";
constexpr int kClosedTileFrame = 61;
constexpr int kOpenTileFrame = 62;
// The grown tree's anchor sways wider and faster than the young one's.
constexpr double kYoungAnchorSetup = 1;
constexpr double kGrownAnchorSetup = 5;
constexpr double kGrownSwingScale = 1;
constexpr double kGrownSwingAmplitude = 3;
constexpr double kGrownPhaseSpeed = 120;

// Mother's sprites before the fight.
constexpr double kSittingX = 6408;
constexpr double kSittingY = 594;
constexpr int kBodyFrame = 1;
constexpr int kTopFrame = 18;

// The dialogue line on which the tree quakes the room.
constexpr double kTreeQuakeLine = 2780;

// Actors put back at rest when their walk stops.
constexpr double kRestingActors[] = {152, 105};

// The tree's three guns: each fires when its counter has risen to 0 and
// sets it back by its period; the sound plays on the gun's channel.
struct TreeGun {
    StoreKey counter;
    double period;
    double channel;
    double ratio;
    double pan_x;
};
constexpr TreeGun kTreeGuns[] = {
    {kTreeShoot1, 4, 30, 1.1, 0},
    {kTreeShoot2, 10, 31, 0.9, 4016},
    {kTreeShoot3, 16, 32, 1.2, 4890},
};
constexpr double kGunSound = 85;
constexpr double kGunDb = -5;

void spawn_city_talk_marker(Frames& frames, const std::string& key, double actor_id) {
    select_where(frames, kDemoList, value_equals(kDemoId, actor_id), [&] {
        const Sprite& actor = static_cast<const Sprite&>(*frames.list(kDemoList).first_selected());
        Sprite& marker = create_scene_dialogue_box(frames, std::trunc(actor.get_x() + kTalkMarkerDx),
                                                   std::trunc(actor.get_y() + kTalkMarkerDy),
                                                   std::trunc(frames.progress().get_number(key)), kLayerText);
        set_value(marker, kTextForceScroll, 1);
    });
    frames.progress().remove(key);
}

void show_city_talk_marker(Frames& frames) {
    const double n = global(frames, kGlobalCounter);
    const std::string key = concat_number("citytalk", n);
    if (frames.progress().has_key(key)) spawn_city_talk_marker(frames, key, n + kTalkActorOffset);
}

void place_tint(Frames& frames) {
    const Sprite& view = reference_object(frames);
    each_instance(frames, kObject135List, [&](Sprite& tint) {
        tint.set_position(view.get_x() - kTintMargin, view.get_y() - kTintMargin);
    });
    each_instance(frames, kObject135List,
                  [](Sprite& tint) { set_opacity_percent(tint, value(tint, kObject135Opacity)); });
}

void end_actors(Frames& frames, double first_id, double last_id) {
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (in_range(value(actor, kDemoId), first_id, last_id)) set_value(actor, kDemoDestroy, 1);
    });
}

void clear_city_mother_actors(Frames& frames) {
    end_actors(frames, 11, 12);
    destroy_ivory_spouts(frames);
    end_actors(frames, 16, 17);
}

void skip_city_mother_debug(Frames& frames) {
    if (!is_key_pressed('g')) return;
    progress(frames).insert(kMotherFlag, 1);
    call_start_cutscene_with_option(frames, 2, 0);
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
    Sprite& tint = spawn_city_tint(frames, kSkipTintAlpha);
    set_value(tint, kObject135Opacity, kSkipTintPercent);
    clear_city_mother_actors(frames);
}

void open_room_tiles(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.is_animation(kRoomTiles) && tile.get_frame() == kClosedTileFrame) tile.force_frame(kOpenTileFrame);
    });
}

// The tree's root effect and the anchor it hangs from, paired by a fresh
// id.
struct Tree {
    Sprite& root;
    Sprite& anchor;
};
Tree spawn_tree(Frames& frames, double anchor_setup) {
    add_global(frames, kGlobalIdCounter, 1);
    const double id = global(frames, kGlobalIdCounter);
    Sprite& root = spawn_at(frames, create_Effects, kTreeX, kTreeY, kLayerBack);
    set_value(root, kEffectsType, kMotherTreeRootEffect);
    set_value(root, kEffectsVariable, id);
    root.set_animation("Mother Tree");
    root.force_frame(1);
    Sprite& anchor = spawn_at(frames, create_object_162, kTreeX, kTreeY, kLayerBack);
    set_value(anchor, kObject162Kind, kKindGoopPlant);
    set_value(anchor, kObject162Setup, anchor_setup);
    return {root, anchor};
}

void spawn_city_mother_tree(Frames& frames) {
    const Tree tree = spawn_tree(frames, kYoungAnchorSetup);
    set_width(tree.root, tree.root.get_image_width() * 0.5);
    set_height(tree.root, tree.root.get_image_height() * 0.5);
    set_value(tree.anchor, kObject162Id, value(tree.root, kEffectsVariable));
    tree.anchor.force_frame(kTreeAnchorFrame);
    open_room_tiles(frames);
}

void fire_city_tree_shots(Frames& frames) {
    Store w = working(frames);
    for (const TreeGun& gun : kTreeGuns) {
        if (w.number(gun.counter) < 0) continue;
        w.subtract(gun.counter, gun.period);
        call_play_sound_on_channel(frames, kGunSound, gun.ratio, gun.pan_x, kGunDb, gun.channel);
    }
}

void reset_city_tree_actors(Frames& frames) {
    for (const double id : kRestingActors) {
        narrow_each(frames, kDemoList, value_equals(kDemoId, id),
                    [](Sprite& actor) { pose_actor(actor, "Default", 0, 1, 1); });
    }
}

void stern_word(Frames& frames) {
    shake_camera(frames, 5);
    call_play_sound(frames, 15, 1.5, 0, 0);
}
constexpr ConcernCue kTreeCues[] = {{kGrowMotherTree, spawn_city_mother_tree}, {kSternCue, stern_word}};

void run_city_tree_events(Frames& frames) {
    Store w = working(frames);
    take_concern_cues(frames, kTreeCues);
    if (global(frames, kGlobalDialogueEvent) == kTreeQuakeLine) {
        shake_camera(frames, 15);
        call_play_sound(frames, 28, 0.15, 0, -6);
    }
    select_where(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoStopped) > 0; },
                 [&] { reset_city_tree_actors(frames); });
    if (w.has(kTreeShoot1)) {
        for (const TreeGun& gun : kTreeGuns) w.add(gun.counter, sixtieths());
        fire_city_tree_shots(frames);
    }
    if (w.has(kTreeShoot4)) {
        for (const TreeGun& gun : kTreeGuns) w.remove(gun.counter);
        w.remove(kTreeShoot4);
    }
    if (w.has(kTreeEndCue)) w.remove(kTreeEndCue);
}

void hide_city_object162_zero(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, 0)) o.set_visible(false);
    });
}

void place_mother_sprite(Frames& frames, int frame, double piece) {
    Sprite& sprite = spawn_at(frames, create_object_69, kSittingX, kSittingY, kLayerBack);
    sprite.set_animation("Mother");
    set_value(sprite, kCityRigKind, kPartMotherSprites);
    sprite.force_frame(frame);
    set_value(sprite, kCityRigIndex, piece);
}

void start_city_mother_scene(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kMotherFlag)) {
        call_load_scene_scripts_2(frames, "city_mother", "city_mother2");
        place_mother_sprite(frames, kBodyFrame, kPartMotherBody);
        place_mother_sprite(frames, kTopFrame, kPartMotherTop);
        hide_city_object162_zero(frames);
    }
    if (p.has(kMother2Flag)) {
        open_room_tiles(frames);
        destroy_ivory_spouts(frames);
        const Tree tree = spawn_tree(frames, kGrownAnchorSetup);
        set_value(tree.anchor, kObject162SwingScale, kGrownSwingScale);
        set_value(tree.anchor, kObject162SwingAmplitude, kGrownSwingAmplitude);
        set_value(tree.anchor, kObject162PhaseSpeed, kGrownPhaseSpeed);
        set_value(tree.anchor, kObject162Id, value(tree.root, kEffectsVariable));
        tree.anchor.force_frame(kTreeAnchorFrame);
    }
}

}  // namespace city_mother_tree_cpp

Sprite& spawn_city_tint(Frames& frames, int alpha) {
    Sprite& tint = spawn_at(frames, create_object_135, 0, 0, kLayerFar);
    set_width(tint, static_cast<float>(view_width(frames) + 64));
    set_height(tint, static_cast<float>(view_height(frames) + 64));
    tint.blend_color.a = static_cast<std::uint8_t>(alpha);
    return tint;
}

void run_city_mother_tree_room(Frames& frames) {
    using namespace city_mother_tree_cpp;
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kTalkMarkers; ++i) {
        add_global(frames, kGlobalCounter, 1);
        show_city_talk_marker(frames);
    }
    place_tint(frames);
    run_city_leapers(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) skip_city_mother_debug(frames);
    run_city_tree_events(frames);
    if (room_entry(frames)) start_city_mother_scene(frames);
}
