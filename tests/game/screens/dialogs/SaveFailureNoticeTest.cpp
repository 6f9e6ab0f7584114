// The player hears once that a write failed, whatever wrote: the showroom's changes, a name, a flag of
// the preference store. What failed stays in memory and reaches the disk at the next write or at quit.
#include "support/ShowroomFixture.h"

#include "game/screens/dialogs/SaveFailureNotice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace game::test {
namespace {

namespace fs = std::filesystem;

class SaveFailureNoticeTest : public ShowroomFixture {
protected:
    SaveFailureNoticeTest() { SaveFailureNotice::Install(); }

    /// The private folder stops taking writes. Permissions do not bind the superuser (these tests often run
    /// as one), so a folder also takes the preference file's place: its atomic rename fails for anyone.
    void BlockWrites()
    {
        const fs::path file = t->prefs().file();
        fs::remove(file);
        fs::create_directories(file);
        if (::geteuid() != 0) ::chmod(file.parent_path().c_str(), 0555);
    }
    void AllowWrites()
    {
        const fs::path file = t->prefs().file();
        ::chmod(file.parent_path().c_str(), 0755);
        fs::remove_all(file);
    }
    /// What the preference file on disk holds now.
    UserData OnDisk()
    {
        engine::PreferenceStore disk(t->prefs().file());
        auto read = SaveDocument::Read(disk.GetString(User::PREF_USER_DATA));
        return read.data.value_or(UserData{});
    }
    /// Notices shown over the next second of frames (each answered with OK).
    int NoticesShown()
    {
        int shown = 0;
        for (int frame = 0; frame < 60; ++frame) {
            t.Frame();
            PopupController* popup = TopPopup();
            if (!popup || Kiln::View::Manager::IsActiveShield()) continue;
            EXPECT_EQ(popup->m_PopupData->text, SaveFailureNotice::TEXT);
            EXPECT_EQ(popup->m_PopupData->type, PopupType::OK);
            ++shown;
            AnswerPopup(true);
        }
        return shown;
    }
};

TEST_F(SaveFailureNoticeTest, AFailedWriteIsToldOnceAndWhatFailedIsWrittenByTheNextSave)
{
    NewDoll("Ann");
    struct Case {
        const char* why;
        std::function<void(ShowroomController*)> act;
        std::function<bool(const UserData&)> onDisk;
    };
    const std::vector<Case> cases = {
        {"a background choice",
         [](ShowroomController* screen) { screen->OnItemClick(nullptr, *SQLDatabaseWrapper::GetCosmeticItemData(218)); },
         [](const UserData& d) { return d.showroomState.equipSlots.at("50").item_id == 218; }},
        {"a rename", [](ShowroomController* screen) { screen->Cards()[0]->OnNameInputSubmit("Zoe"); },
         [](const UserData& d) { return d.characterSaves.at("0")->displayName == "Zoe"; }},
        {"a doll dragged on the stage",
         [this](ShowroomController* screen) {
             ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
             ASSERT_NE(doll, nullptr);
             const engine::Vec2 from = doll->WorldCentre();
             input.Drag(input.WorldToWindow(from), input.WorldToWindow(from + engine::Vec2{1.0f, 0.0f}), 8);
         },
         [](const UserData& d) {
             return d.showroomState.charactersInScene.size() == 1 && d.showroomState.charactersInScene[0]->position_x > 0.5f;
         }},
        {"a flag written straight to the preference store",
         [this](ShowroomController*) {
             t->prefs().SetInt("HasReviewed", 1);
             t->prefs().Save();
         },
         [this](const UserData&) { return engine::PreferenceStore(t->prefs().file()).GetInt("HasReviewed") == 1; }},
    };
    ShowroomController* screen = Open();
    for (const Case& c : cases) {
        BlockWrites();
        c.act(screen);
        EXPECT_EQ(NoticesShown(), 1) << c.why;
        EXPECT_FALSE(t->prefs().Save()) << c.why;
        EXPECT_EQ(NoticesShown(), 0) << c.why << ": once per failing stretch";

        AllowWrites();
        ASSERT_TRUE(User::Save()) << c.why;
        EXPECT_TRUE(c.onDisk(OnDisk())) << c.why << ": kept in memory, written by the next save";
        EXPECT_EQ(NoticesShown(), 0) << c.why;
    }
}

TEST_F(SaveFailureNoticeTest, TheDressRoomsOwnMessageCountsAsTold)
{
    Open();
    BlockWrites();
    {
        SaveFailureNotice::CallerTells tells;
        EXPECT_FALSE(User::Save());
    }
    EXPECT_EQ(NoticesShown(), 0);
    AllowWrites();
}

TEST_F(SaveFailureNoticeTest, ANoticeTakenAwayByAScreenChangeIsShownOverTheNextScreen)
{
    Open();
    BlockWrites();
    EXPECT_FALSE(User::Save());
    t.Frame();   // asked for over the showroom
    Kiln::View::Manager::Load(FakeDressRoom::NAME);
    ASSERT_TRUE(t.RunUntil([] { return FakeDressRoom::opened == 1; }));
    EXPECT_EQ(NoticesShown(), 1);
    AllowWrites();
}

TEST_F(SaveFailureNoticeTest, WhatFailedIsWrittenAtQuit)
{
    NewDoll("Ann");
    ShowroomController* screen = Open();
    BlockWrites();
    screen->Cards()[0]->OnNameInputSubmit("Zoe");
    AllowWrites();
    t->Shutdown();   // a clean quit
    EXPECT_EQ(OnDisk().characterSaves.at("0")->displayName, "Zoe");
}

} // namespace
} // namespace game::test
