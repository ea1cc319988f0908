// Weak references to scene objects and components.
// Scene references (configured fields, bindings, peers found at run time) outlive nothing:
// when the target is destroyed the reference reads as empty instead of dangling.
#pragma once

#include <memory>

namespace mg {

// Base of everything a Ref can point at; the token reports whether the object still lives.
class Lifetime {
public:
    Lifetime() : m_alive(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { *m_alive = false; }

    const std::shared_ptr<bool>& lifeToken() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    void reset(T* target = nullptr) {
        m_target = target;
        m_alive = target ? static_cast<const Lifetime*>(target)->lifeToken() : nullptr;
    }

    T* get() const { return (m_alive && *m_alive) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* m_target = nullptr;
    std::shared_ptr<bool> m_alive;
};

}  // namespace mg
