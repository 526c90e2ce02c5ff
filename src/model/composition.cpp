// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/composition.h"

FoodEntry& CurrentFood()
{
    static FoodEntry entry;
    return entry;
}

FoodEntry& MealAtSelection()
{
    static FoodEntry entry;
    return entry;
}

FoodEntry& MealWithoutCurrent()
{
    static FoodEntry entry;
    return entry;
}

FoodEntry& MealTotal()
{
    static FoodEntry entry;
    return entry;
}

int& IncrementStep()
{
    static int step = 5;
    return step;
}
