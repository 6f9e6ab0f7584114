// The object table: ids are slot + generation, looked up in O(1), and never name a later object.
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

struct Plain : Object {};

TEST(ObjectTable, IdsNameOnlyTheObjectThatTookThem)
{
    // Counts are taken relative to this value, since other objects may already be alive in the
    // process.
    const size_t before = Object::LiveCount();
    auto a = std::make_unique<Plain>();
    auto b = std::make_unique<Plain>();
    // Copied out because the id is looked up again after its object is gone.
    const ObjectId idA = a->InstanceId();
    EXPECT_TRUE(idA);
    EXPECT_NE(idA, b->InstanceId());
    EXPECT_EQ(Object::FromId(idA), a.get());
    EXPECT_EQ(Object::LiveCount(), before + 2);

    a.reset();
    EXPECT_EQ(Object::FromId(idA), nullptr);
    auto c = std::make_unique<Plain>();   // takes the freed slot
    EXPECT_EQ(c->InstanceId().index, idA.index) << "slots are reused";
    EXPECT_NE(c->InstanceId().generation, idA.generation);
    EXPECT_EQ(Object::FromId(idA), nullptr) << "an old id never names the newer object";
    EXPECT_EQ(Object::FromId(c->InstanceId()), c.get());
    EXPECT_EQ(Object::LiveCount(), before + 2);
}

TEST(ObjectTable, InvalidIdsReadNull)
{
    EXPECT_EQ(Object::FromId(ObjectId{}), nullptr);
    EXPECT_EQ(Object::FromId(ObjectId{0xFFFFFFu, 1}), nullptr) << "an index past the table";
    Plain p;
    // The slot is in use, but the generation is one too high, so a lookup that checked only the
    // index would wrongly return p.
    EXPECT_EQ(Object::FromId(ObjectId{p.InstanceId().index, p.InstanceId().generation + 1}), nullptr);
}

TEST(ObjectTable, ManyObjectsKeepDistinctIds)
{
    std::vector<std::unique_ptr<Plain>> many;
    for (int i = 0; i < 1000; ++i) many.push_back(std::make_unique<Plain>());
    for (auto& o : many) ASSERT_EQ(Object::FromId(o->InstanceId()), o.get());
    // Frees the 500 objects at even positions. The 500 left must still resolve to themselves, so
    // freeing a slot may not move or renumber its neighbours.
    for (size_t i = 0; i < many.size(); i += 2) many[i].reset();
    for (size_t i = 1; i < many.size(); i += 2) ASSERT_EQ(Object::FromId(many[i]->InstanceId()), many[i].get());
}

} // namespace
} // namespace engine
