// Every error class of the core is a TzError of its kind, thrown from its real throw sites where
// one can be reached from here, so that one catch tells a damaged file from our own mistake.
#include "exchange/csv/csv_columns.h"
#include "exchange/json/string_builder.h"
#include "files/payload_io.h"
#include "model/opt_field_map.h"
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

TEST(ErrorKinds, EveryErrorClassIsATzErrorOfItsKind) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        ErrorKind kind;
        const char* message;
    };
    const Case cases[] = {
        {"a value its stored field cannot hold",
         [] {
             throw FieldError({"Channel", 12, "RX_Fre"}, "9999");
         },
         ErrorKind::BadData, "Channel 12: RX_Fre"},
        {"a CSV value that cannot be stored", [] { throw CsvValueError("not a number"); }, ErrorKind::BadData,
         "not a number"},
        {"an optional-settings reference to no number field", [] { ReadOptNumber(OptRecords{}, OptFieldRef{}); },
         ErrorKind::Bug, "optional settings: (none) is no number field"},
        {"a chunk size below one character", [] { cStringBuilder().SetChunkSize(0); }, ErrorKind::Bug,
         "chunk size below one character"},
        {"a chunk size past the byte count", [] { cStringBuilder().SetChunkSize(std::numeric_limits<int32_t>::max()); },
         ErrorKind::Bug, "chunk size overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fail();
            ADD_FAILURE() << "nothing thrown";
        } catch (const TzError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(), QLatin1String(c.message));
            EXPECT_STREQ(e.what(), c.message);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a TzError: " << e.what();
        }
    }
}

}   // namespace
