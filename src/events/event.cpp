#include "events/event.h"

#include <charconv>
#include <new>
#include <thread>

#include "core/scene_object.h"

namespace eventdetail {

namespace {
// Static initialisation runs on the program's main thread, the one the engine raises on.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

bool onMainThread() { return std::this_thread::get_id() == g_mainThread; }

Storage* allocateStorage(size_t handlerSize, size_t capacity) {
    void* memory = ::operator new(sizeof(Storage) + handlerSize * capacity);
    auto* storage = new (memory) Storage;
    storage->capacity = capacity;
    return storage;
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
