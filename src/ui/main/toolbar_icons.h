#pragma once
// The toolbar's pictures. Read and Write have their own: a handheld radio with an arrow that leaves
// it (read from the radio) or enters it (write to the radio), drawn so that they differ from the
// arrows of Move Up and Move Down. The others are the style's standard pictures.
//
// Each picture is made when a button first draws it, at the one size the drawing needs: the first
// window then reads no picture it does not show, and reads each with its format named, so that Qt
// never loads its image plugins to guess one.
#include <QIcon>
#include <QStyle>

QIcon RadioTransferIcon(bool toRadio);

// The style's standard picture, the same at every size and mode; read from Qt's own files at the
// size drawn where they are known, else asked of the style.
QIcon ToolbarStandardIcon(QStyle::StandardPixmap which, const QStyle* style);
