#pragma once
// The pictures of the toolbar's Read and Write buttons: a handheld radio with an arrow that leaves it
// (read from the radio) or enters it (write to the radio). Drawn here, at each size a toolbar asks
// for, so that they differ from the arrows of Move Up and Move Down.
#include <QIcon>

QIcon RadioTransferIcon(bool toRadio);
