#pragma once
// What a dialog edits, kept apart from the dialog so that it is tested without a window: `load`
// gives the value the dialog shows, `validate` says why a value may not be stored (empty: it may),
// `commit` stores it. Only OK reaches `commit`, and only after `validate` passed.
#include <QString>

#include <functional>

template <typename Value>
struct EditModel {
    std::function<Value()> load;
    std::function<QString(const Value&)> validate;   // none: every value passes
    std::function<void(const Value&)> commit;
};
