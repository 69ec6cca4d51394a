/*
 * Collects warning texts, with one count per distinct text, in the order each was first added. Add
 * and Count search the list linearly. Report hands each text to the reporter once and leaves the
 * collector empty for the next job.
 */
#include "app/job_warnings.h"

#include "app/lang_text.h"
#include "platform/reporter.h"

void JobWarnings::Add(const QString& text) {
    for (Entry& e : entries_)
        if (e.text == text) {
            ++e.count;
            return;
        }
    entries_.push_back({text, 1});
}

int JobWarnings::Count(const QString& text) const {
    for (const Entry& e : entries_)
        if (e.text == text) return e.count;
    return 0;
}

void JobWarnings::Report(Reporter& reporter) {
    // Taken first: a box may start another job that reports its own warnings.
    const std::vector<Entry> entries = std::move(entries_);
    // A moved-from vector is only valid but unspecified, so clear() makes sure later Adds start
    // from an empty list.
    entries_.clear();
    for (const Entry& e : entries)
        reporter.Message(e.count == 1 ? e.text : e.text + QStringLiteral("\n\n") + GetLangText(99171).arg(e.count));
}
