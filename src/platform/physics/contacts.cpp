// Which pairs touch after a step, and the begin, stay, end and trigger hooks sent for them.
#include "platform/physics/engine.h"

namespace mg {

using physics_detail::firstTouch;
using physics_detail::mayPair;
using physics_detail::touchWanted;

// Turns Bullet's manifolds into pairs that last across steps. m_pairs remembers who touched
// before, and the step number stamped on each pair tells which still do; from the difference come
// the begin, stay and end events that deliver sends later.
void PhysicsWorld::collectContacts() {
    ++m_step;
    std::vector<Event>& queue = m_stepEvents;
    queue.clear();
    // After the swap m_events is empty, so the queuePairEvents calls below fill it with this
    // step's events alone.
    queue.swap(m_events);  // anything already waiting goes first
    auto& d = m_engine->dispatcher;
    const int manifolds = d.getNumManifolds();
    std::vector<std::pair<uint64_t, bool>>& touched = m_touched;  // pair, and whether it is new
    touched.clear();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        PhysicsRecord* r0 = recordOf(m->getBody0());
        PhysicsRecord* r1 = recordOf(m->getBody1());
        if (!r0 || !r1 || !mayPair(*r0, *r1) || !touchWanted(*r0, *r1)) continue;
        const btManifoldPoint* touch = firstTouch(*m);
        if (!touch) continue;
        const btManifoldPoint& pt = *touch;
        const bool swapped = r0->id > r1->id;
        PhysicsRecord* a = swapped ? r1 : r0;
        PhysicsRecord* b = swapped ? r0 : r1;
        // The lower id always takes the high half, so both body orders give one key: ids 7 and 3
        // make a = 3, b = 7 and the key 3 * 2^32 + 7.
        const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
        auto [it, fresh] = m_pairs.try_emplace(key);
        Pair& p = it->second;
        if (!fresh && p.seen == m_step) continue;  // a second manifold of the same two
        p.a = a;
        p.b = b;
        if (fresh) {
            // Whether the pair is a trigger is settled when it begins and kept until it ends, so
            // its exit is of the same kind as its entry.
            p.trigger = a->trigger || b->trigger;
            ++a->pairs;
            ++b->pairs;
        }
        p.seen = m_step;
        // Bullet's normal points from body 1 towards body 0; ours from b towards a.
        p.normal = fromBt(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
        p.point = fromBt(pt.getPositionWorldOnB());
        p.partA = a->partCollider(swapped ? pt.m_index1 : pt.m_index0);
        p.partB = b->partCollider(swapped ? pt.m_index0 : pt.m_index1);
        touched.emplace_back(key, fresh);
    }
    // Pairs no manifold touches any more end before anything begins, so a ball passing from
    // one volume into the next leaves the first before it enters the second.
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        // A pair without this step's stamp was not touched. Its end event reads both records, so
        // they must still exist here.
        if (it->second.seen != m_step) {
            queuePairEvents(it->first, it->second, false, true);
            --it->second.a->pairs;
            --it->second.b->pairs;
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, fresh] : touched) {
        const Pair& p = m_pairs.at(key);
        // A lasting trigger pair queues nothing, as triggers have no stay hook; a lasting contact
        // queues a stay.
        if (fresh || !p.trigger) queuePairEvents(key, p, fresh, false);
    }
    // The waiting events sit in queue, so appending the new ones keeps the order. The swap puts
    // the whole list back in m_events and leaves the other buffer empty for the next step.
    queue.insert(queue.end(), std::make_move_iterator(m_events.begin()), std::make_move_iterator(m_events.end()));
    m_events.swap(queue);
    queue.clear();
}

// Ends every pair of one record, queuing the exits while both records can still be read. Each
// erase lowers r.pairs, so the scan stops once the last pair is gone, and a record with none costs
// no scan.
void PhysicsWorld::endPairsOf(PhysicsRecord& r) {
    for (auto it = m_pairs.begin(); r.pairs > 0 && it != m_pairs.end();) {
        if (it->second.a == &r || it->second.b == &r) {
            queuePairEvents(it->first, it->second, false, true);
            --it->second.a->pairs;
            --it->second.b->pairs;
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
Vec3 velocityOf(const PhysicsRecord& r) { return r.rigid ? fromBt(r.rigid->getLinearVelocity()) : Vec3(); }
PhysicsBody* bodyOf(const PhysicsRecord& r) { return r.body ? r.body : r.carrier.get(); }
}  // namespace

// Queues two events for a pair, one told from each side. The second swaps self and other and
// negates the normal and the relative velocity, so each side sees the contact from its own view.
void PhysicsWorld::queuePairEvents(uint64_t key, const Pair& p, bool begin, bool end) {
    EventKind kind = p.trigger ? (end ? EventKind::TriggerExit : EventKind::TriggerEnter)
                               : (end     ? EventKind::ContactEnd
                                  : begin ? EventKind::ContactBegin
                                          : EventKind::ContactStay);
    // A stay carries only the key and the side, and deliver looks up the rest. The other kinds
    // carry their data along, since an ended pair is erased from m_pairs right after this call.
    if (kind == EventKind::ContactStay) {
        m_events.push_back(Event{kind, key, true, {}, {}, {}, {}, {}, 0, {}, {}, {}});
        m_events.push_back(Event{kind, key, false, {}, {}, {}, {}, {}, 0, {}, {}, {}});
        return;
    }
    const Vec3 va = velocityOf(*p.a);
    const Vec3 vb = velocityOf(*p.b);
    m_events.push_back(Event{kind, key, true, p.a->object, p.b->object, p.partA, p.partB, bodyOf(*p.b),
                             p.b->object->layer(), p.point, p.normal, va - vb});
    m_events.push_back(Event{kind, key, false, p.b->object, p.a->object, p.partB, p.partA, bodyOf(*p.a),
                             p.a->object->layer(), p.point, -p.normal, vb - va});
}

void PhysicsWorld::deliver() {
    // Hooks may enable, disable or move anything; what they cause is queued and sent from here.
    if (m_delivering) return;
    m_delivering = true;
    // Hooks may append to m_events and make it reallocate, so the loop goes by index, rereads the
    // size and moves each event out before any hook runs. Appended events are reached in the same
    // loop.
    for (size_t i = 0; i < m_events.size(); ++i) {
        Event e = std::move(m_events[i]);
        SceneObject* self = nullptr;
        Collider* otherCollider = nullptr;
        Contact c;
        if (e.kind == EventKind::ContactStay) {
            auto it = m_pairs.find(e.pair);
            // An earlier hook may have ended the pair since the stay was queued; then there is
            // nothing left to report.
            if (it == m_pairs.end()) continue;
            const Pair& p = it->second;
            const PhysicsRecord& me = e.sideA ? *p.a : *p.b;
            const PhysicsRecord& them = e.sideA ? *p.b : *p.a;
            self = me.object;
            otherCollider = (e.sideA ? p.partB : p.partA).get();
            c = Contact{them.object,
                        them.object->layer(),
                        (e.sideA ? p.partA : p.partB).get(),
                        otherCollider,
                        bodyOf(them),
                        p.point,
                        e.sideA ? p.normal : -p.normal,
                        velocityOf(me) - velocityOf(them)};
        } else {
            self = e.self.get();
            otherCollider = e.otherCollider.get();
            c = Contact{e.other.get(),     e.otherLayer, e.collider.get(), otherCollider,
                        e.otherBody.get(), e.point,      e.normal,         e.relativeVelocity};
        }
        if (!self) continue;
        const bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
        // The trigger hooks take the collider by reference, so a null one cannot be passed on.
        // Contact hooks get pointers and are still called.
        if (trigger && !otherCollider) continue;
        // By index: a hook may add components to the object.
        for (size_t k = 0; k < self->components().size(); ++k) {
            Component* comp = self->components()[k].get();
            // Checked for each component just before its call, because the hook before it may have
            // switched it off.
            if (!comp->isActiveAndEnabled()) continue;
            switch (e.kind) {
                case EventKind::ContactBegin: comp->OnContactBegin(c); break;
                case EventKind::ContactStay: comp->OnContactStay(c); break;
                case EventKind::ContactEnd: comp->OnContactEnd(c); break;
                case EventKind::TriggerEnter: comp->OnTriggerEnter(*otherCollider); break;
                case EventKind::TriggerExit: comp->OnTriggerExit(*otherCollider); break;
            }
        }
    }
    m_events.clear();
    m_delivering = false;
}

}  // namespace mg
