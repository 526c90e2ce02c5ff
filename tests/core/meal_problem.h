// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the meal tests expect a reading to find wrong, written in one call.

#include "files/meal_file.h"

#include <string>
#include <utility>
#include <vector>

inline MealProblem Problem(MealProblemKind kind, std::size_t line, FoodCsvField field = kFieldName,
                           const std::string& text = std::string(),
                           std::vector<FoodCsvField> missing = {})
{
    MealProblem problem;
    problem.kind = kind;
    problem.line = line;
    problem.field = field;
    problem.text = text;
    problem.missing = std::move(missing);
    return problem;
}
