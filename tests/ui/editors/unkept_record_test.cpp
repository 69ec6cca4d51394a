// A record editor never lets typed input vanish on OK or a step: a list named without members, a key
// without a key ID, a contact, radio ID or call-book name without its number are refused with a word
// about what the record needs, the dialog stays on the record, and Cancel still leaves the table as
// it was.
#include "ui/editors/contacts/Frm_X_CB.h"
#include "ui/editors/contacts/Frm_X_Contact.h"
#include "ui/editors/identity/Frm_X_Person.h"
#include "ui/editors/keys/Frm_X_EMG_Code.h"
#include "ui/editors/keys/Frm_x_ARC4.h"
#include "ui/editors/zones/Frm_X_GCall.h"
#include "ui/editors/zones/Frm_X_RomaZone.h"
#include "ui/editors/zones/Frm_X_Scan.h"
#include "ui/editors/zones/Frm_X_Zone.h"
#include "ui/editors/zones/member_pair_view.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include "editor_test_setup.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class UnkeptRecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateTableSets(); }
    void SetUp() override {
        // Three channels plus three valid roaming channels, W1 to W3, with TX 145.6, 146.6 and
        // 147.6, give the member lists rows to offer.
        StartWithChannels(3);
        for (int i = 0; i < 3; ++i) {
            Wander_CH& roam = Cur().Wander_CHs[static_cast<size_t>(i)];
            roam.Valid = 1;
            roam.RX_Freq = 145.5;
            roam.TX_Freq = 145.6 + i;
            roam.WCName = QStringLiteral("W%1").arg(i + 1);
        }
        // Record 1 of every table free.
        Cur().Zones[0].Valid = 0;
        Cur().RomaZones[0].Valid = 0;
        Cur().Scans[0].Valid = 0;
        Cur().GCall_List[0].Valid = 0;
        Cur().AesKeys[0].key_id = 0;
        Cur().Arc4Keys[0].key_id = 0;
        Cur().Contacts[0].Valid = 0;
        // Record 2 of the contacts is freed as well, for the case that opens it.
        Cur().Contacts[1].Valid = 0;
        Cur().Persons[0].Valid = 0;
        Cur().CBs[0].Valid = 0;
        // Record 6 stays in use as a group call, code 9, apart from records 1 and 2 that the cases
        // open.
        ContactRecord& group = Cur().Contacts[5];
        group.Valid = 1;
        group.Name = QStringLiteral("Group 9");
        group.Call_Type = 1;
        group.Code = 9;
    }
    void TearDown() override { ResetLangTextCache(); }

    // Types into a box as the user does: every change reaches the model.
    static void Type(QLineEdit* box, const QString& text) {
        // setText does not emit textEdited, so the signal is sent by hand for the dialog's model
        // to see the change.
        box->setText(text);
        emit box->textEdited(text);
    }
    // Moves the first available row of a member list pair in.
    static void AddFirstMember(MemberPairView* members) {
        // ListView1[0] is the available side; its first row is made current and selected so
        // CommandIn has a row to move.
        QTableView* available = members->ListView1[0];
        const QModelIndex first = available->model()->index(0, 0);
        available->selectionModel()->setCurrentIndex(first,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        members->CommandIn->click();
    }

    TempAppFolder folder_;
    FakeMessages messages_;
};

TEST_F(UnkeptRecordTest, InputTheRecordCannotKeepIsRefusedWithWhatItNeeds) {
    struct Case {
        const char* what;
        int32_t message;
        std::function<std::unique_ptr<RecordEditor>()> open;
        // inUse reads the table itself, so it shows whether the dialog wrote record 1 or 2.
        std::function<void(RecordEditor&)> type;       // input that alone would not be kept
        std::function<void(RecordEditor&)> complete;   // what the record needs
        std::function<bool()> inUse;                   // record 1 in the table
    };
    FakeMessages& m = messages_;
    Codeplug& set = Cur();
    // Takes the box accessor as a function pointer, which the captureless lambdas in the table
    // convert to.
    const auto named = [](QLineEdit* (*box)(RecordEditor&), const char* name) {
        return [box, name](RecordEditor& d) { Type(box(d), QString::fromLatin1(name)); };
    };
    // The AES case feeds 32 hex digits and the ARC4 case 10.
    const auto key = [](const char* digits) {
        return
            [digits](RecordEditor& d) { Type(static_cast<KeyEntryDialog&>(d).txtText1, QString::fromLatin1(digits)); };
    };
    const auto keyId = [](RecordEditor& d) {
        auto& dialog = static_cast<KeyEntryDialog&>(d);
        // Index 3 picks a key ID; activated is emitted by hand because setCurrentIndex does not
        // emit it.
        dialog.ComboBox1->setCurrentIndex(3);
        emit dialog.ComboBox1->activated(3);
    };
    // The two contact cases share one message key, as do the two key cases; each other table has
    // its own.
    const Case cases[] = {
        {"zone", 99280, [&] { return std::make_unique<Frm_X_Zone>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_Zone&>(d).TextBox1; }, "Home"),
         [](RecordEditor& d) { AddFirstMember(static_cast<Frm_X_Zone&>(d).Members); },
         [&] { return set.Zones[0].Valid > 0; }},
        {"roaming zone", 99283, [&] { return std::make_unique<Frm_X_RomaZone>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_RomaZone&>(d).TextBox1; }, "Hills"),
         [](RecordEditor& d) { AddFirstMember(static_cast<Frm_X_RomaZone&>(d).Members); },
         [&] { return set.RomaZones[0].Valid > 0; }},
        {"scan list", 99281, [&] { return std::make_unique<Frm_X_Scan>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_Scan&>(d).Text1; }, "Town"),
         [](RecordEditor& d) { AddFirstMember(static_cast<Frm_X_Scan&>(d).Members); },
         [&] { return set.Scans[0].Valid > 0; }},
        {"RX group list", 99282, [&] { return std::make_unique<Frm_X_GCall>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_GCall&>(d).Text1; }, "Club"),
         [](RecordEditor& d) { AddFirstMember(static_cast<Frm_X_GCall&>(d).Members); },
         [&] { return set.GCall_List[0].Valid > 0; }},
        {"AES key", 99284, [&] { return std::make_unique<Frm_X_EMG_Code>(set, m, 1); },
         key("0123456789ABCDEF0123456789ABCDEF"), keyId, [&] { return set.AesKeys[0].key_id != 0; }},
        {"contact name without an ID", 99285, [&] { return std::make_unique<Frm_X_Contact>(set, m, ListContacts, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_Contact&>(d).TextBox1[ContactBox::Name]; }, "Ann"),
         [](RecordEditor& d) { Type(static_cast<Frm_X_Contact&>(d).TextBox1[ContactBox::Id], QStringLiteral("4711")); },
         [&] { return set.Contacts[0].Valid > 0; }},
        {"contact ID without a name", 99285, [&] { return std::make_unique<Frm_X_Contact>(set, m, ListContacts, 2); },
         [](RecordEditor& d) {
             auto& dialog = static_cast<Frm_X_Contact&>(d);
             Type(dialog.TextBox1[ContactBox::Name], QString());
             Type(dialog.TextBox1[ContactBox::Id], QStringLiteral("4712"));
         },
         [](RecordEditor& d) {
             Type(static_cast<Frm_X_Contact&>(d).TextBox1[ContactBox::Name], QStringLiteral("Bob"));
         },
         [&] { return set.Contacts[1].Valid > 0; }},
        {"radio ID name", 99286, [&] { return std::make_unique<Frm_X_Person>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_Person&>(d).Text1[1]; }, "Base"),
         [](RecordEditor& d) { Type(static_cast<Frm_X_Person&>(d).Text1[0], QStringLiteral("1234")); },
         [&] { return set.Persons[0].Valid > 0; }},
        {"call book name", 99287, [&] { return std::make_unique<Frm_X_CB>(set, m, 1); },
         named([](RecordEditor& d) { return static_cast<Frm_X_CB&>(d).Text1[1]; }, "Office"),
         [](RecordEditor& d) { Type(static_cast<Frm_X_CB&>(d).Text1[0], QStringLiteral("0815")); },
         [&] { return set.CBs[0].Valid > 0; }},
        {"ARC4 key", 99284, [&] { return std::make_unique<Frm_x_ARC4>(set, m, 1); }, key("0123456789"), keyId,
         [&] { return set.Arc4Keys[0].key_id != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared for each case, so a case is judged only on what it said.
        messages_.clear();
        const QStringList said{GetLangText(c.message)};
        {
            auto dialog = c.open();
            // Kept so the check after Next can show that the dialog did not step away from the
            // record.
            const int32_t number = dialog->Number();
            dialog->show();
            c.type(*dialog);
            // OK and Next must each refuse in the same way: dialog visible, same record, exactly
            // one message and nothing written; the messages are cleared after each, so the next
            // button is judged on its own.
            for (QPushButton* way : {dialog->CommandOK, dialog->Command_Next}) {
                way->click();
                EXPECT_TRUE(dialog->isVisible()) << way->objectName().toStdString();
                EXPECT_EQ(dialog->Number(), number);
                EXPECT_EQ(messages_.texts(), said);
                EXPECT_FALSE(c.inUse());
                messages_.clear();
            }
            // Cancel after the refusals must still reject and leave the table unwritten.
            dialog->CommandCancel->click();
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_FALSE(c.inUse());
        }
        {
            // With what it needs, the same input is kept.
            auto dialog = c.open();
            dialog->show();
            c.type(*dialog);
            c.complete(*dialog);
            dialog->CommandOK->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_TRUE(c.inUse());
            // Kept input shows no message at all.
            EXPECT_TRUE(messages_.shown().isEmpty());
        }
    }
}

}   // namespace
