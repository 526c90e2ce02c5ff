// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program tells about a meal file it read, in the current language.

#include "files/file_failure.h"
#include "files/meal_file.h"
#include "model/meals.h"

#include <wx/string.h>

/// Why a file is no meal, and what a meal is: the headline says the file was not read,
/// the details name the file, the line when the problem is on one, what is wrong there,
/// and the columns a meal file has.
FileFailureText DescribeMealProblem(const wxString& path, const MealProblem& problem);

/// What a meal read says against the catalogue: which of its foods the catalogue lacks
/// and which it holds with other values, the meal keeping its own. An empty headline
/// when there is nothing to say.
FileFailureText DescribeMealAgainstCatalogue(const MealAgainstCatalogue& comparison);
