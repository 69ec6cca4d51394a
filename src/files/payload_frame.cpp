#include "files/payload_frame.h"

#include "app/bands.h"
#include "app/job_warnings.h"
#include "app/program_state.h"
#include "files/compressed_contacts.h"
#include "files/file_versions.h"
#include "files/payload_first_sections.h"
#include "files/payload_sections.h"
#include "files/files_log.h"
#include "platform/reporter.h"
#include "platform/tz_error.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

#include <exception>

template <class IO>
void WalkPayload(IO& io, Codeplug& cp) {
    HeadSection(io, cp);               // 1
    EditionFlagSection(io, cp);        // 2
    Tone5Section(io, cp);              // 3
    DtmfSection(io, cp);               // 4
    Tone2Section(io, cp);              // 5
    OptionSection(io, cp);             // 6
    AlertSection(io, cp);              // 7
    QuickCallSection(io, cp);          // 8
    StateInformationSection(io, cp);   // 9
    PayloadSections10To36(io, cp);     // 10 one-touch keys .. 36 master code
    io.Finish();
}

template void WalkPayload<PayloadWriter>(PayloadWriter&, Codeplug&);
template void WalkPayload<PayloadReader>(PayloadReader&, Codeplug&);

PayloadWalkContext ProgramWalkContext() {
    PayloadWalkContext walk;
    walk.FileEditionFlag = Program().Edition == u"Soft_English" ? 1 : 0;
    const BandLimits& bands = CurrentBand();
    // VHF is band slot 1, UHF slot 0.
    walk.OlderAutoRepFreq = {bands.BandRxMin[1], bands.BandRxMax[1], bands.BandRxMin[0], bands.BandRxMax[0]};
    return walk;
}

void Set_FileData(Codeplug& image, FileCursor& cursor, PayloadWalkContext& walk) {
    cursor.BeginWrite();
    // The contact database is compressed on other threads while the sections before it are written.
    const ContactDatabase& db = image.RX_Contacts;
    ContactListJob database(db, "Contact database", walk.DatabaseImage);
    walk.DatabaseJob = &database;
    PayloadWriter writer(cursor, FileVersion::Current, walk);
    WalkPayload(writer, image);
    walk = writer.Walk();
    walk.DatabaseJob = nullptr;   // the job ends with this call
}

void ListsBeside::Run(const FileCursor& cursor, int32_t at, std::function<void()> decode) {
    List& list = lists_.emplace_back(List{at, cursor.warnings ? *cursor.warnings : JobWarnings{}, nullptr});
    group_.Run([&list, decode = std::move(decode)] {
        try {
            decode();
        } catch (...) {
            list.failed = std::current_exception();
        }
    });
}

void ListsBeside::Finish(FileCursor& cursor) {
    group_.Wait();
    for (List& list : lists_) {
        if (!list.failed) continue;
        cursor.FileDataPos = list.at;
        if (cursor.warnings) *cursor.warnings = std::move(list.warnings);
        const std::exception_ptr failed = list.failed;
        lists_.clear();
        std::rethrow_exception(failed);
    }
    lists_.clear();
}

bool Get_FileData_Ver(FileCursor& payload, const QString& fileDataVersion, Codeplug& into, PayloadWalkContext& walk,
                      Reporter& reporter) {
    // The parse collects the cursor's warnings and shows each once, before its own verdict.
    JobWarnings warnings;
    payload.warnings = &warnings;
    bool parsed = false;
    try {
        if (!IsAcceptedFileVersion(fileDataVersion))
            throw TzError(ErrorKind::BadData, QStringLiteral("File version \"%1\"").arg(fileDataVersion));
        payload.FileDataPos = 0;
        ListsBeside beside;
        PayloadWalkContext mine = walk;
        mine.Beside = &beside;
        PayloadReader reader(payload, FileVersionNumber(fileDataVersion), reporter, mine);
        try {
            WalkPayload(reader, into);
        } catch (...) {
            beside.Finish(payload);   // a list before the failure failed first
            throw;
        }
        beside.Finish(payload);
        walk = reader.Walk();
        walk.Beside = nullptr;
        parsed = true;
    } catch (const std::exception& e) {
        // A damaged value, a read past the end, a table bound or an allocation: the file is unusable.
        // The message names no reason; the log keeps it.
        qCWarning(tzFiles).nospace() << "payload of version " << fileDataVersion << " unreadable at byte "
                                     << payload.FileDataPos << ": " << e.what();
    }
    payload.warnings = nullptr;
    warnings.Report(reporter);
    if (!parsed) reporter.Message(QStringLiteral("Get_FileData_Ver_Error"), MsgIcon::Exclamation);
    return parsed;
}
