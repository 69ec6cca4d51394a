#pragma once
// The in-cell edit frame of the grid editors (2-Tone, 5-Tone, one-key and APRS tables): a frame
// placed over the grid's current cell whose controls fill the cell. A frame holding a button is
// 400 twips high whatever the cell, with the button across its top.
class QTableView;
class QWidget;

void Place_GridEditFrame(QWidget* frame, QTableView* grid);
