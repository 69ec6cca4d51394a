#pragma once
// The zone and roaming-zone editors without their windows: the name box, the member list pair and,
// for a zone, the hide flag and the current channels A and B, with the rules that tie them together
// and the store. Neither keeps a copy of the record: the boxes and lists are the edit state, and only
// the store writes the table.
#include "model/member_pair.h"

#include <QString>

#include <cstdint>

struct Codeplug;
class GridRefresh;
class Reporter;

constexpr int32_t ZoneLastNumber = 250;
constexpr int32_t RoamZoneLastNumber = 64;

// What the zone and roaming-zone editors share: the name box (16 code-page bytes, a default name
// when it is entered empty) and the member lists.
class NamedMemberEdit {
public:
    QString NameText() const { return nameText_; }
    // Every change of the name box, typed or pasted.
    void SetNameText(const QString& text);
    // The name box gets the focus: an empty name becomes the record's default name.
    void NameFocused();

    MemberPair& Pair() { return pair_; }
    const MemberPair& Pair() const { return pair_; }
    int32_t Number() const { return number_; }

    enum class StoreResult { Stored, Refused };

protected:
    NamedMemberEdit(Codeplug& set, Reporter& reporter, int limit) : set_(set), reporter_(reporter), pair_(limit) {}
    virtual QString DefaultName() const = 0;
    // A name typed (not the one shown) with no member would be lost at the store: the user is told
    // with `message` and the record stays. Clearing the name or taking every member out of a record
    // in use under its shown name still takes it out of use.
    bool RefuseNameWithoutMembers(int32_t message);

    Codeplug& set_;
    Reporter& reporter_;
    MemberPair pair_;
    int32_t number_ = 1;
    QString nameText_;
    QString shownName_;   // the name as the record was shown
};

class ZoneEdit : public NamedMemberEdit {
public:
    ZoneEdit(Codeplug& set, Reporter& reporter);

    // Shows zone `number` (1..250). A zone in use has its repeated members removed in the table.
    void Load(int32_t number);

    bool Hidden() const { return hide_; }
    void SetHidden(bool hidden) { hide_ = hidden; }
    const ValueChoice& ChannelA() const { return a_; }
    const ValueChoice& ChannelB() const { return b_; }
    void ChooseA(int index);
    void ChooseB(int index);

    // The member list pair's commands; A and B follow the members after In and Out.
    void In();
    void Out();

    // Checks the name and writes the zone; Refused leaves the table as it was.
    StoreResult Store(GridRefresh& refresh);

protected:
    QString DefaultName() const override;

private:
    void FollowMembers();

    bool hide_ = false;
    ValueChoice a_, b_;
};

class RoamZoneEdit : public NamedMemberEdit {
public:
    RoamZoneEdit(Codeplug& set, Reporter& reporter);

    // Shows roaming zone `number` (1..64).
    void Load(int32_t number);
    void In() { pair_.In(reporter_); }
    void Out() { pair_.Out(reporter_); }
    StoreResult Store(GridRefresh& refresh);

protected:
    QString DefaultName() const override;
};
