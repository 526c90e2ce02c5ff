// SPDX-License-Identifier: GPL-3.0-or-later
// A food file holds only what the user put in it, and is never written over without a
// word: not with the program's own balance food, not over an older-layout original or a
// file whose last record is cut, not over what another program wrote since, not over a
// file the name typed did not show. Failures are told in the program's language.
#include "expect_message.h"
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "files/food_file.h"
#include "model/food_table.h"
#include "window_probes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

namespace
{
std::string Bytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

FoodTable Foods(const std::vector<wxString>& names)
{
    FoodTable table;
    for (const wxString& name : names)
        table.Insert(FoodEntry(name, 10, 5, 2, 100, 2));
    return table;
}

std::vector<wxString> NamesIn(const wxString& path)
{
    FoodTable read;
    EXPECT_TRUE(ReadFoodFile(path, read)) << path.utf8_string();
    std::vector<wxString> names;
    for (auto it = read.begin(); it != read.end(); ++it)
        names.push_back(it.Name());
    return names;
}

/// An older-layout file of two foods: the four floats, then the group byte.
std::string LegacyFile()
{
    std::string bytes;
    for (const char* name : {"pain", "riz"})
    {
        std::string record(name);
        record.resize(20, ' ');
        record += std::string("\x00\x00\x48\x42\x00\x00\x00\x41\x00\x00\x80\x3F\x00\x00\xC8\x42\x02\x00\x00\x00", 20);
        bytes += record;
    }
    return bytes;
}

/// Answers a question after checking its texts and the labels of its buttons (a
/// third label for a question with a cancel button).
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion>
{
public:
    AnswerQuestion(const wxString& text, const wxString& details, const std::vector<wxString>& labels,
                   int answer)
        : m_text(text), m_details(details), m_labels(labels), m_answer(answer)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        EXPECT_EQ(dialog->GetExtendedMessage(), m_details);
        EXPECT_EQ(dialog->GetCaption(), "Message");
        EXPECT_EQ(dialog->GetYesLabel(), m_labels.at(0));
        EXPECT_EQ(dialog->GetNoLabel(), m_labels.at(1));
        if (m_labels.size() > 2)
        {
            EXPECT_EQ(dialog->GetCancelLabel(), m_labels.at(2));
        }
        return m_answer;
    }

private:
    wxString m_text;
    wxString m_details;
    std::vector<wxString> m_labels;
    int m_answer;
};

/// The question before "Enregistrer" writes over a file changed on disk since.
AnswerQuestion ChangedOnDisk(const wxString& path, int answer)
{
    return AnswerQuestion(
        L"Le fichier d'aliments a \u00E9t\u00E9 modifi\u00E9 sur le disque depuis qu'il a "
        L"\u00E9t\u00E9 lu ou enregistr\u00E9.",
        path + L"\nL'\u00E9craser remplacerait ces modifications par les aliments affich\u00E9s ici.",
        {L"\u00C9craser", "Enregistrer sous...", "Annule"}, answer);
}

/// The question before unsaved changes of the catalogue are lost.
AnswerQuestion SaveChanges(const wxString& path, int answer)
{
    return AnswerQuestion(L"Les aliments ont \u00E9t\u00E9 modifi\u00E9s. Enregistrer les modifications ?",
                          "Sinon, elles seront perdues. Fichier d'aliments : " + path,
                          {"Enregistrer", "Ne pas enregistrer", "Annule"}, answer);
}

/// Cancels the save dialog after checking that it is one, proposing the folder given.
class CancelSaveDialog : public wxExpectModalBase<wxFileDialog, CancelSaveDialog>
{
public:
    explicit CancelSaveDialog(const wxString& folder) : m_folder(folder) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE));
        EXPECT_EQ(dialog->GetDirectory(), m_folder);
        return wxID_CANCEL;
    }

private:
    wxString m_folder;
};

/// A read-only file system (a tmpfs) mounted at a folder while the object lives.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const wxString& folder) : m_folder(folder.fn_str())
    {
        wxFileName::Mkdir(folder);
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    }
    ~ReadOnlyMount()
    {
        if (m_mounted)
            ::umount(m_folder.c_str());
    }
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};
} // namespace

class FileGuardsTest : public MainFrameTest
{
protected:
    /// Whether the window went (Destroy() queues it for deletion at once).
    bool Gone()
    {
        if (!wxPendingDelete.Member(m_frame))
            return false;
        EXPECT_TRUE(WaitFor("TheMainFrame() == nullptr", [] { return TheMainFrame() == nullptr; }));
        m_frame = nullptr;
        return true;
    }
};

// Reading adds the balance food under the language's name when the file lacks it; the
// chooser and the diagram keep it, and no save writes it into the user's file. The
// default file holds "Equilibre": that one stays.
TEST_F(FileGuardsTest, TheBalanceFoodAReadingAddsIsNeverWritten)
{
    Start("en_GB.UTF-8");
    ASSERT_TRUE(Catalogue().Contains("Balance"));
    Command(MainIds().save);
    EXPECT_EQ(NamesIn(DataFile("defaut.sapd")), (std::vector<wxString>{"Equilibre", "glu", "lip", "pro"}));

    // A national table read in English, then in French, and saved each time.
    const wxString table = m_prefix->Prefix() + "/table.sapd";
    ASSERT_TRUE(WriteFoodFile(table, Foods({"Agathi leaves", "Almond", "Apple"})));
    ASSERT_TRUE(m_frame->OpenFoodFile(table));
    EXPECT_TRUE(Catalogue().Contains("Balance"));
    Command(MainIds().save);
    Command(MainIds().french);
    ASSERT_TRUE(m_frame->OpenFoodFile(table));
    EXPECT_TRUE(Catalogue().Contains("Equilibre"));
    Paint();
    EXPECT_EQ(ChooserItems(Inside(m_frame).FoodChooser()),
              (std::vector<wxString>{"Agathi leaves", "Almond", "Apple", "Equilibre"}));
    Command(MainIds().save);
    EXPECT_EQ(NamesIn(table), (std::vector<wxString>{"Agathi leaves", "Almond", "Apple"}));
    // "Enregistrer sous..." keeps it out as well.
    EXPECT_TRUE(m_frame->SaveCatalogueAs(m_prefix->Prefix() + "/copie.sapd"));
    EXPECT_EQ(NamesIn(m_prefix->Prefix() + "/copie.sapd"),
              (std::vector<wxString>{"Agathi leaves", "Almond", "Apple"}));
}

// The conversion message says to save under a new name to keep the original: the save,
// by "Enregistrer" or by the quit question, asks for that name, in the same folder.
// Cancelled, nothing is written and the program stays open.
TEST_F(FileGuardsTest, AConvertedFileIsSavedOnlyUnderANewName)
{
    Start();
    const wxString folder = m_prefix->Prefix() + "/anciens";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString older = folder + "/ancien.sapd";
    Write(older, LegacyFile());
    wxTEST_DIALOG(ASSERT_TRUE(m_frame->OpenFoodFile(older)),
                  ExpectMessage(L"Ce fichier est r\u00E9cup\u00E9r\u00E9 de l'ancien format. Enregistrez le "
                                L"sous un nouveau nom si vous voulez conservez l'original",
                                older + L"\n\u00AB Enregistrer \u00BB demandera un nouveau nom, pour que ce "
                                        L"fichier reste tel quel."));

    wxTEST_DIALOG(Command(MainIds().save), CancelSaveDialog(folder));
    EXPECT_EQ(Bytes(older), LegacyFile());

    wxTEST_DIALOG(Command(MainIds().quit), SaveChanges(older, wxID_YES), CancelSaveDialog(folder));
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Bytes(older), LegacyFile());
    EXPECT_TRUE(CatalogueHasUnsavedChanges());

    // Saved under a new name, the new file is written over as any other.
    const wxString converted = folder + "/converti.sapd";
    EXPECT_TRUE(m_frame->SaveCatalogueAs(converted));
    Command(MainIds().save);
    EXPECT_EQ(Bytes(older), LegacyFile());
    EXPECT_EQ(NamesIn(converted), (std::vector<wxString>{"pain", "riz"}));
}

// A last record cut short is told when the file is opened, in the current language, and
// the save that would drop it asks for a new name.
TEST_F(FileGuardsTest, ACutLastRecordIsToldAndKeptUntilANewNameIsChosen)
{
    const FoodRecordBytes record = EncodeRecord("Pomme", NutrientValues{4, 12, 0.3f, 0.2f, 100});
    const std::string whole(record.begin(), record.end());
    struct Case
    {
        const char* lang;
        std::size_t cut; // bytes of a second record
        const wchar_t* text;
        const wchar_t* advice;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", 13,
         L"Les 13 derniers octets de ce fichier ne forment pas un aliment entier : ils ne seront "
         L"pas conserv\u00E9s.",
         L"\u00AB Enregistrer \u00BB demandera un nouveau nom, pour que ce fichier reste tel quel."},
        {"en_GB.UTF-8", 1, L"The last byte of this file is not a whole food: it will not be kept.",
         L"\"Save\" will ask for a new name, so that this file stays as it is."},
        {"es_ES.UTF-8", 39,
         L"Los \u00FAltimos 39 bytes de este archivo no forman un alimento entero: no se conservar\u00E1n.",
         L"\u00ABAlmacenar\u00BB pedir\u00E1 un nombre nuevo, para que este archivo quede tal cual."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lang);
        SetUp();
        Start(c.lang);
        const wxString cut = m_prefix->Prefix() + "/coupe.sapd";
        const std::string bytes = whole + whole.substr(0, c.cut);
        Write(cut, bytes);
        wxTEST_DIALOG(ASSERT_TRUE(m_frame->OpenFoodFile(cut)),
                      ExpectMessage(c.text, cut + "\n" + c.advice));
        EXPECT_TRUE(Catalogue().Contains("Pomme"));
        wxTEST_DIALOG(Command(MainIds().save), CancelSaveDialog(m_prefix->Prefix()));
        EXPECT_EQ(Bytes(cut), bytes);
        TearDown();
    }
}

// Another program, or another copy of this one, wrote the file since it was read: the
// save asks, and each answer does what it says.
TEST_F(FileGuardsTest, AFileChangedOnDiskIsNotWrittenOverWithoutAsking)
{
    struct Case
    {
        const char* name;
        int answer;
        bool written;
    };
    const Case cases[] = {
        {"cancelled", wxID_CANCEL, false},
        {"saved under another name instead (then cancelled)", wxID_NO, false},
        {"overwritten", wxID_YES, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Start();
        const wxString path = DataFile("defaut.sapd");
        ASSERT_TRUE(WriteFoodFile(path, Foods({"Pain"}))); // the other program
        const std::string theirs = Bytes(path);
        if (c.answer == wxID_NO)
        {
            wxTEST_DIALOG(Command(MainIds().save), ChangedOnDisk(path, c.answer),
                          CancelSaveDialog(m_prefix->DataDir()));
        }
        else
        {
            wxTEST_DIALOG(Command(MainIds().save), ChangedOnDisk(path, c.answer));
        }
        if (c.written)
        {
            EXPECT_EQ(NamesIn(path), (std::vector<wxString>{"Equilibre", "glu", "lip", "pro"}));
            // Now the file is what this program wrote: the next save asks nothing.
            Command(MainIds().save);
        }
        else
        {
            EXPECT_EQ(Bytes(path), theirs);
        }
        TearDown();
    }
}

// The quit question's save asks the same; cancelled, the program stays open.
TEST_F(FileGuardsTest, TheQuitQuestionsSaveAsksTooWhenTheFileChanged)
{
    Start();
    const wxString path = DataFile("defaut.sapd");
    Catalogue().Find("glu")->carbohydrate = 20;
    CatalogueHasUnsavedChanges() = true;
    ASSERT_TRUE(WriteFoodFile(path, Foods({"Pain"})));
    const std::string theirs = Bytes(path);
    wxTEST_DIALOG(Command(MainIds().quit), SaveChanges(path, wxID_YES), ChangedOnDisk(path, wxID_CANCEL));
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Bytes(path), theirs);
    EXPECT_TRUE(CatalogueHasUnsavedChanges());

    // A file removed since loses nothing when it is written again: no question.
    ASSERT_EQ(::unlink(path.fn_str()), 0);
    wxTEST_DIALOG(Command(MainIds().quit), SaveChanges(path, wxID_YES));
    EXPECT_TRUE(Gone());
    EXPECT_EQ(NamesIn(path), (std::vector<wxString>{"Equilibre", "glu", "lip", "pro"}));
}

// "Enregistrer sous..." with a name typed without an extension saves NAME.sapd, so that
// "Ouvrir" lists it; replacing a file of that name is asked first, since the dialog's own
// question only saw the name as typed.
TEST_F(FileGuardsTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing)
{
    Start();
    const wxString folder = m_prefix->Prefix();
    Write(folder + "/existe.sapd", "theirs");
    auto replace = [&folder](int answer) {
        return AnswerQuestion(L"Un fichier nomm\u00E9 \u00AB existe.sapd \u00BB existe d\u00E9j\u00E0. Le remplacer ?",
                              folder, {"Remplacer", "Annule"}, answer);
    };
    struct Case
    {
        const char* typed;
        const char* saved; // nullptr: nothing, the dialog comes again
        int answer;        // to the question, when one is asked
    };
    const Case cases[] = {
        {"repas", "repas.sapd", wxID_NONE},
        {"repas.sapd", "repas.sapd", wxID_NONE},
        {"repas.bak", "repas.bak", wxID_NONE},
        {"existe", "existe.sapd", wxID_YES},
        {"existe", nullptr, wxID_NO},
        // The dialog asked about this name itself.
        {"existe.sapd", "existe.sapd", wxID_NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString typed = folder + "/" + c.typed;
        std::optional<wxString> path;
        if (c.answer == wxID_NONE)
        {
            path = m_frame->SavePathFor(typed);
        }
        else
        {
            wxTEST_DIALOG(path = m_frame->SavePathFor(typed), replace(c.answer));
        }
        if (c.saved)
        {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, folder + "/" + c.saved);
        }
        else
        {
            EXPECT_FALSE(path);
        }
    }
    EXPECT_EQ(Bytes(folder + "/existe.sapd"), "theirs");
}

// The example: the interface in Spanish, LANG French, a save on a read-only disk.
// The message speaks Spanish alone, its button too, and says what to do.
TEST_F(FileGuardsTest, ASaveOnAReadOnlyDiskIsToldInTheMenusLanguage)
{
    Start("fr_FR.UTF-8");
    const wxString stick = m_prefix->Prefix() + "/cle";
    ReadOnlyMount mount(stick);
    if (!mount.Mounted())
        GTEST_SKIP() << "needs the superuser to mount a read-only file system";
    Command(MainIds().spanish);
    const wxString path = stick + "/repas.sapd";
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->SaveCatalogueAs(path)),
                  ExpectMessage("El archivo de alimentos no se ha podido almacenar.",
                                path + L"\nEste lugar es de solo lectura.\nElija \u00ABAlmacenar como...\u00BB "
                                       L"para almacenar los alimentos en otro lugar."));
    EXPECT_EQ(m_frame->FoodFilePath(), DataFile("defaut.sapd"));
}

// Two foods the file would store under one name: the later is saved under a name of its
// own ("~2"), and the program says so, in its own words.
TEST_F(FileGuardsTest, AFoodSavedUnderAnotherNameIsTold)
{
    Start();
    Catalogue().Insert(FoodEntry("Boeuf", 0, 26, 15, 100, 0));
    Catalogue().Insert(FoodEntry(L"B\u0153uf", 0, 26, 15, 100, 0));
    wxTEST_DIALOG(Command(MainIds().save),
                  ExpectMessage(L"Ces aliments sont enregistr\u00E9s sous un autre nom, car le fichier "
                                L"d'aliments enregistrerait leur nom comme celui d'un autre aliment :",
                                L"B\u0153uf \u2192 Boeuf~2"));
    EXPECT_EQ(NamesIn(DataFile("defaut.sapd")),
              (std::vector<wxString>{"Boeuf", "Boeuf~2", "Equilibre", "glu", "lip", "pro"}));
}
