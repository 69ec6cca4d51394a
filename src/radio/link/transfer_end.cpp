#include "radio/link/transfer_end.h"

#include "app/lang_text.h"
#include "radio/link/link_log.h"

namespace {

// The texts that close a run of each mode: on success (0: none) and on failure.
struct ModeTexts {
    int mode;
    int success;
    int failure;
};
constexpr ModeTexts kModeTexts[] = {
    {ModeRead, 2004, 2006},
    {ModeWrite, 2005, 2007},
    {ModeRadioInfo, 0, 2008},
    {ModeSatelliteWrite, 2005, 2007},
};

// A failure's own text and whether it comes before the mode's failure text or after it.
struct FailureTexts {
    int key;
    bool beforeModeText;
    MsgIcon icon;
};
constexpr FailureTexts kFailureTexts[] = {
    {2002, true, MsgIcon::Exclamation},   // the port took no bytes
    {99005, false, MsgIcon::None},        // "END" answered after a failed encoding
    {99017, false, MsgIcon::None},        // "END" unanswered after a failure
};

// The label of the end step's trap.
const QString kEndStepFailed = QStringLiteral("CommEnd_Error");

const ModeTexts* TextsOf(int mode) {
    for (const ModeTexts& t : kModeTexts)
        if (t.mode == mode) return &t;
    return nullptr;
}

const FailureTexts* OwnTextOf(const TransferResult& result) {
    if (!result.Failure) return nullptr;
    for (const FailureTexts& t : kFailureTexts)
        if (t.key == result.Failure->textKey()) return &t;
    return nullptr;
}

}   // namespace

QList<MsgRequest> TransferEndMessages(const TransferResult& result) {
    QList<MsgRequest> said;
    const ModeTexts* mode = TextsOf(result.Mode);
    switch (result.Outcome) {
    case TransferOutcome::Success:
        if (mode && mode->success) said.append(MsgRequest(GetLangText(mode->success)));
        break;
    case TransferOutcome::Failed:
    case TransferOutcome::DecodeFailed: {
        const FailureTexts* own = OwnTextOf(result);
        if (own && own->beforeModeText) said.append(MsgRequest(GetLangText(own->key), {}, MsgButtons::Ok, own->icon));
        if (mode) said.append(MsgRequest(GetLangText(mode->failure), {}, MsgButtons::Ok, MsgIcon::Exclamation));
        if (own && !own->beforeModeText) said.append(MsgRequest(GetLangText(own->key), {}, MsgButtons::Ok, own->icon));
        break;
    }
    case TransferOutcome::EndFailed:
        said.append(MsgRequest(kEndStepFailed, {}, MsgButtons::Ok, MsgIcon::Exclamation));
        break;
    case TransferOutcome::NotStarted:
        break;
    case TransferOutcome::Running:
    case TransferOutcome::GaveUp:
        qCWarning(tzLink) << "a run that has not ended has no closing message";
        break;
    }
    return said;
}

void ReportTransferEnd(const TransferResult& result, Reporter& reporter) {
    for (const MsgRequest& request : TransferEndMessages(result)) reporter.Show(request);
}

bool AskRetry(const TransferResult& result, Reporter& reporter) {
    return AskRetry(reporter, result.Failure && result.Failure->textKey() ? result.Failure->textKey() : 2003);
}

bool AskRetry(Reporter& reporter, int textKey) {
    return reporter.Ask(GetLangText(textKey), MsgButtons::RetryCancel, MsgIcon::Exclamation, MsgResult::Cancel) ==
           MsgResult::Retry;
}
