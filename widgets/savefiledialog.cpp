#include "widgets/savefiledialog.h"

#include "services/outlivingstart.h"
#include "services/programfolder.h"
#include "services/temporaryfolder.h"
#include "services/ui.h"
#include "widgets/windowhistory.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>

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

// Whether `folder` goes at exit with the run's temporary folder.
bool goesWithTheRun(const fs::path& folder)
{
    const std::optional<fs::path> run = services::runFolder();
    return run && services::liesIn(folder, *run);
}

// The platform's file dialog, opened in `folder`; where that is empty, where Qt opens it (the
// folder last visited, else the working folder) unless that goes with the run.
std::optional<QString> askThroughTheDialog(QWidget* parent, const SaveFileRequest& request, const QString& folder)
{
    QFileDialog dialog(dialogParent(parent), request.title, folder, request.filter);
    if (goesWithTheRun(localPath(dialog.directory().absolutePath())))
        dialog.setDirectory(shownPath(services::lastingFolder()));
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
        const QString lasting = shownPath(services::lastingFolder());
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
