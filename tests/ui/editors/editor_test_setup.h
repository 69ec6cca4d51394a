#pragma once
// The start every editor test shares: program state, edit flags, a new codeplug on band 0, and its
// first channels in use as "CH1", "CH2"... on 145.5 MHz.
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"

#include <QString>

inline void StartWithChannels(int channels) {
    ResetProgramState();
    InitEditFlags();
    InitData(NoMessagesExpected());
    SetBandCode(0);
    for (int i = 0; i < channels; ++i) {
        ChannelData& ch = Cur().ChannelDadas[static_cast<size_t>(i)];
        ch.Valid = 1;
        ch.Name = QStringLiteral("CH%1").arg(i + 1);
        ch.RX_Fre = 145.5;
    }
}
