// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says of a file that is no meal, and of a meal that the catalogue
// holds otherwise, in the three languages.
#include "files/meal_messages.h"

#include "i18n/translation_dictionary.h"

#include "meal_problem.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The language is process-wide, so a test that stops in English or Spanish would pass it on to the
// next one. GoogleTest runs TearDown even after a failed assertion, so French comes back either
// way.
class MealMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override { SetCurrentLanguage(kFrench); }
    void TearDown() override { SetCurrentLanguage(kFrench); }
};

// The line between the file and what a meal is.
wxString WhatIsWrong(const FileFailureText& text)
{
    // The details open with the path, then the sentence, then what a meal is, one newline apart:
    // "/home/d/lundi.csv\nThe file is empty.\n..." gives "The file is empty.". The path used must
    // hold no newline itself. Without any newline the result is empty in every language, which the
    // count of distinct sentences catches.
    return text.details.AfterFirst('\n').BeforeFirst('\n');
}
} // namespace

// Every kind of problem is said in each language (no row missing, which would leave the
// French), with the line it is on and the text or column at fault; the details always
// end with what a meal is.
TEST_F(MealMessagesTest, EveryProblemIsSaidInEachLanguage)
{
    struct Case
    {
        MealProblem problem;
        const char* english;
    };
    const Case cases[] = {
        {Problem(MealProblemKind::NotText, 0), "It is not text (a picture, an archive?)."},
        {Problem(MealProblemKind::FoodFile, 0), "It is a foods' file: open it with \"Open\"."},
        {Problem(MealProblemKind::Empty, 0), "The file is empty."},
        {Problem(MealProblemKind::MissingColumns, 1, kFieldName, "", {kFieldQuantity}),
         "Line 1: The column quantity is missing."},
        {Problem(MealProblemKind::MissingColumns, 1, kFieldName, "", {kFieldProtein, kFieldQuantity}),
         "Line 1: The columns protein, quantity are missing."},
        {Problem(MealProblemKind::SameFieldTwice, 1, kFieldFat), "Line 1: The column fat appears twice."},
        {Problem(MealProblemKind::BrokenQuotes, 4), "Line 4: The quotes do not pair up."},
        {Problem(MealProblemKind::FieldCount, 3), "Line 3: The line does not have as many fields as the header."},
        {Problem(MealProblemKind::NoName, 2), "Line 2: A food has no name."},
        {Problem(MealProblemKind::BadGroup, 2, kFieldGroup, "fruit rouge"),
         "Line 2: \"fruit rouge\" is neither a group code nor a group name."},
        {Problem(MealProblemKind::BadGroup, 2, kFieldGroupName, ""), "Line 2: A food has no group."},
        {Problem(MealProblemKind::MissingValue, 2, kFieldFat, "-"), "Line 2: The column fat has no value."},
        {Problem(MealProblemKind::NotANumber, 2, kFieldProtein, "beaucoup"),
         "Line 2: \"beaucoup\" is not a number (column protein)."},
        {Problem(MealProblemKind::NotFinite, 5, kFieldCarbohydrate, "1e39"),
         "Line 5: \"1e39\" is too large a number (column carbohydrate)."},
        {Problem(MealProblemKind::Negative, 2, kFieldFat, "-0.3"), "Line 2: \"-0.3\" is negative (column fat)."},
        {Problem(MealProblemKind::NoQuantity, 2, kFieldQuantity, "0"), "Line 2: The quantity \"0\" is not above 0 g."},
        {Problem(MealProblemKind::OverQuantity, 2), "Line 2: Carbohydrate, protein and fat come to more than the quantity."},
    };
    const wxString path = "/home/d/lundi.csv";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.english);
        std::set<wxString> sentences;
        for (const Language language : {kFrench, kEnglish, kSpanish})
        {
            SetCurrentLanguage(language);
            // The language has to be set before this call, since the text comes back already
            // worded.
            const FileFailureText text = DescribeMealProblem(path, c.problem);
            EXPECT_TRUE(text.details.StartsWith(path + "\n"));
            // Checked in all three languages: the column names stay as they are and are not
            // translated.
            EXPECT_TRUE(text.details.Contains("name, group, carbohydrate, protein, fat, quantity"));
            sentences.insert(WhatIsWrong(text));
            if (language == kEnglish)
            {
                EXPECT_EQ(text.headline, "This file is not a meal: it was not read.");
                EXPECT_EQ(WhatIsWrong(text), wxString::FromUTF8(c.english));
                EXPECT_TRUE(text.details.EndsWith("as \"Save the meal\" saves it.")) << text.details;
            }
        }
        // Only the English is compared word for word. For French and Spanish it is enough that the
        // three differ: a Spanish row falling back on the French would leave 2 sentences in the
        // set.
        EXPECT_EQ(sentences.size(), 3u) << "a sentence left untranslated";
    }
}

TEST_F(MealMessagesTest, WhatTheCatalogueHoldsOtherwiseIsSaidOnlyWhenThereIsSome)
{
    SetCurrentLanguage(kEnglish);
    // An empty headline is how the caller learns that there is nothing to report.
    EXPECT_TRUE(DescribeMealAgainstCatalogue({}).headline.empty());

    MealAgainstCatalogue comparison;
    comparison.missing = {"Tajine", "Couscous"};
    FileFailureText text = DescribeMealAgainstCatalogue(comparison);
    EXPECT_FALSE(text.headline.empty());
    // Comparing the whole text also shows that the empty list brings no heading and that no
    // newline trails.
    EXPECT_EQ(text.details, "Foods missing from the available foods:\nTajine\nCouscous");

    comparison.different = {"Pomme"};
    text = DescribeMealAgainstCatalogue(comparison);
    // The missing foods are still in the comparison, so both parts appear, missing first, with a
    // blank line between them.
    EXPECT_EQ(text.details, "Foods missing from the available foods:\nTajine\nCouscous\n\n"
                            "Foods the available foods hold with other values:\nPomme");

    // A long list shows its first names and how many more there are.
    MealAgainstCatalogue many;
    for (int i = 1; i <= 13; ++i)
        many.different.push_back(wxString::Format("Aliment %d", i));
    text = DescribeMealAgainstCatalogue(many);
    // The newline after the name proves that something follows the tenth. With 13 names, 10 are
    // shown and 13 - 10 = 3 are counted in the last line.
    EXPECT_TRUE(text.details.Contains("\nAliment 10\n"));
    EXPECT_FALSE(text.details.Contains("Aliment 11"));
    EXPECT_TRUE(text.details.EndsWith(L"\u2026 and 3 more"));
}
