// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/identifiers.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

/// How the relabel pass rewrites a menu item.
enum class MenuRelabel
{
    FromFrench, ///< the translation of its French text
    Composed,   ///< a text built from a setting (unit, percentage basis), written by the pass
    Never,      ///< kept as created
};

/// One item of a menu; an item without identifier is a separator.
struct MenuItemText
{
    int MainIdentifiers::*id;
    const wchar_t* french;
    const wchar_t* help; ///< given at creation, never relabelled
    wxItemKind kind;
    MenuRelabel relabel;
    const wchar_t* shortcut = nullptr; ///< the toolkit's accelerator text, as "Ctrl+O"
};

/// The item's text as the menu shows it: text (the French text or its translation),
/// then the item's shortcut, which the toolkit reads after a tab.
wxString MenuItemLabel(const MenuItemText& item, const wxString& text);

struct MenuText
{
    const wchar_t* title;
    std::vector<MenuItemText> items;
};

/// One toolbar tool; a tool without identifier is a separator.
struct ToolText
{
    int MainIdentifiers::*id;
    const char* const* (*picture)();
    const wchar_t* label;
    wxItemKind kind;
    const wchar_t* shortHelp;   ///< the tool tip it is created with
    const wchar_t* relabelHelp; ///< French tool tip the relabel pass translates; nullptr: none
};

/// The menu bar, menu by menu, in order: the one place the texts of the commands stand.
const std::vector<MenuText>& MenuTable();
/// The toolbar, tool by tool, in order.
const std::vector<ToolText>& ToolTable();
