#pragma once
// A headless game over the build's real content (catalogue and item atlases) with the doll templates
// registered, and small readers of what a doll shows.
#include "support/TestApp.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollLayers.h"
#include "game/doll/DollTemplates.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/savedata/CharacterData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::test {

using C = CosmeticCategories;

class DollFixture : public ::testing::Test {
protected:
    DollFixture() { DollTemplates::Register(); }
    void SetUp() override
    {
        SQLDatabaseWrapper::GetCosmeticCategories();   // opens the catalogue before the tests read the log
        m_game.log().Clear();
    }

    engine::test::TestApp& game() { return m_game; }
    engine::CaptureLogSink& log() { return m_game.log(); }

    /// A catalogue row that the content must have.
    static CosmeticItemData Item(int id)
    {
        auto row = SQLDatabaseWrapper::GetCosmeticItemData(id);
        if (!row) throw std::runtime_error("the content lacks item " + std::to_string(id));
        return *row;
    }

    /// A new stage doll ("Character") under `parent`.
    CharacterCosmeticControl& StageDoll(engine::GameObject* parent = nullptr)
    {
        engine::GameObject* root = m_game->resources().Instantiate(DollTemplates::STAGE_DOLL, parent);
        if (!root) throw std::runtime_error("no stage doll template");
        return *root->GetComponent<CharacterCosmeticControl>();
    }

    /// A doll record as a new doll is made: only the skin slot, with the default body.
    static std::shared_ptr<CharacterData> NewRecord(int id = 4) { return std::make_shared<CharacterData>(id); }

    /// The renderer of a category's slot on a stage doll.
    static engine::SpriteRenderer& Renderer(const CharacterCosmeticControl& doll, C category)
    {
        ICosmeticDisplay* display = doll.GetCosmeticDisplay(category);
        if (!display || !display->GetSpriteRenderer()) throw std::runtime_error("no renderer for the category");
        return *display->GetSpriteRenderer();
    }

    /// The picture a stage doll's slot draws: its sprite's name, or "-" for none.
    static std::string Shown(const CharacterCosmeticControl& doll, C category)
    {
        const engine::SpriteRenderer& r = Renderer(doll, category);
        return r.sprite ? r.sprite->name : "-";
    }

    /// The item id a record's slot holds (-1 when the slot is missing too).
    static int Saved(const CharacterData& record, C category)
    {
        auto it = record.equipSlots.find(std::to_string(Const::CategoryToInt(category)));
        return it == record.equipSlots.end() ? -1 : it->second.item_id;
    }

private:
    engine::test::TestApp m_game;
};

/// Colours compared channel by channel to within `eps` (the save data keeps HSV on a 0..255 scale).
inline bool Near(engine::Color a, engine::Color b, float eps = 1.0f / 255.0f)
{
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps &&
           std::abs(a.a - b.a) <= eps;
}

inline std::string ToText(engine::Color c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

} // namespace game::test
