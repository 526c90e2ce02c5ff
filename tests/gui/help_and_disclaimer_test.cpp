// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_frame_fixture.h"

#include "app/identifiers.h"
#include "window_probes.h"

#include <wx/filefn.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/splash.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
const wxString kBuildData = wxString::FromUTF8(SAPIDORA_BUILD_DATA_DIR);

struct Book
{
    const char* lang;  // LANG at start-up
    const char* name;  // the book's base name
    const char* image; // the disclaimer picture
    const wchar_t* helpTitle;
};

const Book kBooks[] = {
    {"fr_FR.UTF-8", "sapidorafrahlp", "DisclaimimageFra.png", L"Rubriques d'aide"},
    {"en_GB.UTF-8", "sapidoraenghlp", "DisclaimimageEng.png", L"Help topics"},
    {"es_ES.UTF-8", "sapidoraesphlp", "DisclaimimageEsp.png", L"Rubricas de ayuda"},
};

void CopyFromBuild(const wxString& name, const wxString& dataDir)
{
    ASSERT_TRUE(wxCopyFile(kBuildData + "/" + name, dataDir + "/" + name))
        << name.utf8_string();
}

// Every entry of a zip archive, by name, with its text.
std::map<wxString, wxString> ReadArchive(const wxString& path)
{
    std::map<wxString, wxString> entries;
    wxFFileInputStream file(path);
    EXPECT_TRUE(file.IsOk()) << path.utf8_string();
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry()))
    {
        wxStringOutputStream text(nullptr, wxConvUTF8);
        zip.Read(text);
        entries[entry->GetName(wxPATH_UNIX)] = text.GetString();
    }
    return entries;
}

// The values of one attribute (src, href, value of a Local param) found in a page.
std::vector<wxString> Links(const wxString& text, const wxString& pattern)
{
    std::vector<wxString> links;
    wxRegEx re(pattern, wxRE_ADVANCED | wxRE_ICASE);
    wxString rest = text;
    size_t start = 0, length = 0;
    while (re.Matches(rest) && re.GetMatch(&start, &length, 1))
    {
        links.push_back(rest.Mid(start, length));
        rest = rest.Mid(start + length);
    }
    return links;
}

wxString ProjectValue(const wxString& hhp, const wxString& key)
{
    wxRegEx re("^" + key + "=(.*)$", wxRE_ADVANCED | wxRE_NEWLINE);
    return re.Matches(hhp) ? re.GetMatch(hhp, 1).Trim() : wxString();
}

std::vector<wxSplashScreen*> SplashScreens()
{
    std::vector<wxSplashScreen*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<wxSplashScreen*>(window))
            if (!splash->IsBeingDeleted())
                shown.push_back(splash);
    return shown;
}
} // namespace

// Every page, picture and project file that a book names is in its archive, each
// book has its project at the root, and the three books hold the same pages.
TEST(HelpBooks, EveryFileABookNamesIsInItsArchive)
{
    std::set<wxString> firstBookFiles;
    for (const Book& book : kBooks)
    {
        SCOPED_TRACE(book.name);
        const std::map<wxString, wxString> entries =
            ReadArchive(kBuildData + "/" + book.name + ".zip");
        auto has = [&](const wxString& name) { return entries.count(name) == 1; };

        std::vector<wxString> projects;
        std::set<wxString> files;
        for (const auto& entry : entries)
        {
            files.insert(entry.first);
            if (entry.first.EndsWith(".hhp"))
                projects.push_back(entry.first);
        }
        ASSERT_EQ(projects.size(), 1u);
        EXPECT_EQ(projects[0].Find('/'), wxNOT_FOUND) << "the project must be at the root";
        const wxString& hhp = entries.at(projects[0]);
        const wxString contents = ProjectValue(hhp, "Contents file");
        const wxString index = ProjectValue(hhp, "Index file");
        const wxString start = ProjectValue(hhp, "Default topic");
        EXPECT_FALSE(ProjectValue(hhp, "Title").empty());
        for (const wxString& named : {contents, index, start})
            EXPECT_TRUE(has(named)) << "missing " << named.utf8_string();
        if (!has(contents) || !has(index))
            continue;

        std::set<wxString> listed;
        for (const wxString& file : {contents, index})
            for (wxString local :
                 Links(entries.at(file), "name=\"Local\"\\s+value=\"([^\"]*)\""))
            {
                local = local.BeforeFirst('#');
                EXPECT_TRUE(has(local)) << file.utf8_string() << " names " << local.utf8_string();
                listed.insert(local);
            }
        EXPECT_GE(listed.size(), 12u) << "a manual of a dozen pages or more";

        for (const auto& entry : entries)
        {
            if (!entry.first.EndsWith(".html"))
                continue;
            EXPECT_EQ(listed.count(entry.first), 1u)
                << entry.first.utf8_string() << " is in no contents or index";
            std::vector<wxString> links = Links(entry.second, "\\ssrc=\"([^\"]*)\"");
            for (const wxString& href : Links(entry.second, "\\shref=\"([^\"]*)\""))
                if (!href.Contains(":") && !href.StartsWith("#"))
                    links.push_back(href.BeforeFirst('#'));
            for (const wxString& link : links)
                EXPECT_TRUE(has(link)) << entry.first.utf8_string() << " links to "
                                       << link.utf8_string();
        }

        if (firstBookFiles.empty())
            firstBookFiles = files;
        else
            EXPECT_EQ(files, firstBookFiles) << "the books differ in their files";
    }
}

namespace
{
// The help windows shown now (one being deleted does not count).
std::vector<wxHtmlHelpFrame*> HelpFrames()
{
    std::vector<wxHtmlHelpFrame*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window))
            if (!frame->IsBeingDeleted())
                shown.push_back(frame);
    return shown;
}

wxString OpenedHelpPage(MainFrame* frame)
{
    wxHtmlHelpController* help = Inside(frame).HelpController();
    if (help == nullptr || help->GetHelpWindow() == nullptr)
        return wxString();
    return help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
}
} // namespace

// "Aide" opens the book of the current language at its first page, whether the
// language came from LANG or from the language menu, in one help window whose
// contents list that book only. The books are not read before help is asked for.
TEST_F(MainFrameTest, HelpOpensTheBookOfTheCurrentLanguage)
{
    for (const Book& book : kBooks)
        CopyFromBuild(wxString(book.name) + ".zip", m_prefix->DataDir());
    struct Case
    {
        int language; // index in kBooks
        int command;
        const wchar_t* contentsName; // a name of that book's contents, accents kept
    };
    const Case cases[] = {
        {1, MainIds().english, L"The main window"},
        {1, MainIds().english, L"The main window"}, // asked again: the same window
        {2, MainIds().spanish, L"Leer el tri\u00E1ngulo"},
        {0, MainIds().french, L"La fen\u00EAtre principale"},
    };

    Start("fr_FR.UTF-8");
    EXPECT_EQ(Inside(m_frame).HelpController(), nullptr);
    for (const Case& c : cases)
    {
        const Book& book = kBooks[c.language];
        SCOPED_TRACE(book.name);
        Command(c.command);
        Paint();
        Command(MainIds().help);
        const wxString bookPath = wxString("/") + book.name + ".zip#zip:";
        ASSERT_TRUE(WaitFor("OpenedHelpPage(m_frame).Contains(bookPath)",
                            [&] { return OpenedHelpPage(m_frame).Contains(bookPath); }))
            << OpenedHelpPage(m_frame).utf8_string();
        EXPECT_TRUE(OpenedHelpPage(m_frame).EndsWith(":index.html"));
        const std::vector<wxHtmlHelpFrame*> frames = HelpFrames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], Inside(m_frame).HelpController()->GetFrame());
        EXPECT_TRUE(frames[0]->GetTitle().StartsWith(book.helpTitle))
            << frames[0]->GetTitle().utf8_string();

        // Each name in the contents and the index is that book's, shown as it is
        // written, accents included (a book that declares a character set gets its
        // accented names emptied).
        const wxHtmlHelpData* data = Inside(m_frame).HelpController()->GetHelpWindow()->GetData();
        ASSERT_EQ(data->GetBookRecArray().size(), 1u);
        EXPECT_TRUE(data->GetBookRecArray()[0].GetBookFile().Contains(bookPath))
            << data->GetBookRecArray()[0].GetBookFile().utf8_string();
        std::set<wxString> names;
        for (const wxHtmlHelpDataItems* items : {&data->GetContentsArray(), &data->GetIndexArray()})
        {
            EXPECT_FALSE(items->empty());
            for (size_t i = 0; i < items->size(); ++i)
            {
                const wxHtmlHelpDataItem& item = (*items)[i];
                EXPECT_FALSE(item.name.empty()) << item.page.utf8_string();
                EXPECT_TRUE(item.GetFullPath().Contains(bookPath)) << item.GetFullPath().utf8_string();
                names.insert(item.name);
            }
        }
        EXPECT_EQ(names.count(c.contentsName), 1u);
    }
}

TEST_F(MainFrameTest, HelpStartsInTheLanguageOfLang)
{
    for (const Book& book : kBooks)
        CopyFromBuild(wxString(book.name) + ".zip", m_prefix->DataDir());
    Start("es_ES.UTF-8");
    Command(MainIds().help);
    EXPECT_TRUE(WaitFor("the Spanish help book to open", [this] {
        return OpenedHelpPage(m_frame).EndsWith("/sapidoraesphlp.zip#zip:index.html");
    })) << OpenedHelpPage(m_frame).utf8_string();
}

// "Avertissement" shows the picture of the current language for six seconds; without
// the picture it shows nothing and asks nothing.
TEST_F(MainFrameTest, DisclaimerShowsThePictureOfTheLanguage)
{
    for (const Book& book : kBooks)
        CopyFromBuild(book.image, m_prefix->DataDir());
    const int commands[] = {MainIds().french, MainIds().english, MainIds().spanish};
    Start("fr_FR.UTF-8");
    for (int i : {0, 1, 2})
    {
        const Book& book = kBooks[i];
        SCOPED_TRACE(book.image);
        Command(commands[i]);
        Paint();
        Command(MainIds().disclaimer);
        const std::vector<wxSplashScreen*> splashes = SplashScreens();
        ASSERT_EQ(splashes.size(), 1u);
        wxSplashScreen* splash = splashes[0];
        EXPECT_EQ(splash->GetTimeout(), 6000);
        EXPECT_TRUE(splash->GetSplashStyle() & wxSPLASH_TIMEOUT);
        EXPECT_TRUE(splash->GetSplashStyle() & wxSPLASH_CENTRE_ON_SCREEN);
        EXPECT_TRUE(splash->IsShown());

        const wxImage expected(kBuildData + "/" + book.image, wxBITMAP_TYPE_PNG);
        const wxImage shown = splash->GetSplashWindow()->GetBitmap().ConvertToImage();
        ASSERT_TRUE(expected.IsOk());
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        EXPECT_EQ(memcmp(shown.GetData(), expected.GetData(),
                         size_t(3) * expected.GetWidth() * expected.GetHeight()),
                  0);
        splash->Destroy();
        EXPECT_TRUE(WaitUntilGone(splash));
    }
}

TEST_F(MainFrameTest, MissingDisclaimerShowsNothing)
{
    CopyFromBuild("DisclaimimageFra.png", m_prefix->DataDir());
    Start("en_GB.UTF-8"); // the English picture is missing
    const size_t windows = wxTopLevelWindows.size();
    // The splash screen would be made by the command itself.
    Command(MainIds().disclaimer);
    EXPECT_TRUE(SplashScreens().empty());
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
}
