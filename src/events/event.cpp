#include "events/event.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <thread>

#include "core/scene_object.h"

namespace eventdetail {

namespace {
// Static initialisation runs on the program's main thread, the one the engine raises on.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

bool onMainThread() { return std::this_thread::get_id() == g_mainThread; }

namespace {

// A slot plus one, 0 for none; 32 bits keep the index small (a storage is refused past them).
using SlotRef = uint32_t;
constexpr size_t MAX_CAPACITY = UINT32_MAX - 1;

// An entry of a storage's index: one distinct handler. `key` is the first slot that held the
// handler (set once), `head` the latest that holds it.
struct IndexEntry {
    std::atomic<SlotRef> key{0};
    std::atomic<SlotRef> head{0};
};

size_t alignUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

size_t previousOffset(size_t handlerSize, size_t capacity) {
    return alignUp(sizeof(Storage) + handlerSize * capacity, alignof(SlotRef));
}

size_t tableOffset(size_t handlerSize, size_t capacity) {
    return alignUp(previousOffset(handlerSize, capacity) + sizeof(SlotRef) * capacity, alignof(IndexEntry));
}

const unsigned char* slotBytes(const Storage* storage, size_t slot) {
    return reinterpret_cast<const unsigned char*>(storage + 1) + slot * storage->handlerSize;
}

// Per slot, the previous slot (plus one) that holds the same handler. Written once, by the
// slot's claimer before its entry's release; read only after acquiring that entry.
SlotRef* previousSlots(const Storage* storage) {
    auto* base = reinterpret_cast<unsigned char*>(const_cast<Storage*>(storage));
    return reinterpret_cast<SlotRef*>(base + previousOffset(storage->handlerSize, storage->capacity));
}

IndexEntry* table(const Storage* storage) {
    auto* base = reinterpret_cast<unsigned char*>(const_cast<Storage*>(storage));
    return reinterpret_cast<IndexEntry*>(base + tableOffset(storage->handlerSize, storage->capacity));
}

size_t hashBytes(const unsigned char* bytes, size_t size) {
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (size_t i = 0; i < size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min(sizeof word, size - i));
        h ^= word;
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        h ^= h >> 31;
    }
    return static_cast<size_t>(h);
}

// The entry of `handler`, or the empty one where it would go; `found` says which, as read.
// The table has room for twice the slots, so a probe always ends.
IndexEntry* findEntry(const Storage* storage, const unsigned char* handler, bool& found) {
    IndexEntry* entries = table(storage);
    for (size_t i = hashBytes(handler, storage->handlerSize) & storage->tableMask;; i = (i + 1) & storage->tableMask) {
        SlotRef key = entries[i].key.load(std::memory_order_acquire);
        found = key != 0;
        if (!found || std::memcmp(slotBytes(storage, key - 1), handler, storage->handlerSize) == 0) return &entries[i];
    }
}

}  // namespace

Storage* allocateStorage(size_t handlerSize, size_t capacity) {
    if (capacity > MAX_CAPACITY) throw std::length_error("too many handlers on one event");
    size_t tableSize = 1;
    while (tableSize < 2 * capacity) tableSize *= 2;
    size_t total = tableOffset(handlerSize, capacity) + sizeof(IndexEntry) * tableSize;
    void* memory = ::operator new(total);
    auto* storage = new (memory) Storage;
    storage->capacity = capacity;
    storage->handlerSize = handlerSize;
    storage->tableMask = tableSize - 1;
    IndexEntry* entries = table(storage);
    for (size_t i = 0; i < tableSize; ++i) new (entries + i) IndexEntry;
    return storage;
}

void indexSlot(Storage* storage, size_t slot) {
    const unsigned char* handler = slotBytes(storage, slot);
    // Claims of one storage's slots follow each other (each needs the list the one before
    // published), so an empty entry found is this one's; the exchange only keeps that honest.
    bool found = false;
    IndexEntry* entry = findEntry(storage, handler, found);
    const auto self = static_cast<SlotRef>(slot + 1);
    SlotRef empty = 0;
    while (!found && !entry->key.compare_exchange_strong(empty, self, std::memory_order_acq_rel)) {
        entry = findEntry(storage, handler, found);
        empty = 0;
    }
    previousSlots(storage)[slot] = entry->head.load(std::memory_order_acquire);
    entry->head.store(self, std::memory_order_release);
}

size_t lastSlotOf(const Storage* storage, const void* handler, size_t begin, size_t end) {
    bool found = false;
    const IndexEntry* entry = findEntry(storage, static_cast<const unsigned char*>(handler), found);
    if (!found) return NO_SLOT;
    // Slots at or past the end belong to lists after this one that were replaced since (a
    // removal from the end steps the entry back, so there are few).
    const SlotRef* previous = previousSlots(storage);
    size_t slot = entry->head.load(std::memory_order_acquire);
    while (slot != 0 && slot - 1 >= end) slot = previous[slot - 1];
    if (slot == 0 || slot - 1 < begin) return NO_SLOT;
    return slot - 1;
}

void forgetSlot(Storage* storage, size_t slot) {
    // No list holds the slot any more, and no later one will: the storage cannot grow after
    // a removal from its end. A stale step back, racing this one, leaves the entry too late,
    // which look-ups walk past.
    bool found = false;
    IndexEntry* entry = findEntry(storage, slotBytes(storage, slot), found);
    entry->head.store(previousSlots(storage)[slot], std::memory_order_release);
}

ListHeader* makeList(Storage* storage, size_t start, size_t count) {
    storage->lists.fetch_add(1, std::memory_order_relaxed);
    auto* list = new ListHeader;
    list->storage = storage;
    list->start = start;
    list->count = count;
    return list;
}

void freeList(ListHeader* list) {
    if (!list) return;
    // Handlers are trivially destructible: the storage goes as plain memory.
    if (list->storage->lists.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        list->storage->~Storage();
        ::operator delete(list->storage);
    }
    delete list;
}

void RetiredChains::free() {
    while (ListHeader* chain = first) {
        first = chain->nextChain;
        while (chain) {
            ListHeader* next = chain->nextRetired;
            freeList(chain);
            chain = next;
        }
    }
}

unsigned ListReclaimer::enter() {
    // Counted under an epoch only once the epoch is seen unchanged after the count went up,
    // so the main thread never misses a registration that started before it moved on.
    for (;;) {
        unsigned epoch = m_epoch.load(std::memory_order_seq_cst);
        unsigned slot = epoch & 1u;
        m_active[slot].fetch_add(1, std::memory_order_seq_cst);
        if (m_epoch.load(std::memory_order_seq_cst) == epoch) return slot;
        m_active[slot].fetch_sub(1, std::memory_order_seq_cst);
    }
}

void ListReclaimer::leave(unsigned slot) { m_active[slot].fetch_sub(1, std::memory_order_seq_cst); }

void ListReclaimer::retire(ListHeader* list) {
    ListHeader* head = m_retired.load(std::memory_order_relaxed);
    do {
        list->nextRetired = head;
    } while (!m_retired.compare_exchange_weak(head, list, std::memory_order_seq_cst, std::memory_order_relaxed));
}

void ListReclaimer::reclaim() {
    // Every list taken here was replaced before it was taken: a registration that reads a list
    // after that reads a newer one. Only registrations already running may hold a taken one.
    m_current.add(m_retired.exchange(nullptr, std::memory_order_seq_cst));

    // Once the registrations of the epoch before this one have all left, the lists taken in
    // that epoch are unreachable and its counter may serve the next epoch. With no
    // registration running, two steps free everything.
    for (int step = 0; step < 2; ++step) {
        unsigned epoch = m_epoch.load(std::memory_order_seq_cst);
        if (m_active[(epoch - 1u) & 1u].load(std::memory_order_seq_cst) != 0) return;
        m_waiting.free();
        if (!m_current.first) return;
        m_waiting = m_current;
        m_current = {};
        m_epoch.store(epoch + 1u, std::memory_order_seq_cst);
    }
}

void appendTraceArg(std::string& line, bool value) { line += value ? "true" : "false"; }

void appendTraceArg(std::string& line, int value) {
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    line.append(buf, end);
}

void appendTraceArg(std::string& line, float value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    line.append(buf, end);
}

void appendTraceArg(std::string& line, std::string_view value) { line += value; }

void appendTraceArg(std::string& line, const mg::SceneObject* value) { line += value ? value->name() : "null"; }

}  // namespace eventdetail
