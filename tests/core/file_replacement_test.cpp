// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's content as an ordinary user meets it: the tests run as the
// superuser, so each case runs in a child process that first takes an ordinary user id.

#include "files/file_replacement.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
// Two more ordinary users, without an entry in /etc/passwd: another user who plants
// files and links, and the owner of a shared folder.
constexpr uid_t kOther = 65533;
constexpr uid_t kFolderOwner = 65532;

struct Outcome
{
    bool written = false;
    bool reported = false; // a failure was returned, naming the file
    bool skipped = false; // prepare found the means of the test missing
};

// Takes user's identity in a child process, as an ordinary user logs in.
bool BecomeUser(uid_t user)
{
    return user == kRoot ||
           (::setgroups(0, nullptr) == 0 && ::setgid(kUserGroup) == 0 && ::setuid(user) == 0);
}

constexpr int kChildSkipped = 101;

// Replaces path's content as user, in a child process; the child reports through its
// exit status whether the call succeeded and whether it returned a failure. prepare, if
// given, runs in the child just before the call; false skips the case.
Outcome ReplaceAs(uid_t user, const std::string& path, const std::string& content,
                  const std::function<bool()>& prepare = {})
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (!BecomeUser(user))
            ::_exit(100);
        if (prepare && !prepare())
            ::_exit(kChildSkipped);
        FileFailure failure;
        const bool written =
            ReplaceFileContent(wxString::FromUTF8(path), content.data(), content.size(), &failure);
        ::_exit((written ? 1 : 0) | (failure.path == wxString::FromUTF8(path) ? 2 : 0));
    }
    int status = 0;
    const bool ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status);
    if (ended && WEXITSTATUS(status) == kChildSkipped)
        return {false, false, true};
    if (!ended || WEXITSTATUS(status) > 3)
    {
        ADD_FAILURE() << "the child did not run to its end, status " << status;
        return {};
    }
    return {(WEXITSTATUS(status) & 1) != 0, (WEXITSTATUS(status) & 2) != 0};
}

// A symbolic link at path holding text, owned by owner as if owner had made it.
void Plant(const std::string& path, const std::string& text, uid_t owner)
{
    fs::create_symlink(text, path);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner == kRoot ? 0 : kUserGroup), 0);
}

// A folder with the given owner and mode (the sticky bit included).
void MakeFolder(const std::string& path, uid_t owner, mode_t mode)
{
    fs::create_directory(path);
    ASSERT_EQ(::chown(path.c_str(), owner, owner == kRoot ? 0 : kUserGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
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

    // Everything under the folder of the test, links not followed: each path with what
    // it is ("file", "folder", "other" or "link to " and the link's text).
    std::map<std::string, std::string> Tree() const
    {
        std::map<std::string, std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(dir))
        {
            const std::string name = item.path().lexically_relative(dir).string();
            if (item.is_symlink())
                found[name] = "link to " + fs::read_symlink(item.path()).string();
            else
                found[name] = item.is_directory() ? "folder" : item.is_regular_file() ? "file" : "other";
        }
        return found;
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
        // A sticky folder everyone may write, as /tmp: another user's file there is not
        // written into, lest a file planted in advance receive the user's data.
        {"another user's writable file in a sticky folder everyone may write: refused", kUser,
         [&] {
             ::chmod(dir.c_str(), 01777);
             MakeFile("foods.sapd", kOther, kUserGroup, 0666);
         },
         Expect::Refused},
        {"the superuser saving a user's file in a sticky folder everyone may write: refused", kRoot,
         [&] {
             ::chmod(dir.c_str(), 01777);
             MakeFile("foods.sapd", kUser, kUserGroup, 0666);
         },
         Expect::Refused},
        {"the folder owner's writable file in a sticky folder everyone may write: in place", kUser,
         [&] {
             ::chmod(dir.c_str(), 01777); // the superuser's
             MakeFile("foods.sapd", kRoot, kRoot, 0666);
         },
         Expect::InPlace},
        {"own file in a sticky folder everyone may write: through a temporary file", kUser,
         [&] {
             ::chmod(dir.c_str(), 01777);
             MakeFile("foods.sapd", kUser, kUserGroup, 0644);
         },
         Expect::Replaced},
        {"another user's writable file in a sticky folder only a group may write: in place", kUser,
         [&] {
             ::chown(dir.c_str(), kRoot, kUserGroup);
             ::chmod(dir.c_str(), 01775);
             MakeFile("foods.sapd", kOther, kUserGroup, 0666);
         },
         Expect::InPlace},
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
        EXPECT_EQ(outcome.reported, c.expect == Expect::Refused);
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
        EXPECT_FALSE(outcome.reported);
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
        EXPECT_TRUE(outcome.reported);
        EXPECT_EQ(Listing(), listing);
    }
}

// In a sticky folder everyone may write (as /tmp) a symbolic link is followed only when
// it belongs to the user saving or to the folder's owner, whatever the machine's own
// setting; every link on the way is checked, the last one and the folders' alike.
TEST_F(FileReplacementTest, LinksInAFolderEveryoneMayWriteAreFollowedOnlyWhenTheirOwnerIsTrusted)
{
    const std::string mine = PathOf("mine");
    const struct
    {
        const char* name;
        uid_t user;                 // who saves
        std::function<void()> plant;
        const char* saved;          // the path saved, relative to the folder of the test
        const char* receiver;       // the file that gets the content when the links are followed
        bool followed;
    } cases[] = {
        {"another user's link: refused", kUser,
         [&] { Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kOther); },
         "shared/foods.sapd", "mine/foods.sapd", false},
        {"the user's own link: followed", kUser,
         [&] { Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kUser); },
         "shared/foods.sapd", "mine/foods.sapd", true},
        {"the folder owner's link: followed", kUser,
         [&] {
             MakeFolder(PathOf("shared"), kFolderOwner, 01777);
             Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kFolderOwner);
         },
         "shared/foods.sapd", "mine/foods.sapd", true},
        {"another user's link in a folder everyone may write, not sticky: followed", kUser,
         [&] {
             ::chmod(PathOf("shared").c_str(), 0777);
             Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kOther);
         },
         "shared/foods.sapd", "mine/foods.sapd", true},
        {"another user's link in a sticky folder only a group may write: followed", kUser,
         [&] {
             ::chmod(PathOf("shared").c_str(), 01775);
             Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kOther);
         },
         "shared/foods.sapd", "mine/foods.sapd", true},
        {"another user's link naming a missing file: refused, nothing created", kUser,
         [&] { Plant(PathOf("shared/new.sapd"), mine + "/new.sapd", kOther); },
         "shared/new.sapd", "mine/new.sapd", false},
        {"the user's own link naming a missing file: the file created", kUser,
         [&] { Plant(PathOf("shared/new.sapd"), "../mine/new.sapd", kUser); },
         "shared/new.sapd", "mine/new.sapd", true},
        {"the user's link to another user's link: refused at the second", kUser,
         [&] {
             Plant(PathOf("shared/foods.sapd"), "planted", kUser);
             Plant(PathOf("shared/planted"), mine + "/foods.sapd", kOther);
         },
         "shared/foods.sapd", "mine/foods.sapd", false},
        {"a link in the user's own folder to another user's link: refused", kUser,
         [&] {
             Plant(PathOf("mine/link.sapd"), "../shared/planted", kUser);
             Plant(PathOf("shared/planted"), "../mine/foods.sapd", kOther);
         },
         "mine/link.sapd", "mine/foods.sapd", false},
        {"another user's link to a folder, on the way: refused", kUser,
         [&] { Plant(PathOf("shared/folder"), mine, kOther); },
         "shared/folder/foods.sapd", "mine/foods.sapd", false},
        {"the user's own link to a folder, on the way: followed", kUser,
         [&] { Plant(PathOf("shared/folder"), "../mine", kUser); },
         "shared/folder/foods.sapd", "mine/foods.sapd", true},
        {"the superuser through a user's link in the superuser's sticky folder: refused", kRoot,
         [&] { Plant(PathOf("shared/foods.sapd"), mine + "/foods.sapd", kUser); },
         "shared/foods.sapd", "mine/foods.sapd", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        MakeFolder(mine, kUser, 0755);
        MakeFile("mine/foods.sapd", kUser, kUserGroup, 0644);
        MakeFolder(PathOf("shared"), kRoot, 01777); // as /tmp
        c.plant();
        const std::map<std::string, std::string> before = Tree();
        const bool existed = before.count(c.receiver) != 0;

        const Outcome outcome = ReplaceAs(c.user, PathOf(c.saved), kNew);

        EXPECT_EQ(outcome.written, c.followed);
        EXPECT_EQ(outcome.reported, !c.followed);
        std::map<std::string, std::string> expected = before;
        if (c.followed)
            expected[c.receiver] = "file";
        EXPECT_EQ(Tree(), expected) << "the links stay as they were, nothing else is made";
        if (c.followed || existed)
        {
            EXPECT_EQ(Slurp(PathOf(c.receiver)), c.followed ? kNew : kOld);
        }
    }
}

namespace
{
// In the calling process from now on, the given system calls fail with error, as on a
// file system that lacks them; every other call goes through. False where such a
// filter cannot be set.
bool FailSystemCalls(std::initializer_list<long> calls, int error)
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : calls)
    {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<__u32>(error)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool RefuseChangesOfPermissions()
{
    return FailSystemCalls({__NR_fchmod, __NR_fchmodat}, EPERM);
}
} // namespace

// A replacement that cannot be given the file's permissions must not take its place:
// a private file would become readable by everyone. It is written in place instead.
TEST_F(FileReplacementTest, PermissionsThatCannotBeCopiedAreKeptByWritingInPlace)
{
    ::chown(dir.c_str(), kUser, kUserGroup);
    MakeFile("foods.sapd", kUser, kUserGroup, 0600);
    struct stat before;
    ASSERT_EQ(::stat(PathOf("foods.sapd").c_str(), &before), 0);
    const mode_t mask = ::umask(022);
    const Outcome outcome = ReplaceAs(kUser, PathOf("foods.sapd"), kNew, RefuseChangesOfPermissions);
    ::umask(mask);
    if (outcome.skipped)
        GTEST_SKIP() << "no system call filter can be set here";
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(outcome.reported);
    EXPECT_EQ(Slurp(PathOf("foods.sapd")), kNew);
    struct stat after;
    ASSERT_EQ(::stat(PathOf("foods.sapd").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Listing(), std::set<std::string>{"foods.sapd"});
}

// Written in place, the file keeps its old content whole when it cannot grow to the new
// one (here a limit of the file's size, which a full disk looks like to the writer): the
// room is taken before the old content is touched, by the system or, where the file
// system cannot reserve room, by growing the file first.
TEST_F(FileReplacementTest, InPlaceWriteThatCannotGrowTheFileLeavesItWhole)
{
    const struct
    {
        const char* name;
        bool reservationMissing; // the file system has no reservation of its own
        bool limited;            // the file may not grow to the new content's length
    } cases[] = {
        {"reserved by the system, no room", false, true},
        {"reserved by growing the file, no room", true, true},
        {"reserved by the system, room enough", false, false},
        {"reserved by growing the file, room enough", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        MakeFile("foods.sapd", kUser, kUserGroup, 0644);
        fs::create_hard_link(PathOf("foods.sapd"), PathOf("other-name.sapd")); // so in place
        const auto prepare = [&c] {
            if (c.limited)
            {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{kOld.size() + 4, kOld.size() + 4};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return false;
            }
            return !c.reservationMissing || FailSystemCalls({__NR_fallocate}, EOPNOTSUPP);
        };
        const Outcome outcome = ReplaceAs(kUser, PathOf("foods.sapd"), kNew, prepare);
        if (outcome.skipped)
            GTEST_SKIP() << "no system call filter can be set here";
        EXPECT_EQ(outcome.written, !c.limited);
        EXPECT_EQ(outcome.reported, c.limited);
        EXPECT_EQ(Slurp(PathOf("foods.sapd")), c.limited ? kOld : kNew);
        EXPECT_EQ(Listing(), (std::set<std::string>{"foods.sapd", "other-name.sapd"}));
    }
}

namespace
{
struct SaveCounts
{
    int written = 0;
    int refused = 0;  // a failure returned
    int silent = 0;   // failed without a word
};

// Saves content over path as user again and again for about duration, in a child
// process that an alarm ends should a save block. False when the child did not end by
// itself.
bool SaveRepeatedlyAs(uid_t user, const std::string& path, const std::string& content,
                      std::chrono::milliseconds duration, SaveCounts& counts)
{
    int report[2];
    if (::pipe(report) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(report[0]);
        ::alarm(static_cast<unsigned>(duration.count() / 1000 + 20));
        if (!BecomeUser(user))
            ::_exit(100);
        SaveCounts mine;
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            FileFailure failure;
            if (ReplaceFileContent(wxString::FromUTF8(path), content.data(), content.size(), &failure))
                ++mine.written;
            else if (failure.path.empty())
                ++mine.silent;
            else
                ++mine.refused;
        }
        const bool sent = ::write(report[1], &mine, sizeof mine) == static_cast<ssize_t>(sizeof mine);
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    const bool read =
        child > 0 && ::read(report[0], &counts, sizeof counts) == static_cast<ssize_t>(sizeof counts);
    ::close(report[0]);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0 && read;
}
} // namespace

// While one process saves a file again and again, another keeps changing what its name,
// or a folder on its way, stands for. Each save acts on what it checked, in the folder it
// found: it never blocks on a pipe, never writes through a link it would refuse, never
// leaves its temporary file in another folder than the file's.
TEST_F(FileReplacementTest, NameChangedDuringTheSaveIsNeverTakenForWhatWasChecked)
{
    const std::string mine = PathOf("mine");
    const struct
    {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> change; // one step of the other process, repeated
        const char* saved;
        bool everySaveWrites;
        std::function<void()> check;
    } cases[] = {
        {"the file and a named pipe take turns",
         [&] {
             MakeFolder(mine, kUser, 0755);
             MakeFile("mine/keep.sapd", kUser, kUserGroup, 0644);
             ASSERT_EQ(::mkfifo(PathOf("mine/pipe").c_str(), 0666), 0);
             ::chown(PathOf("mine/pipe").c_str(), kUser, kUserGroup);
             fs::create_hard_link(PathOf("mine/keep.sapd"), PathOf("mine/foods.sapd"));
         },
         [&] {
             for (const char* which : {"mine/pipe", "mine/keep.sapd"})
             {
                 ::link(PathOf(which).c_str(), PathOf("mine/next").c_str());
                 ::rename(PathOf("mine/next").c_str(), PathOf("mine/foods.sapd").c_str());
             }
         },
         "mine/foods.sapd", false,
         [&] {
             const std::string found = Slurp(PathOf("mine/keep.sapd"));
             EXPECT_TRUE(found == kOld || found == kNew) << found;
         }},
        {"the file and a link to another user's link in a sticky folder take turns",
         [&] {
             MakeFolder(mine, kUser, 0755);
             MakeFile("mine/keep.sapd", kUser, kUserGroup, 0644);
             fs::create_hard_link(PathOf("mine/keep.sapd"), PathOf("mine/foods.sapd"));
             MakeFile("mine/victim.sapd", kUser, kUserGroup, 0644);
             fs::create_hard_link(PathOf("mine/victim.sapd"), PathOf("mine/victim-link.sapd"));
             MakeFolder(PathOf("shared"), kRoot, 01777);
             Plant(PathOf("shared/planted"), mine + "/victim.sapd", kOther);
             Plant(PathOf("mine/link"), "../shared/planted", kUser);
         },
         [&] {
             for (const char* which : {"mine/link", "mine/keep.sapd"})
             {
                 ::link(PathOf(which).c_str(), PathOf("mine/next").c_str());
                 ::rename(PathOf("mine/next").c_str(), PathOf("mine/foods.sapd").c_str());
             }
         },
         "mine/foods.sapd", false,
         [&] { EXPECT_EQ(Slurp(PathOf("mine/victim.sapd")), kOld); }},
        {"a link on the way names one folder, then another",
         [&] {
             for (const char* folder : {"a", "b"})
             {
                 MakeFolder(PathOf(folder), kUser, 0755);
                 MakeFile(std::string(folder) + "/foods.sapd", kUser, kUserGroup, 0644);
             }
             fs::create_symlink("a", PathOf("folder"));
         },
         [&] {
             for (const char* which : {"b", "a"})
             {
                 ::symlink(which, PathOf("next").c_str());
                 ::rename(PathOf("next").c_str(), PathOf("folder").c_str());
             }
         },
         "folder/foods.sapd", true,
         [&] {
             for (const char* folder : {"a", "b"})
             {
                 const std::string found = Slurp(PathOf(std::string(folder) + "/foods.sapd"));
                 EXPECT_TRUE(found == kOld || found == kNew) << folder << ": " << found;
                 std::set<std::string> names;
                 for (const auto& item : fs::directory_iterator(PathOf(folder)))
                     names.insert(item.path().filename().string());
                 EXPECT_EQ(names, std::set<std::string>{"foods.sapd"}) << "in " << folder;
             }
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.setUp();
        const pid_t changer = ::fork();
        ASSERT_GE(changer, 0);
        if (changer == 0)
            for (;;)
                c.change();

        SaveCounts counts;
        const bool ended =
            SaveRepeatedlyAs(kUser, PathOf(c.saved), kNew, std::chrono::milliseconds(1000), counts);

        ::kill(changer, SIGKILL);
        ::waitpid(changer, nullptr, 0);
        EXPECT_TRUE(ended) << "a save blocked or the saving process died";
        EXPECT_EQ(counts.silent, 0) << "failures without a message";
        if (c.everySaveWrites)
        {
            EXPECT_EQ(counts.refused, 0);
        }
        EXPECT_GT(counts.written + counts.refused, 0);
        c.check();
        std::cout << "[ figures  ] " << c.name << ": " << counts.written << " saves written, "
                  << counts.refused << " refused\n";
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
