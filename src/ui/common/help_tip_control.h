#pragma once
// Help tips of controls. A control or container takes part in the lookup by its help tag (the
// "helpTag" property); the window's own tag names its root node (Set_HelpTip_Form).
#include <QString>
#include <QStringList>

class QWidget;

void SetHelpTag(QWidget* w, const QString& tag);
// Shows the tip of the control: the path of the help tags of the control and its containers up to
// its window, at most six, looked up below the current window's node.
void Show_HelpTip_Control(QWidget* control);
// The help tags of the control and its tagged containers up to its window, innermost first, at most six.
QStringList HelpTipPath(const QWidget* control);
