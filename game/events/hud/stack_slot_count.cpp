// How many stack slots in use hold the item asked for: one slot per run,
// the slot in global value kGlobalScratch37, the tally in kGlobalScratch11.
#include <string>

#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

namespace stack_slot_count_cpp {

// The one item that counts in any slot, in use or not.
constexpr double kAnySlotItem = 17;

}  // namespace stack_slot_count_cpp

void count_stack_slots_holding(Frames& frames) {
    using namespace stack_slot_count_cpp;
    const double item = frames.params.number(1);
    const double slot = global(frames, kGlobalScratch37);
    const Store p = progress(frames);
    const double held = p.table().get_number("stackslot" + number_to_string(slot));
    if (p.number(kStackActive) >= slot && held == item) add_global(frames, kGlobalScratch11, 1);
    if (item == kAnySlotItem && held == kAnySlotItem) set_global(frames, kGlobalScratch11, 1);
}
