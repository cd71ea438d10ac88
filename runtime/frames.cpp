/*
 * Drives the running frame and owns the life of its instances. A new instance goes onto a layer at
 * once and waits in new_instances until a commit joins it to its lists; a destroyed one waits in
 * destroy_queue until the next tick's pass unlists, unlinks and disposes it. new_instances_by_type
 * mirrors the first queue and must change with it, because the type limit is judged from lists and
 * queue together. Events run after the destroy pass, and the scroll they request is applied last.
 * clear_frame empties all this for the next frame, apart from lists with kept instances.
 */
#include "runtime/frames.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <utility>

#include "runtime/collision.h"
#include "runtime/default_instances.h"
#include "runtime/log.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"

namespace frames_cpp {

void select_no_frame_class(Frames& frames, int) { frames.frame_class = nullptr; }

void stay_windowed_or_fullscreen(bool) {}

void no_default_lists(Frames&) {}

}  // namespace frames_cpp

const FramesSlotTable base_frames_slots = {
    update_sprite_lists,
    frames_cpp::select_no_frame_class,
    frames_cpp::no_default_lists,
};

const AppSlotTable base_app_slots = {
    frames_cpp::stay_windowed_or_fullscreen,
};

void update_sprite_lists(Frames& frames) {
    for (int t : frames.sprite_lists()) {
        ObjectList& list = frames.list(t);
        for (int i = 1; i < list.count(); ++i) {
            // The unchecked cast relies on sprite_lists: a list whose default is the default
            // sprite must hold nothing but sprites.
            static_cast<Sprite*>(list.instance(i))->update_animation();
        }
    }
}

Frames::Frames() = default;

Frames::~Frames() = default;

void Frames::set_list_default(int list_index, FrameObject* instance) {
    list(list_index).set_default_instance(instance);
    // The cached sprite lists are derived from the defaults, so they are worked out again at the
    // next call.
    sprite_lists_known_ = false;
}

const std::vector<int>& Frames::sprite_lists() {
    if (!sprite_lists_known_) {
        sprite_lists_.clear();
        const FrameObject* sprite_default = &default_sprite_instance();
        // Qualifier lists are left out, since their members also stand in a type list and would be
        // animated twice a tick.
        for (int t = 0; t < kTypeListCount; ++t) {
            if (list(t).default_instance() == sprite_default) {
                sprite_lists_.push_back(t);
            }
        }
        sprite_lists_known_ = true;
    }
    return sprite_lists_;
}

bool Frames::tick() {
    // clear_frame sets loop_count back to 0, so the first tick after it takes the start path. That
    // path makes no destroy pass: what the start handlers destroy goes in the second tick.
    if (loop_count == 0) {
        if (frame_class != nullptr) {
            frame_class->on_start(*this);
        }
        update_sprite_animations();
        if (frame_class != nullptr) {
            frame_class->after_start(*this);
        }
    } else {
        if (frame_class != nullptr) {
            frame_class->on_tick_begin(*this);
        }
        update_sprite_animations();
        // Running before the events means that an instance destroyed by one tick's events is gone
        // when the next tick's events begin, yet stays valid for the rest of its own tick.
        process_destroy_queue();
    }
    if (frame_class != nullptr) {
        frame_class->handle_events(*this);
    }
    update_scroll();
    // Cleared after the events, so that a key press is seen by one tick alone.
    key_pressed_this_loop = -1;
    frame_time += frame_delta;
    loop_count += 1;
    return !end_application;
}

void Frames::update_scroll() {
    if (requested_scroll_x == scroll_x && requested_scroll_y == scroll_y) {
        return;
    }
    scroll_x = requested_scroll_x;
    scroll_y = requested_scroll_y;
    for (const auto& l : layers) {
        // The layer gets the part of the scroll that its parallax does not take: scroll 1000 with
        // parallax 0.25 gives 750, with parallax 1 gives 0.
        l->scroll_x = scroll_x - double_to_int(static_cast<double>(scroll_x) * l->parallax_x);
        l->scroll_y = scroll_y - double_to_int(static_cast<double>(scroll_y) * l->parallax_y);
        l->update_position();
    }
}

void Frames::clear_frame() {
    // Instances placed since the last commit are in no list: dispose them
    // while their layers still exist.
    std::vector<FrameObject*> pending;
    // Swapping empties the member first, so dispose_instances has no queue left to filter and no
    // counts to lower; the counts are zeroed in one go instead.
    pending.swap(new_instances);
    new_instances_by_type.fill(0);
    dispose_instances(pending);

    for (int t = 0; t < kTypeListCount; ++t) {
        ObjectList& type_list = list(t);
        bool kept = false;
        for (int i = 1; i < type_list.count(); ++i) {
            // One kept instance is enough to keep the whole type list.
            if ((type_list.instance(i)->flags & FrameObject::kKeptAcrossFrames) != 0) {
                kept = true;
                break;
            }
        }
        if (kept) {
            // The list stays as it is; its instances lose their layer.
            for (int i = 1; i < type_list.count(); ++i) {
                FrameObject* instance = type_list.instance(i);
                // The layers are freed below, so the links into them must go. A proxy of -1 marks
                // the shape as being in no grid, which lets a later placement add it to a new one.
                instance->layer = nullptr;
                instance->prev = nullptr;
                instance->next = nullptr;
                if (instance->shape != nullptr) {
                    instance->shape->proxy = -1;
                }
            }
            continue;
        }
        for (int i = 1; i < type_list.count(); ++i) {
            FrameObject* instance = type_list.instance(i);
            // A null prev means that the instance is not linked in its layer; the other unlink
            // sites make the same test.
            if (instance->layer != nullptr && instance->prev != nullptr) {
                instance->layer->unlink(*instance);
            }
            instance->dispose();
        }
        type_list.reset();
    }
    for (int q = kTypeListCount; q < kObjectListCount; ++q) {
        // These lists repeat instances of the type lists, so they are emptied without disposing
        // anything; doing so would free an instance twice.
        list(q).reset();
    }
    // Must come after the loops above, which still unlink instances from these layers.
    layers.clear();
    destroy_queue.clear();
    next_frame = -1;
    loop_count = 0;
    type_list_full_logged = false;
    requested_scroll_x = requested_scroll_y = 0;
    scroll_x = scroll_y = 0;
    frame_time = 0.0;
}

void Frames::resize_layers(int count) {
    const auto n = static_cast<std::size_t>(std::max(0, count));
    const std::size_t old = layers.size();
    layers.resize(n);
    // Growing the vector leaves null pointers in the new places, and layer() dereferences without
    // a check, so each one is filled here. Layers that were already there stay as they are.
    for (std::size_t i = old; i < n; ++i) {
        layers[i] = std::make_unique<Layer>();
    }
}

Layer& Frames::setup_layer(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a,
                           std::uint8_t flag_b, const std::string& name) {
    Layer& l = layer(index);
    l.setup(index, parallax_x, parallax_y, visible, flag_a, flag_b, frame_width, frame_height);
    l.name = name;
    return l;
}

namespace frames_cpp {

// Steps shared by the add operations and `place_instance`: the instance is
// on the layer, in front, with its shape and grid proxy.
void place_on_layer(Frames& frames, FrameObject& instance, Layer& layer) {
    instance.frames = &frames;
    instance.layer = &layer;
    layer.append_instance(instance);
    if (instance.shape != nullptr) {
        // The box is brought up to date before the grid takes it. The proxy test keeps a shape
        // that is already in a grid from being added a second time.
        instance.shape->update();
        if (instance.shape->proxy < 0) {
            instance.shape->proxy = layer.grid.add_proxy(&instance, instance.shape->box);
        }
    }
}

std::string lower_copy(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char above 0x7f can be; hence
        // the unsigned char step.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace frames_cpp

FrameObject* Frames::add_instance(FrameObject* instance, int layer_index) {
    if (layers.empty()) {
        // No frame is set up: the instance waits on the layer that is never drawn.
        return add_instance_to_layer(instance, placeholder_layer());
    }
    // With three layers, index -1 lands on layer 0 and index 9 on layer 2.
    const int index = std::max(0, std::min(layer_index, layer_count() - 1));
    return add_instance_to_layer(instance, layer(index));
}

FrameObject* Frames::add_instance_on_named_layer(FrameObject* instance, const std::string& layer_name) {
    return add_instance(instance, find_layer(layer_name));
}

FrameObject* Frames::add_instance_on_layer_value(FrameObject* instance, const Value& layer_value) {
    return add_instance(instance, find_layer_by_value(layer_value));
}

FrameObject* Frames::add_instance_to_layer(FrameObject* instance, Layer& target) {
    frames_cpp::place_on_layer(*this, *instance, target);
    new_instances.push_back(instance);
    count_new_instance(*instance, 1);
    return instance;
}

FrameObject* Frames::place_instance(FrameObject* instance, Layer& target) {
    frames_cpp::place_on_layer(*this, *instance, target);
    // Bypasses the queue, so the instance is never counted as new and the type limit is not
    // checked here.
    instance->add_to_object_lists();
    return instance;
}

void Frames::count_new_instance(const FrameObject& instance, int change) {
    // Types without a type list have no counter, so they are passed over.
    if (instance.type_id >= 0 && instance.type_id < kTypeListCount) {
        new_instances_by_type[static_cast<std::size_t>(instance.type_id)] += change;
    }
}

bool Frames::type_list_full(int type_id) const {
    const auto index = static_cast<std::size_t>(type_id);
    // With 16380 listed and 4 waiting the answer is already true. The type id must be a valid type
    // list index, as it is not checked.
    return object_lists[index].instance_count() + new_instances_by_type[index] >= kMaxTypeInstances;
}

void Frames::commit_new_instances() {
    for (FrameObject* instance : new_instances) {
        // The instance moves from the waiting count to the list's own count, so that
        // type_list_full does not count it twice.
        count_new_instance(*instance, -1);
        instance->add_to_object_lists();
        // Tested after joining: number 16384 stays, number 16385 is destroyed. destroy only queues
        // it, so the instance remains valid and new_instances is not altered during the loop.
        if (list(instance->type_id).instance_count() > kMaxTypeInstances) {
            instance->destroy();
            if (!type_list_full_logged) {
                type_list_full_logged = true;
                log_line("Too many instances, the newest not kept: object type ", instance->type_id);
            }
        }
    }
    new_instances.clear();
}

void Frames::dispose_instance(FrameObject* instance) { dispose_instances({&instance, 1}); }

void Frames::dispose_instances(std::span<FrameObject* const> instances) {
    // Each list loses its instances in the order given, all in one pass;
    // lists do not depend on each other, so they end as they would have.
    std::vector<std::pair<int, FrameObject*>> removals;
    for (FrameObject* instance : instances) {
        // One entry for each list the instance is in: type 5 with qualifiers 269 and 270 gives
        // entries for lists 5, 269 and 270.
        removals.emplace_back(instance->type_id, instance);
        if (instance->qualifiers != nullptr) {
            for (const int* q = instance->qualifiers; *q != 0; ++q) {
                removals.emplace_back(*q, instance);
            }
        }
    }
    // The sort groups the entries by list. It has to be stable, because the comparison ignores the
    // instance and each list must lose its members in the given order.
    std::stable_sort(removals.begin(), removals.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FrameObject*> leaving;
    for (auto run = removals.begin(); run != removals.end();) {
        const int list_index = run->first;
        leaving.clear();
        // Advances the outer iterator through one list's run. The first entry always matches its
        // own index, so each round makes progress.
        for (; run != removals.end() && run->first == list_index; ++run) {
            leaving.push_back(run->second);
        }
        list(list_index).remove_each(leaving);
    }
    // One created after the last commit must not be committed once freed:
    // its first place in the queue goes, the others keep their order.
    if (!new_instances.empty()) {
        std::unordered_set<FrameObject*> freed(instances.begin(), instances.end());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < new_instances.size(); ++i) {
            // erase returns 1 only the first time a pointer is met, so a repeated entry further on
            // stays queued.
            if (freed.erase(new_instances[i]) == 0) {
                new_instances[kept++] = new_instances[i];
            } else {
                count_new_instance(*new_instances[i], -1);
            }
        }
        new_instances.resize(kept);
    }
    // Disposal comes last because the steps above still read type ids and qualifiers from the
    // instances.
    for (FrameObject* instance : instances) {
        // An instance kept across a frame change has no layer any more.
        if (instance->layer != nullptr && instance->prev != nullptr) {
            instance->layer->unlink(*instance);
        }
        instance->dispose();
    }
}

void Frames::process_destroy_queue() {
    // The span looks straight into destroy_queue, so the queue must not grow during the pass.
    // Clearing it afterwards keeps the next tick from disposing the same pointers again.
    dispose_instances(destroy_queue);
    destroy_queue.clear();
}

int Frames::find_layer(const std::string& name) {
    const std::string wanted = frames_cpp::lower_copy(name);
    for (int i = 0; i < layer_count(); ++i) {
        // The lowest index wins when several layers share a name.
        if (frames_cpp::lower_copy(layer(i).name) == wanted) {
            return i;
        }
    }
    log_line("Could not find layer: ", name);
    return 0;
}

int Frames::find_layer_by_value(const Value& layer_value) {
    if (layer_value.is_string()) {
        return find_layer(layer_value.text());
    }
    // A number is taken as a 0-based index and returned unclamped; add_instance brings it into
    // range.
    return double_to_int(layer_value.get_raw_number());
}

void Frames::move_to_layer(FrameObject& instance, int index) {
    if ((instance.flags & FrameObject::kBackground) != 0) {
        log_line("Cannot move background object layer");
        return;
    }
    if (layers.empty()) {
        return;
    }
    index = std::max(0, std::min(index, layer_count() - 1));
    Layer& target = layer(index);
    // Nothing is relinked on the same layer, so the z-order there stays unchanged.
    if (instance.layer == &target) {
        return;
    }
    if (instance.layer != nullptr && instance.prev != nullptr) {
        instance.layer->unlink(instance);
    }
    // The proxy belongs to the old layer's grid, so it is removed while instance.layer still
    // points there. The new one is added after set_position, from the box as it then stands.
    if (instance.shape != nullptr && instance.shape->proxy >= 0) {
        instance.shape->remove_proxy();
    }
    target.append_instance(instance);
    instance.layer = &target;
    instance.set_position(instance.x, instance.y);
    if (instance.shape != nullptr && instance.shape->proxy < 0) {
        instance.shape->proxy = target.grid.add_proxy(&instance, instance.shape->box);
    }
}

// setup_layer passes this size on to the layer, so set it before setting up a frame's layers.
void Frames::set_frame_size(int width, int height) {
    frame_width = frame_width_copy = width;
    frame_height = frame_height_copy = height;
    log_string("Set frame size: ");
    log_int(width);
    log_string(" ");
    log_int(height);
    log_char('\n');
}

// 640 is half the view width and 0.5 is for rounding: a centre of 1000 gives 360.5 before
// conversion. The result is not held within the frame.
void Frames::set_scroll_x(double centre_x) { requested_scroll_x = double_to_int(centre_x + 0.5 - 640.0); }

void Frames::set_scroll_y(double centre_y) { requested_scroll_y = double_to_int(centre_y + 0.5 - 360.0); }

// Uses the applied scroll, so a scroll requested in this tick does not shift the mouse position
// until update_scroll has run.
int Frames::get_mouse_x() const { return scroll_x + mouse_x; }

int Frames::get_mouse_y() const { return scroll_y + mouse_y; }
