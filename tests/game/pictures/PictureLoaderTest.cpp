// The picture loader over the test catalogue: which atlas each picture comes from, what is cached, what is
// retried, when callbacks run, and the asynchronous load spread over frames.
#include "support/CatalogueFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/pictures/PictureLoader.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;
using engine::SpritePtr;
using C = CosmeticCategories;

/// Records every call of a picture callback.
struct CallbackSpy {
    // Tells a callback given null from one that never ran, since `last` is null in both cases.
    int calls = 0;
    SpritePtr last;
    PictureLoader::SpriteCallback Callback()
    {
        // The returned callback points back at this spy, so the spy has to outlive any load that
        // may still call it.
        return [this](SpritePtr sprite) {
            ++calls;
            last = std::move(sprite);
        };
    }
};

class PictureLoaderTest : public ::testing::Test {
protected:
    // The app member is already built with this path when the body runs, so the content is in
    // place only from here on; the catalogue is first opened in SetUp.
    PictureLoaderTest() { test::WriteTestContent(m_content.path()); }
    void SetUp() override
    {
        SQLDatabaseWrapper::GetCosmeticCategories();   // opens the catalogue before the tests read the log
        // Drops whatever opening the catalogue logged, so the checks for an empty or exact log see
        // only lines from the test itself.
        m_game.log().Clear();
    }

    // Dereferences the lookup unchecked, so the id must exist in the test catalogue.
    static CosmeticItemData Item(int id) { return *SQLDatabaseWrapper::GetCosmeticItemData(id); }
    // Turns a missing sprite into readable text, so a failed comparison prints a name instead of
    // reading through null.
    static std::string Name(const SpritePtr& sprite) { return sprite ? sprite->name : "<null>"; }

    // Both folders are declared before the app, so they are ready when it is built and are
    // destroyed after it.
    test::TempDir m_content;
    test::TempDir m_data;
    test::CatalogueApp m_game{m_content.path(), m_data.path()};
};

TEST_F(PictureLoaderTest, AnEmptySlotItemIsNullAtOnceWithoutTouchingTheStore)
{
    CallbackSpy spy;
    // Taken before the calls, so an unchanged count shows that neither request loaded anything
    // into the store.
    const size_t cached = m_game.app().resources().cachedCount();
    EXPECT_EQ(PictureLoader::GetItemSprite(Item(7), spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(spy.last, nullptr);
    // The thumbnail request recognises the empty item from its name alone, without a catalogue
    // record.
    EXPECT_EQ(PictureLoader::GetItemThumbnail("0_hat", C::hat, spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 2);
    EXPECT_EQ(m_game.app().resources().cachedCount(), cached);
    EXPECT_TRUE(m_game.log().Texts().empty());
}

TEST_F(PictureLoaderTest, ItemPicturesComeFromTheAtlasOfTheirCollectionKind)
{
    struct Case { const char* why; int item; const char* atlas; };
    const Case cases[] = {
        {"a free item", 100, "CosmeticsRes/hat"},
        {"a reward item", 101, "CosmeticsRes/hat"},
        {"a collection item of the same category", 102, "CollectionCosmeticsRes/hat"},
        {"a collection item of another category", 140, "CollectionCosmeticsRes/top"},
    };
    for (const auto& c : cases) {
        CallbackSpy spy;
        const CosmeticItemData item = Item(c.item);
        const SpritePtr sprite = PictureLoader::GetItemSprite(item, spy.Callback());
        // Sprites are found in the atlas by the item's file name, so the returned name proves that
        // the right picture was taken.
        EXPECT_EQ(Name(sprite), item.filename) << c.why;
        EXPECT_EQ(spy.calls, 1) << c.why;
        EXPECT_EQ(spy.last, sprite) << c.why;
        EXPECT_EQ(PictureLoader::Instance()->itemAtlasesStringKey.count(c.atlas), 1u) << c.why;
    }
    // One atlas per path: the free and reward hats share one, the collection hats have their own.
    EXPECT_EQ(PictureLoader::Instance()->itemAtlasesStringKey.size(), 3u);
    // Direct item loads fill only the cache keyed by path. Thumbnails and asynchronous loads have
    // caches of their own, which must stay empty here.
    EXPECT_TRUE(PictureLoader::Instance()->thumbnailAtlases.empty());
    EXPECT_TRUE(PictureLoader::Instance()->itemAtlases.empty());
    EXPECT_TRUE(m_game.log().Texts().empty());
}

TEST_F(PictureLoaderTest, AMissingItemAtlasStillAnswersTheCallbackAndIsRetried)
{
    const CosmeticItemData nose = Item(150);   // collection 4: "CollectionCosmeticsRes/nose" is not there
    CallbackSpy spy;
    EXPECT_EQ(PictureLoader::GetItemSprite(nose, spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 1);   // slot renderers finish their loading state on it
    EXPECT_TRUE(m_game.log().Has(LogLevel::Error, "Atlas does not exist at CollectionCosmeticsRes/nose"));
    // Nothing is stored for the failed path. A remembered failure would stop the second request
    // from finding the atlas written below.
    EXPECT_TRUE(PictureLoader::Instance()->itemAtlasesStringKey.empty());

    test::WriteAtlas(m_content.path(), "CollectionCosmeticsRes/nose", {"nose_dot"});
    // The same request now succeeds within the same run, with no restart or clearing of the
    // loader.
    EXPECT_EQ(Name(PictureLoader::GetItemSprite(nose, spy.Callback())), "nose_dot");
    EXPECT_EQ(spy.calls, 2);
}

TEST_F(PictureLoaderTest, APictureTheAtlasLacksIsNullWithoutALine)
{
    // A copy of a real item with a changed file name: its atlas loads normally and only the
    // picture inside is missing.
    CosmeticItemData ghost = Item(100);
    ghost.filename = "hat_ghost";
    CallbackSpy spy;
    EXPECT_EQ(PictureLoader::GetItemSprite(ghost, spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(PictureLoader::GetItemThumbnail("hat_ghost", C::hat, spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 2);
    // Only a missing atlas is logged as an error; a missing picture is reported through the null
    // result alone.
    EXPECT_TRUE(m_game.log().Texts().empty());
}

TEST_F(PictureLoaderTest, ThumbnailsOfEveryKindComeFromTheCategorysThumbnailAtlas)
{
    // One free, one reward and one collection hat. Unlike their full pictures, their thumbnails
    // are not split by kind.
    for (const char* name : {"hat_red", "hat_gold", "hat_crown"}) {
        CallbackSpy spy;
        EXPECT_EQ(Name(PictureLoader::GetItemThumbnail(name, C::hat, spy.Callback())), name);
        EXPECT_EQ(spy.calls, 1);
    }
    // Three requests leave one entry, keyed by category and not by path.
    EXPECT_EQ(PictureLoader::Instance()->thumbnailAtlases.size(), 1u);
    EXPECT_EQ(PictureLoader::Instance()->thumbnailAtlases.count(C::hat), 1u);
    EXPECT_TRUE(PictureLoader::Instance()->itemAtlasesStringKey.empty());
}

TEST_F(PictureLoaderTest, AMissingThumbnailAtlasSkipsTheCallbackAndIsRetried)
{
    CallbackSpy spy;
    EXPECT_EQ(PictureLoader::GetItemThumbnail("doll", C::skin, spy.Callback()), nullptr);
    // Differs from GetItemSprite, which answers with null when its atlas is missing. A caller
    // waiting on this callback has to check the returned value as well.
    EXPECT_EQ(spy.calls, 0);
    // Compares the whole log, so a second line or a repeated error would fail too.
    EXPECT_EQ(m_game.log().Texts(), (std::vector<std::string>{"Atlas does not exist at CosmeticsThumbnailRes/skin"}));
    EXPECT_TRUE(PictureLoader::Instance()->thumbnailAtlases.empty());

    test::WriteAtlas(m_content.path(), "CosmeticsThumbnailRes/skin", {"doll", "testbody"});
    // As with item pictures, the failed atlas was not remembered and the next request loads it.
    EXPECT_EQ(Name(PictureLoader::GetItemThumbnail("doll", C::skin, spy.Callback())), "doll");
    EXPECT_EQ(spy.calls, 1);
}

TEST_F(PictureLoaderTest, AThumbnailOfACategoryWithoutARowFails)
{
    CallbackSpy spy;
    // The atlas is found through the category's catalogue row, so without a row the request ends
    // before any load and the callback is skipped.
    EXPECT_EQ(PictureLoader::GetItemThumbnail("bird", C::pet, spy.Callback()), nullptr);
    EXPECT_EQ(spy.calls, 0);
    EXPECT_TRUE(m_game.log().Has(LogLevel::Error, "Category data not found pet"));
}

TEST_F(PictureLoaderTest, CollectionPicturesAreSingleSpritesNamedAfterTheId)
{
    CallbackSpy spy;
    PictureLoader::GetCollectionSetThumbnail(12, spy.Callback());
    EXPECT_EQ(spy.calls, 1);
    ASSERT_NE(spy.last, nullptr);
    EXPECT_EQ(spy.last->rect.width, 6);
    // An id without a picture still runs the callback. `last` held a sprite from the call before,
    // so null here must come from this one.
    PictureLoader::GetCollectionSetThumbnail(13, spy.Callback());
    EXPECT_EQ(spy.calls, 2);
    EXPECT_EQ(spy.last, nullptr);
    EXPECT_TRUE(m_game.log().Texts().empty());
}

TEST_F(PictureLoaderTest, TheAsynchronousLoadSpreadsOverFramesAndKeepsItsOwnCache)
{
    CallbackSpy spy;
    auto task = PictureLoader::GetItemSpriteAsync("hat_red", C::hat, spy.Callback());
    // Not finished on return: the atlas is not cached yet and the load needs frames to advance.
    EXPECT_FALSE(task->isDone);
    m_game.Frame();
    EXPECT_FALSE(task->isDone);   // the routine looks again only after 50 ms of real time
    // The frame limit turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 10 && !task->isDone; ++frame) m_game.Frame();
    ASSERT_TRUE(task->isDone);
    EXPECT_FALSE(task->isFailed);
    EXPECT_EQ(Name(task->result), "hat_red");
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(spy.last, task->result);
    EXPECT_TRUE(m_game.log().Has(LogLevel::Info, "Load Sprite hat_red success"));
    // Stored by category in the asynchronous cache; the path-keyed cache stays empty, so a later
    // direct load of this hat cannot reuse it from there.
    EXPECT_EQ(PictureLoader::Instance()->itemAtlases.count(C::hat), 1u);
    EXPECT_TRUE(PictureLoader::Instance()->itemAtlasesStringKey.empty());

    // Cached: done on return.
    auto again = PictureLoader::GetItemSpriteAsync("hat_gold", C::hat);
    // No frame runs between the request and this check, so the answer can only come from the
    // cached atlas. It also shows that the callback may be left out.
    EXPECT_TRUE(again->isDone);
    EXPECT_EQ(Name(again->result), "hat_gold");
}

TEST_F(PictureLoaderTest, OverlappingAsynchronousLoadsShareOneLoad)
{
    auto first = PictureLoader::GetItemSpriteAsync("doll", C::skin);
    // Asked for before any frame has run, so the first load of this category is still under way.
    auto second = PictureLoader::GetItemSpriteAsync("testbody", C::skin);
    for (int frame = 0; frame < 10 && !(first->isDone && second->isDone); ++frame) m_game.Frame();
    ASSERT_TRUE(first->isDone && second->isDone);
    EXPECT_EQ(Name(first->result), "doll");
    EXPECT_EQ(Name(second->result), "testbody");
    // Different sprites on the same texture object show that both tasks were served from one
    // loaded atlas.
    EXPECT_EQ(first->result->texture, second->result->texture);
}

TEST_F(PictureLoaderTest, AsynchronousFailuresFailTheTaskWithoutTheCallback)
{
    CallbackSpy spy;
    auto noRow = PictureLoader::GetItemSpriteAsync("bird", C::pet, spy.Callback());
    // A category without a row fails at once, before any frame runs.
    EXPECT_TRUE(noRow->isDone && noRow->isFailed);
    EXPECT_TRUE(m_game.log().Has(LogLevel::Error, "Category data not found pet"));

    // "CosmeticsRes/nose" is not there: failed, and remembered as missing for the rest of the run.
    auto noAtlas = PictureLoader::GetItemSpriteAsync("nose_dot", C::noseDeco, spy.Callback());
    for (int frame = 0; frame < 10 && !noAtlas->isDone; ++frame) m_game.Frame();
    EXPECT_TRUE(noAtlas->isDone && noAtlas->isFailed);
    EXPECT_EQ(noAtlas->result, nullptr);
    EXPECT_TRUE(m_game.log().Has(LogLevel::Error, "Atlas does not exist at CosmeticsRes/nose"));
    // The atlas now exists, yet the request after it still fails on return. The direct load
    // retries in the same situation, so the two ways of loading must not be assumed to behave
    // alike.
    test::WriteAtlas(m_content.path(), "CosmeticsRes/nose", {"nose_dot"});
    auto later = PictureLoader::GetItemSpriteAsync("nose_dot", C::noseDeco, spy.Callback());
    EXPECT_TRUE(later->isDone && later->isFailed);
    // Covers all three requests: a caller of the asynchronous load learns of a failure from the
    // task and not from the callback.
    EXPECT_EQ(spy.calls, 0);
}

TEST_F(PictureLoaderTest, ALoadWhoseLoaderGoesAwayEndsAsFailed)
{
    auto task = PictureLoader::GetItemSpriteAsync("hat_red", C::hat);
    ASSERT_FALSE(task->isDone);
    // The load is still running when its host goes away, so nothing is left to finish it in the
    // normal way.
    engine::GameObject::Destroy(PictureLoader::Instance()->gameObject());
    m_game.Frames(5);
    // The task must end even so, otherwise code waiting for isDone would wait for ever.
    EXPECT_TRUE(task->isDone);
    EXPECT_TRUE(task->isFailed);
}

TEST_F(PictureLoaderTest, TheHostObjectIsSingleAndSurvivesSceneLoads)
{
    PictureLoader* host = PictureLoader::Instance();
    // Fills one cache before the scene change, so its survival can be checked afterwards.
    PictureLoader::GetItemThumbnail("hat_red", C::hat);
    engine::SceneManager::RegisterScene("PictureLoaderTestScene", [](engine::Scene&) {});
    m_game.app().scenes().LoadScene("PictureLoaderTestScene");
    m_game.Frames(3);
    // Stops the test if the host was replaced, because the next line reads through the old
    // pointer.
    ASSERT_EQ(PictureLoader::Instance(), host);
    EXPECT_EQ(host->thumbnailAtlases.size(), 1u);   // the caches live as long as the run

    EXPECT_EQ(PictureLoader::Instance(), host);
    // Creates a second loader from the template. The first must stay the instance, since a
    // newcomer taking over would start with empty caches.
    m_game.app().resources().Instantiate(PictureLoader::TEMPLATE_PATH);
    m_game.Frame();
    EXPECT_EQ(PictureLoader::Instance(), host);
    // Looked up by name after a frame, so a leftover copy found in place of the first host would
    // fail here.
    EXPECT_EQ(engine::GameObject::Find("PictureLoader"), host->gameObject());
}

} // namespace
} // namespace game
