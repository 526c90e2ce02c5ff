// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/food_file.h"

#include <cstddef>
#include <string>
#include <vector>

struct FoodFileCheck
{
    FoodFileLayout layout = FoodFileLayout::Empty; ///< as the program reads the file
    std::size_t foods = 0;                         ///< foods the program gets from it
    std::vector<std::string> problems;             ///< each saying where: "record N ..."
};

/// What a user should know of a food file's bytes: a partial trailing record, duplicate
/// names, group codes outside 0-7, non-finite or negative values, nutrients over the
/// food's quantity, and a first food not at 100 g that makes the program take a file of
/// the current layout for the older one (its records are then checked as current).
FoodFileCheck CheckFoodFile(const std::vector<std::uint8_t>& bytes);
