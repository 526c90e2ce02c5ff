// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

/// A fresh directory under the test temporary directory, removed with everything in
/// it (write permission is given back first, for tests that take it away).
class TemporaryDirectory
{
public:
    explicit TemporaryDirectory(const std::string& prefix)
    {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }

    ~TemporaryDirectory()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    /// Empty when the directory could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
