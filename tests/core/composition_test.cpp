// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/adjust.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/program_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace
{
// Values for 100 g, as a catalogue holds them.
FoodTable SmallCatalogue()
{
    // Entries are built as name, carbohydrate, protein, fat, quantity, group. The three groups, 4,
    // 1 and 2, all differ, so a group check can tell which food's values an entry took.
    FoodTable catalogue;
    catalogue.Insert(FoodEntry("Pomme", 12.0f, 0.3f, 0.2f, 100.0f, 4));
    catalogue.Insert(FoodEntry("Lait", 4.8f, 3.2f, 1.6f, 100.0f, 1));
    catalogue.Insert(FoodEntry("Pain", 50.0f, 8.0f, 2.0f, 100.0f, 2));
    return catalogue;
}

// The steps a table case can ask for. Perform maps them to the model's operations; Choosing and
// Modifying both go to EnterCompositionMode, which is why they are separate values here.
enum class Act
{
    Choose,
    Step,
    Set,
    Remove,
    Purge,
    Undo,
    Choosing,
    Modifying,
    AdjustKcal,
    Lose, // the catalogue loses the named food (deleted, renamed, another file read)
};

// One step of a case, kept as a plain aggregate so that {Act::Choosing} is enough and the
// remaining members take their defaults. The test loops compare applies with what Perform returns,
// so a refused step is checked as strictly as an accepted one.
struct Action
{
    Act act;
    const char* name = ""; // Choose
    float amount = 0.0f;   // Step, Set, AdjustKcal
    bool applies = true;   // what the operation returns
};

// These builders keep the case tables readable. Passing false as the last argument states that the
// operation must refuse, as in Set(-1, false), and the state checked at the end then shows that
// the refusal changed nothing.
Action Choose(const char* name, bool applies = true) { return {Act::Choose, name, 0.0f, applies}; }
Action Step(float grams, bool applies = true) { return {Act::Step, "", grams, applies}; }
Action Set(float grams, bool applies = true) { return {Act::Set, "", grams, applies}; }
Action Remove(bool applies = true) { return {Act::Remove, "", 0.0f, applies}; }
Action Purge(bool applies = true) { return {Act::Purge, "", 0.0f, applies}; }
Action Undo(bool applies = true) { return {Act::Undo, "", 0.0f, applies}; }
// Takes no expected result, because the cases count on going back to choosing being accepted;
// Modifying takes one, since it is refused when there is no current food.
Action Choosing() { return {Act::Choosing}; }
Action Modifying(bool applies = true) { return {Act::Modifying, "", 0.0f, applies}; }
// The amount is the energy the whole meal is to be brought to, not a difference. It is in
// kilocalories because the fixture sets that unit.
Action AdjustKcal(float kcal) { return {Act::AdjustKcal, "", kcal, true}; }
// Pass false for drops when the lost food is not the current one: with Pomme current, losing Pain
// drops nothing.
Action Lose(const char* name, bool drops = true) { return {Act::Lose, name, 0.0f, drops}; }

// Runs one step and hands back the operation's own result. The composition carries over from step
// to step, so the order of a case's actions matters.
bool Perform(MealComposition& c, const FoodTable& catalogue, const Action& a)
{
    switch (a.act)
    {
    case Act::Choose:
        return ChooseCurrentFood(c, catalogue, a.name);
    case Act::Step:
        return StepCurrentFood(c, a.amount);
    case Act::Set:
        return SetCurrentFoodQuantity(c, a.amount);
    case Act::Remove:
        return RemoveCurrentFood(c);
    case Act::Purge:
        return PurgeMeal(c);
    case Act::Undo:
        return UndoPurge(c);
    case Act::Choosing:
        return EnterCompositionMode(c, CompositionMode::Choosing);
    case Act::Modifying:
        return EnterCompositionMode(c, CompositionMode::Modifying);
    case Act::AdjustKcal:
        return AdjustMealToEnergy(c, a.amount);
    case Act::Lose:
    {
        // The food is erased from a copy, so the loss lasts for this step only. A later Choose
        // gets the full catalogue again, which the case of a food back in the catalogue relies on.
        FoodTable smaller = catalogue;
        smaller.Erase(a.name);
        return DropCurrentFoodLackedBy(c, smaller);
    }
    }
    // Reached only if act holds none of the values above. With no default label in the switch, a
    // compiler can still warn when a new Act is left out of it.
    return false;
}

// Most tests here work on a local composition, but the energy unit, the catalogue and the meal
// behind the accessors are process-wide, hence the reset on both sides of each test.
class CompositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        // Set after the reset, so that the reset cannot overwrite it. The energies given to
        // AdjustKcal and worked out in the cases hold only in this unit.
        EnergyUnit() = kUnitKcal;
    }
    void TearDown() override { ResetProgramState(); }
};
} // namespace

// Each case composes a meal on a composition of its own and checks what it ends
// with: the quantities of the meal, the current food, the mode, whether the purge
// can still be undone. Every meal's total is checked against the meal itself.
TEST_F(CompositionTest, OperationsComposeTheMeal)
{
    using Grams = std::map<wxString, float>;
    struct Case
    {
        const char* name;
        std::vector<Action> actions;
        Grams meal;
        const char* current; // nullptr: no current food
        // Compared only when current is not null. It can differ from the meal's quantity: a food
        // just chosen stands at 0 g in the meal and at 0.001 g here.
        float currentGrams;
        CompositionMode mode;
        bool canUndoPurge;
    };
    const auto choosing = CompositionMode::Choosing;
    const auto modifying = CompositionMode::Modifying;
    // The quantities follow from the steps: 137 - 50 + 10 gives 97, and 3 - 5 would be negative,
    // so it stops at 0.001. Choosing a food leads to modifying mode, while a removal or a purge
    // leads back to choosing. The cases therefore go back to choosing before they pick another
    // food, unless a removal or purge has already done so.
    const Case cases[] = {
        {"a chosen food is in the meal at 0 g, the current food at the floor",
         {Choose("Pomme")}, {{"Pomme", 0.0f}}, "Pomme", 0.001f, modifying, false},
        {"a quantity typed over stepped ones",
         {Choose("Pomme"), Step(5), Step(5), Set(137)}, {{"Pomme", 137.0f}}, "Pomme", 137.0f,
         modifying, false},
        {"steps after a typed quantity", {Choose("Pomme"), Set(137), Step(-50), Step(10)},
         {{"Pomme", 97.0f}}, "Pomme", 97.0f, modifying, false},
        {"0 typed keeps the floor, as \"-\" does", {Choose("Pomme"), Set(80), Set(0)},
         {{"Pomme", 0.001f}}, "Pomme", 0.001f, modifying, false},
        {"\"-\" below nothing keeps the floor", {Choose("Pomme"), Set(3), Step(-5)},
         {{"Pomme", 0.001f}}, "Pomme", 0.001f, modifying, false},
        {"no quantity is set while choosing",
         {Choose("Pomme"), Set(50), Choosing(), Set(80, false), Step(5, false)},
         {{"Pomme", 50.0f}}, "Pomme", 50.0f, choosing, false},
        {"a negative or endless quantity is refused",
         {Choose("Pomme"), Set(50), Set(-1, false),
          Set(std::numeric_limits<float>::infinity(), false)},
         {{"Pomme", 50.0f}}, "Pomme", 50.0f, modifying, false},
        {"a food chosen again resumes its quantity",
         {Choose("Pomme"), Set(120), Choosing(), Choose("Lait"), Set(250), Choosing(),
          Choose("Pomme"), Step(10)},
         {{"Lait", 250.0f}, {"Pomme", 130.0f}}, "Pomme", 130.0f, modifying, false},
        {"a name the catalogue lacks changes nothing",
         {Choose("Pomme"), Set(40), Choosing(), Choose("Poire", false)}, {{"Pomme", 40.0f}},
         "Pomme", 40.0f, choosing, false},
        {"removing the only food", {Choose("Pomme"), Set(100), Remove()}, {}, nullptr, 0.0f,
         choosing, false},
        {"removing one food of two",
         {Choose("Pomme"), Set(137), Choosing(), Choose("Lait"), Set(250), Remove()},
         {{"Pomme", 137.0f}}, nullptr, 0.0f, choosing, false},
        {"after a removal nothing is left to modify or remove",
         {Choose("Pomme"), Set(137), Choosing(), Choose("Lait"), Remove(), Modifying(false),
          Step(5, false), Set(50, false), Remove(false)},
         {{"Pomme", 137.0f}}, nullptr, 0.0f, choosing, false},
        {"removing the current food while choosing",
         {Choose("Pomme"), Set(137), Choosing(), Remove()}, {}, nullptr, 0.0f, choosing,
         false},
        // 100 g of Pomme (51 kcal) and 250 g of Lait (116 kcal), 167.01 kcal with the
        // 0.01 of the energy, brought to twice that: Pomme 200 g, Lait 500 g; then
        // Lait goes.
        {"removing the current food after \"Ajuste\"",
         {Choose("Pomme"), Set(100), Choosing(), Choose("Lait"), Set(250), AdjustKcal(334.02f),
          Remove()},
         {{"Pomme", 200.0f}}, nullptr, 0.0f, choosing, false},
        {"a purge empties the meal into choosing mode",
         {Choose("Pomme"), Set(137), Purge()}, {}, nullptr, 0.0f, choosing, true},
        {"undo brings back the meal and the mode",
         {Choose("Pomme"), Set(137), Choosing(), Choose("Lait"), Set(250), Purge(), Undo()},
         {{"Lait", 250.0f}, {"Pomme", 137.0f}}, "Lait", 250.0f, modifying, false},
        {"undo brings back choosing mode",
         {Choose("Pomme"), Set(137), Choosing(), Purge(), Undo()}, {{"Pomme", 137.0f}},
         "Pomme", 137.0f, choosing, false},
        {"undo after a later change does nothing",
         {Choose("Pomme"), Set(137), Purge(), Choose("Pain"), Undo(false)}, {{"Pain", 0.0f}},
         "Pain", 0.001f, modifying, false},
        {"undo once only", {Choose("Pomme"), Set(137), Purge(), Undo(), Undo(false)},
         {{"Pomme", 137.0f}}, "Pomme", 137.0f, modifying, false},
        {"a purge of nothing keeps the purge to undo",
         {Choose("Pomme"), Set(137), Purge(), Purge(false), Undo()}, {{"Pomme", 137.0f}},
         "Pomme", 137.0f, modifying, false},
        {"a removal ends the chance to undo",
         {Choose("Pomme"), Set(137), Purge(), Undo(), Remove(), Undo(false)}, {}, nullptr,
         0.0f, choosing, false},
    };
    const FoodTable catalogue = SmallCatalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new composition for each case, so neither a meal nor a purge to undo leaks from one
        // case into the next.
        MealComposition composition;
        for (std::size_t i = 0; i < c.actions.size(); ++i)
            EXPECT_EQ(Perform(composition, catalogue, c.actions[i]), c.actions[i].applies)
                << "action " << i;
        const MealState& now = composition.now;

        Grams meal;
        for (const FoodEntry& food : now.meal)
            meal[food.GetName()] = food.GetQuantity();
        // Together with the lookup of each expected name below, equal sizes also prove that the
        // meal holds no extra food.
        ASSERT_EQ(meal.size(), c.meal.size());
        for (const auto& [name, grams] : c.meal)
        {
            SCOPED_TRACE(name.utf8_string());
            // This must come before meal[name]: on a missing name the map's operator would insert
            // 0 g, which would pass for a food expected at 0 g.
            ASSERT_TRUE(meal.count(name));
            // The fixed 1e-6 leaves some tolerance when 0 g is expected, yet stays far below the
            // 0.001 g floor, so a food at the floor is not taken for one at 0 g.
            EXPECT_NEAR(meal[name], grams, grams * 1e-5f + 1e-6f);
            // The values stay in proportion to the catalogue's (a food at 0 g holds
            // zeros until its quantity is set).
            const NutrientValues* per100 = catalogue.Find(name);
            const NutrientValues& v = *now.meal.Find(name);
            // For 137 g of Pomme, 12 * 137 / 100 gives 16.44 g of carbohydrate, within 0.0138. The
            // 1 added to the quantity keeps the tolerance above zero for a food at 0 g.
            EXPECT_NEAR(v.carbohydrate, per100->carbohydrate * v.quantity / 100.0f,
                        1e-4f * (1.0f + v.quantity));
            EXPECT_NEAR(v.fat, per100->fat * v.quantity / 100.0f, 1e-4f * (1.0f + v.quantity));
            // A food still at 0 g is expected in group 7. Once a quantity is set, even one held at
            // the 0.001 g floor, it must have the catalogue's group, 4 for Pomme.
            EXPECT_EQ(v.group, grams > 0.0f ? per100->group : 7);
        }

        EXPECT_EQ(HasCurrentFood(composition), c.current != nullptr);
        // The quantity text must be empty exactly when there is no current food; a current food at
        // the floor still shows a number.
        EXPECT_EQ(QuantityText(composition).empty(), c.current == nullptr);
        if (c.current)
        {
            EXPECT_EQ(now.current.GetName(), c.current);
            // The tolerance is purely relative, so at the 0.001 g floor it is only 1e-8 and a
            // current food at 0 g would fail.
            EXPECT_NEAR(now.current.GetQuantity(), c.currentGrams, c.currentGrams * 1e-5f);
        }
        EXPECT_EQ(now.mode, c.mode);
        // Read after the last action, so it tells whether a purge is still undoable at the end of
        // the case. An undo uses the chance up, and so does a later change to the meal.
        EXPECT_EQ(CanUndoPurge(composition), c.canUndoPurge);

        // The meal total is the meal's, up to the 0.001 g floor each chosen food
        // starts from (the meal holds it at 0 g until its quantity is set).
        const FoodEntry sum = GroupSum(now.meal, 7);
        // Counts one floor per action, an upper bound since only some actions choose a food: seven
        // actions allow 0.007 g.
        const float floors = 1e-3f * static_cast<float>(c.actions.size());
        EXPECT_NEAR(now.total.GetQuantity(), sum.GetQuantity(),
                    floors + sum.GetQuantity() * 1e-5f);
        // The fixed part matters for an empty or nearly empty meal, where the relative part
        // shrinks to almost nothing.
        EXPECT_NEAR(Energy(now.total), Energy(sum), 1e-2f + Energy(sum) * 1e-5f);
    }
}

// A meal read from a file holds its foods with their own values: "Pomme" with other
// values than the catalogue's, "Tarte" that the catalogue lacks. Choosing, stepping and
// typing scale the meal's values; a food the catalogue lacks is never the current food,
// yet stays in the meal (and its total) until a purge.
TEST_F(CompositionTest, MealFoodsKeepTheirValues)
{
    // The carbohydrate is for the grams given, not per 100 g. It shows whose values were scaled:
    // 210 g of the meal's Pomme holds 31.5 g, where the catalogue's would give 25.2 g.
    struct Food
    {
        float grams;
        float carbohydrate;
        std::int32_t group;
    };
    using Foods = std::map<wxString, Food>;
    struct Case
    {
        const char* name;
        std::vector<Action> actions;
        Foods meal;          // what the meal holds at the end
        const char* current; // nullptr: no current food
        CompositionMode mode;
    };
    const auto choosing = CompositionMode::Choosing;
    const auto modifying = CompositionMode::Modifying;
    // The meal's Pomme: 200 g holding 30 g of carbohydrate, 15 g per 100 g (the
    // catalogue's holds 12), in group 3 (the catalogue's: 4). Tarte: 150 g, 45 g.
    const Food pomme{200.0f, 30.0f, 3};
    // Unchanged in the cases that do not purge, so this same constant is expected there whatever
    // is done to the other foods.
    const Food tarte{150.0f, 45.0f, 6};
    // The meal's Pomme keeps its 15 g per 100 g and its group 3 throughout: 50 g gives 7.5 and 20
    // g gives 3.0, even after the catalogue has lost it and got it back. Pain is not in the meal
    // beforehand, so 50 g of it takes the catalogue's 50 g per 100 g and gives 25.
    const Case cases[] = {
        {"a meal food chosen then stepped scales the meal's values",
         {Choose("Pomme"), Step(10)}, {{"Pomme", {210.0f, 31.5f, 3}}, {"Tarte", tarte}}, "Pomme",
         modifying},
        {"a meal food chosen then typed scales the meal's values",
         {Choose("Pomme"), Set(100)}, {{"Pomme", {100.0f, 15.0f, 3}}, {"Tarte", tarte}}, "Pomme",
         modifying},
        {"stepped down, typed, then chosen again: still the meal's values",
         {Choose("Pomme"), Step(-50), Choosing(), Choose("Lait"), Set(100), Choosing(),
          Choose("Pomme"), Set(50)},
         {{"Pomme", {50.0f, 7.5f, 3}}, {"Tarte", tarte}, {"Lait", {100.0f, 4.8f, 1}}}, "Pomme",
         modifying},
        {"a catalogue food new to the meal takes the catalogue's values",
         {Choose("Pain"), Set(50)},
         {{"Pomme", pomme}, {"Tarte", tarte}, {"Pain", {50.0f, 25.0f, 2}}}, "Pain", modifying},
        {"a food the catalogue lacks cannot be chosen, modified or removed",
         {Choose("Tarte", false), Modifying(false), Step(5, false), Set(10, false),
          Remove(false)},
         {{"Pomme", pomme}, {"Tarte", tarte}}, nullptr, choosing},
        {"choosing it leaves the current food as it was",
         {Choose("Pomme"), Set(100), Choosing(), Choose("Tarte", false), Modifying(), Step(10)},
         {{"Pomme", {110.0f, 16.5f, 3}}, {"Tarte", tarte}}, "Pomme", modifying},
        {"removing another food leaves it in the meal",
         {Choose("Pomme"), Remove()}, {{"Tarte", tarte}}, nullptr, choosing},
        {"a purge clears it with the rest", {Purge()}, {}, nullptr, choosing},
        {"the undo of a purge brings it back", {Purge(), Undo()},
         {{"Pomme", pomme}, {"Tarte", tarte}}, nullptr, choosing},
        {"a current food the catalogue loses is current no more, and stays in the meal",
         {Choose("Pomme"), Set(100), Lose("Pomme"), Modifying(false), Step(5, false),
          Remove(false)},
         {{"Pomme", {100.0f, 15.0f, 3}}, {"Tarte", tarte}}, nullptr, choosing},
        {"lost while choosing, too",
         {Choose("Pomme"), Set(100), Choosing(), Lose("Pomme"), Modifying(false)},
         {{"Pomme", {100.0f, 15.0f, 3}}, {"Tarte", tarte}}, nullptr, choosing},
        {"losing another food keeps the current one",
         {Choose("Pomme"), Set(100), Lose("Pain", false), Step(10)},
         {{"Pomme", {110.0f, 16.5f, 3}}, {"Tarte", tarte}}, "Pomme", modifying},
        {"back in the catalogue, chosen with the meal's values",
         {Choose("Pomme"), Lose("Pomme"), Choose("Pomme"), Set(20)},
         {{"Pomme", {20.0f, 3.0f, 3}}, {"Tarte", tarte}}, "Pomme", modifying},
    };
    const FoodTable catalogue = SmallCatalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // As a meal file is read: the meal, no current food, choosing, the total its sum.
        MealComposition composition;
        // Inserted straight into the table rather than through ChooseCurrentFood, which would take
        // the catalogue's values for a food new to the meal.
        composition.now.meal.Insert(FoodEntry("Pomme", pomme.carbohydrate, 1.0f, 1.0f, pomme.grams,
                                              pomme.group));
        composition.now.meal.Insert(FoodEntry("Tarte", tarte.carbohydrate, 6.0f, 18.0f, tarte.grams,
                                              tarte.group));
        // Inserting into the table bypasses the composition's operations, so the total is set by
        // hand: 200 g and 150 g make 350 g, with 75 g of carbohydrate.
        composition.now.total = GroupSum(composition.now.meal, 7);
        // With no current food there is nothing to set apart, so both working entries start equal
        // to the total.
        composition.now.atSelection = composition.now.total;
        composition.now.withoutCurrent = composition.now.total;
        for (std::size_t i = 0; i < c.actions.size(); ++i)
            EXPECT_EQ(Perform(composition, catalogue, c.actions[i]), c.actions[i].applies)
                << "action " << i;
        const MealState& now = composition.now;

        ASSERT_EQ(now.meal.Size(), c.meal.size());
        for (const auto& [name, food] : c.meal)
        {
            SCOPED_TRACE(name.utf8_string());
            const NutrientValues* v = now.meal.Find(name);
            // Stops the test before the pointer is used if the food is not in the meal.
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(v->quantity, food.grams, 1e-3f);
            // Relative, since the expected values run from 3 to 45 g; it is far tighter than the
            // gap between the meal's values and the catalogue's.
            EXPECT_NEAR(v->carbohydrate, food.carbohydrate, 1e-4f * food.carbohydrate);
            EXPECT_EQ(v->group, food.group);
        }
        EXPECT_EQ(HasCurrentFood(composition), c.current != nullptr);
        if (c.current)
        {
            EXPECT_EQ(now.current.GetName(), c.current);
        }
        EXPECT_EQ(now.mode, c.mode);
        // The total counts every food of the meal, those the catalogue lacks included.
        const FoodEntry sum = GroupSum(now.meal, 7);
        // Leaves room for the 0.001 g floor of a chosen food and for float rounding, but not for a
        // food left out of the total: the smallest quantity expected here is 20 g.
        EXPECT_NEAR(now.total.GetQuantity(), sum.GetQuantity(), 1e-2f);
        EXPECT_NEAR(now.total.GetCarbohydrate(), sum.GetCarbohydrate(), 1e-3f);
    }
}

// What undo brings back is the state before the purge as a whole, the working entries
// the diagram draws included, not one rebuilt from the meal.
TEST_F(CompositionTest, UndoBringsBackEveryWorkingEntry)
{
    const FoodTable catalogue = SmallCatalogue();
    MealComposition c;
    // Two foods with set quantities, the second one current, so that the entries compared after
    // the undo hold more than their defaults.
    ChooseCurrentFood(c, catalogue, "Pomme");
    SetCurrentFoodQuantity(c, 137.0f);
    EnterCompositionMode(c, CompositionMode::Choosing);
    ChooseCurrentFood(c, catalogue, "Lait");
    StepCurrentFood(c, 50.0f);
    // A copy, not a reference: the purge changes c.now, and a reference would end up comparing the
    // state with itself.
    const MealState before = c.now;
    // Without a purge that took place, the checks after the undo would prove nothing, so the test
    // stops here on failure.
    ASSERT_TRUE(PurgeMeal(c));
    EXPECT_TRUE(c.now.meal.Empty());
    EXPECT_EQ(c.now.current, FoodEntry());
    EXPECT_EQ(c.now.atSelection, FoodEntry());
    EXPECT_EQ(c.now.total, FoodEntry());
    ASSERT_TRUE(UndoPurge(c));
    // Exact equality is intended, unlike the tolerances elsewhere: a state put back whole matches
    // to the last bit, while one computed again from the meal could differ by rounding or by the
    // floor.
    EXPECT_EQ(c.now.current, before.current);
    EXPECT_EQ(c.now.atSelection, before.atSelection);
    EXPECT_EQ(c.now.withoutCurrent, before.withoutCurrent);
    EXPECT_EQ(c.now.total, before.total);
    EXPECT_EQ(c.now.mode, before.mode);
    // The entries are compared through their pointers, because the two tables hold separate
    // entries whose addresses differ even when the values agree.
    EXPECT_EQ(*c.now.meal.Find("Pomme"), *before.meal.Find("Pomme"));
    EXPECT_EQ(*c.now.meal.Find("Lait"), *before.meal.Find("Lait"));
}

// The process-wide accessors reach the process-wide composition, and the meal keeps
// its address through a purge and its undo (the meal balance window holds it).
TEST_F(CompositionTest, TheProcessWideMealIsTheComposition)
{
    // Taken before any operation, so that the comparison at the end covers the choice, the purge
    // and the undo.
    const FoodTable* meal = &Meal();
    Catalogue() = SmallCatalogue();
    // Must be a reference: with a copy, the changes below would not reach what CurrentFood,
    // MealTotal and Meal return.
    MealComposition& c = TheMealComposition();
    ChooseCurrentFood(c, Catalogue(), "Pain");
    SetCurrentFoodQuantity(c, 60.0f);
    EXPECT_EQ(CurrentFood().GetName(), "Pain");
    // The total is allowed a small difference because it may include the floor the food started
    // from, while the meal's own entry is checked as an equal float.
    EXPECT_NEAR(MealTotal().GetQuantity(), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Meal().Find("Pain")->quantity, 60.0f);
    PurgeMeal(c);
    UndoPurge(c);
    // Purge and undo may change what the table holds but must not put another table in its place,
    // or a pointer kept by a window would no longer lead to the meal.
    EXPECT_EQ(&Meal(), meal);
    EXPECT_FLOAT_EQ(Meal().Find("Pain")->quantity, 60.0f);
}

// Both ends of the range are accepted. Blanks around the number are ignored, but a blank inside
// it, a unit, a second comma or a word such as "nan" makes the whole text refused rather than read
// in part.
TEST(TypedQuantity, GramsFrom0To10000WithAPointOrAComma)
{
    struct Case
    {
        const char* typed;
        // No value means the text is refused, which is not the same as 0, a quantity that can be
        // typed.
        std::optional<float> grams;
    };
    const Case cases[] = {
        {"137", 137.0f},   {"137.5", 137.5f},  {"137,5", 137.5f}, {"  250 ", 250.0f},
        {"0", 0.0f},       {"10000", 10000.0f}, {"10000,0", 10000.0f},
        {"10000.1", std::nullopt}, {"-1", std::nullopt}, {"-0.5", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"12 g", std::nullopt},
        {"1 000", std::nullopt}, {"1,5,0", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Compared without a tolerance, since 137.5 and the whole numbers in the table are exact
        // as floats.
        EXPECT_EQ(ParseTypedQuantity(c.typed), c.grams);
    }
}

TEST(TypedQuantity, TheFieldShowsOneDecimalWithAPoint)
{
    const FoodTable catalogue = SmallCatalogue();
    struct Case
    {
        float grams;
        const char* shown;
    };
    // 0 g is held at 0.001 and still reads "0.0", and 9999.96 rounds up to a fifth digit before
    // the point. 25000 is accepted here because the limit of 10000 applies when typed text is
    // parsed, not when a quantity is set.
    const Case cases[] = {
        {137.26f, "137.3"}, {137.0f, "137.0"}, {0.0f, "0.0"}, {0.04f, "0.0"},
        {9999.96f, "10000.0"}, {2.5e4f, "25000.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        MealComposition composition;
        // Before any food is chosen the field is empty, not "0.0".
        EXPECT_EQ(QuantityText(composition), "");
        // Setting a quantity needs a current food and modifying mode; choosing one provides both.
        ChooseCurrentFood(composition, catalogue, "Pomme");
        SetCurrentFoodQuantity(composition, c.grams);
        EXPECT_EQ(QuantityText(composition), c.shown);
    }
}
