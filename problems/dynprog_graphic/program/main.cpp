// The graphic dynamic-programming program.
#include "dpg.h"
#include "platform.h"

int main(int argc, char **argv) {
    pl_start_graphic(&argc, &argv);
    return gs_main(argc, argv);
}
