// The choices made toward Mina and the royal on the way through the game,
// folded into two scores when the player reaches the final room: the end
// of the game reads them, and each is computed once and then kept.
#include "game/events/level/level.h"
#include "game/events/story_late/story_late.h"

namespace descent_scores_cpp {

// A royal choice counts when its key, truncated, equals `when`.
struct RoyalChoice {
    StoreKey key;
    int when;
    double points;
};
constexpr RoyalChoice kRoyalChoices[] = {
    {kForestTowerChoices, 1, 1}, {kAcceptRoyal, 1, 3},  {kTranscendRoyal, 0, 1},
    {kAcceptRoyal2, 1, 2},       {kAcceptRoyal3, 1, 1}, {kLunchroomRoyal, 1, 1},
};

// Truncated toward zero; a missing key reads 0.
int choice(const Store& p, StoreKey key) { return double_to_int(p.number(key)); }

void deduct_mina_score(Frames& frames);

}  // namespace descent_scores_cpp

void compute_royal_score(Frames& frames) {
    using namespace descent_scores_cpp;
    const Store p = progress(frames);
    for (const RoyalChoice& c : kRoyalChoices) {
        if (choice(p, c.key) == c.when) add_global(frames, kGlobalCounter, c.points);
    }
    p.insert(kRoyalChoiceScore, global(frames, kGlobalCounter));
}

void descent_scores_cpp::deduct_mina_score(Frames& frames) {
    const Store p = progress(frames);
    if (choice(p, kWhoToldConcern) >= 1) p.subtract(kMinaStoryScore, p.number(kWhoToldConcern));
    if (!p.has(kMinaCaught)) p.subtract(kMinaStoryScore, 1);
    if (p.has(kMinaCaught) && choice(p, kMinaCaught) == 1) p.subtract(kMinaStoryScore, 1);
    if (choice(p, kIsiMinaChoices) == 0) p.subtract(kMinaStoryScore, 1);
    if (choice(p, kIsiMinaChoices) == 1) p.subtract(kMinaStoryScore, 2);
    if (choice(p, kIsiMinaImpress) == 1) p.subtract(kMinaStoryScore, 2);
    if (choice(p, kIsiMinaImpress) == 2) p.subtract(kMinaStoryScore, 1);
    if (p.number(kMinaStoryScore) >= kMinaFullScore) {
        p.set(kMinaStoryScore, kMinaFullScore);
        p.insert(kMinaExtraPoint, 1);
    }
}

void insert_mina_score(Frames& frames) {
    using namespace descent_scores_cpp;
    const Store p = progress(frames);
    if (p.has(kMinaStoryScore)) return;
    p.insert(kMinaStoryScore, kMinaFullScore);
    deduct_mina_score(frames);
}

bool mina_score_full(Frames& frames) {
    return progress(frames).number(kMinaStoryScore) == kMinaFullScore;
}

void grant_mina_extrapoint(Frames& frames) {
    const Store p = progress(frames);
    if (!p.has(kMinaExtraPoint) && mina_score_full(frames)) p.insert(kMinaExtraPoint, 1);
    p.insert(kElroHomeFlag, 100);
}
