#pragma once
// Where the main window opens the contact and identity editors: the record editors of the radio
// IDs, call book, contacts, contact database, prefab messages and FM channels from their grids, and
// the friend list, talker alias and master ID from their tree nodes.
class frmMain;
class Reporter;

void RegisterContactEditors(frmMain& window, Reporter& reporter);
