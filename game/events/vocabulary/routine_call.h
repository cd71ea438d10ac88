#pragma once
// The generic routine call behind every call thunk. A call writes its
// positions into the routine parameters (a number argument into number k,
// a text into string k, the other slot of the position untouched), writes
// 0 into the number positions after its last up to the routine's width,
// sets the count, selects every instance of the named lists for the
// duration of the call, runs the routine's entry and gives each list back
// the selection it had. A routine that uses no selection runs on the lists
// as they are: selecting them for it would change nothing it does.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "runtime/frames.h"
#include "runtime/routine_parameters.h"

// A routine as a call sees it: its entry and how many number positions it
// reads.
struct Routine {
    void (*entry)(Frames&);
    int width;
    // False only for a routine that neither reads nor changes the selection
    // of any list, nor calls anything that does but through a call that
    // selects its own lists: its calls skip saving, selecting and restoring
    // the named lists, each the length of its list, which a crowd of callers
    // would pay once for each call.
    bool uses_selections = true;
};

namespace routine_call_detail {

template <typename T>
concept NumberArgument = std::is_arithmetic_v<T>;

inline void store(RoutineParameters& params, int k, const std::string& text) { params.set_string(k, text); }
inline void store(RoutineParameters& params, int k, const char* text) { params.set_string(k, text); }
template <NumberArgument T>
void store(RoutineParameters& params, int k, T number) {
    params.set_number(k, static_cast<double>(number));
}

// Every instance of each list selected, in the given order; every list's
// own selection back when it ends.
template <std::size_t N>
class SelectAll {
public:
    SelectAll(Frames& frames, const std::array<int, N>& lists) : frames_(frames), lists_(lists) {
        for (std::size_t i = 0; i < N; ++i) {
            ObjectList& list = frames.list(lists_[i]);
            marks_[i] = list.push_selection(frames.selection_stack);
            list.select_all();
        }
    }
    ~SelectAll() {
        for (std::size_t i = N; i-- > 0;) {
            frames_.list(lists_[i]).pop_selection(frames_.selection_stack, marks_[i]);
        }
    }
    SelectAll(const SelectAll&) = delete;
    SelectAll& operator=(const SelectAll&) = delete;

private:
    Frames& frames_;
    std::array<int, N> lists_;
    std::array<std::size_t, N> marks_{};
};

}  // namespace routine_call_detail

// call_routine<list...>(frames, routine, positions...): positions are
// numbers (any arithmetic type, stored as doubles) or texts, in order from
// position 1; a layer travels as its index (see layer_index).
template <int... Lists, typename... Positions>
void call_routine(Frames& frames, const Routine& routine, const Positions&... positions) {
    constexpr int kCount = static_cast<int>(sizeof...(Positions));
    static_assert(kCount <= RoutineParameters::kPositions, "a call passes at most 16 positions");
    RoutineParameters& params = frames.params;
    int k = 0;
    (routine_call_detail::store(params, ++k, positions), ...);
    params.zero_fill(kCount, routine.width);
    params.count = kCount;
    if (!routine.uses_selections) {
        routine.entry(frames);
        return;
    }
    routine_call_detail::SelectAll<sizeof...(Lists)> selected(frames, {Lists...});
    routine.entry(frames);
}

// A layer named by a thunk's caller, as the index a routine reads; a name
// that no layer bears logs and gives the first layer.
inline double layer_index(Frames& frames, const std::string& name) { return frames.find_layer(name); }
