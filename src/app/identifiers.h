// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Identifiers of the main window's commands, controls and child windows, made by
/// wxNewId in this order on first use. The event tables use them during static
/// initialisation, so they are reached through a function rather than as globals
/// whose initialisation order across files would be unspecified.
struct MainIdentifiers
{
    MainIdentifiers();

    int quit;
    int print;
    int mealBalance;
    int availableFoods;
    int foodEditor;
    int unit;
    int percentageBasis;
    int disclaimer;
    int about;
    int help;
    int french;
    int english;
    int spanish;
    int toolBar;
    int open;
    int save;
    int saveAs;
    int aboutWindow;
    int mealBalanceWindow;
    int foodEditorWindow;
    int stepPanel;
    int stepBox;
    int plus;
    int minus;
    int choose;
    int modify;
    int purge;
    int adjust;
    int foodChooser;
    int energyField;
    int energyGauge;
    int unitLabel;
    int trianglePanel;
    int quantityField;
    int gramLabel;
    int remove;
    int restore;
    int recipeFood;
    int openMeal;
    int addMeal;
    int saveMeal;
    int saveMealAs;
};

const MainIdentifiers& MainIds();
