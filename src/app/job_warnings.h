#pragma once
// Warnings of one job (a file parse, a payload write) that the same bad input can raise over and
// over, once per entry: a data file with a hundred damaged entries must not raise a hundred modal
// boxes. The job adds them here as it meets them and whoever started it reports them once.
#include <QString>

#include <vector>

class Reporter;

class JobWarnings {
public:
    void Add(const QString& text);
    bool IsEmpty() const { return entries_.empty(); }
    // How often the text was added.
    int Count(const QString& text) const;
    // One message box per distinct text, in the order first met; a text met more than once gets a
    // line with the number of entries it concerns. Then the collector is empty.
    void Report(Reporter& reporter);

private:
    struct Entry {
        QString text;
        int count;
    };
    std::vector<Entry> entries_;
};
