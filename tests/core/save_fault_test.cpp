// SPDX-License-Identifier: GPL-3.0-or-later
// A save that is killed at any moment, or that meets a full disk, never leaves a
// damaged food file: only through the public writer, so that these hold whatever
// the writer does inside.
#include "files/food_file.h"

#include "model/food_table.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

Bytes ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// count foods whose names and values depend on seed, so two catalogues differ in
// every record and in length.
FoodTable MakeCatalogue(int count, int seed)
{
    FoodTable table;
    for (int i = 0; i < count; ++i)
        table.Insert(wxString::Format("food %d-%07d", seed, i),
                     NutrientValues{i % 7, float(seed), float(i % 100), 1.5f, 100.0f});
    return table;
}

// Files beside the food file other than itself: what interrupted saves left.
std::set<std::string> Leftovers(const std::string& dir, const std::string& keep)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(dir))
        if (item.path().filename() != keep)
            names.insert(item.path().filename().string());
    return names;
}

} // namespace

TEST(SaveUnderFaults, KilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    TemporaryDirectory temp("save_kill");
    ASSERT_FALSE(temp.Path().empty());
    const std::string path = temp.Path() + "/foods.sapd";

    // Two large catalogues of different lengths: any mix or cut of the two shows.
    const FoodTable catalogues[2] = {MakeCatalogue(20000, 1), MakeCatalogue(24000, 2)};
    Bytes contents[2];
    for (int which : {1, 0})
    {
        ASSERT_TRUE(WriteFoodFile(path, catalogues[which]));
        contents[which] = ReadRaw(path);
    }
    ASSERT_EQ(contents[0].size(), 20000 * kFoodRecordSize);
    int onDisk = 0;

    // How long a save takes in a child, from the fork to its end, undisturbed.
    Clock::duration saveTime{};
    for (int i = 0; i < 3; ++i, onDisk = 1 - onDisk)
    {
        const auto start = Clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(WriteFoodFile(path, catalogues[1 - onDisk]) ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        saveTime = std::max(saveTime, Clock::now() - start);
    }
    ASSERT_EQ(ReadRaw(path), contents[onDisk]);

    // Kills spread evenly from the fork to a little past the end of such a save.
    std::mt19937 random(20261216);
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 6 / 5);
    std::uniform_int_distribution<long> delay(0, std::max<long>(spread.count(), 1000));
    int kills = 0, completed = 0, oldKept = 0, newFound = 0;
    std::set<std::string> leftovers; // every temporary file a killed save left
    std::size_t mostAtOnce = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (int round = 0; round < 200 && Clock::now() < deadline; ++round)
    {
        const int next = 1 - onDisk;
        const auto start = Clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(WriteFoodFile(path, catalogues[next]) ? 0 : 1);
        std::this_thread::sleep_until(start + std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++kills;
        else
        {
            ++completed;
            ASSERT_EQ(WEXITSTATUS(status), 0) << "an undisturbed save failed";
        }

        const Bytes found = ReadRaw(path);
        if (found == contents[next])
        {
            onDisk = next;
            ++newFound;
        }
        else
        {
            ASSERT_EQ(found.size(), contents[onDisk].size()) << "round " << round;
            ASSERT_TRUE(found == contents[onDisk]) << "round " << round;
            ++oldKept;
        }
        // Left for the next saves to remove, as they would be in use.
        const std::set<std::string> now = Leftovers(temp.Path(), "foods.sapd");
        leftovers.insert(now.begin(), now.end());
        mostAtOnce = std::max(mostAtOnce, now.size());
    }
    // One more save, not disturbed: no file of the killed ones stays.
    ASSERT_TRUE(WriteFoodFile(path, catalogues[1 - onDisk]));
    EXPECT_TRUE(Leftovers(temp.Path(), "foods.sapd").empty());
    EXPECT_GE(kills, 50) << "too few saves were interrupted to prove anything";
    std::cout << "[ figures  ] " << kills << " saves killed, " << completed
              << " completed; the old file whole " << oldKept << " times, the new one "
              << newFound << " times; " << leftovers.size()
              << " temporary files left by killed saves, at most " << mostAtOnce
              << " at once, none after the next save; "
              << "a save of " << contents[1].size() << " bytes took up to "
              << std::chrono::duration_cast<std::chrono::milliseconds>(saveTime).count()
              << " ms\n";
}

namespace
{
// What the child of the full-disk test reports back: empty when all held.
constexpr int kSkipped = 77;

// In a child with its own mount namespace: dir becomes a small memory file system.
bool MountSmallFileSystem(const std::string& dir)
{
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("sapidora-full", dir.c_str(), "tmpfs", 0, "size=128k") == 0;
}

// Fills the file system holding dir until it has no room left.
void FillUp(const std::string& dir)
{
    const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<char> block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0)
    {
    }
    for (std::size_t size = 2048; fd >= 0 && size > 0; size /= 2)
        while (::write(fd, block.data(), size) > 0)
        {
        }
    if (fd >= 0)
        ::close(fd);
}

std::string FullDiskCases(const std::string& dir)
{
    const std::string path = dir + "/foods.sapd";
    std::string failures;
    const FoodTable small = MakeCatalogue(100, 3); // 4,000 bytes
    const std::string secondLink = dir + "/same-foods.sapd";
    struct Case
    {
        const char* name;
        bool fillUp;      // no byte free when the save starts
        bool inPlace;     // a second hard link: the file is written over, not replaced
        FoodTable table;  // what the save tries to write
        bool saved;       // the save fits into what the file already holds on disk
    };
    const Case cases[] = {
        {"a catalogue larger than the whole disk", false, false, MakeCatalogue(5000, 4), false},
        {"a small catalogue onto a disk with no room", true, false, MakeCatalogue(10, 5), false},
        {"in place, a catalogue larger than the whole disk", false, true, MakeCatalogue(5000, 4), false},
        // 8,000 bytes over 4,000: one more block of the file system than the old file
        {"in place, a larger catalogue onto a disk with no room", true, true, MakeCatalogue(200, 5), false},
        {"in place, a smaller catalogue onto a disk with no room", true, true, MakeCatalogue(50, 5), true},
    };
    for (const Case& c : cases)
    {
        ::unlink(secondLink.c_str());
        ::unlink(path.c_str()); // what a failed case left must not fill the disk
        if (!WriteFoodFile(path, small))
            return std::string(c.name) + ": the old file could not be written";
        if (c.inPlace && ::link(path.c_str(), secondLink.c_str()) != 0)
            return std::string(c.name) + ": the second link could not be made";
        const Bytes old = ReadRaw(path);
        if (c.fillUp)
            FillUp(dir);
        FoodFileWriting writing;
        const bool written = WriteFoodFile(path, c.table, writing);
        if (written != c.saved)
            failures += std::string(c.name) + (written ? ": reported as saved\n" : ": not saved\n");
        if (writing.failure.has_value() == c.saved)
            failures += std::string(c.name) + (c.saved ? ": an error reported\n" : ": no error reported\n");
        // Told as a full disk, which the program says in plain words.
        if (writing.failure && writing.failure->error != ENOSPC)
            failures += std::string(c.name) + ": reported as error " +
                        std::to_string(writing.failure->error) + ", not as a full disk\n";
        const Bytes found = ReadRaw(path);
        if (!c.saved && found != old)
            failures += std::string(c.name) + ": the old file changed, " + std::to_string(old.size()) +
                        " bytes became " + std::to_string(found.size()) + "\n";
        if (c.saved && found.size() != c.table.Size() * kFoodRecordSize)
            failures += std::string(c.name) + ": the new file is not whole\n";
        if (c.inPlace && ReadRaw(secondLink) != found)
            failures += std::string(c.name) + ": the second link lost the file\n";
        int others = 0;
        for (const auto& item : fs::directory_iterator(dir))
            others += item.path() != path && item.path() != secondLink && item.path().filename() != "filler";
        if (others != 0)
            failures += std::string(c.name) + ": a temporary file was left\n";
        ::unlink((dir + "/filler").c_str());
    }
    return failures;
}
} // namespace

TEST(SaveUnderFaults, FullDiskLeavesTheOldFileWholeAndIsReported)
{
    TemporaryDirectory temp("save_full");
    ASSERT_FALSE(temp.Path().empty());
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(report[0]);
        if (!MountSmallFileSystem(temp.Path()))
            ::_exit(kSkipped);
        const std::string failures = FullDiskCases(temp.Path());
        if (!failures.empty() && ::write(report[1], failures.data(), failures.size()) < 0)
            ::_exit(2);
        ::_exit(failures.empty() ? 0 : 1);
    }
    ::close(report[1]);
    std::string failures;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(failures, "");
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
