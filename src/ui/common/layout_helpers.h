#pragma once
// Layout and caption steps that every dialog repeats. Lengths are in twips, 15 to a pixel.
class QWidget;

// a.Left = b.Left - a.Width - gap: a ends `gapTwips` before b.
void PlaceLeftOf(QWidget& a, const QWidget& b, float gapTwips);
// Captions of the dialog's buttons named "CommandOK" and "CommandCancel" (object names): texts
// 90000 and 90001.
void SetOKCancelCaption(QWidget& dialog);
// Caption of the button named "CommandClose": text 90002.
void SetCloseCaption(QWidget& dialog);
// Keeps the window at least as wide as its caption needs in a title bar, whenever the caption or
// the font changes: a narrow window with a long caption would show it cut.
void KeepCaptionWhole(QWidget& window);
// The width a title bar needs for the window's caption, its icon and its buttons.
int CaptionWidth(const QWidget& window);
