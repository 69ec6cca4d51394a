#pragma once
// One run of the Program menu's transfers without a window: read the codeplug from the radio,
// write it to the radio, read the radio-information block. The session asks what a command must
// ask (confirmation, what to transfer), refuses a write of "other data" while the radio-ID,
// contact or zone list is empty, opens the port, runs the link and finishes the run: a read
// decodes into the files' scratch set with the band of the radio, which the document takes once
// it decoded (a read that could not be decoded leaves the working codeplug as it was), and the
// communication log.
//
// The window hands it the dialogs as callbacks (the object choice, the password, the progress
// window around the transfer, the radio information) and redraws itself through them; every
// message and question (the Retry question after the link gave up) goes through the reporter. The radio memory image, the object choice and the
// communication log live as long as the session.
#include "radio/image/codec_context.h"
#include "radio/link/comm_log.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CommImage;
class QSerialPort;
class Reporter;
class SerialLink;
struct Codeplug;
struct LinkCallbacks;
struct TransferJob;
struct TransferResult;

// Runs a programming transfer on an open port to its end: each time it gives up the user is asked
// whether to retry (Retry starts it again at the link, Cancel ends it as failed); then the run's
// closing messages, except after a read that could not be decoded, whose caller says it once the
// progress window is gone (ReportTransferEnd).
TransferResult RunProgramTransfer(SerialLink& link, std::unique_ptr<QSerialPort> port, const TransferJob& job,
                                  LinkCallbacks callbacks, Reporter& reporter);

struct SessionCallbacks {
    // The object choice of a read or write, edited in place; empty keeps the choice.
    std::function<void(CommObjChoice& choice)> ChooseObjects;
    // The password dialog, pre-filled with and storing into the password: whether it showed.
    std::function<bool(QString& password)> AskPassword;
    // Runs `transfer` to its end for a read or write: the window runs it under its progress window
    // (whose step lines go to `stepLog` when that is set). Empty runs it at once.
    std::function<void(int mode, const std::function<void()>& transfer,
                       const std::function<void(const QString&)>& stepLog)>
        RunWithProgress;
    // The progress window: its bar, the write's encoder phases (as the link names them), its end.
    std::function<void(int percent)> Progress;
    std::function<void(int32_t phaseKey, int32_t percent)> EncodeProgress;
    std::function<void()> CloseProgress;
    // The commands that would change the codeplug are blocked while a transfer runs.
    std::function<void(bool busy)> SetBusy;
    // A whole new codeplug came from the radio: the tree and the lists.
    std::function<void()> ShowReadCodeplug;
    // The radio information just read (in RadioInfo).
    std::function<void()> ShowRadioInfo;
};

class TransferSession {
public:
    // `tables` is the working codeplug (Cur()) a write sends and a read starts from; the read is
    // decoded aside and handed to the document.
    TransferSession(Codeplug& tables, Reporter& reporter);
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    void SetCallbacks(SessionCallbacks callbacks) { cb_ = std::move(callbacks); }

    // Read from the radio, after the caller's save question: confirmation, object choice, run.
    void Read();
    // Write to the radio: confirmation, object choice, the list checks, run.
    void Write();
    // The radio-information block, without questions.
    void ReadRadioInfo();

    // 0 none, 1 read, 2 write, 3 radio information: set by a command, back to 0 when it ends.
    int CommMode() const { return commMode_; }
    // Element 0 the contact database, element 1 the other data.
    CommObjChoice& TransferChoice() { return choice_; }
    CommLog& Log() { return log_; }
    // Drops the radio memory image's pages (as a transfer does before it starts).
    void ClearImage();

private:
    // Asks the confirmation `question` and the objects; false (mode back to 0) when the command
    // ends there.
    bool Confirm(int mode, int question);
    // Opens the port and runs the transfer of commMode_; the mode is 0 again afterwards.
    void Run();
    void Step(const QString& text);
    void Finished(const TransferResult& result);
    void SaveLog();

    Codeplug& tables_;
    Reporter& report_;
    SessionCallbacks cb_;
    std::unique_ptr<CommImage> image_;
    CommLog log_;
    CommObjChoice choice_{0, 1};
    int commMode_ = 0;
    int radioBand_ = -1;   // the band the radio named in this run
    bool logSaved_ = false;
};
