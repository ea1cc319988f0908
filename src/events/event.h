// The building blocks of the hubs: a handler is a (subscriber, member operation) pair, and an
// event is an ordered list of handlers that is replaced as a whole, by compare-and-swap, on
// every registration or removal.
//
//   GameManager::onEnterState.add<&BallScript::onEnterState>(this);     // OnEnabled
//   GameManager::onEnterState.remove<&BallScript::onEnterState>(this);  // OnDisabled
//   GameManager::enterState("PLAY");                                     // anyone, main thread
//
// Replaced lists share their handlers' storage where they can: a registration appends in the
// room after the list's end, and a removal of the first or the last handler takes a shorter run
// of the same storage, so a hub with thousands of subscribers is built and emptied without
// copies. Only a removal from the middle copies.
//
// A removal finds its handler through an index kept in the storage beside the handlers: per
// distinct handler, the latest slot that holds it, and per slot the previous slot holding the
// same handler. Slots are written once, so the index only grows (save that taking the last
// handler off steps its entry back), and it is written with the same compare-and-swap
// discipline as the lists, by whoever claimed the slot, before the list that holds it is
// published: a removal in either order costs a hash look-up, not a search, and raises never
// touch it. A writers' lock would have done as well for the look-up, but would have let a
// registration on another thread stall the main thread's own.
//
// The operation is a template argument, so a handler is two words and a raise makes one
// indirect call per handler, as a std::function would. Hubs define their raise operations in
// the class, so that a raise compiles to a short loop where it is made.
//
// Registration may happen on any thread. Raising happens on the main thread only: a raise
// reads the list with one plain load, so it needs no lock and no read-modify-write, and
// replaced lists are freed on the main thread once no raise and no registration can still
// be reading them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/services.h"

namespace mg {
class SceneObject;
}

namespace eventdetail {

// The class and signature of a member operation.
template <class Op>
struct OperationOf;
template <class C, class R, class... A>
struct OperationOf<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};
template <class C, class R, class... A>
struct OperationOf<R (C::*)(A...) noexcept> : OperationOf<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct OperationOf<R (C::*)(A...) const> {
    using Class = const C;
    using Signature = R(A...);
};
template <class C, class R, class... A>
struct OperationOf<R (C::*)(A...) const noexcept> : OperationOf<R (C::*)(A...) const> {};

}  // namespace eventdetail

namespace events {

template <class Signature>
class Handler;

// A subscriber object and one of its member operations. Two handlers are equal when they name
// the same object (as the class that declares the operation) and the same operation: each
// operation has its own call function, so the call pointer identifies it.
template <class R, class... Args>
class Handler<R(Args...)> {
public:
    template <auto Operation, class T>
    static Handler bind(T* subscriber) {
        using Info = eventdetail::OperationOf<decltype(Operation)>;
        using C = typename Info::Class;
        static_assert(std::is_same_v<typename Info::Signature, R(Args...)>,
                      "the operation's signature differs from the event's handler type");
        static_assert(std::is_base_of_v<std::remove_const_t<C>, std::remove_const_t<T>>,
                      "the subscriber does not have this operation");
        C* object = subscriber;
        return Handler(const_cast<std::remove_const_t<C>*>(object), &callMember<Operation, C>);
    }

    R operator()(Args... args) const { return m_call(m_subscriber, std::forward<Args>(args)...); }

    bool operator==(const Handler& other) const = default;

private:
    using Call = R (*)(void*, Args...);

    Handler(void* subscriber, Call call) : m_subscriber(subscriber), m_call(call) {}

    template <auto Operation, class C>
    static R callMember(void* subscriber, Args... args) {
        return (static_cast<C*>(subscriber)->*Operation)(std::forward<Args>(args)...);
    }

    void* m_subscriber;
    Call m_call;
};

}  // namespace events

namespace eventdetail {

// Room for handlers, shared by the lists that are runs of it. A slot is written once, by the
// registration that claimed it, before any list that holds it is published; so a list grows by
// claiming the slot after its end rather than by a copy, when no other list claimed it first.
// The slots are followed by the storage's index (see indexSlot).
struct Storage {
    std::atomic<size_t> used{0};  // slots claimed, from the start
    size_t capacity = 0;
    std::atomic<size_t> lists{0};  // lists that are runs of this storage
    size_t handlerSize = 0;
    size_t tableMask = 0;  // the index's hash table has tableMask + 1 entries
};

inline constexpr size_t NO_SLOT = ~size_t{0};

Storage* allocateStorage(size_t handlerSize, size_t capacity);
// Enters the handler just written to `slot` in the index. Called by the one registration that
// claimed the slot (or that fills a fresh storage), before it publishes a list holding it.
void indexSlot(Storage* storage, size_t slot);
// The last slot in [begin, end) that holds a handler equal to `handler` (compared as bytes),
// or NO_SLOT. Any thread, on a storage some list that it read still holds.
size_t lastSlotOf(const Storage* storage, const void* handler, size_t begin, size_t end);
// After a list that ended with `slot` was replaced by the run before it: steps the handler's
// entry back past the slot, so that emptying a list from its end walks nothing.
void forgetSlot(Storage* storage, size_t slot);

// One list of handlers: `count` slots of a storage from `start`. Lists are never changed once
// published; a registration publishes a new one.
struct ListHeader {
    ListHeader* nextRetired = nullptr;  // on the stack of replaced lists
    ListHeader* nextChain = nullptr;    // first lists of the chains taken off that stack
    Storage* storage = nullptr;
    size_t start = 0;
    size_t count = 0;
};

// A list of `count` slots of `storage` from `start`.
ListHeader* makeList(Storage* storage, size_t start, size_t count);
// Frees a list, and its storage with the last list of it.
void freeList(ListHeader* list);

// Chains of replaced lists taken off the stack at once, kept without walking them.
struct RetiredChains {
    ListHeader* first = nullptr;
    void add(ListHeader* chain) {
        if (!chain) return;
        chain->nextChain = first;
        first = chain;
    }
    void free();
};

// Frees the lists an event replaced, once no registration can still be reading them. A raise
// needs no announcement (raises and frees both happen on the main thread, never at once);
// registrations announce themselves in one of two epoch counters, so that a steady stream of
// them from other threads still lets old lists go.
class ListReclaimer {
public:
    constexpr ListReclaimer() = default;

    // Any thread, around a registration's reads of the list; enter() returns the slot.
    unsigned enter();
    void leave(unsigned slot);
    // A list that was replaced; called between enter() and leave().
    void retire(ListHeader* list);

    // Main thread, outside any raise of the event.
    bool due() const { return m_current.first || m_waiting.first || m_retired.load(std::memory_order_relaxed); }
    void reclaim();

private:
    std::atomic<ListHeader*> m_retired{nullptr};
    std::atomic<unsigned> m_epoch{0};
    std::atomic<int> m_active[2] = {};
    // Main thread only: lists taken in the current epoch, and those taken in the one before.
    RetiredChains m_current;
    RetiredChains m_waiting;
};

// Whether the caller runs on the thread that raises events (the program's main thread).
bool onMainThread();

// Trace text of one argument of a raise.
void appendTraceArg(std::string& line, bool value);
void appendTraceArg(std::string& line, int value);
void appendTraceArg(std::string& line, float value);
void appendTraceArg(std::string& line, std::string_view value);
void appendTraceArg(std::string& line, const mg::SceneObject* value);

// Writes "<name> <arg> <arg>..." to the trace; formats nothing while the trace is off. The
// check stays inline so that a raise with the trace off pays for one call, not a formatter.
template <class... A>
void writeTrace(std::string_view name, const A&... args) {
    std::string line(name);
    ((line += ' ', appendTraceArg(line, args)), ...);
    mg::Trace::write(line);
}
template <class... A>
inline void traceRaise(std::string_view name, const A&... args) {
    if (mg::Trace::enabled()) writeTrace(name, args...);
}

}  // namespace eventdetail

namespace events {

template <class Owner, class Signature>
class Event;

// An event of hub `Owner`; only the hub raises it, through its named raise operation.
// Meant for static storage: the lists are never freed at exit, so a removal made while the
// program shuts down stays safe.
template <class Owner, class R, class... Args>
class Event<Owner, R(Args...)> {
public:
    using HandlerType = Handler<R(Args...)>;

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends a handler; a pair added twice is called twice.
    void add(const HandlerType& handler) {
        update([&](const ListHeader* current) { return Change{size(current), &handler}; });
    }
    template <auto Operation, class T>
    void add(T* subscriber) {
        add(HandlerType::template bind<Operation>(subscriber));
    }

    // Removes the last registration equal to `handler`; nothing happens when there is none.
    void remove(const HandlerType& handler) {
        update([&](const ListHeader* current) -> std::optional<Change> {
            if (!current) return std::nullopt;
            // The last handler needs no look-up: subscribers often leave in the reverse order.
            if (handlers(current)[current->count - 1] == handler) return Change{current->count - 1, nullptr};
            const size_t slot =
                eventdetail::lastSlotOf(current->storage, &handler, current->start, current->start + current->count);
            if (slot == eventdetail::NO_SLOT) return std::nullopt;
            return Change{slot - current->start, nullptr};
        });
    }
    template <auto Operation, class T>
    void remove(T* subscriber) {
        remove(HandlerType::template bind<Operation>(subscriber));
    }

    // Number of registrations right now.
    size_t size() const {
        WriterScope scope(*this);
        return size(m_list.load(std::memory_order_seq_cst));
    }

private:
    friend Owner;
    using ListHeader = eventdetail::ListHeader;

    static_assert(std::is_trivially_copyable_v<HandlerType> && std::is_trivially_destructible_v<HandlerType>);
    // The index compares handlers as bytes, which is their equality only without padding.
    static_assert(std::has_unique_object_representations_v<HandlerType>);
    static_assert(alignof(HandlerType) <= alignof(eventdetail::Storage));

    static size_t size(const ListHeader* list) { return list ? list->count : 0; }
    static HandlerType* slots(eventdetail::Storage* storage) { return reinterpret_cast<HandlerType*>(storage + 1); }
    static const HandlerType* handlers(const ListHeader* list) {
        return list ? std::launder(slots(list->storage) + list->start) : nullptr;
    }

    // Calls every handler of the list as it is now, in order of registration; returns the
    // last handler's value, or nothing when there was no handler.
    auto raise(Args... args) {
        assert(eventdetail::onMainThread());
        // A raise from inside a handler of this event only reads; the outermost one marks the
        // raise, and reclaims replaced lists when it ends.
        const bool outermost = !m_raising;
        if (outermost) m_raising = true;
        struct Done {
            const Event& event;
            bool outermost;
            ~Done() {
                if (!outermost) return;
                event.m_raising = false;
                if (event.m_reclaimer.due()) event.m_reclaimer.reclaim();
            }
        } done{*this, outermost};
        const ListHeader* list = m_list.load(std::memory_order_acquire);
        const HandlerType* h = handlers(list);
        const HandlerType* end = h + size(list);
        if constexpr (std::is_void_v<R>) {
            for (; h != end; ++h) (*h)(args...);
        } else {
            std::optional<R> last;
            for (; h != end; ++h) last = (*h)(args...);
            return last;
        }
    }

    // A registration in progress: while any may read a list, that list is not freed.
    struct WriterScope {
        const Event& event;
        unsigned slot;
        explicit WriterScope(const Event& e) : event(e), slot(e.m_reclaimer.enter()) {}
        ~WriterScope() {
            event.m_reclaimer.leave(slot);
            // Only the raising thread may free, and only outside a raise of this event.
            if (eventdetail::onMainThread() && !event.m_raising && event.m_reclaimer.due()) event.m_reclaimer.reclaim();
        }
    };

    // The new list: the current one without the handler at `skip` (none when skip is past the
    // end), then `appended` if there is one.
    struct Change {
        size_t skip;
        const HandlerType* appended;
    };

    // The compare-and-swap loop: `plan` says how the list read last should change, or gives
    // nothing to leave it as it is. Nothing counts only while that list is still the current
    // one: the index may already have stepped back for a removal published since.
    template <class Plan>
    void update(Plan&& plan) {
        WriterScope scope(*this);
        const ListHeader* current = m_list.load(std::memory_order_seq_cst);
        for (;;) {
            std::optional<Change> change = plan(current);
            if (!change) {
                const ListHeader* now = m_list.load(std::memory_order_seq_cst);
                if (now == current) return;
                current = now;
                continue;
            }
            ListHeader* next = changed(current, *change);
            if (m_list.compare_exchange_weak(current, next, std::memory_order_seq_cst)) {
                if (!current) return;
                if (next && !change->appended && change->skip == current->count - 1)
                    eventdetail::forgetSlot(current->storage, current->start + change->skip);
                m_reclaimer.retire(const_cast<ListHeader*>(current));
                return;
            }
            eventdetail::freeList(next);  // never published
        }
    }

    // The list `current` becomes. Appending and dropping either end share the storage, so
    // that a hub with thousands of subscribers is built and emptied in time linear in them;
    // a removal from the middle copies.
    static ListHeader* changed(const ListHeader* current, const Change& change) {
        const size_t count = size(current);
        const bool removes = change.skip < count;
        if (removes && !change.appended) {
            if (count == 1) return nullptr;
            if (change.skip == count - 1) return eventdetail::makeList(current->storage, current->start, count - 1);
            if (change.skip == 0) return eventdetail::makeList(current->storage, current->start + 1, count - 1);
        }
        if (!removes && change.appended && current) {
            eventdetail::Storage* storage = current->storage;
            size_t end = current->start + count;
            if (end < storage->capacity &&
                storage->used.compare_exchange_strong(end, end + 1, std::memory_order_acq_rel)) {
                new (slots(storage) + end) HandlerType(*change.appended);
                eventdetail::indexSlot(storage, end);
                return eventdetail::makeList(storage, current->start, count + 1);
            }
        }
        // A fresh storage with room to grow by appending.
        const size_t kept = removes ? count - 1 : count;
        const size_t total = kept + (change.appended ? 1 : 0);
        if (total == 0) return nullptr;
        eventdetail::Storage* storage =
            eventdetail::allocateStorage(sizeof(HandlerType), std::max<size_t>(8, 2 * total));
        HandlerType* out = slots(storage);
        const HandlerType* in = handlers(current);
        size_t n = 0;
        for (size_t i = 0; i < count; ++i)
            if (i != change.skip) new (out + n++) HandlerType(in[i]);
        if (change.appended) new (out + n++) HandlerType(*change.appended);
        for (size_t i = 0; i < n; ++i) eventdetail::indexSlot(storage, i);
        storage->used.store(n, std::memory_order_relaxed);
        return eventdetail::makeList(storage, 0, n);
    }

    std::atomic<const ListHeader*> m_list{nullptr};
    mutable eventdetail::ListReclaimer m_reclaimer;
    mutable bool m_raising = false;  // the raising thread's own mark
};

}  // namespace events
