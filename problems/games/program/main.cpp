/*
 * Passes argc and argv to pl_start by address, then returns gm_main's result.
 */
#include "gm.h"
#include "platform.h"

int main(int argc, char **argv) {
    pl_start(&argc, &argv);
    return gm_main(argc, argv);
}
