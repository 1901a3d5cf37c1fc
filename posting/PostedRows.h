#pragma once
// The rows a posting returned, as an unattended run prints them for the journal
// of its scheduler: a heading with the columns' names, then one line per row,
// fields separated by one tab.

#include "data/TClientDataSet.h"

#include <QString>

// The heading and the lines, each ended by a line feed; empty when there is no
// row. Dates read AAAA-MM-DD, decimals carry a point and every decimal of their
// column (143470.10), integers and texts are written as they are and null as an
// empty field. A tab or line break inside a text would split its row, so it is
// written as a blank.
QString postedRowsText(const TClientDataSet& rows);
