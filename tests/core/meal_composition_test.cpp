// SPDX-License-Identifier: GPL-3.0-or-later
// A meal read from a file enters the composition: opened in place of the meal, or
// added to it; and what makes the meal differ from its file.
#include "model/composition.h"
#include "model/food_table.h"
#include "model/meals.h"
#include "model/nutrients.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
FoodTable TableOf(const std::vector<FoodEntry>& foods)
{
    FoodTable table;
    for (const FoodEntry& food : foods)
        table.Insert(food);
    return table;
}

FoodTable Catalogue3()
{
    return TableOf({FoodEntry("Pomme", 12.0f, 0.3f, 0.2f, 100.0f, 4), FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100.0f, 1),
                    FoodEntry("Pain", 50.0f, 8.0f, 2.0f, 100.0f, 2)});
}

// A meal as a meal file gives it: values of the quantity.
FoodTable FileMeal()
{
    return TableOf({FoodEntry("Pomme", 18.0f, 0.45f, 0.3f, 150.0f, 4), FoodEntry("Riz", 28.0f, 2.7f, 0.3f, 100.0f, 2)});
}

enum class Before
{
    Empty,
    Modifying,    // a food chosen and given grams, its quantity still being set
    JustChosen,   // a food chosen at 0.001 g
    Purged,       // a purge that could be undone
};

void Prepare(MealComposition& c, Before before)
{
    const FoodTable catalogue = Catalogue3();
    switch (before)
    {
    case Before::Empty:
        return;
    case Before::Modifying:
        ASSERT_TRUE(ChooseCurrentFood(c, catalogue, "Pomme"));
        ASSERT_TRUE(SetCurrentFoodQuantity(c, 50.0f));
        return;
    case Before::JustChosen:
        ASSERT_TRUE(ChooseCurrentFood(c, catalogue, "Pomme"));
        return;
    case Before::Purged:
        ASSERT_TRUE(ChooseCurrentFood(c, catalogue, "Lait"));
        ASSERT_TRUE(SetCurrentFoodQuantity(c, 200.0f));
        ASSERT_TRUE(PurgeMeal(c));
        ASSERT_TRUE(CanUndoPurge(c));
        return;
    }
}
} // namespace

// Whatever the composition was doing, a meal opened or added leaves it choosing, with
// no current food, the total the sum of the meal, and no purge to undo.
TEST(MealComposition, OpeningOrAddingAMealLeavesTheSumAndChoosing)
{
    struct Case
    {
        const char* name;
        Before before;
        bool add; // else open
        float pommeGrams;
        float pommeCarbohydrate;
        std::size_t foods;
    };
    const Case cases[] = {
        {"open over nothing", Before::Empty, false, 150.0f, 18.0f, 2},
        {"open while modifying", Before::Modifying, false, 150.0f, 18.0f, 2},
        {"open over a purged meal", Before::Purged, false, 150.0f, 18.0f, 2},
        {"add to nothing", Before::Empty, true, 150.0f, 18.0f, 2},
        {"add while modifying: the same food's grams add up", Before::Modifying, true, 200.0f, 24.0f, 2},
        {"add to a food just chosen: it takes the file's", Before::JustChosen, true, 150.0f, 18.0f, 2},
        {"add to a purged meal", Before::Purged, true, 150.0f, 18.0f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MealComposition composition;
        Prepare(composition, c.before);
        if (c.add)
            AddToMeal(composition, FileMeal());
        else
            ReplaceMeal(composition, FileMeal());
        const MealState& s = composition.now;
        EXPECT_EQ(s.mode, CompositionMode::Choosing);
        EXPECT_FALSE(HasCurrentFood(composition));
        EXPECT_FALSE(CanUndoPurge(composition));
        EXPECT_EQ(s.meal.Size(), c.foods);
        ASSERT_TRUE(s.meal.Contains("Pomme"));
        EXPECT_FLOAT_EQ(s.meal.Find("Pomme")->quantity, c.pommeGrams);
        EXPECT_FLOAT_EQ(s.meal.Find("Pomme")->carbohydrate, c.pommeCarbohydrate);
        const FoodEntry sum = GroupSum(s.meal, 7);
        for (const FoodEntry* entry : {&s.total, &s.atSelection, &s.withoutCurrent})
        {
            EXPECT_EQ(entry->GetQuantity(), sum.GetQuantity());
            EXPECT_EQ(entry->GetCarbohydrate(), sum.GetCarbohydrate());
            EXPECT_EQ(entry->GetProtein(), sum.GetProtein());
            EXPECT_EQ(entry->GetFat(), sum.GetFat());
        }
        // The next choice steps from the meal as read.
        EXPECT_TRUE(ChooseCurrentFood(composition, Catalogue3(), "Pain"));
        EXPECT_TRUE(StepCurrentFood(composition, 10.0f));
        EXPECT_NEAR(composition.now.total.GetQuantity(), sum.GetQuantity() + 10.0f, 0.01f);
    }
}

// The meal differs from its file when what the file would hold differs: a food just
// chosen (nothing listed) is in neither.
TEST(MealComposition, AMealDiffersFromItsFileByWhatTheFileWouldHold)
{
    const FoodTable saved = FileMeal();
    FoodTable chosen = saved;
    chosen.Insert("Pain", FoodEntry("Pain", 0.0005f, 0.00008f, 0.00002f, 0.001f, 2).GetValues());
    FoodTable moreRice = saved;
    moreRice.Find("Riz")->quantity = 101.0f;
    FoodTable otherGroup = saved;
    otherGroup.Find("Riz")->group = 3;
    FoodTable fewer = saved;
    fewer.Erase("Riz");
    struct Case
    {
        const char* name;
        const FoodTable& meal;
        bool same;
    };
    const Case cases[] = {
        {"as saved", saved, true},
        {"a food just chosen", chosen, true},
        {"another quantity", moreRice, false},
        {"another group", otherGroup, false},
        {"a food fewer", fewer, false},
        {"nothing", FoodTable(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameListedFoods(c.meal, saved), c.same);
        EXPECT_EQ(SameListedFoods(saved, c.meal), c.same);
    }
    EXPECT_TRUE(SameListedFoods(FoodTable(), TableOf({FoodEntry("Pain", 0, 0, 0, 0.001f, 2)})));
    EXPECT_FALSE(ListsAnyFood(TableOf({FoodEntry("Pain", 0, 0, 0, 0.001f, 2)})));
    EXPECT_TRUE(ListsAnyFood(saved));
}
