/*
 * Builds the callbacks of one report read. The index results fill the raw headers, and content
 * chunks are copied into each record's Content. At the end the counts are set, both raw files are
 * written and the reports are decoded for display. PrepareAprsRead resets the decoded tables and
 * counts first.
 */
#include "aprs/aprs_read.h"

#include "app/lang_text.h"
#include "aprs/aprs_decode.h"
#include "aprs/aprs_files.h"
#include "aprs/aprs_log.h"
#include "platform/reporter.h"

#include <algorithm>

void PrepareAprsRead(AprsReports& t) {
    t.AnaRecCount = 0;
    t.DigiRecCount = 0;
    t.ClearShown();
}

AprsReadCallbacks AprsReadCallbacksFor(AprsReports& t, Reporter& reporter, const QString& folder,
                                       std::function<void()> showGrids,
                                       std::function<void(int value, int maximum)> progress) {
    AprsReadCallbacks cb;
    cb.Progress = std::move(progress);
    // t and reporter are captured by reference and must outlive the callbacks; folder is captured
    // by value.
    cb.IndexesDone = [&t](const ToolListState& lists) {
        Get_AprsRec_FromCommData(t, lists.ListIndex1, lists.ListIndex2);
    };
    cb.StoreData = [&t](int list, int record, int offset, const QByteArray& chunk) {
        // A record outside the table, or a chunk that would run past the 256 read bytes, is
        // dropped, so the last Content byte is never written here. List 1 is the analog list; any
        // other value means digital.
        if (record < 0 || record >= kAprsRecMax || offset < 0 || offset + chunk.size() > kAprsContentRead) return;
        auto& content = list == 1 ? t.StrAnaAprsRecIndexs[size_t(record)].Content
                                  : t.STR_DIGI_APRS_REC_INDEXs[size_t(record)].Content;
        std::copy(chunk.begin(), chunk.end(), content.begin() + offset);
    };
    cb.ListsDone = [&t, &reporter, folder](const ToolListState& lists) {
        t.AnaRecCount = std::min(lists.ListCount1, int32_t(kAprsRecMax));
        t.DigiRecCount = std::min(lists.ListCount2, int32_t(kAprsRecMax));
        QString why;
        if (!WriteRawReportFiles(t, why, folder)) {
            qCWarning(tzAprs) << "cannot write the report files:" << why;
            reporter.Message(GetLangText(99113) + QStringLiteral("\n\n") + why, MsgIcon::Exclamation);
        }
        Set_AprsRecShow(t);
    };
    cb.ShowGrids = std::move(showGrids);
    return cb;
}
