#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Identity of a live engine object: a slot index plus the generation the slot had when the object took it.
/// A destroyed object's slot gets a new generation, so an old id never names a newer object.
struct ObjectId {
    uint32_t index = 0;       ///< 0 is never a live object
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

/// Base of GameObject and Component: something that has an id and can be destroyed (deferred).
/// Objects register in the process-wide object table on construction and leave it on destruction; that
/// table is what lets an ObjRef read as null after its target is gone. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId InstanceId() const { return m_id; }
    /// True between a Destroy request and the end of the frame that carries it out.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    /// The object whose id this is, or null when it has been destroyed. O(1).
    static Object* FromId(ObjectId id);
    /// Number of live objects (for tests and leak checks).
    static size_t LiveCount();

protected:
    friend class GameObject;
    friend class SceneManager;
    /// Takes the object out of the table early (before its destructor runs), so every ObjRef to it reads
    /// null while the destruction hooks of its owner are still running. Idempotent.
    void ReleaseId();
    bool m_destroyRequested = false;

private:
    ObjectId m_id;             // kept after ReleaseId: the id a dying object had
    bool m_released = false;
};

} // namespace engine
