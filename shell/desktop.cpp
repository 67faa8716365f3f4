/*
 * Carries out what the program asks of the desktop: taking the Close button off a window, starting
 * a calculator, opening an address and ending the program. Opening an address and ending read
 * function slots held in function-local statics, so setAddressOpener and setProgramEnding take
 * effect at the next call. Where services::outlivingStart() gives a start, programs are started
 * detached with its environment changes and working folder; else Qt's own starters run them with
 * the run's environment.
 */
#include "shell/desktop.h"

#include "services/outlivingstart.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace calvex::shell {
namespace {

// Empty until setProgramEnding fills it; an empty std::function tests false, which sends
// endProgram to QCoreApplication::exit.
std::function<void()>& programEnding()
{
    static std::function<void()> ending;
    return ending;
}

std::function<void(const QString&)>& addressOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

// Changing window flags hides a shown window; it is shown again as it was.
void changeFlags(QWidget* window, Qt::WindowFlags flags)
{
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(flags);
    if (wasVisible)
        window->show();
}

// Starts `program` detached as `start` says.
void startDetached(const QString& program, const QStringList& arguments, const services::OutlivingStart& start)
{
    // The run's whole environment, then start.unset removed, then start.set inserted: a name in
    // both ends up set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const std::string& name : start.unset)
        environment.remove(QString::fromStdString(name));
    for (const auto& [name, value] : start.set)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(start.workingFolder.string()));
    // The result is not checked, so a start that fails does nothing.
    process.startDetached();
}

} // namespace

void DisableCloseButton(QWidget* form)
{
    if (!form)
        return;
    // CustomizeWindowHint makes the listed hints decide which buttons show, so title, menu and
    // min/max stay while Close is cleared.
    Qt::WindowFlags flags = form->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    flags &= ~Qt::WindowCloseButtonHint;
    // Only on a real change, since changing the flags hides and re-shows the window.
    if (flags != form->windowFlags())
        changeFlags(form, flags);
}

QStringList desktopCalculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),        QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),       QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
            QStringLiteral("speedcrunch"),      QStringLiteral("xcalc")};
}

void startDesktopCalculator()
{
    // Only the first calculator found is tried; the return below ends the search whether or not it
    // started.
    for (const QString& program : desktopCalculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            continue;
        if (const std::optional<services::OutlivingStart> start = services::outlivingStart())
            startDetached(path, {}, *start);
        else
            QProcess::startDetached(path, {}, QDir::homePath());
        return;
    }
}

void openAddress(const QString& address)
{
    if (addressOpener()) {
        addressOpener()(address);
        return;
    }
    // Qt's own opener starts xdg-open too where it finds it, but with the run's environment and
    // working folder.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const std::optional<services::OutlivingStart> start = services::outlivingStart();
    // toEncoded gives percent-escaped ASCII, so fromLatin1 loses nothing.
    if (start && !opener.isEmpty())
        startDetached(opener, {QString::fromLatin1(QUrl(address).toEncoded())}, *start);
    else
        QDesktopServices::openUrl(QUrl(address));
}

void setAddressOpener(std::function<void(const QString&)> opener) { addressOpener() = std::move(opener); }

void endProgram()
{
    if (programEnding())
        programEnding()();
    else
        QCoreApplication::exit(0);
}

void setProgramEnding(std::function<void()> ending) { programEnding() = std::move(ending); }

} // namespace calvex::shell
