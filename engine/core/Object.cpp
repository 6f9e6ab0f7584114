#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {

// The process-wide object table. Slot 0 is never handed out, so ObjectId{} reads as "no object".
// A freed slot keeps its generation bumped, so ids of the object that held it stop matching.
// Main thread only, like every Object.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};   // index 0 reserved
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object()
{
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    m_id = ObjectId{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId()
{
    if (m_released) return;
    ObjectTable& t = Table();
    Slot& slot = t.slots[m_id.index];
    assert(slot.object == this && "Object table slot does not hold this object");
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;   // wrapped: 0 stays unused so no stale id can match
    t.freeList.push_back(m_id.index);
    --t.live;
    m_released = true;
}

Object* Object::FromId(ObjectId id)
{
    if (!id) return nullptr;
    const ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

} // namespace engine
