#pragma once
// ObjectPool<Block>: fixed-size blocks handed out from chunks of 32, 64,
// 128, ... blocks. Blocks come back on dispose and are reused last in,
// first out; neither chunks nor blocks ever go back to the heap, so event
// code can create and destroy instances at a pointer pop each.
//
// One pool per block type: the instance kinds (Sprite, PatternBackdrop,
// Array, ...), the alterables blocks and the effect-parameter tables all
// use this one mechanism.
#include <cstddef>
#include <new>
#include <utility>

template <typename Block>
class ObjectPool {
public:
    constexpr ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The process-wide pool of this block type. Trivially destructible, so
    // that blocks released by other static objects at exit still find it.
    static ObjectPool& instance() {
        static constinit ObjectPool pool;
        return pool;
    }

    // A block of sizeof(Block) bytes, uninitialised.
    void* allocate() {
        if (free_count_ == 0) {
            grow();
        }
        --free_count_;
        return items_[free_count_];
    }

    // The block goes back on the stack; the pointer array always has room
    // for every block ever made, so this never allocates.
    void release(void* block) { items_[free_count_++] = block; }

    int free_count() const { return free_count_; }
    int total() const { return total_; }
    int next_chunk() const { return next_chunk_ == 0 ? kFirstChunk : next_chunk_; }

private:
    static constexpr int kFirstChunk = 32;

    void grow() {
        if (next_chunk_ == 0) {
            next_chunk_ = kFirstChunk;
        }
        const int chunk = next_chunk_;
        auto* blocks = static_cast<Block*>(
            ::operator new(sizeof(Block) * static_cast<std::size_t>(chunk), std::align_val_t{alignof(Block)}));
        void** items = new void*[static_cast<std::size_t>(total_ + chunk)];
        // Only free blocks are in the array; the pool is empty when it grows.
        delete[] items_;
        items_ = items;
        total_ += chunk;
        for (int i = 0; i < chunk; ++i) {
            items_[free_count_++] = blocks + i;
        }
        next_chunk_ *= 2;
    }

    void** items_ = nullptr;
    int free_count_ = 0;
    int total_ = 0;
    int next_chunk_ = 0;
};

// Constructs a T in a block of Kind's pool. T is Kind or a type derived from
// it that adds no storage (the generated object types only fill static data).
template <typename Kind, typename T = Kind, typename... Args>
T* create_in_pool(Args&&... args) {
    static_assert(sizeof(T) <= sizeof(Kind) && alignof(T) <= alignof(Kind),
                  "a pooled type must fit its kind's block");
    void* block = ObjectPool<Kind>::instance().allocate();
    return ::new (block) T(std::forward<Args>(args)...);
}

// Runs the (virtual) destructor, then returns the block to Kind's pool.
template <typename Kind>
void dispose_to_pool(Kind* object) {
    object->~Kind();
    ObjectPool<Kind>::instance().release(object);
}
