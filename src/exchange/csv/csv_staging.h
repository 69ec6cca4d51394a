#pragma once
// The import staging set: the copies of the importable tables that an import run fills and, beside
// them, what a run keeps per kind: whether the kind was imported and the references that travel by
// name until the completion binds them to record numbers.
//
// An import never writes the working tables. Each file is read into its kind's staging records;
// only when every file of the run has been read does the completion copy the imported kinds over
// a copy of the working tables, then bind the references by name: the references of an imported
// list to its targets, and the references of other lists into an imported list (captured by name
// from the working tables before the copy). References into lists that were not imported stay
// untouched. The document takes the completed copy.
#include <QString>
#include <QStringList>

#include <cstdint>

#include <array>
#include <memory>
#include <string>
#include <vector>

struct Codeplug;
struct CsvChannelIndex;
struct CsvOptions;

// A zone's references as its file named them: channels by name, and with duplicate names allowed
// also by receive and transmit frequency (-1 = not given). A scan list keeps its priority channels 1
// and 2 as the channels A and B.
struct ZoneRef {
    QString chA, chB;
    double rxA = -1, txA = -1, rxB = -1, txB = -1;
    std::vector<QString> names;
    std::vector<double> rx, tx;
    // Captured from the working set instead of names: each member's former channel, whose name and
    // frequencies CsvStaging::formerChannels holds once, however many lists name it (empty for
    // references read from a file).
    std::vector<int16_t> from;
    // The members named, by name or by former channel.
    size_t count() const { return from.empty() ? names.size() : from.size(); }
};

// A channel as captured references find it again: its name (at `nameAt` in
// CsvStaging::formerNames) and frequencies (-1 = none).
struct CapturedChannel {
    uint32_t nameAt = 0, nameSize = 0;
    double rx = -1, tx = -1;
};

// A roaming zone's members as its file named them.
struct RoamZoneRef {
    std::vector<QString> names;
};

// An RX group list's members as its file named them: contact names and, with duplicate names
// allowed, their radio IDs.
struct GroupListRef {
    std::vector<QString> names;
    std::vector<int32_t> ids;
};

// A channel's references as its file named them: the contact by name, call type (-1 = any) and,
// with duplicate names allowed, radio ID (-1 = any); radio ID, scan list, RX group list and roaming
// zone by name.
struct ChannelRef {
    QString contactName;
    int16_t callType = -1;
    int32_t contactId = -1;
    QString personName, scanListName, groupListName, roamZoneName;
};

// Which of a channel's references to bind again.
struct ChannelTargets {
    bool contacts = false, persons = false, scanLists = false, groupLists = false, roamZones = false;
    bool signalling = false;   // the DTMF, 2-Tone and 5-Tone encode IDs: kept while in use
    static ChannelTargets All() { return {true, true, true, true, true, true}; }
    bool any() const { return contacts || persons || scanLists || groupLists || roamZones || signalling; }
};

// A one-touch key's target as its file named it: a contact by name, call type (-1 = any) and, with
// duplicate names allowed, radio ID (-1 = any); a quick call as "QuickCall n".
struct OneKeyRef {
    QString name;
    int16_t callType = -1;
    int32_t id = -1;
};

struct CsvStaging {
    explicit CsvStaging(Codeplug& set);

    Codeplug& set;
    std::array<bool, 25> imported{};
    std::vector<ZoneRef> zoneRefs;             // one per zone record
    std::vector<ZoneRef> scanRefs;             // one per scan list
    std::vector<RoamZoneRef> roamZoneRefs;     // one per roaming-zone record
    std::vector<GroupListRef> groupListRefs;   // one per RX group list
    std::vector<OneKeyRef> oneTouchRefs;       // one per one-touch key
    std::vector<ChannelRef> channelRefs;       // one per channel record
    // The former working channels that captured members name, by index (one not named stays empty),
    // and the channel each was found again as (-2: not looked for yet): each is looked for once.
    std::vector<CapturedChannel> formerChannels;
    std::u16string formerNames;   // their names, one after the other
    mutable std::vector<int16_t> formerFound;
    // The channels by name as zones and scan lists bind to them: built once in a completion, whose
    // channels stay as they are while lists bind to them; dropped when the completion ends.
    mutable std::shared_ptr<const CsvChannelIndex> channelIndex;
    // What the completion did to lists by itself (members that name nothing left out, lists left
    // without members), for the run's list; cleared when a run starts.
    mutable QStringList notes;
};

// Notes what binding a list's members did: `named` non-empty member names, `missing` of them found
// nothing; `dropped`: the list went out of use for it (else it is kept, perhaps empty). `list` names the
// kind of list ("zone"), `name` the list.
void NoteMembers(const CsvStaging& staging, const char* list, const QString& name, size_t named, size_t missing,
                 bool dropped);

// The program's staging: the staging table set (Staging()) with the reference tables of a run.
CsvStaging& ImportStaging();
// Gives back what a whole import held beyond the staging's tables once it is over (a contact
// database imported: 100 MB); the tables stay for the next import until a save gives them back.
// No run may hold the staging.
void ReleaseImportStaging();
// Frees the references a run held by name (they are per run: a file's header resets its kind's), so
// that a finished run keeps none of their memory.
void ReleaseRunReferences(CsvStaging& staging);

// Starts a run: every kind not imported. A kind's staging records are reset (ClearListData) when a
// file's header of that kind is read; kinds whose stored settings a file may carry only in part then
// start as copies of the working records, so whatever a file does not carry keeps its working value.
void ClearImportFlags(CsvStaging& staging, const Codeplug& work);
// Resets one kind's staging records and references (a no-op for kinds without a column table).
void ClearListData(CsvStaging& staging, const Codeplug& work, int kind);

// Binds member names to the first used roaming channel of each name; empty and unknown names and a
// channel already in the zone are dropped (unknown ones noted). A zone left with no member goes out of use.
struct RomaZone;
void BindRoamMembers(const Codeplug& work, const std::vector<QString>& names, RomaZone& zone,
                     const CsvStaging& staging);

// The members, channels A and B and priority channels of the working zones and scan lists (of those
// asked for) by channel name and frequencies, for a new channel list: into the staging's references.
void CaptureListRefs(const Codeplug& work, CsvStaging& staging, bool zones, bool scanLists);

// The channels' references by name (those of `which`; the others stay empty), and bound again: a
// name not found gives the first record in use (contacts, radio IDs) or none (scan lists, RX group
// lists, roaming zones).
void CaptureChannelTargets(const Codeplug& work, std::vector<ChannelRef>& refs, const ChannelTargets& which);
// With `staged` (the records just imported), a VFO record that was not among them is left alone.
void BindChannelTargets(Codeplug& work, const std::vector<ChannelRef>& refs, const ChannelTargets& which, bool sameName,
                        const Codeplug* staged = nullptr);

// The one-touch keys' targets by name, and bound again: a contact by name, call type and (with
// duplicate names allowed) radio ID, a quick call by its number; none found calls nothing.
void CaptureOneTouchTargets(const Codeplug& work, std::vector<OneKeyRef>& refs);
void BindOneTouchTargets(Codeplug& work, const std::vector<OneKeyRef>& refs, bool sameName);
// Quick calls that name a signalling encode ID no longer in use name none.
void DropUnusedQuickCallIds(Codeplug& work);

// The completion of a run into `into`, which becomes a copy of the working codeplug `work` but for
// the contact database (`into` may be `work` itself): the imported kinds replace their tables
// there and references are bound by name. A contact database imported changes places with
// `into`'s; one not imported is neither read nor written in `into`. Changes nothing more when no
// kind was imported.
void AfterImportFixLists(CsvStaging& staging, const Codeplug& work, Codeplug& into, const CsvOptions& options);
