// The critical path method, graphic version: a thin main over the graphic
// task shell.
#include "graphics.h"
#include "graphicshell.h"

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
