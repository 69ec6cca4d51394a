#pragma once
// The one-key call editor without its window: the quick calls (grid 0, 4 rows), the state texts
// (grid 1, 32 rows) and the one-touch keys (grid 2, 18 rows) of a copy of OneKey, shown as cell
// texts. Cells that do not apply to a one-touch row are locked: CellEnabled says so, and a locked
// cell opens no editor. Row 0 and column 0 are the headers.
//
// A cell is changed through one editor at a time: OpenCell (the double-click) fills a list, a text
// or the contact button for the cell; the dialog hands the user's choice back; SaveCell stores it
// into the copy, closes the editor and shows the row again, which re-applies the locking and makes
// a contact row's call kind follow its contact. Commit (OK) writes the copy back; Cancel drops it.
#include "model/channel_edit.h"
#include "model/settings_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

struct Codeplug;

namespace OneKeyGrid {
enum : int { QuickCalls = 0, StateTexts = 1, Keys = 2, Count = 3 };
}
// Columns of the one-touch grid.
namespace OneKeyColumn {
enum : int { Kind = 1, MenuType = 2, CallAttr = 3, CallList = 4, CallKind = 5, Content = 6 };
}

struct OneKeyCellEditor {
    enum class Kind { None, List, Text, Contact };
    Kind kind = Kind::None;
    int grid = -1, row = 0, column = 0;
    ChoiceState list;   // List
    QString text;       // Text
    // Contact: the row's contact by its 0-based position in the contact list (-1 none), with the
    // name the button shows and its ID and call type as its tip.
    int32_t contactIndex = -1;
    QString caption, toolTip;
};

class OneKeyEdit {
public:
    explicit OneKeyEdit(const Codeplug& set);

    static int RowCount(int grid);      // data rows
    static int ColumnCount(int grid);   // with the header column

    QString Cell(int grid, int row, int column) const;
    bool CellEnabled(int grid, int row, int column) const;

    // Opens the cell's editor; false (and nothing open) for a header, a locked cell or a cell that
    // has no editor while its row is as it is.
    bool OpenCell(int grid, int row, int column);
    const OneKeyCellEditor& Editor() const { return editor_; }
    bool EditorOpen() const { return editor_.kind != OneKeyCellEditor::Kind::None; }
    void ChooseInEditor(int position);
    // The state text as typed; longer than 32 code-page bytes it is cut at once. Returns the text
    // the box keeps.
    QString SetEditorText(const QString& text);
    // The contact picker's choice: a position in the contact list, -1 for no contact.
    void ContactPicked(int32_t index);

    // Stores the open editor's value and closes it; nothing when no editor is open.
    void SaveCell();
    // OK: the open editor is stored first.
    void Commit(Codeplug& set);

    const OneKey& Edit() const { return edit_; }

    // The lists the cell editors offer, each led by "no contact" (30350).
    QStringList ContentList(int16_t callKind) const;
    QStringList ContactList() const;
    QStringList QuickCallList() const;

private:
    void ShowGridRow(int grid, int row);
    void SetText(int grid, int row, int column, const QString& text);
    void SetEnabled(int grid, int row, int column, bool enabled);
    int16_t ContactCallKind(int32_t position) const;
    int32_t CheckQuickCall(int32_t callList) const;
    int32_t CheckContact(int32_t callList) const;
    QString ContactTip(int32_t index) const;

    const Codeplug& set_;
    OneKey edit_{};
    std::array<std::vector<QString>, OneKeyGrid::Count> texts_;
    std::array<std::vector<bool>, OneKeyGrid::Count> enabled_;
    QStringList quickKinds_, keyKinds_, menuTypes_, callAttrs_, callKinds_;
    // Call kind editor: the position in callKinds_ behind each entry.
    std::vector<int> callKindValues_;
    OneKeyCellEditor editor_;
};
