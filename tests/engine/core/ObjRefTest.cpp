// Weak handles across objects: null once the target is destroyed, typed, comparable.
#include "engine/core/ObjRef.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct Label : Component {
    int value = 0;
};

TEST(ObjRef, ReadsNullOnceItsTargetIsGone)
{
    TestApp t;
    ObjRef<Label> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(ObjRef<Label>(nullptr).Id(), ObjectId{});

    GameObject* go = GameObject::Create("labelled");
    Label* label = go->AddComponent<Label>();
    ObjRef<Label> ref(label);
    ObjRef<Component> base = ref;   // converts to a base type
    ObjRef<Label> copy = ref;
    // Written through one handle and read through its copy, which shows that both reach the same
    // component.
    ref->value = 5;
    EXPECT_EQ((*copy).value, 5);
    EXPECT_TRUE(ref == copy);
    EXPECT_TRUE(ref == label);
    EXPECT_EQ(base.Get(), label);

    GameObject::Destroy(go);
    EXPECT_TRUE(ref) << "live until the end of the frame";
    // Destroy only schedules the removal. The object and its component go when the frame ends, so
    // the handles turn null here and not at the Destroy call.
    t.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == copy) << "two null handles compare equal";

    GameObject* other = GameObject::Create("other");
    // The new component may take the slot just freed, yet the old handle must keep reading null.
    Label* reused = other->AddComponent<Label>();
    EXPECT_NE(ref.Get(), reused) << "a recycled slot does not revive the handle";
    // Reset leaves the same id as a handle that never had a target.
    copy.Reset();
    EXPECT_EQ(copy.Id(), ObjectId{});
}

} // namespace
} // namespace engine::test
