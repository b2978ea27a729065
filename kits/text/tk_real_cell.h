// The cell format of the real-number tables of the quadratic-programming
// and games programs: every cell holds a real; it is typed 13 characters
// wide on the table's typing line when the table has one, else in the cell
// itself, as wide as the common print width.
#pragma once

void qp_real_cell_format(int row, int col, int *kind, int *width);
