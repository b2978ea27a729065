// The cell format of the activity tables: event numbers typed in place,
// times and costs typed on the edit line below the table. The PERT and the
// network programs install the same callback for their tables.
#pragma once

void cpmt_cell_format(int row, int col, int *kind, int *width);
