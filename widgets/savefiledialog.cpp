#include "widgets/savefiledialog.h"

#include "services/guardedopen.h"
#include "services/programfolder.h"
#include "services/ui.h"
#include "widgets/windowhistory.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace calvex::widgets {
namespace fs = std::filesystem;
namespace {

SaveFileChooser& installedChooser()
{
    static SaveFileChooser chooser;
    return chooser;
}

fs::path localPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString shownPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// Whether `folder` is the run's temporary folder or lies in it, however it is reached: through a
// link (so the resolved way is compared) or a bind mount (so each folder on it is compared by its
// device and inode, not by its name).
bool goesWithTheRun(const fs::path& folder)
{
    const std::optional<fs::path> run = services::runFolder();
    struct stat runStatus {};
    if (!run || ::stat(run->c_str(), &runStatus) != 0)
        return false;
    std::error_code error;
    for (fs::path way = fs::weakly_canonical(folder, error); !error; way = way.parent_path()) {
        struct stat status {};
        if (::stat(way.c_str(), &status) == 0 && services::sameFile(status, runStatus))
            return true;
        if (way == way.parent_path())
            break;
    }
    return false;
}

// A folder where what is saved outlasts the run: the working folder, else the account's home as
// the password database has it (HOME may be the run's own), else the root.
fs::path lastingFolder()
{
    std::error_code error;
    if (const fs::path working = fs::current_path(error); !error && !goesWithTheRun(working))
        return working;
    if (const std::optional<fs::path> home = services::accountHome(); home && fs::is_directory(*home, error))
        return *home;
    return "/";
}

// The platform's file dialog, opened in `folder`; where that is empty, where Qt opens it (the
// folder last visited, else the working folder) unless that goes with the run.
std::optional<QString> askThroughTheDialog(QWidget* parent, const SaveFileRequest& request, const QString& folder)
{
    QFileDialog dialog(dialogParent(parent), request.title, folder, request.filter);
    if (goesWithTheRun(localPath(dialog.directory().absolutePath())))
        dialog.setDirectory(shownPath(lastingFolder()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> chooseSaveFile(QWidget* parent, const SaveFileRequest& request)
{
    SaveFileRequest asked = request;
    QString folder;
    // A save is the user's "keep this": one into the run's temporary folder (a home of the run's
    // own, which `~` names) would be removed at exit without a word, so it is refused and asked
    // again in a folder that lasts.
    for (;;) {
        const std::optional<QString> chosen =
            installedChooser() ? installedChooser()(asked) : askThroughTheDialog(parent, asked, folder);
        if (!chosen || chosen->isEmpty() || !goesWithTheRun(localPath(QFileInfo(*chosen).absolutePath())))
            return chosen;
        const QString lasting = shownPath(lastingFolder());
        services::ui().message(QStringLiteral("The file %1 would be lost: %2 is this run's temporary folder, removed "
                                              "when the program ends. Save it in another folder, such as %3.")
                                   .arg(*chosen, shownPath(*services::runFolder()), lasting)
                                   .toStdString(),
                               request.title.toStdString(), services::Ui::Icon::Exclamation);
        asked.suggestedName = QFileInfo(*chosen).fileName();
        folder = lasting;
    }
}

void setSaveFileChooser(SaveFileChooser chooser) { installedChooser() = std::move(chooser); }

} // namespace calvex::widgets
