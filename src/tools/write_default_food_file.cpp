// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the default catalogue to the food file named on the command line. The
// build runs it so that an installed program finds its default file even where it
// cannot create one (a read-only data directory); the file's bytes come from the
// same code the program uses when it creates the file on a first run.

#include "files/food_file.h"
#include "model/balance.h"
#include "model/food_table.h"

#include <wx/init.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: write_default_food_file FILE\n", stderr);
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    BuildDefaultCatalogue();
    FoodFileWriting writing;
    if (WriteFoodFile(wxString::FromUTF8(argv[1]), Catalogue(), writing))
        return 0;
    std::fprintf(stderr, "write_default_food_file: %s: cannot be written: %s\n", argv[1],
                 std::strerror(writing.failure->error));
    return 1;
}
