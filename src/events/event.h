// The building blocks of the hubs: a handler is a (subscriber, member operation) pair, and an
// event is an ordered list of handlers that is replaced as a whole, by compare-and-swap, on
// every registration or removal.
//
//   GameManager::onEnterState.add(this, &BallScript::onEnterState);     // OnEnabled
//   GameManager::onEnterState.remove(this, &BallScript::onEnterState);  // OnDisabled
//   GameManager::enterState("PLAY");                                     // anyone, main thread
//
// Registration may happen on any thread. Raising happens on the main thread only: a raise
// reads the list with one plain load, so it needs no lock and no read-modify-write, and
// replaced lists are freed on the main thread once no raise and no registration can still
// be reading them.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstring>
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

template <class Signature>
class Handler;

// A subscriber object and one of its member operations. Two handlers are equal when they name
// the same object (as the class that declares the operation) and the same operation.
template <class R, class... Args>
class Handler<R(Args...)> {
public:
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Handler(T* subscriber, R (C::*operation)(Args...))
        : m_subscriber(static_cast<C*>(subscriber)), m_call(&callMember<C, R (C::*)(Args...)>) {
        store(operation);
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Handler(const T* subscriber, R (C::*operation)(Args...) const)
        : m_subscriber(const_cast<C*>(static_cast<const C*>(subscriber))),
          m_call(&callMember<const C, R (C::*)(Args...) const>) {
        store(operation);
    }

    R operator()(Args... args) const { return m_call(m_subscriber, m_operation, std::forward<Args>(args)...); }

    bool operator==(const Handler& other) const {
        return m_subscriber == other.m_subscriber && m_call == other.m_call &&
               std::memcmp(m_operation, other.m_operation, sizeof m_operation) == 0;
    }

    const void* subscriber() const { return m_subscriber; }

private:
    struct AnyClass;
    static constexpr size_t OPERATION_SIZE = sizeof(void (AnyClass::*)());

    template <class Op>
    void store(Op operation) {
        static_assert(sizeof(Op) <= OPERATION_SIZE && std::is_trivially_copyable_v<Op>);
        std::memset(m_operation, 0, sizeof m_operation);
        std::memcpy(m_operation, &operation, sizeof operation);
    }

    // One instantiation per declaring class, so the call pointer also tells the classes apart.
    template <class C, class Op>
    static R callMember(void* subscriber, const unsigned char* stored, Args... args) {
        Op operation;
        std::memcpy(&operation, stored, sizeof operation);
        return (static_cast<C*>(subscriber)->*operation)(std::forward<Args>(args)...);
    }

    using Call = R (*)(void*, const unsigned char*, Args...);

    void* m_subscriber;
    Call m_call;
    alignas(void*) unsigned char m_operation[OPERATION_SIZE];
};

namespace eventdetail {

// The head of one allocation holding a list of handlers; the handlers follow it.
struct ListHeader {
    ListHeader* nextRetired = nullptr;  // on the stack of replaced lists
    ListHeader* nextChain = nullptr;    // first lists of the chains taken off that stack
    size_t count = 0;
};

ListHeader* allocateList(size_t handlerSize, size_t capacity);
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

}  // namespace eventdetail

// Writes "<name> <arg> <arg>..." to the trace; formats nothing while the trace is off.
template <class... A>
void traceRaise(std::string_view name, const A&... args) {
    if (!mg::Trace::enabled()) return;
    std::string line(name);
    ((line += ' ', eventdetail::appendTraceArg(line, args)), ...);
    mg::Trace::write(line);
}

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
    template <class T, class Op>
    void add(T* subscriber, Op operation) {
        add(HandlerType(subscriber, operation));
    }

    // Removes the last registration equal to `handler`; nothing happens when there is none.
    void remove(const HandlerType& handler) {
        update([&](const ListHeader* current) -> std::optional<Change> {
            const HandlerType* items = handlers(current);
            for (size_t i = size(current); i-- > 0;)
                if (items[i] == handler) return Change{i, nullptr};
            return std::nullopt;
        });
    }
    template <class T, class Op>
    void remove(T* subscriber, Op operation) {
        remove(HandlerType(subscriber, operation));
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
    static_assert(alignof(HandlerType) <= alignof(ListHeader));

    static size_t size(const ListHeader* list) { return list ? list->count : 0; }
    static const HandlerType* handlers(const ListHeader* list) {
        return list ? std::launder(reinterpret_cast<const HandlerType*>(list + 1)) : nullptr;
    }

    // Calls every handler of the list as it is now, in order of registration; returns the
    // last handler's value, or nothing when there was no handler.
    auto raise(Args... args) {
        assert(eventdetail::onMainThread());
        RaiseScope scope(*this);
        const ListHeader* list = m_list.load(std::memory_order_acquire);
        const HandlerType* items = handlers(list);
        const size_t count = size(list);
        if constexpr (std::is_void_v<R>) {
            for (size_t i = 0; i < count; ++i) items[i](args...);
        } else {
            std::optional<R> last;
            for (size_t i = 0; i < count; ++i) last = items[i](args...);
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
            if (eventdetail::onMainThread() && event.m_raiseDepth == 0 && event.m_reclaimer.due())
                event.m_reclaimer.reclaim();
        }
    };

    // Raises nest (a handler may raise again); replaced lists wait for the outermost to end.
    struct RaiseScope {
        const Event& event;
        explicit RaiseScope(const Event& e) : event(e) { ++event.m_raiseDepth; }
        ~RaiseScope() {
            if (--event.m_raiseDepth == 0 && event.m_reclaimer.due()) event.m_reclaimer.reclaim();
        }
    };

    // The new list: the current one without the handler at `skip` (none when skip is past the
    // end), then `appended` if there is one.
    struct Change {
        size_t skip;
        const HandlerType* appended;
    };

    // The compare-and-swap loop: `plan` says how the list read last should change, or gives
    // nothing to leave it as it is.
    template <class Plan>
    void update(Plan&& plan) {
        WriterScope scope(*this);
        const ListHeader* current = m_list.load(std::memory_order_seq_cst);
        ListHeader* fresh = nullptr;
        size_t capacity = 0;
        for (;;) {
            std::optional<Change> change = plan(current);
            if (!change) break;
            const size_t oldCount = size(current);
            const size_t kept = change->skip < oldCount ? oldCount - 1 : oldCount;
            const size_t count = kept + (change->appended ? 1 : 0);
            ListHeader* next = nullptr;
            if (count > 0) {
                if (count > capacity) {
                    eventdetail::freeList(fresh);
                    capacity = count + 2;
                    fresh = eventdetail::allocateList(sizeof(HandlerType), capacity);
                }
                auto* out = reinterpret_cast<HandlerType*>(fresh + 1);
                const HandlerType* in = handlers(current);
                size_t n = 0;
                for (size_t i = 0; i < oldCount; ++i)
                    if (i != change->skip) new (out + n++) HandlerType(in[i]);
                if (change->appended) new (out + n++) HandlerType(*change->appended);
                fresh->count = n;
                next = fresh;
            }
            if (m_list.compare_exchange_weak(current, next, std::memory_order_seq_cst)) {
                if (next) fresh = nullptr;
                if (current) m_reclaimer.retire(const_cast<ListHeader*>(current));
                break;
            }
        }
        eventdetail::freeList(fresh);
    }

    std::atomic<const ListHeader*> m_list{nullptr};
    mutable eventdetail::ListReclaimer m_reclaimer;
    mutable int m_raiseDepth = 0;  // the raising thread's own count
};
