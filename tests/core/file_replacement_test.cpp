// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's content as an ordinary user meets it: the tests run as the
// superuser, so each case runs in a child process that first takes an ordinary user id.

#include "files/file_replacement.h"

#include "log_capture.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const std::string kOld = "old content";
const std::string kNew = "new content, longer than the old one";

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


constexpr uid_t kRoot = 0;
// An ordinary user and group: "nobody" and "nogroup" on this system.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;

struct Outcome
{
    bool written = false;
    bool logged = false;
};

// Replaces path's content as user, in a child process; the child reports through its
// exit status whether the call succeeded and whether it logged an error.
Outcome ReplaceAs(uid_t user, const std::string& path, const std::string& content)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (user != kRoot &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kUserGroup) != 0 || ::setuid(user) != 0))
            ::_exit(100);
        LogCapture log;
        const bool written = ReplaceFileContent(wxString::FromUTF8(path), content.data(), content.size());
        ::_exit((written ? 1 : 0) | (log.errors.empty() ? 0 : 2));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 3)
    {
        ADD_FAILURE() << "the child did not run to its end, status " << status;
        return {};
    }
    return {(WEXITSTATUS(status) & 1) != 0, (WEXITSTATUS(status) & 2) != 0};
}

class FileReplacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs the superuser to act as an ordinary user and as another owner";
        ASSERT_FALSE(m_temp.Path().empty());
        ::chmod(m_temp.Path().c_str(), 0711); // let the ordinary user reach its folder
        dir = m_temp.Path() + "/folder";
        fs::create_directory(dir);
    }

    std::string PathOf(const std::string& name) const { return dir + "/" + name; }

    void MakeFile(const std::string& name, uid_t owner, gid_t group, mode_t mode) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << kOld;
        ASSERT_EQ(::chown(PathOf(name).c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }

    std::set<std::string> Listing() const
    {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(dir))
            names.insert(item.path().filename().string());
        return names;
    }

    TemporaryDirectory m_temp{"file_replacement"};
    std::string dir;
};
} // namespace

// Every case saves "foods.sapd" in the folder; the file (or what a link there names)
// either gets the new content through a new inode (the crash-safe path), or in place
// with its inode, links, owner and group kept, or is refused untouched.
TEST_F(FileReplacementTest, SavesAsAPlainWriteWouldWithoutRiskingTheOldContent)
{
    enum class Expect
    {
        Replaced, // new inode, written whole then renamed
        InPlace,  // same inode, same owner and group
        Refused,  // old content, reported
    };
    struct Case
    {
        const char* name;
        uid_t user;
        std::function<void()> setUp;
        Expect expect;
    };
    const Case cases[] = {
        {"own file in an own folder: through a temporary file", kUser,
         [&] {
             ::chown(dir.c_str(), kUser, kUserGroup);
             MakeFile("foods.sapd", kUser, kUserGroup, 0640);
         },
         Expect::Replaced},
        {"read-only file: refused", kUser,
         [&] {
             ::chown(dir.c_str(), kUser, kUserGroup);
             MakeFile("foods.sapd", kUser, kUserGroup, 0444);
         },
         Expect::Refused},
        {"another user's file the user may not write: refused", kUser,
         [&] {
             ::chmod(dir.c_str(), 0777);
             MakeFile("foods.sapd", kRoot, kRoot, 0644);
         },
         Expect::Refused},
        {"writable file in a folder the user cannot write: in place", kUser,
         [&] {
             ::chmod(dir.c_str(), 0755); // the superuser's
             MakeFile("foods.sapd", kUser, kUserGroup, 0644);
         },
         Expect::InPlace},
        {"file with another hard link: in place", kUser,
         [&] {
             ::chown(dir.c_str(), kUser, kUserGroup);
             MakeFile("foods.sapd", kUser, kUserGroup, 0644);
             fs::create_hard_link(PathOf("foods.sapd"), PathOf("other-name.sapd"));
         },
         Expect::InPlace},
        {"another user's writable file: in place, owner kept", kUser,
         [&] {
             ::chmod(dir.c_str(), 0777);
             MakeFile("foods.sapd", kRoot, kRoot, 0666);
         },
         Expect::InPlace},
        {"own file of a group the user is not in: in place, group kept", kUser,
         [&] {
             ::chown(dir.c_str(), kUser, kUserGroup);
             MakeFile("foods.sapd", kUser, kRoot, 0640);
         },
         Expect::InPlace},
        {"the superuser saving a user's file: in place, owner kept", kRoot,
         [&] { MakeFile("foods.sapd", kUser, kUserGroup, 0644); }, Expect::InPlace},
        {"the superuser saving a read-only file, as a plain write would", kRoot,
         [&] { MakeFile("foods.sapd", kRoot, kRoot, 0444); }, Expect::Replaced},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.setUp();
        struct stat before;
        ASSERT_EQ(::stat(PathOf("foods.sapd").c_str(), &before), 0);
        const std::set<std::string> listing = Listing();

        const Outcome outcome = ReplaceAs(c.user, PathOf("foods.sapd"), kNew);

        struct stat after;
        ASSERT_EQ(::stat(PathOf("foods.sapd").c_str(), &after), 0);
        EXPECT_EQ(outcome.written, c.expect != Expect::Refused);
        EXPECT_EQ(outcome.logged, c.expect == Expect::Refused);
        EXPECT_EQ(Slurp(PathOf("foods.sapd")), c.expect == Expect::Refused ? kOld : kNew);
        EXPECT_EQ(after.st_ino == before.st_ino, c.expect != Expect::Replaced);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Listing(), listing); // no temporary file left behind
        if (before.st_nlink > 1)
        {
            EXPECT_EQ(Slurp(PathOf("other-name.sapd")), kNew);
        }
    }
}

// A link that names a missing file: the file is created where it points, the link stays.
TEST_F(FileReplacementTest, DanglingLinkGetsItsTargetCreated)
{
    const struct
    {
        const char* name;
        const char* link;  // what the link holds
        const char* target; // the file it finally names, relative to the folder
    } cases[] = {
        {"relative", "real.sapd", "real.sapd"},
        {"into a subfolder, through a second link", "second-link", "sub/real.sapd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        fs::create_directory(PathOf("sub"));
        fs::create_symlink("sub/real.sapd", PathOf("second-link"));
        fs::create_symlink(c.link, PathOf("link.sapd"));
        const mode_t mask = ::umask(027);
        const Outcome outcome = ReplaceAs(kRoot, PathOf("link.sapd"), kNew);
        ::umask(mask);
        EXPECT_TRUE(outcome.written);
        EXPECT_FALSE(outcome.logged);
        EXPECT_TRUE(fs::is_symlink(PathOf("link.sapd")));
        EXPECT_EQ(fs::read_symlink(PathOf("link.sapd")).string(), c.link);
        EXPECT_EQ(Slurp(PathOf(c.target)), kNew);
        struct stat st;
        ASSERT_EQ(::lstat(PathOf(c.target).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

// A loop of links and a link into a missing folder are reported, nothing created.
TEST_F(FileReplacementTest, LinkThatCannotBeFollowedIsReported)
{
    fs::create_symlink("b", PathOf("a"));
    fs::create_symlink("a", PathOf("b"));
    fs::create_symlink("missing/real.sapd", PathOf("c"));
    for (const char* name : {"a", "c"})
    {
        SCOPED_TRACE(name);
        const std::set<std::string> listing = Listing();
        const Outcome outcome = ReplaceAs(kRoot, PathOf(name), kNew);
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(outcome.logged);
        EXPECT_EQ(Listing(), listing);
    }
}

// A save killed half-way leaves its hidden temporary file; the next save of the same
// file removes those whose process is gone, and nothing that could be anyone else's.
TEST_F(FileReplacementTest, SaveRemovesTheTemporaryFilesOfDeadSavesOfThatFileOnly)
{
    // A process id that no process has any more.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string live = std::to_string(::getpid()); // waits for the saving child

    enum Kind
    {
        File,
        OtherOwner,
        DayOld,
        TwoLinks,
        Folder,
        Link
    };
    const struct
    {
        std::string name;
        Kind kind;
        bool removed;
    } cases[] = {
        {".foods.sapd." + dead + ".1.tmp", File, true},
        {".foods.sapd." + dead + ".4294967295.tmp", File, true},
        {".foods.sapd." + live + ".3.tmp", DayOld, true}, // a process id reused since
        {".foods.sapd." + live + ".1.tmp", File, false},  // a save under way
        {".foods.sapd." + dead + ".2.tmp", OtherOwner, false},
        {".foods.sapd." + dead + ".3.tmp", TwoLinks, false},
        {".foods.sapd." + dead + ".4.tmp", Folder, false},
        {".foods.sapd." + dead + ".5.tmp", Link, false},
        // Names a save of foods.sapd never makes.
        {".other.sapd." + dead + ".1.tmp", File, false},
        {".foods.sapd.bak." + dead + ".1.tmp", File, false},
        {"foods.sapd." + dead + ".1.tmp", File, false},
        {".foods.sapd." + dead + ".1.tmp~", File, false},
        {".foods.sapd." + dead + ".1.TMP", File, false},
        {".foods.sapd." + dead + ".tmp", File, false},
        {".foods.sapd.0" + dead + ".1.tmp", File, false},
        {".foods.sapd." + dead + ".01.tmp", File, false},
        {".foods.sapd." + dead + ".1.2.tmp", File, false},
        {".foods.sapd." + dead + "..tmp", File, false},
        {".foods.sapd.-" + dead + ".1.tmp", File, false},
        {".foods.sapd.0.1.tmp", DayOld, false},
        {".foods.sapd.99999999999.1.tmp", DayOld, false},
        {".foods.sapd." + dead + ".1.tmp.tmp", File, false},
    };
    MakeFile("foods.sapd", kRoot, kRoot, 0644);
    for (const auto& c : cases)
    {
        const std::string path = PathOf(c.name);
        switch (c.kind)
        {
        case Folder: fs::create_directory(path); break;
        case Link: fs::create_symlink("foods.sapd", path); break;
        default: std::ofstream(path) << "part of a save";
        }
        if (c.kind == OtherOwner)
            ::chown(path.c_str(), kUser, kUserGroup);
        if (c.kind == TwoLinks)
            fs::create_hard_link(path, PathOf("a hard link"));
        if (c.kind == DayOld)
        {
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 25 * 60 * 60, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
    }

    const Outcome outcome = ReplaceAs(kRoot, PathOf("foods.sapd"), kNew);

    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(Slurp(PathOf("foods.sapd")), kNew);
    const std::set<std::string> listing = Listing();
    for (const auto& c : cases)
        EXPECT_EQ(listing.count(c.name), c.removed ? 0u : 1u) << c.name;
    const auto kept = std::count_if(std::begin(cases), std::end(cases),
                                    [](const auto& c) { return !c.removed; });
    EXPECT_EQ(listing.size(), 2 + static_cast<std::size_t>(kept)) // with the food file, the hard link
        << "no other file made or removed";
}
