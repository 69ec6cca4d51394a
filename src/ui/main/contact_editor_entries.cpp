/*
 * Binds the contact and identity editors to the main window: each grid list gets a callback that
 * runs its record editor modally through RunRecordEditor, and three tree-node numbers get
 * callbacks that run a dialog modally. The lambdas hold pointers to the window and the reporter,
 * so both must outlive the registered callbacks.
 */
#include "ui/main/contact_editor_entries.h"

#include "model/edit_state.h"
#include "model/table_sets.h"
#include "ui/editors/contacts/Frm_Friend.h"
#include "ui/editors/contacts/Frm_X_CB.h"
#include "ui/editors/contacts/Frm_X_Contact.h"
#include "ui/editors/contacts/Frm_X_FM.h"
#include "ui/editors/contacts/Frm_X_SMS.h"
#include "ui/editors/identity/Frm_Master_Id.h"
#include "ui/editors/identity/Frm_TxAlias.h"
#include "ui/editors/identity/Frm_X_Person.h"
#include "ui/main/frmMain.h"

namespace {

// Opens a record editor modally on `row`; rows it leaves by Previous or Next are redrawn, and so
// are the other grids a store changed. Answers the row it ended on.
template <class Dialog, class... Args>
int32_t RunRecordEditor(frmMain& window, QWidget* owner, int32_t row, Args&&... args) {
    Dialog dialog(std::forward<Args>(args)..., row, owner);
    // Each row the editor stores is redrawn in the window's grid for that list.
    dialog.rowStored = [&window](int16_t list, int32_t number) { window.ShowRow(list, number); };
    // Only editors with a gridsChanged member get it wired; the requires-expression drops this
    // line for the others at compile time.
    if constexpr (requires(Dialog & d) { d.gridsChanged; })
        dialog.gridsChanged = [&window](const GridRefresh& refresh) { window.Redraw(refresh); };
    dialog.exec();
    return dialog.Number();
}

}   // namespace

void RegisterContactEditors(frmMain& window, Reporter& reporter) {
    frmMain* w = &window;
    Reporter* r = &reporter;
    window.SetListEditor(ListRadioIds, [w, r](QWidget* owner, int32_t row) {
        // Cur() is read when the editor opens, so it edits whatever codeplug is current at that
        // moment.
        return RunRecordEditor<Frm_X_Person>(*w, owner, row, Cur(), *r);
    });
    window.SetListEditor(ListCallBook, [w, r](QWidget* owner, int32_t row) {
        return RunRecordEditor<Frm_X_CB>(*w, owner, row, Cur(), *r);
    });
    // Contacts and the contact database share one editor; the captured list id tells it which
    // table it edits.
    for (int16_t list : {ListContacts, ListContactDatabase})
        window.SetListEditor(list, [w, r, list](QWidget* owner, int32_t row) {
            return RunRecordEditor<Frm_X_Contact>(*w, owner, row, Cur(), *r, list);
        });
    window.SetListEditor(ListPrefabMessages, [w](QWidget* owner, int32_t row) {
        return RunRecordEditor<Frm_X_SMS>(*w, owner, row, Cur());
    });
    window.SetListEditor(ListFmChannels, [w, r](QWidget* owner, int32_t row) {
        return RunRecordEditor<Frm_X_FM>(*w, owner, row, Cur(), *r);
    });
    window.SetNodeCommand(30, [r](QWidget* owner) {
        Frm_Friend dialog(Cur(), *r, owner);
        dialog.exec();
    });
    window.SetNodeCommand(31, [](QWidget* owner) {
        Frm_TxAlias dialog(Cur(), owner);
        dialog.exec();
    });
    window.SetNodeCommand(34, [r](QWidget* owner) {
        Frm_Master_Id dialog(Cur(), *r, owner);
        dialog.exec();
    });
}
