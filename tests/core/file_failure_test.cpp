// SPDX-License-Identifier: GPL-3.0-or-later
// What the program tells when a food file cannot be read or written: which file, what
// happened in plain words, and what the user can do, all in the program's language.
#include "files/file_failure.h"

#include "i18n/translation_dictionary.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
// Nothing here sets a language before a test: each test must choose its own before asking for a
// text. The fixture only undoes that choice afterwards.
class FileFailureTest : public ::testing::Test
{
protected:
    // The language is shared by the whole process and outlives the test. The last row of the table
    // below leaves it English, so without this reset a later test that counts on French would see
    // English texts.
    void TearDown() override { SetCurrentLanguage(kFrench); }
};
} // namespace

// Each row sets a language, has one failure described and compares both resulting texts in full,
// so a changed blank, quotation mark or line feed fails the test too.
TEST_F(FileFailureTest, SaysWhatHappenedAndWhatToDoInTheProgramsLanguage)
{
    // The accents check that a path beyond ASCII comes through unchanged. It is the same in every
    // language, so the rows leave it out of their expected texts.
    const wxString path = L"/m\u00E9dia/cl\u00E9/repas.sapd";
    struct Case
    {
        const char* name;
        Language language;
        // Kind, error number, path. The number is 0 where the kind alone decides the text, as for
        // ForeignLink and NotFoodFile.
        FileFailure failure;
        const wchar_t* headline;
        // Usually two lines, the cause and then the advice. The NotFoodFile rows have the advice
        // only, since their headline already tells the cause.
        const wchar_t* details; // after the path and a line feed
    };
    // The same error number reads differently by kind: ENOENT gives "The folder does not exist."
    // for Write but "This file does not exist." for Read. Write, NotRegularFile and ForeignLink
    // share one headline and the advice to save elsewhere. EIO has no sentence of its own and is
    // shown by its symbolic name.
    const Case cases[] = {
        {"read-only, French", kFrench, {FileFailureKind::Write, EROFS, path},
         L"Le fichier d'aliments n'a pas pu \u00EAtre enregistr\u00E9.",
         L"Cet emplacement est en lecture seule.\n"
         L"Choisissez \u00AB Enregistrer sous... \u00BB pour enregistrer les aliments ailleurs."},
        {"read-only, Spanish", kSpanish, {FileFailureKind::Write, EROFS, path},
         L"El archivo de alimentos no se ha podido almacenar.",
         L"Este lugar es de solo lectura.\n"
         L"Elija \u00ABAlmacenar como...\u00BB para almacenar los alimentos en otro lugar."},
        {"no permission to write, English", kEnglish, {FileFailureKind::Write, EACCES, path},
         L"The foods' file could not be saved.",
         L"You are not allowed to write there.\nChoose \"Save as...\" to save the foods somewhere else."},
        {"full disk, French", kFrench, {FileFailureKind::Write, ENOSPC, path},
         L"Le fichier d'aliments n'a pas pu \u00EAtre enregistr\u00E9.",
         L"Il n'y a plus de place sur le disque.\n"
         L"Choisissez \u00AB Enregistrer sous... \u00BB pour enregistrer les aliments ailleurs."},
        {"folder gone, English", kEnglish, {FileFailureKind::Write, ENOENT, path},
         L"The foods' file could not be saved.",
         L"The folder does not exist.\nChoose \"Save as...\" to save the foods somewhere else."},
        {"a folder in the way, French", kFrench, {FileFailureKind::NotRegularFile, EISDIR, path},
         L"Le fichier d'aliments n'a pas pu \u00EAtre enregistr\u00E9.",
         L"C'est un dossier, pas un fichier.\n"
         L"Choisissez \u00AB Enregistrer sous... \u00BB pour enregistrer les aliments ailleurs."},
        {"someone else's link, English", kEnglish, {FileFailureKind::ForeignLink, 0, path},
         L"The foods' file could not be saved.",
         L"It is a link of another user's, in a folder open to everyone: it is not followed.\n"
         L"Choose \"Save as...\" to save the foods somewhere else."},
        {"a rare error by its name, English", kEnglish, {FileFailureKind::Write, EIO, path},
         L"The foods' file could not be saved.",
         L"The system reports the error EIO.\nChoose \"Save as...\" to save the foods somewhere else."},
        {"not found, English", kEnglish, {FileFailureKind::Read, ENOENT, path},
         L"The foods' file could not be read.",
         L"This file does not exist.\nChoose another file with \"Open\"."},
        {"no permission to read, Spanish", kSpanish, {FileFailureKind::Read, EACCES, path},
         L"El archivo de alimentos no se ha podido leer.",
         L"No tiene permiso para leer este archivo.\nElija otro archivo con \u00ABAbrir\u00BB."},
        {"a CSV table opened by mistake, French", kFrench, {FileFailureKind::NotFoodFile, 0, path},
         L"Ce fichier n'est pas un fichier d'aliments : il n'a pas \u00E9t\u00E9 lu.",
         L"S'il s'agit d'un tableau CSV, la commande \u00AB sapidora-foods import \u00BB en fait "
         L"un fichier d'aliments."},
        {"a CSV table opened by mistake, English", kEnglish, {FileFailureKind::NotFoodFile, 0, path},
         L"This file is not a foods' file: it has not been read.",
         L"If it is a CSV table, the command \"sapidora-foods import\" makes a foods' file of it."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This must come before the call below, which takes no language and uses the current one.
        SetCurrentLanguage(c.language);
        const FileFailureText text = DescribeFileFailure(c.failure);
        EXPECT_EQ(text.headline, c.headline);
        // The sum starts with the wxString path so that each "+" joins strings; two bare literals
        // could not be added.
        EXPECT_EQ(text.details, path + "\n" + c.details);
    }
}
