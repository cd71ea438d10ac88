#pragma once
// The dispatch table of the level-wide objects: one row per behaviour, in
// the order the generic dispatcher runs them. A row narrows a selection (the
// Effects of one "type", the Effects selection as the dispatcher found it,
// or the instances of another list that pass a test) or tests a store key
// or global value once; when anything passes it runs its inline actions and
// then its group, once or for each instance.
#include <cstdint>
#include <span>

class Frames;
class Sprite;

enum class RowSubject : std::uint8_t {
    kEffectsOfType,     // Effects whose "type" equals `code` (and `also`, when set)
    kEffectsSelection,  // the Effects selection as the dispatcher found it
    kOtherList,         // the instances of `list` for which `also` holds
    kTest,              // `test` once; the group sees the Effects selection as found
};

struct DispatchRow {
    RowSubject subject = RowSubject::kEffectsOfType;
    double code = 0;
    int list = 0;
    bool (*also)(const Sprite&) = nullptr;
    bool (*test)(Frames&) = nullptr;
    // Runs before `test`, whatever it gives.
    void (*before_test)(Frames&) = nullptr;
    // Runs once when the test passes, before the group.
    void (*prepare)(Frames&) = nullptr;
    // Runs on each instance that passes, before the group.
    void (*action)(Frames&, Sprite&) = nullptr;
    // The group: called once, or for each instance (after its action).
    void (*once)(Frames&) = nullptr;
    void (*each)(Frames&, Sprite&) = nullptr;
};

// The table of update_generic_level_objects.
std::span<const DispatchRow> dispatch_rows();

// Runs the rows in order, each from the Effects selection held on entry;
// the selection is as on entry afterwards.
void run_dispatch_rows(Frames& frames, std::span<const DispatchRow> rows);
