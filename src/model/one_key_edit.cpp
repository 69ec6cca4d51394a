/*
 * Holds an editable copy of the OneKey settings and keeps three text grids in step with it. Each
 * grid is a flat vector of (rows + 1) × columns texts plus a vector of enabled flags of the same
 * size, with row 0 as the header. The constructor fills the headers and the first column, copies
 * OneKey and runs ShowGridRow for every row. OpenCell builds one OneKeyCellEditor for a cell;
 * ChooseInEditor, SetEditorText and ContactPicked change it; SaveCell writes its value into the
 * copy and redraws the row through ShowGridRow, which also recomputes the locks. Commit stores any
 * open editor before copying the edit back into a Codeplug.
 */
#include "model/one_key_edit.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/used_ids.h"
#include "model/value_texts.h"

#include <algorithm>

namespace {

// Data rows per grid, indexed by OneKeyGrid; kColumns counts the header column as well.
constexpr std::array<int, OneKeyGrid::Count> kRows = {4, 32, 18};
constexpr std::array<int, OneKeyGrid::Count> kColumns = {3, 2, 7};
// Longest state text SetEditorText lets through, as measured by IsStrOverLen.
constexpr int kStateTextBytes = 32;

// Language texts for the keys in the order given; a text's position in the list is the value
// stored for it.
QStringList OneKeyTexts(std::initializer_list<int32_t> keys) {
    QStringList out;
    for (int32_t key : keys) out << GetLangText(key);
    return out;
}

// The entry at the position; the first entry for a position outside the list.
QString EntryAt(const QStringList& list, int position) {
    // An empty list yields an empty string.
    if (list.isEmpty()) return {};
    return position >= 0 && position < list.size() ? list[position] : list[0];
}

QString NoneText() { return GetLangText(30350); }

// The same form SaveCell parses back: the number after the first blank, so "QuickCall 3" gives 3.
QString QuickCallText(int32_t number) { return QStringLiteral("QuickCall ") + QString::number(number); }

}   // namespace

// A grid outside the range reports zero rows and zero columns.
int OneKeyEdit::RowCount(int grid) { return grid >= 0 && grid < OneKeyGrid::Count ? kRows[grid] : 0; }
int OneKeyEdit::ColumnCount(int grid) { return grid >= 0 && grid < OneKeyGrid::Count ? kColumns[grid] : 0; }

OneKeyEdit::OneKeyEdit(const Codeplug& set) : set_(set) {
    // Every list except keyKinds_ starts with the text NoneText returns. Positions are the stored
    // values, so ShowGridRow and SaveCell index these lists directly.
    quickKinds_ = OneKeyTexts({30350, 30351, 30352, 30353});
    keyKinds_ = OneKeyTexts({30354, 30355});
    menuTypes_ = OneKeyTexts({30350});
    // menuTypes_ ends up with 15 entries: the leading one, 13 from this range and one more.
    for (int32_t key = 30370; key <= 30382; ++key) menuTypes_ << GetLangText(key);
    menuTypes_ << GetLangText(30384);
    callAttrs_ = OneKeyTexts({30350, 30356, 30357});
    callKinds_ = OneKeyTexts({30350, 30358, 30359, 30383, 30360, 30361, 30362});

    for (int g = 0; g < OneKeyGrid::Count; ++g) {
        // For the keys grid this is (18 + 1) × 7 = 133 cells.
        const size_t cells = static_cast<size_t>((kRows[g] + 1) * kColumns[g]);
        texts_[g].assign(cells, QString());
        enabled_[g].assign(cells, true);
        // Header texts come from consecutive keys within a grid, with the grids ten keys apart.
        for (int c = 0; c < kColumns[g]; ++c) SetText(g, 0, c, GetLangText(30310 + 10 * g + c));
        // Column 0 of each data row is its label: the key's name in the one-touch grid, otherwise
        // the row number.
        for (int r = 1; r <= kRows[g]; ++r)
            SetText(g, r, 0, g == OneKeyGrid::Keys ? Get_KeyName(r) : QString::number(r));
    }
    // The copy must be in place before ShowGridRow reads it below.
    edit_ = set.SettingsData.OneKey;
    for (int g = 0; g < OneKeyGrid::Count; ++g)
        for (int r = 1; r <= kRows[g]; ++r) ShowGridRow(g, r);
}

// Cells are stored row by row: row 2, column 3 of the keys grid is entry 2 × 7 + 3 = 17. Any
// position out of range reads as empty.
QString OneKeyEdit::Cell(int grid, int row, int column) const {
    if (grid < 0 || grid >= OneKeyGrid::Count || row < 0 || row > kRows[grid] || column < 0 || column >= kColumns[grid])
        return {};
    return texts_[grid][static_cast<size_t>(row * kColumns[grid] + column)];
}

// A position out of range reads as locked, so OpenCell refuses it.
bool OneKeyEdit::CellEnabled(int grid, int row, int column) const {
    if (grid < 0 || grid >= OneKeyGrid::Count || row < 0 || row > kRows[grid] || column < 0 || column >= kColumns[grid])
        return false;
    return enabled_[grid][static_cast<size_t>(row * kColumns[grid] + column)];
}

// No range check here; every caller passes a grid, row and column that are already in range.
void OneKeyEdit::SetText(int grid, int row, int column, const QString& text) {
    texts_[grid][static_cast<size_t>(row * kColumns[grid] + column)] = text;
}

void OneKeyEdit::SetEnabled(int grid, int row, int column, bool enabled) {
    enabled_[grid][static_cast<size_t>(row * kColumns[grid] + column)] = enabled;
}

// The contact's call type through Conv_CallType, or -1 when the position is outside the list or
// the contact is not valid.
int16_t OneKeyEdit::ContactCallKind(int32_t position) const {
    if (position < 0 || position >= static_cast<int32_t>(set_.Contacts.size())) return -1;
    const ContactRecord& c = set_.Contacts[static_cast<size_t>(position)];
    if (c.Valid < 1) return -1;
    return Conv_CallType(c.Call_Type);
}

// Takes a 1-based quick-call number and returns it when that quick call has a kind; otherwise
// returns 0.
int32_t OneKeyEdit::CheckQuickCall(int32_t callList) const {
    if (callList < 1 || callList > static_cast<int32_t>(edit_.QiuckCall.size())) return 0;
    return edit_.QiuckCall[static_cast<size_t>(callList - 1)].Kind > 0 ? callList : 0;
}

// The same for a 1-based contact number: it is kept when the contact is valid, otherwise 0.
// Callers pass index + 1, so a -1 index comes back as 0 and then -1 again.
int32_t OneKeyEdit::CheckContact(int32_t callList) const {
    if (callList < 1 || callList > static_cast<int32_t>(set_.Contacts.size())) return 0;
    return set_.Contacts[static_cast<size_t>(callList - 1)].Valid > 0 ? callList : 0;
}

// The ID and call-type text of the contact at a 0-based index, used as the contact button's tip.
QString OneKeyEdit::ContactTip(int32_t index) const {
    return QString::number(Get_Contact_ID(set_, index)) + QLatin1Char(' ') + Get_Contact_CallType_Text(set_, index);
}

// Redraws data row `row` of one grid from the copy. Rows are 1-based, so the record is at row - 1.
// For the one-touch grid it also reapplies which cells are locked.
void OneKeyEdit::ShowGridRow(int grid, int row) {
    const size_t p = static_cast<size_t>(row - 1);
    if (grid == OneKeyGrid::QuickCalls) {
        const ::QiuckCall& q = edit_.QiuckCall[p];
        SetText(grid, row, 1, EntryAt(quickKinds_, q.Kind));
        // An ID below 1 shows as the none text.
        SetText(grid, row, 2, q.Call_ID < 1 ? NoneText() : QString::number(q.Call_ID));
        return;
    }
    if (grid == OneKeyGrid::StateTexts) {
        const ::StatusInformation& s = edit_.StatusInformation[p];
        // An unused state text shows as blank, not as the none text.
        SetText(grid, row, 1, s.Valid < 1 ? QString() : s.Content.Text());
        return;
    }
    ::OneKeys& k = edit_.OneKeys[p];
    SetText(grid, row, OneKeyColumn::Kind, EntryAt(keyKinds_, k.Kind));
    SetText(grid, row, OneKeyColumn::MenuType, EntryAt(menuTypes_, k.MenuType));
    SetText(grid, row, OneKeyColumn::CallAttr, EntryAt(callAttrs_, k.CallAttr));

    QString target;
    // A CallAttr other than 0, 1 or 2 leaves the target cell blank.
    if (k.CallAttr == 0 || k.CallList < 1) {
        target = NoneText();
    } else if (k.CallAttr == 1) {
        target = CheckQuickCall(k.CallList) > 0 ? QuickCallText(k.CallList) : NoneText();
    } else if (k.CallAttr == 2) {
        // CallList is 1-based, so the contact name is looked up at CallList - 1.
        target = Get_Contact_Name(set_, k.CallList - 1);
    }
    SetText(grid, row, OneKeyColumn::CallList, target);
    SetText(grid, row, OneKeyColumn::CallKind, EntryAt(callKinds_, k.CallKind));

    // Content_ID is 1-based: ID 3 with CallKind 4 shows the third preset SMS, and with CallKind 6
    // the third state text. A missing or unused entry shows the none text.
    QString content = NoneText();
    const int n = k.Content_ID - 1;
    if (n >= 0 && k.CallKind == 4 && n < static_cast<int>(set_.PreSMSs.size()) &&
        set_.PreSMSs[static_cast<size_t>(n)].Valid >= 1)
        content = CrLfToBar(set_.PreSMSs[static_cast<size_t>(n)].Context.Raw());
    else if (n >= 0 && k.CallKind == 6 && n < static_cast<int>(edit_.StatusInformation.size()) &&
             edit_.StatusInformation[static_cast<size_t>(n)].Valid >= 1)
        content = CrLfToBar(edit_.StatusInformation[static_cast<size_t>(n)].Content.Raw());
    SetText(grid, row, OneKeyColumn::Content, content);

    // Kind 1 unlocks only the menu type. Kind 0 unlocks the call columns as far as CallAttr
    // allows. Any other kind leaves the flags as they were.
    if (k.Kind == 1) {
        SetEnabled(grid, row, OneKeyColumn::MenuType, true);
        for (int c = OneKeyColumn::CallAttr; c <= OneKeyColumn::Content; ++c) SetEnabled(grid, row, c, false);
    } else if (k.Kind == 0) {
        SetEnabled(grid, row, OneKeyColumn::MenuType, false);
        SetEnabled(grid, row, OneKeyColumn::CallAttr, true);
        switch (k.CallAttr) {
        case 0:
            for (int c = OneKeyColumn::CallList; c <= OneKeyColumn::Content; ++c) SetEnabled(grid, row, c, false);
            break;
        case 1:
            SetEnabled(grid, row, OneKeyColumn::CallList, true);
            SetEnabled(grid, row, OneKeyColumn::CallKind, false);
            SetEnabled(grid, row, OneKeyColumn::Content, false);
            break;
        case 2: {
            SetEnabled(grid, row, OneKeyColumn::CallList, true);
            SetEnabled(grid, row, OneKeyColumn::CallKind, true);
            // A call to the contact follows the contact's call type, or none once it is gone.
            const int16_t c = ContactCallKind(k.CallList - 1);
            // Example: a contact whose call type converts to 1 sets CallKind 2, and a contact that
            // is gone gives -1 and so CallKind 0. Kinds 4 to 6 are left alone.
            if (k.CallKind >= 1 && k.CallKind <= 3) {
                k.CallKind = static_cast<int16_t>(c + 1);
                SetText(grid, row, OneKeyColumn::CallKind, EntryAt(callKinds_, k.CallKind));
            }
            // Content applies only to kinds 4 and 6, the same two kinds ContentList fills.
            SetEnabled(grid, row, OneKeyColumn::Content, k.CallKind == 4 || k.CallKind == 6);
            break;
        }
        default:
            break;
        }
    }
}

// After the none entry, offers the IDs of the valid preset SMSs for kind 4 or of the valid state
// texts for kind 6. Any other kind gets the none entry alone.
QStringList OneKeyEdit::ContentList(int16_t callKind) const {
    QStringList out{NoneText()};
    if (callKind == 4) {
        for (const SMSData& m : set_.PreSMSs)
            if (m.Valid > 0) out << QString::number(m.ID);
    } else if (callKind == 6) {
        for (const ::StatusInformation& s : edit_.StatusInformation)
            if (s.Valid > 0) out << QString::number(s.ID);
    }
    return out;
}

// Lists only the names of valid contacts, so a position in this list is not a contact index.
QStringList OneKeyEdit::ContactList() const {
    QStringList out{NoneText()};
    for (const ContactRecord& c : set_.Contacts)
        if (c.Valid > 0) out << c.Name.Text();
    return out;
}

// Lists only the quick calls that have a kind, by 1-based number, in the text form SaveCell
// parses.
QStringList OneKeyEdit::QuickCallList() const {
    QStringList out{NoneText()};
    for (size_t n = 0; n < edit_.QiuckCall.size(); ++n)
        if (edit_.QiuckCall[n].Kind > 0) out << QuickCallText(static_cast<int32_t>(n + 1));
    return out;
}

bool OneKeyEdit::OpenCell(int grid, int row, int column) {
    // Any open editor is stored first. This must happen before callKindValues_ is cleared below,
    // because SaveCell maps a call-kind choice through it.
    if (EditorOpen()) SaveCell();
    // Row 0 and column 0 are headers and open nothing.
    if (grid < 0 || grid >= OneKeyGrid::Count || row < 1 || row > kRows[grid] || column < 1 || column >= kColumns[grid])
        return false;
    if (!CellEnabled(grid, row, column)) return false;

    OneKeyCellEditor e;
    e.grid = grid;
    e.row = row;
    e.column = column;
    e.kind = OneKeyCellEditor::Kind::List;
    const size_t p = static_cast<size_t>(row - 1);
    // The cell text picks which list entry is preselected; if no entry matches it, the first entry
    // is used.
    QString preselect = Cell(grid, row, column);
    callKindValues_.clear();
    if (grid == OneKeyGrid::QuickCalls) {
        const ::QiuckCall& q = edit_.QiuckCall[p];
        if (column == 1) {
            e.list.entries = quickKinds_;
        } else {
            // The ID list depends on the signalling, so a quick call without a kind has no IDs to
            // offer.
            if (q.Kind < 1) return false;
            e.list.entries = QStringList{NoneText()};
            if (q.Kind == 1)
                e.list.entries += ShowCBL_DTMFID_OneKey(set_).Texts();
            else if (q.Kind == 2)
                e.list.entries += ShowCBL_2ToneID_OneKey(set_).Texts();
            else if (q.Kind == 3)
                e.list.entries += ShowCBL_5ToneID_OneKey(set_).Texts();
        }
    } else if (grid == OneKeyGrid::StateTexts) {
        e.kind = OneKeyCellEditor::Kind::Text;
        e.text = preselect;
    } else {
        const ::OneKeys& k = edit_.OneKeys[p];
        switch (column) {
        case OneKeyColumn::Kind:
            e.list.entries = keyKinds_;
            break;
        case OneKeyColumn::MenuType:
            e.list.entries = menuTypes_;
            break;
        case OneKeyColumn::CallAttr:
            e.list.entries = callAttrs_;
            break;
        case OneKeyColumn::CallList:
            if (k.CallAttr < 1) return false;
            if (k.CallAttr == 2) {
                e.kind = OneKeyCellEditor::Kind::Contact;
                // CheckContact turns an unused number into 0, so in that case the editor starts at
                // -1, no contact.
                e.contactIndex = CheckContact(k.CallList) - 1;
                e.caption = preselect;
                e.toolTip = ContactTip(e.contactIndex);
            } else {
                // A CallAttr other than 1 offers the none entry alone.
                e.list.entries = k.CallAttr == 1 ? QuickCallList() : QStringList{NoneText()};
            }
            break;
        case OneKeyColumn::CallKind: {
            // None, the call that suits the contact (when it is in use), then the kinds with content.
            const int16_t c = ContactCallKind(k.CallList - 1);
            // Example: a contact whose call type converts to 1 gives the values {0, 2, 4, 5, 6},
            // so picking the second entry stores CallKind 2. With no valid contact the values are
            // {0, 4, 5, 6}.
            callKindValues_ = {0};
            if (c >= 0) callKindValues_.push_back(c + 1);
            callKindValues_.insert(callKindValues_.end(), {4, 5, 6});
            for (int v : callKindValues_) e.list.entries << callKinds_[v];
            break;
        }
        case OneKeyColumn::Content:
            if (k.CallKind != 4 && k.CallKind != 6) return false;
            e.list.entries = ContentList(k.CallKind);
            // The entries are IDs written as numbers, so the preselect is Content_ID. ID 0 matches
            // no entry and so selects the none entry.
            preselect = QString::number(k.Content_ID);
            break;
        default:
            return false;
        }
    }
    if (e.kind == OneKeyCellEditor::Kind::List) {
        const int at = static_cast<int>(e.list.entries.indexOf(preselect));
        // A preselect that is not found picks entry 0; an empty list gets -1.
        e.list.index = e.list.entries.isEmpty() ? -1 : std::max(at, 0);
    }
    editor_ = e;
    return true;
}

// Positions outside the list are ignored, and editors of other kinds are left untouched.
void OneKeyEdit::ChooseInEditor(int position) {
    if (editor_.kind != OneKeyCellEditor::Kind::List) return;
    if (position >= 0 && position < editor_.list.entries.size()) editor_.list.index = position;
}

QString OneKeyEdit::SetEditorText(const QString& text) {
    // Only the text editor keeps the text; for other editors the input is handed back as given.
    if (editor_.kind != OneKeyCellEditor::Kind::Text) return text;
    const QString trimmed = text.trimmed();
    // Over the limit, the trimmed text is cut. Within the limit, the text is kept exactly as
    // typed, surrounding blanks included.
    editor_.text = IsStrOverLen(trimmed, kStateTextBytes) ? CutStrByLen(trimmed, kStateTextBytes) : text;
    return editor_.text;
}

void OneKeyEdit::ContactPicked(int32_t index) {
    if (editor_.kind != OneKeyCellEditor::Kind::Contact) return;
    // index + 1 through CheckContact maps -1 or an invalid contact to 0, which becomes -1 again
    // here.
    editor_.contactIndex = CheckContact(index + 1) - 1;
    editor_.caption = Get_Contact_Name(set_, editor_.contactIndex);
    editor_.toolTip = ContactTip(editor_.contactIndex);
}

void OneKeyEdit::SaveCell() {
    if (!EditorOpen()) return;
    // The editor is copied and closed before anything is written. EditorOpen is therefore already
    // false when ShowGridRow runs, and a second SaveCell does nothing.
    const OneKeyCellEditor e = editor_;
    editor_ = OneKeyCellEditor{};
    const size_t p = static_cast<size_t>(e.row - 1);
    // Every list choice is stored as a list position; the max calls below store a -1 position as
    // 0.
    const int position = e.list.index;
    const QString chosen = e.list.Text();
    if (e.grid == OneKeyGrid::QuickCalls) {
        ::QiuckCall& q = edit_.QiuckCall[p];
        if (e.column == 1) {
            q.Kind = static_cast<int16_t>(std::max(position, 0));
            // The encode ID stays only when the new signalling has it in use.
            switch (q.Kind) {
            case 1:
                q.Call_ID = GetUsedIndex_DTMFID(set_, q.Call_ID);
                break;
            case 2:
                q.Call_ID = GetUsedIndex_2ToneID(set_, q.Call_ID);
                break;
            case 3:
                q.Call_ID = GetUsedIndex_5ToneID(set_, q.Call_ID);
                break;
            default:
                q.Call_ID = 0;
                break;
            }
        } else {
            // The chosen text is the ID number; a text StrToLongDef cannot read gives 0.
            q.Call_ID = static_cast<int16_t>(StrToLongDef(chosen, 0));
        }
    } else if (e.grid == OneKeyGrid::StateTexts) {
        ::StatusInformation& s = edit_.StatusInformation[p];
        // An empty text marks the state text unused, but its old content stays in the record.
        const QString t = RTrimAtNul(e.text);
        if (t.isEmpty()) {
            s.Valid = 0;
        } else {
            s.Valid = 1;
            // Stored with one terminating NUL.
            s.Content = t + QChar(u'\0');
        }
    } else {
        ::OneKeys& k = edit_.OneKeys[p];
        switch (e.column) {
        case OneKeyColumn::Kind:
            k.Kind = static_cast<int16_t>(std::max(position, 0));
            break;
        case OneKeyColumn::MenuType:
            k.MenuType = static_cast<int16_t>(std::max(position, 0));
            break;
        case OneKeyColumn::CallAttr:
            k.CallAttr = static_cast<int16_t>(std::max(position, 0));
            // After CallAttr changes, CallList is kept only if it still names a quick call with a
            // kind (attribute 1) or a valid contact (attribute 2); otherwise it becomes 0.
            k.CallList = k.CallAttr == 1 ? CheckQuickCall(k.CallList) : k.CallAttr == 2 ? CheckContact(k.CallList) : 0;
            break;
        case OneKeyColumn::CallList:
            if (e.kind == OneKeyCellEditor::Kind::Contact) {
                // A contactIndex of -1 becomes CallList 0.
                k.CallList = CheckContact(e.contactIndex + 1);
            } else if (position > 0 && k.CallAttr == 1) {
                // Example: "QuickCall 3" gives CallList 3. Position 0, the none entry, leaves
                // CallList at 0.
                const int blank = static_cast<int>(chosen.indexOf(QLatin1Char(' ')));
                k.CallList = blank < 0 ? 0 : StrToLongDef(chosen.mid(blank + 1), 0);
            } else {
                k.CallList = 0;
            }
            break;
        case OneKeyColumn::CallKind:
            // The position maps through the values OpenCell built; a position out of range keeps
            // the current kind.
            if (position >= 0 && position < static_cast<int>(callKindValues_.size()))
                k.CallKind = static_cast<int16_t>(callKindValues_[static_cast<size_t>(position)]);
            break;
        case OneKeyColumn::Content:
            // Content_ID becomes the chosen ID. It is 0 for the none entry, or when the current
            // kind carries no content.
            k.Content_ID = (k.CallKind == 4 || k.CallKind == 6) ? static_cast<int16_t>(StrToLongDef(chosen, 0)) : 0;
            break;
        default:
            break;
        }
    }
    // Redrawing also reapplies the locks and the call kind that follows the contact.
    ShowGridRow(e.grid, e.row);
}

// An open editor is stored first so its edit is kept; the Codeplug then receives the whole OneKey
// copy.
void OneKeyEdit::Commit(Codeplug& set) {
    SaveCell();
    set.SettingsData.OneKey = edit_;
}
