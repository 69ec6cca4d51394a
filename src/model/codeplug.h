#pragma once
// The codeplug in memory: every table and single record of one table set in one struct.
//
// Three sets live side by side for the whole run (table_sets.h): the working set that the user edits,
// the file image that holds the state last loaded, saved or read, and the staging set of the CSV
// import. A set is megabytes even without its contact database, so a Codeplug is only ever made on
// the heap (Codeplug::Create); copying a whole set is one assignment, after which the two sets share
// the contact database's entries until one of them writes it.
#include "model/channel_records.h"
#include "model/contact_records.h"
#include "model/fixed_text.h"
#include "model/legacy_records.h"
#include "model/settings_records.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

// The digital-contact database of a set: its bounds are set once (500000 entries, index 0 to 499999)
// and its entries never move while it is written. The memory comes zeroed from the system, so
// entries that nothing has written yet cost no memory until they are touched. A free entry is
// therefore all zero bytes (New and an open leave it so, with ID 0): whatever takes an entry into use
// numbers it (ID = index + 1), as the data file places a record by its ID.
//
// A copy shares the entries of its source until one of the two is written: the working set and the
// file image hold the same 100 MB after every open, save and read, and need it only once. Every
// access that may write (the non-const operator[], at, begin and end) first gives the database
// entries of its own. A pointer taken for writing must not outlive the next assignment to or from
// the database.
//
// An open may leave the entries to be written later, page by page (FillLater): a page of
// FillPageEntries entries is written by its filler the first time anything reads or writes an entry
// of it, and every page at once when begin() or end() hands out the whole table. Readers on several
// threads may meet the same page: the first writes it, the others wait for it. A copy shares the
// pending entries too; the first of the two that is written gets entries of its own that are still
// pending where the shared ones were, so that neither decodes more than it uses.
class ContactDatabase {
public:
    static constexpr int32_t DefaultSize = 500000;
    static constexpr int32_t FillPageEntries = 4096;

    // Writes the entries of page `page` (from page * FillPageEntries, at most FillPageEntries of
    // them, within the bounds) into `entries`, the whole table. It must not fail. Databases that
    // were copies share their filler: it may fill pages of several tables at once.
    class Filler {
    public:
        virtual ~Filler() = default;
        virtual void Fill(ContactRecord* entries, int32_t size, int32_t page) = 0;
    };
    struct Pending;

    ContactDatabase() = default;
    explicit ContactDatabase(int32_t size) { Resize(size); }
    ContactDatabase(const ContactDatabase& other) = default;
    ContactDatabase& operator=(const ContactDatabase& other);
    ContactDatabase(ContactDatabase&&) noexcept = default;
    ContactDatabase& operator=(ContactDatabase&&) noexcept = default;

    // Sets the bounds to 0..size-1; every entry is as at program start (all zero, texts NUL).
    void Resize(int32_t size);
    // Every entry back to its program-start state; the bounds stay.
    void Reset();
    // A mark of the entries as they stand: the same non-zero number for as long as nothing has had
    // them for writing (every access that may write drops it), and never the number of other
    // entries, so that work done on them (their compressed form) can be kept for them.
    uint64_t Mark() const;
    // Frees the blocks that databases gave up and that were kept for the next one needing entries
    // of its own (100 MB each): a job that leaves one behind gives it back when it is done.
    static void ReleaseSpareBlocks();

    int32_t size() const { return block_ ? block_->size : 0; }
    // True while no entry has been handed out for writing since the database was made or reset:
    // every entry is free, and a reader need not look at them.
    bool KnownAllFree() const { return block_ && block_->zero; }
    ContactRecord& operator[](int32_t i) { return Writable(i)[i]; }
    const ContactRecord& operator[](int32_t i) const {
        if (block_->pending) [[unlikely]]
            FillPageOf(*block_, i);
        return block_->data[i];
    }
    // Checked access: an index outside the bounds throws std::out_of_range.
    ContactRecord& at(int32_t i);
    const ContactRecord& at(int32_t i) const;
    ContactRecord* begin() { return block_ ? Writable() : nullptr; }
    ContactRecord* end() { return block_ ? Writable() + block_->size : nullptr; }
    const ContactRecord* begin() const { return block_ ? Filled() : nullptr; }
    const ContactRecord* end() const { return block_ ? Filled() + block_->size : nullptr; }

    bool operator==(const ContactDatabase& other) const;
    // True while the two share their entries (a copy neither has written since): equal without a
    // look at them.
    bool SharesEntries(const ContactDatabase& other) const { return block_ == other.block_; }

    // Every entry of the table for a caller that writes each one of them itself: a fill still
    // pending is dropped, and entries shared with another database are not copied first.
    ContactRecord* Overwrite();
    // Leaves every entry to `filler`, page by page on first use (see above). The entries' present
    // content does not matter: the filler writes every entry of a page.
    void FillLater(std::unique_ptr<Filler> filler);
    // MyFriend of entry i set to 1; while the entry's page waits for its fill, the mark waits with
    // it. An index outside the bounds throws std::out_of_range.
    void SetMyFriend(int32_t i);
    // Pages not yet written by a fill (0 when none is pending).
    int32_t PagesPending() const;
    // The indexes of the entries whose MyFriend is set, ascending, marks that wait with a pending
    // page included: nothing is filled for it.
    std::vector<int32_t> MyFriendMarks() const;
    // The filler of a fill still pending, or null.
    const Filler* PendingFiller() const;

    // The entries of one or more databases; freed with the last of them.
    struct Block {
        ContactRecord* data = nullptr;
        int32_t size = 0;
        // Known to be all zero (fresh from the system or reset, no entry handed out for writing
        // since): a reset or a copy from it need not read the 100 MB to find that out.
        bool zero = true;
        // A fill not yet done for every page; dropped whenever the entries are written whole.
        std::unique_ptr<Pending> pending;
        uint64_t mark = 0;   // see Mark(); 0 until asked for and after any access for writing
        Block() = default;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block();
    };

private:
    // The entries, made this database's own first when another database shares them; all of them
    // written by a pending fill, or with an index only the page that holds it.
    ContactRecord* Writable() {
        if (block_.use_count() != 1) Own(true);
        if (block_->pending) FillAll(*block_);
        block_->zero = false;
        block_->mark = 0;
        return block_->data;
    }
    ContactRecord* Writable(int32_t i) {
        if (block_.use_count() != 1) Own(true);
        if (block_->pending) FillPageOf(*block_, i);
        block_->zero = false;
        block_->mark = 0;
        return block_->data;
    }
    const ContactRecord* Filled() const {
        if (block_->pending) FillAll(*block_);
        return block_->data;
    }
    static void FillPageOf(Block& block, int32_t i);
    static void FillAll(Block& block);
    // Makes `to` pending where `from` (shared, with a fill pending) is: its written pages copied,
    // the rest left to the same filler. False when `from` has no page left to fill.
    static bool KeepPending(Block& to, Block& from);
    // Gives the database entries of its own, equal to the shared ones with `keep`.
    void Own(bool keep);

    std::shared_ptr<Block> block_;
};

// Entries are plain bytes: zeroed memory is a valid table and a copy is a byte copy.
static_assert(std::is_trivially_copyable_v<ContactRecord> && std::is_trivially_destructible_v<ContactRecord>);

struct Codeplug {
    static constexpr int ChannelCount = 4002;   // channels 1..4000, then VFO A (4001) and VFO B (4002)
    static constexpr int Channels = 4000;       // the channels without the VFOs
    static constexpr int VfoA = 4000;           // index of VFO A
    static constexpr int VfoB = 4001;           // index of VFO B
    static constexpr int FmCount = 101;         // FM channels 1..100, then the FM VFO
    static constexpr int FmChannels = 100;      // the FM channels without the FM VFO
    static constexpr int FmVfo = 100;           // index of the FM VFO

    std::array<ChannelData, ChannelCount> ChannelDadas{};
    std::array<Person, 250> Persons{};
    std::array<Zone, 250> Zones{};
    std::array<ScanList, 250> Scans{};
    std::array<CB, 128> CBs{};
    std::array<ContactRecord, 10000> Contacts{};
    ContactDatabase RX_Contacts;
    std::array<SMSData, 100> PreSMSs{};
    std::array<SMSData, 100> SMSTable9{};
    std::array<SMSData, 100> SMSTable10{};
    std::array<SMSData, 100> SMSTable11{};
    std::array<Fmdata, FmCount> FMDadas{};
    std::array<GCall, 250> GCall_List{};
    std::array<EMG_Code, 32> EMG_Codes{};
    std::array<AesKey, 255> AesKeys{};
    std::array<Arc4Key, 255> Arc4Keys{};
    std::array<AutoRepFreq, 250> AutoRepFreqs{};
    std::array<Tone2_Decode, 16> Tone2_Decodes{};
    std::array<STR_ZONE_BARS, 32> ZONE_BARS{};
    std::array<Wander_CH, 250> Wander_CHs{};
    std::array<RomaZone, 64> RomaZones{};
    std::array<LegacyListRecord, 256> LegacyList6{};
    std::array<LegacyListRecord, 256> LegacyList7{};
    std::array<LegacyListRecord, 256> LegacyList8{};
    std::array<LegacyRefRecord, 50000> LegacyList14{};
    std::array<LegacyArrayRecord, 50000> LegacyArrayList{};
    ::SettingsData SettingsData;
    ::Optional_Ex Optional_Ex;
    ::Opt_ToneTip Opt_ToneTip;
    FixedText<32> GpsExampleText;
    ::APRS_Information APRS_Information;
    ::Talk_Alias Talk_Alias;
    ::MasterCodeData MasterCodeData;

    // A set with the contact database of 500000 entries, every field as at program start.
    static std::unique_ptr<Codeplug> Create();

    Codeplug(const Codeplug&) = delete;   // a copy would be megabytes on the stack: assign instead
    Codeplug& operator=(const Codeplug&) = default;

    // Every table and record back to its program-start state (numbers 0, texts NUL); the contact
    // database keeps its allocation.
    void Reset();
    // The same for all but the contact database, for callers that write every entry of it anyway.
    void ResetExceptContactDatabase();

    // Every table and record of other but the contact database, which stays as it is: for work
    // that writes every database entry itself, or takes the database of another set for a moment.
    void AssignExceptContactDatabase(const Codeplug& other);
    // The same as an assignment of other, with half of the tables' bytes copied on a worker
    // meanwhile: for a copy on the way to a window the user waits for.
    void AssignInParts(const Codeplug& other);

    bool operator==(const Codeplug&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ChannelDadas", r.ChannelDadas);
        f("Persons", r.Persons);
        f("Zones", r.Zones);
        f("Scans", r.Scans);
        f("CBs", r.CBs);
        f("Contacts", r.Contacts);
        f("RX_Contacts", r.RX_Contacts);
        f("PreSMSs", r.PreSMSs);
        f("SMSTable9", r.SMSTable9);
        f("SMSTable10", r.SMSTable10);
        f("SMSTable11", r.SMSTable11);
        f("FMDadas", r.FMDadas);
        f("GCall_List", r.GCall_List);
        f("EMG_Codes", r.EMG_Codes);
        f("AesKeys", r.AesKeys);
        f("Arc4Keys", r.Arc4Keys);
        f("AutoRepFreqs", r.AutoRepFreqs);
        f("Tone2_Decodes", r.Tone2_Decodes);
        f("ZONE_BARS", r.ZONE_BARS);
        f("Wander_CHs", r.Wander_CHs);
        f("RomaZones", r.RomaZones);
        f("LegacyList6", r.LegacyList6);
        f("LegacyList7", r.LegacyList7);
        f("LegacyList8", r.LegacyList8);
        f("LegacyList14", r.LegacyList14);
        f("LegacyArrayList", r.LegacyArrayList);
        f("SettingsData", r.SettingsData);
        f("Optional_Ex", r.Optional_Ex);
        f("Opt_ToneTip", r.Opt_ToneTip);
        f("GpsExampleText", r.GpsExampleText);
        f("APRS_Information", r.APRS_Information);
        f("Talk_Alias", r.Talk_Alias);
        f("MasterCodeData", r.MasterCodeData);
    }

    // Bytes of memory one set takes, its contact database included.
    size_t MemoryBytes() const;

    // Sets are megabytes written at once: their memory comes in large pages where the system
    // offers them, so that the first write costs a few page faults instead of thousands.
    static void* operator new(size_t bytes);
    static void operator delete(void* p, size_t bytes) noexcept;

private:
    Codeplug();
};
