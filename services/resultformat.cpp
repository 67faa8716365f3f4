/*
 * Fills a report template's placeholders, in order, with HTML-escaped result values and writes the
 * page to result.htm. MakeResultFile drives ResultFormat: each value replaces the next "variable"
 * found from the caret on. A failed load, a missing value or a failed write yields a failure page
 * instead, also written to result.htm where possible. ShowResultReport passes the outcome to the
 * presenter set through setReportPresenter, if one is set.
 */
#include "services/resultformat.h"

#include "services/filereplacement.h"
#include "services/linkrefusal.h"
#include "services/programfolder.h"
#include "services/ui.h"

#include <filesystem>
#include <optional>

namespace calvex::services {
namespace {

const char* const placeholderWord = "variable";
const char* const msgFileNotFound = "File not found";
const char* const msgTemplateUnreadable = "Error in data replacement file finding so exiting";
const char* const msgReplacement = "Error in data replacement so exiting";
const char* const msgWriting = "Error in  making result file so exiting";

ReportPresenter& presenter()
{
    static ReportPresenter instance;
    return instance;
}

// The page as result.htm holds it.
std::string pageBytes(const std::string& page) { return page + "\r\n"; }

bool writePage(const std::string& bytes)
{
    const std::optional<std::filesystem::path> page = programFileToWrite(resultPageName);
    // True only when a writable path exists and writeReplacing reports no failure; a run with no
    // folder to write and no temporary folder always gets false here.
    return page && !writeReplacing(*page, bytes);
}

ReportOutcome failed(const std::string& message)
{
    ReportOutcome outcome;
    outcome.failure = message;
    outcome.page = pageBytes(failurePage(message));
    // The failure page stays in the outcome even when it could not be written, with pageInFile
    // false.
    outcome.pageInFile = writePage(outcome.page);
    return outcome;
}

} // namespace

void ResultFormat::LoadTemplate(const std::string& templatePath)
{
    m_text.clear();
    // A failed load leaves empty text with the caret at 0. No placeholder is then found, so each
    // value is inserted at the caret in turn, and the page becomes the values run together.
    m_selectionStart = m_selectionLength = m_caret = 0;
    if (templatePath.empty()) {
        ui().message(msgFileNotFound);
        return;
    }
    std::optional<std::string> content = readWholeFile(templatePath, largestPage);
    if (!content) {
        tellRefusedLink({templatePath});
        ui().message(msgTemplateUnreadable);
        return;
    }
    m_text = std::move(*content);
}

void ResultFormat::FindPlaceholder()
{
    if (PlaceholderText.empty())
        return;
    // The search starts at the caret, so a value that itself holds the word is never taken
    // for a placeholder of the template.
    const std::size_t found = m_text.find(PlaceholderText, m_caret);
    if (found == std::string::npos)
        return;
    m_selectionStart = found;
    m_selectionLength = PlaceholderText.size();
}

void ResultFormat::ReplaceSelection()
{
    // When no placeholder was found the selection is empty, so the value is inserted at the caret
    // rather than replacing text. For example, caret 10 and value "1.5" leave the caret at 13.
    const std::size_t start = m_selectionLength > 0 ? m_selectionStart : m_caret;
    m_text.replace(start, m_selectionLength, ReplacementText);
    m_caret = start + ReplacementText.size();
    m_selectionStart = m_caret;
    m_selectionLength = 0;
}

bool ResultFormat::WriteResultFile()
{
    if (!writePage(pageBytes(m_text))) {
        ui().message(msgWriting);
        return false;
    }
    return true;
}

ReportOutcome MakeResultFile(int count, ResultLines& values, const std::string& templatePath)
{
    ResultFormat format;
    format.LoadTemplate(templatePath);
    for (int i = 1; i <= count; ++i) {
        // Values are read from index 1 and index 0 is never used, so a count of 3 needs at least 4
        // entries.
        if (static_cast<std::size_t>(i) >= values.size()) {
            ui().message(msgReplacement);
            return failed(msgReplacement);
        }
        format.ReplacementText = htmlEscaped(values[i]);
        format.PlaceholderText = placeholderWord;
        format.FindPlaceholder();
        format.ReplaceSelection();
        // Each value is cleared from the caller's lines once it has been placed.
        values[i].clear();
    }
    if (!format.WriteResultFile())
        return failed(msgWriting);
    ReportOutcome outcome;
    outcome.written = outcome.pageInFile = true;
    outcome.page = pageBytes(format.text());
    return outcome;
}

std::string failurePage(const std::string& message)
{
    return "<html><head><meta charset=\"utf-8\"><title>Report not made</title></head><body>"
           "<h2>The report could not be made</h2><p>" +
           htmlEscaped(message) +
           "</p><p>No report of this calculation is shown; nothing of an earlier calculation is "
           "shown in its place.</p></body></html>";
}

std::string htmlEscaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Works one character at a time, so an '&' produced by an earlier escape is never escaped
    // again; single quotes pass through unchanged.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped.push_back(c);
        }
    }
    return escaped;
}

void setReportPresenter(ReportPresenter newPresenter) { presenter() = std::move(newPresenter); }

ReportOutcome ShowResultReport(int count, ResultLines& values, const std::string& templateName, int resultKind,
                               const std::function<void()>& beforeShowing)
{
    ReportOutcome outcome = MakeResultFile(count, values, programFile(templateName).string());
    if (presenter())
        presenter()(resultKind, outcome, beforeShowing);
    return outcome;
}

} // namespace calvex::services
