#pragma once
// Filled tables for the round trips through the radio image and for the image benchmark: every
// field the image carries set away from its default, within what the radio holds. Free of the test
// framework, so the benchmarks build it too.
#include "model/codeplug.h"

#include <QString>

#include <cstdint>
#include <random>

// A list or database contact with short texts; the call type and ring follow the index.
void FillContact(ContactRecord& r, int32_t i);

// Fills the tables of one set, table family by table family, from a fixed seed.
class CodeplugFill {
public:
    explicit CodeplugFill(Codeplug& cp, uint32_t seed = 20261213) : cp(cp), rng(seed) {}

    // Channels, VFOs, zones, radio IDs, zone bars, call book, prefab messages, FM, scan and RX group
    // lists, 5-Tone, 2-Tone and DTMF. Zone and scan members are distinct channels in use.
    void ChannelSide();
    // Option, extended settings, tone tips, talker alias, GPS text, master code, APRS and roaming.
    void Settings();
    // Encryption codes, AES and ARC4 keys, one-key calls, state texts, the alarm and the
    // auto-repeater offsets.
    void KeysAndCalls();
    // All 10000 list slots and all database records in use (nothing for the compaction to move),
    // the list's radio IDs apart from the database's.
    void Contacts();
    // Every table above, arranged so that the write's compaction and zone fix-up and the read's
    // list clean-up have nothing to change.
    void Everything();

    // The channel that the k-th in-use channel is (every channel but each third one is in use).
    static int16_t ChannelInUse(int k) { return static_cast<int16_t>(k + k / 2 + 1); }

private:
    int Any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    QString Digits(int n, int base = 10);
    void Channels();
    void ZonesAndIds();
    void BooksAndLists();
    void Signalling();
    void Tone(Tone5Info& t, bool valid);

    Codeplug& cp;
    std::mt19937 rng;
};

// One set with every table full and the whole contact database, built once per executable: the
// database alone is 500000 records.
const Codeplug& FullCodeplug();
