#pragma once
// Captions of the optional-settings dialog as data: the language keys (section "OTHER") of its form,
// pages, labels and melody frames, the fixed English hints beside four lists, and the language keys
// of the programmable-key functions. The dialog only puts these texts on its controls.
#include <cstdint>
#include <vector>

namespace OptCaption {

inline constexpr int PageCount = 17;
inline constexpr int ListCount = 173;      // the setting lists, indices 0..172
inline constexpr int LimitBoxCount = 12;   // frequency limit boxes: VFO scan 0..3, auto repeater 4..11
inline constexpr int MelodyCount = 5;      // tone-tip melodies S, E, O, A, B
inline constexpr int MelodySteps = 5;

inline constexpr int32_t Form = 30100;
inline constexpr int32_t PowerOnText = 30101;
inline constexpr int32_t PowerOnPassword = 30102;
inline constexpr int32_t AprsFrequency = 30103;
inline constexpr int32_t MelodyFrequencyHead = 39310;
inline constexpr int32_t MelodyDurationHead = 39311;

// Label of frequency limit box i (0..11).
constexpr int32_t LimitLabel(int i) { return 30104 + i; }
// Page k (0..16): the page frame and its tab.
constexpr int32_t Page(int k) { return 39400 + k; }
// Melody frame m (0..4) and the label of its step s (0..4).
constexpr int32_t MelodyFrame(int m) { return 39300 + m; }
constexpr int32_t MelodyStep(int s) { return 39312 + s; }
// The label of setting list i (0..172); 0 outside.
int32_t ListLabel(int i);

// Fixed texts, the same in every language.
inline constexpr char kPlay[] = "Play";
inline constexpr char kBluetoothFrame[] = "BT";
inline constexpr char kHintVolume[] = " Recommend setting is 5 for normal use.";   // beside list 63
inline constexpr char kHintPreamble[] = "Recommend setting is 120mS.";             // beside list 31
inline constexpr char kHintSquelchTail[] = "Recommend setting is 250ms.";          // beside list 151
inline constexpr char kHintReboot[] = "Set ON to allow MCU Reboot";                // beside list 140

// Every key above, each once, ascending.
std::vector<int32_t> Keys();

}   // namespace OptCaption

// Key-function codes 0..58 of the programmable keys. Code 0 is "off" ([OTHER] 39006), codes 1..30
// are named by keys 30050..30079 and 31..58 by 39200..39227; 0 outside 0..58.
inline constexpr int32_t kKeyFunctionCodes = 59;
int32_t GetKeyFunLangKey(int32_t code);
