// The party faces: a portrait per member named in "party", then the
// player's, under the top-right edge of the view with a small label below.
// They drop in, move out of the way of the boss bar, cutscenes and the
// special pause, and take their paused look while the game is paused. The
// HUD group's head counts and places them and rebuilds the row when the
// party changes.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/events/hud/hud.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/text.h"

namespace party_faces_cpp {

constexpr double kSpecialPause = 99;    // the pause state the faces leave the view for
constexpr double kRowRestY = -6;
constexpr double kRowOutSpeed = 320;
constexpr double kRowOutAbove = 30;
constexpr double kFaceStep = 46;
constexpr double kFacesRightMargin = 32;
constexpr double kFaceMadeY = -128;
constexpr int kPlayerFace = 1;
constexpr int kLabelFrame = 23;


// The next face of the row, at the slot of the creation counter.
Sprite& create_party_face(Frames& frames, int frame) {
    add_global(frames, kGlobalScratch3, 1);
    const Sprite& ref = reference_object(frames);
    const double place = global(frames, kGlobalScratch3);
    Sprite& face = spawn_at(frames, create_object_220,
                            global(frames, kGlobalPlayWidth) - place * kFaceStep - kFacesRightMargin + ref.exact_x,
                            kFaceMadeY, kLayerTop);
    set_value(face, kHudItemKind, kHudKindPartyFace);
    set_value(face, kPartyFaceY, kFaceMadeY);
    set_value(face, kPartyFaceX, face.exact_x - ref.exact_x);
    face.set_animation("Faces");
    face.force_frame(frame);
    set_value(face, kPartyFaceIndex, place);
    set_value(face, kPartyFaceFrame, frame);
    return face;
}

}  // namespace party_faces_cpp

void check_party_empty(Frames& frames) {
    using namespace party_faces_cpp;
    const std::string& party = progress(frames).text(kParty);
    if (party.empty() || string_to_int(party) == 0) set_global(frames, kGlobalCounter, 1);
}

void set_face_animation(Frames& frames) {
    using namespace party_faces_cpp;
    const double pause = global(frames, kGlobalPause);
    if (pause < 0) return;
    each_selected(frames.list(kHudItemList), [&](Sprite& face) {
        face.set_animation(pause == 0 ? "Faces" : "Faces2");
        face.force_frame(double_to_int(value(face, kPartyFaceFrame)));
    });
}

void move_faces(Frames& frames) {
    using namespace party_faces_cpp;
    ObjectList& faces = frames.list(kHudItemList);
    const double pause = global(frames, kGlobalPause);
    const bool boss_bar = global(frames, kGlobalScratch37) == 1;
    const bool scene = player_in_cutscene(frames);
    if (!boss_bar && pause != kSpecialPause && !scene) {
        each_selected(faces, [](Sprite& face) {
            add_value(face, kPartyFaceY, -(value(face, kPartyFaceY) - kRowRestY) * frame_delta * 10);
        });
    }
    // Each reason to leave moves the row out on its own.
    for (const bool out : {scene, pause == kSpecialPause, boss_bar}) {
        if (!out) continue;
        set_global(frames, kGlobalCounter, 1);
        each_selected(faces, [](Sprite& face) {
            add_value(face, kPartyFaceY, -kRowOutSpeed * frame_delta);
            const double gone = -kRowOutAbove - face.get_scaled_height();
            if (value(face, kPartyFaceY) < gone) set_value(face, kPartyFaceY, gone);
        });
    }
}

void hide_face_label(Frames& frames) {
    using namespace party_faces_cpp;
    if (!player_in_cutscene(frames) && value(player_controller(frames), kMotherMove1) != kStateDeath) return;
    each_selected(frames.list(kHudItemList), [](Sprite& label) { label.set_visible(false); });
}

void create_faces(Frames& frames) {
    using namespace party_faces_cpp;
    const std::string party = progress(frames).text(kParty);
    if (party.empty()) return;
    const int members = count_tokens(party, token_delimiter);
    TokenCursor tokens(party, token_delimiter);
    for (int n = 1; n <= members; ++n) {
        create_party_face(frames, string_to_int(tokens.token(double_to_int(global(frames, kGlobalScratch3)) + 1)));
    }
    const Sprite& player = create_party_face(frames, kPlayerFace);
    Sprite& label = spawn_at(frames, create_object_220, player.exact_x, player.exact_y, kLayerTop);
    set_value(label, kHudItemKind, kHudKindFaceLabel);
    label.set_animation("Menu");
    label.force_frame(kLabelFrame);
}
