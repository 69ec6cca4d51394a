#pragma once
// The RX group list editor without its window: the name box and the member list pair over the
// group-call contacts (up to 64 members). A row's id is the contact's radio ID, so neither list can
// show two contacts with one ID: meeting such a pair while filling is reported, and the dialog then
// closes itself, since the store could not tell the two apart.
#include "model/channel_records.h"
#include "model/member_pair.h"

#include <QString>

#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

constexpr int32_t GroupListLastNumber = 250;

class GroupListEdit {
public:
    GroupListEdit(Codeplug& set, Reporter& reporter);

    // Shows RX group list `number` (1..250).
    void Load(int32_t number);
    // True when filling the lists met two contacts with one radio ID: the dialog closes itself.
    bool CloseOnLoad() const { return closeOnLoad_; }

    QString NameText() const { return nameText_; }
    void SetNameText(const QString& text);
    MemberPair& Pair() { return pair_; }
    const MemberPair& Pair() const { return pair_; }
    void In() { pair_.In(reporter_); }
    void Out() { pair_.Out(reporter_); }

    enum class StoreResult { Stored, Refused };
    StoreResult Store(GridRefresh& refresh);

private:
    void FillFailed(int32_t contact, bool memberList);

    Codeplug& set_;
    Reporter& reporter_;
    MemberPair pair_;
    int32_t number_ = 1;
    GCall edit_{};
    QString nameText_;
    QString shownName_;   // the name as the record was shown
    bool closeOnLoad_ = false;
};
