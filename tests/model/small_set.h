#pragma once
// One table set for the tests of lookups, checks and names, made once per test executable (a new
// set costs a noticeable time under the sanitizers). Its contact database holds 2000 entries, so
// that walks over list 17 stay short; the full database is the benchmark's.
struct Codeplug;

// The set with every named list, its member lists and its contact database cleared (all zero,
// texts NUL), as at program start.
Codeplug& ClearedSmallSet();
