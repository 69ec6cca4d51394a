#pragma once
// The frames of the programming protocol and the checks of their replies.
//
// Every exchange is one frame from the program and one reply from the radio. Addresses are 32-bit,
// most significant byte first, and data always moves in 16-byte blocks at multiples of 16:
//
//   link      "PROGRAM"                                  -> "KZ" 06
//   identify  02                                         -> 'I' model[7] band ver[4] xx xx 06
//   read      'R' a3 a2 a1 a0 10                          -> 'W' a3 a2 a1 a0 10 d0..d15 sum 06
//   write     'W' a3 a2 a1 a0 10 d0..d15 sum 06            -> 06
//   end       "END"                                      -> 06
//
// sum is the 8-bit sum of the address, length and data bytes (frame bytes 1 to 21). A cable may
// echo what the program sends; the echo then precedes every reply, so the checks read the reply
// proper behind echoLen bytes, and the link check compares the echo too. The model text ends at the
// first 00 or FF; the version text skips 00 and FF bytes; the band is a code of the band table
// (0 to 17). Every check takes a reply of exactly the expected length or refuses it: it never
// throws, whatever the radio sent.
#include <QByteArray>
#include <QString>

#include <cstdint>

class CommImage;

constexpr int kBlockBytes = 16;
constexpr int kMaxReplyBytes = 127;   // echo included
constexpr uint32_t kRadioInfoBlock = 0x02FA0020;
constexpr char kSupportedModel[] = "VE62402";
constexpr char kSupportedVersion[] = "V101";
constexpr int kHighestBandCode = 17;

// Reply lengths behind the echo.
constexpr int kProgramReplyLen = 3;
constexpr int kIdentifyReplyLen = 16;
constexpr int kReadReplyLen = 24;
constexpr int kAckReplyLen = 1;

QByteArray ProgramFrame();
QByteArray IdentifyFrame();
QByteArray ReadFrame(uint32_t address);
// The write frame of the block at address, its data taken from the image.
QByteArray WriteFrame(uint32_t address, const CommImage& image);
QByteArray EndFrame();

// Sum modulo 256 of bytes first..last; 0 when first is above last or the range leaves the array.
uint8_t GetCheckSum(const QByteArray& bytes, int first, int last);
bool IsCheckSumOK(const QByteArray& bytes, int first, int last, int sumIndex);

bool CheckProgramReply(const QByteArray& reply, int echoLen);
bool IsAckReply(const QByteArray& reply, int echoLen);

// What the identity reply says; filled only for an accepted reply.
struct RadioIdentity {
    QString Model;
    int Band = -1;
    QString Version;
};
bool CheckIDReply(const QByteArray& reply, int echoLen, RadioIdentity& out);

// The model, version and band check. Collects the language keys of its messages (99107 or 99110,
// then 99111 for a write to a radio of another band or a band code past the table) in order.
struct VersionCheck {
    bool ok = true;
    int messages[2] = {0, 0};
    int count = 0;
};
VersionCheck CheckRadioVersion(const RadioIdentity& id, int commMode, int dataBand);

// A read reply for the block at expected: exact length, 'W', address, length 16, checksum, 06.
bool CheckReadReply(const QByteArray& reply, int echoLen, uint32_t expected);
// Copies an accepted read reply's data into the image (bytes past the image are skipped).
void StoreReadReplyData(CommImage& image, const QByteArray& reply, int echoLen);
// The block address of an accepted read reply.
uint32_t ReplyAddress(const QByteArray& reply, int echoLen);

// Logs never show the radio password or the privacy keys.
constexpr int kPasswordBytes = 4;
// Where the password bytes of a frame carrying the radio-information block start (data bytes 8 to
// 11 of a read reply or a write, which may follow an echo and may be incomplete), or -1.
int PasswordBytesAt(const QByteArray& bytes);
// The bytes as "57 02 FA ...", the password and the data bytes of privacy-key blocks as "**".
QString MaskedFrameText(const QByteArray& bytes);
