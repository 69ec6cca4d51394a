/*
 * Keeps the template of new channels in the global DefaultChannel, loads and saves it in its
 * packed form, and stamps copies of it into a codeplug. Load_Default_File tries the stored file
 * first; on any failure it clears the template and builds the factory channel for the band.
 * New_Channel_From_Default overwrites a slot of the set with a numbered copy. Get_Default_Channel
 * returns a detached copy for the editor, with its name and references fitted to the set. The
 * template must be loaded before any copy is made, or the copies take whatever DefaultChannel
 * holds.
 */
#include "model/default_channel.h"

#include "model/default_names.h"
#include "model/model_log.h"

#include "app/bands.h"
#include "app/row_labels.h"
#include "app/code_page_texts.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/record_fields.h"
#include "model/ref_upkeep.h"
#include "platform/app_paths.h"
#include "platform/tz_error.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

ChannelData DefaultChannel;

namespace {

// Fills out only on success; on every failure out keeps its previous value, and the caller decides
// what stands in.
bool TryReadDefaultFile(ChannelData& out) {
    QFile file(DefaultFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    // Reads at most DefaultFileSize bytes, so a longer file is taken by its first 143 bytes and a
    // shorter one is rejected just below.
    const QByteArray bytes = file.read(DefaultFileSize);
    if (bytes.size() < DefaultFileSize) return false;
    try {
        ChannelData ch = UnpackChannel(bytes, RadioFieldCodePage());
        // A frequency that is no number would travel into every new channel.
        if (!std::isfinite(ch.RX_Fre) || !std::isfinite(ch.Offset_Fre)) return false;
        // out is assigned only after every check has passed, so a rejected file never leaves a
        // partly read template behind.
        out = ch;
        return true;
    } catch (const TzError& e) {
        qCWarning(tzModel) << "Default.ini is damaged, the factory channel stands in:" << FailureText(e);
        return false;
    }
}

}   // namespace

// Example: receive limits 400 and 480 in the slot give 440.
double MiddleOfBand(const BandLimits& band, int slot) { return (band.BandRxMin[slot] + band.BandRxMax[slot]) / 2; }

QString DefaultFilePath() { return AppPaths::WritableFile(QStringLiteral("Default.ini")); }

QByteArray PackChannel(const ChannelData& ch, int codePage) { return PackRecord(ch, codePage); }

ChannelData UnpackChannel(const QByteArray& bytes, int codePage) {
    ChannelData ch;
    PackedReader reader(bytes, codePage);
    reader.Read(ch);
    return ch;
}

void Load_Default_File(int16_t band) {
    // On success the file's record replaces DefaultChannel in full, and no factory values are
    // applied.
    if (TryReadDefaultFile(DefaultChannel)) return;
    // New must build the same codeplug whatever came before: no field of an earlier template stays.
    DefaultChannel = ChannelData{};
    Build_Default_Channel(band);
}

void Build_Default_Channel(int16_t band) {
    DefaultChannel.RX_Fre = MiddleOfBand(BandLimitsOf(band), 0);
    DefaultChannel.Dup = 0;
    DefaultChannel.Offset_Fre = 0;
    DefaultChannel.Name = "Channel 1";
    // Touches neither the frequency, the offset nor the name set above, so their order does not
    // matter; Valid is set last.
    Set_Default_Channel_Values(DefaultChannel);
    DefaultChannel.Valid = 1;
}

// Sets only the fields listed here; ID, Valid, the frequencies, the name and every unlisted field
// keep their values.
void Set_Default_Channel_Values(ChannelData& ch) {
    ch.Type = 1;
    ch.Power = 2;
    ch.WN = 0;
    ch.Invert = 0;
    ch.OVIE = 0;
    ch.OacsuSet = 0;
    ch.TalkAround = 0;
    ch.TXCC = 1;
    ch.Dec_Type = 0;
    ch.Dec_CTCSS = 0;
    ch.Dec_DCS = 17;
    ch.Enc_Type = 0;
    ch.Enc_CTCSS = 0;
    ch.Enc_DCS = 17;
    ch.Define_CTCSS = 2511;
    ch.Call_ID = 0;
    ch.Own_ID = 0;
    ch.Ptt_ID = 0;
    ch.RepLock = 0;
    ch.SQLCON = 0;
    ch.ScanList = 255;
    ch.GroupID = 0;
    ch.RPGA = 0;
    ch.RPGRCODE_2T = 0;
    ch.RPGRCODE_5T = 0;
    ch.DTMFCode = 0;
    ch.CC = 1;
    ch.Slot = 0;
    ch.TDMA = 0;
    ch.TRUNK = 0;
    ch.BS_Mode = 0;
    ch.EMG_Key = 0;
    ch.Alone = 0;
    ch.EMG_Kind = 0;
    ch.link_measure = 0;
    ch.simplex = 0;
    ch.AprsUpKind = 0;
    ch.AprsUpDate = 0;
    ch.DigiAprsUpDate = 0;
    ch.DigiAprsUpNum = 0;
    ch.Offset_Fre_Ex = 0;
    ch.CurRoamZone = 0;
    ch.Response = 0;
}

bool Save_Default_File() {
    // QSaveFile writes to a temporary file and replaces Default.ini only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(DefaultFilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = PackChannel(DefaultChannel, RadioFieldCodePage());
    // A short write cancels and discards the temporary file; commit still reports a failure to
    // flush or rename.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void New_Channel_From_Default(Codeplug& cp, int32_t number, double frequency, int16_t direction, double offset) {
    // at() checks the range before anything changes; number is 1-based, so number 1 is element 0.
    ChannelData& ch = cp.ChannelDadas.at(static_cast<size_t>(number - 1));
    // The whole record is copied first and the slot fields are overwritten afterwards, so the
    // template's own ID, name, frequency and Valid never survive.
    ch = DefaultChannel;
    ch.ID = static_cast<int16_t>(number);
    ch.RX_Fre = frequency;
    ch.Dup = direction;
    ch.TXCC = 1;
    ch.Offset_Fre = offset;
    // Example: number 2 gives "Channel 2".
    ch.Name = QStringLiteral("Channel ") + GetRowNoText(0, number, 0);
    ch.Valid = 1;
}

// cp is only read here; the copy is not stored anywhere.
ChannelData Get_Default_Channel(const Codeplug& cp, int16_t number) {
    ChannelData ch = DefaultChannel;
    ch.ID = number;
    ch.Valid = 0;
    ch.TXCC = 1;
    // number - 1 is the record's zero-based index.
    ch.Name = GetNextFreeName(cp, 0, number - 1, DefaultChannel.Name.Text(), 16);
    Fix_CH_ListRefs(cp, ch);   // the template may name records this codeplug does not use
    return ch;
}
