// Every range an editor takes holds in both stores: a value at either end of a field's range goes
// into the data file and into the radio image and comes back unchanged. A range wider than one of
// the two fields (a radius the file keeps in 2 bytes) fails here, not at the user's next save.
#include "codec_fixture.h"
#include "full_codeplug.h"

#include "files/payload_frame.h"
#include "model/field_limits.h"
#include "model/table_sets.h"

#include <functional>
#include <map>

namespace {

// Ties a field to the code that stores it: put writes a value, for some fields also setting the
// record in use; get reads it back as a double; encode and decode run the image codec of the block
// holding the field.
struct Probe {
    std::function<void(Codeplug&, double)> put;
    std::function<double(const Codeplug&)> get;
    std::function<void(CodecContext&)> encode, decode;
};

// Built on the first call and kept in a function-local static, keyed by NumberField so each
// FieldLimit finds its probe.
const std::map<NumberField, Probe>& Probes() {
    static const std::map<NumberField, Probe> probes{
        {NumberField::RadioId,
         {[](Codeplug& cp, double v) { cp.Persons[0].Valid = 1, cp.Persons[0].Code = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.Persons[0].Code); }, SetCommDataByPerson, GetPersonFromCommData}},
        {NumberField::MasterId,
         {[](Codeplug& cp, double v) { cp.MasterCodeData.Valid = 1, cp.MasterCodeData.Code = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.MasterCodeData.Code); }, SetCommDataByOption,
          GetOptionFromCommData}},
        {NumberField::ContactId,
         {[](Codeplug& cp, double v) { cp.Contacts[0].Code = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.Contacts[0].Code); },
          [](CodecContext& ctx) {
              // Only the contact list, compacted first as in a real write so the encoder has its
              // keys.
              ctx.CommObj = {0, 1};   // the contact list
              CompactContactList(ctx);
              SetCommDataByContact(ctx);
          },
          [](CodecContext& ctx) {
              // The read chooses the same table as the write, or slot 0 would not be read back.
              ctx.CommObj = {0, 1};
              GetContactFromCommData(ctx);
          }}},
        {NumberField::AlarmContactId,
         {[](Codeplug& cp, double v) { cp.SettingsData.Alert.AlarmContact.Code = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.SettingsData.Alert.AlarmContact.Code); }, SetCommDataByAlarm,
          GetAlarmFromCommData}},
        {NumberField::AprsTargetId,
         {[](Codeplug& cp, double v) { cp.APRS_Information.DigiUpId1[0] = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.APRS_Information.DigiUpId1[0]); }, SetCommDataByOption,
          GetOptionFromCommData}},
        {NumberField::AprsAltitude,
         {[](Codeplug& cp, double v) { cp.APRS_Information.AprsHighData = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.APRS_Information.AprsHighData); }, SetCommDataByOption,
          GetOptionFromCommData}},
        {NumberField::ZoneBarRadius,
         {[](Codeplug& cp, double v) { cp.ZONE_BARS[0].Radius = static_cast<int32_t>(v); },
          [](const Codeplug& cp) { return double(cp.ZONE_BARS[0].Radius); }, SetCommDataByZoneBars,
          GetZoneBarsFromCommData}},
        {NumberField::AutoRepOffset,
         {[](Codeplug& cp, double v) { cp.AutoRepFreqs[0] = v; }, [](const Codeplug& cp) { return cp.AutoRepFreqs[0]; },
          SetCommDataByAutoRepFreqs, GetAutoRepFreqsFromCommData}},
    };
    return probes;
}

class FieldLimitsTest : public WholeCodecTest {
protected:
    // The table sets are allocated once for the suite, before any test runs.
    static void SetUpTestSuite() { AllocateTableSets(); }
};

TEST_F(FieldLimitsTest, BothEndsOfEveryRangeComeBackFromTheDataFileAndTheImage) {
    // The ContactId probe sets only the code, so slot 0 is made a contact in use here.
    FillContact(cp.Contacts[0], 0);
    for (const FieldLimit& limit : FieldLimits()) {
        const auto probe = Probes().find(limit.field);
        // A limit added without a probe fails here instead of going unchecked.
        ASSERT_NE(probe, Probes().end()) << limit.record << " " << limit.name << " has no probe";
        const Probe& p = probe->second;
        for (const double v : {limit.min, limit.max}) {
            SCOPED_TRACE(std::string(limit.record) + " " + limit.name + " = " +
                         QString::number(v, 'g', 12).toStdString());
            // The minimum, then the maximum, each goes through both stores on the same codeplug.
            p.put(cp, v);

            FileCursor out;
            // Both sides of the file use code page 1252 for texts.
            out.codePage = 1252;
            PayloadWalkContext walk = ProgramWalkContext();
            ASSERT_NO_THROW(Set_FileData(cp, out, walk));
            auto fromFile = Codeplug::Create();
            *fromFile = cp;
            // The copy's field is set to -1 so a reader that skipped the field would leave -1 and
            // fail the check rather than pass on the copied value.
            p.put(*fromFile, -1);
            FileCursor in(out.FileDataBuffer);
            in.codePage = 1252;
            ASSERT_TRUE(Get_FileData_Ver(in, "V1304", *fromFile, walk, messages));
            EXPECT_DOUBLE_EQ(p.get(*fromFile), v) << "data file";

            // A cleared image keeps bytes from the previous value out of this decode.
            image.Clear();
            p.encode(ctx);
            ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
            auto fromImage = Codeplug::Create();
            *fromImage = cp;
            p.put(*fromImage, -1);
            // A fresh context without marks, reading into the copy whose field was set to -1.
            CodecContext read{image, *fromImage, messages};
            p.decode(read);
            ASSERT_TRUE(read.CommDecodeOK) << messages.texts().join('|').toStdString();
            EXPECT_DOUBLE_EQ(p.get(*fromImage), v) << "radio image";
        }
    }
}

}   // namespace
