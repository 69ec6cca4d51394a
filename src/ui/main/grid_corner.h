#pragma once
// The corner cell above a grid's row labels. Qt draws it as an empty header section; the grids
// show their column-0 caption there ("No."), drawn as a header section with that text.
#include <QString>

class QAbstractButton;
class QTableView;

// The view's corner button (nullptr if the style has none); once captioned it draws its text.
QAbstractButton* GridCorner(const QTableView* view);
void SetGridCornerCaption(QTableView* view, const QString& caption);
