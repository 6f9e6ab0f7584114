// The appended file of lines behind the log and the analytics: whole lines on a disk that runs out, nothing
// below the free-space floor, and the size cap.
#include "engine/core/RotatingLineFile.h"

#include "engine/core/AtomicFile.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class RotatingLineFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("poppet-lines-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<std::string> Lines(const fs::path& file)
    {
        std::vector<std::string> out;
        std::istringstream in(ReadFileToString(file).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path dir;
};

TEST_F(RotatingLineFileTest, ALineTheDiskCutsShortLeavesNothingOfItself)
{
    RotatingLineFile file(dir / "a.log", dir / "a.log.1", 1024 * 1024, /*freeSpaceFloor=*/0);
    const std::string a(40, 'a'), b(40, 'b'), c(40, 'c');
    ASSERT_EQ(file.Append(a), RotatingLineFile::Result::Written);
    ASSERT_EQ(file.Append(b), RotatingLineFile::Result::Written);
    {
        test::FileSizeLimit limit(100);   // room for 18 of the third line's 41 bytes
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(file.Append(c), RotatingLineFile::Result::Failed);
        EXPECT_EQ(file.Append(c), RotatingLineFile::Result::Failed) << "a full disk stays full";
    }
    EXPECT_EQ(fs::file_size(dir / "a.log"), 82u) << "the cut line was taken back off";
    EXPECT_EQ(file.Append(c), RotatingLineFile::Result::Written) << "room again: the next line goes on";
    EXPECT_EQ(Lines(dir / "a.log"), (std::vector<std::string>{a, b, c}));
}

TEST_F(RotatingLineFileTest, NothingIsAppendedBelowTheFreeSpaceFloor)
{
    // A floor above any disk's free space stands for a disk that is nearly full.
    RotatingLineFile nearlyFull(dir / "a.log", dir / "a.log.1", 1024 * 1024, std::numeric_limits<uintmax_t>::max() / 2);
    EXPECT_EQ(nearlyFull.Append("dropped"), RotatingLineFile::Result::LowSpace);
    EXPECT_EQ(fs::file_size(dir / "a.log"), 0u);

    RotatingLineFile roomy(dir / "b.log", dir / "b.log.1", 1024 * 1024);
    EXPECT_EQ(roomy.Append("kept"), RotatingLineFile::Result::Written) << "the default floor is small";
    EXPECT_EQ(Lines(dir / "b.log"), std::vector<std::string>{"kept"});
}

TEST_F(RotatingLineFileTest, AFullFileBecomesThePreviousOneAndTheOneBeforeIsDropped)
{
    const fs::path current = dir / "a.log", previous = dir / "a.log.1";
    auto line = [](int i) { return std::string(29, static_cast<char>('a' + i)); };   // 30 bytes with its newline
    struct Case { int lines; std::vector<int> inPrevious, inCurrent; };
    const Case cases[] = {
        {3, {}, {0, 1, 2}},          // 90 of 100 bytes
        {4, {0, 1, 2}, {3}},         // the fourth would pass 100
        {7, {3, 4, 5}, {6}},         // the second switch drops the first three
    };
    for (const Case& c : cases) {
        fs::remove(current);
        fs::remove(previous);
        RotatingLineFile file(current, previous, 100, /*freeSpaceFloor=*/0);
        for (int i = 0; i < c.lines; ++i) ASSERT_EQ(file.Append(line(i)), RotatingLineFile::Result::Written);
        std::vector<std::string> wantPrevious, wantCurrent;
        for (int i : c.inPrevious) wantPrevious.push_back(line(i));
        for (int i : c.inCurrent) wantCurrent.push_back(line(i));
        EXPECT_EQ(Lines(previous), wantPrevious) << c.lines << " lines";
        EXPECT_EQ(Lines(current), wantCurrent) << c.lines << " lines";
    }
    // A later run measures the file it appends to: 30 bytes are there, so the third line switches.
    RotatingLineFile again(current, previous, 100, 0);
    for (int i = 0; i < 3; ++i) again.Append(line(i));
    EXPECT_EQ(Lines(previous), (std::vector<std::string>{line(6), line(0), line(1)}));
    EXPECT_EQ(Lines(current), std::vector<std::string>{line(2)});
}

} // namespace
} // namespace engine
