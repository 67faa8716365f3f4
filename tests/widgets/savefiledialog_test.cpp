// The Save As of a run that has a temporary folder of its own, through the real file dialog: a
// name that lands in that folder, which goes at exit (typed `~/…` where HOME is the run's own, or
// reached through a link), is refused with a message saying where to save instead, and the dialog
// opens again in a folder that lasts with the same name; a name elsewhere is saved at once.
#include "widgets/savefiledialog.h"

#include "services/programfolder.h"
#include "tests/support/environmentscope.h"
#include "tests/support/hangguard.h"
#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/scriptedui.h"
#include "widgets/webbrowser.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace calvex::widgets {
namespace {

namespace fs = std::filesystem;

// What the dialog showed when it opened: its folder and its file name.
struct Opening {
    std::string folder;
    std::string name;

    bool operator==(const Opening&) const = default;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.folder << " | " << opening.name; }

// Saves a page through the viewer's Save As. At each opening of the dialog, types the next of
// `typed` into its file-name box (nothing for an empty one) and presses Return; once all are
// typed, cancels. Whether the page was saved, and what each opening showed.
std::pair<bool, std::vector<Opening>> saveThroughTheDialog(const std::vector<std::string>& typed)
{
    const testing::HangGuard guard;
    std::vector<Opening> openings;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Acted on once it is up with the focus in its file-name box, as the user meets it.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || !name->hasFocus() || dialog->property("met").toBool())
            return;
        dialog->setProperty("met", true);
        openings.push_back({dialog->directory().absolutePath().toStdString(), name->text().toStdString()});
        if (openings.size() > typed.size())
            return dialog->reject();
        if (const std::string& text = typed[openings.size() - 1]; !text.empty()) {
            name->clear();
            QTest::keyClicks(name, QString::fromStdString(text));
        }
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start(10);
    WebBrowser browser;
    browser.showPage(QStringLiteral("<p>report</p>"));
    const bool saved = browser.SaveAs();
    return {saved, openings};
}

TEST(SaveFileDialog, ANameInTheRunsTemporaryFolderIsRefusedAndAskedForAgainWhereItLasts)
{
    testing::ScratchFolder installation, lasting;
    installation.write(services::installedMarkerName, "");
    services::useUserFolder(installation.path(), std::nullopt); // no data folder: the run gets its own
    ASSERT_TRUE(services::runFolder());
    const fs::path run = *services::runFolder();
    const fs::path home = testing::privateFolder(run / "home", ::geteuid()); // as the start makes it
    const testing::EnvironmentScope homeVariable("HOME", home.string());
    fs::create_directory_symlink(home, lasting.file("into the run"));
    const fs::path accountHome = services::accountHome().value();
    const fs::path working = fs::current_path();
    const auto lost = [&](const fs::path& file, const fs::path& instead) {
        return "The file " + file.string() + " would be lost: " + run.string() +
               " is this run's temporary folder, removed when the program ends. Save it in another folder, such "
               "as " + instead.string() + ".";
    };
    const struct {
        const char* what;
        fs::path working, visited; // the working folder; the one Qt opens its dialog in, the last visited
        std::vector<std::string> typed; // at each opening; then Cancel
        std::vector<Opening> openings;
        std::vector<std::string> messages;
        bool saved; // in the lasting folder
    } rows[] = {
        {"~ typed, then saved where the dialog opens again",
         lasting.path(),
         lasting.path(),
         {"~/my-report.htm", ""},
         {{lasting.path(), "result.htm"}, {lasting.path(), "my-report.htm"}},
         {lost(home / "my-report.htm", lasting.path())},
         true},
        {"through a link into the run's folder",
         lasting.path(),
         lasting.path(),
         {lasting.file("into the run/my-report.htm")},
         {{lasting.path(), "result.htm"}, {lasting.path(), "my-report.htm"}},
         {lost(lasting.file("into the run/my-report.htm"), lasting.path())},
         false},
        {"the run's folder visited last", lasting.path(), home, {}, {{lasting.path(), "result.htm"}}, {}, false},
        {"the working folder in the run's",
         home,
         home,
         {"~/my-report.htm"},
         {{accountHome, "result.htm"}, {accountHome, "my-report.htm"}},
         {lost(home / "my-report.htm", accountHome)},
         false},
        {"a lasting folder", lasting.path(), lasting.path(), {lasting.file("my-report.htm")},
         {{lasting.path(), "result.htm"}}, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(lasting.file("my-report.htm"));
        fs::current_path(row.working);
        QFileDialog(nullptr, {}, QString::fromStdString(row.visited.string())); // Qt remembers it for the run
        testing::ScriptedUi ui;
        const auto [saved, openings] = saveThroughTheDialog(row.typed);
        fs::current_path(working);
        EXPECT_EQ(openings, row.openings);
        EXPECT_EQ(ui.messages(), row.messages);
        EXPECT_EQ(saved, row.saved);
        EXPECT_EQ(fs::exists(lasting.file("my-report.htm")), row.saved);
        if (row.saved) {
            EXPECT_EQ(lasting.read("my-report.htm"), "<p>report</p>");
        }
        EXPECT_EQ(testing::fileListing(run).find("my-report"), std::string::npos) << "nothing is saved there";
    }
    services::setProgramFolder(working);
}

} // namespace
} // namespace calvex::widgets
