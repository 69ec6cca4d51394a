#pragma once
// What a codec test works on: an empty image, default working tables, a recording reporter and a
// set of marked blocks, on an English host (code page 1252).
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class CodecTest : public ::testing::Test {
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override { HostStateGuard::SetHost("409", 10); }

    Bytes At(uint32_t address, uint32_t n) const { return At(image, address, n); }
    static Bytes At(const CommImage& from, uint32_t address, uint32_t n) {
        Bytes b(n);
        from.Read(address, b.data(), n);
        return b;
    }
    void Put(uint32_t address, const Bytes& b) { image.Write(address, b.data(), static_cast<uint32_t>(b.size())); }
    bool Marked(uint32_t address) const { return marks.IsMarked(address / 16); }

    HostStateGuard guard;
    CommImage image;
    std::unique_ptr<Codeplug> tables = Codeplug::Create();
    Codeplug& cp = *tables;
    FakeMessages messages;
    BlockSet marks;
    CodecContext ctx{image, cp, messages, &marks};
};

// The whole codeplug's codecs, GPS fields included (the guard puts the flag back).
class WholeCodecTest : public CodecTest {
protected:
    void SetUp() override {
        CodecTest::SetUp();
        Program().ExtendedFlags[FlagGps] = 1;
    }
};

// A codec test that also reads the image back into a second set.
class CodecRoundTest : public CodecTest {
protected:
    std::unique_ptr<Codeplug> back = Codeplug::Create();
    CodecContext read{image, *back, messages};
};
