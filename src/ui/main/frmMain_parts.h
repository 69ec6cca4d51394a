#pragma once
// What the files of the main window share: the toolbar's buttons and the list-edit menu's items.
#include <QStyle>

#include <cstdint>

namespace MainParts {

// Toolbar buttons after the separators: key, the menu item it repeats, tooltip key, picture (a
// standard one, or for Read and Write one of their own).
enum class ToolPicture { Standard, ReadRadio, WriteRadio };
struct ToolButtonInfo {
    const char* key;
    const char* item;
    int32_t tipKey;
    QStyle::StandardPixmap icon;
    ToolPicture picture = ToolPicture::Standard;
};
inline constexpr ToolButtonInfo kToolButtons[] = {
    {"TNewFile", "mnuFileNew", 1001, QStyle::SP_FileIcon},
    {"TOpenFile", "mnuFileOpen", 1002, QStyle::SP_DialogOpenButton},
    {"TSaveFile", "mnuFileSave", 1003, QStyle::SP_DialogSaveButton},
    {"TCommRead", "mnuProRead", 1041, QStyle::SP_CustomBase, ToolPicture::ReadRadio},
    {"TCommPort", "MnuSetCom", 1031, QStyle::SP_ComputerIcon},
    {"TCommWrite", "MnuProWrite", 1042, QStyle::SP_CustomBase, ToolPicture::WriteRadio},
    {"TAbout", "MnuHelpAbout", 1052, QStyle::SP_MessageBoxInformation},
    {"T_Up", nullptr, 29406, QStyle::SP_ArrowUp},
    {"T_Down", nullptr, 29407, QStyle::SP_ArrowDown},
};

inline constexpr const char* kListEditItems[] = {"MnuLECopy",   "MnuLECut", "MnuLEPaste", "MnuLEInsert",
                                                 "MnuLEDelete", "MnuLEup",  "MnuLEdown"};

}   // namespace MainParts
