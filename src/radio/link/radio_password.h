#pragma once
// The radio's programming password. The radio keeps it in data bytes 8 to 11 of the information
// block 0x02FA0020 (radio addresses 0x02FA0028 to 0x02FA002B): up to four characters, one per byte,
// ending at the first 0x00 or 0xFF; a first byte of 0x00 or 0xFF means the radio has none.
// Every read and write reads that block first and checks it here before any record moves.
//
// The password entered last is kept for the whole run (never saved, never logged), so later
// transfers to the same radio pass without asking again.
#include <QByteArray>
#include <QString>

#include <functional>

// The entry of the password dialog; empty at start-up.
QString& RadioPassWord();

// The radio's password from a read reply of the block, `echoLen` echo bytes first (reply positions
// 14 to 17 behind the echo), right-trimmed. Empty when the reply is too short to hold it.
QString PasswordOfInfoReply(const QByteArray& reply, int echoLen);
// True when the radio has no password or its password equals `entered` exactly.
bool CheckRadioPassWord(const QByteArray& reply, int echoLen, const QString& entered);

// The password step of a transfer: true when it may go on. On a mismatch `askPassword` shows the
// password dialog (pre-filled with RadioPassWord(), which its OK replaces) and answers whether the
// dialog showed the stored password; then the check runs once more. One entry per transfer: a
// wrong entry, or Cancel, ends it, and the next transfer asks again with the entry pre-filled.
bool PasswordStepPasses(const QByteArray& reply, int echoLen, const std::function<bool()>& askPassword);
// The same step on a password held elsewhere (a transfer's own): `askPassword` edits `entered`.
bool PasswordStepPasses(const QByteArray& reply, int echoLen, QString& entered,
                        const std::function<bool(QString& entered)>& askPassword);
